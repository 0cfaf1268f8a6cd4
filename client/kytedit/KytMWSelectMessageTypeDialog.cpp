/*
 * Lets the user pick a message type or a template and has the controller create a message from it.
 * One panel serves both modes: message types come from the list given to create, templates from
 * the controller's template list, which is requested and then shown when its retrieved
 * notification arrives. initializePart wires buttons, profiles and panel to the methods, and
 * initializeWindow then fills the panel in the mode last used. The function profile keeps a
 * separate set of positions for each mode, swapped when the mode changes. requestPending_ admits
 * one template request at a time, and userActionProcessing_ holds off further actions while one
 * runs.
 */
#include <kytedit/KytMWSelectMessageTypeDialog.h>

#include <kytedit/KytMWSelectMessageTypeController.h>
#include <kytedit/KytMWTemplateList.h>

#include "PartConnections.h"

#include <kytconn/KytAPIServer.h>
#include <kytcore/KytAPIException.h>
#include <kytprim/Literals.h>
#include <kytsvc/KytCConnections.h>
#include <kytsvc/KytCFrameHandler.h>
#include <kytsvc/KytCMessageBox.h>
#include <kytsvc/KytCPostHandler.h>
#include <kytsvc/KytCProfile.h>
#include <kytsvc/KytCProfileForFunction.h>
#include <kytsvc/WaitPointer.h>

#include <haldenui/HButtons.h>
#include <haldenui/HCanvas.h>
#include <haldenui/HEvent.h>
#include <haldenui/HHelpWindow.h>
#include <haldenui/HListControls.h>
#include <haldenui/HResourceId.h>
#include <haldenui/HStaticControls.h>
#include <haldenui/HWindowSystem.h>
#include <loomkit/HKzMnemonicString.h>

#include <halden/HException.h>

// Joins the class prefix and the name into one literal: KYT_DIALOG_ID(profile) gives
// "KytMWSelectMessageTypeDialog::profile".
#define KYT_DIALOG_ID(name) "KytMWSelectMessageTypeDialog::" #name

const HNotificationId KytMWSelectMessageTypeDialog::readyId = KYT_DIALOG_ID(readyId);
const HNotificationId KytMWSelectMessageTypeDialog::messageApplicationListId =
    KYT_DIALOG_ID(messageApplicationList);
const HNotificationId KytMWSelectMessageTypeDialog::messageTypeModeId = KYT_DIALOG_ID(messageTypeMode);
const HNotificationId KytMWSelectMessageTypeDialog::userActionProcessingId =
    KYT_DIALOG_ID(userActionProcessing);
const HNotificationId KytMWSelectMessageTypeDialog::stdAddressId = KYT_DIALOG_ID(stdAddress);
const HNotificationId KytMWSelectMessageTypeDialog::messageProcessingControllerId =
    KYT_DIALOG_ID(messageProcessingController);
const HNotificationId KytMWSelectMessageTypeDialog::profileId = KYT_DIALOG_ID(profile);
const HNotificationId KytMWSelectMessageTypeDialog::profileForFunctionId = KYT_DIALOG_ID(profileForFunction);
const HNotificationId KytMWSelectMessageTypeDialog::selectBasePartId = KYT_DIALOG_ID(selectBasePart);
const HNotificationId KytMWSelectMessageTypeDialog::messageTypeRadioButtonId = KYT_DIALOG_ID(messageTypeRadioButton);
const HNotificationId KytMWSelectMessageTypeDialog::selectMessageTypeHelpWindowId =
    KYT_DIALOG_ID(selectMessageTypeHelpWindow);

namespace {

constexpr const char* messageLibrary = "kytmpeu_";
constexpr std::size_t keyLength = 8;

HString resourceText(unsigned long id) { return HResourceId(id, "kytresus").string(); }
HString buttonText(unsigned long id) { return HKzMnemonicString::translateMnemonic(resourceText(id)); }

// Wraps a numbered message as an exception, so that conditions found here can be shown or thrown
// through the same paths as errors from below.
HException messageException(int number, const std::vector<HString>& inserts = {}) {
  return HException(getErrorMessage(messageLibrary, number, inserts).c_str(), 0,
                    HException::unrecoverable);
}

// An unset list counts as empty, so callers need no separate null test.
bool isEmpty(const DMessageApplicationList* list) { return list == nullptr || list->isEmpty(); }

// The key of an item or a typed text: the first eight characters without their blanks.
HString keyOf(HString text) {
  // The cut comes before the stripping: "ABC     Title" is cut to "ABC" and five blanks, then
  // becomes "ABC". Leading blanks use up some of the eight characters, so a typed text has to be
  // stripped before it is passed in.
  return text.subString(1, keyLength).stripLeading().stripTrailing();
}

// Keeps an attribute of a profile variable and a window alike both ways, and copies the
// profile's value anew whenever the variable gets another profile.
class ProfileBinding : public KytCAttributeBinding {
public:
  ProfileBinding(HKzVariable& profile, HNotificationId profileId, HStandardNotifier& window,
                 HNotificationId windowId, Copy toWindow, Copy toProfile)
      : KytCAttributeBinding(profile, profileId, window, windowId, std::move(toWindow), std::move(toProfile)),
        profile_(&profile) {}
  int checkEvent(const HNotificationEvent& event) override {
    // A new target is not a change of the attribute itself, so it is answered here as one;
    // otherwise a profile set after the binding was made would not reach the window by this route.
    if (&event.notifier() == profile_ && event.notificationId() == HKzVariable::targetChangedId)
      return copyToTarget;
    return KytCAttributeBinding::checkEvent(event);
  }

private:
  // Kept to recognise the sender by address.
  HStandardNotifier* profile_;
};

} // namespace

