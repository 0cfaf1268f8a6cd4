// The controller's views of the message: the screens built into the body, related-data and
// envelope windows, and the windows shown, closed, minimized and restored together.
#include <kytedit/KytMWMessageProcessingController.h>

#include "ControllerFailures.h"

#include <kytcore/KytAPIMessage.h>
#include <kytcore/KytAPILog.h>
#include <kytdata/DMessage.h>
#include <kytproc/KytAPIMessageProcessing.h>

#include <haldenui/HColor.h>

#include <algorithm>

using kytedit::guardedOperation;
using kytedit::shownOnFailure;

namespace {

const char* const bodyPart = KytMWMessageProcessingController::bodyPartName;
const char* const relatedDataPart = KytMWMessageProcessingController::relatedDataPartName;
const char* const envelopePart = KytMWMessageProcessingController::envelopePartName;

bool contains(const HSet<HString>* set, const char* key) { return set && set->contains(key); }

HFrameWindow* frameOf(KytMWControllerWindow* window) { return window ? &window->frame() : nullptr; }

DMessage& treeOf(KytAPIMessageProcessing* processing, const HString& part) {
  KytMAPI* data = processing ? processing->messagePartData(part) : nullptr;
  if (!data || !data->messageData())
    kytedit::throwInternalError("27");
  return *data->messageData();
}

// Brings an existing window forward: restored, focused, shown.
void bringForward(KytMWControllerWindow& window) {
  if (window.frame().isMinimized())
    window.frame().restore();
  window.setFocusToCurrentControl();
  window.frame().show();
}

} // namespace

HFrameWindow* KytMWMessageProcessingController::mainWindow() const {
  if (currentView_ == FormattedView)
    return frameOf(formattedView_);
  if (currentView_ == TextView)
    return frameOf(textView_);
  return owningWindow_;
}

void KytMWMessageProcessingController::buildFormattedView(const HString& part) {
  const bool body = part == bodyPart;
  KytMWMessagePartWindow* window = body ? static_cast<KytMWMessagePartWindow*>(formattedView_) : zantoDataView_;
  if (!window)
    return;
  const bool built = shownOnFailure(*this, 15, window, [&] {
    HViewPort* viewPort = body ? &formattedView_->viewPort() : &zantoDataView_->viewPort();
    DMessage& tree = treeOf(processing_.get(), body ? bodyPart : relatedDataPart);
    setMessageProcessingAPIOwningWindow(window);
    tree.buildView(screens_, window, viewPort, bodyCounter_, &window->notification(), &window->flyOverHelpHandler(),
                   body ? messageBodyLayout_ : HString(), requestType_, &messageProcessingFont_, profile(),
                   body ? bodyOnlyFieldsWithData_ : zantoRelatedDataOnlyFieldsWithData_,
                   body ? bodyExpanded_ : zantoRelatedDataExpanded_);
    bodyCounter_ = 0;
    if (body) {
      if (contains(queueRelatedData_, queueRetype))
        window->setFocusToCurrentControl();
    } else if (contains(queueRelatedData_, queueAuthorize) || contains(queueRelatedData_, queueRetype) ||
               contains(queueRelatedData_, queueDispatch)) {
      tree.collapseAll();
    }
    window->show();
  });
  bodyCounter_ = 0;
  if (built)
    return;
  if (body) {
    enableMessageChanged(HString(), 0, 1);
    setMessageProcessed(Cancel);
    if (textView_)
      textView_->postDeleteFormattedView();
  } else {
    window->close();
  }
}

void KytMWMessageProcessingController::buildEnvelopesFormattedView() {
  KytMWEnvelopeViewWindow* window = envelopeView_;
  if (!window)
    return;
  if (shownOnFailure(*this, 38, window, [&] {
        HNotebook& notebook = window->notebook();
        setMessageProcessingAPIOwningWindow(window);
        initializeEnvelopePageList();
        const HFont font = notebook.font();
        unsigned long tabWidth = font.textWidth("X");
        const unsigned long onTop = notebook.topPage();
        // The old screens go before the view ports that hold them.
        for (KytMWEnvelopePageItem* item : envelopePageList_)
          if (KytMAPI* data = processing_->messagePartData(HString(envelopePart) + item->envelopeId()))
            data->messageData()->deleteView();
        for (unsigned long page : notebook.pageIds())
          notebook.removePage(page);
        for (KytMWEnvelopePageItem* item : envelopePageList_) {
          HString tab = item->notebookTabText();
          std::string measured = tab.std();
          std::replace(measured.begin(), measured.end(), ' ', '_');
          tabWidth = std::max(tabWidth, font.textWidth(measured.c_str()));
          DMessage& tree = treeOf(processing_.get(), HString(envelopePart) + item->envelopeId());
          auto* viewPort = new HViewPort(item->viewPortStartId(), &notebook, &notebook);
          item->setViewPort(viewPort);
          item->setPageHandle(notebook.addPage(viewPort, tab));
          tree.buildView(screens_, window, viewPort, envelopeCounter_, &window->notification(), &window->flyOverHelpHandler(),
                         HString(), requestType_, &messageProcessingFont_, profile(), envelopesOnlyFieldsWithData_,
                         envelopesExpanded_);
        }
        notebook.setTabSize(HSize(long(tabWidth + 8), long(font.maxCharHeight() + 3)));
        for (unsigned long page : notebook.pageIds())
          notebook.turnToPage(page);
        if (onTop)
          notebook.turnToPage(onTop);
        const HColor background = HColor::fromSystem(19L);
        const HColor page = HColor::fromSystem(31L);
        notebook.setBackgroundColor(background);
        notebook.setForegroundColor(background);
        notebook.setPageColor(page);
        notebook.setTabColor(page);
        notebook.show();
        window->show();
      }))
    return;
  window->close();
}

