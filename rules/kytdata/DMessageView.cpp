// The formatted view of a part: built, rebuilt and destroyed through the part's data tree, which
// owns its root and passes the editor's focus, clipboard and expand commands on to it.
#include <kytdata/DMessage.h>
#include <kytcheck/CheckContext.h>
#include <kytdata/DMessageView.h>
#include <kytprim/DRetype.h>

#include <kytdefs/Message.h>
#include <kytdefs/ReferenceWalk.h>
#include <kytdefs/ScreenId.h>
#include <kytdefs/ScreenObjects.h>

#include <kytprim/KytAPIMPMessageError.h>
#include <kytprim/Literals.h>

#include <halden/HException.h>

// Builds or rebuilds the view. Anything that can be refused before the old view goes, such as an
// unknown layout, is looked up first; failures are thrown as HException rather than returned.
void DMessage::buildView(const ScreenMessageMaker& screens, HFrameWindow* frame,
                         HViewPort* viewPort, unsigned long& nextWindowId,
                         KytMWMessageProcessingNotification* notification,
                         HFlyOverHelpHandler* flyOverHelp, const HString& layoutId, int operation,
                         HFont* font, KytCProfile* profile, int onlyFieldsWithData, int expanded) {
  onlyFieldsWithData_ = onlyFieldsWithData;
  if (screens.setFont) screens.setFont(viewPort, font);
  // An empty layoutId falls back to the definition's default layout. With no definition the name
  // stays empty and getScreenList decides.
  HString layoutName = layoutId.isEmpty() && message_ ? message_->defaultLayout() : layoutId;
  operation_ = operation;
  // A list that already exists is kept, so rebuilding the view under operation 3 does not start it
  // afresh.
  if (operation == 3 && !retypeList_) buildRetypeDataList();
  HString error;
  const CMessageControlList* layout = getScreenList(layoutName, error);
  if (!layout) throw HException(error.c_str(), 0);

  // The focused field's reference has to be taken before deleteView destroys the control it comes
  // from. buildMessage receives it below; on a first build it is empty.
  KytAPIFieldReference focus;
  if (screenMessage_)
    if (const DScreen* current = screenMessage_->currentControl())
      focus = current->fieldReference();
  deleteView();
  if (!screens.make) throw HException("", 0);
  screenMessage_ = screens.make(
      ScreenMessageSetup{this, message_, layoutName, layout, KytAPIFieldReference(), frame,
                         viewPort, nextWindowId, notification, flyOverHelp, font, profile, screens.answerBox});
  if (!screenMessage_) throw HException("", 0);
  // After a failed build screenMessage_ stays set, so the next buildView or deleteView still
  // destroys that view.
  if (!screenMessage_->buildMessage(expanded, error, focus)) throw HException(error.c_str(), 0);
}

void DMessage::deleteView() {
  // Clearing the pointer makes a second call harmless and turns the focus, clipboard and expand
  // commands into no-ops until a view is built again.
  if (screenMessage_) screenMessage_->destroy();
  screenMessage_ = nullptr;
}

void DMessage::setFocusByReference(const KytAPIFieldReference& reference) {
  if (screenMessage_) screenMessage_->setFocusByReference(reference, 0, 1, 0);
}

void DMessage::collapseAll() {
  if (screenMessage_) screenMessage_->collapseAll();
}
void DMessage::expandAll() {
  if (screenMessage_) screenMessage_->expandAll();
}
void DMessage::cut() {
  if (screenMessage_) screenMessage_->cut();
}
void DMessage::copy() {
  if (screenMessage_) screenMessage_->copy();
}
void DMessage::paste() {
  if (screenMessage_) screenMessage_->paste();
}

void DMessage::buildRetypeDataList() {
  delete retypeList_;
  // The new list is in place even when there is no definition to fill it, so the test in buildView
  // then finds a list, though an empty one.
  retypeList_ = new DRetypeList;
  if (!message_) return;
  KytAPIFieldReference reference;
  KytAPIMPMessageErrorList errors;
  ReferenceWalk walk(
      reference, errors,
      [this](int& status, const KytAPIFieldReference& r, KytAPIMessageManipulationReport& report) {
        return query(status, r, report);
      });
  walk.setMessage(checkContext());
  walk.setRetypeList(retypeList_);
  message_->buildRetypeDataList(walk);
}