// Returning true consumes the command, so while an action is being processed no system command
// gets through, closing included. Otherwise a close does what Cancel does first, saving the
// positions before the panel is cleared, and false lets the command take its course.
bool KytMWSelectMessageTypeCommandHandler::systemCommand(HCommandEvent& event) {
  auto* dialog = dynamic_cast<KytMWSelectMessageTypeDialog*>(event.window());
  if (dialog == nullptr) return false;
  if (dialog->isUserActionProcessing()) return true;
  if (event.commandId() == HSystemMenu::idClose) {
    dialog->saveSelectionPositions();
    dialog->clearBasePart();
  }
  return false;
}

KytMWSelectMessageTypeCommandHandler&
KytMWSelectMessageTypeCommandHandler::handleClosingOf(KytMWSelectMessageTypeDialog& dialog) {
  handleEventsFor(&dialog);
  return *this;
}

// F5 is consumed in both modes, though with message types shown refreshTemplates returns without
// doing anything.
bool KytMWSelectMessageTypeMessageTypeKeyboardHandler::virtualKeyPress(HKeyboardEvent& event) {
  if (event.virtualKey() != HKeyboardEvent::f5) return false;
  dialog_->refreshTemplates();
  return true;
}

// The object outlives its window's closing because create hands it out in a unique_ptr; deletion
// on close would free it twice. build must come before init, which already uses the panel, the
// Refresh button and the fly-over texts.
KytMWSelectMessageTypeDialog::KytMWSelectMessageTypeDialog(unsigned long id, HWindow* parent,
                                                           HWindow* owner, const HRectangle& rect,
                                                           const HFrameWindow::Style& style,
                                                           const char* title)
    : HFrameWindow(id, parent, owner, rect, style, title ? title : "") {
  setDestroyOnClose(false);
  build();
  init();
}

KytMWSelectMessageTypeDialog::~KytMWSelectMessageTypeDialog() {
  // Gone before the frame, whose removal would otherwise tell it of the detached child.
  if (isExtension(infoArea_.get())) removeExtension(infoArea_.get());
  keyboardHandler_.reset();
  commandHandler_.reset();
  postHandler_.reset();
  frameHandler_.reset();
  // The controller is borrowed. It must outlive the dialog, or be replaced through
  // setMessageProcessingController first, for this call to reach a live object.
  if (controller_ != nullptr) controller_->controllerNotifier().removeObserver(*this);
  templateList_.removeObserver(*this);
  functionProfile_.removeObserver(*this);
  profile_.removeObserver(*this);
  panel_->removeObserver(*this);
}

