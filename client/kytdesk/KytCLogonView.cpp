// The logon window: its controls, parts and connections, and the destination list.
#include <kytdesk/KytCLogonView.h>

#include <kytdesk/KytCBase.h>
#include <kytdesk/KytCLogonActivityWindow.h>
#include <kytdesk/KytCLogonUserProfile.h>
#include <kytdesk/KytCLogonViewChangePW.h>
#include <kytdesk/KytCLogonViewMismatchPW.h>

#include "DialogConnections.h"

#include <haldenui/HResourceId.h>
#include <haldenui/HWindowSystem.h>
#include <halden/HException.h>
#include <kytconn/KytAPIExecuteNotifier.h>
#include <kytconn/KytAPIServer.h>
#include <kytconn/KytAPIUser.h>
#include <kytcore/KytAPIException.h>
#include <kytcore/KytAPILog.h>
#include <kytcore/KytAPIMessageText.h>
#include <kytsvc/KytCObjectTrace.h>
#include <kytsvc/ResourceTexts.h>
#include <kytsvc/TraceFile.h>
#include <kytsvc/WaitPointer.h>

#include <QCoreApplication>
#include <QWidget>

namespace {

using kytsvc::mnemonicText;
using kytsvc::resourceText;

const HStyle entryStyle = HEntryField::defaultStyle() | HWindow::group;
const HStyle maskedStyle = entryStyle | HEntryField::unreadable;
const HStyle hiddenEntryStyle = HStyle(entryStyle.bits() & ~HWindow::visible.bits());
const HStyle hiddenMaskedStyle = HStyle(maskedStyle.bits() & ~HWindow::visible.bits());

} // namespace

const HNotificationId KytCLogonView::readyId = "KytCLogonView::readyId";
const HNotificationId KytCLogonView::deferFocusPWId = "KytCLogonView::deferFocusPWId";
const HNotificationId KytCLogonView::deferFocusUSRId = "KytCLogonView::deferFocusUSRId";
const HNotificationId KytCLogonView::deferFocusServerId = "KytCLogonView::deferFocusServerId";
const HNotificationId KytCLogonView::SignonButtonClickEventId = "KytCLogonView::SignonButtonClickEvent";
const HNotificationId KytCLogonView::UseridId = "KytCLogonView::Userid";
const HNotificationId KytCLogonView::PasswordId = "KytCLogonView::Password";
const HNotificationId KytCLogonView::NewPasswordId = "KytCLogonView::NewPassword";
const HNotificationId KytCLogonView::LogonViewFrameWindowTitleObjectTextId =
    "KytCLogonView::LogonViewFrameWindowTitleObjectText";
const HNotificationId KytCLogonView::IniFileNameId = "KytCLogonView::IniFileName";
const HNotificationId KytCLogonView::LocalIndicatorId = "KytCLogonView::LocalIndicator";

KytAPIServer* KytCLogonView::staticServer = nullptr;
KytCMessageBox* KytCLogonView::staticMessageBox = nullptr;
KytCTimer* KytCLogonView::staticApiInactivityTimer = nullptr;
std::atomic<KytCLogonView*> KytCLogonView::iPmQueueHandlerWindow{nullptr};
unsigned long KytCLogonView::classCounter_ = 0;

bool KytCPostApiHandler::dispatchHandlerEvent(HEvent& event) {
  if (event.eventId() != KytAPILog::iWMUserAPI)
    return false;
  KytAPIExecuteNotifier::notifyObserver(static_cast<const char*>(event.parameter1().asPointer()),
                                        static_cast<HStandardNotifier*>(event.parameter2().asPointer()));
  return true;
}

bool KytCLogonViewCloseHandler::systemCommand(HCommandEvent& event) {
  if (event.commandId() == HSystemMenu::idClose)
    view_.cleanupCollections();
  return false;
}

bool KytCLogonViewCloseMessageHandler::dispatchHandlerEvent(HEvent& event) {
  if (event.eventId() == HEvent::closeMessage)
    view_.cleanupCollections();
  return false;
}

KytCLogonView::KytCLogonView(bool local, unsigned long id, HWindow* parent, HWindow* owner,
                             const HRectangle& rect, const HStyle& style, const char* title)
    : KytCLogonView(KytCDeskContext{}, local, id, parent, owner, rect, style, title) {}

