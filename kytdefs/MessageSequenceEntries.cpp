// Reading the repeatable sequence and sequence brackets of a message layout.
#include <kytdefs/MessageSequenceEntries.h>

#include <kytprim/ClientRules.h>
#include <kytprim/Literals.h>
#include <kytprim/RuleText.h>
#include <kytprim/SortedData.h>

namespace {

constexpr int sequenceChangedLiteral = 396;

// Every begin entry names its automatic fill exit in the exit report, once per number.
void reportExit(int exitNumber, DClientRules& rules) {
  DSortedDataList* report = rules.exitReport();
  // Without a report in the context the exit number is simply not listed.
  if (!report) return;
  DSortedData line(0);
  line.setKey1(getLiteral(sequenceChangedLiteral));
  // Padding to five digits makes text order agree with number order: 42 becomes 00042 and sorts
  // before 00100.
  line.setKey2(HString(exitNumber).rightJustify(5, '0'));
  report->add(line);
}

// The fields at the end of a begin record that nothing uses.
void skipUnusedTail(HString& text, int& position, int booleans) {
  // The results are dropped; the calls only move position. The kinds of begin record differ in the
  // number of booleans, and a wrong count would make the next record start at the wrong place.
  getInteger(text, position);
  getLLString(text, position);
  for (int i = 0; i < booleans; ++i) getBoolean(text, position);
}

// Serves both begin classes. The rules are set even when the read fails, so callers must go by the
// result.
template <class Entry>
int readDefaultSettingRules(Entry& entry, HString& text, int& position, HString& error, DClientRules& rules) {
  CBufferPairList* pairs = nullptr;
  int read = extractSharedRule(pairs, text, position, error, rules);
  entry.setDefaultSettingRules(pairs);
  return read;
}

} // namespace

// The reads follow the record's field order. The end position is an element index in the layout,
// which bracketsMatch later holds against the end entry.
int CMessageMessageBeginRS::extractData(HString& text, int& position, HString& error, DClientRules& rules) {
  if (!skipRecordCode<CMessageMessageBeginRS>(text, position)) return 0;
  position_.set(getInteger(text, position));
  endPosition_.set(getInteger(text, position));
  minimumOccurrences_.set(getInteger(text, position));
  maximumOccurrences_.set(getInteger(text, position));
  override_.set(this, rules.extractString(text, position));
  defaultSettingInSequence_.set(getBoolean(text, position));
  if (!readDefaultSettingRules(*this, text, position, error, rules)) return 0;
  exitNumber_.set(getInteger(text, position));
  controlData_.set(this, rules.extractMultiLineString(text, position));
  // Reached for exit number 0 too, which is listed as 00000. An item linked to an identical
  // earlier one is not read again and so reports nothing.
  reportExit(exitNumber_.get(), rules);
  skipUnusedTail(text, position, 6);
  return 1;
}

// The override text wins; without one the position stands in, so position 12 gives "12".
HString CMessageMessageBeginRS::sequenceStringForMessages() const {
  HString text = overrideSequenceNumberString();
  return text.isEmpty() ? HString(position()) : text;
}

// The prefix depends on the override as well: "16R" gives "Sequence 16R", while no override at
// position 12 gives "Repeatable Sequence 12".
HString CMessageMessageBeginRS::label() const {
  HString prefix = overrideSequenceNumberString().isEmpty() ? "Repeatable Sequence " : "Sequence ";
  return prefix + sequenceStringForMessages();
}

int CMessageMessageEndRS::extractData(HString& text, int& position, HString&, DClientRules&) {
  if (!skipRecordCode<CMessageMessageEndRS>(text, position)) return 0;
  position_.set(getInteger(text, position));
  // bracketsMatch requires this to be the index of the begin entry that names this end.
  beginPosition_.set(getInteger(text, position));
  return 1;
}

// Differs from the repeatable begin in having one optional flag in place of the two occurrence
// limits, and seven booleans at the end instead of six.
int CMessageMessageBeginSequence::extractData(HString& text, int& position, HString& error, DClientRules& rules) {
  if (!skipRecordCode<CMessageMessageBeginSequence>(text, position)) return 0;
  position_.set(getInteger(text, position));
  endPosition_.set(getInteger(text, position));
  optional_.set(getBoolean(text, position));
  override_.set(this, rules.extractString(text, position));
  defaultSettingInSequence_.set(getBoolean(text, position));
  if (!readDefaultSettingRules(*this, text, position, error, rules)) return 0;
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
  // Stored but not consulted when brackets are matched; the read is still needed to pass the
  // field.
  unused_.set(getInteger(text, position));
  return 1;
}