// Creates the controls and handlers and lays them out, without connecting them yet. Child ids are
// the frame's id plus a small offset, so with the id 10300 used by create the OK button is 10306.
void KytMWSelectMessageTypeDialog::build() {
  const unsigned long n = id();
  client_ = std::make_unique<HMultiCellCanvas>(clientId, this, this);
  setClient(client_.get());
  HMultiCellCanvas& c = *client_;
  group_ = std::make_unique<HGroupBox>(n + 10, &c, &c);
  group_->setText(resourceText(14012).c_str());
  messageTypeRadio_ = std::make_unique<HRadioButton>(
      n + 2, &c, &c, HRectangle(), HRadioButton::visible | HWindow::group | HWindow::tabStop);
  messageTypeRadio_->setText(buttonText(14002));
  messageTypeRadio_->setHelpId(13921);
  // Matches the mode that init sets; the radio buttons and messageTypeMode_ are separate states
  // that have to agree at the start.
  messageTypeRadio_->select();
  templateRadio_ = std::make_unique<HRadioButton>(n + 3, &c, &c, HRectangle(),
                                                  HRadioButton::visible | HWindow::tabStop);
  templateRadio_->setText(buttonText(14003));
  templateRadio_->setHelpId(13922);
  panel_ = std::make_unique<KytMWSelectTypeBasePart>(n + 4, &c, &c);
  buttons_ = std::make_unique<HSetCanvas>(n + 5, &c, &c);
  auto button = [&](unsigned long id, unsigned long text, unsigned long helpId, const HStyle& style) {
    auto b = std::make_unique<HPushButton>(id, buttons_.get(), buttons_.get(), HRectangle(), style);
    b->setText(buttonText(text));
    b->setHelpId(helpId);
    return b;
  };
  ok_ = button(n + 6, 14004, 13911, HPushButton::visible | HWindow::group | HWindow::tabStop);
  ok_->enableDefault();
  cancel_ = button(n + 7, 14006, 13912, HPushButton::visible | HWindow::tabStop);
  // Has no tab stop, unlike its neighbours; F5 reaches the same method from the keyboard.
  refresh_ = button(n + 8, 14008, 13913, HPushButton::visible);
  help_ = button(n + 9, 14010, 13900, HPushButton::visible | HWindow::tabStop | HPushButton::help);
  buttons_->setDeckCount(1);

  // The arguments are column, row and the columns and rows spanned. The group box covers columns 2
  // to 6 and rows 2 to 6, around the radio buttons in rows 4 and 5; the panel takes rows 7 to 13.
  c.addToCell(group_.get(), 2, 2, 5, 5);
  c.addToCell(messageTypeRadio_.get(), 3, 4);
  c.addToCell(templateRadio_.get(), 3, 5);
  c.addToCell(panel_.get(), 2, 7, 5, 7);
  c.addToCell(buttons_.get(), 2, 15, 5, 1);
  const HSize cell = HMultiCellCanvas::defaultCell();
  // Column 5 and row 7 are the expandable ones and both lie within the panel, so it is the panel
  // that gains when the frame grows.
  c.setColumnWidth(5, cell.width(), true);
  c.setColumnWidth(7, cell.width());
  c.setRowHeight(7, cell.height(), true);
  c.setRowHeight(16, cell.height());

  // A missing help library leaves the dialog without help rather than without a dialog.
  try {
    helpWindow_ = std::make_unique<HHelpWindow>(this, resourceText(14014).c_str());
    helpWindow_->setTitle(resourceText(14013).c_str());
  } catch (const HException&) {
    HException::logCurrentException(__FILE__, "KytMWSelectMessageTypeDialog::build", __LINE__,
                                    "help window");
  }
  infoArea_ = std::make_unique<HKzInfoArea>(n + 11, this);
  flyText_ = std::make_unique<HKzFlyText>(this);
  HFlyOverHelpHandler& fly = *flyText_->flyOverHelpHandler();
  fly.setText(this, 0, 14000);
  fly.setText(client_.get(), 0, 14001);
  fly.setText(ok_.get(), 0, 14005);
  fly.setText(cancel_.get(), 0, 14007);
  fly.setText(refresh_.get(), 0, 14009);
  fly.setText(help_.get(), 0, 14011);
  fly.handleEventsFor(this);
  frameHandler_ = std::make_unique<KytCFrameHandler>();
  frameHandler_->handleEventsFor(this);
  postHandler_ = std::make_unique<KytCPostHandler>();
  postHandler_->handleEventsFor(this);
  commandHandler_ = std::make_unique<KytMWSelectMessageTypeCommandHandler>();
  commandHandler_->handleEventsFor(this);
  keyboardHandler_ = std::make_unique<KytMWSelectMessageTypeMessageTypeKeyboardHandler>(this);
  keyboardHandler_->handleEventsFor(this);
}

HRectangle KytMWSelectMessageTypeDialog::defaultFramingSpec() {
  return HRectangle(HPoint(42, 121), HSize(553, 472));
}

HFrameWindow::Style KytMWSelectMessageTypeDialog::defaultStyle() {
  Style style = HFrameWindow::defaultStyle();
  style &= ~(minimizeButton | visible);
  return style | dialogBackground;
}

// Controller and list are set before initializePart, whose readyId notification already reports
// the dialog to the controller. The dialog comes back hidden and unfilled: the profiles and the
// call of initializeWindow are left to the caller.
std::unique_ptr<KytMWSelectMessageTypeDialog> KytMWSelectMessageTypeDialog::create(
    KytMWSelectMessageTypeController& controller, DMessageApplicationList* titles, HWindow* owner) {
  auto dialog = std::make_unique<KytMWSelectMessageTypeDialog>(
      10300, HWindowSystem::desktopWindow(), owner, defaultFramingSpec(), defaultStyle());
  dialog->setMessageProcessingController(&controller);
  dialog->setMessageApplicationList(titles);
  dialog->enable();
  dialog->enableNotification();
  dialog->initializePart();
  return dialog;
}

// Starts in message type mode with Refresh disabled, since only templates are requested from the
// host.
void KytMWSelectMessageTypeDialog::init() {
  stdAddress_ = this;
  messageTypeMode_ = 1;
  userActionProcessing_ = 0;
  refresh_->disable();
  HFlyOverHelpHandler& fly = *flyText_->flyOverHelpHandler();
  fly.setText(&panel_->messageTypeBox(), 0, 13405);
  fly.setText(&panel_->applicationBox(), 0, 13401);
  fly.setText(&panel_->categoryBox(), 0, 13403);
}

void KytMWSelectMessageTypeDialog::initializeFlyOverHelp() {
  flyText_->flyOverHelpHandler()->setFirstTextOffset(50000).setSecondTextOffset(70000).setDelayTime(1000);
}

void KytMWSelectMessageTypeDialog::resetFlyOverHelp() { flyText_->setOwner(nullptr); }

// Brings the information area in line with the profile. The isExtension tests make repeated calls
// harmless, and without a profile the area is taken away.
void KytMWSelectMessageTypeDialog::addOrRemoveInfoArea() {
  const bool wanted = profile_.hasTarget() && profile_->isShowFlyoverLong() != 0;
  if (wanted && !isExtension(infoArea_.get())) addExtension(infoArea_.get(), 7UL, 1UL);
  else if (!wanted && isExtension(infoArea_.get())) removeExtension(infoArea_.get());
}