KytCLogonView::KytCLogonView(const KytCDeskContext& context, bool local, unsigned long id, HWindow* parent,
                             HWindow* owner, const HRectangle& rect, const HStyle& style, const char* title)
    : HFrameWindow(id, parent, owner, rect, style, title), closeHandler_(*this), closeMessageHandler_(*this),
      canvas_(canvasId, this, this), useridLabel_(id + useridLabel, &canvas_, &canvas_),
      passwordLabel_(id + passwordLabel, &canvas_, &canvas_),
      destinationLabel_(id + destinationLabel, &canvas_, &canvas_),
      userid_(id + useridField, &canvas_, &canvas_, HRectangle(), entryStyle),
      cnvSecUserid_(id + cnvSecUseridField, &canvas_, &canvas_, HRectangle(), hiddenEntryStyle),
      password_(id + passwordField, &canvas_, &canvas_, HRectangle(), maskedStyle),
      cnvSecPassword_(id + cnvSecPasswordField, &canvas_, &canvas_, HRectangle(), hiddenMaskedStyle),
      destinations_(id + destinationBox, &canvas_, &canvas_, HRectangle(),
                    HWindow::visible | HWindow::tabStop | HWindow::group | HComboBox::readOnlyDropDownType),
      buttons_(id + buttonRow, &canvas_, &canvas_),
      signon_(id + signonButton, &buttons_, &buttons_, HRectangle(),
              HPushButton::defaultStyle() | HPushButton::defaultButton | HWindow::group | HWindow::disabled),
      changePassword_(id + changePasswordButton, &buttons_, &buttons_),
      cancel_(id + cancelButton, &buttons_, &buttons_),
      help_(id + helpButton, &buttons_, &buttons_, HRectangle(),
            HWindow::visible | HPushButton::help | HButton::noPointerFocus),
      logonHeading_(id + logonHeading, &canvas_, &canvas_),
      cnvSecHeading_(id + cnvSecHeading, &canvas_, &canvas_, HRectangle(), HStyle()),
      picture_(id + picture, &canvas_, &canvas_), info_(id + infoArea, this),
      helpWindow_(this, resourceText(528).c_str(), resourceText(1012).c_str()),
      title_(this, resourceText(1010), resourceText(1009)), programName_(resourceText(1011)), context_(context) {
  frameHandler_.handleEventsFor(this);
  postHandler_.handleEventsFor(this);
  postApiHandler_.handleEventsFor(this);
  closeHandler_.handleEventsFor(this);
  closeMessageHandler_.handleEventsFor(this);
  setClient(&canvas_);
  addExtension(&info_, belowClient);
  setHelpId(frameHelpId);

  useridLabel_.setText(resourceText(1000));
  passwordLabel_.setText(resourceText(1001));
  destinationLabel_.setText(resourceText(1002));
  logonHeading_.setText(resourceText(1007));
  cnvSecHeading_.setText(resourceText(1008));
  signon_.setText(mnemonicText(1003)).setHelpId(1113);
  changePassword_.setText(mnemonicText(1004)).setHelpId(1108);
  cancel_.setText(mnemonicText(1005)).setHelpId(1101);
  help_.setText(mnemonicText(1006)).setHelpId(1100);
  for (HEntryField* field : {&userid_, &cnvSecUserid_, &password_, &cnvSecPassword_})
    field->setLimit(8);
  userid_.setHelpId(1112);
  cnvSecUserid_.setHelpId(1110);
  password_.setHelpId(1111);
  cnvSecPassword_.setHelpId(1109);
  destinations_.setLimit(14);
  destinations_.setHelpId(1114);
  picture_.setBitmap(HResourceId(555));
  picture_.setMinimumSize(HSize(139, 135));
  buttons_.setMargin(HSize(5, 5)).setPad(HSize(8, 0));

  canvas_.addToCell(&useridLabel_, 2, 5);
  canvas_.addToCell(&passwordLabel_, 2, 7);
  canvas_.addToCell(&destinationLabel_, 2, 9);
  canvas_.addToCell(&userid_, 4, 5);
  canvas_.addToCell(&cnvSecUserid_, 7, 5);
  canvas_.addToCell(&password_, 4, 7);
  canvas_.addToCell(&cnvSecPassword_, 7, 7);
  canvas_.addToCell(&destinations_, 4, 9);
  canvas_.addToCell(&buttons_, 2, 11, 8);
  canvas_.addToCell(&logonHeading_, 4, 3);
  canvas_.addToCell(&cnvSecHeading_, 7, 3, 2);
  canvas_.addToCell(&picture_, 6, 3, 3, 7);
  const HSize cell = HMultiCellCanvas::defaultCell();
  const auto w = static_cast<unsigned long>(cell.width());
  const auto h = static_cast<unsigned long>(cell.height());
  canvas_.setColumnWidth(1, w);
  canvas_.setColumnWidth(2, 90);
  canvas_.setColumnWidth(3, w);
  canvas_.setColumnWidth(4, 130);
  canvas_.setColumnWidth(8, 0, true);
  canvas_.setColumnWidth(9, w);
  for (unsigned long row = 4; row <= 12; ++row)
    canvas_.setRowHeight(row, h);
  canvas_.setRowHeight(1, h);
  canvas_.setRowHeight(2, h);

  timer_.setInterval(0);
  localIndicator_.setValue(local);
  iPmQueueHandlerWindow.store(this);
  KytAPIExecuteNotifier::setNotifyFn(&KytCLogonView::postApiProcessing);
  deleteWhenClosed();
  init();
  setFocus();
}

