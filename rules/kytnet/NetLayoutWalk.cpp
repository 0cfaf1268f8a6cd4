// The walk of a network layout over the entries whose network mapping is built.
#include "NetLoading.h"

#include <kytnet/MappingContext.h>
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
int branchTaken(const CMessageScreenNetCond& condition, const MappingContext& context,
                const HString& text, int cursor, int direction,
                const KytAPIFieldReference& reference, int& taken) {
  // Set first, so that a check ending in error leaves no branch marked as taken.
  taken = 0;
  if (condition.alwaysBranches()) {
    taken = 1;
    return 1;
  }
  DRelatedDataList related;
  DResultList results;
  // The checks get a copy to move. A condition only looks at the text, and the walk's own cursor
  // must stay where it is for the next entry.
  int position = cursor;
  if (const CCheckList* checks = condition.branchList())
    if (!checks->check(HString(), text, position, related, direction, reference,
                       context.services.checkContext(), context.error, results))
      return 0;
  // Without a branch list the results are empty, and the condition decides on that.
  taken = condition.conditionHolds(results);
  return 1;
}

// A condition or label: 1 go on (index moved to the target when the branch is taken), 0 with
// text; -1 for another kind of entry.
int steer(const CMessageControlPointer& element, const MappingContext& context, const HString& text,
          int cursor, int direction, KytAPIFieldReference& reference, int& index) {
  // An element without an entry is left to dispatch, which turns it into an error.
  if (!element.entry()) return -1;
  if (element.tag() == screenNetLabelTag) {
    // A label takes and writes no text; it only acts on the RS levels the reference carries at
    // this point of the walk.
    static_cast<const CMessageScreenNetLabel*>(element.entry())->keepRSLevels(reference.RSLevel());
    return 1;
  }
  if (element.tag() != screenNetCondTag) return -1;
  const auto& condition = *static_cast<const CMessageScreenNetCond*>(element.entry());
  int taken = 0;
  if (!branchTaken(condition, context, text, cursor, direction, reference, taken)) return 0;
  // A branch that cannot be taken gives its own 0 and text, which ends the walk.
  return taken ? condition.takeBranch(index, context.error) : 1;
}

// Counts the branches back; 0 with 2253 past the limit.
int guardBackward(int from, int index, int& backward, HString& error) {
  // Only a move to a lower index counts. The repeat of a sequence is such a move as well, so
  // occurrences and branches share one count. The 100000th move back is still allowed and the next
  // one fails. An index equal to from is progress, because the loop adds one to it.
  if (index >= from || ++backward <= maximumBackwardBranches) return 1;
  error = getErrorMessage("kytmp", kytmp::branchLoop,
                          {HString(from), HString(maximumBackwardBranches)});
  return 0;
}

// One entry's outcome; an element of a kind without network mapping here fails the walk
// rather than passing over text it would have taken.
template <class Call>
int dispatch(const CMessageControlPointer& element, int index, HString& error, Call&& call) {
  // Gives the entry its real type by tag, so that one switch serves both directions: the callers
  // pass a generic lambda that calls mapFromNet or mapToNet. A new kind of entry needs a case
  // here, or every layout using it fails with entryNotMapped.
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
  error = kytnet::mappingError(kytmp::entryNotMapped,
                               {kytnet::number(index), kytnet::number(element.tag())});
  return 0;
}

} // namespace

namespace kytnet {

// Runs the entries in order from 1, where any entry may move index to repeat or skip a part. Text
// behind the last entry is no error here; mapLayoutFromNet adds that test.
int walkLayoutFromNet(const CMessageControlList& layout, const HString& networkId,
                      const HString& text, int& cursor, NetMappingServices& services,
                      KytAPIFieldReference& reference, HString& error, const CMessage& message) {
  HString release = converted(layout.releaseCharacter());
  // The context carries the caller's error string, so text set by an entry reaches the caller
  // directly.
  const LayoutMappingContext context{{networkId, services, release, error}, message, layout};
  int backward = 0;
  for (int index = 1; index <= layout.count(); ++index) {
    // Keeps the entry's own number, since index may change during the call. The guard compares the
    // two, and dispatch reports this one.
    int at = index;
    const CMessageControlPointer& element = *layout.elementAtPosition(index);
    // Conditions and labels are handled first, because dispatch does not know them. Only -1 passes
    // the element on.
    int outcome = steer(element, context, text, cursor, 1, reference, index);
    if (outcome < 0)
      outcome = dispatch(element, at, error, [&](const auto& entry) {
        return entry.mapFromNet(context, text, cursor, reference, index);
      });
    // Only 0 stops the walk. An outcome of 2, a check that ended in error, lets it go on with the
    // error text set, so a caller can receive 1 together with a text.
    if (outcome == 0 || !guardBackward(at, index, backward, error)) return 0;
  }
  return 1;
}

// For a text that must be used up completely. The cursor counts from 1, so after a text of 10
// characters it has to be 11; at 10 one character is left over and the result is 0.
int mapLayoutFromNet(const CMessageControlList& layout, const HString& networkId,
                     const HString& text, int& cursor, NetMappingServices& services,
                     KytAPIFieldReference& reference, HString& error, const CMessage& message) {
  if (!walkLayoutFromNet(layout, networkId, text, cursor, services, reference, error, message))
    return 0;
  if (cursor <= static_cast<int>(text.length())) {
    error = mappingError(kytmp::textLeftOver, {number(cursor)});
    return 0;
  }
  return 1;
}

// Builds the text by appending to what the caller passes in. On failure the parts already written
// stay in it.
int mapLayoutToNet(const CMessageControlList& layout, const HString& networkId, HString& text,
                   NetMappingServices& services, KytAPIFieldReference& reference, HString& error,
                   const CMessage& message) {
  HString release = converted(layout.releaseCharacter());
  const LayoutMappingContext context{{networkId, services, release, error}, message, layout};
  int backward = 0;
  for (int index = 1; index <= layout.count(); ++index) {
    int at = index;
    const CMessageControlPointer& element = *layout.elementAtPosition(index);
    // Conditions look at the text built so far, hence the start position 1 and direction 0 in
    // place of a cursor.
    int outcome = steer(element, context, text, 1, 0, reference, index);
    if (outcome < 0)
      outcome = dispatch(element, at, error, [&](const auto& entry) {
        return entry.mapToNet(context, text, reference, index);
      });
    if (outcome == 0 || !guardBackward(at, index, backward, error)) return 0;
  }
  return 1;
}

} // namespace kytnet