void KytMWSelectMessageTypeDialog::term() {}

// The list is borrowed, and replacing it only notifies; the panel shows the new one at its next
// update.
KytMWSelectMessageTypeDialog& KytMWSelectMessageTypeDialog::setMessageApplicationList(
    DMessageApplicationList* list) {
  if (list_ != list) {
    list_ = list;
    notifyObservers(messageApplicationListId);
  }
  return *this;
}

KytMWSelectMessageTypeDialog& KytMWSelectMessageTypeDialog::enableMessageTypeMode(int on) {
  if (messageTypeMode_ != on) {
    messageTypeMode_ = on;
    notifyObservers(messageTypeModeId);
  }
  return *this;
}

// Serves as a lock: while it is set, handleSelection, confirmClose and the system commands do
// nothing. In this class it is released when nothing was chosen or an exception ended the action,
// not after a creation that went through.
KytMWSelectMessageTypeDialog& KytMWSelectMessageTypeDialog::enableUserActionProcessing(int on) {
  if (userActionProcessing_ != on) {
    userActionProcessing_ = on;
    notifyObservers(userActionProcessingId);
  }
  return *this;
}

KytMWSelectMessageTypeDialog&
KytMWSelectMessageTypeDialog::setMessageProcessingController(KytMWSelectMessageTypeController* c) {
  // Setting the same controller again must not register the dialog as an observer a second time.
  if (controller_ == c) return *this;
  if (controller_ != nullptr) controller_->controllerNotifier().removeObserver(*this);
  controller_ = c;
  if (controller_ != nullptr) controller_->controllerNotifier().addObserver(*this);
  notifyObservers(messageProcessingControllerId);
  return *this;
}

KytMWSelectMessageTypeDialog& KytMWSelectMessageTypeDialog::setProfile(KytCProfile* profile) {
  profile_.setTarget(profile);
  return *this;
}

KytMWSelectMessageTypeDialog&
KytMWSelectMessageTypeDialog::setProfileForFunction(KytCProfileForFunction* profile) {
  functionProfile_.setTarget(profile);
  return *this;
}

// Wires the dialog in a fixed order: notifications of the parts, observers, connections, and last
// the ready notification that the connections wait for. Call it once, as a second call would add
// each connection again.
KytMWSelectMessageTypeDialog& KytMWSelectMessageTypeDialog::initializePart() {
  using kytedit::onEvent;
  panel_->initializePart();
  for (HWindow* control : std::initializer_list<HWindow*>{
           ok_.get(), cancel_.get(), refresh_.get(), messageTypeRadio_.get(), templateRadio_.get(),
           buttons_.get()})
    control->enableNotification();
  infoArea_->enableNotification();
  flyText_->enableNotification();
  templateList_.enableNotification();
  profile_.enableNotification();
  functionProfile_.enableNotification();
  templateList_.addObserver(*this);
  profile_.addObserver(*this);
  functionProfile_.addObserver(*this);
  panel_->addObserver(*this);

  auto run = [](std::function<void()> action) {
    return [action = std::move(action)](const HNotificationEvent&) { action(); };
  };
  // Focus notifications come for gain and loss alike; event data of 0 means loss and is ignored.
  auto focusGained = [](std::function<void()> action) {
    return [action = std::move(action)](const HNotificationEvent& event) {
      if (event.eventData().asLong() != 0) action();
    };
  };
  connections_.add(onEvent(*this, HFrameWindow::closeId, run([this] { resetFlyOverHelp(); })));
  flyText_->setLongTextControl(infoArea_.get());
  connections_.add(onEvent(*this, HFrameWindow::closeId, run([this] {
    if (controller_ != nullptr) controller_->enableSelectMessageTypeClosed(1);
  })));
  connections_.add(onEvent(*this, readyId, run([this] { hide(); })));
  connections_.add(onEvent(*this, readyId, run([this] {
    if (controller_ != nullptr) controller_->setSelectMessageTypeAvailable(stdAddress_);
  })));
  connections_.add(onEvent(*this, readyId, run([this] { initializeFlyOverHelp(); })));
  // Cancel works in three steps: save the positions, clear the panel and, connected further down,
  // confirmClose. The positions have to be read while the panel still has its selection.
  connections_.add(onEvent(*cancel_, HButton::buttonClickId, run([this] { saveSelectionPositions(); })));
  connections_.add(onEvent(*cancel_, HButton::buttonClickId, run([this] { clearBasePart(); })));
  connections_.add(onEvent(*messageTypeRadio_, HButton::buttonClickId, run([this] { handleMessageTypes(); })));
  connections_.add(onEvent(*templateRadio_, HButton::buttonClickId, run([this] { handleTemplates(); })));
  // The list belongs to the controller and may be retrieved for someone else, so a notification
  // without a pending request of this dialog is ignored. The flag is cleared before the handling
  // so that a new request can follow.
  connections_.add(onEvent(templateList_, KytAPITemplateList::retrievedId, run([this] {
    if (!requestPending_) return;
    requestPending_ = false;
    handleRetrievedTemplates();
  })));
  addProfileBindings();
  connections_.add(onEvent(*ok_, HButton::buttonClickId, run([this] { handleSelection(); })));
  // A new rectangle of the function moves and sizes the frame; the frame's own moves come back
  // through handleRectangleChanged.
  connections_.add(std::make_unique<ProfileBinding>(
      functionProfile_, KytCProfileForFunction::smtPosId, *this, nullptr,
      [this] {
        if (!functionProfile_.hasTarget()) return;
        // The comparison ends the circle in which a move stores the rectangle and the stored
        // rectangle asks for a move. A width of 0 or less is taken as no stored rectangle and
        // leaves the frame where it is.
        const HRectangle wanted = functionProfile_->smtPos();
        if (!(wanted == rect()) && wanted.size().width() > 0) moveSizeTo(wanted);
      },
      [] {}));
  connections_.add(onEvent(*this, HWindow::sizeId, run([this] { handleRectangleChanged(); })));
  connections_.add(onEvent(*this, HWindow::positionId, run([this] { handleRectangleChanged(); })));
  connections_.add(onEvent(*cancel_, HButton::buttonClickId, run([this] { confirmClose(); })));
  // The label and the box each get their own binding to the one profile font; font is captured by
  // value, so each binding keeps its own control after the loop.
  for (HWindow* font : std::initializer_list<HWindow*>{&panel_->messageTypeBox(), &panel_->messageTypeLabel()}) {
    const HNotificationId panelId = font == &panel_->messageTypeBox() ? KytMWSelectTypeBasePart::messageTypeComboBoxFont
                                                                      : KytMWSelectTypeBasePart::messageTypeStaticTextFont;
    connections_.add(std::make_unique<ProfileBinding>(
        profile_, KytCProfile::standardMonoFontId, *panel_, panelId,
        [this, font] { if (profile_.hasTarget()) font->setFont(profile_->standardMonoFont()); },
        [this, font] { if (profile_.hasTarget()) profile_->setStandardMonoFont(font->font()); }));
  }
  connections_.add(onEvent(*this, readyId, run([this] { panel_->messageTypeBox().setFocus(); })));
  connections_.add(onEvent(*buttons_, HWindow::focusId, focusGained([this] { panel_->resetFocus(); })));
  connections_.add(onEvent(*messageTypeRadio_, HWindow::focusId, focusGained([this] { panel_->resetFocus(); })));
  connections_.add(onEvent(*templateRadio_, HWindow::focusId, focusGained([this] { panel_->resetFocus(); })));
  // Goes through the OK button, so Enter in the box takes the same path as a click.
  connections_.add(onEvent(*panel_, KytMWSelectTypeBasePart::messageTypeComboBoxEnterEvent,
                           run([this] { ok_->click(); })));
  connections_.add(onEvent(*refresh_, HButton::buttonClickId, run([this] { refreshTemplates(); })));
  enableNotification();
  connections_.initialize();
  // Sent last, since hiding the frame, reporting to the controller, setting up the fly-over help
  // and focusing the box are all connected to it above.
  notifyObservers(HNotificationEvent(readyId, *this, false));
  return *this;
}

