// Reading the repeatable sequence and sequence brackets of a message layout.
#include <kytdefs/DefaultSetting.h>
#include <kytdefs/MessageWalk.h>
#include <kytdefs/MessageControl.h>
#include <kytdefs/MessageSequenceEntries.h>

#include "MessageTexts.h"

#include <kytprim/Helpers.h>

#include <kytprim/ClientRules.h>
#include <kytprim/Literals.h>
#include <kytprim/RuleText.h>
#include <kytprim/SortedData.h>

#include <algorithm>
#include <vector>

namespace {

constexpr int sequenceChangedLiteral = 396;

// Every begin entry names its automatic fill exit in the exit report, once per number.
void reportExit(int exitNumber, DClientRules& rules) {
  DSortedDataList* report = rules.exitReport();
  if (!report) return;
  DSortedData line(0);
  line.setKey1(getLiteral(sequenceChangedLiteral));
  line.setKey2(HString(exitNumber).rightJustify(5, '0'));
  report->add(line);
}

// The fields at the end of a begin record that nothing uses.
void skipUnusedTail(HString& text, int& position, int booleans) {
  getInteger(text, position);
  getLLString(text, position);
  for (int i = 0; i < booleans; ++i) getBoolean(text, position);
}

// The groups a bracket names are read and validated with its message, so that its defaults find
// them; level is the naming level of the bracket's kind, the entry number its sequence number.
template <class Entry>
int readDefaultSettingRules(Entry& entry, int level, HString& text, int& position, HString& error,
                            DClientRules& rules) {
  CBufferPairList* pairs = nullptr;
  int read = extractSharedRule(pairs, text, position, error, rules);
  entry.setDefaultSettingRules(pairs);
  if (!read) return 0;
  return !pairs ||
         loadDefaultSettingTables(*pairs, level, entry.position(), error, rules);
}

} // namespace

int CMessageMessageBeginRS::extractData(HString& text, int& position, HString& error,
                                        DClientRules& rules) {
  if (!skipRecordCode<CMessageMessageBeginRS>(text, position)) return 0;
  position_.set(getInteger(text, position));
  endPosition_.set(getInteger(text, position));
  minimumOccurrences_.set(getInteger(text, position));
  maximumOccurrences_.set(getInteger(text, position));
  override_.set(this, rules.extractString(text, position));
  defaultSettingInSequence_.set(getBoolean(text, position));
  if (!readDefaultSettingRules(*this, namedByRepeatableSequence, text, position, error, rules))
    return 0;
  exitNumber_.set(getInteger(text, position));
  controlData_.set(this, rules.extractMultiLineString(text, position));
  reportExit(exitNumber_.get(), rules);
  skipUnusedTail(text, position, 6);
  return 1;
}

HString CMessageMessageBeginRS::sequenceStringForMessages() const {
  HString text = overrideSequenceNumberString();
  return text.isEmpty() ? HString(position()) : text;
}

HString CMessageMessageBeginRS::label() const {
  HString prefix = overrideSequenceNumberString().isEmpty() ? "Repeatable Sequence " : "Sequence ";
  return prefix + sequenceStringForMessages();
}

int CMessageMessageEndRS::extractData(HString& text, int& position, HString&, DClientRules&) {
  if (!skipRecordCode<CMessageMessageEndRS>(text, position)) return 0;
  position_.set(getInteger(text, position));
  beginPosition_.set(getInteger(text, position));
  return 1;
}

int CMessageMessageBeginSequence::extractData(HString& text, int& position, HString& error,
                                              DClientRules& rules) {
  if (!skipRecordCode<CMessageMessageBeginSequence>(text, position)) return 0;
  position_.set(getInteger(text, position));
  endPosition_.set(getInteger(text, position));
  optional_.set(getBoolean(text, position));
  override_.set(this, rules.extractString(text, position));
  defaultSettingInSequence_.set(getBoolean(text, position));
  if (!readDefaultSettingRules(*this, namedBySequence, text, position, error, rules)) return 0;
  exitNumber_.set(getInteger(text, position));
  controlData_.set(this, rules.extractMultiLineString(text, position));
  reportExit(exitNumber_.get(), rules);
  skipUnusedTail(text, position, 7);
  return 1;
}