KytCLogonView::~KytCLogonView() {
  term();
  closeMessageHandler_.stopHandlingEventsFor(this);
  closeHandler_.stopHandlingEventsFor(this);
  postApiHandler_.stopHandlingEventsFor(this);
  postHandler_.stopHandlingEventsFor(this);
  frameHandler_.stopHandlingEventsFor(this);
}

HRectangle KytCLogonView::defaultFramingSpec() {
  const HPoint desktop = HWindowSystem::desktopWindow()->rect().topLeft();
  return HRectangle(HPoint(desktop.x() + 30, desktop.y() + 15), HSize(510, 290));
}

HStyle KytCLogonView::defaultStyle() {
  const HStyle off = HFrameWindow::minimizeButton | HFrameWindow::maximizeButton | HFrameWindow::sizingBorder |
                     HFrameWindow::systemMenu | HWindow::visible;
  return (HFrameWindow::defaultStyle() & ~off) | HFrameWindow::dialogBackground | HFrameWindow::dialogBorder;
}

KytCLogonView& KytCLogonView::init() {
  instanceNumber_ = ++classCounter_;
  KytCObjectTrace::write(KytCObjectTrace::created, classId, instanceNumber_);
  messageBox_ = std::make_unique<KytCMessageBox>(this);
  staticMessageBox = messageBox_.get();
  staticApiInactivityTimer = &timer_;
  // The least size of the canvas, centred on the desktop.
  moveSizeTo(kytdesk_detail::centredOn(kytdesk_detail::canvasSize(canvas_, info_), nullptr));
  logonInProgress_ = false;
  return *this;
}

KytCLogonView& KytCLogonView::term() {
  if (termed_)
    return *this;
  termed_ = true;
  KytCObjectTrace::write(KytCObjectTrace::destroyed, classId, instanceNumber_);
  if (base_ && staticServer == &base_->server())
    staticServer = nullptr;
  base_.reset();
  profile_.reset();
  KytCLogonView* self = this;
  iPmQueueHandlerWindow.compare_exchange_strong(self, nullptr);
  if (staticMessageBox == messageBox_.get())
    staticMessageBox = nullptr;
  if (staticApiInactivityTimer == &timer_)
    staticApiInactivityTimer = nullptr;
  timer_.stop();
  return *this;
}

KytCLogonView& KytCLogonView::initializePart() {
  for (HWindow* control : std::initializer_list<HWindow*>{&signon_, &changePassword_, &cancel_, &userid_, &password_,
                                                           &cnvSecUserid_, &destinations_, this})
    control->enableNotification();
  for (HStandardNotifier* part : std::initializer_list<HStandardNotifier*>{
           &signon_, &changePassword_, &cancel_, &userid_, &password_, &cnvSecUserid_, &destinations_,
           &newPassword_, &programName_, &localIndicator_, &timer_, this}) {
    part->addObserver(*this);
  }
  for (HStandardNotifier* part : std::initializer_list<HStandardNotifier*>{
           &newPassword_, &systemPassword_, &programName_, &localIndicator_, &timer_})
    part->enableNotification();
  notify(readyId);
  return *this;
}

void KytCLogonView::ready() {
  hide();
  signon_.disable();
  createProfile();
  initializeView();
  cnvSecHeading_.hide();
  cnvSecUserid_.hide();
  cnvSecPassword_.hide();
  if (!list_.empty()) {
    long index = profile_->defaultServerIndex();
    if (index < 1 || static_cast<std::size_t>(index) > list_.size())
      index = 1;
    destinations_.select(static_cast<unsigned long>(index - 1));
    handleSelection();
  }
  updateButtons();
}

void KytCLogonView::createProfile() {
  if (context_.profile)
    profile_ = context_.profile(this, programName_, localIndicator_);
  else
    profile_ = std::make_unique<KytCLogonUserProfile>(this, localIndicator_);
  profile_->setProfilePrefix(programName_.text());
  profile_->addObserver(*this);
  profile_->enableNotification();
  // The fields show the profile's default user IDs from now on.
  binding_ = true;
  userid_.setText(profile_->defaultUserid());
  cnvSecUserid_.setText(profile_->defaultCnvSecurityUserid());
  binding_ = false;
}

