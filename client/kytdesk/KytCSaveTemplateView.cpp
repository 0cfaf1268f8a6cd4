// The save-as-template dialog: its parts, layout and the reactions wired between them.
#include <kytdesk/KytCSaveTemplateView.h>

#include "DialogConnections.h"
#include "InfoArea.h"

namespace {

using kytdesk_detail::resourceText;

constexpr unsigned long nameLabelText = 2600, descriptionLabelText = 2601, nameFlyOver = 2602,
                        descriptionFlyOver = 2603, okFlyOver = 2604, okText = 2605, cancelFlyOver = 2606,
                        cancelText = 2607, helpFlyOver = 2608, helpText = 2609, titleText = 2610, helpTitle = 2611,
                        idleText = 30000;
// Help ids, not text ids: setTexts() in the constructor pairs each of them with the text of its
// button.
constexpr unsigned long okHelp = 2704, cancelHelp = 2701;

} // namespace

const HNotificationId KytCSaveTemplateView::readyId = "KytCSaveTemplateView::readyId";
const HNotificationId KytCSaveTemplateView::ProfileId = "KytCSaveTemplateView::Profile";
const HNotificationId KytCSaveTemplateView::TemplateNameId = "KytCSaveTemplateView::TemplateName";
const HNotificationId KytCSaveTemplateView::TemplateDescriptionId = "KytCSaveTemplateView::TemplateDescription";
KytCDialogLife::Class KytCSaveTemplateView::class_{classId};

// Only the size, 436 by 223, has a lasting effect: init() passes it to centredOn() with the owner
// and moves the dialog to the result, so the point (29, 55), or any other rectangle given to the
// constructor, is replaced.
HRectangle KytCSaveTemplateView::defaultFramingSpec() { return HRectangle(HPoint(29, 55), HSize(436, 223)); }

HStyle KytCSaveTemplateView::defaultStyle() { return kytdesk_detail::fixedDialogStyle(); }

