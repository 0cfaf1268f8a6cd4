// Controls that only show: group boxes (a titled frame drawn around sibling controls), outline
// boxes (a plain frame) and bitmap controls.
#pragma once

#include <haldenui/HResourceId.h>
#include <haldenui/HWindow.h>

class KYT_EXPORT HGroupBox : public HWindow {
public:
  static HStyle defaultStyle() { return visible; }
  HGroupBox(unsigned long id, HWindow* parent, HWindow* owner, const HRectangle& rect = HRectangle(),
            const Style& style = defaultStyle());
  HGroupBox& setText(const char* text);
  HString text() const;
};

class KYT_EXPORT HOutlineBox : public HWindow {
public:
  static HStyle defaultStyle() { return visible; }
  HOutlineBox(unsigned long id, HWindow* parent, HWindow* owner, const HRectangle& rect = HRectangle(),
              const Style& style = defaultStyle());
};

class KYT_EXPORT HBitmapControl : public HWindow {
public:
  static HStyle defaultStyle() { return visible; }
  HBitmapControl(unsigned long id, HWindow* parent, HWindow* owner,
                 const HRectangle& rect = HRectangle(), const Style& style = defaultStyle());
  HBitmapControl& setBitmap(const HBitmap& bitmap);
  HBitmapControl& setBitmap(const HResourceId& bitmap) { return setBitmap(bitmap.bitmap()); }
  bool hasBitmap() const;
};
