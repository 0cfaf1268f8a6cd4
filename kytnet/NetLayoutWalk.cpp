// The walk of a network layout over the entries whose network mapping is built.
#include "NetLoading.h"

#include <kytnet/MessageNetField.h>
#include <kytnet/MessageNetImbeddedMessage.h>
#include <kytnet/MessageNetLiteral.h>
#include <kytnet/MessageNetRS.h>
#include <kytnet/MessageNetSequence.h>
#include <kytnet/NetLayoutWalk.h>
#include <kytnet/NetMapping.h>

#include <kytprim/Literals.h>

#include <kytdefs/MessageControl.h>
#include <kytdefs/MessageScreenNetCond.h>

#include <kytcheck/CheckContext.h>
#include <kytcheck/CheckList.h>

#include <kytprim/DRelatedData.h>

#include <kytprim/DResult.h>

namespace {

// Table data whose conditions branch back for ever stop the walk instead of hanging it.
constexpr int maximumBackwardBranches = 100000;

// The condition's branch checks run over the network text at the cursor (direction 1) or over
// the text built so far from position 1 (direction 0). 1, or 0 with the check's text.
int branchTaken(const CMessageScreenNetCond& condition, const HString& text, int cursor,
                int direction, NetMappingServices& services, const KytAPIFieldReference& reference,
                HString& error, int& taken) {
  taken = 0;
  // An unconditional branch is taken without running any check, even if the condition has a list.
  if (condition.alwaysBranches()) {
    taken = 1;
    return 1;
  }
  // Fresh lists for every evaluation, so a condition met again in a loop does not see the results
  // of its previous pass.
  DRelatedDataList related;
  DResultList results;
  // The checks work on a copy of the position, so testing a condition never consumes network text.
  int position = cursor;
  if (const CCheckList* checks = condition.branchList())
    if (!checks->check(HString(), text, position, related, direction, reference,
                       services.checkContext(), error, results))
      return 0;
  // Without a check list the results are empty, and the condition decides on that basis.
  taken = condition.conditionHolds(results);
  return 1;
}

// A condition or label: 1 go on (index moved to the target when the branch is taken), 0 with
// text; -1 for another kind of entry.
int steer(const CMessageControlPointer& element, const HString& text, int cursor, int direction,
          NetMappingServices& services, KytAPIFieldReference& reference, HString& error,
          int& index) {
  // An element without an entry is passed on as another kind; dispatch then reports it as not
  // mapped.
  if (!element.entry()) return -1;
  if (element.tag() == screenNetLabelTag) {
    // The entry is untyped, so the tag alone justifies this cast, here and in the casts below.
    static_cast<const CMessageScreenNetLabel*>(element.entry())->keepRSLevels(reference.RSLevel());
    return 1;
  }
  if (element.tag() != screenNetCondTag) return -1;
  const auto& condition = *static_cast<const CMessageScreenNetCond*>(element.entry());
  int taken = 0;
  if (!branchTaken(condition, text, cursor, direction, services, reference, error, taken)) return 0;
  // A branch not taken leaves the index alone, and the loop goes on with the next element.
  return taken ? condition.takeBranch(index, error) : 1;
}

// Counts the branches back; 0 with 2253 past the limit.
int guardBackward(int from, int index, int& backward, HString& error) {
  // The loop still adds one after a branch, so an index equal to the start moves forward and is
  // not counted. A move from 10 to 4 continues at 5 and counts as one. The count covers the whole
  // walk: 100000 moves back pass, the next one fails.
  if (index >= from || ++backward <= maximumBackwardBranches) return 1;
  error = getErrorMessage("kytmp", kytmp::branchLoop,
                          {HString(from), HString(maximumBackwardBranches)});
  return 0;
}

// One entry's outcome; an element of a kind without network mapping here fails the walk
// rather than passing over text it would have taken.
template <class Call>
int dispatch(const CMessageControlPointer& element, int index, HString& error, Call&& call) {
  // A null entry skips the switch and ends in the same error as an unknown tag.
  const void* entry = element.entry();
  if (entry) {
    switch (element.tag()) {
      case netFieldTag:
        return call(*static_cast<const CMessageNetField*>(entry));
      case netLiteralTag:
        return call(*static_cast<const CMessageNetLiteral*>(entry));
      case netEditTag:
        return call(*static_cast<const CMessageNetEdit*>(entry));
      case netBeginSequenceTag:
        return call(*static_cast<const CMessageNetBeginSequence*>(entry));
      case netEndSequenceTag:
        return call(*static_cast<const CMessageNetEndSequence*>(entry));
      case netBeginRSTag:
        return call(*static_cast<const CMessageNetBeginRS*>(entry));
      case netEndRSTag:
        return call(*static_cast<const CMessageNetEndRS*>(entry));
      case netImbeddedMessageTag:
        return call(*static_cast<const CMessageNetImbeddedMessage*>(entry));
      default:
        break;
    }
  }
  // The index reported is the element's own position, as the caller passes the one noted before
  // any branch.
  error = kytnet::mappingError(kytmp::entryNotMapped,
                               {kytnet::number(index), kytnet::number(element.tag())});
  return 0;
}

// Pointer or reference to the message, as each entry kind takes it.
const CMessage& messageFor(const CMessageNetField&, const CMessage& m) { return m; }
const CMessage& messageFor(const CMessageNetBeginSequence&, const CMessage& m) { return m; }
const CMessage& messageFor(const CMessageNetEndSequence&, const CMessage& m) { return m; }
const CMessage& messageFor(const CMessageNetBeginRS&, const CMessage& m) { return m; }
const CMessage& messageFor(const CMessageNetEndRS&, const CMessage& m) { return m; }
const CMessage& messageFor(const CMessageNetImbeddedMessage&, const CMessage& m) { return m; }
// These two kinds take the message as a pointer, the others as a reference. The overloads let one
// generic call serve them all; a kind added to dispatch needs its overload here as well, or the
// calls do not compile.
const CMessage* messageFor(const CMessageNetLiteral&, const CMessage& m) { return &m; }
const CMessage* messageFor(const CMessageNetEdit&, const CMessage& m) { return &m; }

} // namespace