KytCLogonView& KytCLogonView::initializeView() {
  try {
    profile_->getSignonProfile();
    binding_ = true;
    userid_.setText(profile_->defaultUserid());
    cnvSecUserid_.setText(profile_->defaultCnvSecurityUserid());
    binding_ = false;
    if (userid_.text().isEmpty())
      userid_.setFocus();
    else
      password_.setFocus();
    list_ = kytdesk::readDestinations();
    destinations_.removeAll();
    for (const auto& description : list_)
      destinations_.addAsLast(description->nickName().c_str());
    title_.setViewText("");
    if (!userid_.text().isEmpty() && !password_.text().isEmpty()) {
      hide();
      removeFromWindowList();
    }
  } catch (const HException& exception) {
    binding_ = false;
    resetPointer(this);
    messageBox_->show(exception, 0);
    HWindowSystem::exit(0);
  }
  return *this;
}

const KytCServerDescription* KytCLogonView::selected() const {
  const unsigned long index = const_cast<HComboBox&>(destinations_).selection();
  if (index == HBaseComboBox::notFound || index >= list_.size())
    return nullptr;
  return list_[index].get();
}

KytCLogonView& KytCLogonView::handleSelection() {
  const KytCServerDescription* description = selected();
  if (list_.empty() || !description)
    return *this;
  if (profile_)
    profile_->setServerApplicationText(description->nickName());
  if (description->isCommunicationTCPIP() && description->isConversationSecurityPrompt()) {
    cnvSecShown_ = true;
    picture_.hide();
    cnvSecHeading_.show();
    cnvSecUserid_.show();
    cnvSecPassword_.show();
  } else {
    cnvSecShown_ = false;
    cnvSecHeading_.hide();
    cnvSecUserid_.hide();
    cnvSecPassword_.hide();
    picture_.show();
  }
  info_.setText(description->description());
  signon_.enable(!destinations_.text().isEmpty() && !userid_.text().isEmpty());
  return *this;
}

KytCLogonView& KytCLogonView::setTitle() {
  // The pieces are joined with single blanks, so that the texts need no edge blanks.
  HString text = resourceText(510);
  auto append = [&text](const HString& piece) {
    if (piece.isEmpty())
      return;
    if (!text.isEmpty())
      text += " ";
    text += piece;
  };
  if (localIndicator_.value()) {
    append(resourceText(531));
  } else if (profile_) {
    const bool user = profile_->isShowTitleUserid();
    const bool server = profile_->isShowTitleServer();
    if (user)
      append(userid_.text());
    if (user && server)
      append(resourceText(511));
    if (server) {
      const KytCServerDescription* description = selected();
      append(description ? description->nickName() : HString());
    }
  }
  if (text != title_.objectText()) {
    title_.setObjectText(text);
    notify(LogonViewFrameWindowTitleObjectTextId, HEventData(text));
  }
  return *this;
}

KytCLogonView& KytCLogonView::handleServerEnterEvent() {
  if (signon_.isEnabled())
    signon_.click();
  return *this;
}

KytCLogonView& KytCLogonView::initiateAttachToServer(HBaseComboBox& destinations) {
  const unsigned long index = destinations.selection();
  if (index == HBaseComboBox::notFound || index >= list_.size())
    return *this;
  return initiateAttachToServer(list_[index]->application(), list_[index]->node());
}

KytCBase* KytCLogonView::createClientBase() {
  base_ = std::make_unique<KytCBase>(profile_ ? profile_->userProfile() : nullptr, this, context_.functionList);
  base_->enableNotification();
  base_->initializePart();
  base_->addObserver(*this);
  staticServer = &base_->server();
  return base_.get();
}

void KytCLogonView::restoreWindow() { resetPointer(this); }

void KytCLogonView::closeInLocalMode() {
  if (localIndicator_.value())
    close();
}

template <typename Action> void KytCLogonView::guarded(Action action, bool closeAfterAny) {
  try {
    action();
  } catch (const KytAPIUserError& error) {
    handleExceptionOccurred(error);
    handleEntryFieldsOnException(error);
    closeInLocalMode();
  } catch (const KytAPIServerError& error) {
    handleExceptionOccurred(error);
    closeInLocalMode();
  } catch (const KytAPIException& error) {
    handleExceptionOccurred(error);
    closeInLocalMode();
  } catch (const KytAPICommError& error) {
    handleExceptionOccurred(error);
    handleEntryFieldsOnException(error);
    closeInLocalMode();
  } catch (const HException& error) {
    handleExceptionOccurred(error);
    if (closeAfterAny)
      close();
    else
      closeInLocalMode();
  }
}