// C++ builds members in the order the class declares them, whatever the order of this list. The
// controls take the address of canvas_ as parent and owner, so canvas_ has to stay declared ahead
// of them.
KytCSaveTemplateView::KytCSaveTemplateView(unsigned long id, HWindow* parent, HWindow* owner, const HRectangle& rect,
                                           const Style& style, const char* title)
    : HFrameWindow(id, parent, owner, rect, style, title), connections_(std::make_unique<HKzConnectionList>()),
      canvas_(canvasId, this, this), nameLabel_(id + nameLabelOffset, &canvas_, &canvas_, HRectangle(),
                                                HStaticText::defaultStyle() & ~(HWindow::group | HWindow::tabStop)),
      descriptionLabel_(id + descriptionLabelOffset, &canvas_, &canvas_, HRectangle(),
                        HStaticText::defaultStyle() & ~HWindow::tabStop),
      nameField_(id + nameOffset, &canvas_, &canvas_, HRectangle(),
                 HEntryField::defaultStyle() | HWindow::tabStop | HWindow::group),
      descriptionField_(id + descriptionOffset, &canvas_, &canvas_, HRectangle(),
                        HEntryField::defaultStyle() | HEntryField::autoScroll | HWindow::tabStop | HWindow::group),
      buttons_(id + buttonsOffset, &canvas_, HPushButton::defaultButton), infoArea_(id, this), flyText_(this),
      title_(this, resourceText(titleText)), messageBox_(this),
      helpWindow_(this, resourceText(528).c_str(), resourceText(helpTitle).c_str()) {
  nameLabel_.setText(resourceText(nameLabelText));
  nameLabel_.setAlignment(HStaticText::centerCenter);
  descriptionLabel_.setText(resourceText(descriptionLabelText));
  nameField_.setLimit(nameLimit);
  descriptionField_.setLimit(descriptionLimit);
  // The width drops to 30 so that a long description does not dictate the dialog's width;
  // autoScroll lets the text run past the visible part. The height set here is provisional, as
  // init() replaces it.
  descriptionField_.setMinimumSize(HSize(30, descriptionField_.minimumSize().height()));
  // Three pairs of text id and help id, for OK, cancel and help in that order: 2605 with 2704,
  // 2607 with 2701, 2609 with the frame's own help id.
  buttons_.setTexts({okText, okHelp, cancelText, cancelHelp, helpText, frameHelpId});
  infoArea_.setStateText(HKzInfoArea::idleState, resourceText(idleText));

  // Cells are given as column, then row: label and field of the name share row 3, those of the
  // description row 5. The description field spans columns 5 and 6, the buttons columns 2 to 5 of
  // row 7.
  canvas_.addToCell(&nameLabel_, 3, 3);
  canvas_.addToCell(&nameField_, 5, 3);
  canvas_.addToCell(&descriptionLabel_, 3, 5);
  canvas_.addToCell(&descriptionField_, 5, 5, 2);
  canvas_.addToCell(&buttons_, 2, 7, 4);
  const HSize cell = HMultiCellCanvas::defaultCell();
  canvas_.setColumnWidth(6, static_cast<unsigned long>(cell.width()), true);
  // Column 7 and row 8 hold no control; a default cell's width and height keep them as an empty
  // edge right of the field and below the buttons.
  canvas_.setColumnWidth(7, static_cast<unsigned long>(cell.width()));
  canvas_.setRowHeight(8, static_cast<unsigned long>(cell.height()));

  frameHandler_.handleEventsFor(this);
  postHandler_.handleEventsFor(this);
  deleteWhenClosed();
  setHelpId(frameHelpId);
  setClient(&canvas_);
  setFocus();
  HFlyOverHelpHandler& fly = *flyText_.flyOverHelpHandler();
  fly.setText(&nameField_, 0, nameFlyOver).setText(&descriptionField_, 0, descriptionFlyOver);
  fly.setText(&buttons_.ok, 0, okFlyOver).setText(&buttons_.cancel, 0, cancelFlyOver);
  fly.setText(&buttons_.help, 0, helpFlyOver);
  // Comes last because it measures nameField_ and moves the finished frame.
  init();
}

// The connections hold lambdas that capture this and touch the controls, so they are dropped here,
// before the members they use are destroyed. The handlers leave the frame afterwards, in the
// reverse of the order they were attached.
KytCSaveTemplateView::~KytCSaveTemplateView() {
  term();
  connections_.reset();
  postHandler_.stopHandlingEventsFor(this);
  frameHandler_.stopHandlingEventsFor(this);
}

KytCSaveTemplateView& KytCSaveTemplateView::init() {
  life_.start(class_);
  moveSizeTo(kytdesk_detail::centredOn(defaultFramingSpec().size(), owner()));
  // Keeps the width of 30 from the constructor and takes over the height of the name field, so
  // both fields are equally high.
  descriptionField_.setMinimumSize(HSize(descriptionField_.minimumSize().width(), nameField_.minimumSize().height()));
  return *this;
}

KytCSaveTemplateView& KytCSaveTemplateView::term() {
  life_.end();
  return *this;
}

KytCSaveTemplateView& KytCSaveTemplateView::setProfile(KytCProfile* profile) {
  profile_.setTarget(profile);
  return *this;
}

// Sets the part that carries the result; a later click on OK overwrites it with the text of
// nameField_.
KytCSaveTemplateView& KytCSaveTemplateView::setTemplateName(const HString& text) {
  name_.setText(text);
  return *this;
}

KytCSaveTemplateView& KytCSaveTemplateView::setTemplateDescription(const HString& text) {
  description_.setText(text);
  return *this;
}

// The order matters: the reactions to readyId, such as focusing the name field and disabling OK,
// exist only after makeConnections(), so an earlier notify would pass unheard.
KytCSaveTemplateView& KytCSaveTemplateView::initializePart() {
  profile_.addObserver(*this);
  name_.addObserver(*this);
  description_.addObserver(*this);
  makeConnections();
  notify(readyId);
  return *this;
}

