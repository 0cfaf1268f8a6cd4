// The repeatable-sequence entries of a network layout. Every path keeps the RS levels of the
// reference in step with the occurrences the walk is in: a begin entry that opens no occurrence
// adds no level, and an end entry removes only the level its begin entry added.
#include "NetLoading.h"

#include <kytnet/MappingContext.h>
#include <kytnet/MessageNetRS.h>
#include <kytnet/NetMapping.h>

#include <kytdefs/Message.h>
#include <kytdefs/MessageControl.h>
#include <kytdefs/MessageIndex.h>
#include <kytdefs/MessageSequenceEntries.h>

#include <kytprim/KytAPIMessageManipulationReport.h>

#include <kytprim/Literals.h>
#include <kytprim/RuleText.h>

using kytnet::beginsWith;
using kytnet::converted;
using kytnet::mappingError;
using kytnet::number;

namespace {

const HString rsName("rs");
const HString endRSName("end-rs");

// Points the reference at the sequence as a whole. The entries of an occurrence share this
// reference and may have left their own name, option or subfield in it, so all of these are set
// again. The RS levels are not touched; they stay the business of the begin and end entries.
void addressSequence(KytAPIFieldReference& reference, int position) {
  reference.setName(rsName);
  reference.setPosition(position);
  reference.setOption(0);
  reference.setDataArea(0);
  reference.setSubfield(kytnet::wholeItem());
}

// Asks about whatever the reference names at that moment, so the address and the RS levels must be
// right before the call.
KytAPIMessageManipulationReport queried(NetMappingServices& services,
                                        const KytAPIFieldReference& reference) {
  int status = 0;
  KytAPIMessageManipulationReport report;
  services.query(status, reference, report);
  return report;
}

// 1 holds, 0 does not, 2 a check ended in error (text set). Without a condition it holds.
int identifyTest(const CCheckList* checks, const CExpressionList* condition, const HString& text,
                 int cursor, NetMappingServices& services, const KytAPIFieldReference& reference,
                 HString& error) {
  if (!kytnet::hasElements(condition)) return 1;
  int holds = 0;
  if (!kytnet::identified(checks, *condition, text, cursor, 1, services, reference, holds, error))
    return 2;
  return holds ? 1 : 0;
}

// Moves the cursor only on a match. After a failure it still stands where the separator was
// expected, and the callers put that number in their error text.
bool take(const HString& text, int& cursor, const HString& stored) {
  HString s = converted(stored);
  if (!beginsWith(text, cursor, s)) return false;
  cursor += static_cast<int>(s.length());
  return true;
}

HString sequenceName(const CMessage& message, int position) {
  return message.sequenceStringForMessages(rsName, position);
}

// Finds the sequence in the message layout through the message index, whose entry holds a place
// counted from 1. Gives null when the index lacks the sequence, the place lies outside the layout,
// or the element there is not a begin entry, so callers must test the result.
const CMessageMessageBeginRS* beginRSOf(const CMessage& message, int position) {
  const CMessageIndex* entry = message.indexEntry(DataKeyValue{position, rsName});
  const CMessageControlList* layout = message.messageList();
  if (!entry || !layout || entry->position() < 1 || entry->position() > layout->count())
    return nullptr;
  const CMessageControlPointer* element = layout->elementAtPosition(entry->position());
  return element->tag() == messageBeginRSTag && element->entry() ? element->messageBeginRS()
                                                                 : nullptr;
}

// Whether occurrence n may be followed by another. A message layout that lacks the sequence
// sets no limit to an optional sequence and gives a mandatory one a single occurrence.
bool belowMaximum(const CMessage& message, int position, int n, bool mandatory) {
  const CMessageMessageBeginRS* entry = beginRSOf(message, position);
  if (!entry) return !mandatory;
  // With a maximum of 3, occurrence 2 may be followed by another and occurrence 3 may not.
  return n < entry->maximumOccurrences();
}

// The sequence is passed over: the walk goes on after its end entry.
int passOver(KytAPIFieldReference& reference, int& index, int endEntry, int outcome) {
  // The walk adds one to index after each entry, so setting it to the end entry resumes behind
  // that entry. The end entry does not run, which is right because no level was added for it to
  // remove.
  index = endEntry;
  reference.setName(endRSName);
  return outcome;
}

} // namespace

// Reads the fields in record order, each read moving position on. The two conditions come last:
// first the one for the whole sequence, then the one for a single occurrence.
int CMessageNetBeginRS::extractData(HString& text, int& position, HString& error,
                                    DClientRules& rules) {
  if (!skipRecordCode<CMessageNetBeginRS>(text, position)) return 0;
  position_.set(getInteger(text, position));
  endEntryIndex_.set(getInteger(text, position));
  setStartSeparatorPointer(rules.extractString(text, position));
  setEndSeparatorPointer(rules.extractString(text, position));
  setStartOccurrenceSeparatorPointer(rules.extractString(text, position));
  setEndOccurrenceSeparatorPointer(rules.extractString(text, position));
  presence_.set(kytnet::getDigit(text, position));
  for (auto [checks, condition] :
       {std::pair{&identifyList_, &identifyExpressionList_},
        std::pair{&identifyOccurrenceList_, &identifyOccurrenceExpressionList_}}) {
    CCheckList* list = nullptr;
    CExpressionList* expressions = nullptr;
    int read = kytnet::extractIdentifyCondition(list, expressions, text, position, error, rules);
    // Both lists are handed to the entry before the result is tested, so whatever a failed read
    // produced is held by the entry too.
    checks->set(this, list);
    condition->set(this, expressions);
    if (!read) return 0;
    // Called only to move position past the string that follows each condition; its value is not
    // used.
    getLLString(text, position);
  }
  return 1;
}

