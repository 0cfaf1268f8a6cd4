// The sequence: the optional-sequence rule and the walk by reference into it.
#include <kytscreen/DScreenSequence.h>

#include <kytdefs/MessageIndex.h>
#include <kytdefs/MessageScreenSequence.h>
#include <kytdefs/MessageSequenceEntries.h>

#include <kytprim/KytAPIMessageManipulationReport.h>

// Decides for a sequence block whether its current control must be filled, and finds the control
// that a field reference names. The first answer comes from the message definition and the message
// data, then from the block above. The search goes one index level deeper with each sequence it
// enters and carries a running line and column.
DScreenSequence::DScreenSequence(DScreenMessage* owner, DScreenList* parent, int position,
                                 const KytAPIFieldReference& reference, int y, int height,
                                 int width, const CMessage* message,
                                 const CMessageScreenBeginSequence* entry, DScreenList* children,
                                 const HString& title)
    : DScreenBlock(owner, parent, position, reference, y, height, width, children, title),
      message_(message), screenBeginSequence_(entry) {}

int DScreenSequence::currentControlMustBeFilled(int) const {
  HString error;
  const CMessageMessageBeginSequence* entry =
      message_ && screenBeginSequence_ ? screenBeginSequence_->messageBeginSequence(*message_, error)
                                       : nullptr;
  // An optional sequence that is absent gives 1 at once; otherwise the block above decides, or 0
  // when there is none.
  if (entry && entry->optional()) {
    KytAPIMessageManipulationReport report;
    structureQuery(owner_->checkContext(), reference_, report);
    if (!report.sequencePresent()) return 1;
  }
  const DScreen* up = above();
  return up ? up->currentControlMustBeFilled(0) : 0;
}

int DScreenSequence::setFocusToControlByReference(
    const KytAPIFieldReference& reference, int expansionPosition,
    const CMessageIndexImbeddedInSequenceList* index, int messageLevels, int indexEntries,
    int rsLevels, HSequence<int>& candidateLines, int& column, int& line, int focusInside,
    int acceptReadOnly) {
  if (names(reference)) {
    if (focusInside) return openAndFocusFirst();
    setFocus();
    return 1;
  }
  // indexEntries counts the index levels already used and positions start at 1, so after one used
  // level the next is element 2.
  if (index && indexEntries < index->count()) {
    const CMessageIndexImbeddedInSequence* next = index->elementAtPosition(indexEntries + 1);
    if (!next->repeatable() && next->number() == reference_.position()) {
      expand(0);
      candidateLines.add(line);
      line += 1;
      column += 3;
      return children_->setFocusToControlByReference(reference, expansionPosition, index,
                                                     messageLevels, indexEntries + 1, rsLevels,
                                                     candidateLines, column, line, focusInside,
                                                     acceptReadOnly);
    }
  }
  line += height_;
  return 0;
}
