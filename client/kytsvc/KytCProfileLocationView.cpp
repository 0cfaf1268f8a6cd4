// The profile location dialog: its controls, its fly-over help and the connections that wire
// them to the profile.
#include <kytsvc/KytCProfileLocationView.h>

#include <kytsvc/KytCConnections.h>
#include <kytsvc/KytCObjectTrace.h>
#include <kytsvc/ResourceTexts.h>

#include <haldenui/HHelpWindow.h>
#include <haldenui/HWindowSystem.h>

#include <halden/HException.h>

// Asks for the location of the profile in one entry field with OK, Cancel and Help buttons, and
// passes the confirmed text on as a notification. The constructor lays out the controls and
// centres the frame, but none of the connections exist until initializePart() has run. From then
// on the behaviour lives in the connection list, as lambdas hung on the notifications of the
// dialog, its buttons, its entry field and the profile. profile_ and entryFieldText_ hold the
// shared state, and dispatchNotificationEvent() re-sends their changes under the dialog's own ids.
const HNotificationId KytCProfileLocationView::readyId = "KytCProfileLocationView::readyId";
const HNotificationId KytCProfileLocationView::Profile = "KytCProfileLocationView::Profile";
const HNotificationId KytCProfileLocationView::EntryFieldText =
    "KytCProfileLocationView::EntryFieldText";

// Only counts up, so a number is not reused when a dialog goes away and each trace line stays tied
// to one instance.
long KytCProfileLocationView::classCounter_ = 0;

namespace {

// Added to the frame's window id to give each control its own: a dialog with id 100 has its path
// field at 101 and its information area at 108. The ids just above the frame's must therefore stay
// free.
enum ControlOffset : unsigned long {
  pathOffset = 1, buttonsOffset = 2, okOffset = 3, cancelOffset = 4, helpOffset = 5,
  text1Offset = 6, text2Offset = 7, infoAreaOffset = 8
};

// The user resource texts of the dialog.
enum Text : unsigned long {
  helpLibraryText = 528, okFlyText = 3200, okText = 3201, cancelFlyText = 3202,
  cancelText = 3203, helpText = 3204, line1Text = 3205, line2Text = 3206, titleText = 3207,
  helpTitleText = 3208
};

using kytsvc::mnemonicText;
using kytsvc::resourceText;

// A mask to be ANDed with a style: it clears the two bits and keeps the others. Cancel and Help
// use it, so they stay in the group that OK opens and the three buttons share one tab stop.
const HStyle noGroupOrTab = ~(HWindow::group | HWindow::tabStop);

} // namespace

// Members are built in the order the class declares them, so canvas_ and buttonsCanvas_ must be
// declared ahead of the controls that take them as parent.
KytCProfileLocationView::KytCProfileLocationView(unsigned long windowId, HWindow* parent,
                                                 HWindow* owner, const HRectangle& rect,
                                                 const HStyle& style, const char* title)
    : HFrameWindow(windowId, parent, owner, rect, style, title),
      connections_(std::make_unique<HKzConnectionList>()),
      canvas_(canvasId, this, this),
      pathEntryField_(windowId + pathOffset, &canvas_, &canvas_, HRectangle(),
                      (HEntryField::defaultStyle() & ~HWindow::group) | HWindow::tabStop),
      buttonsCanvas_(windowId + buttonsOffset, &canvas_, &canvas_),
      okButton_(windowId + okOffset, &buttonsCanvas_, &buttonsCanvas_, HRectangle(),
                HPushButton::defaultStyle() | HWindow::group | HWindow::tabStop),
      cancelButton_(windowId + cancelOffset, &buttonsCanvas_, &buttonsCanvas_, HRectangle(),
                    HPushButton::defaultStyle() & noGroupOrTab),
      helpButton_(windowId + helpOffset, &buttonsCanvas_, &buttonsCanvas_, HRectangle(),
                  (HPushButton::defaultStyle() & noGroupOrTab) | HPushButton::help |
                      HButton::noPointerFocus),
      text1_(windowId + text1Offset, &canvas_, &canvas_),
      text2_(windowId + text2Offset, &canvas_, &canvas_),
      infoArea_(windowId + infoAreaOffset, this),
      flyText_(this),
      title_(this, resourceText(titleText)) {
  placeControls();
  deleteWhenClosed();
  setHelpId(helpPanel);
  setClient(&canvas_);
  setFocus();
  HFlyOverHelpHandler& handler = *flyText_.flyOverHelpHandler();
  handler.setText(&okButton_, 0, okFlyText);
  handler.setText(&cancelButton_, 0, cancelFlyText);
  try {
    // If this throws, helpWindow_ stays null, so later uses have to test it as makeConnections()
    // does.
    helpWindow_ = std::make_unique<HHelpWindow>(this, resourceText(helpLibraryText).c_str(),
                                                resourceText(helpTitleText).c_str());
  } catch (const HException& error) {
    // The dialog serves without its help panel.
    HException(error).logExceptionData();
  }
  init();
}