const CMessageMessageBeginRS* CMessageNetBeginRS::messageBeginRS(const CMessage& message) const {
  return beginRSOf(message, position());
}

// Opens the sequence and its first occurrence. With the cursor at 10, a start separator of 1
// character and an occurrence separator of 2, success leaves the cursor at 13 and a new last level
// of 1. An optional sequence, presence 0, may instead be passed over, while a mandatory one must
// show its separators or the walk fails.
int CMessageNetBeginRS::mapFromNet(const LayoutMappingContext& context, const HString& text,
                                   int& cursor, KytAPIFieldReference& reference, int& index) const {
  NetMappingServices& services = context.services;
  HString& error = context.error;
  const CMessage& message = context.message;
  // Must come before the conditions, which are checked with this reference.
  addressSequence(reference, position());
  HString start = converted(startSeparator());
  HString occurrence = converted(startOccurrenceSeparator());
  if (presence() == 0) {
    int test = identifyTest(identifyList(), identifyExpressionList(), text, cursor, services,
                            reference, error);
    // A failed check leaves the sequence unopened, so the walk passes it over.
    if (test != 1) return passOver(reference, index, endEntryIndex(), test == 2 ? 2 : 1);
    // The occurrence separator follows the start separator, as the sequence is written; asked
    // at the same cursor, separators that differ would never let the sequence be read.
    if (!beginsWith(text, cursor, start) ||
        !beginsWith(text, cursor + static_cast<int>(start.length()), occurrence))
      return passOver(reference, index, endEntryIndex(), 1);
  }
  // For an optional sequence the match was established above and this only moves the cursor; the
  // error can arise for a mandatory one alone.
  if (!take(text, cursor, startSeparator())) {
    error = mappingError(kytmp::rsStartMissing,
                         {number(cursor), sequenceName(message, position()), startSeparator()});
    return 0;
  }
  if (presence() == 0) {
    int test = identifyTest(identifyOccurrenceList(), identifyOccurrenceExpressionList(), text,
                            cursor, services, reference, error);
    if (test != 1) return passOver(reference, index, endEntryIndex(), test == 2 ? 2 : 1);
    // Started but with no occurrence: the sequence ends here, without a level of its own.
    if (!beginsWith(text, cursor, occurrence)) {
      if (!take(text, cursor, endSeparator())) {
        error = mappingError(kytmp::rsEndMissing,
                             {number(cursor), sequenceName(message, position()), endSeparator()});
        return 0;
      }
      return passOver(reference, index, endEntryIndex(), 1);
    }
  }
  if (!take(text, cursor, startOccurrenceSeparator())) {
    error = mappingError(
        kytmp::rsOccurrenceStartMissing,
        {number(cursor), sequenceName(message, position()), startOccurrenceSeparator()});
    return 0;
  }
  // The last RS level is the number of the occurrence being mapped, and counting starts at 1. It
  // is added only after both separators are taken, so no failing path leaves a level behind.
  reference.RSLevel().add(1);
  return 1;
}

// Writes the opening of the sequence and of its first occurrence. Later occurrences are opened by
// the end entry, which sends the walk back to the entry after this one.
int CMessageNetBeginRS::mapToNet(const LayoutMappingContext& context, HString& text,
                                 KytAPIFieldReference& reference, int& index) const {
  // Only an optional sequence is asked for its number of occurrences, and with none it leaves no
  // separators in the text. A mandatory one is written without asking, so at least one occurrence
  // appears. The query runs before the level is added, so that it concerns the sequence and not an
  // occurrence in it.
  if (presence() == 0) {
    addressSequence(reference, position());
    if (queried(context.services, reference).numberOfOccurrences() == 0)
      return passOver(reference, index, endEntryIndex(), 1);
  }
  reference.RSLevel().add(1);
  text += converted(startSeparator());
  text += converted(startOccurrenceSeparator());
  return 1;
}

int CMessageNetEndRS::extractData(HString& text, int& position, HString&, DClientRules&) {
  if (!skipRecordCode<CMessageNetEndRS>(text, position)) return 0;
  position_.set(getInteger(text, position));
  beginEntryIndex_.set(getInteger(text, position));
  return 1;
}

const CMessageMessageBeginRS* CMessageNetEndRS::messageBeginRS(const CMessage& message) const {
  return beginRSOf(message, position());
}

