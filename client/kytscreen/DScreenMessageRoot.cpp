// The root screen's life, build and rebuild, size, current control and the editor's commands on
// the whole part.
#include <kytscreen/DScreenMessageRoot.h>

#include <kytscreen/DFontMetrics.h>
#include <kytscreen/DScreenBoxes.h>
#include <kytscreen/DScreenProfile.h>

#include <kytdata/DMessage.h>
#include <kytdefs/KytMWMessageProcessingNotification.h>
#include <kytdefs/MessageControl.h>

#include <haldenui/HCanvas.h>
#include <haldenui/HFont.h>
#include <haldenui/HFrameWindow.h>

// Holds one message part's screen as a list of stacked objects on a message canvas, which lies on
// an outer canvas inside the view port. A build fills a fresh list from the layout, adds up its
// size, makes the windows and then places the focus; the tree it replaces stays alive until the
// next rebuild. Reads, checks and clipboard commands go to currentControl_, which may be null or
// the root itself, and both of these mean that no control is to be asked. Commands that move the
// view read the current control's data before they move the focus.
DScreenMessageRoot::DScreenMessageRoot(const ScreenMessageSetup& setup,
                                       std::unique_ptr<DScreenProfile> profile)
    : DScreenMessage(setup.reference), tree_(setup.tree), layoutId_(setup.layoutId),
      message_(setup.message), layout_(setup.layout), frame_(setup.frame),
      viewPort_(setup.viewPort), nextWindowId_(setup.nextWindowId),
      notification_(setup.notification), flyOverHelp_(setup.flyOverHelp), answerBox_(setup.answerBox),
      profile_(std::move(profile)) {
  metrics_ = std::make_unique<DFontMetrics>(setup.font);
  if (profile_) {
    automaticOptionFill_ = static_cast<unsigned char>(profile_->optionForAutomaticOptionFill());
    powerTyping_ = static_cast<unsigned char>(profile_->optionForPowerTyping());
    rsDisplay_ = static_cast<unsigned char>(profile_->optionForRSDisplay());
    screenControlCheck_ = static_cast<unsigned char>(profile_->optionForScreenControlCheck());
  }
  outerCanvas_ = std::make_unique<HCanvas>(nextWindowId_++, viewPort_, viewPort_, HRectangle(),
                                           HCanvas::defaultStyle());
  // An empty list stands here before the first build, because methods such as readOnly and
  // clearView use rootList_ without testing it. The message canvas stays null until buildMessage.
  rootList_.reset(newScreenList(0));
  rootList_->setOwner(this);
}

// The tree goes before the canvases that carry its windows, the outer canvas last.
DScreenMessageRoot::~DScreenMessageRoot() {
  metrics_.reset();
  rootList_.reset();
  messageCanvas_.reset();
  savedListAfterRebuild_.reset();
  savedCanvasAfterRebuild_.reset();
  savedOccurrence_ = DScreenPtr();
  savedListAfterOptionChange_.reset();
  savedCanvasAfterOptionChange_.reset();
  outerCanvas_.reset();
}

CheckContext DScreenMessageRoot::checkContext() const { return checkContextOf(tree_); }

int DScreenMessageRoot::buildMessage(int expanded, HString& error, KytAPIFieldReference focus) {
  const CMessageControlList* layout = tree_ ? tree_->getScreenList(layoutId_, error) : layout_;
  if (!layout) return 0;
  layout_ = layout;
  if (messageCanvas_) messageCanvas_->hide();
  // The old list and canvas are handed over, not deleted: currentControl_ still points into that
  // list, and buildView below reads its reference to find the same place in the new tree.
  saveOldListsDueToRebuildMessage(rootList_.release(), messageCanvas_.release());
  messageCanvas_ = std::make_unique<HCanvas>(nextWindowId_++, outerCanvas_.get(),
                                             outerCanvas_.get(), HRectangle(),
                                             HCanvas::defaultStyle());
  rootList_.reset(newScreenList(0));
  rootList_->setOwner(this);
  // A failed build leaves no current control: the one there was lies in the replaced tree, which
  // the next rebuild deletes.
  KytAPIFieldReference reference;
  if (!layout_->buildView(checkContext(), message_, rootList_.get(), reference, error)) {
    currentControl_ = nullptr;
    return 0;
  }
  // The objects stand one below the other, so heights add up and the widest sets the width:
  // objects of 3 lines by 40 columns and 5 by 60 give 8 lines by 60. buildView needs both values
  // for the canvases.
  int height = 0, width = 0;
  for (unsigned long i = 1; i <= rootList_->numberOfElements(); ++i) {
    const DScreen* object = rootList_->elementAtPosition(i);
    height += object->height();
    if (width < object->width()) width = object->width();
  }
  height_ = height;
  width_ = width;
  if (!buildView(messageCanvas_.get(), expanded, error)) {
    currentControl_ = nullptr;
    return 0;
  }
  // A reference handed in by the caller overrides the place that buildView restored. The walk
  // clears currentControl_ first, so when it finds nothing the first control takes over.
  if (!focus.name().isEmpty()) setFocusByReference(focus, 2, 0, 0);
  if (!currentControl_) setFocusToFirst();
  return 1;
}

