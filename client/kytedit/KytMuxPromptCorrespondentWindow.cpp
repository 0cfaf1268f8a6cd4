// The correspondent selection window: its controls on a canvas in a viewport, the connections
// that drive it, the host request and the buttons' logic.
#include <kytedit/KytMuxPromptCorrespondentWindow.h>

#include "PartConnections.h"

#include <haldenui/HButtons.h>
#include <haldenui/HCanvas.h>
#include <haldenui/HEntryField.h>
#include <haldenui/HHelpWindow.h>
#include <haldenui/HListControls.h>
#include <haldenui/HMultiLineEdit.h>
#include <haldenui/HResourceId.h>
#include <haldenui/HStaticControls.h>
#include <haldenui/HTextControl.h>
#include <kytconn/KytAPIUserExit.h>
#include <kytcore/KytAPIMessageText.h>
#include <kytrulex/KytMuxRetrieveServerData.h>
#include <kytrulex/TaggedExitText.h>
#include <kytsvc/KytCFrameHandler.h>
#include <kytsvc/KytCMessageBox.h>
#include <kytsvc/KytCPostHandler.h>
#include <kytedit/KytEditMessageWindows.h>
#include <loomkit/HKzMnemonicString.h>

#include <halden/HException.h>

#include <QWidget>

const HNotificationId KytMuxPromptCorrespondentWindow::readyId = "KytMuxPromptCorrespondentWindow::readyId";
const HNotificationId KytMuxPromptCorrespondentWindow::selectedCorrespondentId =
    "KytMuxPromptCorrespondentWindow::selectedCorrespondent";
const HNotificationId KytMuxPromptCorrespondentWindow::errorTextId = "KytMuxPromptCorrespondentWindow::errorText";
const HNotificationId KytMuxPromptCorrespondentWindow::apiMessageProcessingId =
    "KytMuxPromptCorrespondentWindow::apiMessageProcessing";
const HNotificationId KytMuxPromptCorrespondentWindow::serverId = "KytMuxPromptCorrespondentWindow::Server";

namespace {

HString resourceText(unsigned long id) { return HResourceId(id, "kytresus").string(); }
HString buttonText(unsigned long id) { return HKzMnemonicString::translateMnemonic(resourceText(id)); }

constexpr std::size_t kMinimumPartialBic = 4;

} // namespace

bool KytMuxPromptCorrespondentWindowCloseHandler::systemCommand(HCommandEvent& event) {
  return event.commandId() == HSystemMenu::idClose && !window_.closeAllowed();
}

bool KytMuxPromptCorrespondentWindowCloseMessageHandler::dispatchHandlerEvent(HEvent& event) {
  return event.eventId() == HEvent::closeMessage && !window_.closeAllowed();
}

KytMuxPromptCorrespondentWindow::KytMuxPromptCorrespondentWindow(
    HString* partialBic, HString* selectedCorrespondent, HString* errorText, KytAPIServer* server,
    KytAPIMessageProcessing* processing, unsigned long id, HWindow* parent, HWindow* owner,
    const HRectangle& rect, const Style& style, const char* title)
    : HFrameWindow(id, parent, owner, rect, style, title ? title : defaultTitle().c_str()),
      selectedCorrespondent_(selectedCorrespondent), errorText_(errorText), processing_(processing) {
  setDestroyOnClose(false);
  build();
  setFocus();
  server_.setTarget(server);
  if (partialBic)
    partialBic_->setText(*partialBic);
  moveSizeTo(kytedit::centredOn(defaultFramingSpec(), owner));
  setIcon(HResourceId(iconId, "kytresus"));
}

KytMuxPromptCorrespondentWindow::~KytMuxPromptCorrespondentWindow() {
  closeHandler_.reset();
  closeMessageHandler_.reset();
  postHandler_.reset();
  frameHandler_.reset();
  server_.removeObserver(*this);
  for (KytMuxPromptCorrespondentEntry* entry : entries_)
    delete entry;
  entries_.clear();
}

