// The occurrence: its windows in page and list mode, its number, and what it passes to its
// children and to the repeatable sequence.
#include <kytscreen/DScreenOccurrence.h>

#include "DScreenLazyViews.h"
#include "ScreenTexts.h"

#include <kytscreen/DFontMetrics.h>
#include <kytscreen/DScreenBoxes.h>
#include <kytscreen/DScreenMessageRoot.h>
#include <kytscreen/DScreenStructureFrame.h>

#include <haldenui/HCanvas.h>
#include <haldenui/HFont.h>
#include <haldenui/HStaticControls.h>
#include <haldenui/HTextControl.h>

#include <QCoreApplication>
#include <QEvent>
#include <QList>
#include <QRect>
#include <QWidget>

#include <algorithm>
#include <initializer_list>

namespace {

// The occurrences of a part's first build that get their windows at once; those after them wait
// until they are shown or a walk enters them, so that a long statement opens in the time of its
// first page.
constexpr int occurrencesBuiltAtOnce = 20;

// Every new widget posts a polish request, and every change under a shown canvas a layout or an
// update request. Left queued until the whole screen is built, each further post to a widget and
// each widget deleted searches the whole queue, so a long statement cost the square of its
// lines. After each occurrence its widgets' requests are taken out of the queue and done at once;
// only taking them out keeps the queue short (delivering them from the queue leaves an empty
// place behind for each until the event loop runs).
void settleWidgets(std::initializer_list<HWindow*> windows) {
  for (HWindow* window : windows) {
    QWidget* root = window ? window->widget() : nullptr;
    if (!root) continue;
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* widget : widgets)
      for (QEvent::Type type : {QEvent::PolishRequest, QEvent::LayoutRequest, QEvent::UpdateLater})
        QCoreApplication::removePostedEvents(widget, type);
    root->ensurePolished();
    for (QWidget* widget : widgets) {
      QEvent layout(QEvent::LayoutRequest);
      QCoreApplication::sendEvent(widget, &layout);
    }
    // The children paint inside their parent's area: one region for all of them.
    root->update();
  }
}

} // namespace

DScreenOccurrence::DScreenOccurrence(DScreenMessage* owner, DScreenList* parent, int number,
                                     const KytAPIFieldReference& reference, int y, int height,
                                     int width, DScreenList* children)
    : DScreen(owner, parent, number, reference, 0, y, height, width), children_(children) {}

// The children go before the canvas that carries their windows.
DScreenOccurrence::~DScreenOccurrence() {
  forgetPendingView();
  children_.reset();
}

bool DScreenOccurrence::listMode() const { return owner_->customizableOptionForRSDisplay() != 0; }

HString DScreenOccurrence::label() const { return HString("Occurrence ") + HString(position_); }

void DScreenOccurrence::place() {
  const DFontMetrics& m = *owner_->fontMetrics();
  const long width = m.columnsToPixels(structureCanvasColumns(*this));
  if (!listMode()) {
    if (canvas_)
      canvas_->moveSizeTo(HRectangle(HPoint(m.columnsToPixels(x_), m.linesToPixels(y_)),
                                     HSize(width, m.linesToPixels(height_))));
    return;
  }
  if (outlineBox_) {
    const long boxWidth = outlineBox_->parent() ? outlineBox_->parent()->size().width() : width;
    outlineBox_->moveSizeTo(HRectangle(HPoint(m.columnsToPixels(x_), m.linesToPixels(y_)),
                                       HSize(boxWidth, m.linesToPixels(height_))));
  }
  if (occurrenceTitle_)
    occurrenceTitle_->moveSizeTo(
        HRectangle(HPoint(long(m.characterWidth()) / 2, m.linesToPixels(y_) + long(m.top())),
                   HSize(m.columnsToPixels(int(label().length())), long(m.characterHeight()))));
  if (canvas_)
    canvas_->moveSizeTo(HRectangle(HPoint(m.columnsToPixels(x_), m.linesToPixels(y_ + 1)),
                                   HSize(width, m.linesToPixels(std::max(0, height_ - 1)))));
}

int DScreenOccurrence::buildView(HWindow* parent, int expanded, HString& error) {
  clearView();
  auto* root = dynamic_cast<DScreenMessageRoot*>(owner_);
  if (!root || !root->defersOccurrenceViews() || position_ <= occurrencesBuiltAtOnce || !parent)
    return buildWindows(parent, expanded, error);
  // The reference carries the number from the start: the walks and the checks find the
  // occurrence by it.
  auto& levels = reference_.RSLevel();
  if (levels.isEmpty()) levels.add(position_);
  else levels.elementAtPosition(levels.numberOfElements()) = position_;
  pendingParent_ = parent;
  pendingExpanded_ = expanded;
  shown_ = listMode();
  lazyViews_ = root->lazyViews();
  if (auto lazy = lazyViews_.lock()) lazy->waiting.insert(this);
  return 1;
}