KytCLogonView& KytCLogonView::initiateAttachToServer(const HString& application, const HString& node) {
  signon_.disable();
  setPointerToWait(this);
  KytAPIServer* server = nullptr;
  bool reattach = false;
  guarded(
      [&] {
        if (!base_)
          createClientBase();
        server = &base_->server();
        if (const KytCServerDescription* description = selected())
          base_->setServerDescription(*description);
        if (server->attached()) {
          if (server->nodeName() == node && server->applicationName() == application) {
            initiateUserLogon(userid_.text(), password_.text(), newPassword_.text());
            return;
          }
          // The old destination's completions must not reach the window.
          server->disableNotification();
          server->detach();
          server->done();
          // The detach's completion is posted already: it is dropped while the server is silent.
          if (QWidget* window = widget())
            QCoreApplication::sendPostedEvents(window);
          server->enableNotification();
          reattach = true;
          return;
        }
        const KytCServerDescription* description = selected();
        if (cnvSecShown_) {
          server->setConvSecUserId(cnvSecUserid_.text());
          server->setConvSecPassword(cnvSecPassword_.text());
        } else if (description && description->isCommunicationTCPIP()) {
          server->setConvSecUserId(userid_.text());
          server->setConvSecPassword(password_.text());
        } else {
          server->setConvSecUserId(HString());
          server->setConvSecPassword(HString());
        }
        server->attach(node, application);
      },
      false);
  if (server && !server->isEnabledForNotification())
    server->enableNotification();
  if (reattach)
    return initiateAttachToServer(application, node);
  return *this;
}

KytCLogonView& KytCLogonView::initiateUserLogon(const HString& userid, const HString& password,
                                                const HString& newPassword) {
  guarded(
      [&] {
        if (!base_ || !base_->server().attached()) {
          close();
          return;
        }
        KytAPIUser* user = base_->user();
        if (!user)
          user = base_->createUser();
        if (!user->signedOn()) {
          user->signOnId(userid, password, newPassword);
          logonInProgress_ = true;
        }
        applyServerTimeout(base_->server().timeout());
      },
      false);
  systemPassword_.setText("");
  return *this;
}

KytCLogonView& KytCLogonView::applyServerTimeout(unsigned timeout) {
  if (timeout == 0)
    return *this;
  const long interval = static_cast<long>(timeout / 10) * 8 * 1000;
  timer_.setInterval(interval);
  // A timer of interval 0 would tick without pause once host activity restarts it.
  if (interval == 0)
    timer_.stop();
  return *this;
}

void KytCLogonView::takeTraceFileFromProfile() {
  // A trace file of the command line holds over the profile's.
  if (KytAPILog::clientApiDir() != HString("./") || !KytAPILog::clientLogFile().isEmpty() || !profile_)
    return;
  const HString path = profile_->traceFile();
  if (path.isEmpty())
    return;
  if (!kytsvc::canOpenOrCreate(path)) {
    messageBox_->show(KytAPIMessageText(1406, "kytcmsg.dll", path), 0);
    return;
  }
  const std::string text = path.std();
  const std::size_t separator = text.find_last_of("\\/");
  KytAPILog::setClientApiDir(separator == std::string::npos ? HString() : HString(text.substr(0, separator + 1).c_str()));
  KytAPILog::setClientLogFile(HString((separator == std::string::npos ? text : text.substr(separator + 1)).c_str()));
}

KytCLogonView& KytCLogonView::handleUserLoggedOn() {
  if (!logonInProgress_) {
    // The session ended outside a sign-on, as after a sign-off.
    try {
      if (base_ && base_->user())
        base_->user()->signedOn();
      if (base_)
        base_->server().detach();
      close();
    } catch (const HException&) {
      stopApi(nullptr);
    }
    return *this;
  }
  const bool newGiven = !newPassword_.text().isEmpty();
  newPassword_.setText("");
  try {
    if (!staticServer || staticServer->forceDetach() || !base_ || !base_->user())
      return *this;
    KytAPIUser& user = *base_->user();
    if (!user.signedOn())
      return *this;
    logonInProgress_ = false;
    if (newGiven)
      messageBox_->show(KytAPIMessageText(1407, "kytcmsg.dll"), 0);
  } catch (const KytAPIUserError& error) {
    if (localIndicator_.value()) {
      handleExceptionOccurred(error);
      close();
    } else if (error.errorId() == KytAPIUserError::SignOnRCErr && error.serverRC() == 113) {
      messageBox_->show(error, 0);
      handleEntryFieldsOnException(error);
      createMismatchDialog();
      if (!newPassword_.text().isEmpty())
        initiateUserLogon(userid_.text(), newPassword_.text(), systemPassword_.text());
      else
        restoreWindow();
    } else if (error.errorId() == KytAPIUserError::SignOnRCErr && error.serverRC() == 108) {
      messageBox_->show(error, 0);
      handleEntryFieldsOnException(error);
      createChangePasswordDialog();
      if (newPassword_.text().isEmpty())
        restoreWindow();
    } else {
      handleExceptionOccurred(error);
      handleEntryFieldsOnException(error);
    }
    return *this;
  } catch (...) {
    guarded([] { throw; }, true);
    return *this;
  }
  guarded(
      [&] {
        KytAPIUser& user = *base_->user();
        profile_->putSignonProfile();
        profile_->setUserText(user.id());
        profile_->getProfile();
        takeTraceFileFromProfile();
        setTitle();
        base_->createFunctionList();
        removeFromWindowList();
      },
      true);
  return *this;
}