// The connections go first because their lambdas capture this and reach into the controls; none
// may fire while the members are being taken apart. The two removeObserver() calls undo what
// initializePart() registered.
KytCProfileLocationView::~KytCProfileLocationView() {
  term();
  connections_.reset();
  profile_.removeObserver(*this);
  entryFieldText_.removeObserver(*this);
  // Gone before the frame, whose removal would otherwise tell it of the detached child.
  if (isExtension(&infoArea_)) removeExtension(&infoArea_);
}

// The texts and the entry field fill column 2 in rows 2 to 4, and the buttons span columns 1 to 3
// in row 6. Columns 1 and 3 and rows 1, 5 and 7 hold no control of their own and serve as margins.
void KytCProfileLocationView::placeControls() {
  canvas_.addToCell(&text1_, 2, 2);
  canvas_.addToCell(&text2_, 2, 3);
  canvas_.addToCell(&pathEntryField_, 2, 4);
  canvas_.addToCell(&buttonsCanvas_, 1, 6, 3, 1);
  const HSize cell = HMultiCellCanvas::defaultCell();
  // The empty column and rows keep the default cell size, which the canvas gives no empty cell.
  canvas_.setColumnWidth(1, static_cast<unsigned long>(cell.width()), false);
  canvas_.setRowHeight(1, static_cast<unsigned long>(cell.height()), false);
  canvas_.setRowHeight(5, static_cast<unsigned long>(cell.height()), false);
  canvas_.setColumnWidth(2, static_cast<unsigned long>(cell.width()), true);
  canvas_.setColumnWidth(3, static_cast<unsigned long>(cell.width()), false);
  canvas_.setRowHeight(7, static_cast<unsigned long>(cell.height()), false);
  pathEntryField_.setLimit(pathLimit);
  okButton_.setText(mnemonicText(okText));
  cancelButton_.setText(mnemonicText(cancelText));
  helpButton_.setText(resourceText(helpText));
  text1_.setText(resourceText(line1Text));
  text2_.setText(resourceText(line2Text));
}

// init() uses only the size from here; the point is replaced by the centred position.
HRectangle KytCProfileLocationView::defaultFramingSpec() {
  return HRectangle(HPoint(24, 17), HSize(503, 227));
}

HStyle KytCProfileLocationView::defaultStyle() {
  return (HFrameWindow::defaultStyle() & ~(systemMenu | minimizeButton | maximizeButton)) |
         dialogBackground | dialogBorder | noMoveWithOwner;
}

// The second step of construction, which the creator has to call. The observers and connections
// must be in place before readyId is sent, since that event sets the focus, disables OK, sets the
// fly-over timing and first shows or hides the information area.
KytCProfileLocationView& KytCProfileLocationView::initializePart() {
  profile_.addObserver(*this);
  entryFieldText_.addObserver(*this);
  makeConnections();
  notify(readyId);
  return *this;
}

