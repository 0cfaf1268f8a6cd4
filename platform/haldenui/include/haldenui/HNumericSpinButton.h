// A numeric spin button. Each step asks the spin handlers first (arrowUp, arrowDown; true
// refuses it); spinEnded follows when the arrow is let go.
#pragma once

#include <haldenui/HWindow.h>

class QSpinBox;

class KYT_EXPORT HNumericSpinButton : public HWindow {
public:
  static constexpr HStyle readOnly{1ull << 8};
  static HStyle defaultStyle() { return visible | tabStop; }
  static const HNotificationId valueId;  // data: the new value

  HNumericSpinButton(unsigned long id, HWindow* parent, HWindow* owner,
                     const HRectangle& rect = HRectangle(), const Style& style = defaultStyle());
  HNumericSpinButton& setRange(const HRange& range);
  HRange range() const;
  long value() const;
  HNumericSpinButton& spinTo(long value);
  HNumericSpinButton& enableReadOnly(bool on = true);
  bool isReadOnly() const;

  // The spin widget's step, offered to the handlers; true when it may go on.
  bool stepAllowed(int steps);
  void spinFinished();

private:
  QSpinBox* spin() const;
};