int DScreenMessageRoot::buildView(HWindow*, int expanded, HString& error) {
  // The reference is copied before the views go and is looked up again afterwards; the object
  // itself may belong to the replaced tree.
  KytAPIFieldReference remembered;
  if (currentControl_ && currentControl_ != this) remembered = currentControl_->fieldReference();
  clearView();
  sizeCanvases(width_, height_);
  deferOccurrenceViews_ = true;
  const int built = rootList_->buildView(messageCanvas_.get(), expanded, error);
  // The flag drops before the result is tested, so a failed build does not leave it set.
  deferOccurrenceViews_ = false;
  if (!built) return 0;
  // The list's own collapse: the current control may still be an object of the replaced tree,
  // which is not to be read again in the middle of the rebuild.
  if (!expanded) rootList_->collapseAll();
  // The view starts at the top before the focus is restored, since setFocusByReference works out
  // its scrolling from the lines visible at that moment.
  scrollToLine(0);
  currentControl_ = nullptr;
  if (!remembered.name().isEmpty()) setFocusByReference(remembered, 2, 0, 0);
  if (!currentControl_) setFocusToFirst();
  return 1;
}

// Takes columns and lines and gives both canvases and the port's view window the same pixel size.
// The message canvas may still be missing; the outer one must exist.
void DScreenMessageRoot::sizeCanvases(int width, int height) {
  const HSize size(metrics_->columnsToPixels(width), metrics_->linesToPixels(height));
  if (messageCanvas_) messageCanvas_->sizeTo(size);
  outerCanvas_->sizeTo(size);
  if (viewPort_) viewPort_->setViewWindowSize(size);
}

void DScreenMessageRoot::scrollToLine(long line) {
  if (viewPort_)
    viewPort_->scrollViewVerticallyTo(
        static_cast<unsigned long>(line > 0 ? line * long(metrics_->lineHeight()) : 0));
}

void DScreenMessageRoot::changeSize() {
  int height = 0, width = 0;
  for (unsigned long i = 1; i <= rootList_->numberOfElements(); ++i) {
    const DScreen* object = rootList_->elementAtPosition(i);
    height += object->height();
    if (width < object->width()) width = object->width();
  }
  // With the size unchanged, neither the canvases nor the waiting occurrences need any work.
  if (height == height_ && width == width_) return;
  sizeCanvases(width, height);
  if (width != width_) {
    // The new width is stored before the list is told of it, and the list hears of width changes
    // alone; a mere change of height leaves it undisturbed.
    width_ = width;
    rootList_->messageWidthChanged();
  }
  height_ = height;
  if (viewPort_) viewPort_->setVerticalScrollRange(HRange(0, metrics_->linesToPixels(height)));
  // What moved may bring waiting occurrences into sight.
  buildShownOccurrencesLater();
}

void DScreenMessageRoot::top() {
  int rebuilt = 0;
  // A refused read or check leaves the view and the focus where they are.
  if (!readData(rebuilt, 1)) return;
  HString error;
  if (!checkData(error)) return;
  currentControl_ = this;
  scrollToLine(0);
  setFocusToFirst();
}

// A control that refuses its data does not keep the user from the end of the part.
void DScreenMessageRoot::bottom() {
  int rebuilt = 0;
  if (readData(rebuilt, 1)) {
    HString error;
    if (!checkData(error)) return;
  }
  scrollToLine(height_ - 1);
  currentControl_ = this;
  // The walk starts with found set, as if the current control had already been passed: the root
  // stands in as current here and no control in the list equals it.
  int found = 1;
  rootList_->setFocusToLastControl(found, 0, 0);
  // If the root is still current, no control took the focus; passing null also turns the editing
  // commands off.
  if (currentControl_ == this) setCurrentControl(nullptr);
}

// Opening and closing structures moves every control: the current one is read first and the
// focus starts again at the top.
void DScreenMessageRoot::openOrClose(bool close) {
  if (currentControl_ && currentControl_ != this) {
    int rebuilt = 0;
    // The result is not tested, so a refusal does not stop the opening or closing. The pointer is
    // cleared afterwards because the control's place is about to change.
    readData(rebuilt, 1);
    currentControl_ = nullptr;
  }
  rootList_->expandAll();
  if (close) rootList_->collapseAll();
  scrollToLine(0);
  setFocusToFirst();
}