HString CMessageMessageBeginSequence::sequenceStringForMessages() const {
  HString text = overrideSequenceNumberString();
  return text.isEmpty() ? HString(position()) : text;
}

int CMessageMessageEndSequence::extractData(HString& text, int& position, HString&, DClientRules&) {
  if (!skipRecordCode<CMessageMessageEndSequence>(text, position)) return 0;
  position_.set(getInteger(text, position));
  unused_.set(getInteger(text, position));
  return 1;
}

namespace {

HString levelsText(const HSequence<int>& levels) {
  return asString(std::vector<int>(levels.begin(), levels.end()));
}

void reportOccurrence(MessageWalk& check, const HString& label) {
  check.addError(
      getErrorMessage("kytmp", kytmp::occurrenceMissing, {label, levelsText(check.rsLevels())}));
}

// Reports the occurrences first..last of a repeatable sequence, each at its own last level.
void reportOccurrences(MessageWalk& check, const HString& label, int first, int last) {
  for (int i = first; i <= last; ++i) {
    check.rsLevels().add(i);
    reportOccurrence(check, label);
    check.rsLevels().removeLast();
  }
}

} // namespace

// Opens occurrence 1: the walk goes into the stretch when it is there, to the end entry when the
// first occurrence is missing among others, and behind the end entry when there is none.
void CMessageMessageBeginRS::checkMessage(MessageWalk& check, const CMessageControlList*,
                                          int& walkPosition) const {
  check.rsLevels().add(1);
  check.addressStretch("rs", position());
  MessageWalk::Presence presence = check.query();
  if (presence.occurrences == 0) {
    check.rsLevels().removeLast();
    if (!check.mandatoryDataFlag()) reportOccurrences(check, label(), 1, minimumOccurrences());
    walkPosition = endPosition();
    return;
  }
  if (presence.exists) return;
  if (!check.mandatoryDataFlag()) reportOccurrence(check, label());
  walkPosition = endPosition() - 1;
}

// Moves on to the next occurrence: back to the begin entry when it is there, to itself again when
// it is missing, and out of the levels after the last one.
void CMessageMessageEndRS::checkMessage(MessageWalk& check, const CMessageControlList* list,
                                        int& walkPosition) const {
  HSequence<int>& levels = check.rsLevels();
  if (levels.isEmpty()) return;
  int c = levels.lastElement();
  levels.removeLast();
  levels.add(c + 1);
  check.addressStretch("rs", position());
  MessageWalk::Presence presence = check.query();
  const CMessageMessageBeginRS* begin = list->elementAtPosition(beginPosition())->messageBeginRS();
  HString label = begin ? begin->label() : HString();
  if (c >= presence.occurrences) {
    levels.removeLast();
    if (!check.mandatoryDataFlag() && begin)
      reportOccurrences(check, label, c + 1, begin->minimumOccurrences());
    return;
  }
  if (presence.exists) {
    walkPosition = beginPosition();
    return;
  }
  reportOccurrence(check, label);
  walkPosition -= 1;
}

void CMessageMessageBeginSequence::checkMessage(MessageWalk& check, const CMessageControlList*,
                                                int& walkPosition) const {
  check.addressStretch("sequence", position());
  if (check.query().exists) return;
  if (!optional() && !check.mandatoryDataFlag())
    check.addError(getErrorMessage("kytmp", kytmp::sequenceMissing, {sequenceStringForMessages()}));
  walkPosition = endPosition() - 1;
}

namespace {

bool holdsPairs(const CBufferPairList* rules) { return rules && rules->count() > 0; }

// The number of occurrences of the repeatable sequence at the walk's levels.
int occurrencesAt(MessageWalk& walk, int number) {
  walk.rsLevels().add(1);
  walk.addressStretch("rs", number);
  int n = walk.query().occurrences;
  walk.rsLevels().removeLast();
  return n;
}

} // namespace

void CMessageMessageBeginRS::buildRetypeDataList(MessageWalk& walk, const CMessageControlList*,
                                                 int&) const {
  walk.rsLevels().add(1);
}

