// The prompt dialog: its controls, the connections that drive it, the filling of the list from
// the current control's prompt list and the writing of the chosen value.
#include <kytedit/KytMWPromptDialog.h>

#include "EditorDialogParts.h"
#include "PartConnections.h"

#include <haldenui/HButtons.h>
#include <haldenui/HStaticControls.h>
#include <haldenui/HWindowSystem.h>
#include <kytdata/DMessage.h>
#include <kytdefs/ScreenObjects.h>
#include <kytprim/KytMWStringPair.h>
#include <kytprim/Literals.h>
#include <kytscreen/DFontMetrics.h>
#include <kytsvc/KytCContainerHelpHandler.h>
#include <kytsvc/KytCMessageBox.h>
#include <kytsvc/KytCPostHandler.h>
#include <kytsvc/KytCProfile.h>

#include <algorithm>

const HNotificationId KytMWPromptDialog::readyId = "KytMWPromptDialog::readyId";
const HNotificationId KytMWPromptDialog::messageId = "KytMWPromptDialog::message";
const HNotificationId KytMWPromptDialog::initializeWindowId = "KytMWPromptDialog::initializeWindow";
const HNotificationId KytMWPromptDialog::profileId = "KytMWPromptDialog::profile";
const HNotificationId KytMWPromptDialog::deferSetFocus = "KytMWPromptDialog::deferSetFocus";

using kytedit::mnemonicText;
using kytedit::resourceText;

namespace {

// Added to the frame's own id to form the ids of its children: a frame with id 100 has its list at
// 106.
enum Offset : unsigned long { okOffset = 2, cancelOffset = 3, helpOffset = 4, labelOffset = 5, listOffset = 6, rowOffset = 7, infoOffset = 8 };

enum Text : unsigned long {
  okLongText = 11800, okText = 11801, cancelLongText = 11802, cancelText = 11803, helpText = 11804,
  helpLongText = 11805, labelText = 11806, listLongText = 11807, valueHeading = 11808,
  descriptionHeading = 11809, constructedTitle = 11810, helpTitle = 11811, helpLibraries = 11812,
  readyTitle = 11813, filledTitle = 14874
};

enum HelpId : unsigned long { okHelp = 11711, cancelHelp = 11712 };

HFont monospaced() {
  HFont font("System Monospaced", 10);
  return font;
}

} // namespace

// The row is borrowed: the dialog's rows_ owns the pair and deleteRows frees it, so the list must
// let go of this object first.
KytMWPromptDialogKzContainerControlCnrObj::KytMWPromptDialogKzContainerControlCnrObj(KytMWStringPair* row)
    : row_(row) {}

// Copies from the pair to the columns; updateToObject goes the other way. A change to one has to
// be matched in the other, or an edited row would lose a field.
void KytMWPromptDialogKzContainerControlCnrObj::refreshFromObject() {
  value_ = row_->string1();
  description_ = row_->string2();
  setText(valueColumn, value_).setText(descriptionColumn, description_);
}

void KytMWPromptDialogKzContainerControlCnrObj::updateToObject() {
  value_ = text(valueColumn);
  description_ = text(descriptionColumn);
  row_->setString1(value_);
  row_->setString2(description_);
}

KytMWPromptDialog::KytMWPromptDialog(unsigned long id, HWindow* parent, HWindow* owner,
                                     const HRectangle& rect, const Style& style, const char* title)
    : HFrameWindow(id, parent, owner, rect, style, title) {
  build();
  init();
}

// The list and rows are taken apart here, while the window members still exist.
KytMWPromptDialog::~KytMWPromptDialog() { term(); }

