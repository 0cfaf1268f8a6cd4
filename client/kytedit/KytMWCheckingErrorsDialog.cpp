// The checking errors dialog: its rows from the error list, the way from a row to the field in
// error, and the focus given back on close.
#include <kytedit/KytMWCheckingErrorsDialog.h>

#include "EditorDialogParts.h"
#include "PartConnections.h"

#include <haldenui/HButtons.h>
#include <haldenui/HHelpWindow.h>
#include <haldenui/HWindowSystem.h>
#include <kytdata/DMessage.h>
#include <kytdefs/ScreenObjects.h>
#include <kytprim/KytAPIMPMessageError.h>
#include <kytprim/KytMWCheckingErrorMessage.h>
#include <kytsvc/KytCMessageBox.h>

#include <halden/HException.h>

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTreeView>
#include <QWidget>

#include <algorithm>

const HNotificationId KytMWCheckingErrorsDialog::readyId = "KytMWCheckingErrorsDialog::readyId";
const HNotificationId KytMWCheckingErrorsDialog::errorListId = "KytMWCheckingErrorsDialog::errorList";
const HNotificationId KytMWCheckingErrorsDialog::cedAddressId = "KytMWCheckingErrorsDialog::cedAddress";
const HNotificationId KytMWCheckingErrorsDialog::messagePartInErrorId =
    "KytMWCheckingErrorsDialog::messagePartInError";
const HNotificationId KytMWCheckingErrorsDialog::messageProcessingController =
    "KytMWCheckingErrorsDialog::messageProcessingController";
const HNotificationId KytMWCheckingErrorsDialog::profile = "KytMWCheckingErrorsDialog::profile";
const HNotificationId KytMWCheckingErrorsDialog::envelopeViewWindow =
    "KytMWCheckingErrorsDialog::envelopeViewWindow";
const HNotificationId KytMWCheckingErrorsDialog::formattedViewWindow =
    "KytMWCheckingErrorsDialog::formattedViewWindow";
const HNotificationId KytMWCheckingErrorsDialog::checkingErrorsHelpWindow =
    "KytMWCheckingErrorsDialog::checkingErrorsHelpWindow";

using Cnr = KytMWCheckingErrorsDialogCheckingErrorsContainerCnrObj;
using kytedit::mnemonicText;
using kytedit::resourceText;

namespace {

// Added to the dialog's own id to give the ids of its children: a dialog with id 100 has its list
// at 101 and its Close button at 103. Each offset must stay distinct.
enum Offset : unsigned long { listOffset = 1, rowOffset = 2, closeOffset = 3, helpOffset = 4, infoOffset = 5 };

enum Text : unsigned long {
  listLongText = 12600, listTitle = 12601, fieldHeading = 12602, errorHeading = 12603,
  closeText = 12604, closeLongText = 12605, helpLongText = 12606, helpText = 12607,
  helpTitle = 12608, helpLibraries = 12609, windowTitle = 14878
};

constexpr unsigned long closeHelp = 12511;
const HString envelopePrefix = "KytMPEnv";

} // namespace

KytMWCheckingErrorsController::~KytMWCheckingErrorsController() = default;
KytMWCheckingErrorsCallingWindow::~KytMWCheckingErrorsCallingWindow() = default;
void KytMWCheckingErrorsCallingWindow::setTopEnvelope(unsigned long) {}

KytMWCheckingErrorsDialogCheckingErrorsContainerCnrObj::KytMWCheckingErrorsDialogCheckingErrorsContainerCnrObj(
    KytMWCheckingErrorMessage* row)
    : row_(row) {}

// Copies the texts out of the row object, which this object does not own, so it may be called only
// while that row is alive.
void KytMWCheckingErrorsDialogCheckingErrorsContainerCnrObj::refreshFromObject() {
  fieldName_ = row_->fieldName();
  errorMessage_ = row_->errorMessage();
  setText(fieldNameColumn, fieldName_).setText(errorMessageColumn, errorMessage_);
}

// Closing from the system menu does not pass through the Close button, so its first two steps are
// repeated here. Returning false leaves the command unhandled, and the normal closing goes on.
bool KytMWCheckingErrorsDialogCommandHandler::systemCommand(HCommandEvent& event) {
  if (event.commandId() == HSystemMenu::idClose) {
    dialog_.clearContainer();
    dialog_.setCedAddress(nullptr);
  }
  return false;
}

