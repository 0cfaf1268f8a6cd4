// The screen walks of a layout: the view walk creates the screen objects, the print walk appends
// print lines. Only the screen layout entries take part.
#include <kytdefs/MessageControl.h>
#include <kytdefs/MessageScreenField.h>
#include <kytdefs/MessageScreenImbeddedMessage.h>
#include <kytdefs/MessageScreenNetCond.h>
#include <kytdefs/MessageScreenRS.h>
#include <kytdefs/MessageScreenSequence.h>

#include <kytprim/Literals.h>

namespace {

// A branch that leads back makes the walk repeat entries; tables that never leave such a loop
// are stopped here rather than hanging the screen.
constexpr int maximumBackwardBranches = 100000;

// The cast is not checked, so the caller must have matched the tag to Entry first.
template <class Entry>
const Entry* as(const CMessageControlPointer& element) {
  return static_cast<const Entry*>(element.entry());
}

// Runs visit over the positions of layout with the walk's moves: the index an entry leaves is
// where the walk goes on after adding 1.
template <class Visit>
int walkLayout(const CMessageControlList& layout, HString& error, Visit&& visit) {
  int backward = 0;
  for (int index = 1; index <= layout.count(); ++index) {
    const CMessageControlPointer& element = *layout.elementAtPosition(index);
    // The visit may change index, so the starting position is kept to tell which way the entry
    // moved the walk.
    int from = index;
    if (!visit(element, index)) return 0;
    // Only a condition entry that leaves index below its own position counts as a branch back. If
    // the entry at 12 sets index to 4, one branch is counted and the walk goes on at 5. A move
    // forward needs no count, since the end of the layout bounds it.
    if (element.tag() != screenNetCondTag || index >= from) continue;
    // The count covers the whole walk, not a single entry, so several loops in one layout use up
    // the same allowance.
    if (++backward > maximumBackwardBranches) {
      // The message gives the position of the entry that branched back last, along with the limit.
      error = getErrorMessage("kytmp", kytmp::branchLoop,
                              {HString(from), HString(maximumBackwardBranches)});
      return 0;
    }
  }
  return 1;
}

} // namespace

// Valid only for an element whose tag is screenBeginRSTag; the tag is not tested here.
const CMessageScreenBeginRS* CMessageControlPointer::screenBeginRS() const {
  return as<CMessageScreenBeginRS>(*this);
}

// Valid only for an element whose tag is screenBeginSequenceTag.
const CMessageScreenBeginSequence* CMessageControlPointer::screenBeginSequence() const {
  return as<CMessageScreenBeginSequence>(*this);
}

// Picks the entry's own build by its tag. The entry receives index by reference, so it can move
// the walk past entries it has dealt with itself or to another place in the layout. A result of 0
// stops the walk with the error text set by the entry.
int CMessageControlPointer::buildView(const CheckContext& context, const CMessage* message,
                                      DScreenList* list, KytAPIFieldReference& reference,
                                      const CMessageControlList* layout, int& index,
                                      HString& error) const {
  // An element without an entry is passed over, not treated as an error.
  if (!entry()) return 1;
  switch (tag()) {
    // A condition gets no screen list and so adds no object; it can only steer the walk through
    // index.
    case screenNetCondTag:
      return as<CMessageScreenNetCond>(*this)->buildView(reference, context, index, error);
    case screenBeginRSTag:
      return screenBeginRS()->buildView(context, message, list, reference, layout, index, error);
    case screenBeginSequenceTag:
      return screenBeginSequence()->buildView(context, message, list, reference, layout, index,
                                              error);
    case screenFieldTag:
      return as<CMessageScreenField>(*this)->buildView(context, message, list, reference, layout,
                                                       index, error);
    case screenImbeddedMessageTag:
      return as<CMessageScreenImbeddedMessage>(*this)->buildView(context, message, list, reference,
                                                                 layout, index, error);
    // Labels and the end entries of sequences create nothing in a view, so they succeed here like
    // entries that do not belong to a screen layout.
    default:
      return 1;
  }
}

// Works like buildView but appends text to out. Labels and the end entries have a print of their
// own, so they are dispatched here although the view walk ignores them. The layout and index go
// along so that an entry can look at its neighbours and set where printing continues.
int CMessageControlPointer::print(HString& out, const CheckContext& context,
                                  const CMessage& message, KytAPIFieldReference& reference,
                                  HString& error, int onlyFieldsWithData, const HString& layoutId,
                                  const CMessageControlList* layout, int& index) const {
  if (!entry()) return 1;
  switch (tag()) {
    case screenNetCondTag:
      return as<CMessageScreenNetCond>(*this)->print(reference, context, index, error);
    case screenNetLabelTag:
      return as<CMessageScreenNetLabel>(*this)->print();
    case screenBeginRSTag:
      return screenBeginRS()->print(out, context, message, reference, error, onlyFieldsWithData,
                                    layoutId, layout, index);
    case screenEndRSTag:
      return as<CMessageScreenEndRS>(*this)->print(out, context, message, reference, error,
                                                   onlyFieldsWithData, layoutId, layout, index);
    case screenBeginSequenceTag:
      return screenBeginSequence()->print(out, context, message, reference, error,
                                          onlyFieldsWithData, layoutId, layout, index);
    case screenEndSequenceTag:
      return as<CMessageScreenEndSequence>(*this)->print(
          out, context, message, reference, error, onlyFieldsWithData, layoutId, layout, index);
    case screenFieldTag:
      return as<CMessageScreenField>(*this)->print(out, context, message, reference, error,
                                                   onlyFieldsWithData, layoutId, layout, index);
    case screenImbeddedMessageTag:
      return as<CMessageScreenImbeddedMessage>(*this)->print(
          out, context, message, reference, error, onlyFieldsWithData, layoutId, layout, index);
    // Tags from outside the screen layout print nothing and let the walk go on.
    default:
      return 1;
  }
}

// Passes itself as the layout, so that an entry which opens a group can reach the entries after
// it. Objects added before a failing entry stay in the list.
int CMessageControlList::buildView(const CheckContext& context, const CMessage* message,
                                   DScreenList* list, KytAPIFieldReference& reference,
                                   HString& error) const {
  return walkLayout(*this, error, [&](const CMessageControlPointer& element, int& index) {
    return element.buildView(context, message, list, reference, this, index, error);
  });
}

// Uses the same walk as buildView, so both follow branches by the same rule and stop at the same
// limit. Text appended before a failure stays in out.
int CMessageControlList::print(HString& out, const CheckContext& context, const CMessage& message,
                               KytAPIFieldReference& reference, HString& error,
                               int onlyFieldsWithData, const HString& layoutId) const {
  return walkLayout(*this, error, [&](const CMessageControlPointer& element, int& index) {
    return element.print(out, context, message, reference, error, onlyFieldsWithData, layoutId,
                         this, index);
  });
}
