// Fly-over help, the information area, the fly text part and frame titles.
#include <haldenui/HFlyOverHelp.h>
#include <haldenui/HFrameWindow.h>
#include <haldenui/HResourceId.h>

#include "HaldenQt.h"

#include <QCursor>
#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <QToolTip>

const HNotificationId HKzFlyText::readyId = "HKzFlyText::readyId";
const HNotificationId HKzFlyText::enableId = "HKzFlyText::enableId";

// Hears the pointer enter and leave the widgets of the windows that have texts.
class HFlyOverHelpHandler::Watch : public QObject {
public:
  explicit Watch(HFlyOverHelpHandler& handler) : handler_(handler) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Enter && event->type() != QEvent::Leave)
      return false;
    HWindow* window = HWindow::windowFor(qobject_cast<QWidget*>(watched));
    haldenui::guarded("HFlyOverHelpHandler::watch", [&] {
      if (event->type() == QEvent::Enter)
        handler_.pointerEntered(window);
      else
        handler_.pointerLeft(window);
    });
    return false;
  }

private:
  HFlyOverHelpHandler& handler_;
};

HFlyOverHelpHandler::HFlyOverHelpHandler()
    : watch_(std::make_unique<Watch>(*this)), timer_(std::make_unique<QTimer>()) {
  timer_->setSingleShot(true);
  timer_->setInterval(static_cast<int>(delay_));
  QObject::connect(timer_.get(), &QTimer::timeout, watch_.get(), [this] {
    haldenui::guarded("HFlyOverHelpHandler::timeout", [&] { showShort(); });
  });
}

HFlyOverHelpHandler::~HFlyOverHelpHandler() {
  for (auto& [window, texts] : texts_)
    if (HWindow* live = texts.window.get(); live && live->widget())
      live->widget()->removeEventFilter(watch_.get());
}

HFlyOverHelpHandler& HFlyOverHelpHandler::setText(HWindow* window, unsigned long shortText,
                                                  unsigned long longText, const char* library) {
  if (!window || !HWindow::isValid(window))
    return *this;
  texts_[window] = Texts{shortText, longText, library ? library : "", window->guard()};
  if (window->widget())
    window->widget()->installEventFilter(watch_.get());
  return *this;
}

HFlyOverHelpHandler& HFlyOverHelpHandler::removeText(HWindow* window) {
  auto found = texts_.find(window);
  if (found == texts_.end())
    return *this;
  if (HWindow* live = found->second.window.get(); live && live->widget())
    live->widget()->removeEventFilter(watch_.get());
  texts_.erase(found);
  return *this;
}

const HFlyOverHelpHandler::Texts* HFlyOverHelpHandler::textsOf(const HWindow* window) const {
  auto found = texts_.find(window);
  if (found == texts_.end() || found->second.window.get() != window)
    return nullptr;  // none, or a window gone whose address another took
  return &found->second;
}

namespace {
HString resourceText(unsigned long number, const HString& library) {
  if (number == 0)
    return HString();
  return HResourceId(number, library.length() ? library.c_str() : nullptr).string();
}
} // namespace

HString HFlyOverHelpHandler::shortText(const HWindow* window) const {
  const Texts* texts = textsOf(window);
  return texts ? resourceText(texts->shortText, texts->library) : HString();
}

HString HFlyOverHelpHandler::longText(const HWindow* window) const {
  const Texts* texts = textsOf(window);
  return texts ? resourceText(texts->longText, texts->library) : HString();
}

HFlyOverHelpHandler& HFlyOverHelpHandler::setDelayTime(unsigned long milliseconds) {
  delay_ = milliseconds;
  timer_->setInterval(static_cast<int>(milliseconds));
  return *this;
}

HFlyOverHelpHandler& HFlyOverHelpHandler::enable(bool on) {
  enabled_ = on;
  if (!on) {
    timer_->stop();
    shown_ = HString();
    QToolTip::hideText();
  }
  return *this;
}

HFlyOverHelpHandler& HFlyOverHelpHandler::setLongTextControl(HKzInfoArea* area) {
  area_ = area ? area->guard() : HWindow::Guard();
  return *this;
}

HKzInfoArea* HFlyOverHelpHandler::longTextControl() const { return static_cast<HKzInfoArea*>(area_.get()); }

void HFlyOverHelpHandler::pointerEntered(HWindow* window) {
  if (!textsOf(window))
    return;
  if (HKzInfoArea* area = longTextControl()) {
    area->setState(window->isEnabled() ? HKzInfoArea::idleState : HKzInfoArea::disabledState);
    area->setText(longText(window));
  }
  pending_ = window->guard();
  if (enabled_)
    timer_->start();
}

