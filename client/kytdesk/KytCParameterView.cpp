// The parameter dialog: its parts, layout and the reactions wired between them.
#include <kytdesk/KytCParameterView.h>

#include "DialogConnections.h"
#include "InfoArea.h"

namespace {

using kytdesk_detail::resourceText;

constexpr unsigned long okFlyOver = 2400, okText = 2401, cancelFlyOver = 2402, cancelText = 2403, helpText = 2404,
                        titleText = 2405, helpTitle = 2406, idleText = 30000;
constexpr unsigned long okHelp = 2501, cancelHelp = 2502;

} // namespace

const HNotificationId KytCParameterView::readyId = "KytCParameterView::readyId";
const HNotificationId KytCParameterView::ProfileId = "KytCParameterView::Profile";
const HNotificationId KytCParameterView::EntryFieldTextId = "KytCParameterView::EntryFieldText";
const HNotificationId KytCParameterView::ParameterViewTitleId = "KytCParameterView::ParameterViewTitle";
KytCDialogLife::Class KytCParameterView::class_{classId};

HRectangle KytCParameterView::defaultFramingSpec() { return HRectangle(HPoint(24, 17), HSize(494, 184)); }

HStyle KytCParameterView::defaultStyle() { return kytdesk_detail::fixedDialogStyle(); }

KytCParameterView::KytCParameterView(unsigned long id, HWindow* parent, HWindow* owner, const HRectangle& rect,
                                     const Style& style, const char* title)
    : HFrameWindow(id, parent, owner, rect, style, title), connections_(std::make_unique<HKzConnectionList>()),
      canvas_(canvasId, this, this), popUp_(&canvas_),
      entry_(id + entryOffset, &canvas_, &canvas_, HRectangle(),
             HEntryField::defaultStyle() | HWindow::tabStop | HWindow::group),
      buttons_(id + buttonsOffset, &canvas_), infoArea_(id + infoAreaOffset, this), flyText_(this),
      title_(this, resourceText(titleText)), messageBox_(this),
      helpWindow_(this, resourceText(528).c_str(), resourceText(helpTitle).c_str()) {
  entry_.setLimit(textLimit);
  buttons_.setTexts({okText, okHelp, cancelText, cancelHelp, helpText, frameHelpId});
  infoArea_.setStateText(HKzInfoArea::idleState, resourceText(idleText));

  canvas_.addToCell(&entry_, 2, 3);
  canvas_.addToCell(&buttons_, 1, 6, 3);
  const HSize cell = HMultiCellCanvas::defaultCell();
  canvas_.setColumnWidth(2, static_cast<unsigned long>(cell.width()), true);
  canvas_.setColumnWidth(3, static_cast<unsigned long>(cell.width()));
  canvas_.setRowHeight(7, static_cast<unsigned long>(cell.height()));

  frameHandler_.handleEventsFor(this);
  postHandler_.handleEventsFor(this);
  setClient(&canvas_);
  setHelpId(frameHelpId);
  setAutoDeleteObject(false);
  setFocus();
  flyText_.flyOverHelpHandler()->setText(&buttons_.ok, 0, okFlyOver).setText(&buttons_.cancel, 0, cancelFlyOver);
  init();
}

KytCParameterView::~KytCParameterView() {
  term();
  connections_.reset();
  postHandler_.stopHandlingEventsFor(this);
  frameHandler_.stopHandlingEventsFor(this);
}

KytCParameterView& KytCParameterView::init() {
  life_.start(class_);
  moveSizeTo(kytdesk_detail::centredOn(defaultFramingSpec().size(), nullptr));
  return *this;
}

KytCParameterView& KytCParameterView::term() {
  life_.end();
  return *this;
}

KytCParameterView& KytCParameterView::setProfile(KytCProfile* profile) {
  profile_.setTarget(profile);
  return *this;
}

KytCParameterView& KytCParameterView::setEntryFieldText(const HString& text) {
  accepted_.setText(text);
  return *this;
}

KytCParameterView& KytCParameterView::initializePart() {
  profile_.addObserver(*this);
  accepted_.addObserver(*this);
  makeConnections();
  notify(readyId);
  return *this;
}

void KytCParameterView::makeConnections() {
  enableNotification();
  for (HStandardNotifier* part :
       std::initializer_list<HStandardNotifier*>{&entry_, &buttons_.ok, &buttons_.cancel, &buttons_.help, &flyText_,
                                                 &flyOverHandler_, &profile_, &accepted_, &infoArea_})
    part->enableNotification();
  kytdesk_detail::DialogConnections wire(*connections_);
  wire.once([this] { flyText_.setLongTextControl(&infoArea_); });
  wire.onEvent(*this, readyId, [this] { entry_.setFocus(); });
  wire.onEvent(buttons_.cancel, HButton::buttonClickId, [this] { close(); });
  // The close is posted, so the text below is still taken first.
  wire.onEvent(buttons_.ok, HButton::buttonClickId, [this] { close(); });
  wire.onEvent(*this, HFrameWindow::closeId, [this] { flyText_.setOwner(nullptr); });
  wire.onEvent(*this, readyId, [this] { buttons_.ok.disable(); });
  wire.onEvent(entry_, HTextControl::textId, [this] { buttons_.ok.enable(entry_.text().length() != 0); });
  wire.once([this] { flyOverHandler_.setTarget(flyText_.flyOverHelpHandler()); });
  wire.onEvent(*this, readyId, [this] {
    if (HFlyOverHelpHandler* handler = flyOverHandler_.target())
      kytdesk_detail::setDialogFlyOverTexts(*handler);
  });
  wire.onEvent(profile_, KytCProfile::showFlyoverLongId, [this] { addOrRemoveInfoArea(); });
  wire.onEvent(*this, readyId, [this] { addOrRemoveInfoArea(); });
  wire.statusFont(profile_, infoArea_);
  wire.shortFlyOver(profile_, flyText_);
  wire.onEvent(buttons_.ok, HButton::buttonClickId, [this] { accepted_.setText(entry_.text()); });
  wire.defaultWhileEnabled(buttons_.ok);
  connections_->initialize();
}

KytCParameterView& KytCParameterView::addOrRemoveInfoArea() {
  kytdesk_detail::placeInfoArea(*this, infoArea_, profile_.hasTarget() && profile_->isShowFlyoverLong(),
                                HFrameWindow::lineSeparator);
  return *this;
}

// The profile's new target and the accepted text become the dialog's own attributes.
HObserver& KytCParameterView::dispatchNotificationEvent(const HNotificationEvent& event) {
  kytdesk_detail::forward(*this, event,
                          {{&profile_, HKzVariable::targetChangedId, ProfileId},
                           {&accepted_, HKzDataTypePart::valueId, EntryFieldTextId}});
  return *this;
}
