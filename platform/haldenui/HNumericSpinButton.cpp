// The numeric spin button: each step is offered to the spin handlers first.
#include <haldenui/HNumericSpinButton.h>

#include "HaldenQt.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QSpinBox>

const HNotificationId HNumericSpinButton::valueId = "HNumericSpinButton::valueId";

namespace {

class SpinWidget : public QSpinBox {
public:
  using QSpinBox::QSpinBox;

protected:
  HNumericSpinButton* spinButton() const { return dynamic_cast<HNumericSpinButton*>(HWindow::windowFor(this)); }
  void stepBy(int steps) override {
    const HWindow::Guard self = spinButton() ? spinButton()->guard() : HWindow::Guard();
    auto* button = static_cast<HNumericSpinButton*>(self.get());
    if (button && !button->stepAllowed(steps))
      return;
    if (!self.get())
      return;
    QSpinBox::stepBy(steps);
    // A step of the keyboard or the wheel ends at once; a held arrow ends when let go.
    if (QGuiApplication::mouseButtons() == Qt::NoButton && (button = static_cast<HNumericSpinButton*>(self.get())))
      button->spinFinished();
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    QSpinBox::mouseReleaseEvent(event);
    if (auto* button = spinButton())
      button->spinFinished();
  }
};

} // namespace

HNumericSpinButton::HNumericSpinButton(unsigned long id, HWindow* parent, HWindow* owner, const HRectangle& rect,
                                       const Style& style) {
  auto* spin = new SpinWidget(parentWidgetFor(parent));
  spin->setReadOnly(style.contains(readOnly));
  spin->setRange(0, 100);
  initialize(spin, id, parent, owner, rect, style);
  const Guard self = guard();
  QObject::connect(spin, &QSpinBox::valueChanged, spin, [self](int value) {
    if (HWindow* w = self.get())
      w->notify(valueId, HEventData(static_cast<long>(value)));
  });
}

QSpinBox* HNumericSpinButton::spin() const { return static_cast<QSpinBox*>(widget()); }

HNumericSpinButton& HNumericSpinButton::setRange(const HRange& range) {
  if (spin())
    spin()->setRange(static_cast<int>(range.lower()), static_cast<int>(range.upper()));
  return *this;
}

HRange HNumericSpinButton::range() const { return spin() ? HRange(spin()->minimum(), spin()->maximum()) : HRange(); }
long HNumericSpinButton::value() const { return spin() ? spin()->value() : 0; }
HNumericSpinButton& HNumericSpinButton::spinTo(long value) { if (spin()) spin()->setValue(static_cast<int>(value)); return *this; }
HNumericSpinButton& HNumericSpinButton::enableReadOnly(bool on) { if (spin()) spin()->setReadOnly(on); return *this; }
bool HNumericSpinButton::isReadOnly() const { return spin() && spin()->isReadOnly(); }

bool HNumericSpinButton::stepAllowed(int steps) {
  const Guard self = guard();
  HControlEvent event(steps > 0 ? HControlEvent::arrowUp : HControlEvent::arrowDown, this);
  return !routeToOwners(event) && self.get();
}

void HNumericSpinButton::spinFinished() {
  HControlEvent event(HControlEvent::spinEnded, this);
  routeToOwners(event);
}
