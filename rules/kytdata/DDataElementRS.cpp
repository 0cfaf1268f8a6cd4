// Repeatable sequences: occurrences found by number, created by writes, inserted and erased with
// renumbering; an occurrence without data is a gap.
#include "DataTreeMechanisms.h"

#include <kytdata/DDataElements.h>
#include <kytdata/DMessage.h>

#include <kytdefs/Message.h>
#include <kytdefs/MessageControl.h>
#include <kytdefs/MessageIndex.h>
#include <kytdefs/MessageSequenceEntries.h>

using datatree::levelCount;
using datatree::occurrencesAt;
using datatree::removeOccurrence;

namespace {

// Counts only the occurrence numbers at the reference's own end; those given for message levels
// are held in the levels themselves.
int ownLevels(const KytAPIFieldReference& reference) {
  return static_cast<int>(reference.RSLevel().numberOfElements());
}

// The reference ends in this message and carries exactly R occurrence numbers: this is the
// innermost repeatable sequence of the target.
bool innermost(const KytAPIFieldReference& reference, int L, int R) {
  return L == levelCount(reference) && ownLevels(reference) == R;
}

// Null comes back when the definition, its index entry or its layout item is absent. write() turns
// that into a maximum of 0, so that every occurrence number is then refused.
const CMessageMessageBeginRS* layoutEntry(const CMessage* definition, int rsNumber) {
  const CMessageIndex* entry = definition ? definition->indexEntry(rsNumber, "rs") : nullptr;
  const CMessageControlPointer* layout =
      entry ? datatree::layoutAt(definition, entry->position()) : nullptr;
  return layout ? layout->messageBeginRS() : nullptr;
}

int layoutPosition(const CMessage* definition, int rsNumber) {
  const CMessageIndex* entry = definition ? definition->indexEntry(rsNumber, "rs") : nullptr;
  return entry ? entry->position() : 0;
}

int itemCount(const DDataList* list) {
  return list ? static_cast<int>(list->numberOfElements()) : 0;
}

} // namespace

// rsNumber_ is what addressesThis() compares with the reference's position. Without a definition
// it is 0, and automaticFill() does nothing.
DDataElementRS::DDataElementRS(const CMessageMessageBeginRS* definition)
    : rsNumber_(definition ? definition->position() : 0), definition_(definition) {}

// Takes the occurrence number for the R-th repeatable sequence, counted from 1, of message level
// L. With the numbers 3 and 5, R = 2 gives 5, while R = 3 finds none and gives 0. A number below 1
// is refused like an absent one, so callers can read 0 as a failure with the status already set.
int DDataElementRS::selected(int& status, const KytAPIFieldReference& reference, int L,
                             int R) const {
  const HSequence<int>& levels = occurrencesAt(reference, L);
  const int k = R >= 1 && R <= static_cast<int>(levels.numberOfElements())
                    ? levels.elementAtPosition(static_cast<std::size_t>(R))
                    : 0;
  if (k >= 1) return k;
  status = L == levelCount(reference) ? occurrenceRange : messageLevelOccurrence;
  return 0;
}

bool DDataElementRS::addressesThis(const KytAPIFieldReference& reference, int L) const {
  return L == levelCount(reference) && reference.name() == "rs" &&
         reference.position() == rsNumber_;
}

// Kind 0 reports the number of occurrences before and after, kind 2 the number of items inside one
// occurrence; operation is 1 for a write and 0 for an erase. rsLevels is R for one occurrence and
// R - 1 for the sequence as a whole. The helper called below takes operation before kind, the
// reverse of the order here.
void DDataElementRS::automaticFill(int kind, int operation, int before, int after,
                                   const KytAPIFieldReference& reference, int L, int rsLevels,
                                   const CMessage* definition, DMessage* dataMessage) {
  if (!definition_ || !datatree::automaticFillDue(definition_->automaticFillForCreateExitNumber(),
                                                  automaticFillActive_, dataMessage))
    return;
  datatree::automaticFill(definition_->automaticFillForCreateExitNumber(),
                          definition_->automaticFillForCreateExitControlData(),
                          automaticFillActive_, dataMessage,
                          datatree::elementReference(reference, L, rsLevels, "rs", rsNumber_),
                          operation, kind, definition, before, after);
}