void DScreenOccurrence::forgetPendingView() {
  pendingParent_ = nullptr;
  if (auto lazy = lazyViews_.lock()) lazy->waiting.erase(this);
  lazyViews_.reset();
}

int DScreenOccurrence::buildPendingView(HString& error) {
  HWindow* parent = pendingParent_;
  if (!parent) return 1;
  const int expanded = pendingExpanded_;
  forgetPendingView();
  const int built = buildWindows(parent, expanded, error);
  if (!shown_) hide();
  else if (!listMode()) show();
  return built;
}

bool DScreenOccurrence::nearView(QWidget* viewPort) const {
  QWidget* parent = pendingParent_ ? pendingParent_->widget() : nullptr;
  if (!shown_ || !parent || !viewPort || !parent->isVisible() || !viewPort->isAncestorOf(parent))
    return false;
  const DFontMetrics& m = *owner_->fontMetrics();
  QRect area = QRect(0, int(m.linesToPixels(y_)), parent->width(),
                     int(m.linesToPixels(std::max(height_, 1)))) &
               parent->rect();
  if (area.isEmpty()) return false;
  area.moveTopLeft(parent->mapTo(viewPort, area.topLeft()));
  // A page above and below the area shown: the next Page Down finds it built.
  const int page = viewPort->height();
  return area.intersects(viewPort->rect().adjusted(0, -page, 0, page));
}

int DScreenOccurrence::buildWindows(HWindow* parent, int expanded, HString& error) {
  unsigned long& ids = owner_->controlIdCounter();
  const DFontMetrics& m = *owner_->fontMetrics();
  if (listMode()) {
    outlineBox_ = std::make_unique<HOutlineBox>(ids++, parent, parent);
    occurrenceTitle_ = std::make_unique<HStaticText>(ids++, parent, parent);
    occurrenceTitle_->setAlignment(HStaticText::centerLeft);
    if (m.font()) occurrenceTitle_->setFont(*m.font());
    occurrenceTitle_->setText(label());
    canvas_ = std::make_unique<HCanvas>(ids++, parent, parent, HRectangle(),
                                        HCanvas::defaultStyle());
  } else {
    HStyle hidden = HCanvas::defaultStyle();
    hidden &= ~HWindow::visible;
    canvas_ = std::make_unique<HCanvas>(ids++, parent, parent, HRectangle(), hidden);
  }
  if (m.font()) canvas_->setFont(*m.font());
  place();
  auto& levels = reference_.RSLevel();
  if (levels.isEmpty()) levels.add(position_);
  else levels.elementAtPosition(levels.numberOfElements()) = position_;
  const int built = children_->buildView(canvas_.get(), expanded, error);
  settleWidgets({outlineBox_.get(), occurrenceTitle_.get(), canvas_.get()});
  return built;
}

void DScreenOccurrence::changeSize() {
  int height = listMode() ? 1 : 0, width = 0;
  for (unsigned long i = 1; i <= children_->numberOfElements(); ++i) {
    const DScreen* child = children_->elementAtPosition(i);
    height += child->height();
    width = std::max(width, child->width());
  }
  if (height == height_ && width == width_) return;
  const int delta = height - height_;
  height_ = height;
  width_ = width;
  if (DScreen* rs = above()) rs->changeSize();
  place();
  if (listMode() && delta && parentList_)
    parentList_->moveObjects(position_, delta, owner_->fontMetrics());
}

void DScreenOccurrence::moveTo() { place(); }
void DScreenOccurrence::messageWidthChanged() {
  place();
  children_->messageWidthChanged();
}

void DScreenOccurrence::hide() {
  shown_ = false;
  if (canvas_) canvas_->hide();
  if (outlineBox_) outlineBox_->hide();
  if (occurrenceTitle_) occurrenceTitle_->hide();
}

void DScreenOccurrence::show() {
  shown_ = true;
  if (viewPending()) {
    // Page mode shows one occurrence: it needs its windows now. In list mode the view's watch
    // builds the ones that come into sight.
    if (listMode()) {
      if (auto* root = dynamic_cast<DScreenMessageRoot*>(owner_)) root->buildShownOccurrencesLater();
      return;
    }
    HString error;
    if (!buildPendingView(error)) showScreenError(owner_, error);
    return;
  }
  if (canvas_) canvas_->show();
  if (outlineBox_) outlineBox_->show();
  if (occurrenceTitle_) occurrenceTitle_->show();
}

void DScreenOccurrence::clearView() {
  forgetPendingView();
  children_->clearView();
  occurrenceTitle_.reset();
  outlineBox_.reset();
  canvas_.reset();
}

