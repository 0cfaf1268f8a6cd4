// The header of a framed structure and the keys of its expand button.
#include <kytscreen/DScreenStructureFrame.h>

#include <kytscreen/DControlSelections.h>
#include <kytscreen/DFontMetrics.h>

#include <kytcheck/CheckContext.h>
#include <kytcheck/CheckMessageAccess.h>
#include <kytdefs/ScreenObjects.h>

#include <kytprim/KytAPIMessageManipulationReport.h>

#include <haldenui/HCanvas.h>
#include <haldenui/HColor.h>
#include <haldenui/HEvent.h>
#include <haldenui/HFont.h>
#include <haldenui/HStaticControls.h>
#include <haldenui/HTextControl.h>

namespace {

// Builds and places the header of a framed structure, and holds the resizing, key, checking and
// query steps that work on any screen object passed in. The frame consists of a canvas and an
// outline box on the same rectangle, with the expand button and the title inside the canvas. All
// pixel positions come from the owner's font metrics. A resize stores the new size in the object
// first, because placing the frame reads it back from there.
long halfColumns(const DFontMetrics& m, int halves) {
  // Multiplying before halving keeps the half column: 7 halves of a 7 pixel character give 24,
  // where halving first would give 21.
  return long(halves) * long(m.characterWidth()) / 2;
}

HRectangle canvasRectangle(const DScreen& object, int height) {
  const DFontMetrics& m = *object.owner()->fontMetrics();
  return HRectangle(HPoint(m.columnsToPixels(object.X()), m.linesToPixels(object.Y())),
                    HSize(m.columnsToPixels(structureCanvasColumns(object)),
                          m.linesToPixels(height)));
}

} // namespace

// Each imbedding level takes three columns off the right side as well. With an owner width of 80,
// X of 6 and level 2, 80 - 6 - 6 leaves 68 columns; a negative result becomes 0.
int structureCanvasColumns(const DScreen& object) {
  const int level = object.parentList() ? object.parentList()->imbeddedLevel() : 0;
  const int columns = object.owner()->width() - object.X() - 3 * level;
  return columns > 0 ? columns : 0;
}

DScreenStructureFrame::DScreenStructureFrame() = default;
DScreenStructureFrame::~DScreenStructureFrame() = default;

void DScreenStructureFrame::build(DScreen& object, HWindow* parent, int expanded,
                                  const HString& title) {
  // A second build starts from nothing, so the old controls are gone before new ones take their
  // ids.
  clear();
  DScreenMessage* owner = object.owner();
  const DFontMetrics& m = *owner->fontMetrics();
  // This is a reference to the owner's own counter, so ids stay distinct across its objects.
  // Starting at 100, the canvas gets 100, the outline box 101, the button 102 and 103, and the
  // title 104.
  unsigned long& ids = owner->controlIdCounter();
  const HRectangle rect = canvasRectangle(object, object.height());
  canvas_ = std::make_unique<HCanvas>(ids++, parent, parent, rect, HCanvas::defaultStyle());
  if (m.font()) canvas_->setFont(*m.font());
  outlineBox_ = std::make_unique<HOutlineBox>(ids++, parent, parent, rect);
  expandButton_ = std::make_unique<DControlPushButton>(
      &object, ids, canvas_.get(), canvas_.get(),
      HRectangle(HPoint(halfColumns(m, 1), long(m.top())),
                 HSize(m.columnsToPixels(2), long(m.characterHeight()))),
      HPushButton::defaultStyle() | HButton::noPointerFocus);
  // The hidden focus holder of the button took the next id.
  ids += 2;
  if (m.font()) expandButton_->setFont(*m.font());
  // The button covers half columns 1 to 5 and the title begins at 7, which leaves one column
  // between them.
  titleText_ = std::make_unique<HStaticText>(
      ids++, canvas_.get(), canvas_.get(),
      HRectangle(HPoint(halfColumns(m, 7), long(m.top())),
                 HSize(m.columnsToPixels(int(title.length())), long(m.characterHeight()))));
  titleText_->setAlignment(HStaticText::centerLeft);
  if (m.font()) titleText_->setFont(*m.font());
  titleText_->setForegroundColor(HColor::fromSystem(structureTitleColour));
  titleText_->setText(title);
  setExpanded(expanded);
}