void DDataElementRS::runDefaultSetting(KytAPIMessageManipulationReport& report, int occurrence,
                                       const KytAPIFieldReference& reference, int L, int rsLevels,
                                       const CMessage* definition, DMessage* dataMessage) const {
  datatree::elementDefaultSetting(
      report, definition, layoutPosition(definition, rsNumber_), occurrence,
      datatree::elementReference(reference, L, rsLevels, "rs", rsNumber_), dataMessage);
}

// Gives the list to go on into, or null, and then result is what the caller returns. It is 0 only
// for an occurrence number that selected() refused. A gap, or an occurrence that is itself the
// target, gives null with 1: a success with nothing further to visit.
const DDataList* DDataElementRS::occurrenceToEnter(int& status,
                                                   const KytAPIFieldReference& reference,
                                                   KytAPIMessageManipulationReport& report, int L,
                                                   int R, int& result) const {
  result = 0;
  const int k = selected(status, reference, L, R);
  if (!k) return nullptr;
  result = 1;
  const bool inner = innermost(reference, L, R);
  // Set before the gap test, so that a read of an absent occurrence still learns how many there
  // are. The name "rs" is left out because such a reference asks for the count of the sequence it
  // names, which query() reports there.
  if (inner && !(reference.name() == "rs")) report.setNumberOfOccurrences(numberOfOccurrences());
  const DDataList* list = occurrences_.dataListOf(k);
  if (!list) return nullptr;
  if (inner) {
    report.setOccurrencePresent(1);
    if (addressesThis(reference, L)) return nullptr;
  }
  return list;
}

int DDataElementRS::read(int& status, const KytAPIFieldReference& reference,
                         KytAPIMessageManipulationReport& report, HString& data, int mode,
                         int modeValue, const CMessage* definition, int L, int S, int R,
                         const DMessage* dataMessage, const DResolvedTarget* target) const {
  int result = 0;
  const DDataList* list = occurrenceToEnter(status, reference, report, L, R, result);
  if (!list) return result;
  return list->read(status, reference, report, data, mode, modeValue, definition, L, S, R,
                    dataMessage, target);
}

int DDataElementRS::query(int& status, const KytAPIFieldReference& reference,
                          KytAPIMessageManipulationReport& report, const CMessage* definition,
                          int L, int S, int R, const DMessage* dataMessage,
                          const DResolvedTarget* target) const {
  // A reference with one number fewer than R means the sequence as a whole, and the count is the
  // full answer: for an outermost repeatable sequence R is 1 and the reference carries no number.
  if (addressesThis(reference, L)) {
    report.setNumberOfOccurrences(numberOfOccurrences());
    if (ownLevels(reference) == R - 1) return 1;
  }
  int result = 0;
  const DDataList* list = occurrenceToEnter(status, reference, report, L, R, result);
  if (!list) return result;
  return list->query(status, reference, report, definition, L, S, R, dataMessage, target);
}

