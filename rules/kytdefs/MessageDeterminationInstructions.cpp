// Reading and running the Data, Scan, If and Label instructions of a determination program.
#include <kytdefs/MessageDeterminationInstructions.h>

#include "DeterminationTexts.h"

#include <kytcheck/CheckContext.h>
#include <kytcheck/CheckList.h>
#include <kytcheck/CheckMessageAccess.h>

#include <kytprim/DRelatedData.h>

#include <kytprim/KytAPIFieldReference.h>

#include <kytprim/ClientRules.h>
#include <kytprim/DResult.h>
#include <kytprim/DataStringExpressionSources.h>
#include <kytprim/ExpressionList.h>
#include <kytprim/Literals.h>
#include <kytprim/PositionExpression.h>
#include <kytprim/RuleText.h>

#include <string_view>

namespace {

// A cut is blank-filled past its source; a text this long comes only from positions that are
// not in any text, and is refused before it is made.
constexpr long longestCut = 1L << 20;

// Sets the error text and returns 0, so an instruction can fail with a single return statement.
// The description is put first to name the rule.
int fail(DeterminationRun& run, int number, const HString& insert) {
  run.error = getErrorMessage("kytmp", number, {run.description.text(), insert});
  return 0;
}

// A position expression read in place: it is never shared.
int extractPositionExpression(const CMessageDeterminationPositionExpressionList*& expression,
                              HString& text, int& position, HString& error, DClientRules& rules) {
  auto* list = new CMessageDeterminationPositionExpressionList;
  expression = list;
  return list->extractData(text, position, error, rules);
}

int evaluatePosition(const CMessageDeterminationPositionExpressionList* expression, int& value,
                     DeterminationRun& run) {
  // A position is not optional: without its expression the instruction fails, whereas a missing
  // category or version expression is simply left out.
  if (!expression) return 0;
  return expression->evaluate(value, run.error, run.description.text(), run.results);
}

// The text of the earlier Data result id, or null (with the error set) when there is none.
const HString* earlierText(DeterminationRun& run, const HString& id) {
  // The presence test has to come before the lookup by key. A result that is a scan position is
  // refused as well, since it is no text to cut or search.
  if (!run.results.containsElementWithKey(id)) return nullptr;
  const DKeyStringResult& result = run.results.elementWithKey(id);
  if (result.kind() != DKeyStringResult::dataText) return nullptr;
  return &result.text();
}

void store(DeterminationRun& run, const HString& id, int kind, const HString& text) {
  // An earlier result with the same id is removed first, so an id stands for its latest value.
  // This lets a loop in the program run the same instruction repeatedly.
  run.results.removeElementWithKey(id);
  run.results.add(DKeyStringResult(id, kind, text));
}

// op is the operator number from the If record. With left and right both 7, the operators 0, 3 and
// 4 hold, while 1, 2 and 5 do not.
bool compare(int left, int op, int right) {
  switch (op) {
    case 0:
      return left == right;
    case 1:
      return left != right;
    case 2:
      return left < right;
    case 3:
      return left <= right;
    case 4:
      return left >= right;
    case 5:
      return left > right;
    default:
      // No comparison is named: the jump is not taken.
      return false;
  }
}

} // namespace

const HString& DeterminationDescription::text() {
  // The text is built on first use and then kept, so a run without an error pays nothing for it.
  // Without a buffer it stays empty, and made_ prevents a second attempt.
  if (!made_) {
    if (buffer_) text_ = HString(*buffer_);
    made_ = true;
  }
  return text_;
}

int CMessageDeterminationInstructionData::extractData(HString& text, int& position, HString& error,
                                                      DClientRules& rules) {
  setIdPointer(rules.extractString(text, position));
  sourceKind_.set(getInteger(text, position));
  setSourceIdPointer(rules.extractString(text, position));
  // For a literal the source id is the text itself, and the record ends here. Reading on for
  // positions would run into the next record.
  if (sourceKind() == literal) return 1;
  // Another source would have to cut with positions its record does not hold.
  if (sourceKind() != earlierResult && sourceKind() != networkText) return 0;
  const CMessageDeterminationPositionExpressionList* expression = nullptr;
  // Each position expression is preceded by a text that is not kept. Both such texts must be read
  // past to stay in step with the record.
  getLLString(text, position);
  int read = extractPositionExpression(expression, text, position, error, rules);
  setStartPositionExpressionPointer(expression);
  if (!read) return 0;
  getLLString(text, position);
  read = extractPositionExpression(expression, text, position, error, rules);
  setEndPositionExpressionPointer(expression);
  return read;
}

