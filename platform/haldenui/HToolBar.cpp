// Tool bars over the toolkit's tool bar, as an extension above the frame's client.
#include <haldenui/HFrameWindow.h>
#include <haldenui/HToolBar.h>

#include "HaldenQt.h"

#include <loomkit/HKzMnemonicString.h>

#include <QAction>
#include <QHBoxLayout>
#include <QToolBar>

#include <algorithm>

// Keeps a list of buttons in step with the actions of a QToolBar and places the bar above a
// frame's client. An entry pairs a copy of the button with its QAction and the separator before
// it, and lookups, removal and width changes go through that list. A triggered action leads to
// sendCommand, which offers a command event along the owners and notifies observers if nobody took
// it. Child windows share one container widget at the start of the bar.
HToolBarButton::HToolBarButton(unsigned long id, const HString& text, const HBitmap& bitmap)
    : id_(id), text_(text), bitmap_(bitmap) {}

HToolBar::HToolBar(unsigned long id, HFrameWindow* frame, Location location) : frame_(frame) {
  auto* bar = new QToolBar(parentWidgetFor(frame));
  bar->setMovable(false);
  bar->setFloatable(false);
  bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
  controls_ = new QWidget(bar);
  controls_->setObjectName("controls");
  auto* row = new QHBoxLayout(controls_);
  row->setContentsMargins(0, 0, 0, 0);
  controls_->hide();  // in the bar from the first child window on
  initialize(bar, id, frame, frame, HRectangle(), visible);
  enableNotification();
  // Comes after initialize, because show does nothing until widget_ is set.
  setLocation(location);
}

HToolBar::~HToolBar() {
  // isValid looks the address up in the registry before reading through it, so a frame that went
  // first is skipped.
  if (frame_ && isValid(frame_))
    frame_->removeExtension(this);
}

QToolBar* HToolBar::toolBar() const { return qobject_cast<QToolBar*>(widget()); }

// parentWidgetFor asks for this, so widgets created with the bar as parent start out inside the
// container.
QWidget* HToolBar::childArea() const { return controls_; }

void HToolBar::childAdded(HWindow* child) {
  if (!controls_ || !child->widget())
    return;
  if (QToolBar* bar = toolBar(); bar && !controlsAction_) {
    // With no actions yet, value(0) is null and insertWidget appends; otherwise the container goes
    // before the first button.
    controlsAction_ = bar->insertWidget(bar->actions().value(0), controls_);
    controlsAction_->setVisible(true);  // the bar shows what its actions say
  }
  controls_->layout()->addWidget(child->widget());
}

// A child's destructor calls this before it releases its widget, so the layout can still be told
// which one to drop.
void HToolBar::childRemoved(HWindow* child) {
  if (controls_ && child->widget())
    controls_->layout()->removeWidget(child->widget());
}

HToolBar& HToolBar::setLocation(Location location) {
  location_ = location;
  if (!frame_ || !isValid(frame_))
    return *this;
  if (location == hidden) {
    frame_->removeExtension(this);
    HWindow::show(false);
  } else {
    frame_->addExtension(this, HFrameWindow::aboveClient);
    HWindow::show(true);
  }
  return *this;
}

HToolBar& HToolBar::setButtonView(ButtonView view) {
  view_ = view;
  if (QToolBar* bar = toolBar())
    bar->setToolButtonStyle(view == picture ? Qt::ToolButtonIconOnly
                            : view == text  ? Qt::ToolButtonTextOnly
                                            : Qt::ToolButtonTextUnderIcon);
  // The minimum width depends on the view, so the existing buttons need it worked out again.
  for (const Button& b : buttons_)
    applyTextWidth(b);
  return *this;
}