// The information area's font and the short fly-over switch, both ways with the profile; and the
// long fly-over texts' area follows the profile.
void KytMWSelectMessageTypeDialog::addProfileBindings() {
  connections_.add(std::make_unique<ProfileBinding>(
      profile_, KytCProfile::statusFontId, *infoArea_, HWindow::fontId,
      [this] { if (profile_.hasTarget()) infoArea_->setFont(profile_->statusFont()); },
      [this] { if (profile_.hasTarget()) profile_->setStatusFont(infoArea_->font()); }));
  connections_.add(std::make_unique<ProfileBinding>(
      profile_, KytCProfile::showFlyoverShortId, *flyText_, HKzFlyText::enableId,
      [this] { if (profile_.hasTarget()) flyText_->enableFlyOverHelp(profile_->isShowFlyoverShort() != 0); },
      [this] { if (profile_.hasTarget()) profile_->enableShowFlyoverShort(flyText_->isFlyOverHelpEnabled()); }));
  connections_.add(kytedit::onEvent(profile_, KytCProfile::showFlyoverLongId,
                                    [this](const HNotificationEvent&) { addOrRemoveInfoArea(); }));
}

// Tells the sources apart by address. The panel and the template list are observed as well, but
// what they send is dealt with by the connections, not here.
HObserver& KytMWSelectMessageTypeDialog::dispatchNotificationEvent(const HNotificationEvent& event) {
  const HStandardNotifier* source = &event.notifier();
  const HNotificationId id = event.notificationId();
  if (controller_ != nullptr && source == &controller_->controllerNotifier()) {
    // The dialog closes when the controller reports the selection, not when OK is clicked, so it
    // stays open while the controller is still working.
    if (id == controller_->messageTypeSelectedEvent()) close();
    if (id == controller_->titleObjectTextEvent()) setTitleText();
  } else if (source == static_cast<HStandardNotifier*>(&profile_)) {
    if (id == HKzVariable::targetChangedId) {
      addOrRemoveInfoArea();
      notifyObservers(HNotificationEvent(profileId, *this, true, event.eventData()));
    }
  } else if (source == static_cast<HStandardNotifier*>(&functionProfile_)) {
    if (id == HKzVariable::targetChangedId)
      notifyObservers(HNotificationEvent(profileForFunctionId, *this, true, event.eventData()));
  }
  return *this;
}