void DScreenMessageRoot::collapseAll() { openOrClose(true); }
void DScreenMessageRoot::expandAll() { openOrClose(false); }

// Cancel takes the data as it is; OK sends the user back to the control.
int DScreenMessageRoot::checkData(HString& error) {
  if (!currentControl_ || currentControl_ == this) return 1;
  if (currentControl_->checkData(error)) return 1;
  if (!confirmScreenWarning(this, error)) return 1;
  // A copy is needed, because the focus walk sets currentControl_ to null before it searches.
  const KytAPIFieldReference reference = currentControl_->fieldReference();
  setFocusByReference(reference, 0, 1, 0);
  return 0;
}

// Passes the read to the current control. With none there is nothing to refuse, hence 1; the test
// against this also keeps the root from calling itself without end. When rebuilt comes back set,
// the caller's objects may belong to the replaced tree.
int DScreenMessageRoot::readData(int& rebuilt, int final) {
  if (!currentControl_ || currentControl_ == this) return 1;
  return currentControl_->readData(rebuilt, final);
}

void DScreenMessageRoot::cut() {
  if (currentControl_ && currentControl_ != this) currentControl_->cut();
}
void DScreenMessageRoot::copy() {
  if (currentControl_ && currentControl_ != this) currentControl_->copy();
}
void DScreenMessageRoot::paste() {
  if (currentControl_ && currentControl_ != this) currentControl_->paste();
}

int DScreenMessageRoot::fillControl(HString& error) { return rootList_->fillControl(error); }
int DScreenMessageRoot::readOnly() { return rootList_->readOnly(); }
void DScreenMessageRoot::clearView() { rootList_->clearView(); }
void DScreenMessageRoot::redetermineMessageTypeForImbeddedMessages(HString& error) {
  rootList_->redetermineMessageTypeForImbeddedMessages(error);
}

// Records the control and brings the editor's commands into line with it, without moving the
// focus. Null turns all five commands off. Assigning currentControl_ directly, as the walks do,
// skips this notification.
void DScreenMessageRoot::setCurrentControl(DScreen* control) {
  currentControl_ = control;
  if (!notification_) return;
  if (!control) {
    notification_->enableDisableDelete(1);
    notification_->enableDisableInsert(1);
    notification_->enableDisableCut(1);
    notification_->enableDisableCopy(1);
    notification_->enableDisablePaste(1);
    return;
  }
  // During a retype, and on a read-only control, nothing may be deleted or inserted. Elsewhere
  // insert also needs a field inside a repeatable sequence, while the clipboard commands are left
  // to the control.
  const int retype = tree_ && tree_->operation() == 3;
  if (control->readOnly() || retype) {
    notification_->enableDisableDelete(1);
    notification_->enableDisableInsert(1);
  } else {
    notification_->enableEnableDelete(1);
    if (isInRepeatableSequence(control->fieldReference()))
      notification_->enableEnableInsert(1);
    else
      notification_->enableDisableInsert(1);
  }
  control->enableDisableClipBoardOperations(notification_);
}

// Takes ownership of both and frees the pair from the rebuild before, the list ahead of the canvas
// that carries its windows. Keeping one old tree matters because a control can start the rebuild
// itself: DScreenListBox::takeSelection calls buildMessage, and selected() still writes to that
// list box afterwards.
void DScreenMessageRoot::saveOldListsDueToRebuildMessage(DScreenList* list, HCanvas* canvas) {
  savedListAfterRebuild_.reset(list);
  savedCanvasAfterRebuild_.reset(canvas);
}

void DScreenMessageRoot::saveOldListsDueToOptionChanged(DScreenList* list, HCanvas* canvas) {
  savedListAfterOptionChange_.reset(list);
  savedCanvasAfterOptionChange_.reset(canvas);
}

// The erased occurrence is hidden and kept until the next one replaces it or the root goes. Null
// just lets go of the one held.
void DScreenMessageRoot::saveOldOccurrenceDueToOccurrenceErased(DScreen* occurrence) {
  savedOccurrence_ = DScreenPtr(occurrence);
  if (occurrence) occurrence->hide();
}

void setScreenFont(HViewPort* viewPort, HFont* font) {
  if (viewPort && font) viewPort->setFont(*font);
}

// The table is made once, at the first call, and shared by later callers. The root it creates
// comes from a plain new, so whoever calls the maker must take ownership.
const ScreenMessageMaker& rootScreenMaker() {
  static const ScreenMessageMaker maker{
      &setScreenFont,
      [](const ScreenMessageSetup& setup) -> DScreenMessage* {
        return new DScreenMessageRoot(setup);
      }};
  return maker;
}
