// The formatted view of a part: built, rebuilt and destroyed through the part's data tree, which
// owns its root and passes the editor's focus, clipboard and expand commands on to it.
#include <kytdata/DMessage.h>
#include <kytdata/DMessageView.h>
#include <kytdata/DRetype.h>

#include <kytdefs/Message.h>
#include <kytdefs/ReferenceWalk.h>
#include <kytdefs/ScreenId.h>
#include <kytdefs/ScreenObjects.h>

#include <kytprim/Literals.h>
#include <kytproc/KytAPIMPMessageError.h>

#include <halden/HException.h>

namespace {

// A layout that no screen identifier names.
constexpr int screenLayoutMissing = 2124;

// Default for a program without a screen layer: setting a font has no effect.
void noFont(HViewPort*, HFont*) {}
// Default that makes no screen. With it in place, buildView ends in an exception after the layout
// has been found.
DScreenMessage* noScreen(const ScreenMessageSetup&) { return nullptr; }

// The screen layout of the layout id: null with the selection's text, or with 2124.
const CMessageControlList* screenLayout(const CMessage* message, const HString& layoutId,
                                        DMessage* tree, HString& error) {
  // Each step tolerates a null from the one before, so a missing message, a missing identifier
  // list and an unknown layout all end at the same test below.
  const CScreenIdList* ids = message ? message->screenIdList() : nullptr;
  KytAPIFieldReference reference;
  const CScreenId* chosen =
      ids ? ids->getScreenDefinition(layoutId, reference, tree, error) : nullptr;
  const CMessageControlList* layout = chosen ? chosen->messageScreenList() : nullptr;
  // A text set by the selection is more precise and is kept; 2124 is used only when error is still
  // empty. The caller must therefore pass in an empty error.
  if (!layout && error.isEmpty()) error = getErrorMessage("kytmp", screenLayoutMissing, {layoutId});
  return layout;
}

} // namespace

// The maker is created on first use, so it can be called during static initialisation too. It is
// returned by reference, which lets a screen layer replace both functions.
ScreenMessageMaker& screenMessageMaker() {
  static ScreenMessageMaker maker{&noFont, &noScreen};
  return maker;
}

// Finds the layout first, then swaps the old view for a new one. A missing layout throws before
// deleteView, so the old view stays in place, although the operation and the data filter have
// already been changed.
void DMessage::buildView(HFrameWindow* frame, HViewPort* viewPort, unsigned long& nextWindowId,
                         KytMWMessageProcessingNotification* notification,
                         HFlyOverHelpHandler* flyOverHelp, const HString& layoutId, int operation,
                         HFont* font, KytCProfile* profile, int onlyFieldsWithData, int expanded) {
  onlyFieldsWithData_ = onlyFieldsWithData;
  screenMessageMaker().setFont(viewPort, font);
  // An empty layout id means the default layout of the message. Without a message the id stays
  // empty, and the search below fails.
  HString layoutName = layoutId.isEmpty() && message_ ? message_->defaultLayout() : layoutId;
  operation_ = operation;
  // The list is built for operation 3 only, and just once: later builds reuse it while retypeList_
  // is set.
  if (operation == 3 && !retypeList_) buildRetypeDataList();
  HString error;
  const CMessageControlList* layout = screenLayout(message_, layoutName, this, error);
  if (!layout) throw HException(error.c_str(), 0);

  // The focus is copied out of the old view before that view is destroyed, so the new one can
  // start at the same field. Without an old view or a current control it stays an empty reference.
  KytAPIFieldReference focus;
  if (screenMessage_)
    if (const DScreen* current = screenMessage_->currentControl())
      focus = current->fieldReference();
  deleteView();
  screenMessage_ = screenMessageMaker().make(
      ScreenMessageSetup{this, message_, layoutName, layout, KytAPIFieldReference(), frame,
                         viewPort, nextWindowId, notification, flyOverHelp, font, profile});
  // No text is available here, because the maker reports failure only by returning null. The old
  // view is already gone by now.
  if (!screenMessage_) throw HException("", 0);
  // If building fails, the new root remains in screenMessage_, and the next deleteView or
  // buildView frees it.
  if (!screenMessage_->buildMessage(expanded, error, focus)) throw HException(error.c_str(), 0);
}

// May be called without a view. Resetting the pointer is what lets the focus, clipboard and expand
// commands see that no view exists.
void DMessage::deleteView() {
  delete screenMessage_;
  screenMessage_ = nullptr;
}

// Like the commands that follow, this does nothing while no view is built.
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

// Replaces the list with a new one filled from the definition. Without a message the list is empty
// but not null, so buildView does not try to build it again.
void DMessage::buildRetypeDataList() {
  delete retypeList_;
  retypeList_ = new DRetypeList;
  if (!message_) return;
  KytAPIFieldReference reference;
  KytAPIMPMessageErrorList errors;
  ReferenceWalk walk(
      reference, errors,
      [this](int& status, const KytAPIFieldReference& r, KytAPIMessageManipulationReport& report) {
        // The walk looks into the data through this function, so the definition needs no access to
        // the tree. It captures this, which is sound because the walk ends with the method.
        return query(status, r, report);
      });
  walk.setMessage(this);
  message_->buildRetypeDataList(walk);
}
