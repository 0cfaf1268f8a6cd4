// The envelope window's connections between its buttons, menus, tool bars, the notification of
// its screens, the profile, the controller and its two dialogs.
#include <kytedit/KytMWEnvelopeViewWindow.h>

#include "EditorDialogParts.h"
#include "PartConnections.h"

#include <kytedit/KytMWMessageProcessingController.h>
#include <kytedit/KytMWPromptDialog.h>

#include <haldenui/HButtons.h>
#include <haldenui/HFont.h>
#include <haldenui/HHelpWindow.h>
#include <haldenui/HMenu.h>
#include <kytdata/KytMAPI.h>
#include <kytsvc/KytCCommands.h>
#include <kytsvc/KytCProfile.h>

#include <QCoreApplication>

#include <utility>

namespace {

using Notification = KytMWMessageProcessingNotification;

// What the checking errors dialog reads of the controller.
class ControllerForDialog : public KytMWCheckingErrorsController {
public:
  // Keeps only a reference, so the adapter must not outlive the controller; the window drops it
  // whenever the controller changes.
  explicit ControllerForDialog(KytMWMessageProcessingController& controller) : controller_(controller) {}
  DMessage* messagePartData(const HString& partName) override {
    KytMAPI* data = controller_.messagePartData(partName);
    return data ? data->messageData() : nullptr;
  }
  // The list is asked for the key before the element is fetched; for an unknown envelope the
  // result is false and pageHandle stays untouched.
  bool envelopePageHandle(const HString& envelopeId, unsigned long& pageHandle) const override {
    const KytMWEnvelopePageList& pages = controller_.envelopePageList();
    if (!pages.containsElementWithKey(envelopeId))
      return false;
    pageHandle = pages.elementWithKey(envelopeId)->pageHandle();
    return true;
  }
  // The dialog gets 1 or 0 in place of the view pointers, so it learns that a view exists without
  // reaching it.
  int formattedViewAvailable() const override { return controller_.formattedViewAvailable() != nullptr; }
  int textViewAvailable() const override { return controller_.textViewAvailable() != nullptr; }
  int envelopeViewAvailable() const override { return controller_.envelopeViewAvailable() != nullptr; }

private:
  KytMWMessageProcessingController& controller_;
};

// Queues the action on the application object, so it runs from the event loop after the current
// event has returned. The window may be destroyed in between, which is why the guard is asked just
// before the action runs. This check also covers a reference to the window captured inside the
// action.
void afterThisEvent(HWindow& window, std::function<void()> action) {
  const HWindow::Guard alive = window.guard();
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [alive, action = std::move(action)] {
        if (alive.get())
          action();
      },
      Qt::QueuedConnection);
}

} // namespace

void KytMWEnvelopeViewWindow::setMessageProcessingController(KytMWMessageProcessingController* controller) {
  using kytedit::onEvent;
  using kytedit::run;
  // Setting the same controller again must not notify or rebuild the connections.
  if (controller == messageProcessingController())
    return;
  // The base class takes the controller first, so an observer of the notification below already
  // finds the new one through messageProcessingController().
  KytMWMessagePartWindow::setMessageProcessingController(controller);
  notify(messageProcessingControllerId, HEventData(static_cast<void*>(controller)));
  controllerConnections_ = std::make_unique<HKzConnectionList>();
  // The adapter refers to the former controller and has to go with it; with a null controller the
  // window is left with an empty connection list and no adapter.
  dialogController_.reset();
  if (!controller)
    return;
  dialogController_ = std::make_unique<ControllerForDialog>(*controller);
  controllerConnections_->add(
      onEvent(*controller, KytMWMessageProcessingController::titleObjectTextId, run([this] { setTitleText(); })));
  controllerConnections_->add(onEvent(*controller, KytMWMessageProcessingController::checkingErrorsEnvelopesId,
                                      run([this] { openCheckingErrorsDialog(); })));
  controllerConnections_->initialize();
}

void KytMWEnvelopeViewWindow::openCheckingErrorsDialog() {
  KytMWCheckingErrorsDialog* dialog = nullptr;
  // A maker, when set, takes precedence over the built-in dialog. With neither maker nor
  // controller, dialog stays null and the address kept from an earlier dialog is not overwritten.
  if (checkingErrorsMaker_) {
    dialog = checkingErrorsMaker_(*this);
  } else if (KytMWMessageProcessingController* controller = messageProcessingController()) {
    dialog = ::openCheckingErrorsDialog(id() + checkingErrorsFactoryOffset, this,
                                        controller->checkingErrorEnvelopesMessageList(), dialogController_.get(),
                                        nullptr, evwAddress_, partInError_, profile());
  }
  if (dialog)
    setCheckingErrorsDialogAddress(dialog);
}