void KytMuxPromptCorrespondentWindow::build() {
  const unsigned long n = id();
  setHelpId(frameHelpId);
  viewPort_ = std::make_unique<HViewPort>(viewPortId, this, this);
  setClient(viewPort_.get());
  canvas_ = std::make_unique<HMultiCellCanvas>(n + 1, viewPort_.get(), viewPort_.get());
  viewPort_->setViewWindowSize(HSize(437, 511));
  HMultiCellCanvas& c = *canvas_;
  auto label = [&](unsigned long id, unsigned long text) {
    auto control = std::make_unique<HStaticText>(id, &c, &c);
    control->setText(resourceText(text));
    return control;
  };
  partialBicLabel_ = label(n + 2, 11601);
  partialBic_ = std::make_unique<HEntryField>(n + 3, &c, &c, HRectangle(),
                                             HEntryField::defaultStyle() | HWindow::group);
  partialBic_->setLimit(12);
  partialBic_->setHelpId(11501);
  listLabel_ = label(n + 4, 11602);
  list_ = std::make_unique<HListBox>(n + 5, &c, &c, HRectangle(), HWindow::visible | HWindow::tabStop | HWindow::group);
  list_->setMinimumSize(HSize(40, 40));
  list_->setHelpId(11502);
  details_ = std::make_unique<HGroupBox>(n + 6, &c, &c);
  details_->setText(resourceText(11603).c_str());
  nameLabel_ = label(n + 7, 11604);
  nameLabel_->setMinimumSize(HSize(66, 25));
  const HStyle detailStyle = HWindow::visible | HWindow::group | HMultiLineEdit::readOnly |
                             HMultiLineEdit::border | HMultiLineEdit::verticalScroll;
  name_ = std::make_unique<HMultiLineEdit>(n + 8, &c, &c, HRectangle(), detailStyle);
  name_->setForegroundColor(HColor(HColor::black));
  name_->setMinimumSize(HSize(0, 75));
  branchLabel_ = label(n + 9, 11605);
  branchLabel_->setMinimumSize(HSize(66, 25));
  branch_ = std::make_unique<HMultiLineEdit>(n + 10, &c, &c, HRectangle(), detailStyle);
  branch_->setMinimumSize(HSize(0, 50));
  cityLabel_ = label(n + 11, 11606);
  cityLabel_->setMinimumSize(HSize(41, 25));
  city_ = std::make_unique<HEntryField>(n + 12, &c, &c, HRectangle(),
                                        HWindow::visible | HWindow::group | HEntryField::readOnly |
                                            HEntryField::autoScroll | HEntryField::margin);
  city_->setLimit(35);
  buttonRow_ = std::make_unique<HMultiCellCanvas>(n + 13, &c, &c);
  auto button = [&](unsigned long id, unsigned long text, unsigned long helpId, const HStyle& style, unsigned long column) {
    auto control = std::make_unique<HPushButton>(id, buttonRow_.get(), buttonRow_.get(), HRectangle(), style);
    control->setText(buttonText(text));
    control->setHelpId(helpId);
    buttonRow_->addToCell(control.get(), column, 1);
    return control;
  };
  retrieve_ = button(n + 14, 11607, 11503, HWindow::visible | HWindow::tabStop | HWindow::group, 1);
  ok_ = button(n + 15, 11608, 11504, HWindow::visible, 2);
  cancel_ = button(n + 16, 11609, 11505, HWindow::visible, 3);

  c.addToCell(partialBicLabel_.get(), 3, 3, 4, 1);
  c.addToCell(partialBic_.get(), 3, 4, 4, 1);
  c.addToCell(listLabel_.get(), 3, 6, 8, 1);
  c.addToCell(list_.get(), 3, 7, 4, 2);
  c.addToCell(details_.get(), 2, 10, 10, 9);
  c.addToCell(nameLabel_.get(), 3, 13);
  c.addToCell(branchLabel_.get(), 3, 15);
  c.addToCell(cityLabel_.get(), 3, 17);
  c.addToCell(name_.get(), 5, 13, 6, 1);
  c.addToCell(branch_.get(), 5, 15, 6, 1);
  c.addToCell(city_.get(), 5, 17, 6, 1);
  c.addToCell(buttonRow_.get(), 3, 19, 9, 1);
  // Every row and column of the grid has the default cell size, empty ones too (the spacing of
  // the window); column 6 takes the extra width and row 7, the list's, the extra height.
  const HSize cell = HMultiCellCanvas::defaultCell();
  for (unsigned long column = 1; column <= 12; ++column)
    c.setColumnWidth(column, cell.width(), column == 6);
  for (unsigned long row = 1; row <= 20; ++row)
    c.setRowHeight(row, cell.height(), row == 7);
  // The detail fields keep their heights, so that the list takes what the window gains.
  name_->widget()->setMaximumHeight(75);
  branch_->widget()->setMaximumHeight(50);

  // The help libraries are named by a text, so that an installation can add its own; a missing
  // one leaves the window without help rather than without a window.
  try {
    help_ = std::make_unique<HHelpWindow>(this, resourceText(11610).c_str());
  } catch (const HException&) {
    HException::logCurrentException(__FILE__, "KytMuxPromptCorrespondentWindow::build", __LINE__,
                                    "help window");
  }
  frameHandler_ = std::make_unique<KytCFrameHandler>();
  frameHandler_->handleEventsFor(this);
  postHandler_ = std::make_unique<KytCPostHandler>();
  postHandler_->handleEventsFor(this);
  closeHandler_ = std::make_unique<KytMuxPromptCorrespondentWindowCloseHandler>(*this);
  closeHandler_->handleEventsFor(this);
  closeMessageHandler_ = std::make_unique<KytMuxPromptCorrespondentWindowCloseMessageHandler>(*this);
  closeMessageHandler_->handleEventsFor(this);
}

