// Reading and checking cross-check rules.
#include <kytcheck/CheckList.h>
#include <kytcheck/CrossCheckRule.h>
#include <kytcheck/RelatedDataMarkers.h>

#include <kytprim/BufferList.h>
#include <kytprim/ClientRules.h>
#include <kytprim/DResult.h>
#include <kytprim/ExpressionList.h>
#include <kytprim/Literals.h>
#include <kytprim/RuleText.h>
#include <kytprim/SortedData.h>

#include <kytprim/DRelatedData.h>
#include <kytprim/KytAPIMPMessageError.h>

#include <algorithm>
#include <string>

namespace {

// The file of the named error group, 0 with 9389 when the load has no such group.
int errorGroupFile(const HString& group, const HString& ruleName, HString& file, HString& error,
                   DClientRules& rules) {
  // The member function of the same name does the lookup and fills file. When it fails, the error
  // names the message category and type, the rule and the group, so that the rule can be found in
  // the load.
  if (rules.errorGroupFile(group, file)) return 1;
  error = getErrorMessage("kytmtg", kytmtg::errorGroupUnknownForMessage,
                          {rules.messageCategory(), rules.messageType(), ruleName, group});
  return 0;
}

// Each search starts again at the front of the text, so from must not be empty and to must not
// contain from, or the loop would never end.
void replaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from))
    text.replace(at, from.size(), to);
}

} // namespace

namespace cross_check_text {

// Puts the prefix behind the first nine characters: "ABC1234E Text" with the prefix "Note:"
// becomes "ABC1234E Note: Text". A shorter text is first filled with blanks to nine, because an
// insert beyond its end would throw.
HString insertPrefix(const HString& text, const HString& prefix) {
  std::string s = text.std();
  if (s.size() < 9) s.resize(9, ' ');
  // The blank goes in first; the prefix, inserted at the same place, then lands ahead of it.
  s.insert(9, " ");
  s.insert(9, prefix.std());
  return HString(s);
}

// Occurrence numbers 2 and 3 turn "%O " into "occurrence 2,3 ". With no numbers the marker
// disappears together with its blank, so no double blank is left behind.
HString replaceMarkers(const HString& text, const HSequence<int>& rsNumbers) {
  std::string s = text.std();
  replaceAll(s, "%rs", "Repeatable Sequence");
  replaceAll(s, "%sequence", "Sequence");
  replaceAll(s, "%field ", "");
  std::string occurrence;
  for (std::size_t i = 1; i <= rsNumbers.numberOfElements(); ++i) {
    occurrence += i == 1 ? "occurrence " : ",";
    occurrence += std::to_string(rsNumbers.elementAtPosition(i));
  }
  if (!occurrence.empty()) occurrence += ' ';
  replaceAll(s, "%O ", occurrence);
  return HString(s);
}

} // namespace cross_check_text

// Reads the fields strictly in record order, as each read starts where the one before left
// position. A 0 can leave the rule partly filled, since fields are stored as they are read.
int CCrossCheckRule::extractData(HString& text, int& position, HString& error,
                                 DClientRules& rules) {
  if (!skipRecordCode<CCrossCheckRule>(text, position)) return 0;
  const HString ruleName = getLLString(text, position);
  displayFieldReference_.set(getBoolean(text, position));
  // The text is not kept but has to be read to bring position to the group name.
  getLLString(text, position);
  const HString group = getLLString(text, position);
  HString file;
  // A rule without a group needs no lookup and keeps an empty file name.
  if (!group.isEmpty() && !errorGroupFile(group, ruleName, file, error, rules)) return 0;
  overrideErrorFile_.set(this, rules.getString(file));
  errorNumber_.set(getInteger(text, position));
  CBufferList* values = nullptr;
  const int valuesRead = extractSharedRule<CBufferList, SharedKindName::hStringList>(
      values, text, position, error, rules);
  overrideErrorValues_.set(this, values);
  if (!valuesRead) return 0;
  getLLString(text, position);
  const int skipped = readDecimal(text, position, 5);
  // Passes the five digits and as many characters as they say: 00012 moves position on by 17. A
  // negative result counts as 0, so only the digits are passed.
  position += 5 + std::max(skipped, 0);
  // The number was stored further up, so the report line can pair it with the group. A load
  // without a report gives null here.
  if (!group.isEmpty())
    if (DSortedDataList* report = rules.overrideErrorMessageReport()) {
      DSortedData line(0);
      line.setKey1(group);
      line.setKey2(HString(errorNumber()));
      report->add(line);
    }
  getLLString(text, position);
  cursorResultId_.set(this, rules.extractString(text, position));
  CExpressionList* expression = nullptr;
  const int expressionRead = extractSharedRule(expression, text, position, error, rules);
  checkingExpression_.set(this, expression);
  if (!expressionRead) return 0;
  insertToStart_.set(this, rules.extractString(text, position));
  return 1;
}