void KytMWEnvelopeViewWindow::openPromptDialog() {
  DMessage* telex = promptDialogMessage();
  // The maker is called even when there is no telex message and must accept null; the built-in
  // dialog opens only with a message.
  if (promptMaker_) {
    promptMaker_(*this, telex);
    return;
  }
  if (telex)
    showPromptDialog(id() + promptFactoryOffset, this, telex, profile());
}

KytCHelpItems KytMWEnvelopeViewWindow::helpItems() { return {helpIndexItem, generalHelpItem, helpOnHelpItem, keysHelpItem}; }

// A command comes from the frame (its keys), the menu bar or a tool bar. It runs once the event
// that brought it is through: a key typed in an envelope's field must not see that field's
// screen rebuilt under it.
void KytMWEnvelopeViewWindow::connectCommands(HKzConnectionList& list) {
  using Window = KytMWEnvelopeViewWindow;
  using Commands = KytCCommands<Window>;
  // Wraps an operation so that the checking errors flag is cleared after it. The member pointer is
  // captured by value, so the handler stays usable after this function has returned.
  auto thenNoErrors = [](void (Window::*action)()) {
    return [action](Window& window) {
      (window.*action)();
      window.enableCheckingErrors(0);
    };
  };
  // The table is built once, by the first window that connects, and then serves every later one.
  // Its handlers therefore take the window as an argument; capturing this here would tie all
  // windows to the first.
  static const Commands commands = [&] {
    Commands made{
        {onlyFieldsWithDataItem, &Window::setOnlyFieldsWithData},
        {expandItem, &Window::expandEnvelopes},
        {collapseItem, &Window::collapseEnvelopes},
        {expandTool, &Window::expandEnvelopes},
        {collapseTool, &Window::collapseEnvelopes},
        {cutTool, &Window::cut},
        {copyTool, &Window::copy},
        {pasteTool, &Window::paste},
        {cutItem, &Window::cut},
        {copyItem, &Window::copy},
        {pasteItem, &Window::paste},
        {closeItem, [](Window& window) { window.confirmClose(); }},
        {saveItem, thenNoErrors(&Window::saveEnvelopesData)},
        {checkItem, thenNoErrors(&Window::checkEnvelopes)},
        {acceptItem, thenNoErrors(&Window::acceptEnvelopesData)},
    };
    made.withHelp(helpItems(), [](Window& window) { return window.parts_->helpWindow(); });
    // Alt and a letter: the buttons and the page moves.
    for (unsigned long k = 0; letterKeys[k]; ++k)
      made.add(firstLetterKey + k, [letter = letterKeys[k]](Window& window) { window.clickPushButton(letter); });
    return made;
  }();
  // The four sources share one table, and the window's id is passed along as the base of the
  // command ids. The handler is copied into the queued action, while the window is held by
  // reference under the guard of afterThisEvent.
  commands.connect(list, {this, menuBar_.get(), clipboardTools_.get(), expandTools_.get()}, *this, id(),
                   [](Window& window, const Commands::Handler& handler) {
                     afterThisEvent(window, [&window, handler] { handler(window); });
                   });
}

