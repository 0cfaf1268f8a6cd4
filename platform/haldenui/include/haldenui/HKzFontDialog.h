// The font dialog as a part: shown modally by showModally, it raises okPressedId (data: none)
// when the user chose a font with OK; the chosen font is then font().
#pragma once

#include <haldenui/HDialogs.h>
#include <loomkit/HKzConnectionList.h>

class HWindow;

class KYT_EXPORT HKzFontDialog : public HKzPart {
public:
  static const HNotificationId readyId;
  static const HNotificationId okPressedId;

  explicit HKzFontDialog(HWindow* owner = nullptr);
  HKzFontDialog& setOwner(HWindow* owner) { owner_ = owner; return *this; }
  HKzFontDialog& setTitle(const HString& title) { settings_.title = title; return *this; }
  HKzFontDialog& setPreviewText(const HString& text) { settings_.previewText = text; return *this; }
  HKzFontDialog& setFont(const HFont& font) { settings_.font = font; return *this; }
  HKzFontDialog& setFixedWidthOnly(bool on = true) { settings_.fixedWidthOnly = on; return *this; }
  const HFont& font() const { return settings_.font; }
  // True when OK was pressed.
  bool showModally();

private:
  HWindow* owner_;
  HFontDialog::Settings settings_;
};