HRectangle KytMuxPromptCorrespondentWindow::defaultFramingSpec() {
  return HRectangle(HPoint(75, 138), HSize(445, 543));
}

HFrameWindow::Style KytMuxPromptCorrespondentWindow::defaultStyle() {
  Style style = HFrameWindow::defaultStyle();
  style &= ~(minimizeButton | shellPosition);
  return style | dialogBackground | maximizeButton | sizingBorder | systemMenu | titleBar;
}

HString KytMuxPromptCorrespondentWindow::defaultTitle() { return resourceText(11600); }

KytMuxPromptCorrespondentWindow& KytMuxPromptCorrespondentWindow::setSelectedCorrespondent(HString* value) {
  if (value != selectedCorrespondent_) {
    selectedCorrespondent_ = value;
    notifyObservers(HNotificationEvent(selectedCorrespondentId, *this, true, HEventData(static_cast<void*>(value))));
  }
  return *this;
}

KytMuxPromptCorrespondentWindow& KytMuxPromptCorrespondentWindow::setErrorText(HString* value) {
  if (value != errorText_) {
    errorText_ = value;
    notifyObservers(HNotificationEvent(errorTextId, *this, true, HEventData(static_cast<void*>(value))));
  }
  return *this;
}

KytMuxPromptCorrespondentWindow& KytMuxPromptCorrespondentWindow::setApiMessageProcessing(
    KytAPIMessageProcessing* value) {
  if (value != processing_) {
    processing_ = value;
    notifyObservers(HNotificationEvent(apiMessageProcessingId, *this, true, HEventData(static_cast<void*>(value))));
  }
  return *this;
}

KytMuxPromptCorrespondentWindow& KytMuxPromptCorrespondentWindow::initializePart() {
  using kytedit::onEvent;
  server_.addObserver(*this);
  server_.enableNotification();
  for (HWindow* control : std::initializer_list<HWindow*>{partialBic_.get(), list_.get(), retrieve_.get(),
                                                          ok_.get(), cancel_.get()})
    control->enableNotification();
  entriesChanged_.enableNotification();
  auto run = [](std::function<void()> action) {
    return [action = std::move(action)](const HNotificationEvent&) { action(); };
  };
  auto focusGained = [](std::function<void()> action) {
    return [action = std::move(action)](const HNotificationEvent& event) {
      if (event.eventData().asLong() != 0)
        action();
    };
  };
  connections_.add(onEvent(*this, readyId, run([this] { partialBic_->setFocus(); })));
  connections_.add(onEvent(*partialBic_, HTextControl::textId, run([this] { updatePushButtons(); })));
  connections_.add(onEvent(*retrieve_, HButton::buttonClickId, run([this] { retrieveCorrespondentList(); })));
  connections_.add(onEvent(entriesChanged_, HKzDataTypePart::valueId, run([this] { refreshList(); })));
  connections_.add(onEvent(*list_, HWindow::focusId, focusGained([this] { updatePushButtons(); })));
  connections_.add(onEvent(*list_, HListBox::selectId, run([this] { handleCorrespondentSelected(); })));
  connections_.add(onEvent(*this, readyId, run([this] { updatePushButtons(); })));
  connections_.add(onEvent(*this, readyId, run([this] { retrieve_->click(); })));
  connections_.add(onEvent(*cancel_, HButton::buttonClickId, run([this] { close(); })));
  connections_.add(onEvent(*ok_, HButton::buttonClickId, run([this] { handleAcceptAction(); })));
  connections_.add(onEvent(*ok_, HButton::buttonClickId, run([this] { close(); })));
  connections_.add(onEvent(*partialBic_, HWindow::focusId, focusGained([this] { updatePushButtons(); })));
  connections_.add(onEvent(*list_, HListBox::selectId, run([this] { updatePushButtons(); })));
  enableNotification();
  connections_.initialize();
  notifyObservers(HNotificationEvent(readyId, *this, false));
  return *this;
}

void KytMuxPromptCorrespondentWindow::refreshList() {
  list_->removeAll();
  for (KytMuxPromptCorrespondentEntry* entry : entries_)
    list_->addAsLast(entry->bic().c_str());
}

