// Reading the determination rules and running them: tables in order, rules in order, the first
// outcome other than "not applicable" decides.
#include <kytdefs/MessageDetermination.h>
#include <kytdefs/MessageDeterminationInstructionList.h>

#include <kytcheck/CheckContext.h>
#include <kytcheck/CheckMessageAccess.h>

#include <kytprim/ClientRules.h>
#include <kytprim/DataStringExpression.h>
#include <kytprim/DataStringExpressionSources.h>
#include <kytprim/Literals.h>
#include <kytprim/RuleExits.h>
#include <kytprim/RuleText.h>
#include <kytprim/SortedData.h>

namespace {

constexpr int determineMessageIdLiteral = 390;

// The rule is handed back even when the read fails. Callers attach it to their object first and
// test the return code afterwards, so a half-read expression is still held by its rule.
int extractExpression(const CDataStringExpressionList*& expression, HString& text, int& position,
                      HString& error, DClientRules& rules) {
  // The expression is preceded by a text that is not kept. It must still be read, because that
  // moves position on to the expression itself.
  getLLString(text, position);
  CDataStringExpressionList* list = nullptr;
  int read = extractSharedRule(list, text, position, error, rules);
  expression = list;
  return read;
}

int evaluate(const CDataStringExpressionList* expression, HString& value, HString& error,
             DeterminationDescription& description, DKeyStringResultList& results) {
  // A rule may leave a part of the message type open: with no expression this counts as success
  // and value stays as the caller passed it.
  if (!expression) return 1;
  return expression->evaluate(value, error, description.text(), results);
}

// Notes an exit while rules are being read, so the report names exits of loaded tables whether or
// not they ever run. Without a report list there is nothing to do.
void reportExit(DClientRules& rules, int exitNumber) {
  DSortedDataList* report = rules.exitReport();
  if (!report) return;
  DSortedData line(0);
  line.setKey1(getLiteral(determineMessageIdLiteral));
  // Exit numbers get a fixed width of five digits: 7 becomes 00007 and 42 becomes 00042.
  line.setKey2(HString(exitNumber).rightJustify(5, '0'));
  // Several rules may call the same exit; the test keeps it to one line in the report.
  if (!report->contains(line)) report->add(line);
}

} // namespace

// Reads the parts in record order: description, the expressions for category, message type,
// version and release, then the instruction program. Each read starts where the previous one left
// position, so the calls cannot be reordered, and the first failure ends the read.
int CMessageDeterminationByInstruction::extractData(HString& text, int& position, HString& error,
                                                    DClientRules& rules) {
  setDescriptionPointer(rules.extractString(text, position));
  const CDataStringExpressionList* expression = nullptr;
  int read = extractExpression(expression, text, position, error, rules);
  setCategoryExpression(expression);
  if (!read) return 0;
  read = extractExpression(expression, text, position, error, rules);
  setMessageTypeExpression(expression);
  if (!read) return 0;
  read = extractExpression(expression, text, position, error, rules);
  setVersionExpression(expression);
  if (!read) return 0;
  read = extractExpression(expression, text, position, error, rules);
  setReleaseExpression(expression);
  if (!read) return 0;
  // The list is made even for a program without instructions. Such a program runs to its end at
  // once and yields 1, so the rule then applies unconditionally and its four expressions decide.
  auto* instructions = new CMessageDeterminationInstructionList;
  setInstructionList(instructions);
  return instructions->extractData(text, position, error, rules);
}

// Yields 0 for a failure, 1 when the rule applies and the outputs are filled, and 2 when the rule
// does not apply. The lists further up treat 2 as the signal to try the next rule.
int CMessageDeterminationByInstruction::determineMessageId(const CheckContext& context,
                                                           const HString& networkText,
                                                           HString& category, HString& messageType,
                                                           HString& version, HString& release,
                                                           HString& error) const {
  DeterminationDescription text(descriptionPointer());
  // One result list serves the whole run: the program stores its cuts and scan positions here, and
  // the expressions below read them. That is why the program has to run before the expressions.
  DKeyStringResultList results;
  if (instructionList()) {
    int program = instructionList()->determineMessageId(context, networkText, error, text, results);
    // Here 1 means the program reached its end, so the rule applies. Both 0 (failed) and 2 (a
    // condition ruled it out) go back to the caller before any output is touched.
    if (program != 1) return program;
  }
  // The outputs are filled one after the other, so a failure can leave the earlier ones set: if
  // the version fails, category and messageType already hold values. Callers should use them only
  // after a return of 1.
  if (!evaluate(categoryExpression(), category, error, text, results)) return 0;
  if (!evaluate(messageTypeExpression(), messageType, error, text, results)) return 0;
  if (!evaluate(versionExpression(), version, error, text, results)) return 0;
  if (!evaluate(releaseExpression(), release, error, text, results)) return 0;
  return 1;
}

