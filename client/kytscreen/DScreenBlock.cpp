// The framed block: header, inner canvas, opening and closing, the walks and what it passes up.
#include <kytscreen/DScreenBlock.h>

#include "ScreenTexts.h"

#include <kytscreen/DControlSelections.h>
#include <kytscreen/DFontMetrics.h>

#include <haldenui/HCanvas.h>
#include <haldenui/HEvent.h>
#include <haldenui/HFont.h>

#include <algorithm>

// The reference's name is not looked at here, only the levels: positions 1,2 against 1,3 differ at
// the second level, and 1 against 1,2 already differ in the count. Positions in the lists start at
// 1.
bool sameMessageLevels(const KytAPIFieldReference& a, const KytAPIFieldReference& b) {
  const auto& la = a.messageLevel();
  const auto& lb = b.messageLevel();
  if (la.numberOfElements() != lb.numberOfElements()) return false;
  for (std::size_t i = 1; i <= la.numberOfElements(); ++i)
    if (la.elementAtPosition(i).position() != lb.elementAtPosition(i).position()) return false;
  return true;
}

DScreenBlock::DScreenBlock(DScreenMessage* owner, DScreenList* parent, int position,
                           const KytAPIFieldReference& reference, int y, int height, int width,
                           DScreenList* children, const HString& title)
    : DScreen(owner, parent, position, reference, 0, y, height, width), children_(children),
      title_(title) {}

// The children go before the canvases that carry their windows.
DScreenBlock::~DScreenBlock() { children_.reset(); }

// Compares with blockName() and not with the name in reference_, which is set only in buildView,
// so the answer does not depend on the view having been built.
bool DScreenBlock::names(const KytAPIFieldReference& reference) const {
  return reference.name() == blockName() && reference.position() == reference_.position() &&
         sameMessageLevels(reference, reference_);
}

// Height starts at 1 for the header line, and the 3 extra columns match the inset placeInnerCanvas
// uses. Children of 2 and 4 lines, 20 and 30 columns wide, give height 7 and width 33; no children
// give 1 and 3.
void DScreenBlock::sizeOfChildren(int& height, int& width) const {
  height = 1;
  width = 0;
  for (unsigned long i = 1; i <= children_->numberOfElements(); ++i) {
    const DScreen* child = children_->elementAtPosition(i);
    height += child->height();
    width = std::max(width, child->width());
  }
  width += 3;
}

void DScreenBlock::placeInnerCanvas() {
  if (!innerCanvas_) return;
  const DFontMetrics& m = *owner_->fontMetrics();
  // The header line lies outside the inner canvas, hence one line less. A closed block measures
  // with savedHeight_, so its hidden canvas keeps the size it needs when opened.
  const int lines = std::max(0, (expanded_ ? height_ : savedHeight_) - 1);
  // A zero width means the canvas still has the empty rectangle from buildView and needs its first
  // real width. Otherwise a block that does not follow the message width keeps the width it has.
  const long width = innerFollowsMessageWidth() || innerCanvas_->size().width() == 0
                         ? m.columnsToPixels(std::max(0, owner_->width() - x_))
                         : innerCanvas_->size().width();
  innerCanvas_->moveSizeTo(
      HRectangle(HPoint(m.columnsToPixels(3) - 1, long(m.lineHeight()) - 1),
                 HSize(width, m.linesToPixels(lines))));
}

// The order follows the window parents: the frame first, then the inner canvas inside the frame's
// canvas, then the children inside the inner canvas. The parameter expanded is only handed to the
// children; the block's own state comes from expanded_.
int DScreenBlock::buildView(HWindow* parent, int expanded, HString& error) {
  reference_.setName(blockName());
  frame_.build(*this, parent, expanded_, title_);
  if (expanded_) savedHeight_ = height_;
  // The old canvas is destroyed before the new one is constructed; the assignment alone would do
  // it the other way round.
  innerCanvas_.reset();
  innerCanvas_ = std::make_unique<HCanvas>(owner_->controlIdCounter()++, frame_.canvas(),
                                           frame_.canvas(), HRectangle(), HCanvas::defaultStyle());
  if (owner_->fontMetrics()->font()) innerCanvas_->setFont(*owner_->fontMetrics()->font());
  placeInnerCanvas();
  if (!expanded_) innerCanvas_->hide();
  return children_->buildView(innerCanvas_.get(), expanded, error);
}