int DDataElementRS::write(int& status, const KytAPIFieldReference& reference,
                          KytAPIMessageManipulationReport& report, const HString& data, int mode,
                          int modeValue, int& imbeddedTypesChanged, const CMessage* definition,
                          int L, int S, int R, DMessage* dataMessage,
                          int eraseChangedImbeddedMessages, const DResolvedTarget* target) {
  const int before = numberOfOccurrences();
  const CMessageMessageBeginRS* entry = layoutEntry(definition, rsNumber_);
  const int maximum = entry ? entry->maximumOccurrences() : 0;
  const int k = selected(status, reference, L, R);
  if (!k) return 0;
  if (k > maximum) {
    status = L == levelCount(reference) ? occurrenceRange : messageLevelOccurrence;
    return 0;
  }
  bool created = false;
  DDataList* list = occurrences_.dataListOf(k);
  if (!list) {
    // The occurrence must exist before the walk can write into it; if nothing gets written it is
    // taken out again below.
    list = &occurrences_.addEmpty(k);
    report.setOccurrenceCreated(1);
    if (k == numberOfOccurrences()) report.setLastOccurrenceCreated(1);
    created = true;
  }
  if (innermost(reference, L, R)) {
    report.setNumberOfOccurrences(numberOfOccurrences());
    report.setOccurrencePresent(1);
  }
  const int itemsBefore = itemCount(list);
  int written = 0;
  {
    // While these marks live, an exit that erases does not remove this element under the running
    // write: accessRS() and accessWholeElement() ask isInUse() first. The block ends the marks
    // before the clean-up that follows.
    const datatree::InUse inside(list), insideThis(this);
    written = list->write(status, reference, report, data, mode, modeValue, imbeddedTypesChanged,
                          definition, L, S, R, dataMessage, eraseChangedImbeddedMessages, target);
  }
  if (!written) {
    // Undone only if the occurrence at k is still the one this call added.
    if (created && occurrences_.dataListOf(k) == list) {
      removeOccurrence(occurrences_, k);
      report.setOccurrenceCreated(0);
      report.setLastOccurrenceCreated(0);
    }
    return 0;
  }
  // Looked up again by number because exits run by the nested write can change the occurrences;
  // itemCount() gives 0 if k is now a gap.
  automaticFill(2, 1, itemsBefore, itemCount(occurrences_.dataListOf(k)), reference, L, R,
                definition, dataMessage);
  // Defaults go only into an occurrence this call made, and not while data is being mapped from
  // the net.
  if (created && dataMessage && !dataMessage->mappingFromNetActive())
    runDefaultSetting(report, k, reference, L, R - 1, definition, dataMessage);
  automaticFill(0, 1, before, numberOfOccurrences(), reference, L, R - 1, definition, dataMessage);
  // An exit may have erased what this write put there.
  if (const DDataList* now = occurrences_.dataListOf(k); now && now->isEmpty())
    removeOccurrence(occurrences_, k);
  return 1;
}

int DDataElementRS::insertOccurrence(int& status, const KytAPIFieldReference& reference,
                                     KytAPIMessageManipulationReport& report,
                                     const CMessage* definition, int L, int S, int R,
                                     DMessage* dataMessage, const DResolvedTarget* target) {
  const int k = selected(status, reference, L, R);
  if (!k) return 0;
  if (occurrences_.isEmpty()) {
    report.setOccurrenceCreated(0);
    return 0;
  }
  // The target is an occurrence here: room is made by renumbering, and no list is added. With
  // three occurrences and k = 2, numbers 2 and 3 become 3 and 4, and 2 stays a gap unless the
  // default setting fills it.
  if (addressesThis(reference, L) && ownLevels(reference) == R) {
    report.setNumberOfOccurrences(numberOfOccurrences());
    // A number past the end or a full sequence is refused with the status untouched; the created
    // flag tells the caller. The maximum is read from the report, so it must have been filled in
    // before the call.
    if (k > numberOfOccurrences() || numberOfOccurrences() == report.maximumOccurrences()) {
      report.setOccurrenceCreated(0);
      return 0;
    }
    report.setOccurrenceCreated(1);
    occurrences_.renumberFrom(k, 1);
    report.setNumberOfOccurrences(numberOfOccurrences());
    if (dataMessage && !dataMessage->mappingFromNetActive())
      runDefaultSetting(report, k, reference, L, R - 1, definition, dataMessage);
    return 1;
  }
  if (DDataList* list = occurrences_.dataListOf(k))
    return list->insertOccurrence(status, reference, report, definition, L, S, R, dataMessage,
                                  target);
  // Passing through an occurrence without data: it holds nothing to move, so an insert below it
  // creates nothing, and no empty occurrence may stay behind.
  DDataList& list = occurrences_.addEmpty(k);
  const int result =
      list.insertOccurrence(status, reference, report, definition, L, S, R, dataMessage, target);
  if (occurrences_.dataListOf(k) && occurrences_.dataListOf(k)->isEmpty()) {
    occurrences_.removeElementWithKey(k);
    report.setOccurrenceCreated(0);
  }
  return result;
}