bool KytMWCheckingErrorsDialogContainerHandler::help(HCnrHelpEvent&) {
  // Without a dialog or a help window the event is reported as not handled.
  HHelpWindow* window = dialog_ ? dialog_->helpWindow() : nullptr;
  if (window)
    window->show(helpId_);
  return window != nullptr;
}

KytMWCheckingErrorsDialog::KytMWCheckingErrorsDialog(unsigned long id, HWindow* parent, HWindow* owner,
                                                     const HRectangle& rect, const Style& style,
                                                     const char* title)
    : HFrameWindow(id, parent, owner, rect, style, title) {
  build();
  init();
}

KytMWCheckingErrorsDialog::~KytMWCheckingErrorsDialog() { term(); }

// Creates the controls first, then the parts and handlers that attach to them. It must run before
// init, which already uses the container handler.
void KytMWCheckingErrorsDialog::build() {
  const unsigned long n = id();
  setHelpId(frameHelpId);
  canvas_ = std::make_unique<HMultiCellCanvas>(canvasId, this, this);
  setClient(canvas_.get());
  HMultiCellCanvas& c = *canvas_;
  list_ = std::make_unique<List>(n + listOffset, &c, &c, HRectangle(),
                                 HWindow::visible | HWindow::tabStop | HCnrCtl::singleSelection | HCnrCtl::readOnly);
  list_->setHelpId(frameHelpId);
  list_->setMinimumSize(HSize(200, 50));
  list_->setTitle(resourceText(listTitle));
  list_->setTitle(HString());  // the title is kept for the list's owner, not shown
  list_->addColumn(HCnrDetailsColumn(resourceText(fieldHeading)).setSeparators(true, true));
  list_->addColumn(HCnrDetailsColumn(resourceText(errorHeading)).setSeparators(true, true));
  buttonRow_ = std::make_unique<HSetCanvas>(n + rowOffset, &c, &c);
  // The cancel style lets Escape press this button, so Escape takes the same way out as a click.
  close_ = std::make_unique<HPushButton>(n + closeOffset, buttonRow_.get(), buttonRow_.get(), HRectangle(),
                                         HPushButton::defaultStyle() | HWindow::tabStop | HWindow::group |
                                             HPushButton::cancel);
  close_->setText(mnemonicText(closeText));
  close_->setHelpId(closeHelp);
  help_ = std::make_unique<HPushButton>(
      n + helpOffset, buttonRow_.get(), buttonRow_.get(), HRectangle(),
      (HPushButton::defaultStyle() & ~(HWindow::group | HWindow::tabStop)) | HPushButton::help | HButton::noPointerFocus);
  help_->setText(resourceText(helpText));
  help_->setHelpId(frameHelpId);
  // The list sits in the stretching row 2 and takes the extra height; the buttons sit in row 3,
  // between the margin rows 1 and 4.
  c.addToCell(list_.get(), 2, 2);
  c.addToCell(buttonRow_.get(), 2, 3);
  kytedit::layOutDialogGrid(c, {1, 4}, 2);

  parts_ = std::make_unique<kytedit::EditorDialogParts>(*this, n + infoOffset, frameHelpId, helpTitle, helpLibraries);
  HFlyOverHelpHandler& flyOver = *parts_->flyText().flyOverHelpHandler();
  flyOver.setText(list_.get(), 0, listLongText);
  flyOver.setText(close_.get(), 0, closeLongText);
  flyOver.setText(help_.get(), 0, helpLongText);
  commandHandler_ = std::make_unique<KytMWCheckingErrorsDialogCommandHandler>(*this);
  commandHandler_->handleEventsFor(this);
  containerHandler_ = std::make_unique<KytMWCheckingErrorsDialogContainerHandler>(frameHelpId);
  containerHandler_->handleEventsFor(list_.get());
  // The list is given the address of rows_, not a copy. Changes to the vector are therefore
  // followed by refreshItems, and term detaches the list before the rows are deleted.
  list_->setItems(&rows_);
  // The error text takes what the field names leave of the width; a text still cut is read
  // whole in its tooltip and, for the current row, in the info area.
  QTreeView* view = list_->treeView();
  view->header()->setStretchLastSection(false);
  view->header()->setSectionResizeMode(static_cast<int>(Cnr::errorMessageColumn), QHeaderView::Stretch);
  view->setTextElideMode(Qt::ElideRight);
  // The connection holds a guard instead of this, so a change of the current row that arrives
  // while the dialog is going finds null and does nothing.
  const HWindow::Guard self = guard();
  // Qt gives a view a new selection model whenever another model is set on it, so this connection
  // serves the present model only and has to come after the list is set up.
  QObject::connect(view->selectionModel(), &QItemSelectionModel::currentChanged, view,
                   [self](const QModelIndex& current) {
                     auto* dialog = static_cast<KytMWCheckingErrorsDialog*>(self.get());
                     if (dialog && current.isValid())
                       dialog->showErrorTextOf(static_cast<std::size_t>(current.row()));
                   });
}