void KytMWSelectMessageTypeDialog::showException(const HException& exception) {
  KytCMessageBox box(this);
  box.show(exception, 0);
}

// The common end of an operation that cannot go on.
void KytMWSelectMessageTypeDialog::fail(const HException& exception) {
  showException(exception);
  panel_->clear();
  close();
}

// Inside a catch block: the host's errors in their own form, any other in the common one.
void KytMWSelectMessageTypeDialog::showCurrentFailure() {
  // Rethrows the current exception to sort it by type, which requires one to be in flight: called
  // outside a catch block, this would end the program. The host errors are tested before
  // HException, so that the general handler does not take them first.
  try {
    throw;
  } catch (const KytAPICommError& e) {
    KytCMessageBox(this).show(e, 0);
  } catch (const KytAPIException& e) {
    KytCMessageBox(this).show(e, 0);
  } catch (const HException& e) {
    showException(e);
  }
}

// Inside a catch block: a template request that could not be made ends the dialog.
void KytMWSelectMessageTypeDialog::requestFailed() {
  requestPending_ = false;
  waiting(false);
  showCurrentFailure();
  panel_->clear();
  close();
}

// The view's name follows the selected radio button, not messageTypeMode_. With the object text
// "A" and the view "B" the title is "A - B"; without an object text it is "B".
void KytMWSelectMessageTypeDialog::setTitleText() {
  const HString view = resourceText(messageTypeRadio_->isSelected() ? 14865 : 14866);
  const HString object = controller_ != nullptr ? controller_->titleObjectText() : HString();
  setTitle((object.isEmpty() ? view : object + " - " + view).c_str());
}

// Changes texts and help only. messageTypeMode_ is set by enableMessageTypeMode, so a switch of
// mode needs both calls.
void KytMWSelectMessageTypeDialog::setMode(int messageTypeMode) {
  setTitleText();
  panel_->messageTypeLabel().setText(
      HKzMnemonicString::withoutMnemonic(resourceText(messageTypeMode ? 14868 : 14869)));
  panel_->messageTypeBox().setHelpId(messageTypeMode ? 13312 : 13316);
}

void KytMWSelectMessageTypeDialog::waiting(bool on) {
  if (on)
    setPointerToWait(this);
  else
    resetPointer(this);
}

// Fills the panel for the mode stored in the function profile; without that profile it starts with
// message types. An empty list is reported and disables OK, but the window is still set up.
void KytMWSelectMessageTypeDialog::initializeWindow() {
  try {
    // Must come before the template radio button is clicked below, because handleTemplates returns
    // at once when the mode is already 0.
    enableMessageTypeMode(1);
    setIcon(HResourceId(iconId, "kytresus"));
    if (isEmpty(list_)) {
      showException(messageException(2020));
      ok_->disable();
    }
    KytCProfileForFunction* f = functionProfile_.target();
    const bool fromType = f == nullptr || f->isCreateFromMessageType();
    panel_->messageTypeBox().setHelpId(fromType ? 13312 : 13316);
    panel_->applicationBox().setHelpId(13304);
    panel_->categoryBox().setHelpId(13308);
    if (f != nullptr) {
      // The message type positions are loaded even if templates are to be shown: handleTemplates
      // first writes the panel's positions back as those of the message types, and would otherwise
      // overwrite the stored ones with whatever the panel held.
      panel_->setApplicationPosition(f->createMessageApplicationIndex());
      panel_->setCategoryPosition(f->createMessageCategoryIndex());
      panel_->setMessageTypePosition(f->createMessageTypeIndex());
    }
    if (fromType) {
      panel_->clear();
      panel_->update(list_);
    } else {
      // Selecting marks the button and clicking sends the notification that runs handleTemplates,
      // so the start in template mode takes the same path as a user's switch.
      templateRadio_->select();
      templateRadio_->click();
    }
    if (profile_.hasTarget()) {
      panel_->messageTypeBox().setFont(profile_->standardMonoFont());
      panel_->messageTypeLabel().setFont(profile_->standardMonoFont());
    }
    // The fonts and texts just set change what the cells need: make the canvas lay out anew.
    const HSize size = client_->size();
    client_->sizeTo(HSize(size.width() + 3, size.height()));
    client_->sizeTo(size);
    client_->setLayoutChanged();
  } catch (const HException& e) {
    fail(e);
  }
}

// Switches from templates to message types. A click in message type mode stops at the mode test,
// which keeps the current selection from being rebuilt.
void KytMWSelectMessageTypeDialog::handleMessageTypes() {
  if (isEmpty(list_)) showException(messageException(2020));
  if (messageTypeMode_ == 1) return;
  try {
    panel_->saveSelectedPositions();
    // Exchanges the two sets of positions, storing before loading. With template row 5 chosen and
    // message type row 2 remembered, the profile ends with 5 for templates and the panel with 2.
    if (KytCProfileForFunction* f = functionProfile_.target()) {
      f->enableCreateFromMessageType(true);
      f->setCreateTemplateApplicationIndex(panel_->applicationPosition());
      f->setCreateTemplateCategoryIndex(panel_->categoryPosition());
      f->setCreateTemplateTypeIndex(panel_->messageTypePosition());
      panel_->setApplicationPosition(f->createMessageApplicationIndex());
      panel_->setCategoryPosition(f->createMessageCategoryIndex());
      panel_->setMessageTypePosition(f->createMessageTypeIndex());
    }
    setMode(1);
    panel_->clear();
    panel_->update(list_);
    enableMessageTypeMode(1);
    refresh_->disable();
  } catch (const HException& e) {
    fail(e);
  }
}

