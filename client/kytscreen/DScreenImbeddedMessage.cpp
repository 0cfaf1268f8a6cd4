// The imbedded message: its title, its type determined again from the data, the mandatory-field
// rules of imbedded messages and the walk by reference into its own layout.
#include <kytscreen/DScreenImbeddedMessage.h>

#include <kytscreen/DFontMetrics.h>

#include <kytdefs/Message.h>
#include <kytdefs/MessageControl.h>
#include <kytdefs/MessageImbeddedMessage.h>
#include <kytdefs/MessageIndex.h>
#include <kytdefs/MessageScreenImbeddedMessage.h>
#include <kytprim/KytAPIMessageManipulationReport.h>
#include <kytprim/Literals.h>

#include <haldenui/HCanvas.h>

namespace {

// Shows a message imbedded in another as a titled block and keeps its layout in step with the
// data. When the type is determined again, an unchanged type only passes the question on to the
// children, while a new one builds a fresh child list that replaceChildren swaps in, handing the
// old objects to the root. References are matched level by level: holds() tells whether one points
// inside, and the focus walk then goes on with this message's own index. Errors are collected so
// that the first one survives.
constexpr int imbeddedTitleLiteral = 1045;

void keepFirst(HString& error, const HString& text) {
  if (error.isEmpty()) error = text;
}

} // namespace

DScreenImbeddedMessage::DScreenImbeddedMessage(DScreenMessage* owner, DScreenList* parent,
                                               int position,
                                               const KytAPIFieldReference& reference, int y,
                                               const CMessage* message,
                                               const CMessageScreenImbeddedMessage* entry,
                                               const CMessage* imbedded, DScreenList* children)
    : DScreenBlock(owner, parent, position, reference, y, 0, 0, children, HString()),
      message_(message), screenImbeddedMessage_(entry), imbedded_(imbedded) {
  // The base starts with size 0, because measuring depends on imbedded_, which is set only after
  // the base has been constructed.
  sizeOfChildren(height_, width_);
}

// Without a determined type the block takes up no lines at all, not even one for its title.
void DScreenImbeddedMessage::sizeOfChildren(int& height, int& width) const {
  if (!imbedded_) {
    height = 0;
    width = 0;
    return;
  }
  DScreenBlock::sizeOfChildren(height, width);
}

int DScreenImbeddedMessage::buildView(HWindow* parent, int expanded, HString& error) {
  title_ = getLiteral(imbeddedTitleLiteral);
  if (imbedded_) {
    title_ += HString("(") + imbedded_->messageType() + ")";
    if (!imbedded_->messageTitle().isEmpty()) title_ += HString(" : ") + imbedded_->messageTitle();
  }
  return DScreenBlock::buildView(parent, expanded, error);
}

const CMessageMessageImbeddedMessage* DScreenImbeddedMessage::layoutEntry() const {
  if (!message_ || !screenImbeddedMessage_) return nullptr;
  HString error;
  const CMessageControlPointer* element =
      screenImbeddedMessage_->messageImbeddedMessage(*message_, error);
  return element && element->entry() ? element->messageImbeddedMessage() : nullptr;
}

int DScreenImbeddedMessage::higherImbeddedMessageHasMandatoryFieldsBecomeOptional() const {
  const CMessageMessageImbeddedMessage* entry = layoutEntry();
  if (entry && entry->mandatoryFieldsBecomeOptional()) return 1;
  if (reference_.messageLevel().isEmpty()) return 0;
  return DScreenBlock::higherImbeddedMessageHasMandatoryFieldsBecomeOptional();
}

// A 1 tells the checking field that its value may be missing. That holds if this message may be
// left out, or its mandatory fields become optional, and the data has no such message; otherwise
// the owner above decides, and at the top the answer is 0.
int DScreenImbeddedMessage::currentControlMustBeFilled(int) const {
  const CMessageMessageImbeddedMessage* entry = layoutEntry();
  if (entry && (entry->optional() || entry->mandatoryFieldsBecomeOptional())) {
    KytAPIMessageManipulationReport report;
    structureQuery(owner_->checkContext(), reference_, report);
    if (!report.messagePresent()) return 1;
  }
  const DScreen* up = above();
  return up ? up->currentControlMustBeFilled(0) : 0;
}

KytAPIFieldReference DScreenImbeddedMessage::insideReference() const {
  KytAPIFieldReference inside;
  inside.messageLevel() = reference_.messageLevel();
  KytAPIFieldReference::MessageLevel level;
  level.setPosition(screenImbeddedMessage_ ? screenImbeddedMessage_->position()
                                           : reference_.position());
  level.RSLevel() = reference_.RSLevel();
  inside.messageLevel().add(level);
  return inside;
}

// Compares positions only, not occurrences. If this message sits at position 4 below level
// position 2, references with level positions 2,4 or 2,4,7 lie inside; 2 alone or 2,5 do not.
bool DScreenImbeddedMessage::holds(const KytAPIFieldReference& reference) const {
  const auto& levels = reference.messageLevel();
  const std::size_t depth = reference_.messageLevel().numberOfElements() + 1;
  if (levels.numberOfElements() < depth) return false;
  for (std::size_t i = 1; i < depth; ++i)
    if (levels.elementAtPosition(i).position() !=
        reference_.messageLevel().elementAtPosition(i).position())
      return false;
  return levels.elementAtPosition(depth).position() == reference_.position();
}