// The index counts from 0, as Qt rows do, while showFieldInError counts from 1. An index past the
// end leaves the info area as it is.
void KytMWCheckingErrorsDialog::showErrorTextOf(std::size_t index) {
  const std::vector<HCnrObj*> all = list_->objects();
  if (index < all.size())
    infoArea().setText(all[index]->text(Cnr::errorMessageColumn));
}

void KytMWCheckingErrorsDialog::init() {
  // Set directly, without a notification, so the calling windows do not hear of the dialog yet;
  // openCheckingErrorsDialog tells them itself at the end. As the value is not null from the
  // start, the later setCedAddress(nullptr) counts as a change and is announced.
  cedAddress_ = this;
  messagePartInError_ = HString();
  closeWithoutSettingFocusBack_ = 0;
  containerHandler_->setCedAddress(this);
  // The dialog deletes itself after closing, so whoever created it with new must not delete it.
  deleteWhenClosed();
  // Beside the window whose fields it names, not over them.
  kytedit::placeBesideOwner(*this, owner());
}

void KytMWCheckingErrorsDialog::term() {
  // The handlers go first, then the list lets go of rows_, and only then are the rows deleted; in
  // another order the list could still reach a deleted row.
  containerHandler_.reset();
  commandHandler_.reset();
  list_->setItems(nullptr);
  for (KytMWCheckingErrorMessage* row : rows_) {
    row->disableNotification();
    delete row;
  }
  rows_.clear();
}

// A starting place only, 80 below the desktop's top edge: init then moves the dialog beside its
// owner if there is one.
HRectangle KytMWCheckingErrorsDialog::defaultFramingSpec() {
  const HRectangle desktop = HWindowSystem::desktopWindow()->rect();
  return HRectangle(HPoint(173, desktop.top() + 80), HSize(670, 347));
}

HFrameWindow::Style KytMWCheckingErrorsDialog::defaultStyle() {
  return HFrameWindow::defaultStyle() | dialogBackground | noMoveWithOwner;
}

HKzVariablePartPointer<KytCProfile*>& KytMWCheckingErrorsDialog::profileVariable() { return parts_->profile(); }
HKzInfoArea& KytMWCheckingErrorsDialog::infoArea() const { return parts_->infoArea(); }
HHelpWindow* KytMWCheckingErrorsDialog::helpWindow() const { return parts_->helpWindow(); }

// Unlike the setters below, this one notifies even for the same pointer. The list is not copied:
// fillContainer and showFieldInError read it later, so it must stay alive while the dialog uses
// it.
KytMWCheckingErrorsDialog& KytMWCheckingErrorsDialog::setErrorList(KytAPIMPMessageErrorList* list) {
  errorList_ = list;
  notify(errorListId, HEventData(static_cast<void*>(list)));
  return *this;
}

KytMWCheckingErrorsDialog& KytMWCheckingErrorsDialog::setCedAddress(KytMWCheckingErrorsDialog* dialog) {
  // The new value is stored before the notification goes out. A calling window that answers by
  // calling this setter with the same pointer is stopped here, which ends the circle. Null tells
  // the windows to forget the dialog.
  if (dialog != cedAddress_) {
    cedAddress_ = dialog;
    containerHandler_->setCedAddress(dialog);
    notify(cedAddressId, HEventData(static_cast<void*>(dialog)));
  }
  return *this;
}