void KytMuxPromptCorrespondentWindow::retrieveCorrespondentList() {
  if (!retrieve_->isEnabled())
    return;
  KytAPIUserExit userExit(server_.target(), HString(), HString());
  prepareServerRequest(userExit, server_.target(), "AccessBicCodes", HString());
  cleanupCollections();
  HString partial = partialBic_->text();
  partial.upperCase().stripTrailing();
  userExit.setInputData(tagged::listRequest(partial));
  HString activityText = KytAPIMessageText(2051, "kytmpeu_.dll").text();
  HString failure;
  const std::unique_ptr<KytEditActivityWindowRunner> runner = activityWindowRunnerFor(this);
  const int found = processing_ ? KytMuxRetrieveServerData(server_.target(), &userExit, activityText, failure,
                                                           *processing_, runner.get())
                                : 0;
  if (!found) {
    if (errorText_)
      *errorText_ = failure;
    if (selectedCorrespondent_)
      *selectedCorrespondent_ = HString();
    close();
    return;
  }
  for (const tagged::CorrespondentEntry& reply : tagged::readCorrespondentList(userExit.outputData().view())) {
    auto* entry = new KytMuxPromptCorrespondentEntry;
    entry->setBic(HString(reply.bic)).setName(HString(reply.name)).setBranch(HString(reply.branch));
    entry->setCity(HString(reply.city));
    entries_.push_back(entry);
  }
  entriesChanged_.setText(HString(static_cast<unsigned long>(entries_.size())));
  if (!entries_.empty()) {
    list_->setFocus();
    list_->select(0);
  } else {
    KytCMessageBox box(this);
    box.show(KytAPIMessageText(2055, "kytmpeu_.dll"), 0);
  }
}

void KytMuxPromptCorrespondentWindow::updatePushButtons() {
  const bool retrieveOn = partialBic_->text().length() >= kMinimumPartialBic;
  retrieve_->enable(retrieveOn);
  const unsigned long selected = list_->selection();
  if (selected != HListBox::notFound)
    selectedBic_.setText(list_->itemText(selected));
  const bool okOn = !selectedBic_.value().isEmpty();
  ok_->enable(okOn);
  HPushButton* first = retrieveOn ? retrieve_.get() : okOn ? ok_.get() : cancel_.get();
  HPushButton* byDefault = list_->hasFocus() && okOn ? ok_.get()
                           : partialBic_->hasFocus() && retrieveOn ? retrieve_.get()
                                                                  : cancel_.get();
  for (HPushButton* b : {retrieve_.get(), ok_.get(), cancel_.get()}) {
    b->enableGroup(b == first);
    b->enableTabStop(b == first);
    b->enableDefault(b == byDefault);
  }
}

void KytMuxPromptCorrespondentWindow::handleAcceptAction() {
  if (selectedCorrespondent_)
    *selectedCorrespondent_ = selectedBic_.value();
}

void KytMuxPromptCorrespondentWindow::handleCorrespondentSelected() {
  const unsigned long selected = list_->selection();
  if (selected == HListBox::notFound || selected >= entries_.size())
    return;
  const KytMuxPromptCorrespondentEntry& entry = *entries_[selected];
  name_->setText(entry.name());
  branch_->setText(entry.branch());
  city_->setText(entry.city());
}

void KytMuxPromptCorrespondentWindow::cleanupCollections() {
  std::vector<KytMuxPromptCorrespondentEntry*> copy;
  copy.swap(entries_);
  // A new list must not leave OK handing back a BIC it no longer shows.
  selectedBic_.setText(HString());
  entriesChanged_.setText(HString());
  for (KytMuxPromptCorrespondentEntry* entry : copy) {
    entry->disableNotification();
    delete entry;
  }
  name_->setText("");
  branch_->setText("");
  city_->setText("");
  updatePushButtons();
}

HWindow& KytMuxPromptCorrespondentWindow::setFocus() {
  QWidget* frame = widget();
  QWidget* control = frame ? frame->focusWidget() : nullptr;
  if (control && control != frame) {
    control->setFocus(Qt::OtherFocusReason);
    return *this;
  }
  return HFrameWindow::setFocus();
}

bool KytMuxPromptCorrespondentWindow::closeAllowed() {
  if (!isEnabled()) {
    positionOnSiblings();
    setFocus();
    return false;
  }
  cleanupCollections();
  return true;
}

HObserver& KytMuxPromptCorrespondentWindow::dispatchNotificationEvent(const HNotificationEvent& event) {
  if (&event.notifier() == static_cast<HStandardNotifier*>(&server_) &&
      event.notificationId() == HKzVariable::targetChangedId)
    notifyObservers(HNotificationEvent(serverId, *this, true, event.eventData()));
  return *this;
}