void KytCLogonView::deferFocus(HNotificationId id) {
  postEvent(KytAPILog::iWMUserCLI, HEventParameter(static_cast<const void*>(id)), HEventParameter(this));
}

KytCLogonView& KytCLogonView::handleEntryFieldsOnException(const KytAPIUserError& error) {
  const long code = error.errorId() == KytAPIUserError::SignOnRCErr ? error.serverRC() : 0;
  switch (code) {
  case 108:
    break;
  case 106:
    password_.setText("");
    deferFocus(deferFocusPWId);
    break;
  case 101: case 102: case 103: case 105: case 114:
    userid_.setText("");
    password_.setText("");
    deferFocus(deferFocusUSRId);
    break;
  default:
    deferFocus(deferFocusServerId);
  }
  return *this;
}

KytCLogonView& KytCLogonView::handleEntryFieldsOnException(const KytAPICommError& error) {
  enum Fields { none, passwordOnly, both };
  const long errorClass = error.zirClass(), rc = error.zirRC(), rs = error.zirRS();
  Fields fields = none;
  if ((errorClass == 12 || errorClass == 11) && rc == 9) {
    if (rs == 70 || (errorClass == 12 && (rs == 66 || rs == 67)))
      fields = passwordOnly;
    else if (errorClass == 12 && (rs == 62 || rs == 65))
      fields = both;
  } else if (errorClass == 12 || errorClass == 11) {
    if (rc == 70 || rc == 71)
      fields = passwordOnly;
    else if (rc == 72)
      fields = both;
  }
  if (fields == both)
    userid_.setText("");
  if (fields != none)
    password_.setText("");
  deferFocus(fields == both ? deferFocusUSRId : fields == passwordOnly ? deferFocusPWId : deferFocusServerId);
  return *this;
}

KytCLogonView& KytCLogonView::handleExceptionOccurred(const HException& exception) {
  restoreWindow();
  messageBox_->show(exception, 0);
  return *this;
}

KytCLogonView& KytCLogonView::handleExceptionOccurred(const KytAPICommError& exception) {
  restoreWindow();
  messageBox_->show(exception, 0);
  return *this;
}

KytCLogonView& KytCLogonView::handleExceptionOccurred(const KytAPIException& exception) {
  restoreWindow();
  messageBox_->show(exception, 0);
  return *this;
}

KytCLogonView& KytCLogonView::handleExceptionOccurred(const KytAPIServerError& exception) {
  return handleExceptionOccurred(static_cast<const KytAPIException&>(exception));
}

KytCLogonView& KytCLogonView::handleExceptionOccurred(const KytAPIUserError& exception) {
  return handleExceptionOccurred(static_cast<const KytAPIException&>(exception));
}

KytCLogonView& KytCLogonView::initiateLocalLogon() {
  activityWindow_ = createActivityWindow()->guard();
  for (std::size_t i = 0; i < list_.size(); ++i) {
    if (!list_[i]->isCommunicationLOCAL())
      continue;
    destinations_.select(static_cast<unsigned long>(i));
    return initiateAttachToServer(list_[i]->application(), list_[i]->node());
  }
  messageBox_->show(KytAPIMessageText(1803, "kytcmsg.dll"), 0);
  close();
  return *this;
}

KytCLogonView& KytCLogonView::initiateCheckServer() {
  try {
    if (staticServer && staticServer->attached())
      staticServer->checkZANTO();
  } catch (const KytAPIServerError& exception) {
    handleExceptionOccurred(exception);
  } catch (const KytAPIException& exception) {
    handleExceptionOccurred(exception);
  } catch (const KytAPICommError& exception) {
    handleExceptionOccurred(exception);
  } catch (const HException& exception) {
    handleExceptionOccurred(exception);
  }
  return *this;
}

KytCLogonView& KytCLogonView::handlePasswordChanged() {
  if (newPassword_.text().isEmpty())
    return *this;
  // After the host refused the sign-on the window and its button are still disabled for it, and a
  // disabled button takes no click.
  if (logonInProgress_) {
    restoreWindow();
    updateButtons();
  }
  signon_.click();
  return *this;
}