KytMWCheckingErrorsDialog& KytMWCheckingErrorsDialog::setMessagePartInError(const HString& name) {
  // init leaves the name empty, so setting an empty name first announces nothing. The notification
  // carries no data; its listeners read the member, which is why it is assigned beforehand.
  if (!(name == messagePartInError_)) {
    messagePartInError_ = name;
    notify(messagePartInErrorId);
  }
  return *this;
}

KytMWCheckingErrorsDialog& KytMWCheckingErrorsDialog::setCloseWithoutSettingFocusBack(int on) {
  closeWithoutSettingFocusBack_ = on;
  return *this;
}

KytMWCheckingErrorsDialog& KytMWCheckingErrorsDialog::setMessageProcessingController(
    KytMWCheckingErrorsController* controller) {
  if (controller != controller_) {
    controller_ = controller;
    notify(messageProcessingController, HEventData(static_cast<void*>(controller)));
  }
  return *this;
}

KytMWCheckingErrorsDialog& KytMWCheckingErrorsDialog::setFormattedViewWindow(KytMWCheckingErrorsCallingWindow* window) {
  if (window != formattedView_) {
    formattedView_ = window;
    notify(formattedViewWindow, HEventData(static_cast<void*>(window)));
  }
  return *this;
}

KytMWCheckingErrorsDialog& KytMWCheckingErrorsDialog::setEnvelopeViewWindow(KytMWCheckingErrorsCallingWindow* window) {
  if (window != envelopeView_) {
    envelopeView_ = window;
    notify(envelopeViewWindow, HEventData(static_cast<void*>(window)));
  }
  return *this;
}

// The connections must exist before readyId is announced, because that event fills the list, sets
// the title and prepares the fly-over help. The error list has to be set before this call, or the
// dialog starts empty.
KytMWCheckingErrorsDialog& KytMWCheckingErrorsDialog::initializePart() {
  enableNotification();
  parts_->enableNotification(*this, {canvas_.get(), list_.get(), buttonRow_.get(), close_.get(), help_.get()});
  makeConnections();
  notify(readyId);
  return *this;
}

void KytMWCheckingErrorsDialog::makeConnections() {
  using kytedit::onEvent;
  using kytedit::run;
  // These three steps have to run in the order added: close() leads to the dialog's deletion, so
  // the rows are emptied and the calling windows told before it.
  connections_.add(onEvent(*close_, HButton::buttonClickId, run([this] { clearContainer(); })));
  connections_.add(onEvent(*close_, HButton::buttonClickId, run([this] { setCedAddress(nullptr); })));
  connections_.add(onEvent(*close_, HButton::buttonClickId, run([this] { close(); })));
  connections_.add(onEvent(*this, HFrameWindow::closeId, run([this] { resetFlyOverHelp(); })));
  // The dialog is kept hidden while its rows are filled; openCheckingErrorsDialog shows it once
  // everything has succeeded.
  connections_.add(onEvent(*this, readyId, run([this] { hide(); })));
  connections_.add(onEvent(*this, readyId, run([this] { initializeWindow(); })));
  connections_.add(onEvent(*this, readyId, run([this] { list_->setFocus(); })));
  // The event names the row object, but the error list is addressed by position from 1, so the
  // third object, at index 2, becomes position 3. An object no longer in the list is ignored.
  connections_.add(onEvent(*list_, HCnrCtl::enterId, [this](const HNotificationEvent& event) {
    auto* entered = static_cast<HCnrObj*>(event.eventData().asPointer());
    const std::vector<HCnrObj*> all = list_->objects();
    const auto at = std::find(all.begin(), all.end(), entered);
    if (at != all.end())
      showFieldInError(static_cast<std::size_t>(at - all.begin()) + 1);
  }));
  // Both calling windows hear of the open dialog; the envelope window copies its own side back
  // through setCedAddress.
  connections_.add(onEvent(*this, cedAddressId, run([this] {
    if (formattedView_)
      formattedView_->setCheckingErrorsDialogAddress(cedAddress_);
    if (envelopeView_)
      envelopeView_->setCheckingErrorsDialogAddress(cedAddress_);
  })));
  parts_->addFlyOverConnections(connections_, *this, readyId);
  // For an envelope the page is meant to be brought up first and the part's name passed to the
  // envelope window after it, so this connection precedes the next.
  connections_.add(onEvent(*this, messagePartInErrorId, run([this] { handleEnvelopeInError(); })));
  connections_.add(onEvent(*this, messagePartInErrorId, run([this] {
    if (envelopeView_)
      envelopeView_->setMessagePartInErrorFromDialog(messagePartInError_);
  })));
  connections_.add(onEvent(*this, HFrameWindow::closeId, run([this] { setFocusBackToCallingWindow(); })));
  connections_.initialize();
}

