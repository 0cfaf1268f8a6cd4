// Deleting several templates: the operator's choice in the delete-templates dialog, the
// confirmation, and the run that fetches each with its lock and deletes it, in ascending id
// order, then fetches the list again.
#include <kytdesk/KytCTemplateListView.h>

#include <kytcore/KytAPIMessageText.h>

#include <haldenui/HListControls.h>
#include <haldenui/HWindowSystem.h>

#include <string>

namespace {

// Limits how many ids the confirmation question spells out, however many templates were chosen.
constexpr std::size_t listedIds = 50;

// " ID1 ID2 ...": the first fifty, then "... " and the last when there are more.
HString idList(const KytAPIListOfTemplateEntries& entries) {
  // With 52 entries the result holds ids 1 to 50, then "... " and id 52; id 51 is left out. Each
  // id brings its own leading blank, so a non-empty result starts with one.
  std::string ids;
  std::size_t count = 0;
  for (const KytAPITemplateListEntry& entry : entries)
    if (count++ < listedIds)
      ids += " " + entry.id().std();
  if (entries.numberOfElements() > listedIds) {
    HString last;
    for (const KytAPITemplateListEntry& entry : entries)
      last = entry.id();
    ids += "... " + last.std();
  }
  return HString(ids.c_str()).stripTrailing();
}

} // namespace

const HNotificationId KytCTemplateListViewDeleteTemplatesFactoryFactory::newObjectCreatedId =
    "KytCTemplateListViewDeleteTemplatesFactoryFactory::newObjectCreatedId";

// The dialog is fully set up before the event goes out, because takeNewObject gives it the focus
// at once. The caller must delete what is returned.
KytCDeleteTemplatesDialog* KytCTemplateListViewDeleteTemplatesFactoryFactory::create() {
  auto* made = new KytCDeleteTemplatesDialog(KytCDeleteTemplatesDialog::windowId, HWindowSystem::desktopWindow(),
                                             &view_);
  made->setTitleObjectText(view_.deleteDialogTitleText_.text());
  made->setProfile(view_.profile_.target());
  made->setHelpId(KytCDeleteTemplatesDialog::frameHelpId);
  made->enableNotification();
  made->initializePart();
  notifyObservers(HNotificationEvent(newObjectCreatedId, *this, false, HEventData(static_cast<void*>(made))));
  return made;
}

KytCTemplateListView& KytCTemplateListView::m_deleteMore() {
  if (!startingChecks())
    return *this;
  setUserAction(SelectForDelete);
  KytCDeleteTemplatesDialog& dialog = *deleteDialogFactory_.create();
  HComboBox& types = panel_.messageTypeBox();
  HListBox& choice = dialog.deleteTemplatesListBox();
  // The dialog's list is filled in the order of the panel's box, so a position in one is the same
  // position in the other and, further down, in the panel's rows.
  for (unsigned long i = 0; i < types.count(); ++i)
    choice.addAsLast(types.itemText(i).c_str());
  if (types.selection() != HBaseComboBox::notFound) {
    choice.select(types.selection());
    choice.setTop(types.selection());
  }
  dialog.showModally();
  const auto& rows = panel_.messageTypes();
  // The dialog reports positions from 1 and the rows count from 0: position 3 is rows[2].
  // Positions outside the rows are passed over.
  for (long position : dialog.indexSet())
    if (position >= 1 && static_cast<std::size_t>(position) <= rows.size())
      deleteList_.add(KytAPITemplateListEntry(rows[static_cast<std::size_t>(position) - 1]->messageTypeIdentifier(),
                                              HString(), HString(), HString(), HString()));
  if (!deleteList_.isEmpty()) {
    const HString ids = idList(deleteList_);
    const std::size_t count = deleteList_.numberOfElements();
    const HString question =
        count > 1 ? KytAPIMessageText(1609, "kytcmsg.dll", HString(std::to_string(count).c_str()), ids).text()
                  : KytAPIMessageText(1606, "kytcmsg.dll", ids).text();
    // The second button, No, is the default, so a hasty Enter deletes nothing.
    const auto answer = KytCMessageBox(this).show(
        question.c_str(), HMessageBox::yesNoButton | HMessageBox::warningIcon | HMessageBox::defButton2, 0);
    if (answer == HMessageBox::yes)
      startDeleteList();
    else
      deleteList_.removeAll();
    bringForward();
  }
  // The binding is cleared first so that it does not point at the deleted dialog.
  deleteDialog_.setTarget(nullptr);
  delete &dialog;
  return *this;
}

// No reply has come in at this point. Calling handleServerActionCompleted directly takes the first
// step of the run; later steps follow the host's replies or a failed step.
void KytCTemplateListView::startDeleteList() {
  setUserAction(DeleteList);
  pendingAction_ = DeletingList;
  handleApiCriticalActive();
  handleServerActionCompleted();
}

// One step a call: the first entry is fetched with its lock, then deleted and dropped. An entry
// that fails is dropped alone (a failed delete has dropped its entry already) and the run goes on.
void KytCTemplateListView::runDeleteList() {
  // Kept apart because the step below changes pendingAction_. For two templates without failures
  // the calls are: lock the first, delete it, lock the second, delete it, then finish, five in
  // all.
  const std::uint8_t pending = pendingAction_;
  bool dropFirst = false;
  const bool stepped = guarded(
      [&] {
        if (template_.hasTarget()) {
          // Decides what a failing reply costs. A failed lock still has its entry at the front,
          // which must go. After a delete the front entry is already the next template, which must
          // stay.
          dropFirst = pending == LockingListTemplate;
          collectTemplateReply();
        }
        if (pending == DeletingList && deleteList_.isEmpty()) {
          pendingAction_ = NoPendingAction;
          setUserAction(NoAction);
          indicateApiCriticalInactive();
          retrieveTemplateList();
        } else if (pending == DeletingList) {
          dropFirst = true;
          const HString id = deleteList_.begin()->id();
          KytAPITemplate& next = templateFor(nullptr, id);
          buildStatusLine(KytAPIMessageText(1607, "kytcmsg.dll", id).text());
          // Both marks are set before the request goes out, since a doneId that arrives while
          // awaitingTemplate_ is false is ignored.
          pendingAction_ = LockingListTemplate;
          awaitingTemplate_ = true;
          next.retrieve(LOCK);
        } else {
          dropFirst = true;
          awaitingTemplate_ = true;
          template_->purge();
          // The delete has been sent, so the entry is removed here and no longer by the failure
          // path.
          dropFirst = false;
          deleteList_.removeAt(deleteList_.begin());
          pendingAction_ = DeletingList;
        }
      },
      [&] {
        awaitingTemplate_ = false;
        if (dropFirst && !deleteList_.isEmpty())
          deleteList_.removeAt(deleteList_.begin());
        dropLockedTemplate();
      });
  // NoPendingAction after a failure means that the list was used up and a closing step failed, so
  // the run is not started again.
  if (stepped || pendingAction_ == NoPendingAction)
    return;
  pendingAction_ = DeletingList;
  handleApiCriticalActive();
  handleServerActionCompleted();
}