void DScreenBlock::resize(int height, int width) {
  resizeStructure(*this, frame_, height, width);
  placeInnerCanvas();
}

// A closed block keeps its header line: what its children change comes back when it opens.
void DScreenBlock::changeSize() {
  int height = 0, width = 0;
  sizeOfChildren(height, width);
  // While closed, the new height only goes to savedHeight_ and height_ stands in for it below, so
  // just a changed width leads to a resize. The stored height takes effect in expand.
  if (!expanded_) {
    savedHeight_ = height;
    height = height_;
  }
  if (height == height_ && width == width_) return;
  resize(height, width);
}

// The steps depend on each other: savedHeight_ must be taken before resize(1, ...) replaces the
// height, and expanded_ must already be 0 so that placeInnerCanvas, called from resize, uses the
// saved height.
void DScreenBlock::collapse(int withFocus) {
  if (!expanded_ || !canOpen()) return;
  expanded_ = 0;
  frame_.setExpanded(0);
  savedHeight_ = height_;
  if (innerCanvas_) innerCanvas_->hide();
  resize(1, width_);
  if (withFocus) setFocus();
}

// With expanded_ set first, placeInnerCanvas measures with the restored height, and the expand(0)
// inside openAndFocusFirst returns at once instead of opening again.
void DScreenBlock::expand(int withFocus) {
  if (expanded_ || !canOpen()) return;
  expanded_ = 1;
  frame_.setExpanded(1);
  resize(savedHeight_, width_);
  if (innerCanvas_) innerCanvas_->show();
  if (withFocus) openAndFocusFirst();
}

int DScreenBlock::openAndFocusFirst() {
  expand(0);
  owner_->setCurrentControl(this);
  // Starting with found at 1 lets the first child control that accepts the focus take it, without
  // having to meet the current control first. If none accepts, the block itself stays current.
  int found = 1;
  if (!children_->setFocusToNextControl(found, 0, 0, 0)) setFocus();
  return 1;
}

// The children close first, so collapse saves the height the block has after that. They are
// reached even when the block itself cannot open or close.
void DScreenBlock::collapseAll() {
  children_->collapseAll();
  collapse(0);
}

void DScreenBlock::expandAll() {
  expand(0);
  children_->expandAll();
}

int DScreenBlock::mouseClicked(HMouseClickEvent& event) {
  if (event.mouseAction() != HMouseClickEvent::up) return 0;
  // When the read or check fails, the click is consumed and the block stays as it was.
  if (!structureReadAndCheck(*this)) return 1;
  if (!expanded_) {
    expand(1);
    return 1;
  }
  collapse(1);
  return 0;
}

void DScreenBlock::moveTo() { frame_.place(*this); }

void DScreenBlock::messageWidthChanged() {
  frame_.place(*this);
  placeInnerCanvas();
  children_->messageWidthChanged();
}

// Runs from the inside out, as the children's windows lie in the inner canvas and that canvas lies
// in the frame's.
void DScreenBlock::clearView() {
  children_->clearView();
  innerCanvas_.reset();
  frame_.clear();
}

void DScreenBlock::changeOccurrenceNumber(int messageLevel, int rsLevel, int increment) {
  changeOccurrenceInReference(reference_, messageLevel, rsLevel, increment);
  for (unsigned long i = 1; i <= children_->numberOfElements(); ++i)
    children_->elementAtPosition(i)->changeOccurrenceNumber(messageLevel, rsLevel, increment);
}