// Runs an action of the dialog and turns an HException into a message box followed by closing;
// other exceptions pass through. After a failure the dialog is closing and will delete itself,
// which is why openCheckingErrorsDialog checks its guard and isClosing().
template <typename Action> void KytMWCheckingErrorsDialog::guarded(Action action) {
  try {
    action();
  } catch (const HException& exception) {
    showException(exception);
    // The calling windows must not keep a dialog that closes itself.
    setCedAddress(nullptr);
    close();
  }
}

void KytMWCheckingErrorsDialog::initializeWindow() {
  fillContainer();
  setTitle(resourceText(windowTitle).c_str());
}

void KytMWCheckingErrorsDialog::fillContainer() {
  guarded([this] {
    // With no error list the container stays empty, and this is not treated as an error.
    if (!errorList_)
      return;
    // Positions in the error list start at 1, so the loop includes numberOfElements(): three
    // errors are read at 1, 2 and 3.
    for (std::size_t i = 1; i <= errorList_->numberOfElements(); ++i) {
      auto* row = new KytMWCheckingErrorMessage;
      row->enableNotification();
      row->initializePart();
      errorList_->elementAtPosition(i).buildView(row);
      // From here rows_ owns the row, and clearContainer or term deletes it.
      rows_.push_back(row);
    }
    // The tooltips are copied from the displayed texts, so the model must hold the new rows before
    // the loop below. Three errors in two columns give six cells, each with its own full text as
    // tooltip.
    list_->refreshItems();
    QAbstractItemModel* model = list_->treeView()->model();
    for (int r = 0; r < model->rowCount(); ++r)
      for (int c = 0; c < model->columnCount(); ++c) {
        const QModelIndex cell = model->index(r, c);
        model->setData(cell, model->data(cell, Qt::DisplayRole), Qt::ToolTipRole);
      }
  });
}

void KytMWCheckingErrorsDialog::clearContainer() {
  Rows rows;
  // Emptying rows_ by the swap and then refreshing makes the list drop its objects before the rows
  // behind them are deleted. A second call finds no rows and deletes nothing, so it may follow an
  // earlier one.
  rows.swap(rows_);
  list_->refreshItems();
  for (KytMWCheckingErrorMessage* row : rows) {
    row->disableNotification();
    delete row;
  }
}

// The position counts from 1. A value of 0 or past the end, a missing controller or a missing list
// ends the call quietly, as does a message part for which the controller has no data.
void KytMWCheckingErrorsDialog::showFieldInError(std::size_t position) {
  guarded([this, position] {
    if (!controller_ || !errorList_ || position < 1 || position > errorList_->numberOfElements())
      return;
    DMessage* data = controller_->messagePartData(messagePartInError_);
    DScreenMessage* screen = data ? data->screenMessage() : nullptr;
    if (!data)
      return;
    // The screen's data is read before the focus moves to the field in error. A result of 0 stops
    // the jump, so the operator stays on the present control; a part without a screen message
    // skips this step.
    if (screen) {
      int rebuilt = 0;
      if (screen->readData(rebuilt, 1) == 0)
        return;  // the focused control keeps its text, and the focus
    }
    const KytAPIMPMessageError error = errorList_->elementAtPosition(position);
    data->setFocusByReference(error.fieldReference());
    // The focus is in the owner's window, so that window must be the active one for the
    // operator to type into the field; the dialog stays open beside it.
    if (HWindow::isValid(owner()) && owner()->widget()) {
      // Raising and activating apply to a top-level window, so the owner's enclosing window is
      // taken, not its own widget, which may be a child.
      QWidget* window = owner()->widget()->window();
      window->raise();
      window->activateWindow();
    }
  });
}