int CMessageDeterminationByUserExit::extractData(HString& text, int& position, HString&,
                                                 DClientRules& rules) {
  // Reads past a text that is not kept; the exit number follows it.
  getLLString(text, position);
  exitNumber_.set(getInteger(text, position));
  setExitControlDataPointer(rules.extractMultiLineString(text, position));
  reportExit(rules, exitNumber());
  return 1;
}

// The exit of the rules the message was built on; without a message, the rules storage's.
int CMessageDeterminationByUserExit::determineMessageId(const CheckContext& context,
                                                        const HString& networkText,
                                                        HString& category, HString& messageType,
                                                        HString& version, HString& release,
                                                        HString& error) const {
  // The exit's return code is passed on unchanged, so an exit that answers 2 lets the next rule
  // try, while any other code ends the search.
  return context.access.ruleExits(context.message)
      .determineMessageId(exitNumber(), exitControlData(), networkText, category, messageType,
                          version, release, error);
}

int CMessageDeterminationPointer::extractData(HString& text, int& position, HString& error,
                                              DClientRules& rules) {
  if (!skipRecordCode<CMessageDeterminationPointer>(text, position)) return 0;
  kind_.set(getInteger(text, position));
  // The kind read just before selects the record layout. Whatever isByInstruction() does not
  // accept is read as a user exit.
  if (isByInstruction()) {
    auto* rule = new CMessageDeterminationByInstruction;
    // The rule is attached before it is read, so it belongs to this entry even if its read fails
    // halfway.
    setMessageDeterminationByInstruction(rule);
    return rule->extractData(text, position, error, rules);
  }
  auto* rule = new CMessageDeterminationByUserExit;
  setMessageDeterminationByUserExit(rule);
  return rule->extractData(text, position, error, rules);
}

int CMessageDeterminationPointer::determineMessageId(const CheckContext& context,
                                                     const HString& networkText, HString& category,
                                                     HString& messageType, HString& version,
                                                     HString& release, HString& error) const {
  if (const CMessageDeterminationByInstruction* rule = messageDeterminationByInstruction())
    return rule->determineMessageId(context, networkText, category, messageType, version, release,
                                    error);
  if (const CMessageDeterminationByUserExit* rule = messageDeterminationByUserExit())
    return rule->determineMessageId(context, networkText, category, messageType, version, release,
                                    error);
  // An entry that holds neither form of rule does not apply, and the search goes on behind it.
  return 2;
}

int CMessageDeterminationList::determineMessageId(const CheckContext& context,
                                                  const HString& networkText, HString& category,
                                                  HString& messageType, HString& version,
                                                  HString& release, HString& error) const {
  for (const CMessageDeterminationPointer& rule : *this) {
    int outcome = rule.determineMessageId(context, networkText, category, messageType, version,
                                          release, error);
    // A failure ends the search just as a found type does. With outcomes 2, 2, 0 the third rule
    // decides and a fourth is not asked, so the order of the rules in the table matters.
    if (outcome != 2) return outcome;
  }
  return 2;
}

int CMessageDeterminationCategoryPointer::extractData(HString& text, int& position, HString& error,
                                                      DClientRules& rules) {
  // The record holds just the name of a table. Its rules come from a separate file, which
  // loadTable reads now, so a table that cannot be loaded makes the read of the whole category
  // list fail.
  HString name = getLLString(text, position);
  auto* list = new CMessageDeterminationList;
  setMessageDeterminationList(list);
  return list->loadTable(name, error, rules);
}

int CMessageDeterminationCategoryPointer::determineMessageId(
    const CheckContext& context, const HString& networkText, HString& category,
    HString& messageType, HString& version, HString& release, HString& error) const {
  const CMessageDeterminationList* list = messageDeterminationList();
  // An entry without a table is passed over like a table in which no rule applies.
  if (!list) return 2;
  return list->determineMessageId(context, networkText, category, messageType, version, release,
                                  error);
}

int CMessageDeterminationCategoryList::extractData(HString& text, int& position, HString& error,
                                                   DClientRules& rules) {
  // This number is not used, but it stands before the record code and has to be read past.
  getInteger(text, position);
  if (!skipRecordCode<CMessageDeterminationCategoryList>(text, position)) return 0;
  // The elements must exist before the loop, which fills them in place in the order of the
  // records. A count of 0 leaves the loop nothing to do and the read succeeds.
  allocateElements(readRecordCount(text, position));
  for (CMessageDeterminationCategoryPointer& table : *this)
    if (!table.extractData(text, position, error, rules)) return 0;
  return 1;
}

int CMessageDeterminationCategoryList::determineMessageId(const CheckContext& context,
                                                          const HString& networkText,
                                                          HString& category, HString& messageType,
                                                          HString& version, HString& release,
                                                          HString& error) const {
  for (const CMessageDeterminationCategoryPointer& table : *this) {
    int outcome = table.determineMessageId(context, networkText, category, messageType, version,
                                           release, error);
    if (outcome != 2) return outcome;
  }
  // Reached when there are no tables or each of them answered 2: no rule applied, which is not a
  // failure.
  return 2;
}