// Only the level that holds this occurrence's own number renumbers it; inner repeatable
// sequences keep theirs.
void DScreenOccurrence::changeOccurrenceNumber(int messageLevel, int rsLevel, int increment) {
  changeOccurrenceInReference(reference_, messageLevel, rsLevel, increment);
  if (messageLevel == int(reference_.messageLevel().numberOfElements()) &&
      rsLevel == int(reference_.RSLevel().numberOfElements())) {
    position_ += increment ? 1 : -1;
    if (occurrenceTitle_) {
      occurrenceTitle_->setText(label());
      place();
    }
  }
  for (unsigned long i = 1; i <= children_->numberOfElements(); ++i)
    children_->elementAtPosition(i)->changeOccurrenceNumber(messageLevel, rsLevel, increment);
}

void DScreenOccurrence::dataErasedByDeleteDialog(const KytAPIFieldReference& reference,
                                                 int passUp, int inside) {
  if (inside) {
    for (unsigned long i = 1; i <= children_->numberOfElements(); ++i)
      children_->elementAtPosition(i)->dataErasedByDeleteDialog(reference, passUp, inside);
    return;
  }
  if (DScreen* rs = above()) rs->dataErasedByDeleteDialog(reference, passUp, inside);
}

void DScreenOccurrence::collapseAll() { children_->collapseAll(); }
void DScreenOccurrence::expandAll() { children_->expandAll(); }
// Waiting windows read their values when they are built.
int DScreenOccurrence::fillControl(HString& error) {
  return viewPending() ? 1 : children_->fillControl(error);
}
int DScreenOccurrence::readOnly() { return children_->readOnly(); }
void DScreenOccurrence::redetermineMessageTypeForImbeddedMessages(HString& error) {
  children_->redetermineMessageTypeForImbeddedMessages(error);
}

int DScreenOccurrence::currentControlMustBeFilled(int) const {
  const DScreen* rs = above();
  return rs ? rs->currentControlMustBeFilled(position_) : 0;
}

int DScreenOccurrence::higherImbeddedMessageHasMandatoryFieldsBecomeOptional() const {
  const DScreen* rs = above();
  return rs ? rs->higherImbeddedMessageHasMandatoryFieldsBecomeOptional() : 0;
}

int DScreenOccurrence::insertOccurrence(const KytAPIFieldReference& reference, HString& error) {
  DScreen* rs = above();
  return rs ? rs->insertOccurrence(reference, error) : 1;
}

int DScreenOccurrence::occurrenceCreated(HString& error) {
  DScreen* rs = above();
  return rs ? rs->occurrenceCreated(error) : 1;
}

void DScreenOccurrence::occurrenceErased(const KytAPIFieldReference& reference, int& handled) {
  if (DScreen* rs = above()) rs->occurrenceErased(reference, handled);
}

int DScreenOccurrence::setFocusToControlByReference(
    const KytAPIFieldReference& reference, int expansionPosition,
    const CMessageIndexImbeddedInSequenceList* index, int messageLevels, int indexEntries,
    int rsLevels, HSequence<int>& candidateLines, int& column, int& line, int focusInside,
    int acceptReadOnly) {
  HString error;
  if (viewPending() && !buildPendingView(error)) showScreenError(owner_, error);
  return children_->setFocusToControlByReference(reference, expansionPosition, index,
                                                 messageLevels, indexEntries, rsLevels,
                                                 candidateLines, column, line, focusInside,
                                                 acceptReadOnly);
}

// A walk that may give the focus to one of the controls builds the windows first; one that only
// looks for the current control passes the waiting ones by.
int DScreenOccurrence::setFocusToLastControl(int& found, int scroll, int enterCollapsed) {
  if (found && viewPending() && !children_->readOnly()) {
    HString error;
    if (!buildPendingView(error)) showScreenError(owner_, error);
  }
  return children_->setFocusToLastControl(found, scroll, enterCollapsed);
}

int DScreenOccurrence::setFocusToNextControl(int& found, int scroll, int enterCollapsed,
                                             int acceptReadOnly) {
  if (owner_->currentControl() == this) found = 1;
  if (found && viewPending() && (acceptReadOnly || !children_->readOnly())) {
    HString error;
    if (!buildPendingView(error)) showScreenError(owner_, error);
  }
  return children_->setFocusToNextControl(found, scroll, enterCollapsed, acceptReadOnly);
}

int DScreenOccurrence::setFocusToNextControlAfterOccurrence(int& found, int& left) {
  if (owner_->currentControl() == this) {
    found = 1;
    left = 1;
    return 0;
  }
  const int before = found;
  if (children_->setFocusToNextControlAfterOccurrence(found, left)) return 1;
  if (found != before) left = 1;
  return 0;
}

int DScreenOccurrence::setFocusToNextControlAfterRS(int& found, int& left) {
  if (owner_->currentControl() == this) {
    found = 1;
    return 0;
  }
  return children_->setFocusToNextControlAfterRS(found, left);
}