void KytMWCheckingErrorsDialog::handleEnvelopeInError() {
  guarded([this] {
    // A part name that begins with the prefix stands for an envelope, and what follows is the
    // envelope's name: "KytMPEnvAB" gives "AB". Other names change no page, but the dialog still
    // takes the focus below.
    if (messagePartInError_.length() >= envelopePrefix.length() &&
        messagePartInError_.std().starts_with(envelopePrefix.std())) {
      const HString envelope(messagePartInError_.std().substr(envelopePrefix.length()));
      // The page is used only when envelopePageHandle reports success, so the initial 0 is not
      // passed on as a result.
      unsigned long page = 0;
      if (controller_ && envelopeView_ && controller_->envelopePageHandle(envelope, page))
        envelopeView_->setTopEnvelope(page);
    }
    setFocus();
  });
}

void KytMWCheckingErrorsDialog::setFocusBackToCallingWindow() {
  // Without a controller nobody can tell which view is available, so the focus is left alone, as
  // it is when the flag asks for that.
  if (closeWithoutSettingFocusBack_ || !controller_)
    return;
  // A formatted view, once set, decides alone: if it is unavailable, or the text view is
  // available, no focus is set and the envelope view is not tried instead. The envelope view gets
  // its turn only when there is no formatted view.
  if (formattedView_) {
    if (controller_->formattedViewAvailable() && !controller_->textViewAvailable())
      formattedView_->setFocusToCurrentControl();
  } else if (envelopeView_ && controller_->envelopeViewAvailable()) {
    envelopeView_->setFocusToCurrentControl();
  }
}

void KytMWCheckingErrorsDialog::showException(const HException& exception) {
  KytCMessageBox(this).show(exception, 0);
}

void KytMWCheckingErrorsDialog::initializeFlyOverHelp() { parts_->initializeFlyOverHelp(); }
void KytMWCheckingErrorsDialog::addOrRemoveInfoArea() { parts_->addOrRemoveInfoArea(); }
void KytMWCheckingErrorsDialog::resetFlyOverHelp() { parts_->flyText().setOwner(nullptr); }

HObserver& KytMWCheckingErrorsDialog::dispatchNotificationEvent(const HNotificationEvent& event) {
  // A new target of the shared profile variable is announced again as the dialog's own profile
  // notification, with the same data. Other events are ignored.
  if (parts_->isProfileChange(event))
    notify(profile, event.eventData());
  return *this;
}

// Creates the dialog, connects and fills it, and shows it last. The list, controller and views are
// set before initializePart because the ready event reads the list; the profile and the part in
// error follow it because their effects need the connections. Returns null when the dialog closed
// itself on the way; otherwise the pointer is good only until the dialog closes and deletes
// itself.
KytMWCheckingErrorsDialog* openCheckingErrorsDialog(unsigned long id, HWindow* owner,
                                                    KytAPIMPMessageErrorList* errors,
                                                    KytMWCheckingErrorsController* controller,
                                                    KytMWCheckingErrorsCallingWindow* formattedView,
                                                    KytMWCheckingErrorsCallingWindow* envelopeView,
                                                    const HString& messagePartInError,
                                                    KytCProfile* profile) {
  auto* dialog = new KytMWCheckingErrorsDialog(id, HWindowSystem::desktopWindow(), owner);
  dialog->setErrorList(errors);
  dialog->setMessageProcessingController(controller);
  dialog->setFormattedViewWindow(formattedView);
  dialog->setEnvelopeViewWindow(envelopeView);
  dialog->enable();
  dialog->enableNotification();
  dialog->initializePart();
  dialog->profileVariable().setTarget(profile);
  // Taken before the next call, which can fail inside guarded and close the dialog. If it is
  // already deleted the guard gives null, and isClosing() is then not asked of a dead object.
  const HWindow::Guard guard = dialog->guard();
  dialog->setMessagePartInError(messagePartInError);
  if (!guard.get() || dialog->isClosing())
    return nullptr;
  // The calling window hears of the open dialog as the binding would tell it.
  if (formattedView)
    formattedView->setCheckingErrorsDialogAddress(dialog);
  // The envelope window is told separately, and only after the check above, so neither calling
  // window is given the address of a dialog that failed to open.
  if (envelopeView)
    envelopeView->setCheckingErrorsDialogAddress(dialog);
  dialog->addOrRemoveInfoArea();
  dialog->show();
  return dialog;
}