KytCLogonView& KytCLogonView::cleanupCollections() {
  kytdesk::Destinations copy = std::move(list_);
  list_.clear();
  for (auto& description : copy)
    description->disableNotification();
  copy.clear();
  return *this;
}

void KytCLogonView::updateButtons() {
  const bool user = !userid_.text().isEmpty();
  signon_.enable(!destinations_.text().isEmpty() && user);
  changePassword_.enable(user && !password_.text().isEmpty());
}

void KytCLogonView::bindDialogPart(HWindow& dialog) {
  openDialog_ = dialog.guard();
  dialog.addObserver(*this);
  signon_.enableDefault(false);
  dialog.setFocus();
}

KytCLogonViewChangePW* KytCLogonView::createChangePasswordDialog() {
  auto* dialog = new KytCLogonViewChangePW(id() + changePasswordDialog, HWindowSystem::desktopWindow(), this);
  dialog->setHelpId(KytCLogonViewChangePW::frameHelpId);
  dialog->deleteWhenClosed();
  dialog->enableNotification();
  dialog->initializePart();
  // The new-password part follows the dialog's new password, the dialog's empty one first.
  newPassword_.setText(dialog->EntryNewPasswordText());
  bindDialogPart(*dialog);
  const Guard guard = dialog->guard();
  dialog->showModally();
  handlePasswordChanged();
  return static_cast<KytCLogonViewChangePW*>(guard.get());
}

KytCLogonViewMismatchPW* KytCLogonView::createMismatchDialog() {
  auto* dialog = new KytCLogonViewMismatchPW(id() + mismatchDialog, HWindowSystem::desktopWindow(), this);
  dialog->deleteWhenClosed();
  dialog->setHelpId(KytCLogonViewMismatchPW::frameHelpId);
  dialog->enableNotification();
  dialog->initializePart();
  newPassword_.setText(dialog->EntryZantoPasswordText());
  systemPassword_.setText(dialog->EntrySystemPasswordText());
  bindDialogPart(*dialog);
  const Guard guard = dialog->guard();
  dialog->showModally();
  return static_cast<KytCLogonViewMismatchPW*>(guard.get());
}

KytCLogonActivityWindow* KytCLogonView::createActivityWindow() {
  auto* window = new KytCLogonActivityWindow(KytCLogonActivityWindow::windowId, HWindowSystem::desktopWindow(), this,
                                             KytCLogonActivityWindow::defaultFramingSpec(),
                                             KytCLogonActivityWindow::defaultStyle(),
                                             KytCLogonActivityWindow::defaultTitle().c_str());
  window->deleteWhenClosed();
  window->enableNotification();
  window->initializePart();
  window->setFocus();
  window->show();
  return window;
}

void KytCLogonView::postApiProcessing(const char* identifier, HStandardNotifier* notifier) {
  // On a worker, under the notifier's lock: nothing of the window is touched but its post.
  if (KytCLogonView* window = iPmQueueHandlerWindow.load())
    window->postEvent(KytAPILog::iWMUserAPI, HEventParameter(static_cast<const void*>(identifier)),
                      HEventParameter(static_cast<const void*>(notifier)));
}

void KytCLogonView::abortApplication(bool ask) {
  if (ask) {
    std::unique_ptr<KytCMessageBox> own;
    KytCMessageBox* box = staticMessageBox;
    if (!box) {
      own = std::make_unique<KytCMessageBox>(nullptr);
      box = own.get();
    }
    if (box->show(KytAPIMessageText(1701, "kytcmsg.dll"), 0) != HMessageBox::yes)
      return;
  }
  if (staticServer) {
    try {
      staticServer->setForceDetach(1);
      staticServer->detach();
    } catch (...) {
      // The application ends whatever the detach says.
    }
  }
  HWindowSystem::exit(0);
}

void KytCLogonView::stopApi(HWindow* owner) {
  try {
    const KytAPIMessageText text(1812, "kytcmsg.dll");
    KytCMessageBox box(owner);
    if (!owner) {
      box.setTitle(resourceText(541).c_str());
    } else {
      owner->enable();
      owner->setFocus();
      if (QWidget* widget = owner->widget())
        widget->raise();
    }
    box.show(text, 0);
    if (staticServer) {
      staticServer->setForceDetach(1);
      staticServer->detach();
    }
  } catch (...) {
    // The application ends whatever went wrong on the way.
  }
  HWindowSystem::exit(0);
}

void KytCLogonView::restartApiInactivityTimer() {
  if (staticApiInactivityTimer)
    staticApiInactivityTimer->start();
}

void KytCLogonView::stopApiInactivityTimer() {
  if (staticApiInactivityTimer)
    staticApiInactivityTimer->stop();
}

