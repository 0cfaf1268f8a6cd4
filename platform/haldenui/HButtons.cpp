// Push buttons, check boxes, radio buttons and the animated button.
#include <haldenui/HButtons.h>
#include <haldenui/HHelpWindow.h>
#include <haldenui/HFrameWindow.h>

#include "HaldenQt.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using haldenui::fromQt;
using haldenui::toQt;

// Wraps the toolkit's buttons: a constructor creates the widget, passes it to initialize and then
// connects its click. A click first notifies buttonClickId; for an HPushButton it then asks for
// help or travels as a command event through the owners, and ends as a commandId notification if
// none consumes it. Handlers may destroy the button on the way, so the slots hold guards. Radio
// buttons find their group among the parent's children, and the animated button changes its icon
// on a timer.
const HNotificationId HButton::buttonClickId = "HButton::buttonClickId";

namespace {
// Push buttons take Enter only as the frame's default button or when they have the focus.
QPushButton* newPushWidget(QWidget* parent) {
  auto* push = new QPushButton(parent);
  push->setAutoDefault(false);
  return push;
}

// An activity indicator shows only while it is animated: a still one would say the window is
// busy when it is not, and would leave an empty bar where it stands.
class IndicatorWidget : public QPushButton {
public:
  explicit IndicatorWidget(QWidget* parent) : QPushButton(parent) { setAutoDefault(false); }
  // show() and hide() arrive here too. The wish is stored even while the indicator is still, so
  // that setAnimating can fulfil it later.
  void setVisible(bool visible) override {
    wanted_ = visible;
    QPushButton::setVisible(visible && animating_);
  }
  void setAnimating(bool on) {
    animating_ = on;
    // Calls the base directly: going through the override would overwrite wanted_, and the
    // indicator would not come back at the next start.
    QPushButton::setVisible(wanted_ && on);
  }

private:
  bool wanted_ = false;
  bool animating_ = false;
};
} // namespace

// The unchecked cast relies on each constructor giving initialize a QAbstractButton.
QAbstractButton* HButton::button() const { return static_cast<QAbstractButton*>(widget()); }

HButton& HButton::setText(const char* text) {
  // Setting the same text again sends no textId notification.
  if (button() && button()->text() != toQt(text)) {
    button()->setText(toQt(text));
    notify(textId);
  }
  return *this;
}

HString HButton::text() const { return button() ? fromQt(button()->text()) : HString(); }

// Goes through the toolkit's click, so it takes the same path as a user's click and does nothing
// while the button is disabled.
HButton& HButton::click() {
  if (button())
    button()->click();
  return *this;
}

void HButton::connectClick(HCommandEvent::Source source) {
  const Guard self = guard();
  QObject::connect(button(), &QAbstractButton::clicked, button(), [self, source] {
    auto* pressed = static_cast<HButton*>(self.get());
    if (!pressed)
      return;
    pressed->notify(buttonClickId);
    // An observer of buttonClickId may have destroyed the button, so the pointer is fetched anew.
    pressed = static_cast<HButton*>(self.get());
    auto* push = dynamic_cast<HPushButton*>(pressed);
    if (!push)
      return;
    if (push->isHelp()) {
      HHelpWindow::requestHelp(push);
      return;
    }
    // The click is the button's command to its owners; unconsumed, the frame announces it.
    HCommandEvent command(push->id(), source, push);
    HWindow* last = nullptr;
    // The id is copied before routing because push may be gone afterwards; last is checked with
    // isValid for the same reason.
    const unsigned long id = push->id();
    if (!push->routeToOwners(command, &last) && last && HWindow::isValid(last))
      last->notify(HWindow::commandId, HEventData(static_cast<long>(id)));
  });
}

