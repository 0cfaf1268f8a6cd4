// What the element kinds of the data tree share while data changes: the element reference that
// the exits and default settings receive, the automatic fill for create with its guard, the
// default settings of a created element and the imbedded-type re-check.
#pragma once

#include <kytprim/KytAPIFieldReference.h>
#include <kytprim/KytAPIMessageManipulationReport.h>

#include <halden/HSequence.h>
#include <halden/HString.h>

class CMessage;
class CMessageControlPointer;
class CMessageMessageField;
class CMessageMessageImbeddedMessage;
class DDataList;
class DDataOccurrenceList;
class DMessage;

namespace datatree {

int levelCount(const KytAPIFieldReference& reference);
// The occurrence numbers that address repeatable sequences at message level L: the reference's
// own at the last level, else those of message level L + 1.
const HSequence<int>& occurrencesAt(const KytAPIFieldReference& reference, int L);
// Message levels 1..L of the reference, the first rsLevels occurrence numbers of level L, name
// and position; nothing else.
KytAPIFieldReference elementReference(const KytAPIFieldReference& reference, int L, int rsLevels,
                                      const HString& name, int position);
const CMessageControlPointer* layoutAt(const CMessage* definition, int position);

// Whether the automatic fill for create exit of that number would be called now; callers that
// must build the element reference for it build it only then.
bool automaticFillDue(int exitNumber, int guard, const DMessage* dataMessage);
// Calls the automatic fill for create exit when its conditions hold, with the element's guard set
// for the call: the exit's result, or 1 when it is not called (called tells which).
int automaticFill(int exitNumber, const HString& controlData, int& guard, DMessage* dataMessage,
                  const KytAPIFieldReference& reference, int operation, int kind,
                  const CMessage* definition, int before, int after, bool* called = nullptr);

// What a write or an erase in progress has gone into on this thread (occurrence lists, sequence
// lists, elements), for as long as it is inside. An exit called from further in may erase an
// enclosing occurrence or element; what is in use is then given up rather than freed, and goes
// when the walk has left it.
class InUse {
public:
  explicit InUse(const void* item);
  ~InUse();
  InUse(const InUse&) = delete;
  InUse& operator=(const InUse&) = delete;
};
bool isInUse(const void* item);
// Deletes a list that was given up: now, or when the last walk inside it ends.
void deleteWhenUnused(DDataList* list);
// Take out occurrence k, or every occurrence; a list in use lives until its walk has left it.
void removeOccurrence(DDataOccurrenceList& occurrences, int k);
void removeAllOccurrences(DDataOccurrenceList& occurrences);

// The default settings of the layout entry at position for an element just created; a failure
// is reported, never returned.
void elementDefaultSetting(KytAPIMessageManipulationReport& report, const CMessage* definition,
                           int position, int occurrence, const KytAPIFieldReference& reference,
                           DMessage* dataMessage);

// The definition of the imbedded message that entry determines from the part at reference, as
// the part's rules hold it, with its category; determined is the determination's result (0
// failed, 1 determined, 2 not determined). Null unless a determined type has a definition.
const CMessage* determinedDefinition(const CMessageMessageImbeddedMessage& entry,
                                     const KytAPIFieldReference& reference, const DMessage* tree,
                                     HString& category, int& determined, HString& error);
// The same for the imbedded message entry at layoutPosition of the outer definition's layout;
// null at any other entry.
const CMessage* determinedDefinition(const CMessage& outer, int layoutPosition,
                                     const KytAPIFieldReference& reference, const DMessage* tree,
                                     HString& category);

// No definition of the field has a subfield that decides an imbedded message's type: a write of
// it never rechecks the imbedded messages, which could erase what the write is inside of.
bool decidesNoImbeddedType(const CMessageMessageField& entry);

// The imbedded-type re-check after a change: 1 accepted, 0 refused.
int recheck(DMessage* dataMessage, int eraseChangedImbeddedMessages);

} // namespace datatree
