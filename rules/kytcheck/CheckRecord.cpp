// The common check record "121": which fields are present depends on the condition source, the
// reference level and the level modes read before them.
#include <kytcheck/Check.h>
#include <kytcheck/CheckList.h>

#include <kytprim/ClientRules.h>
#include <kytprim/ExpressionList.h>
#include <kytprim/IntegerList.h>
#include <kytprim/MessageLevel.h>
#include <kytprim/RuleText.h>

#include <initializer_list>

namespace {

// One character read as a decimal digit; any other character, or none, reads as 0.
int getDigit(const HString& text, int& position) {
  int value = 0;
  // Positions count from 1, so with the text "7" position 1 reads index 0 and gives 7, while
  // position 2 is past the end and leaves 0.
  if (position >= 1 && std::size_t(position) <= text.length()) {
    char c = text.view()[std::size_t(position - 1)];
    if (c >= '0' && c <= '9') value = c - '0';
  }
  // The position moves on even when no digit was read, so the field always takes one character and
  // the reads after it stay in step.
  ++position;
  return value;
}

bool oneOf(int value, std::initializer_list<int> values) {
  for (int v : values)
    if (v == value) return true;
  return false;
}

} // namespace

// The fields carry no names, so the order of the reads is the record format: a read left out,
// added or moved shifts everything behind it. Values already stored are read back to decide which
// fields follow. A nested list that cannot be read ends the method with 0, and the fields set up
// to then keep their values.
int CCheck::extractData(HString& text, int& position, HString& errorText, DClientRules& rules) {
  if (!skipRecordCode<CCheck>(text, position)) return 0;
  setIdPointer(rules.extractString(text, position));
  const int source = getInteger(text, position);
  setConditionSource(source);

  if (oneOf(source, {fieldPresent, optionSource, dataAreaPresent, subfieldPresent, subfieldSource,
                     fieldPresentInOccurrences}))
    setReferenceLevel(getDigit(text, position));
  // Read back from the member, so for a source without this digit the level is whatever the object
  // held before.
  const int level = referenceLevel();
  if (level == 1) {
    setFieldNamePointer(rules.extractString(text, position));
    setFieldPosition(getInteger(text, position));
  }
  // The levels narrow the reference: 1 has field name, position, data area and subfield, 2 has
  // data area and subfield, 3 has the subfield alone, and any other level has none of them.
  if (level == 1 || level == 2) setDataArea(getInteger(text, position));
  if (level >= 1 && level <= 3) setSubfieldPointer(rules.extractString(text, position));

  if (source == occurrencesInRS || source == sequencePresent || level == 1) {
    setRSLevelMode(getDigit(text, position));
    setRSNumber(getInteger(text, position));
    setExplicitRSLevels(getBoolean(text, position));
    setRSLevelsUp(getInteger(text, position));
  }
  const int rsMode = RSLevelMode();
  // Mode 2 is always followed by a list, mode 1 only when the explicit flag just read is set.
  if ((rsMode == 1 && explicitRSLevels()) || rsMode == 2) {
    CIntegerList* levels = nullptr;
    const int read = extractSharedRule(levels, text, position, errorText, rules);
    // The pointer is stored before the outcome is tested, so the member holds whatever the read
    // produced even when the method then returns 0.
    setExplicitRSLevel(levels);
    if (!read) return 0;
  }

  // RS level mode 2 brings the message level digit with it whatever the source is.
  if (oneOf(source, {messagePresent, messageType, versionSource, releaseSource, messageCategory}) ||
      rsMode == 2)
    setMessageLevelMode(getDigit(text, position));
  const int messageMode = messageLevelMode();
  if (messageMode == 1) setExplicitMessageLevels(getBoolean(text, position));
  // In mode 1 either a count of levels up or a list follows, never both; mode 2 goes straight to
  // the list.
  if (messageMode == 1 && !explicitMessageLevels()) setMessageLevelsUp(getInteger(text, position));
  if ((messageMode == 1 && explicitMessageLevels()) || messageMode == 2) {
    CMessageLevelList* levels = nullptr;
    const int read = extractSharedRule(levels, text, position, errorText, rules);
    setExplicitMessageLevel(levels);
    if (!read) return 0;
  }

  if (oneOf(source, {messageType, versionSource, releaseSource, subfieldSource, networkBuffer,
                     relatedDataSource, messageCategory, userRecordVariable})) {
    setPartSelection(getDigit(text, position));
    setKindOption(getDigit(text, position));
    setFromTheEnd(getBoolean(text, position));
    setStart(getInteger(text, position));
    setEnd(getInteger(text, position));
  }

  CCheckList* checks = nullptr;
  int read = extractSharedRule(checks, text, position, errorText, rules);
  setPerformOnlyWhenList(checks);
  if (!read) return 0;
  // The result is dropped but the call must stay, as it moves the position past the text to the
  // start of the expression list.
  getLLString(text, position); // the condition's text, for the table's readers only
  CExpressionList* condition = nullptr;
  read = extractSharedRule(condition, text, position, errorText, rules);
  setPerformOnlyWhenExpressionList(condition);
  if (!read) return 0;

  if (source == relatedDataSource) setRelatedIdPointer(rules.extractString(text, position));
  setSignFlag(getInteger(text, position));
  // The two sign strings are in the record only when the flag is 1; reading them for another flag
  // would swallow the user variable selector.
  if (signFlag() == 1) {
    setSumOfSignSubfieldPointer(rules.extractString(text, position));
    setSumOfSignNegativeSignPointer(rules.extractString(text, position));
  }
  setUserVariableSelector(getInteger(text, position));
  return 1;
}
