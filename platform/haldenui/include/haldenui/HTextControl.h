// Controls with a text: the base that raises textId when the text changes, and static texts.
#pragma once

#include <haldenui/HWindow.h>

class KYT_EXPORT HTextControl : public HWindow {
public:
  static const HNotificationId textId;
  virtual HTextControl& setText(const char* text) = 0;
  HTextControl& setText(const HString& text) { return setText(text.c_str()); }
  virtual HString text() const = 0;

protected:
  HTextControl() = default;
};

class KYT_EXPORT HStaticText : public HTextControl {
public:
  enum Alignment {
    topLeft, topCenter, topRight, centerLeft, centerCenter, centerRight, bottomLeft,
    bottomCenter, bottomRight
  };
  static constexpr HStyle wordWrap{1ull << 8};
  static HStyle defaultStyle() { return visible; }
  HStaticText(unsigned long id, HWindow* parent, HWindow* owner, const HRectangle& rect = HRectangle(),
              const Style& style = defaultStyle());
  using HTextControl::setText;
  HStaticText& setText(const char* text) override;
  HString text() const override;
  HStaticText& setAlignment(Alignment alignment);
  Alignment alignment() const { return alignment_; }
  HStaticText& enableWordWrap(bool on = true);
  bool isWordWrap() const;

private:
  Alignment alignment_ = centerLeft;
};