HToolBar& HToolBar::addButton(const HToolBarButton& button) {
  QToolBar* bar = toolBar();
  if (!bar)
    return *this;
  removeButton(button.id());  // a button added again moves to the end
  QAction* gap = nullptr;
  // Adding 10 and then an ungrouped 20 gives 10, separator, 20; the separator belongs to the entry
  // of 20.
  if (!buttons_.empty() && !button.isGroupedWithPrevious())
    gap = bar->addSeparator();
  auto* action = bar->addAction(haldenui::toQt(HKzMnemonicString::translateMnemonic(button.text())));
  if (button.bitmap().isValid())
    action->setIcon(QIcon(button.bitmap().asQPixmap()));
  action->setEnabled(button.isEnabled());
  const unsigned long id = button.id();
  const Guard self = guard();
  // The action is the connection's context, so deleting it ends the connection. The guard covers
  // an action that outlives the bar object, and the id is copied because entries move within the
  // vector.
  QObject::connect(action, &QAction::triggered, action, [self, id] {
    if (auto* bar = static_cast<HToolBar*>(self.get()))
      haldenui::guarded("HToolBar::triggered", [&] { bar->sendCommand(id); });
  });
  buttons_.push_back(Button{button, action, gap});
  applyTextWidth(buttons_.back());
  return *this;
}

namespace {
unsigned long& classTextWidth() {
  static unsigned long width = 0;
  return width;
}
} // namespace

// Buttons already in a bar keep their width until setButtonView runs again.
void HToolBarButton::setStandardTextWidth(unsigned long width) { classTextWidth() = width; }
unsigned long HToolBarButton::standardTextWidth() { return classTextWidth(); }

void HToolBar::applyTextWidth(const Button& b) const {
  QWidget* shown = toolBar() ? toolBar()->widgetForAction(b.action) : nullptr;
  if (shown)
    shown->setMinimumWidth(view_ == picture ? 0 : static_cast<int>(classTextWidth()));
}

QWidget* HToolBar::buttonWidget(unsigned long id) const {
  for (const Button& b : buttons_)
    if (b.button.id() == id)
      return toolBar() ? toolBar()->widgetForAction(b.action) : nullptr;
  return nullptr;
}

HToolBar& HToolBar::removeButton(unsigned long id) {
  auto found = std::find_if(buttons_.begin(), buttons_.end(), [id](const Button& b) { return b.button.id() == id; });
  if (found == buttons_.end())
    return *this;
  // Deleting a QAction also takes it off the bar; a null gap is harmless to delete.
  delete found->action;
  delete found->gap;
  buttons_.erase(found);
  if (!buttons_.empty() && buttons_.front().gap) {  // no gap before the first button
    delete buttons_.front().gap;
    buttons_.front().gap = nullptr;
  }
  return *this;
}

HToolBar& HToolBar::enableButton(unsigned long id, bool on) {
  for (Button& b : buttons_)
    if (b.button.id() == id) {
      b.button.enable(on);
      b.action->setEnabled(on);
    }
  return *this;
}

// An unknown id yields the button with id 0, so the second test makes the answer false.
bool HToolBar::isButtonEnabled(unsigned long id) const { return button(id).isEnabled() && button(id).id(); }

HToolBarButton HToolBar::button(unsigned long id) const {
  for (const Button& b : buttons_)
    if (b.button.id() == id)
      return b.button;
  return HToolBarButton(0);
}

HToolBar& HToolBar::clickButton(unsigned long id) {
  for (const Button& b : buttons_)
    if (b.button.id() == id && b.action->isEnabled())
      b.action->trigger();
  return *this;
}

void HToolBar::sendCommand(unsigned long id) {
  // Only the low 16 bits go out as the command: 0x10005 is sent as 5.
  const unsigned long command = id & 0xFFFF;
  HCommandEvent event(command, HCommandEvent::pushButton, this);
  const Guard self = guard();
  // A handler may delete the bar while the event is routed, so notify needs the guard's word
  // first.
  if (!routeToOwners(event) && self.get())
    notify(commandId, HEventData(static_cast<long>(command)));
}