void KytMWPromptDialog::build() {
  const unsigned long n = id();
  setHelpId(frameHelpId);
  canvas_ = std::make_unique<HMultiCellCanvas>(canvasId, this, this);
  canvas_->setHelpId(frameHelpId);
  setClient(canvas_.get());
  HMultiCellCanvas& c = *canvas_;
  // Kept as a member because label, list and, later, the font metrics work with the same font; the
  // column widths computed on filling hold for the list only while it shows this font.
  listFont_ = monospaced();
  label_ = std::make_unique<HStaticText>(n + labelOffset, &c, &c);
  label_->setText(resourceText(labelText));
  label_->setFont(listFont_);
  label_->setHelpId(frameHelpId);
  list_ = std::make_unique<List>(n + listOffset, &c, &c, HRectangle(),
                                 HWindow::visible | HWindow::tabStop | HWindow::group |
                                     HCnrCtl::singleSelection | HCnrCtl::readOnly);
  list_->setFont(listFont_);
  list_->setHelpId(frameHelpId);
  list_->setMinimumSize(HSize(40, 40));
  list_->addColumn(HCnrDetailsColumn(resourceText(valueHeading)).setReadOnly());
  list_->addColumn(HCnrDetailsColumn(resourceText(descriptionHeading)));
  buttonRow_ = std::make_unique<HSetCanvas>(n + rowOffset, &c, &c);
  auto button = [&](unsigned long offset, HString text, unsigned long helpId, const HStyle& style) {
    auto b = std::make_unique<HPushButton>(n + offset, buttonRow_.get(), buttonRow_.get(), HRectangle(), style);
    b->setText(text);
    b->setHelpId(helpId);
    return b;
  };
  // A mask that strips both styles from Cancel and Help, so OK alone starts the button group and
  // is its tab stop.
  const HStyle noGroupOrTab = ~(HWindow::group | HWindow::tabStop);
  ok_ = button(okOffset, mnemonicText(okText), okHelp,
               HPushButton::defaultStyle() | HWindow::group | HWindow::tabStop | HPushButton::defaultButton);
  cancel_ = button(cancelOffset, mnemonicText(cancelText), cancelHelp, HPushButton::defaultStyle() & noGroupOrTab);
  help_ = button(helpOffset, resourceText(helpText), frameHelpId,
                 (HPushButton::defaultStyle() & noGroupOrTab) | HPushButton::help | HButton::noPointerFocus);
  c.addToCell(label_.get(), 2, 2);
  c.addToCell(list_.get(), 2, 3);
  c.addToCell(buttonRow_.get(), 1, 5, 3, 1);
  kytedit::layOutDialogGrid(c, {1, 4}, 3);

  // Made before the list's help handler and the fly-over texts below, both of which are reached
  // through it.
  parts_ = std::make_unique<kytedit::EditorDialogParts>(*this, n + infoOffset, frameHelpId, helpTitle, helpLibraries);
  listHelp_ = std::make_unique<KytCContainerHelpHandler>(parts_->helpWindow(), frameHelpId);
  listHelp_->handleEventsFor(list_.get());
  HFlyOverHelpHandler& flyOver = *parts_->flyText().flyOverHelpHandler();
  flyOver.setText(ok_.get(), 0, okLongText);
  flyOver.setText(cancel_.get(), 0, cancelLongText);
  flyOver.setText(help_.get(), 0, helpLongText);
  flyOver.setText(list_.get(), 0, listLongText);
  title_ = std::make_unique<HTitle>(this, HString(), resourceText(constructedTitle));
}

// From here on the dialog deletes itself when it is closed, so it has to be created with new and
// must not be owned by its creator.
void KytMWPromptDialog::init() {
  deleteWhenClosed();
  okHandled_ = 0;
  moveSizeTo(kytedit::centredOn(defaultFramingSpec(), owner()));
}

// The list gives up its items before the pairs are deleted, since its row objects hold plain
// pointers to them.
void KytMWPromptDialog::term() {
  listHelp_.reset();
  list_->setItems(nullptr);
  deleteRows();
}

HRectangle KytMWPromptDialog::defaultFramingSpec() {
  // 25 below the desktop's top edge, in either orientation of the window coordinates.
  const HRectangle desktop = HWindowSystem::desktopWindow()->rect();
  const HSize size(591, 491);
  return HRectangle(HPoint(87, desktop.top() + 25), size);
}

HFrameWindow::Style KytMWPromptDialog::defaultStyle() {
  return (HFrameWindow::defaultStyle() & ~minimizeButton) | dialogBackground;
}

HKzVariablePartPointer<KytCProfile*>& KytMWPromptDialog::profileVariable() { return parts_->profile(); }
HKzInfoArea& KytMWPromptDialog::infoArea() const { return parts_->infoArea(); }
HString KytMWPromptDialog::viewTitle() const { return title_->viewText(); }

// The pointer must be that of a DMessage, as currentControl casts it back unchecked. Setting it
// does not fill the list; enableInitializeWindow does that.
KytMWPromptDialog& KytMWPromptDialog::setMessage(void* message) {
  if (message != message_) {
    message_ = message;
    notify(messageId, HEventData(message));
  }
  return *this;
}