// The index comes from the rule text, so it is checked against the layout before use. The tag test
// is what makes the cast valid. Null means that there is no matching begin entry, and both mapping
// methods then fail.
const CMessageNetBeginRS* CMessageNetEndRS::beginEntry(const CMessageControlList* layout) const {
  int at = beginEntryIndex();
  if (!layout || at < 1 || at > layout->count()) return nullptr;
  const CMessageControlPointer* element = layout->elementAtPosition(at);
  if (element->tag() != netBeginRSTag) return nullptr;
  return static_cast<const CMessageNetBeginRS*>(element->entry());
}

// Closes the current occurrence, then either opens the next and sends the walk back, or closes the
// sequence. The separators, presence and conditions are all held by the begin entry, so nothing
// can be done without it.
int CMessageNetEndRS::mapFromNet(const LayoutMappingContext& context, const HString& text,
                                 int& cursor, KytAPIFieldReference& reference, int& index) const {
  NetMappingServices& services = context.services;
  HString& error = context.error;
  const CMessage& message = context.message;
  const CMessageNetBeginRS* begin = beginEntry(&context.layout);
  // Without the level of its begin entry the end entry has no occurrence to close.
  if (!begin || reference.RSLevel().isEmpty()) {
    error = mappingError(kytmp::sequenceBeginMissing, {number(beginEntryIndex())});
    return 0;
  }
  HString name = sequenceName(message, position());
  // Every occurrence has its end separator, the last one included, so it is taken before the
  // choice between repeating and ending.
  if (!take(text, cursor, begin->endOccurrenceSeparator())) {
    error = mappingError(kytmp::rsOccurrenceEndMissing,
                         {number(cursor), name, begin->endOccurrenceSeparator()});
    return 0;
  }
  int n = reference.RSLevel().lastElement();
  // The fields of the occurrence were mapped through the same reference, so it must name the
  // sequence again before the query and the condition use it.
  addressSequence(reference, position());
  bool another = false;
  int outcome = 1;
  if (begin->presence() != 0) {
    // A mandatory sequence goes on by count alone, without looking at the text. With a maximum of
    // 3, occurrences 1 and 2 require another to follow, and a missing one is reported below as a
    // missing start separator.
    another = belowMaximum(message, position(), n, true);
  } else if (queried(services, reference).occurrencePresent() &&
             belowMaximum(message, position(), n, false)) {
    int test =
        identifyTest(begin->identifyOccurrenceList(), begin->identifyOccurrenceExpressionList(),
                     text, cursor, services, reference, error);
    // A failed check ends the sequence as a false condition would.
    if (test == 2) outcome = 2;
    another = test == 1 && beginsWith(text, cursor, converted(begin->startOccurrenceSeparator()));
  }
  if (another) {
    // An optional sequence gets here only when this separator was seen at the cursor, so the error
    // concerns a mandatory sequence.
    if (!take(text, cursor, begin->startOccurrenceSeparator())) {
      error = mappingError(kytmp::rsOccurrenceStartMissing,
                           {number(cursor), name, begin->startOccurrenceSeparator()});
      return 0;
    }
    // The number is replaced, not stacked: levels 2, 1 become 2, 2. An enclosing sequence keeps
    // its own number in front.
    reference.RSLevel().removeLast();
    reference.RSLevel().add(n + 1);
    // The walk adds one, so it resumes at the first entry inside the sequence. Running the begin
    // entry again would ask for the start separator and add a second level.
    index = beginEntryIndex();
    return 1;
  }
  if (!take(text, cursor, begin->endSeparator())) {
    error = mappingError(kytmp::rsEndMissing, {number(cursor), name, begin->endSeparator()});
    return 0;
  }
  // Takes away the level the begin entry added, so that the enclosing sequence's number is last
  // again.
  reference.RSLevel().removeLast();
  reference.setName(endRSName);
  return outcome;
}

// Writes the end of the occurrence, then the opening of the next or the end of the sequence, in
// the order mapFromNet reads them.
int CMessageNetEndRS::mapToNet(const LayoutMappingContext& context, HString& text,
                               KytAPIFieldReference& reference, int& index) const {
  const CMessageNetBeginRS* begin = beginEntry(&context.layout);
  if (!begin || reference.RSLevel().isEmpty()) {
    context.error = mappingError(kytmp::sequenceBeginMissing, {number(beginEntryIndex())});
    return 0;
  }
  text += converted(begin->endOccurrenceSeparator());
  int n = reference.RSLevel().lastElement();
  // The level goes before the query, so that the sequence is asked for at the same depth as in the
  // begin entry. It is added again below if another occurrence follows.
  reference.RSLevel().removeLast();
  bool ends = false;
  if (begin->presence() != 0) {
    // A mandatory sequence is written up to its maximum, whatever number of occurrences the data
    // holds.
    ends = !belowMaximum(context.message, position(), n, true);
  } else {
    addressSequence(reference, position());
    // With 3 occurrences present, n of 1 and 2 lead to another round and n of 3 ends the sequence.
    ends = n >= queried(context.services, reference).numberOfOccurrences();
  }
  if (ends) {
    text += converted(begin->endSeparator());
    reference.setName(endRSName);
    return 1;
  }
  text += converted(begin->startOccurrenceSeparator());
  reference.RSLevel().add(n + 1);
  index = beginEntryIndex();
  return 1;
}