// False leaves the key to others. Arrow keys report whether walkGroup moved, and Enter clicks only
// an HPushButton, so it passes by a check box or radio button.
bool HButton::processKey(HKeyboardEvent& event) {
  switch (event.virtualKey()) {
  case HKeyboardEvent::left:
  case HKeyboardEvent::up:
    return walkGroup(false);
  case HKeyboardEvent::right:
  case HKeyboardEvent::down:
    return walkGroup(true);
  case HKeyboardEvent::newLine:
  case HKeyboardEvent::enter:
    if (dynamic_cast<HPushButton*>(this)) {
      click();
      return true;
    }
    return false;
  default:
    return false;
  }
}

HPushButton::HPushButton(unsigned long id, HWindow* parent, HWindow* owner, const HRectangle& rect,
                         const Style& style) {
  auto* push = newPushWidget(parentWidgetFor(parent));
  initialize(push, id, parent, owner, rect, style);
  if (style.contains(defaultButton))
    enableDefault(true);
  // Comes after initialize so that this policy is the one that stays: with tabStop the button is
  // reached by Tab only, without it by neither Tab nor mouse.
  if (style.contains(noPointerFocus))
    push->setFocusPolicy(style.contains(tabStop) ? Qt::TabFocus : Qt::NoFocus);
  connectClick(HCommandEvent::pushButton);
}

HPushButton& HPushButton::enableDefault(bool on) {
  if (auto* push = static_cast<QPushButton*>(widget()))
    push->setDefault(on);
  return *this;
}

bool HPushButton::isDefault() const {
  auto* push = static_cast<QPushButton*>(widget());
  return push && push->isDefault();
}

HPushButton& HPushButton::setBitmap(const HBitmap& bitmap) {
  if (button()) {
    button()->setIcon(QIcon(bitmap.asQPixmap()));
    // Without this the toolkit would shrink a larger bitmap to the style's icon size.
    button()->setIconSize(bitmap.asQPixmap().size());
  }
  return *this;
}

HCheckBox::HCheckBox(unsigned long id, HWindow* parent, HWindow* owner, const HRectangle& rect, const Style& style) {
  initialize(new QCheckBox(parentWidgetFor(parent)), id, parent, owner, rect, style);
  connectClick(HCommandEvent::other);
}

// setChecked doesn't emit clicked, so a selection made by the program sends no buttonClickId;
// click() does.
HCheckBox& HCheckBox::select(bool on) { if (button()) button()->setChecked(on); return *this; }
bool HCheckBox::isSelected() const { return button() && button()->isChecked(); }

HRadioButton::HRadioButton(unsigned long id, HWindow* parent, HWindow* owner, const HRectangle& rect,
                           const Style& style) {
  auto* radio = new QRadioButton(parentWidgetFor(parent));
  // The group, not the parent, decides which buttons exclude each other.
  radio->setAutoExclusive(false);
  initialize(radio, id, parent, owner, rect, style);
  const Guard self = guard();
  // Connected before connectClick, and slots run in that order, so observers of the click find the
  // group already settled. As the button isn't auto-exclusive, a click on a chosen one unchecks
  // it, and select(true) checks it again.
  QObject::connect(radio, &QAbstractButton::clicked, radio, [self] {
    if (auto* chosen = static_cast<HRadioButton*>(self.get()))
      chosen->select(true);
  });
  connectClick(HCommandEvent::other);
}

// A sibling with isGroup() starts a new group. With A and C as starts in A B C D E, a call on D
// collects A and B, drops them at C, then gathers C, D and E until the next start or the end.
std::vector<HRadioButton*> HRadioButton::groupMembers() const {
  std::vector<HRadioButton*> members;
  if (!parent())
    return members;
  bool inGroup = false;
  for (HWindow* sibling : parent()->children()) {
    if (sibling->isGroup()) {
      if (inGroup)
        break;
      members.clear();
    }
    if (auto* radio = dynamic_cast<HRadioButton*>(sibling))
      members.push_back(radio);
    if (sibling == this)
      inGroup = true;
  }
  return members;
}