// The message travels two ways. Downwards it goes with inside 1, and a nested block then hands it
// to its children and stops; upwards it goes only from the block where it entered, and only with
// passUp.
void DScreenBlock::dataErasedByDeleteDialog(const KytAPIFieldReference& reference, int passUp,
                                            int inside) {
  if (inside || names(reference))
    for (unsigned long i = 1; i <= children_->numberOfElements(); ++i)
      children_->elementAtPosition(i)->dataErasedByDeleteDialog(reference, 0, 1);
  if (inside) return;
  if (DScreen* up = above(); up && passUp) up->dataErasedByDeleteDialog(reference, passUp, inside);
}

int DScreenBlock::fillControl(HString& error) { return children_->fillControl(error); }
int DScreenBlock::readOnly() { return children_->readOnly(); }
void DScreenBlock::redetermineMessageTypeForImbeddedMessages(HString& error) {
  children_->redetermineMessageTypeForImbeddedMessages(error);
}

int DScreenBlock::higherImbeddedMessageHasMandatoryFieldsBecomeOptional() const {
  const DScreen* up = above();
  return up ? up->higherImbeddedMessageHasMandatoryFieldsBecomeOptional() : 0;
}

// Without an object above there is nothing to insert into, which counts as success.
int DScreenBlock::insertOccurrence(const KytAPIFieldReference& reference, HString& error) {
  DScreen* up = above();
  return up ? up->insertOccurrence(reference, error) : 1;
}

int DScreenBlock::occurrenceCreated(HString& error) {
  DScreen* up = above();
  return up ? up->occurrenceCreated(error) : 1;
}

void DScreenBlock::occurrenceErased(const KytAPIFieldReference& reference, int& handled) {
  if (DScreen* up = above()) up->occurrenceErased(reference, handled);
}

int DScreenBlock::characterKeyPress(HKeyboardEvent& event, HString& text, HWindow* control) {
  return structureCharacterKeyPress(*this, event, text, control);
}

int DScreenBlock::virtualKeyPress(HKeyboardEvent& event) {
  return structureVirtualKeyPress(*this, event, frame_.canvas());
}

void DScreenBlock::setFocus() {
  if (frame_.expandButton()) frame_.expandButton()->hideCursor();
  owner_->setCurrentControl(this);
}

// A closed block is passed by unless the walk enters closed ones; the control that took the
// focus inside a closed one must be seen, so the block opens.
int DScreenBlock::setFocusToNextControl(int& found, int scroll, int enterCollapsed,
                                        int acceptReadOnly) {
  // Set before the test for a closed block, so a walk that starts on a closed block goes on to the
  // controls behind it.
  if (owner_->currentControl() == this) found = 1;
  if (!expanded_ && !enterCollapsed) return 0;
  const DScreen* before = owner_->currentControl();
  if (!children_->setFocusToNextControl(found, scroll, enterCollapsed, acceptReadOnly)) return 0;
  // A changed current control shows that something inside took the focus; expand(0) opens the
  // block without moving it again.
  if (!expanded_ && owner_->currentControl() != before) expand(0);
  return 1;
}

// Going backwards, the children are asked before the block marks itself as found. Marked earlier,
// a walk starting on the header would land in the block's own children instead of on a control
// before it.
int DScreenBlock::setFocusToLastControl(int& found, int scroll, int enterCollapsed) {
  if (expanded_ || enterCollapsed) {
    const DScreen* before = owner_->currentControl();
    if (children_->setFocusToLastControl(found, scroll, enterCollapsed)) {
      if (!expanded_ && owner_->currentControl() != before) expand(0);
      return 1;
    }
  }
  if (owner_->currentControl() == this) found = 1;
  return 0;
}

// When the block itself is current, its children are passed over: the walk is marked as found and
// goes on behind the block.
int DScreenBlock::setFocusToNextControlAfterOccurrence(int& found, int& left) {
  if (owner_->currentControl() == this) {
    found = 1;
    return 0;
  }
  return children_->setFocusToNextControlAfterOccurrence(found, left);
}

int DScreenBlock::setFocusToNextControlAfterRS(int& found, int& left) {
  if (owner_->currentControl() == this) {
    found = 1;
    return 0;
  }
  return children_->setFocusToNextControlAfterRS(found, left);
}