void DScreenStructureFrame::place(const DScreen& object) {
  // The four controls are created and cleared together, so testing the canvas covers the others.
  if (!canvas_) return;
  const DFontMetrics& m = *object.owner()->fontMetrics();
  const HRectangle rect = canvasRectangle(object, object.height());
  canvas_->moveSizeTo(rect);
  outlineBox_->moveSizeTo(rect);
  expandButton_->moveTo(HPoint(halfColumns(m, 1), long(m.top())));
  titleText_->moveTo(HPoint(halfColumns(m, 7), long(m.top())));
}

void DScreenStructureFrame::setExpanded(int expanded) {
  if (expandButton_) expandButton_->setText(expanded ? "-" : "+");
}

// The button and the title live inside the canvas and are therefore released before it.
void DScreenStructureFrame::clear() {
  titleText_.reset();
  expandButton_.reset();
  outlineBox_.reset();
  canvas_.reset();
}

void resizeStructure(DScreen& object, DScreenStructureFrame& frame, int height, int width) {
  // The difference must be taken before setHeight overwrites the old height. Growing from 5 to 8
  // lines gives 3, which the parent list receives to move its objects; a change of width alone
  // moves nothing.
  const int delta = height - object.height();
  object.setHeight(height);
  object.setWidth(width);
  DScreenList* parent = object.parentList();
  if (DScreen* up = parent ? parent->owner() : nullptr) up->changeSize();
  frame.place(object);
  if (delta && parent)
    parent->moveObjects(object.position(), delta, object.owner()->fontMetrics());
}

// Returns 1 for every key, including those that match no branch, such as Home without Ctrl. Page
// keys are routed onwards only when a button parent is given.
int structureVirtualKeyPress(DScreen& object, HKeyboardEvent& event, HWindow* buttonParent) {
  DScreenMessage* owner = object.owner();
  const auto key = event.virtualKey();
  int found = 0;
  if (key == HKeyboardEvent::home && event.isCtrlDown()) owner->top();
  else if (key == HKeyboardEvent::end && event.isCtrlDown()) owner->bottom();
  else if (key == HKeyboardEvent::pageUp || key == HKeyboardEvent::pageDown) {
    if (buttonParent) buttonParent->routeToOwners(event);
  } else if (key == HKeyboardEvent::tab) owner->setFocusToNextControl(found, 1, 1, 0);
  else if (key == HKeyboardEvent::backTab) owner->setFocusToLastControl(found, 1, 1);
  return 1;
}

int structureCharacterKeyPress(DScreen& object, HKeyboardEvent& event, HString& text,
                               HWindow* control) {
  return object.owner()->characterKeyPressOnANoneCharacterControl(event, text, control,
                                                                  object.fieldReference());
}

// Returns 1 without reading when no control is current or the owner itself is. A failed read
// returns 0 and skips the data check.
int structureReadAndCheck(DScreen& object) {
  DScreenMessage* owner = object.owner();
  DScreen* current = owner->currentControl();
  if (!current || current == owner) return 1;
  int rebuilt = 0;
  if (!owner->readData(rebuilt, 1)) {
    // The current control is fetched again because the read may have rebuilt the screen objects.
    // Focus then returns to it by reference.
    if (DScreen* still = owner->currentControl())
      if (still != owner) owner->setFocusByReference(still->fieldReference(), 0, 1, 0);
    return 0;
  }
  HString error;
  return owner->checkData(error);
}

void structureQuery(const CheckContext& context, const KytAPIFieldReference& reference,
                    KytAPIMessageManipulationReport& report) {
  // Resetting the report keeps results of an earlier query out of this one when the caller reuses
  // it.
  report = KytAPIMessageManipulationReport();
  context.access.queryItem(context.message, reference, report);
}