// Notifies on each call, even for an unchanged value, and the connection does not look at the
// value: each call fills the list again.
KytMWPromptDialog& KytMWPromptDialog::enableInitializeWindow(int on) {
  initializeWindow_ = on;
  notify(initializeWindowId, HEventData(static_cast<long>(on)));
  return *this;
}

// The connections have to exist before readyId is sent, because hiding the frame and setting its
// title hang on that notification.
KytMWPromptDialog& KytMWPromptDialog::initializePart() {
  enableNotification();
  parts_->enableNotification(*this, {canvas_.get(), label_.get(), list_.get(), buttonRow_.get(), ok_.get(), cancel_.get(), help_.get()});
  makeConnections();
  notify(readyId);
  return *this;
}

// A click on OK and the list's enter event share one guarded path, while Cancel closes without
// writing a value. Closing by whatever route sends closeId, which empties the list.
void KytMWPromptDialog::makeConnections() {
  using kytedit::onEvent;
  using kytedit::run;
  connections_.add(onEvent(*this, readyId, run([this] { hide(); })));
  connections_.add(onEvent(*this, initializeWindowId, run([this] { initAfterVariablesSet(); })));
  parts_->addFlyOverConnections(connections_, *this, readyId);
  connections_.add(onEvent(*this, readyId, run([this] { title_->setViewText(resourceText(readyTitle)); })));
  connections_.add(onEvent(*ok_, HButton::buttonClickId, run([this] { checkButtonClickEvent(); })));
  connections_.add(onEvent(*list_, HCnrCtl::enterId, run([this] { checkButtonClickEvent(); })));
  connections_.add(onEvent(*cancel_, HButton::buttonClickId, run([this] { close(); })));
  connections_.add(onEvent(*this, HFrameWindow::closeId, run([this] { closePromptWindow(); })));
  connections_.add(onEvent(*this, deferSetFocus, run([this] { list_->setFocus(); })));
  connections_.initialize();
}

// Any missing link, from message to screen message to control, gives null.
DScreen* KytMWPromptDialog::currentControl() const {
  auto* message = static_cast<DMessage*>(message_);
  DScreenMessage* screen = message ? message->screenMessage() : nullptr;
  return screen ? screen->currentControl() : nullptr;
}

// Fills the list from the current control's prompts, or shows a message and closes the dialog when
// that fails or yields nothing. The caller must therefore check that the dialog still exists
// afterwards.
void KytMWPromptDialog::initAfterVariablesSet() {
  KytAPICustomerMessageProcessing::PromptList prompts;
  HString error;
  // Without a current control there is nothing to prompt: as a field without values.
  DScreen* control = currentControl();
  // A result of 0 means failure, with the reason in error. Without a control the call is skipped,
  // prompts stays empty and the next test reports it.
  if (control && control->fillPromptList(prompts, error) == 0) {
    KytCMessageBox(this).show(error.c_str(), HMessageBox::styleFor(HMessageBox::catastrophic), 0);
    close();
    return;
  }
  if (prompts.numberOfElements() == 0) {
    KytCMessageBox(this).show(getErrorMessage("kytmp", 2260).c_str(),
                              HMessageBox::styleFor(HMessageBox::information), 0);
    close();
    return;
  }
  deleteRows();
  std::size_t longestValue = 0, longestDescription = 0;
  // Positions in the prompt list count from 1. The longest texts are gathered on the way to size
  // the columns.
  for (std::size_t i = 1; i <= prompts.numberOfElements(); ++i) {
    const KytAPICustomerMessageProcessing::Prompt& prompt = prompts.elementAtPosition(i);
    auto* row = new KytMWStringPair;
    row->setString1(prompt.value);
    row->setString2(prompt.description);
    longestValue = std::max<std::size_t>(longestValue, prompt.value.length());
    longestDescription = std::max<std::size_t>(longestDescription, prompt.description.length());
    rows_.push_back(row);
  }
  // The list works on this copy of the pointers and is given its address, so items_ must stay in
  // place while the list uses it; rows_ remains the owner.
  items_ = rows_;
  list_->setItems(&items_);

  metrics_ = std::make_unique<DFontMetrics>(&listFont_);
  const unsigned long character = metrics_->characterWidth();
  using Cnr = KytMWPromptDialogKzContainerControlCnrObj;
  // Works because the font is monospaced: a longest value of 12 characters at 8 units each asks
  // for 96, unless minimumValueWidth calls for more.
  list_->setColumnWidth(Cnr::valueColumn, character * std::max<unsigned long>(longestValue, minimumValueWidth));
  // When no prompt has a description, the second column and its separator are hidden rather than
  // shown empty.
  const bool withDescriptions = longestDescription > 0;
  list_->setColumnSeparators(Cnr::valueColumn, withDescriptions, false);
  list_->showColumn(Cnr::descriptionColumn, withDescriptions);
  if (withDescriptions)
    list_->setColumnWidth(Cnr::descriptionColumn,
                          character * std::max<unsigned long>(longestDescription, minimumDescriptionWidth));
  title_->setViewText(resourceText(filledTitle));
  // Posted rather than done at once, because the dialog is filled before it is shown; the list
  // takes the focus when the posted event is handled.
  KytCPostHandler::postNotification(*this, *this, deferSetFocus);
}