void DScreenImbeddedMessage::redetermineMessageTypeForImbeddedMessages(HString& error) {
  if (!message_ || !screenImbeddedMessage_) return;
  KytAPIFieldReference item = reference_;
  const CMessage* definition = nullptr;
  HString text;
  if (!screenImbeddedMessage_->determineDefinition(owner_->checkContext(), *message_, item,
                                                   definition, text)) {
    keepFirst(error, text);
    return;
  }
  // With the type unchanged, controls and focus stay as they are, but messages nested deeper may
  // still have changed. Two null definitions also end here.
  if (definition == imbedded_) {
    if (!imbedded_) return;
    HString inner;
    children_->redetermineMessageTypeForImbeddedMessages(inner);
    keepFirst(error, inner);
    return;
  }
  std::unique_ptr<DScreenList> children(
      owner_->newScreenList((parentList_ ? parentList_->imbeddedLevel() : 0) + 1));
  children->setOwner(this);
  if (definition) {
    KytAPIFieldReference inside = insideReference();
    text = HString();
    if (!screenImbeddedMessage_->buildImbeddedLayout(owner_->checkContext(), definition,
                                                     children.get(), inside, text)) {
      // A failed build can leave part of its objects behind, so an empty list takes over. The new
      // definition is still used for the title.
      children.reset();
      children.reset(owner_->newScreenList((parentList_ ? parentList_->imbeddedLevel() : 0) + 1));
      children->setOwner(this);
      keepFirst(error, text);
    }
  }
  replaceChildren(definition, std::move(children), error);
}

void DScreenImbeddedMessage::replaceChildren(const CMessage* definition,
                                             std::unique_ptr<DScreenList> children,
                                             HString& error) {
  HWindow* parent = frame_.canvas() ? frame_.canvas()->parent() : nullptr;
  const DScreen* current = owner_->currentControl();
  const bool focusInside = current && current != owner_ && holds(current->fieldReference());
  // The reference is copied while the control is still in place, since it is needed to find the
  // same item in the new layout.
  const KytAPIFieldReference focus = focusInside ? current->fieldReference() : KytAPIFieldReference();
  // The old children keep their windows in the inner canvas, which leaves the frame for the root
  // to delete with them later.
  HCanvas* oldCanvas = innerCanvas_.release();
  if (oldCanvas) {
    oldCanvas->hide();
    if (parent) oldCanvas->setParent(parent);
  }
  // The current control belongs to the old list, so the root must let go of it before that list is
  // handed over for deletion.
  if (focusInside) owner_->setCurrentControl(nullptr);
  owner_->saveOldListsDueToRebuildMessage(children_.release(), oldCanvas);
  frame_.clear();
  children_ = std::move(children);
  imbedded_ = definition;
  const int oldHeight = height_, oldWidth = width_;
  height_ = 0;
  width_ = 0;
  expanded_ = 1;
  if (imbedded_) DScreenBlock::sizeOfChildren(height_, width_);
  if (!parent) return;
  HString text;
  if (!buildView(parent, 1, text)) {
    keepFirst(error, text);
    return;
  }
  if (height_ != oldHeight || width_ != oldWidth)
    if (DScreen* up = above()) up->changeSize();
  // The height differs only by the lines gained or lost: going from 6 to 9 moves the following
  // objects by 3, going back moves them by -3.
  if (height_ != oldHeight && parentList_)
    parentList_->moveObjects(position_, height_ - oldHeight, owner_->fontMetrics());
  // If the new layout no longer has the item, the block itself takes the focus.
  if (focusInside && !owner_->setFocusByReference(focus, 0, 1, 0)) setFocus();
}

int DScreenImbeddedMessage::setFocusToControlByReference(
    const KytAPIFieldReference& reference, int expansionPosition,
    const CMessageIndexImbeddedInSequenceList*, int messageLevels, int, int,
    HSequence<int>& candidateLines, int& column, int& line, int focusInside, int acceptReadOnly) {
  if (names(reference)) {
    if (focusInside && imbedded_) return openAndFocusFirst();
    setFocus();
    return 1;
  }
  const int levels = messageLevels + 1;
  const auto& referenceLevels = reference.messageLevel();
  if (int(referenceLevels.numberOfElements()) < levels || !imbedded_ || !holds(reference)) {
    line += height_;
    return 0;
  }
  DataKeyValue key;
  // If the reference ends at this level, the key is the field itself. If it goes deeper, the key
  // is the next imbedded message: with levels at 1 and three levels in the reference, the position
  // comes from its second level.
  if (int(referenceLevels.numberOfElements()) == levels) {
    key.number = reference.position();
    key.name = reference.name();
  } else {
    key.number = referenceLevels.elementAtPosition(std::size_t(levels) + 1).position();
    key.name = HString("message");
  }
  const CMessageIndexImbeddedInSequenceList* own = imbedded_->getImbeddedInSequenceList(key);
  if (!own) {
    line += height_;
    return 0;
  }
  expand(0);
  // The children start one line below the title and three columns in. The title line is also noted
  // as a candidate.
  line += 1;
  column += 3;
  candidateLines.add(line);
  return children_->setFocusToControlByReference(reference, expansionPosition, own, levels, 0, 0,
                                                 candidateLines, column, line, focusInside,
                                                 acceptReadOnly);
}
