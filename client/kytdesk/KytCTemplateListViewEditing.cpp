// The template window's work on one template: display, edit and delete through the editor, the
// host request that carries out the editor's result, and the panel kept in step with a delete.
#include <kytdesk/KytCTemplateListView.h>

#include <kytcore/KytAPIMessage.h>
#include <kytcore/KytAPIMessageText.h>
#include <kytdata/MessageTitleList.h>
#include <kytsvc/KytCPostHandler.h>

#include <haldenui/HListControls.h>

#include <string>

namespace {

using Editor = KytMWMessageProcessingController;

// The actions the editor offers for a template.
std::unique_ptr<HSet<HString>> templateKeys(bool edit) {
  // Display offers the check alone; edit adds delete and save, which need the template locked.
  auto keys = std::make_unique<HSet<HString>>();
  keys->add(HString(Editor::actionCheckTemplate));
  if (edit) {
    keys->add(HString(Editor::actionDelete));
    keys->add(HString(Editor::actionSaveTemplate));
  }
  return keys;
}

// Turns the box's index from 0 into a position from 1, which leaves 0 free for "nothing selected":
// index 4 becomes 5.
long selectedPosition(const HComboBox& box) {
  return box.selection() == HBaseComboBox::notFound ? 0 : static_cast<long>(box.selection()) + 1;
}

} // namespace

const HNotificationId KytCTemplateListViewTemplateFactoryFactory::newObjectCreatedId =
    "KytCTemplateListViewTemplateFactoryFactory::newObjectCreatedId";
const HNotificationId KytCTemplateListViewMpcFactoryFactory::newObjectCreatedId =
    "KytCTemplateListViewMpcFactoryFactory::newObjectCreatedId";

// The new template reaches the window through the event, and takeNewObject makes the window its
// owner, so callers must not delete the returned pointer. An id is set only when messageType_ has
// a target; templateFor fills it in either way.
KytAPITemplate* KytCTemplateListViewTemplateFactoryFactory::create() {
  auto* made = new KytAPITemplate(view_.server_.target(), HString(), HString());
  made->setLockOption(LOCK);
  if (KytMWTemplateList* list = view_.templateList_.target())
    made->setFunctionId(list->functionId());
  if (KytMWMessageType* entry = view_.messageType_.target())
    made->setTemplateId(entry->messageTypeIdentifier());
  made->enableNotification();
  notifyObservers(HNotificationEvent(newObjectCreatedId, *this, false, HEventData(static_cast<void*>(made))));
  return made;
}

// Profiles, owning window and title are set before initializePart. As with the template, ownership
// passes to the window during notifyObservers.
KytMWMessageProcessingController* KytCTemplateListViewMpcFactoryFactory::create() {
  auto* made = new KytMWMessageProcessingController();
  made->setProfile(view_.profile_.target());
  made->setProfileForFunction(view_.profileForFunction_.target());
  made->setOwningWindow(&view_);
  made->setTitleObjectText(view_.editorTitleText_.text());
  made->enableNotification();
  made->initializePart();
  notifyObservers(HNotificationEvent(newObjectCreatedId, *this, false, HEventData(static_cast<void*>(made))));
  return made;
}

// One template object serves request after request and is made only when none is bound.
// messageType_ has a target just for the length of create(), which reads it. templateList_ must be
// bound, as its function id is used here.
KytAPITemplate& KytCTemplateListView::templateFor(KytMWMessageType* entry, const HString& templateId) {
  if (!template_.hasTarget()) {
    messageType_.setTarget(entry);
    templateFactory_.create();
    messageType_.setTarget(nullptr);
  }
  // Set on every call, because a reused object still carries the id of the template before.
  template_->setFunctionId(templateList_.target()->functionId());
  template_->setTemplateId(templateId);
  return *template_.target();
}

// Needs a selected row. The result arrives later as doneId and is handled according to the
// userAction_ that the caller has set beforehand.
void KytCTemplateListView::fetchChosenTemplate(KytAPILockOptions lock) {
  KytMWMessageType* chosen = panel_.selectedMessageType();
  const bool sent = guarded([&] {
    KytAPITemplate& fetched = templateFor(chosen, chosen->messageTypeIdentifier());
    // Step and flag come before the request, so that a reply raised from within retrieve() is
    // already recognised as an awaited one.
    pendingAction_ = RetrievingTemplate;
    awaitingTemplate_ = true;
    fetched.retrieve(lock);
  });
  // A request that never left holds nothing: the window takes the next action.
  if (!sent) {
    awaitingTemplate_ = false;
    pendingAction_ = NoPendingAction;
  }
}