void HFlyOverHelpHandler::pointerLeft(HWindow* window) {
  if (pending_.get() != window)
    return;
  timer_->stop();
  pending_ = HWindow::Guard();
  shown_ = HString();
  QToolTip::hideText();
  if (HKzInfoArea* area = longTextControl()) {
    area->setState(HKzInfoArea::idleState);
    area->setText(HString());
  }
}

void HFlyOverHelpHandler::showShort() {
  HWindow* window = pending_.get();
  if (!window || !enabled_)
    return;
  shown_ = shortText(window);
  if (shown_.length())
    QToolTip::showText(QCursor::pos(), haldenui::toQt(shown_), window->widget());
}

namespace {
std::map<const HWindow*, HKzInfoArea*>& infoAreas() {
  static std::map<const HWindow*, HKzInfoArea*> map;
  return map;
}
} // namespace

HKzInfoArea::HKzInfoArea(unsigned long id, HFrameWindow* frame) : frame_(frame ? frame->guard() : HWindow::Guard()) {
  auto* label = new QLabel(parentWidgetFor(frame));
  label->setFrameShape(QFrame::StyledPanel);
  label->setTextFormat(Qt::PlainText);
  initialize(label, id, frame, frame, HRectangle(), visible);
  if (frame)
    infoAreas()[frame] = this;
}

HKzInfoArea::~HKzInfoArea() {
  for (auto it = infoAreas().begin(); it != infoAreas().end();)
    it = it->second == this ? infoAreas().erase(it) : std::next(it);
  if (HFrameWindow* f = frame())
    f->removeExtension(this);
}

HKzInfoArea* HKzInfoArea::infoAreaFor(const HWindow* window) {
  const HWindow* frame = haldenui::frameOf(window);
  auto found = infoAreas().find(frame);
  if (found == infoAreas().end() || found->second->frame() != frame)
    return nullptr;
  return found->second;
}

HFrameWindow* HKzInfoArea::frame() const { return static_cast<HFrameWindow*>(frame_.get()); }
QLabel* HKzInfoArea::label() const { return qobject_cast<QLabel*>(widget()); }

HKzInfoArea& HKzInfoArea::setStateText(State state, const HString& text) {
  stateTexts_[state] = text;
  refresh();
  return *this;
}

HString HKzInfoArea::stateText(State state) const { return stateTexts_[state]; }

HKzInfoArea& HKzInfoArea::setState(State state) {
  state_ = state;
  refresh();
  return *this;
}

HKzInfoArea& HKzInfoArea::setText(const HString& text) {
  text_ = text;
  refresh();
  return *this;
}

HKzInfoArea& HKzInfoArea::showMenuText(const HString& text) {
  state_ = menuState;
  return setText(text);
}

HString HKzInfoArea::shownText() const { return text_.length() ? text_ : stateTexts_[state_]; }

void HKzInfoArea::refresh() {
  if (QLabel* l = label())
    l->setText(haldenui::toQt(shownText()));
}

HKzFlyText::HKzFlyText(HWindow* owner) : HKzPart(readyId), owner_(owner ? owner->guard() : HWindow::Guard()) {}

HKzFlyText& HKzFlyText::setLongTextControl(HKzInfoArea* area) {
  handler_.setLongTextControl(area);
  return *this;
}

HKzFlyText& HKzFlyText::enableFlyOverHelp(bool on) {
  if (on == handler_.isEnabled())
    return *this;
  handler_.enable(on);
  notifyObservers(HNotificationEvent(enableId, *this, true, HEventData(on ? 1L : 0L)));
  return *this;
}

HKzFlyText& HKzFlyText::setOwner(HWindow* owner) {
  owner_ = owner ? owner->guard() : HWindow::Guard();
  return *this;
}

HTitle::HTitle(HFrameWindow* frame, const HString& objectText, const HString& viewText)
    : frame_(frame ? frame->guard() : HWindow::Guard()), object_(objectText), view_(viewText) {
  apply();
}

HTitle& HTitle::setObjectText(const HString& text) {
  object_ = text;
  apply();
  return *this;
}

HTitle& HTitle::setViewText(const HString& text) {
  view_ = text;
  apply();
  return *this;
}

HString HTitle::text() const {
  if (!object_.length())
    return view_;
  if (!view_.length())
    return object_;
  return object_ + " - " + view_;
}

void HTitle::apply() {
  if (auto* frame = static_cast<HFrameWindow*>(frame_.get()))
    frame->setTitle(text().c_str());
}