void CMessageMessageEndRS::buildRetypeDataList(MessageWalk& walk, const CMessageControlList*,
                                               int& walkPosition) const {
  HSequence<int>& levels = walk.rsLevels();
  if (levels.isEmpty()) return;
  int c = levels.lastElement();
  levels.removeLast();
  levels.add(c + 1);
  walk.addressStretch("rs", position());
  if (c >= walk.query().occurrences)
    levels.removeLast();
  else
    walkPosition = beginPosition();
}

// A new message gets the occurrences up to the minimum with their defaults; existing ones are left
// as they are, except the one just created. Any other mode only walks the stretch.
int CMessageMessageBeginRS::defaultSetting(int created, int mode, MessageWalk& walk, HString& error,
                                           const CMessageControlList* list,
                                           int& walkPosition) const {
  int start = walkPosition;
  walkPosition = endPosition();
  const CBufferPairList* rules = defaultSettingRules();
  if (!holdsPairs(rules) && !defaultSettingInSequence()) return 1;
  int n = std::max({minimumOccurrences(), occurrencesAt(walk, position()), created});
  HSequence<int>& levels = walk.rsLevels();
  for (int i = 1; i <= n; ++i) {
    levels.add(i);
    int result = 1;
    if (mode != 0) {
      if (defaultSettingInSequence())
        result = list->defaultSetting(start + 1, endPosition() - 1, mode, walk, error);
    } else {
      walk.addressStretch("rs", position());
      if (!walk.query().exists || i == created) {
        if (holdsPairs(rules)) result = walk.applyDefaultSetting(*rules, error);
        if (result && defaultSettingInSequence())
          result = list->defaultSetting(start + 1, endPosition() - 1, 0, walk, error);
      }
    }
    levels.removeLast();
    if (!result) return 0;
  }
  return 1;
}

int CMessageMessageBeginRS::deleteNonEmptyImbeddedMessagesWhoseMessageTypeHasChanged(
    int flag, MessageWalk& walk, const CMessageControlList* list, int& walkPosition) const {
  int start = walkPosition;
  walkPosition = endPosition();
  int n = occurrencesAt(walk, position());
  for (int i = 1; i <= n; ++i) {
    walk.rsLevels().add(i);
    int result = list->deleteNonEmptyImbeddedMessagesWhoseMessageTypeHasChanged(
        start + 1, endPosition() - 1, flag, walk);
    walk.rsLevels().removeLast();
    if (!result) return 0;
  }
  return 1;
}

// Defaults once: when the sequence is mandatory and absent, or just created by the data tree.
int CMessageMessageBeginSequence::defaultSetting(int created, int mode, MessageWalk& walk,
                                                 HString& error, const CMessageControlList* list,
                                                 int& walkPosition) const {
  int start = walkPosition;
  walkPosition = endPosition();
  const CBufferPairList* rules = defaultSettingRules();
  if (!holdsPairs(rules) && !defaultSettingInSequence()) return 1;
  walk.addressStretch("sequence", position());
  if (mode != 0) {
    if (!defaultSettingInSequence()) return 1;
    if (optional() && !walk.query().exists) return 1;
    return list->defaultSetting(start + 1, endPosition() - 1, mode, walk, error);
  }
  if (created == 0 && (optional() || walk.query().exists)) return 1;
  if (holdsPairs(rules) && !walk.applyDefaultSetting(*rules, error)) return 0;
  if (defaultSettingInSequence() &&
      !list->defaultSetting(start + 1, endPosition() - 1, 0, walk, error))
    return 0;
  return 1;
}

int CMessageMessageBeginSequence::deleteNonEmptyImbeddedMessagesWhoseMessageTypeHasChanged(
    int flag, MessageWalk& walk, const CMessageControlList* list, int& walkPosition) const {
  int start = walkPosition;
  walkPosition = endPosition();
  walk.addressStretch("sequence", position());
  if (!walk.query().exists) return 1;
  return list->deleteNonEmptyImbeddedMessagesWhoseMessageTypeHasChanged(
      start + 1, endPosition() - 1, flag, walk);
}