// Aims templateList_ at the controller's current list, so that the connection made in
// initializePart hears its notifications. On false the dialog has already shown the error and
// closed, so callers must return without touching the panel.
bool KytMWSelectMessageTypeDialog::takeTemplateList() {
  KytMWTemplateList* list = controller_ != nullptr ? controller_->templateList() : nullptr;
  templateList_.setTarget(list);
  if (list != nullptr) return true;
  fail(messageException(2040, {"1"}));
  return false;
}

// Starts the switch to templates. The mode itself changes later, in handleRetrievedTemplates,
// since the templates may still have to come from the host; until then messageTypeMode_ remains 1.
void KytMWSelectMessageTypeDialog::handleTemplates() {
  if (messageTypeMode_ == 0) return;
  if (isEmpty(list_)) {
    showException(messageException(2020));
    // The click has already moved the mark to the template button, so it is put back to match the
    // mode that stays.
    messageTypeRadio_->select();
    return;
  }
  if (!takeTemplateList()) return;
  try {
    waiting(true);
    panel_->saveSelectedPositions();
    if (KytCProfileForFunction* f = functionProfile_.target()) {
      f->enableCreateFromMessageType(false);
      f->setCreateMessageApplicationIndex(panel_->applicationPosition());
      f->setCreateMessageCategoryIndex(panel_->categoryPosition());
      f->setCreateMessageTypeIndex(panel_->messageTypePosition());
      panel_->setApplicationPosition(f->createTemplateApplicationIndex());
      panel_->setCategoryPosition(f->createTemplateCategoryIndex());
      panel_->setMessageTypePosition(f->createTemplateTypeIndex());
    }
    KytAPITemplateList& list = *templateList_.target();
    // Asked only when no request of ours is pending, so the window thread never waits here.
    if (!requestPending_ && list.retrieved() && list.templates().numberOfElements() > 0) {
      handleRetrievedTemplates();
    } else if (!requestPending_) {
      // Set before the call, because a retrieved notification that arrives during it would be
      // ignored without the flag.
      requestPending_ = true;
      list.retrieve(HString());
    }
  } catch (const HException&) {
    requestFailed();
  }
}

// Unlike handleTemplates, this requests the templates even when they are already at hand. It
// applies to template mode and is dropped while a request is pending, so repeated F5 presses lead
// to one request.
void KytMWSelectMessageTypeDialog::refreshTemplates() {
  if (messageTypeMode_ == 1) return;
  if (isEmpty(list_)) showException(messageException(2020));
  if (!takeTemplateList()) return;
  if (requestPending_) return;
  try {
    waiting(true);
    panel_->saveSelectedPositions();
    requestPending_ = true;
    templateList_->retrieve(HString());
  } catch (const HException&) {
    requestFailed();
  }
}

// Shows the retrieved templates, matched against the message types in list_, and completes the
// switch of mode. If that fails, the dialog stays open and falls back to message types.
void KytMWSelectMessageTypeDialog::handleRetrievedTemplates() {
  try {
    // Comes first for the sake of the catch block: its click on the message type button runs
    // handleMessageTypes, which would return without refilling the panel if the mode were still 1.
    enableMessageTypeMode(0);
    KytMWTemplateList* list = controller_ != nullptr ? controller_->templateList() : nullptr;
    if (list == nullptr) throw messageException(2040, {"1"});
    HString errorText;
    KytAPIListOfTemplateEntries unmatched;
    list->createDisplayableTemplateList(list_, errorText, unmatched);
    KytAPIServer* server = controller_->server();
    // Without a server the type counts as 'I'. For 'I', 'C' and 'V' the error text of the matching
    // is not shown, and the templates are displayed either way.
    const char type = server != nullptr ? server->type() : 'I';
    if (!errorText.isEmpty() && type != 'I' && type != 'C' && type != 'V') {
      KytCMessageBox(this).show(errorText.c_str(), HMessageBox::okButton | HMessageBox::warningIcon, 0);
      positionOnSiblings();
      setFocus();
    }
    setMode(0);
    panel_->clear();
    panel_->update(list->displayableTemplateList());
    waiting(false);
    refresh_->enable();
  } catch (const HException&) {
    waiting(false);
    messageTypeRadio_->select();
    messageTypeRadio_->click();
    // The click above may catch exceptions of its own, but once they are handled the exception of
    // this block is the current one again, so it is the one shown.
    showCurrentFailure();
    positionOnSiblings();
    setFocus();
  }
}

