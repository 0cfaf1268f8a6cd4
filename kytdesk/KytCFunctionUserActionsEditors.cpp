// What the choices and answers do with the function's editors: the messages in process, their
// windows, and the editor's start on a message the host gave.
#include <kytdesk/KytCFunction.h>

#include "FunctionActions.h"

#include <kytconn/KytAPIMessageQueueing.h>
#include <kytedit/KytMWTemplateList.h>

using V = KytCFunctionView;

// The messages in process come with the active messages; until then none is.
int KytCFunction::isMessageStarted(KytAPIMessageListEntry*) { return 0; }

KytCFunction& KytCFunction::restoreView(KytAPIMessageListEntry*) { return *this; }

bool KytCFunction::restoreCreateInProgress() { return false; }

void KytCFunction::actOnEditorWindows(std::uint8_t action, HCnrObj*) {
  KytCFunctionView& view = *view_.target();
  if (action == V::CloseAll && !view.isClosing()) {
    view.enableClosing(1);
    view.closeAllViews(1);
    view.enableClosing(0);
  }
}

void KytCFunction::ensureTemplateList() {
  if (templateList_)
    return;
  templateList_ = std::make_unique<KytMWTemplateList>(server_.target());
  templateList_->enableNotification();
  templateList_->setFunctionId(functions_.begin() != functions_.end() ? functions_.begin()->id() : id_.text());
}

// The editor's start comes with the active messages: the message goes back to the host.
void KytCFunction::startEditor(std::uint8_t) { setMessageQueueing(nullptr); }

void KytCFunction::forgetActiveMessage() {}

void KytCFunction::invalidateActiveMessage() {}

void KytCFunction::forgetEditorStart() {}