void KytMWMessageProcessingController::showEnvelopes() {
  try {
    if (envelopeView_) {
      bringForward(*envelopeView_);
      return;
    }
    const KytAPIItemList envelopes = message_->envelopes();
    for (const HString& text : envelopes) {
      std::optional<HString> id = KytAPIMessage::tagOf(text);
      // A text without its envelope ID cannot be mapped; it is skipped and reported.
      if (!id) {
        showException(kytedit::editorException(2043, {text.subString(1, 7)}), mainWindow());
        continue;
      }
      mapMessagePartFromNet(HString(envelopePart) + *id, HString(), mainWindow());
    }
    enableOpenEnvelopeView(1);
  } catch (const HException& failure) {
    showException(failure, mainWindow());
  }
}

void KytMWMessageProcessingController::showZantoRelatedData() {
  try {
    if (zantoDataView_) {
      bringForward(*zantoDataView_);
      return;
    }
    mapMessagePartFromNet(relatedDataPart, HString(), mainWindow());
    enableOpenZantoDataView(1);
  } catch (const HException& failure) {
    showException(failure, mainWindow());
  }
}

void KytMWMessageProcessingController::closeCurrentView() {
  shownOnFailure(*this, 24, mainWindow(), [&] {
    if (keepDependentWindows_) {
      keepDependentWindows_ = false;
    } else {
      for (KytMWControllerWindow* window : {static_cast<KytMWControllerWindow*>(zantoDataView_),
                                            static_cast<KytMWControllerWindow*>(envelopeView_)})
        if (window && HWindow::isValid(&window->frame()))
          window->frame().close();
    }
    KytMWControllerWindow* main = currentView_ == FormattedView ? static_cast<KytMWControllerWindow*>(formattedView_)
                                  : currentView_ == TextView    ? textView_
                                                                : nullptr;
    if (main && HWindow::isValid(&main->frame()))
      main->frame().close();
  });
}

int KytMWMessageProcessingController::closeViews() {
  if (formattedView_)
    return formattedView_->confirmClose();
  if (textView_)
    return textView_->confirmClose();
  return 0;
}

int KytMWMessageProcessingController::closeDependentWindows() {
  if (zantoDataView_ && !zantoDataView_->confirmClose())
    return 0;
  if (envelopeView_ && !envelopeView_->confirmClose())
    return 0;
  return 1;
}

void KytMWMessageProcessingController::minimizeViews() {
  for (HFrameWindow* frame : {frameOf(formattedView_), frameOf(textView_), frameOf(zantoDataView_), frameOf(envelopeView_)})
    if (frame && !frame->isMinimized())
      frame->minimize();
}

void KytMWMessageProcessingController::restoreViews() {
  for (KytMWControllerWindow* window : {static_cast<KytMWControllerWindow*>(formattedView_),
                                        static_cast<KytMWControllerWindow*>(textView_),
                                        static_cast<KytMWControllerWindow*>(zantoDataView_),
                                        static_cast<KytMWControllerWindow*>(envelopeView_)}) {
    if (!window)
      continue;
    bringForward(*window);
    // Once the restore is through, the window sets its focus again.
    KytMWPostHandler::postNotification(window->frame(), KytMWControllerWindow::deferSetFocusId);
  }
}

void KytMWMessageProcessingController::handleMinimizeEvents(HFrameWindow* frame) {
  if (!frame)
    return;
  if (frame == frameOf(zantoDataView_) || frame == frameOf(envelopeView_)) {
    KytMWControllerWindow* main = currentView_ == FormattedView ? static_cast<KytMWControllerWindow*>(formattedView_)
                                  : currentView_ == TextView    ? textView_
                                                                : nullptr;
    if (!main)
      return;
    if (main->frame().isMinimized()) {
      notifyObservers(minimizeEventId);
      return;
    }
    main->setFocusToCurrentControl();
    main->frame().positionOnSiblings();
    main->frame().show();
    return;
  }
  if (frame == frameOf(formattedView_) || frame == frameOf(textView_) || frame == frameOf(selectionDialog_))
    notifyObservers(minimizeEventId);
}

HFrameWindow* KytMWMessageProcessingController::clipboardOwner(const HString& part) const {
  if (part == bodyPart)
    return formattedView_ ? frameOf(formattedView_) : frameOf(textView_);
  if (part == relatedDataPart)
    return zantoDataView_ ? frameOf(zantoDataView_) : owningWindow_;
  if (part.subString(1, 8) == envelopePart)
    return envelopeView_ ? frameOf(envelopeView_) : owningWindow_;
  return owningWindow_;
}

void KytMWMessageProcessingController::clipboard(const HString& part, int insert, void (DMessage::*command)()) {
  shownOnFailure(*this, insert, clipboardOwner(part), [&] { (treeOf(processing_.get(), part).*command)(); });
}

void KytMWMessageProcessingController::copy(const HString& part) { clipboard(part, 17, &DMessage::copy); }
void KytMWMessageProcessingController::cut(const HString& part) { clipboard(part, 18, &DMessage::cut); }
void KytMWMessageProcessingController::paste(const HString& part) { clipboard(part, 19, &DMessage::paste); }

void KytMWMessageProcessingController::expandOrCollapseMessagePart(const HString& part, int expand) {
  guardedOperation(16, [&] {
    DMessage& tree = treeOf(processing_.get(), part);
    if (expand == 1)
      tree.expandAll();
    else
      tree.collapseAll();
  });
}