// Looks for the first row whose key equals the typed one: "  ABC" is stripped to "ABC" and matches
// the row "ABC     Title". The comparison is exact, and an empty key skips the search and leaves
// nothing selected.
void KytMWSelectMessageTypeDialog::selectTypedKey() {
  HComboBox& box = panel_->messageTypeBox();
  HString typed = box.text();
  const HString key = keyOf(typed.stripLeading().subString(1, keyLength));
  for (unsigned long i = 0; !key.isEmpty() && i < box.count(); ++i) {
    if (keyOf(box.itemText(i)) == key) {
      box.select(i);
      return;
    }
  }
  // A key of no row leaves nothing chosen, so no row chosen before opens in its place.
  box.deselectAll();
  box.setText(key);
}

// What the field shows is what opens: the chosen row while the field shows it, else the row the
// field's text names in full, else the row of the key typed.
void KytMWSelectMessageTypeDialog::selectShownType() {
  HComboBox& box = panel_->messageTypeBox();
  const HString shown = box.text();
  const unsigned long chosen = box.selection();
  // The field can be edited while a row stays selected, so the selection counts only if its text
  // is still the one shown. Testing it first also keeps the chosen row when two rows have the same
  // text.
  if (chosen != HBaseComboBox::notFound && box.itemText(chosen) == shown) return;
  const unsigned long named = box.locateText(shown.c_str());
  if (named != HBaseComboBox::notFound) {
    box.select(named);
    return;
  }
  selectTypedKey();
}

// Takes the lock, settles which row the field means and hands it to the controller. If no row
// results, the message fits the mode, the focus returns to the box and the lock is released for
// another try.
void KytMWSelectMessageTypeDialog::handleSelection() {
  if (userActionProcessing_) return;
  enableUserActionProcessing(1);
  try {
    selectShownType();
    if (panel_->selectedMessageType() == nullptr) {
      KytCMessageBox box(this);
      box.setTitle(resourceText(14819).c_str());
      box.show(getErrorMessage(messageLibrary, messageTypeRadio_->isSelected() ? 2022 : 2023).c_str(),
               HMessageBox::okButton | HMessageBox::errorIcon, 0);
      panel_->messageTypeBox().setFocus();
      enableUserActionProcessing(0);
      return;
    }
    // Saved before the creation, during which the controller may report the selection and so close
    // the dialog.
    saveSelectionPositions();
    const int r = createFromGivenMessageType();
    // A nonzero result clears the panel when message types are shown. In template mode the result
    // is 1 whether or not the creation went through, so it says nothing there.
    if (r != 0 && messageTypeRadio_->isSelected()) panel_->clear();
  } catch (const HException& e) {
    showException(e);
    panel_->clear();
    enableUserActionProcessing(0);
    close();
  }
}

// Returns 0 without a row or a controller; for a message type the controller's result is reduced
// to 0 or 1. HException is handled here, including the release of the lock and the closing, so the
// caller sees just the 1.
int KytMWSelectMessageTypeDialog::createFromGivenMessageType() {
  try {
    const KytMWMessageType* row = panel_->selectedMessageType();
    if (row == nullptr || controller_ == nullptr) return 0;
    if (messageTypeRadio_->isSelected()) {
      return controller_->createFromGivenMessageType(row->owningCategory(),
                                                     row->messageTypeIdentifier(), "", "") == 0
                 ? 0
                 : 1;
    }
    KytMWTemplateList* list = controller_->templateList();
    controller_->createFromGivenTemplate(row->messageTypeIdentifier(),
                                         list != nullptr ? list->functionId() : HString(), "", "");
  } catch (const HException& e) {
    showException(e);
    panel_->clear();
    enableUserActionProcessing(0);
    close();
  }
  return 1;
}

// Stores the panel's positions in the set that belongs to the selected radio button, together with
// the mode to start in next time. Without a function profile they are kept in the panel alone.
void KytMWSelectMessageTypeDialog::saveSelectionPositions() {
  panel_->saveSelectedPositions();
  KytCProfileForFunction* f = functionProfile_.target();
  if (f == nullptr) return;
  if (messageTypeRadio_->isSelected()) {
    f->enableCreateFromMessageType(true);
    f->setCreateMessageApplicationIndex(panel_->applicationPosition());
    f->setCreateMessageCategoryIndex(panel_->categoryPosition());
    f->setCreateMessageTypeIndex(panel_->messageTypePosition());
  } else {
    f->enableCreateFromMessageType(false);
    f->setCreateTemplateApplicationIndex(panel_->applicationPosition());
    f->setCreateTemplateCategoryIndex(panel_->categoryPosition());
    f->setCreateTemplateTypeIndex(panel_->messageTypePosition());
  }
}

void KytMWSelectMessageTypeDialog::clearBasePart() { panel_->clear(); }

// Ignored while a selection is being processed. Otherwise it takes the lock itself and keeps it,
// so that no selection can start once the closing has begun.
void KytMWSelectMessageTypeDialog::confirmClose() {
  if (userActionProcessing_) return;
  enableUserActionProcessing(1);
  close();
}

// A minimized frame's rectangle is not stored, as the dialog would otherwise be given it as its
// normal size and place. Storing may come back through the binding in initializePart, where the
// equal rectangle ends the round.
void KytMWSelectMessageTypeDialog::handleRectangleChanged() {
  if (isMinimized() || !functionProfile_.hasTarget()) return;
  functionProfile_->setSmtPos(rect());
}