// Lets the first confirmation through and ignores later ones, so a click that follows a
// double-click cannot write the value twice. The flag is not reset, as the dialog closes after one
// confirmation.
void KytMWPromptDialog::checkButtonClickEvent() {
  if (okHandled_)
    return;
  okHandled_ = 1;
  ok();
}

// Position counts from 1 and 0 stands for no selection: for the third row find gives 2, position
// becomes 3 and objectAt is asked for 2. With nothing selected, the control is updated with an
// empty value.
void KytMWPromptDialog::ok() {
  std::size_t position = 0;
  const std::vector<HCnrObj*> selected = list_->selectedObjects();
  if (!selected.empty()) {
    const std::vector<HCnrObj*> all = list_->objects();
    position = static_cast<std::size_t>(std::find(all.begin(), all.end(), selected.front()) - all.begin()) + 1;
  }
  HString value;
  if (position > 0)
    if (const KytMWPromptDialogKzContainerControlCnrObj* object = list_->objectAt(position - 1))
      value = object->row()->string1();
  if (DScreen* control = currentControl())
    control->updateControlWithPromptData(value);
  close();
}

void KytMWPromptDialog::deleteRows() {
  Rows rows;
  // The pointers are moved out first, so a nested call during the deletions finds rows_ empty and
  // deletes nothing twice.
  rows.swap(rows_);
  for (KytMWStringPair* row : rows) {
    row->disableNotification();
    delete row;
  }
}

// Points the list at an empty collection before the pairs it displayed are deleted.
void KytMWPromptDialog::closePromptWindow() {
  items_.clear();
  list_->setItems(&items_);
  deleteRows();
  close();
}

void KytMWPromptDialog::initializeFlyOverHelp() { parts_->initializeFlyOverHelp(); }
void KytMWPromptDialog::addOrRemoveInfoArea() { parts_->addOrRemoveInfoArea(); }

// Passes a change of the profile on as the dialog's own profileId notification, so observers need
// not know the inner parts.
HObserver& KytMWPromptDialog::dispatchNotificationEvent(const HNotificationEvent& event) {
  if (parts_->isProfileChange(event))
    notify(profileId, event.eventData());
  return *this;
}

// Runs the dialog from creation to its end and returns whether it was shown modally. The profile
// and message are set before enableInitializeWindow, which starts the filling that needs the
// message. The dialog frees itself on closing, so it is not deleted here.
bool showPromptDialog(unsigned long id, HWindow* owner, DMessage* message, KytCProfile* profile) {
  auto* dialog = new KytMWPromptDialog(id, HWindowSystem::desktopWindow(), owner);
  dialog->enable();
  dialog->enableNotification();
  dialog->initializePart();
  dialog->profileVariable().setTarget(profile);
  // Taken before the filling, which may close and so delete the dialog; from then on the plain
  // pointer may be used only after the guard has been asked.
  const HWindow::Guard guard = dialog->guard();
  dialog->setMessage(message);
  dialog->enableInitializeWindow(1);
  // A dialog that closed itself while filling has shown its text; it is not shown again.
  if (!guard.get() || dialog->isClosing())
    return false;
  dialog->addOrRemoveInfoArea();
  dialog->setFocus();
  dialog->showModally();
  return true;
}
