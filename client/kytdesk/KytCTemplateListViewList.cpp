// The template window's list: fetching it, showing it in the panel, the offer to delete what the
// rules cannot show, and the common start of the operator's actions.
#include <kytdesk/KytCTemplateListView.h>

#include "StatusLineText.h"

#include <haldenui/HListControls.h>
#include <kytconn/KytAPIServer.h>
#include <kytcore/KytAPIMessageText.h>

#include <string>

namespace {

// Eight counts characters of the raw text, before any stripping. keyOf cuts first and strips
// second, so leading blanks use up key positions: three blanks before "ABCDEFGH" would leave
// "ABCDE".
constexpr std::size_t keyLength = 8;

// A template's key: the first eight characters of the text, without their blanks.
HString keyOf(const HString& text) { return text.subString(1, keyLength).stripLeading().stripTrailing(); }

// These hosts keep templates the rules do not define on purpose: nothing is offered for them.
bool offersDeletion(KytAPIServer* server) {
  // Without a server the type is a blank, which is none of the excluded letters, so deletion is
  // offered.
  const char type = server ? server->type() : ' ';
  return type != 'I' && type != 'C' && type != 'V';
}

} // namespace

void KytCTemplateListView::setActionButtons(bool on) {
  for (HPushButton* button : {&display_, &edit_, &delete_})
    button->enable(on);
}

void KytCTemplateListView::clearPanel() {
  for (HComboBox* box : {&panel_.messageTypeBox(), &panel_.applicationBox(), &panel_.categoryBox()})
    box->setText("");
  panel_.clear();
}

KytCTemplateListView& KytCTemplateListView::retrieveTemplateList() {
  // Set before the request goes out, so startingChecks turns the operator's actions away until the
  // reply, or a failure to send, resets it.
  pendingAction_ = RetrievingList;
  indicateApiCriticalActive();
  // Asked before the request: once it is out, asking would wait for the reply.
  bool none = false;
  const bool sent = guarded([&] {
    none = templateList_.target()->templates().numberOfElements() == 0;
    buildStatusLine(KytAPIMessageText(1603, "kytcmsg.dll").text());
    awaitingList_ = true;
    templateList_.target()->retrieve(HString());
  });
  if (!sent) {
    // Nothing is on its way: the window stays usable.
    awaitingList_ = false;
    pendingAction_ = NoPendingAction;
  }
  // Only a list that was empty before the request clears the panel and disables the buttons.
  // Otherwise the earlier entries stay on show until the reply replaces them.
  if (sent && none) {
    setActionButtons(false);
    clearPanel();
  }
  return *this;
}

KytCTemplateListView& KytCTemplateListView::handleRetrievedTemplateList() {
  HString report;
  KytAPIListOfTemplateEntries undisplayable;
  const bool shown = guarded([&] {
    KytMWTemplateList& list = *templateList_.target();
    // A reply that brought no list closes the window before the time, status line or panel is
    // touched.
    if (!list.retrieved()) {
      indicateApiCriticalInactive();
      close();
      return;
    }
    lastRetrievalTime_.setText(kytdesk_detail::timeNow());
    buildStatusLine();
    if (list.templates().numberOfElements() == 0) {
      clearPanel();
    } else {
      list.createDisplayableTemplateList(applications_, report, undisplayable);
      panel_.clear();
      panel_.update(list.displayableTemplateList(), 1);
      setActionButtons(true);
    }
    indicateApiCriticalInactive();
    // Reset before the prompt, because a yes there runs startDeleteList, and a later reset would
    // wipe any pending action recorded by it.
    pendingAction_ = NoPendingAction;
    if (offersDeletion(server_.target()))
      promptUndisplayable(report, undisplayable);
    bringForward();
  });
  if (!shown) {
    pendingAction_ = NoPendingAction;
    bringForward();
  }
  return *this;
}

void KytCTemplateListView::promptUndisplayable(const HString& report, const KytAPIListOfTemplateEntries& undisplayable) {
  if ((report.isEmpty() && undisplayable.numberOfElements() == 0) || invalidTemplatesPrompted_)
    return;
  if (!report.isEmpty()) {
    KytCMessageBox(this).show(report.c_str(), HMessageBox::okButton | HMessageBox::warningIcon, 0);
    bringForward();
  }
  std::string ids;
  for (const KytAPITemplateListEntry& entry : undisplayable)
    ids += entry.id().std() + " ";
  const HString question = KytAPIMessageText(1608, "kytcmsg.dll", HString(ids.c_str())).text();
  // The second button is the default, so pressing Enter without reading does not delete.
  const auto answer = KytCMessageBox(this).show(
      question.c_str(), HMessageBox::yesNoButton | HMessageBox::warningIcon | HMessageBox::defButton2, 0);
  // Set once the question has been answered, whatever the answer, so fetching the list again does
  // not repeat it while the flag stands.
  invalidTemplatesPrompted_ = 1;
  if (answer == HMessageBox::yes) {
    // The caller's list is a local of handleRetrievedTemplateList, so the entries go into the
    // member before the deletion starts.
    deleteList_ = undisplayable;
    startDeleteList();
  }
  bringForward();
}

bool KytCTemplateListView::selectTypedTemplate() {
  HComboBox& box = panel_.messageTypeBox();
  HString typed = box.text();
  // Leading blanks go before the cut, so a key typed after blanks keeps its full eight characters.
  const HString key = keyOf(typed.stripLeading());
  box.setText(key.c_str());
  // The first item with the same key wins. An empty key matches nothing, not even a blank item.
  for (unsigned long i = 0; i < box.count(); ++i)
    if (!key.isEmpty() && keyOf(box.itemText(i)) == key) {
      box.select(i);
      return true;
    }
  return false;
}

bool KytCTemplateListView::startingChecks() {
  if (pendingAction_ != NoPendingAction) {
    messageBox_->show(KytAPIMessageText(1604, "kytcmsg.dll"), 0);
    if (KytMWMessageProcessingController* editor = controller_.target())
      editor->restoreViews();
    return false;
  }
  // A selection in the list takes precedence over typed text. The second check below sees whether
  // the typed key produced a selection.
  if (!panel_.selectedMessageType())
    selectTypedTemplate();
  if (!panel_.selectedMessageType()) {
    messageBox_->show(KytAPIMessageText(1605, "kytcmsg.dll"), 0);
    return false;
  }
  return true;
}

KytCTemplateListView& KytCTemplateListView::processUserAction() {
  if (startingChecks() && userAction_ == Edit)
    fetchChosenTemplate(LOCK);
  return *this;
}