void KytMWEnvelopeViewWindow::makeConnections() {
  using kytedit::onEvent;
  using kytedit::run;
  HKzConnectionList& list = connections();
  const unsigned long n = id();
  connectCommands(list);
  auto onClick = [&](HPushButton& button, std::function<void()> action) {
    list.add(onEvent(button, HButton::buttonClickId, run(std::move(action))));
  };
  // Tells the controller that this view is gone; the controller is looked up when the event comes,
  // since it may have been changed or removed since connecting.
  list.add(onEvent(*this, HFrameWindow::closeId, run([this] {
    if (KytMWMessageProcessingController* controller = messageProcessingController())
      controller->enableEnvelopeViewClosed(1);
  })));
  onClick(*save_, [this] { saveEnvelopesData(); });
  onClick(*cancel_, [this] { confirmClose(); });
  // What the screens of the envelopes allow goes to the menu items, then to the tool buttons.
  const std::pair<HNotificationId, std::pair<unsigned long, bool>> clipboard[] = {
      {Notification::disableCutId, {cutItem, false}},   {Notification::enableCutId, {cutItem, true}},
      {Notification::disableCopyId, {copyItem, false}}, {Notification::enableCopyId, {copyItem, true}},
      {Notification::disablePasteId, {pasteItem, false}}, {Notification::enablePasteId, {pasteItem, true}}};
  // The item and its state are copied into the lambda, because the local array no longer exists
  // when the notification arrives.
  for (const auto& [event, target] : clipboard)
    list.add(onEvent(notification(), event, run([this, n, item = target.first, on = target.second] {
      menuBar_->enableItem(n + item, on);
    })));
  // The tool id is derived from the item id: pasteItem becomes pasteItem - cutItem + cutTool. This
  // gives pasteTool only while the cut, copy and paste ids have the same order and spacing in both
  // groups, so renumber them together.
  for (const auto& [event, target] : clipboard)
    list.add(onEvent(notification(), event, run([this, n, tool = target.first - cutItem + cutTool, on = target.second] {
      clipboardTools_->enableButton(n + tool, on);
    })));
  parts_->addFlyOverConnections(list, *this, readyId);
  // The short fly-over switch goes both ways: the fly-over text's own change is the profile's.
  list.add(onEvent(parts_->flyText(), HKzFlyText::enableId, run([this] {
    KytCProfile* p = profile();
    // Brought to 1 or 0 to be comparable with the profile's value. Writing only a real difference
    // keeps a change that came from the profile from being sent back to it.
    const int on = parts_->flyText().isFlyOverHelpEnabled() ? 1 : 0;
    if (p && p->isShowFlyoverShort() != on)
      p->enableShowFlyoverShort(on);
  })));
  // Passes a change of the handler on as the window's own notification, with the current handler
  // as its data.
  list.add(onEvent(parts_->flyOverHelpHandlerVariable(), HKzVariable::targetChangedId, run([this] {
    notify(flyOverHelpHandlerId, HEventData(static_cast<void*>(parts_->flyOverHelpHandler())));
  })));
  list.add(onEvent(parts_->profile(), KytCProfile::showFlyoverLongId, run([this] { addOrRemoveInfoArea(); })));
  // Both tool bars take the button view from the profile. The lambda serves two events: a changed
  // setting in the profile, and another profile being put in place, where the setting has to be
  // read afresh.
  auto toolBarView = [this] {
    if (KytCProfile* p = profile()) {
      clipboardTools_->setButtonView(p->toolBarButtonView());
      expandTools_->setButtonView(p->toolBarButtonView());
    }
  };
  list.add(onEvent(parts_->profile(), KytCProfile::toolBarButtonViewId, run(toolBarView)));
  list.add(onEvent(parts_->profile(), HKzVariable::targetChangedId, run(toolBarView)));
  // The location goes through showToolBars, which respects a clipboard tool bar hidden for the
  // request kind.
  list.add(onEvent(parts_->profile(), KytCProfile::toolbarLocationId, run([this] {
    if (KytCProfile* p = profile())
      showToolBars(p->toolbarLocation());
  })));
  // The controller shows the window once its pages are built.
  list.add(onEvent(*this, readyId, run([this] { hide(); })));
  onClick(*save_, [this] { enableCheckingErrors(0); });
  list.add(onEvent(*this, messagePartInErrorId, run([this] {
    // The stored address can outlast the dialog, so it is checked with isValid before use.
    if (KytMWCheckingErrorsDialog* dialog = checkingErrorsDialogAddress_; dialog && HWindow::isValid(dialog))
      dialog->setMessagePartInError(partInError_);
  })));
  // A check that finds errors can stop acceptEnvelopesData early with checkingErrors_ still set;
  // clearing it here keeps it from lasting beyond this click.
  onClick(*accept_, [this] {
    acceptEnvelopesData();
    enableCheckingErrors(0);
  });
  list.add(onEvent(notification(), Notification::openPromptId, run([this] { openPromptDialog(); })));
  // The status font goes both ways: a font dropped on the info area becomes the profile's.
  list.add(onEvent(infoAreaControl(), HWindow::fontId, run([this] {
    KytCProfile* p = profile();
    const HFont shown = infoAreaControl().font();
    // Name and point size are compared so that a font the profile already has is not written to it
    // again.
    if (p && (p->statusFont().name() != shown.name() || p->statusFont().pointSize() != shown.pointSize()))
      p->setStatusFont(shown);
  })));
  // Moves and size changes are both recorded, so restoreRectangle_ follows the window in position
  // as well as in extent.
  list.add(onEvent(*this, HWindow::sizeId, run([this] { handleRectangleChanged(); })));
  list.add(onEvent(*this, HWindow::positionId, run([this] { handleRectangleChanged(); })));
  // Only a nonzero value, the gain of the focus, is handled; the loss is ignored.
  list.add(onEvent(*this, HWindow::focusId, [this](const HNotificationEvent& e) {
    if (e.eventData().asLong() != 0)
      handleGotFocusEvent();
  }));
  // Whoever needs the focus after its own event sends deferSetFocusId; the window is raised first
  // and then takes the focus.
  list.add(onEvent(*this, deferSetFocusId, run([this] {
    positionOnSiblings();
    setFocus();
  })));
}
