// The text view's connections between its controls, its menus, the profile, the find dialog
// and the controller.
#include <kytedit/KytMWTextViewWindow.h>

#include "EditorDialogParts.h"
#include "PartConnections.h"

#include <kytedit/KytMWMessageProcessingController.h>

#include <haldenui/HButtons.h>
#include <haldenui/HFlyOverHelp.h>
#include <haldenui/HFont.h>
#include <haldenui/HHelpWindow.h>
#include <haldenui/HMenu.h>
#include <haldenui/HMultiLineEdit.h>
#include <kytsvc/KytCProfile.h>

const HNotificationId KytMWTextViewWindow::keyHandledId = "KytMWTextViewWindow::keyHandled";
const HNotificationId KytMWTextViewWindow::mouseHandledId = "KytMWTextViewWindow::mouseHandled";

// Collects all connections in connections_ and initialises them together at the end. The controls,
// menu bar, tool bars and parts_ are dereferenced here, so they must exist before the call. The
// controller, profile and find dialog may be missing or change later, so the actions look them up
// and test them when they run.
void KytMWTextViewWindow::makeConnections() {
  using kytedit::onEvent;
  using kytedit::run;
  HKzConnectionList& list = connections_;
  const unsigned long n = id();
  // The window's commands: the menu items, the keys and the tool buttons.
  auto onCommand = [&](unsigned long offset, std::function<void()> action) {
    // Command ids are the window's id plus an offset: with id 11200, offset 47 listens for 11247.
    // All four sources are connected, so an action runs the same way wherever the command is
    // raised.
    kytedit::onCommand(list, {this, menuBar_.get(), editTools_.get(), findTools_.get()}, n + offset,
                       std::move(action));
  };
  list.add(onEvent(*formatted_, HButton::buttonClickId, run([this] { switchToFormattedLayout(0); })));
  onCommand(formattedItem, [this] { switchToFormattedLayout(0); });
  // The view hides itself on its own ready event.
  list.add(onEvent(*this, readyId, run([this] { hide(); })));
  onCommand(relatedDataItem, [this] {
    if (controller_)
      controller_->showZantoRelatedData();
  });
  onCommand(envelopesItem, [this] {
    if (controller_)
      controller_->showEnvelopes();
  });
  list.add(onEvent(*close_, HButton::buttonClickId, run([this] { confirmClose(); })));
  list.add(onEvent(*text_, HTextControl::textId, run([this] { handleChanges(); })));
  parts_->addFlyOverConnections(list, *this, readyId);
  // The frame's close event only tells the controller that the text view is closed; the questions
  // to the operator belong to confirmClose().
  list.add(onEvent(*this, HFrameWindow::closeId, run([this] {
    if (controller_)
      controller_->enableTextViewClosed(1);
  })));
  onCommand(cutTool, [this] { cut(); });
  onCommand(copyTool, [this] { copy(); });
  onCommand(pasteTool, [this] { paste(); });
  onCommand(cutItem, [this] { cut(); });
  onCommand(copyItem, [this] { copy(); });
  onCommand(pasteItem, [this] { paste(); });
  // item is captured by value, so each connection keeps its own number. The action receives the
  // full command id, window id included, not the bare offset.
  for (unsigned long item : {47ul, 48ul, 49ul, 50ul, 46ul})
    onCommand(item, [this, n, item] { addOrRemoveEnvelope(n + item); });
  // Copied into both profile connections below. Without a profile the buttons keep their present
  // view.
  auto toolBarView = [this] {
    if (KytCProfile* p = profile()) {
      editTools_->setButtonView(p->toolBarButtonView());
      findTools_->setButtonView(p->toolBarButtonView());
    }
  };
  list.add(onEvent(parts_->profile(), KytCProfile::toolBarButtonViewId, run(toolBarView)));
  // Covers the exchange of the whole profile, where the connection above covers a changed value
  // within it. An existing find dialog must be pointed at the new profile too.
  list.add(onEvent(parts_->profile(), HKzVariable::targetChangedId, run([this, toolBarView] {
    toolBarView();
    if (findDialog_)
      findDialog_->profileVariable().setTarget(profile());
  })));
  list.add(onEvent(parts_->profile(), KytCProfile::toolbarLocationId, run([this] {
    if (KytCProfile* p = profile())
      showToolBars(p->toolbarLocation());
  })));
  onCommand(closeItem, [this] { confirmClose(); });
  // The help window is looked up when an entry is chosen, so it need not exist yet.
  kytedit::onHelpEntries(onCommand, {helpIndexItem, generalHelpItem, helpOnHelpItem, keysHelpItem},
                         [this] { return parts_->helpWindow(); });
  list.add(onEvent(*this, HWindow::sizeId, run([this] { handleRectangleChanged(); })));
  list.add(onEvent(*this, HWindow::positionId, run([this] { handleRectangleChanged(); })));
  list.add(onEvent(*this, deleteFormattedViewEventId, run([this] { deleteFormattedView(); })));
  // Takes the event itself instead of using run(), because its data decides: only a non-zero value
  // passes the focus on to the message text.
  list.add(onEvent(*this, HWindow::focusId, [this](const HNotificationEvent& e) {
    if (e.eventData().asLong() != 0)
      messageTextSetFocus();
  }));
  onCommand(findItem, [this] { startFindDialog(); });
  onCommand(findTool, [this] { startFindDialog(); });
  list.add(onEvent(*reject_, HButton::buttonClickId, run([this] { rejectClose(); })));
  // The window is placed among its siblings before it takes the focus.
  list.add(onEvent(*this, deferSetFocusId, run([this] {
    positionOnSiblings();
    setFocus();
  })));
  // The status font goes both ways: a font dropped on the info area becomes the profile's.
  list.add(onEvent(infoAreaControl(), HWindow::fontId, run([this] {
    KytCProfile* p = profile();
    const HFont shown = infoAreaControl().font();
    // Written back only if name or point size differs. A font that came from the profile matches
    // on both, so it does not set the profile again; the same name at 10 points instead of 8 does.
    if (p && (p->statusFont().name() != shown.name() || p->statusFont().pointSize() != shown.pointSize()))
      p->setStatusFont(shown);
  })));
  list.add(onEvent(*this, keyHandledId, run([this] { handleChanges(); })));
  list.add(onEvent(*this, mouseHandledId, run([this] { handleMessageTextMouseEvents(); })));
  list.initialize();
}

// The new list replaces the old one before the null test, so connections to an earlier controller
// are dropped even when there is no new one. This has to run again whenever controller_ changes.
void KytMWTextViewWindow::makeControllerConnections() {
  using kytedit::onEvent;
  using kytedit::run;
  controllerConnections_ = std::make_unique<HKzConnectionList>();
  if (!controller_)
    return;
  HStandardNotifier& source = controller_->notifier();
  controllerConnections_->add(onEvent(source, KytMWMessageProcessingController::titleObjectTextId,
                                      run([this] { setTitleText(); })));
  // The deletion is posted and not done here, so it does not happen inside the controller's own
  // notification.
  controllerConnections_->add(onEvent(source, KytMWMessageProcessingController::formattedViewWindowCloseEventId,
                                      run([this] { postDeleteFormattedView(); })));
  controllerConnections_->initialize();
}