// The index is not needed, because a Data instruction does not jump. On success it returns 2, so
// the program goes on with the next instruction.
int CMessageDeterminationInstructionData::determineMessageId(DeterminationRun& run, int&) const {
  HString sourceId = sourceIdPointer() ? HString(*sourceIdPointer()) : HString();
  if (sourceKind() == literal) {
    store(run, id(), DKeyStringResult::dataText, sourceId);
    return 2;
  }
  int start = 0;
  int end = 0;
  if (!evaluatePosition(startPositionExpressionPointer(), start, run)) return 0;
  if (!evaluatePosition(endPositionExpressionPointer(), end, run)) return 0;
  if (start < 1) return fail(run, kytmp::determinationStartBeforeText, id());
  if (end < start) return fail(run, kytmp::determinationEndBeforeStart, id());
  // Both positions count from 1 and both belong to the cut: start 3 and end 7 give 5 characters.
  // The checks above ensure that the length is at least 1.
  long length = long(end) - start + 1;
  if (length > longestCut) return fail(run, kytmp::determinationCutTooLong, id());
  const HString* source = &run.networkText;
  // extractData lets just two kinds of source reach this point, so whatever is not an earlier
  // result is the network text.
  if (sourceKind() == earlierResult) {
    source = earlierText(run, sourceId);
    if (!source) return fail(run, kytmp::determinationResultMissing, sourceId);
  }
  // The characters are cut out before store removes the old result of this id. An instruction may
  // therefore use its own id as source and shorten its own earlier text.
  store(run, id(), DKeyStringResult::dataText,
        fieldCharacters(*source, start, static_cast<int>(length)));
  return 2;
}

// Unlike a cut, a scan has a start but no end position; the string to look for closes the record.
int CMessageDeterminationInstructionScan::extractData(HString& text, int& position, HString& error,
                                                      DClientRules& rules) {
  setIdPointer(rules.extractString(text, position));
  sourceKind_.set(getInteger(text, position));
  setSourceIdPointer(rules.extractString(text, position));
  getLLString(text, position);
  const CMessageDeterminationPositionExpressionList* expression = nullptr;
  int read = extractPositionExpression(expression, text, position, error, rules);
  setStartPositionExpressionPointer(expression);
  if (!read) return 0;
  setStringToScanForPointer(rules.extractString(text, position));
  return 1;
}

int CMessageDeterminationInstructionScan::determineMessageId(DeterminationRun& run, int&) const {
  int start = 0;
  if (!evaluatePosition(startPositionExpressionPointer(), start, run)) return 0;
  if (start < 1) return fail(run, kytmp::determinationStartBeforeText, id());
  const HString* source = &run.networkText;
  // Kind 0 searches the text of an earlier Data result, any other kind the network text.
  if (sourceKind() == 0) {
    HString sourceId = sourceIdPointer() ? HString(*sourceIdPointer()) : HString();
    source = earlierText(run, sourceId);
    if (!source) return fail(run, kytmp::determinationResultMissing, sourceId);
  }
  std::string_view searched = stringToScanFor_.view(this);
  // Positions count from 1, the view from 0. Scanning "XXABAB" for "AB" gives 3 from start 1, and
  // 5 from start 4. A start behind the end of the text finds nothing.
  std::size_t at = source->view().find(searched, std::size_t(start) - 1);
  int found = at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
  // Not finding the string is no failure: position 0 is stored, which no real match can have, and
  // a later If can test for it.
  store(run, id(), DKeyStringResult::scanPosition, HString(found));
  return 2;
}