// An id without a result gives an empty reference, so the error is still reported, just without a
// field to point to.
KytAPIFieldReference CCrossCheckRule::getCursorFieldReference(const DResultList& results) const {
  const HString id = useFieldReferenceFromIdToPositionCursor();
  if (!results.containsElementWithKey(id)) return KytAPIFieldReference();
  return results.elementWithKey(id).fieldReference();
}

// Adds at most one error for each call, and none when the rule has no expression. The expression
// is evaluated once to decide and, if the rule has no error number of its own, a second time to
// fetch the text.
void CCrossCheckRule::check(KytAPIMPMessageErrorList& errors, const CMessage*,
                            const DResultList& results, const DRelatedDataList& relatedData,
                            const HSequence<int>& rsNumbers) const {
  const CExpressionList* expression = checkingExpressionList();
  HString unused(' '); // not empty, so it takes no result's text
  if (!expression || expression->evaluate(results, unused)) return;
  // Only a rule that fails needs the text of the first check that did not hold.
  HString text;
  // Number 0 means that the rule overrides nothing and the message comes from the failing check
  // itself.
  if (errorNumber() == 0) {
    expression->evaluate(results, text);
  } else {
    std::vector<HString> inserts;
    // Without a value list the message is made with no inserts; otherwise each value has its
    // related data markers replaced before it becomes an insert.
    if (const CBufferList* values = overrideErrorValues())
      for (int i = 1; i <= values->count(); ++i)
        inserts.push_back(replaceRelatedDataMarkers(values->elementAtPosition(i), relatedData,
                                                    MarkerName::lettersAndDigits));
    text = getErrorMessage(overrideErrorFile(), errorNumber(), inserts);
  }
  const HString prefix = insertToStartOfMessage();
  // The prefix goes in before the markers are replaced, so markers inside the prefix are replaced
  // too, and the nine characters are counted on the text as it was made.
  if (!prefix.isEmpty()) text = cross_check_text::insertPrefix(text, prefix);
  text = cross_check_text::replaceMarkers(text, rsNumbers);
  errors.add(KytAPIMPMessageError(getCursorFieldReference(results), text, displayFieldReference()));
}

// The record holds a count and then the rules, each behind an integer that is read only to get
// past it. The first rule that fails ends the read with 0.
int CCrossCheckRuleList::extractData(HString& text, int& position, HString& error,
                                     DClientRules& rules) {
  if (!skipRecordCode<CCrossCheckRuleList>(text, position)) return 0;
  allocateElements(readRecordCount(text, position));
  for (CCrossCheckRule& rule : *this) {
    getInteger(text, position);
    if (!rule.extractData(text, position, error, rules)) return 0;
  }
  return 1;
}

// A failing rule does not stop the walk: errors are added in the order of the rules.
void CCrossCheckRuleList::check(KytAPIMPMessageErrorList& errors, const CMessage* message,
                                const DResultList& results, const DRelatedDataList& relatedData,
                                const HSequence<int>& rsNumbers) const {
  for (const CCrossCheckRule& rule : *this)
    rule.check(errors, message, results, relatedData, rsNumbers);
}

// The order is that of the record. A failed read stops the chain, so the lists behind it are not
// touched.
int extractCrossFieldLists(CrossFieldLists& lists, HString& text, int& position, HString& error,
                           DClientRules& rules) {
  return extractSharedRule(lists.conditions, text, position, error, rules) &&
         extractSharedRule(lists.related, text, position, error, rules) &&
         extractSharedRule(lists.rules, text, position, error, rules);
}
