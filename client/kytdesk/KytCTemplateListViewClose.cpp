// The template window's guarded close: the first request asks while a host action is pending,
// has the window close what depends on it, marks it as closing and posts the release of its
// list, whose release closes the frame; a request that comes while it is closing passes.
#include <kytdesk/KytCTemplateListView.h>

#include <kytcore/KytAPIMessageText.h>
#include <kytsvc/KytCObjectTrace.h>
#include <kytsvc/KytCHelpMenu.h>

namespace {

int promptClose(KytCTemplateListView& view, int& closeConfirmed) {
  if (view.isClosing())
    return 1;
  view.enableClosing(1);
  bool cancel = false;
  if (view.pendingAction() != KytCTemplateListView::NoPendingAction) {
    view.setFocus();
    view.positionOnSiblings();
    KytCMessageBox box(&view);
    box.setTitle("Confirm closing Template Maintenance:");
    if (box.show(KytAPIMessageText(KytCTemplateListView::closePromptText, "kytcmsg.dll"), 0) == HMessageBox::no)
      cancel = true;
  }
  if (!cancel && !view.closeAllViews())
    cancel = true;
  if (!cancel) {
    view.activityIndicatorControl().startAnimation();
    view.setWaitPointer(true);
    KytCPostHandler::postNotification(view, view, KytCTemplateListView::closeTemplateListId);
    closeConfirmed = 1;
  }
  view.enableClosing(cancel ? 0 : 1);
  return cancel ? 1 : 0;
}

} // namespace

unsigned long KytCTemplateListViewCloseHandler::classCounter_ = 0;

KytCTemplateListViewCloseHandler::KytCTemplateListViewCloseHandler() : instanceNumber_(++classCounter_) {
  KytCObjectTrace::write(KytCObjectTrace::created, classId, instanceNumber_);
}

KytCTemplateListViewCloseHandler::~KytCTemplateListViewCloseHandler() {
  KytCObjectTrace::write(KytCObjectTrace::destroyed, classId, instanceNumber_);
}

bool KytCTemplateListViewCloseHandler::command(HCommandEvent& event) {
  return showProductInformation(event.commandId(), event.window());
}

bool KytCTemplateListViewCloseHandler::systemCommand(HCommandEvent& event) {
  auto* view = dynamic_cast<KytCTemplateListView*>(event.window());
  if (!view)
    return false;
  if (event.commandId() == HSystemMenu::idMinimize)
    view->handleMinimizedEvent();
  if (event.commandId() != HSystemMenu::idClose || view->isClosing())
    return false;
  // Taken either way: a confirmed close ends with the release, which closes the frame.
  prompt(view);
  return true;
}

int KytCTemplateListViewCloseHandler::prompt(KytCTemplateListView* view) {
  return promptClose(*view, closeConfirmed_);
}

unsigned long KytCTemplateListViewCloseMessageHandler::classCounter_ = 0;

KytCTemplateListViewCloseMessageHandler::KytCTemplateListViewCloseMessageHandler()
    : instanceNumber_(++classCounter_) {
  KytCObjectTrace::write(KytCObjectTrace::created, classId, instanceNumber_);
}

KytCTemplateListViewCloseMessageHandler::~KytCTemplateListViewCloseMessageHandler() {
  KytCObjectTrace::write(KytCObjectTrace::destroyed, classId, instanceNumber_);
}

bool KytCTemplateListViewCloseMessageHandler::dispatchHandlerEvent(HEvent& event) {
  if (event.eventId() != HEvent::closeMessage)
    return false;
  auto* view = dynamic_cast<KytCTemplateListView*>(event.window());
  if (!view || view->isClosing())
    return false;
  prompt(view);
  return true;
}

int KytCTemplateListViewCloseMessageHandler::prompt(KytCTemplateListView* view) {
  return promptClose(*view, closeConfirmed_);
}