void KytCProfileLocationView::makeConnections() {
  enableNotification();
  for (HStandardNotifier* part : std::initializer_list<HStandardNotifier*>{
           &canvas_, &pathEntryField_, &buttonsCanvas_, &okButton_, &cancelButton_, &helpButton_,
           &text1_, &text2_, &infoArea_, &flyText_, &flyOverHelpHandler_, &profile_,
           &entryFieldText_})
    part->enableNotification();
  if (helpWindow_) helpWindow_->enableNotification();
  HKzConnectionList& list = *connections_;
  using Copy = KytCAttributeBinding::Copy;
  // Wraps a copy that belongs to no event, for things to be set up once when the list is
  // initialized.
  auto atInitialization = [&list](Copy copy) {
    list.add(std::make_unique<KytCInitialCopy>(std::move(copy)));
  };
  // Looks the profile up when the action runs, not when it is wired, so a profile may be set or
  // replaced later. Without a profile the action does nothing.
  auto whenProfile = [this](auto action) {
    return [this, action] {
      if (KytCProfile* profile = profile_.target()) action(*profile);
    };
  };
  atInitialization([this] { flyText_.setLongTextControl(&infoArea_); });
  addEventConnection(list, *this, readyId, [this](const HNotificationEvent&) { pathEntryField_.setFocus(); });
  addEventConnection(list, cancelButton_, HButton::buttonClickId, [this](const HNotificationEvent&) { close(); });
  addEventConnection(list, okButton_, HButton::buttonClickId, [this](const HNotificationEvent&) { close(); });
  addEventConnection(list, *this, HFrameWindow::closeId, [this](const HNotificationEvent&) { flyText_.setOwner(nullptr); });
  addEventConnection(list, *this, readyId, [this](const HNotificationEvent&) { okButton_.disable(); });
  // OK is disabled at readyId; the first character typed makes the length 1 and enables it, which
  // in turn leads to the enableId connection below.
  addEventConnection(list, pathEntryField_, HTextControl::textId, [this](const HNotificationEvent&) {
    if (pathEntryField_.text().length() > 0) okButton_.enable();
  });
  // Has to be done before readyId, whose handler below reads this target and skips the timing when
  // it is null.
  atInitialization([this] { flyOverHelpHandler_.setTarget(flyText_.flyOverHelpHandler()); });
  addEventConnection(list, *this, readyId, [this](const HNotificationEvent&) {
    if (HFlyOverHelpHandler* handler = flyOverHelpHandler_.target())
      handler->setFirstTextOffset(50000).setSecondTextOffset(70000).setDelayTime(1000);
  });
  // Reacts to later changes of the flag; the readyId connection below covers its value at the
  // start.
  addEventConnection(list, profile_, KytCProfile::showFlyoverLongId, [this](const HNotificationEvent&) {
    if (profile_.hasTarget()) addOrRemoveInfoArea();
  });
  addEventConnection(list, *this, readyId, [this](const HNotificationEvent&) { addOrRemoveInfoArea(); });
  // Binds both ways. An echo dies out in the profile: when the information area reports the font
  // it was just given, setStatusFont() finds it equal and notifies nobody.
  list.add(std::make_unique<KytCAttributeBinding>(
      profile_, KytCProfile::statusFontId, infoArea_, HWindow::fontId,
      whenProfile([this](KytCProfile& p) { infoArea_.setFont(p.statusFont()); }),
      whenProfile([this](KytCProfile& p) { p.setStatusFont(infoArea_.font()); })));
  list.add(std::make_unique<KytCAttributeBinding>(
      profile_, KytCProfile::showFlyoverShortId, flyText_, HKzFlyText::enableId,
      whenProfile([this](KytCProfile& p) { flyText_.enableFlyOverHelp(p.isShowFlyoverShort() != 0); }),
      whenProfile([this](KytCProfile& p) { p.enableShowFlyoverShort(flyText_.isFlyOverHelpEnabled()); })));
  // The only place where the typed path leaves the dialog: the new value of entryFieldText_ comes
  // back through dispatchNotificationEvent() as EntryFieldText. Cancel has no such connection, so
  // its text is dropped.
  addEventConnection(list, okButton_, HButton::buttonClickId, [this](const HNotificationEvent&) {
    entryFieldText_.setText(pathEntryField_.text());
  });
  // The event also comes when the button is disabled, with zero as its data; OK is made the
  // default button only on a nonzero value.
  addEventConnection(list, okButton_, HWindow::enableId, [this](const HNotificationEvent& e) {
    if (e.eventData().asLong() != 0) okButton_.enableDefault();
  });
  list.initialize();
}

// The sender is compared by address as well as by id, because the ids belong to the variable
// classes and not to one variable. Other events are ignored, and the event data is passed on
// unchanged.
HObserver& KytCProfileLocationView::dispatchNotificationEvent(const HNotificationEvent& event) {
  if (&event.notifier() == &profile_ && event.notificationId() == HKzVariable::targetChangedId)
    notify(Profile, event.eventData());
  else if (&event.notifier() == &entryFieldText_ && event.notificationId() == HKzDataTypePart::valueId)
    notify(EntryFieldText, event.eventData());
  return *this;
}

// Can be called at any time and as often as wanted: it compares the wish with the present state
// and acts only on a difference, so the area is neither added nor removed twice. With no profile
// the frame stays as it is.
KytCProfileLocationView& KytCProfileLocationView::addOrRemoveInfoArea() {
  KytCProfile* profile = profile_.target();
  if (!profile) return *this;
  const bool wanted = profile->isShowFlyoverLong() != 0;
  if (wanted && !isExtension(&infoArea_)) addExtension(&infoArea_, 7UL, 1UL);
  else if (!wanted && isExtension(&infoArea_)) removeExtension(&infoArea_);
  return *this;
}

void KytCProfileLocationView::init() {
  instanceNumber_ = ++classCounter_;
  KytCObjectTrace::write(KytCObjectTrace::created, classId, instanceNumber_);
  // Centred on the desktop, whatever rectangle the frame was given.
  const HRectangle frame = defaultFramingSpec();
  // On a 1024 by 768 desktop the centre is 512, 384; half of 503 by 227 is 251 by 113 in whole
  // numbers, so the frame's corner lands at 261, 271.
  const HPoint centre = HWindowSystem::desktopWindow()->rect().center();
  moveSizeTo(HRectangle(HPoint(centre.x() - frame.width() / 2, centre.y() - frame.height() / 2),
                        frame.size()));
}

// Uses the number init() drew, so the two trace lines of one dialog can be paired.
void KytCProfileLocationView::term() { KytCObjectTrace::write(KytCObjectTrace::destroyed, classId, instanceNumber_); }