namespace kytnet {

// Maps the entries in layout order, each taking its text at the cursor and moving it on. Text
// behind the last entry is no error here; the cursor tells the caller how far the walk came.
int walkLayoutFromNet(const CMessageControlList& layout, const HString& networkId,
                      const HString& text, int& cursor, NetMappingServices& services,
                      KytAPIFieldReference& reference, HString& error, const CMessage& message) {
  // Converted once for the walk, as each entry is handed the same release character.
  HString release = converted(layout.releaseCharacter());
  int backward = 0;
  for (int index = 1; index <= layout.count(); ++index) {
    // Conditions and entries may both change the index, so the element's own position is kept for
    // the error text and for the count of moves back.
    int at = index;
    const CMessageControlPointer& element = *layout.elementAtPosition(index);
    // Conditions and labels are settled here and take no text; only a result of -1 lets the
    // element reach the mapping of its kind.
    int outcome = steer(element, text, cursor, 1, services, reference, error, index);
    if (outcome < 0)
      outcome = dispatch(element, at, error, [&](const auto& entry) {
        return entry.mapFromNet(networkId, text, cursor, services, reference, error,
                                messageFor(entry, message), index, &layout, release);
      });
    if (outcome == 0 || !guardBackward(at, index, backward, error)) return 0;
  }
  return 1;
}

int mapLayoutFromNet(const CMessageControlList& layout, const HString& networkId,
                     const HString& text, int& cursor, NetMappingServices& services,
                     KytAPIFieldReference& reference, HString& error, const CMessage& message) {
  if (!walkLayoutFromNet(layout, networkId, text, cursor, services, reference, error, message))
    return 0;
  // Positions count from 1, so ten characters fully used leave the cursor at 11. A cursor of 10
  // means that the last character was not taken by any entry, which fails the mapping.
  if (cursor <= static_cast<int>(text.length())) {
    error = mappingError(kytmp::textLeftOver, {number(cursor)});
    return 0;
  }
  return 1;
}

// The entries append to the text in layout order. When one fails, the text keeps what the earlier
// ones added, so a result of 0 leaves a partial text behind.
int mapLayoutToNet(const CMessageControlList& layout, const HString& networkId, HString& text,
                   NetMappingServices& services, KytAPIFieldReference& reference, HString& error,
                   const CMessage& message) {
  HString release = converted(layout.releaseCharacter());
  int backward = 0;
  for (int index = 1; index <= layout.count(); ++index) {
    int at = index;
    const CMessageControlPointer& element = *layout.elementAtPosition(index);
    // There is no cursor in this direction: conditions test the text built so far from its first
    // character, and so depend on the entries before them.
    int outcome = steer(element, text, 1, 0, services, reference, error, index);
    if (outcome < 0)
      outcome = dispatch(element, at, error, [&](const auto& entry) {
        return entry.mapToNet(networkId, text, services, reference, error,
                              messageFor(entry, message), index, &layout, release);
      });
    // Sequence entries receive the index as well, so a repetition that moves it back counts
    // towards the same limit as a condition's branch.
    if (outcome == 0 || !guardBackward(at, index, backward, error)) return 0;
  }
  return 1;
}

} // namespace kytnet