// done() raises doneId again, and takingTemplateReply_ keeps the dispatcher from treating that as
// a new reply. The flag must also be cleared when done() throws; otherwise all later replies would
// be ignored.
int KytCTemplateListView::collectTemplateReply() {
  takingTemplateReply_ = true;
  try {
    const int done = template_->done();
    takingTemplateReply_ = false;
    return done;
  } catch (...) {
    takingTemplateReply_ = false;
    throw;
  }
}

// Gives up the template object after a failure if it is still locked, so that the next templateFor
// starts with a new one. In any other state the object is kept for reuse.
void KytCTemplateListView::dropLockedTemplate() {
  KytAPITemplate* held = template_.target();
  if (!held)
    return;
  try {
    const KytAPITemplate::ProcessState state = held->state();
    // If the state cannot be read and state() throws, the code goes on past the catch and drops
    // the object as well.
    if (state != KytAPITemplate::locked && state != KytAPITemplate::lockedChanged)
      return;
  } catch (const HException&) {
  }
  awaitingTemplate_ = false;
  // Silenced and unbound before it is destroyed, so no late event or binding leads to a dead
  // object.
  held->disableNotification();
  template_.setTarget(nullptr);
  ownTemplate_.reset();
}

KytCTemplateListView& KytCTemplateListView::m_display() {
  if (!startingChecks())
    return *this;
  setUserAction(Display);
  fetchChosenTemplate(NOLOCK);
  return *this;
}

KytCTemplateListView& KytCTemplateListView::m_edit() {
  if (!startingChecks())
    return *this;
  setUserAction(Edit);
  return *this;
}

// Asks first, then fetches with a lock; completeDeleteOne sends the delete itself when that reply
// is in. Answering anything but Yes sends nothing and leaves pendingAction_ as it was.
KytCTemplateListView& KytCTemplateListView::m_delete() {
  if (!startingChecks())
    return *this;
  setUserAction(Delete);
  const HString id = panel_.selectedMessageType()->messageTypeIdentifier();
  const HString question = KytAPIMessageText(1606, "kytcmsg.dll", id).text();
  if (messageBox_->show(question.c_str(), HMessageBox::yesNoButton | HMessageBox::warningIcon | HMessageBox::defButton2,
                        0) != HMessageBox::yes)
    return *this;
  fetchChosenTemplate(LOCK);
  return *this;
}

// userAction_ names the operation and pendingAction_ the step it has reached. Besides replies,
// startDeleteList and the cancel of a display call it directly, so a case cannot assume that a
// reply is there to collect.
KytCTemplateListView& KytCTemplateListView::handleServerActionCompleted() {
  switch (userAction_) {
  case Display:
  case Edit:
    if (pendingAction_ == RetrievingTemplate)
      openEditor();
    else
      completeEditorResult();
    break;
  // Sharing the case lets a single delete finish even if its reply comes after m_deleteMore has
  // changed the action to SelectForDelete.
  case SelectForDelete:
  case Delete:
    completeDeleteOne();
    break;
  case DeleteList:
    if (pendingAction_ == DeletingList || pendingAction_ == LockingListTemplate)
      runDeleteList();
    break;
  default:
    break;
  }
  return *this;
}

