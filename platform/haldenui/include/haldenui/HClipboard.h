// The clipboard's text.
#pragma once

#include <halden/HString.h>
#include <kyt/Export.h>

class HWindow;

class KYT_EXPORT HClipboard {
public:
  explicit HClipboard(HWindow* owner = nullptr);
  bool hasText() const;
  HString text() const;
  HClipboard& setText(const char* text);
  HClipboard& empty();

private:
  // May be null; a plain pointer with no destructor declared, so the window outlives this object.
  HWindow* owner_;
};