int CMessageDeterminationInstructionIf::extractData(HString& text, int& position, HString& error,
                                                    DClientRules& rules) {
  ifKind_.set(getInteger(text, position));
  setSourceIdPointer(rules.extractString(text, position));
  // An If has two forms with different records: running checks against a text, or comparing a scan
  // position with a position expression. The action and label fields after them are common to
  // both.
  if (testsChecks()) {
    CCheckList* checks = nullptr;
    int read = extractSharedRule(checks, text, position, error, rules);
    // Attached before the return code is tested, as with the condition and the position expression
    // further down.
    setCheckList(checks);
    if (!read) return 0;
    getLLString(text, position);
    CExpressionList* condition = nullptr;
    read = extractSharedRule(condition, text, position, error, rules);
    setCheckingExpressionList(condition);
    if (!read) return 0;
  } else {
    comparisonOperator_.set(getInteger(text, position));
    getLLString(text, position);
    const CMessageDeterminationPositionExpressionList* expression = nullptr;
    int read = extractPositionExpression(expression, text, position, error, rules);
    setScanAgainstExpressionPointer(expression);
    if (!read) return 0;
  }
  action_.set(getInteger(text, position));
  // Reads past the text between the action and the label index. The run uses the index alone, and
  // the instruction list checks its range once all instructions are read.
  getLLString(text, position);
  labelIndex_.set(getInteger(text, position));
  return 1;
}

// 1 with holds set, or 0 with the error set.
int CMessageDeterminationInstructionIf::condition(DeterminationRun& run, int& holds) const {
  if (testsChecks()) {
    const HString* tested = &run.networkText;
    // The tested text is the network text unless this kind asks for an earlier result, which must
    // then exist as a text, not as a scan position.
    if (ifKind() == checksOnResult) {
      HString sourceId = sourceId_.text(this);
      tested = earlierText(run, sourceId);
      if (!tested) return fail(run, kytmp::determinationResultMissing, sourceId);
    }
    // The checks read the tested text as network text from its first character.
    DResultList checkResults;
    DRelatedDataList relatedData;
    int at = 1;
    // The checks of a determination name no field; one empty name and reference serve all runs.
    static const HString noName;
    static const KytAPIFieldReference noReference;
    // A return of 0 from the check list is a failure of the whole condition, not a condition that
    // does not hold. What the checks found goes to checkResults, which the expression below
    // combines.
    if (checkList() && !checkList()->check(noName, *tested, at, relatedData, 0, noReference,
                                           run.context, run.error, checkResults))
      return 0;
    holds =
        checkingExpressionList() ? checkingExpressionList()->evaluate(checkResults, run.error) : 1;
    return 1;
  }
  HString sourceId = sourceId_.text(this);
  // The left side must come from a Scan. A missing id and the id of a Data text are reported
  // alike.
  if (!run.results.containsElementWithKey(sourceId) ||
      run.results.elementWithKey(sourceId).kind() != DKeyStringResult::scanPosition)
    return fail(run, kytmp::determinationResultMissing, sourceId);
  // Results are stored as text, so the scan position is turned back into a number here.
  int left = decimalValue(run.results.elementWithKey(sourceId).text());
  int right = 0;
  if (!evaluatePosition(scanAgainstExpressionPointer(), right, run)) return 0;
  // A scan that found nothing left 0, so operator 0 against a position of 0 holds exactly when the
  // string was missing.
  holds = compare(left, comparisonOperator(), right) ? 1 : 0;
  return 1;
}

// A condition that does not hold lets the program go on. One that holds either ends the program
// with 1, which rules the rule out, or jumps.
int CMessageDeterminationInstructionIf::determineMessageId(DeterminationRun& run,
                                                           int& index) const {
  int holds = 0;
  if (!condition(run, holds)) return 0;
  if (!holds) return 2;
  if (!jumps()) return 1;
  // The program loop adds one after this returns, so the run continues behind the named
  // instruction. The return must be 2, or the loop would end.
  index = labelIndex();
  return 2;
}

int CMessageDeterminationInstructionLabel::extractData(HString& text, int& position, HString&,
                                                       DClientRules&) {
  // The label's text is read past and not kept, since jumps go by instruction number.
  getLLString(text, position);
  return 1;
}