HRadioButton& HRadioButton::select(bool on) {
  if (!button())
    return *this;
  // The others are unchecked first, so that no two are ever checked together. select(false)
  // changes only this button and can leave the group without a choice.
  if (on)
    for (HRadioButton* other : groupMembers())
      if (other != this && other->button())
        other->button()->setChecked(false);
  button()->setChecked(on);
  return *this;
}

bool HRadioButton::isSelected() const { return button() && button()->isChecked(); }

// The index counts from 0 over the group's radio buttons only; other controls between them don't
// count.
unsigned long HRadioButton::selectedIndex() const {
  const std::vector<HRadioButton*> members = groupMembers();
  for (std::size_t i = 0; i < members.size(); ++i)
    if (members[i]->isSelected())
      return static_cast<unsigned long>(i);
  return notFound;
}

bool HRadioButton::processKey(HKeyboardEvent& event) {
  if (!HButton::processKey(event))
    return false;
  // The choice follows the focus within the group.
  auto* reached = dynamic_cast<HRadioButton*>(HWindow::windowFor(QApplication::focusWidget()));
  // Uses click instead of select so that observers hear of the new choice as they do with the
  // mouse.
  if (reached && reached != this && !reached->isSelected())
    reached->click();
  return true;
}

HAnimatedButton::HAnimatedButton(unsigned long id, HWindow* parent, HWindow* owner, const HRectangle& rect,
                                 const Style& style) {
  auto* push = new IndicatorWidget(parentWidgetFor(parent));
  initialize(push, id, parent, owner, rect, style);
  // The timer is a child of the widget and is deleted with it.
  timer_ = new QTimer(push);
  const Guard self = guard();
  QObject::connect(timer_, &QTimer::timeout, push, [self] {
    if (auto* animated = static_cast<HAnimatedButton*>(self.get()))
      animated->step();
  });
  connectClick(HCommandEvent::pushButton);
}

HAnimatedButton::~HAnimatedButton() {
  if (timer_)
    timer_->stop();
}

HAnimatedButton& HAnimatedButton::setBitmaps(const HResourceId& first, unsigned long count) {
  bitmaps_.clear();
  // The bitmaps have consecutive ids: a first id of 300 and a count of 4 load 300 to 303.
  for (unsigned long i = 0; i < count; ++i)
    bitmaps_.push_back(HResourceId(first.id() + i, first.library().c_str()).bitmap());
  current_ = 0;
  step();
  return *this;
}

HAnimatedButton& HAnimatedButton::setAnimationRate(unsigned long milliseconds) {
  // At least 1, because a QTimer with interval 0 fires on every pass of the event loop. A running
  // timer is restarted to take the new rate at once.
  rate_ = std::max(milliseconds, 1UL);
  if (isAnimating())
    timer_->start(static_cast<int>(rate_));
  return *this;
}

HAnimatedButton& HAnimatedButton::startAnimation() {
  if (timer_)
    timer_->start(static_cast<int>(rate_));
  if (auto* indicator = dynamic_cast<IndicatorWidget*>(widget()))
    indicator->setAnimating(true);
  return *this;
}

HAnimatedButton& HAnimatedButton::stopAnimation() {
  if (timer_)
    timer_->stop();
  if (auto* indicator = dynamic_cast<IndicatorWidget*>(widget()))
    indicator->setAnimating(false);
  return *this;
}

bool HAnimatedButton::isAnimating() const { return timer_ && timer_->isActive(); }

void HAnimatedButton::step() {
  if (bitmaps_.empty() || !button())
    return;
  // Wraps at the end: with 4 bitmaps, 3 is followed by (3 + 1) % 4 = 0. The check for an empty
  // list above also prevents a division by zero here.
  current_ = (current_ + 1) % bitmaps_.size();
  button()->setIcon(QIcon(bitmaps_[current_].asQPixmap()));
}