// Both fields must hold at least one character. A name "Daily" with no description leaves OK
// disabled; a single blank counts as text, because only the length is tested.
void KytCSaveTemplateView::checkOk() {
  buttons_.ok.enable(nameField_.text().length() != 0 && descriptionField_.text().length() != 0);
}

void KytCSaveTemplateView::makeConnections() {
  enableNotification();
  // A part whose events are wired below has to be in this list, since it signals nothing until its
  // notification is enabled.
  for (HStandardNotifier* part : std::initializer_list<HStandardNotifier*>{
           &nameField_, &descriptionField_, &buttons_.ok, &buttons_.cancel, &buttons_.help, &flyText_, &flyOverHandler_,
           &profile_, &name_, &description_, &infoArea_})
    part->enableNotification();
  kytdesk_detail::DialogConnections wire(*connections_);
  wire.once([this] { flyText_.setLongTextControl(&infoArea_); });
  wire.onEvent(*this, HFrameWindow::closeId, [this] { flyText_.setOwner(nullptr); });
  wire.onEvent(*this, readyId, [this] { nameField_.setFocus(); });
  wire.onEvent(nameField_, HTextControl::textId, [this] { checkOk(); });
  wire.onEvent(descriptionField_, HTextControl::textId, [this] { checkOk(); });
  wire.onEvent(*this, readyId, [this] { buttons_.ok.disable(); });
  // The close is posted, so the texts below are still copied first.
  wire.onEvent(buttons_.ok, HButton::buttonClickId, [this] { close(); });
  wire.onEvent(buttons_.cancel, HButton::buttonClickId, [this] { close(); });
  wire.onEvent(profile_, KytCProfile::showFlyoverLongId, [this] { addOrRemoveInfoArea(); });
  // The target is tested because flyOverHandler_ is a variable that stays empty until the
  // connection below fills it.
  wire.onEvent(*this, readyId, [this] {
    if (HFlyOverHelpHandler* handler = flyOverHandler_.target())
      kytdesk_detail::setDialogFlyOverTexts(*handler);
  });
  wire.once([this] { flyOverHandler_.setTarget(flyText_.flyOverHelpHandler()); });
  wire.onEvent(*this, readyId, [this] { addOrRemoveInfoArea(); });
  wire.statusFont(profile_, infoArea_);
  wire.shortFlyOver(profile_, flyText_);
  // Name before description: whoever reacts to TemplateNameId can still read the previous
  // description, because description_ is set by the next connection.
  wire.onEvent(buttons_.ok, HButton::buttonClickId, [this] { name_.setText(nameField_.text()); });
  wire.onEvent(buttons_.ok, HButton::buttonClickId, [this] { description_.setText(descriptionField_.text()); });
  wire.defaultWhileEnabled(buttons_.ok);
  connections_->initialize();
}

// Without a profile the && stops before profile_-> is used, and the area is treated as not wanted.
// Runs at ready and again whenever the profile's setting changes.
KytCSaveTemplateView& KytCSaveTemplateView::addOrRemoveInfoArea() {
  kytdesk_detail::placeInfoArea(*this, infoArea_, profile_.hasTarget() && profile_->isShowFlyoverLong(),
                                HFrameWindow::lineSeparator);
  return *this;
}

// The profile's new target and the confirmed texts become the dialog's own attributes.
HObserver& KytCSaveTemplateView::dispatchNotificationEvent(const HNotificationEvent& event) {
  // Each row reads source, its event, own id: a valueId from name_ leaves the dialog as
  // TemplateNameId. A new row also needs its part observed in initializePart().
  kytdesk_detail::forward(*this, event,
                          {{&profile_, HKzVariable::targetChangedId, ProfileId},
                           {&name_, HKzDataTypePart::valueId, TemplateNameId},
                           {&description_, HKzDataTypePart::valueId, TemplateDescriptionId}});
  return *this;
}