HObserver& KytCLogonView::dispatchNotificationEvent(const HNotificationEvent& event) {
  HStandardNotifier* from = &event.notifier();
  const HNotificationId id = event.notificationId();
  if (from == this) {
    if (id == readyId)
      ready();
    else if (id == deferFocusPWId)
      password_.setFocus();
    else if (id == deferFocusUSRId)
      userid_.setFocus();
    else if (id == deferFocusServerId)
      destinations_.setFocus();
    else if (id == HFrameWindow::closeId && profile_)
      profile_->save(0);
  } else if (id == HTextControl::textId && from == &userid_) {
    if (!binding_ && profile_)
      profile_->setDefaultUserid(userid_.text());
    updateButtons();
    notify(UseridId, HEventData(userid_.text()));
  } else if (id == HTextControl::textId && from == &cnvSecUserid_) {
    if (!binding_ && profile_)
      profile_->setDefaultCnvSecurityUserid(cnvSecUserid_.text());
  } else if (id == HTextControl::textId && from == &password_) {
    updateButtons();
    notify(PasswordId);
  } else if (from == &destinations_ && (id == HBaseComboBox::selectId || id == HTextControl::textId)) {
    updateButtons();
    if (id == HBaseComboBox::selectId)
      handleSelection();
  } else if (from == &destinations_ && id == HBaseComboBox::enterId) {
    handleServerEnterEvent();
  } else if (id == HButton::buttonClickId && from == &signon_) {
    notify(SignonButtonClickEventId);
    initiateAttachToServer(destinations_);
    const unsigned long index = destinations_.selection();
    if (profile_ && index != HBaseComboBox::notFound)
      profile_->setDefaultServerIndex(static_cast<long>(index) + 1);
  } else if (id == HButton::buttonClickId && from == &changePassword_) {
    createChangePasswordDialog();
  } else if (id == HButton::buttonClickId && from == &cancel_) {
    close();
  } else if (from == profile_.get()) {
    if (id == KytCLogonProfile::terminationRequestedId) {
      abortApplication(true);
    } else if (id == KytCLogonProfile::showTitleServerId || id == KytCLogonProfile::showTitleUseridId) {
      setTitle();
    } else if (id == KytCLogonProfile::defaultUseridId && !binding_) {
      binding_ = true;
      userid_.setText(profile_->defaultUserid());
      binding_ = false;
    } else if (id == KytCLogonProfile::defaultCnvSecurityUseridId && !binding_) {
      binding_ = true;
      cnvSecUserid_.setText(profile_->defaultCnvSecurityUserid());
      binding_ = false;
    }
  } else if (base_ && from == base_.get()) {
    if (id == KytCBase::serverAttachedId)
      initiateUserLogon(userid_.text(), password_.text(), newPassword_.text());
    else if (id == KytCBase::userNameId)
      handleUserLoggedOn();
    else if (id == KytCBase::functionViewViewVisibleId) {
      if (HWindow* activity = activityWindow_.get())
        static_cast<HFrameWindow*>(activity)->close();
      hide();
    }
  } else if (id == KytCTimer::tickId && from == &timer_) {
    initiateCheckServer();
  } else if (from == &newPassword_ && id == HKzDataTypePart::valueId) {
    notify(NewPasswordId);
    if (auto* dialog = dynamic_cast<KytCLogonViewChangePW*>(openDialog_.get()))
      if (dialog->EntryNewPasswordText() != newPassword_.text())
        dialog->setEntryNewPasswordText(newPassword_.text());
  } else if (from == &programName_ && id == HKzDataTypePart::valueId) {
    if (profile_)
      profile_->setProfilePrefix(programName_.text());
    notify(IniFileNameId);
  } else if (from == &localIndicator_ && id == HKzDataTypePart::valueId) {
    notify(LocalIndicatorId);
  } else if (auto* changePW = dynamic_cast<KytCLogonViewChangePW*>(from)) {
    if (id == KytCLogonViewChangePW::EntryNewPasswordTextId) {
      newPassword_.setText(changePW->EntryNewPasswordText());
    } else if (id == HFrameWindow::closeId) {
      signon_.enable();
      signon_.enableDefault(true);
      setFocus();
    }
  } else if (auto* mismatch = dynamic_cast<KytCLogonViewMismatchPW*>(from)) {
    if (id == KytCLogonViewMismatchPW::EntryZantoPasswordTextId) {
      newPassword_.setText(mismatch->EntryZantoPasswordText());
    } else if (id == KytCLogonViewMismatchPW::EntrySystemPasswordTextId) {
      systemPassword_.setText(mismatch->EntrySystemPasswordText());
    } else if (id == HFrameWindow::closeId) {
      signon_.enableDefault(true);
      setFocus();
    }
  }
  return *this;
}