int DDataElementRS::erase(int& status, const KytAPIFieldReference& reference,
                          KytAPIMessageManipulationReport& report, int mode, int modeValue,
                          const CMessage* definition, int L, int S, int R, DMessage* dataMessage,
                          int eraseChangedImbeddedMessages, const DResolvedTarget* target) {
  const int before = numberOfOccurrences();
  const int k = selected(status, reference, L, R);
  if (!k) return 0;
  if (addressesThis(reference, L) && ownLevels(reference) == R) {
    if (k > numberOfOccurrences()) return 1;
    if (k == numberOfOccurrences()) report.setLastOccurrenceErased(1);
    // Copied whole, because the removal and the renumbering are both undone if the recheck refuses
    // the change.
    const DDataOccurrenceList kept = occurrences_;
    removeOccurrence(occurrences_, k);
    report.setOccurrenceErased(1);
    // Closes the hole: with four occurrences and k = 2, numbers 3 and 4 become 2 and 3. After the
    // last one nothing follows that could move.
    if (k != before) occurrences_.renumberFrom(k + 1, -1);
    if (!datatree::recheck(dataMessage, eraseChangedImbeddedMessages)) {
      occurrences_ = kept;
      report.setLastOccurrenceErased(0);
      report.setOccurrenceErased(0);
      status = imbeddedTypeRefused;
      return 0;
    }
    if (dataMessage) dataMessage->setHasChanged(1);
  } else {
    DDataList* list = occurrences_.dataListOf(k);
    if (!list) return 1;
    const int itemsBefore = itemCount(list);
    int erased = 0;
    {
      const datatree::InUse inside(list), insideThis(this);
      erased = list->erase(status, reference, report, mode, modeValue, definition, L, S, R,
                           dataMessage, eraseChangedImbeddedMessages, target);
    }
    if (!erased) return 0;
    automaticFill(2, 0, itemsBefore, itemCount(occurrences_.dataListOf(k)), reference, L, R,
                  definition, dataMessage);
    list = occurrences_.dataListOf(k);
    // An occurrence that became empty goes without renumbering, unlike one erased as a whole:
    // emptying 2 of 3 leaves a gap at 2, and the third keeps its number. While a fill of this
    // sequence runs, the empty occurrence stays in place.
    if (list && list->isEmpty() && !automaticFillActive_) {
      if (k == numberOfOccurrences()) report.setLastOccurrenceErased(1);
      removeOccurrence(occurrences_, k);
      report.setOccurrenceErased(1);
    } else if (ownLevels(reference) == R) {
      report.setOccurrencePresent(1);
    }
  }
  // Both ways of erasing meet here, so the exit sees the count after any renumbering.
  automaticFill(0, 0, before, numberOfOccurrences(), reference, L, R - 1, definition, dataMessage);
  if (innermost(reference, L, R)) report.setNumberOfOccurrences(numberOfOccurrences());
  return 1;
}

// R already counts this repeatable sequence when the call arrives. Positions in levels count from
// 1, so L + 1 is the imbedded message sought below level L. A number out of range or a gap gives
// null.
const CMessage* DDataElementRS::messageRule(const KytAPIFieldReference::MessageLevelList& levels,
                                            const DMessage* dataMessage, const CMessage* definition,
                                            int L, int S, int R) const {
  if (L >= static_cast<int>(levels.numberOfElements())) return nullptr;
  const HSequence<int>& numbers =
      levels.elementAtPosition(static_cast<std::size_t>(L) + 1).RSLevel();
  if (R < 1 || R > static_cast<int>(numbers.numberOfElements())) return nullptr;
  const int k = numbers.elementAtPosition(static_cast<std::size_t>(R));
  const DDataList* list = k >= 1 ? occurrences_.dataListOf(k) : nullptr;
  if (!list) return nullptr;
  return list->messageRule(levels, dataMessage, definition, L, S, R);
}