// Collecting the reply comes first: if the fetch failed, that throws before any editor is made or
// changed.
void KytCTemplateListView::openEditor() {
  guarded(
      [&] {
        collectTemplateReply();
        if (!controller_.hasTarget()) {
          // The editor's title is the part of the window's title before " - ": "Templates - HOST1"
          // gives "Templates". Without that separator, find returns npos and the whole title is
          // used.
          const std::string title = title_.objectText().std();
          editorTitleText_.setText(HString(title.substr(0, title.find(" - ")).c_str()));
          controllerFactory_.create()->createMessageProcessingAPI(workingStorage_, server_.target(), user_.target(),
                                                                 anchors_);
        }
        KytMWMessageProcessingController& editor = *controller_.target();
        // The editor lets go of the old ones before they go.
        auto message = std::make_unique<KytAPIMessage>(template_->message());
        // The editor works on a copy of the host's message. Its changes reach template_ only when
        // handleTemplateProcessed sets them for a replace.
        editor.setMessage(message.get());
        editorMessage_ = std::move(message);
        auto keys = templateKeys(userAction_ == Edit);
        editor.setQueueRelatedData(keys.get());
        editorKeys_ = std::move(keys);
        const std::string info = template_->templateId().std() + " - " + template_->info().std();
        editor.setTemplateInfo(HString(info.c_str()));
        // Set before the editor starts, so that the step is right if the editor reports back
        // during the call.
        pendingAction_ = TemplateInEditor;
        if (userAction_ == Edit)
          editor.editTemplate();
        else
          editor.displayTemplate();
      },
      [&] {
        pendingAction_ = NoPendingAction;
        dropLockedTemplate();
        // An editor that never got its processing cannot be reused.
        if (controller_.hasTarget() && !controller_->messageProcessingAPI())
          deleteController();
      });
}

// Turns the way the operator left the editor into the next host request. The editor stays open
// meanwhile; completeEditorResult closes it once the outcome is known.
KytCTemplateListView& KytCTemplateListView::handleTemplateProcessed() {
  KytMWMessageProcessingController* editor = controller_.target();
  if (!editor || !template_.hasTarget())
    return *this;
  const KytMAPI::RequestType kind = editor->requestType();
  const Editor::UserAction action = editor->messageProcessed();
  auto send = [&](std::uint8_t pending, KytAPITemplate& (KytAPITemplate::*request)()) {
    pendingAction_ = pending;
    awaitingTemplate_ = true;
    (template_.target()->*request)();
  };
  // A request that never left goes back to the editor, which stays open for another try.
  guarded(
      [&] {
        if (kind == KytMAPI::RequestEdit) {
          // A save without changes is treated like a cancel: the lock is released and nothing is
          // written. Only a changed message goes on to replace.
          if (action == Editor::Cancel || (action == Editor::Save && !editor->isMessageChanged())) {
            send(ReleasingTemplate, &KytAPITemplate::release);
          } else if (action == Editor::Delete) {
            send(PurgingTemplate, &KytAPITemplate::purge);
          } else if (action == Editor::Save) {
            template_->setMessage(*editor->message());
            send(ReplacingTemplate, &KytAPITemplate::replace);
          }
        } else if (kind == KytMAPI::RequestDisplay && action == Editor::Cancel) {
          // A display was fetched with NOLOCK, so there is no lock to give back. The step is
          // marked as releasing and completed at once, without a host request.
          pendingAction_ = ReleasingTemplate;
          handleServerActionCompleted();
        }
      },
      [&] {
        awaitingTemplate_ = false;
        pendingAction_ = TemplateInEditor;
      });
  return *this;
}

// The editor's deletion is posted, not done here, because the call can come from within the
// editor's own messageProcessed event, as when a display is cancelled. Deleting it then would
// destroy an object still in use.
void KytCTemplateListView::closeEditor(const HString& reference) {
  if (KytMWMessageProcessingController* editor = controller_.target())
    editor->completeProcessingOfMessage(reference, HString(), Editor::ResponseOkLeave, HString());
  KytCPostHandler::postNotification(*this, *this, deleteMpcId);
}

void KytCTemplateListView::completeEditorResult() {
  KytMWMessageProcessingController* editor = controller_.target();
  // Held in a local because the steps below reset pendingAction_, while the failure path must
  // still know which request was answered.
  const std::uint8_t pending = pendingAction_;
  if (userAction_ == Display && pending == ReleasingTemplate) {
    guarded(
        [&] {
          closeEditor(editor ? editor->messageReference() : HString());
          if (isVisible())
            bringForward();
          pendingAction_ = NoPendingAction;
        },
        [&] { pendingAction_ = NoPendingAction; });
    return;
  }
  // Other steps, such as TemplateInEditor, have no result to complete and are left alone.
  if (userAction_ != Edit ||
      (pending != ReleasingTemplate && pending != ReplacingTemplate && pending != PurgingTemplate))
    return;
  // A failed release ends the edit; a failed replace or purge goes back to the open editor.
  guarded(
      [&] {
        // Must come before closeEditor: if the host refused a replace or purge, this throws and
        // the editor is still open with the operator's text.
        collectTemplateReply();
        if (pending == ReleasingTemplate) {
          closeEditor(template_->templateId());
          pendingAction_ = NoPendingAction;
          if (isVisible())
            bringForward();
          return;
        }
        closeEditor(editor ? editor->messageReference() : HString());
        pendingAction_ = NoPendingAction;
        // Only a purge takes a row off the panel; after a replace the row stays.
        if (pending == PurgingTemplate)
          deleteTemplateEntry();
      },
      [&] { pendingAction_ = pending == ReleasingTemplate ? NoPendingAction : TemplateInEditor; });
}

// Runs twice for one delete. The reply to the locked fetch sends the purge, and the reply to the
// purge removes the row.
void KytCTemplateListView::completeDeleteOne() {
  if (pendingAction_ == RetrievingTemplate) {
    guarded(
        [&] {
          collectTemplateReply();
          pendingAction_ = PurgingTemplate;
          awaitingTemplate_ = true;
          template_->purge();
        },
        [&] {
          awaitingTemplate_ = false;
          pendingAction_ = NoPendingAction;
          dropLockedTemplate();
        });
  } else if (pendingAction_ == PurgingTemplate) {
    guarded(
        [&] {
          collectTemplateReply();
          pendingAction_ = NoPendingAction;
          deleteTemplateEntry();
        },
        [&] { pendingAction_ = NoPendingAction; });
  }
}

// The row of the purged template, which need not be the one chosen now: the window stays usable
// while the host works.
KytCTemplateListView& KytCTemplateListView::deleteTemplateEntry() {
  HComboBox& box = panel_.messageTypeBox();
  const HString id = template_.hasTarget() ? template_->templateId() : HString();
  const auto& rows = panel_.messageTypes();
  // The selected row is tried first, and the rows are searched only if it is another template. p
  // counts from 1, and 0 means not found, in which case the panel is left as it is.
  long p = selectedPosition(box);
  if (p == 0 || rows[static_cast<std::size_t>(p) - 1]->messageTypeIdentifier() != id) {
    p = 0;
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (rows[i]->messageTypeIdentifier() == id)
        p = static_cast<long>(i) + 1;
  }
  if (p == 0)
    return *this;
  // row refers to an object held through the panel's rows, so the entry in the tree is removed
  // while row can still be read, before removeMessageType.
  const KytMWMessageType& row = *rows[static_cast<std::size_t>(p) - 1];
  if (DMessageApplicationList* tree = panel_.messageApplicationList()) {
    DMessageCategoryList& categories = tree->categoryListReference();
    if (categories.containsElementWithKey(row.owningCategory()))
      categories.elementWithKey(row.owningCategory())
          .messageListReference()
          .removeElementWithKey(DMessageId(row.messageTypeIdentifier()));
  }
  panel_.removeMessageType(p);
  // Counted after the removal. Deleting row 2 of 5 leaves n = 4 and selects index 1, the row that
  // moved up. Deleting row 5 of 5 selects index 3, the new last row.
  const long n = static_cast<long>(panel_.messageTypes().size());
  if (n == 0)
    box.setText("");
  else
    box.select(static_cast<unsigned long>(n < p ? n : p) - 1);
  return *this;
}

// If this window is minimized too, the usual handling applies at once. Otherwise the window is
// brought forward by a posted id, after the editor's own event has been handled.
KytCTemplateListView& KytCTemplateListView::handleMpcMinimizedEvent() {
  if (isMinimized())
    return handleMinimizedEvent();
  KytCPostHandler::postNotification(*this, *this, mpcMinimizedId);
  return *this;
}

KytCTemplateListView& KytCTemplateListView::handleDeleteMpc() {
  deleteController();
  return *this;
}

// The order matters: silence the editor, unbind it, destroy it, and only then free the message and
// the action keys, to which it was given plain pointers.
void KytCTemplateListView::deleteController() {
  if (KytMWMessageProcessingController* editor = controller_.target())
    editor->disableNotification();
  controller_.setTarget(nullptr);
  ownController_.reset();
  editorMessage_.reset();
  editorKeys_.reset();
}
