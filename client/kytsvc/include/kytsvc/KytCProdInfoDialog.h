// The product information box of the desktop and the message editor: a bitmap, seven lines of
// text and an OK button, all numbered resources of the user resource library. The creator shows
// it modally (showModally answers 554 when the button closed it) and destroys it afterwards.
#pragma once

#include <haldenui/HButtons.h>
#include <haldenui/HCanvas.h>
#include <haldenui/HFrameWindow.h>
#include <haldenui/HHandler.h>
#include <haldenui/HHelpWindow.h>
#include <haldenui/HStaticControls.h>
#include <haldenui/HTextControl.h>
#include <kytsvc/KytCHelpSuppressHandler.h>

#include <array>

class KYT_EXPORT KytCProdInfoDialog : public HFrameWindow, public HCommandHandler {
public:
  static constexpr unsigned long frameResource = 553;
  static constexpr unsigned long bitmapResource = 555;
  static constexpr unsigned long buttonId = 554;

  explicit KytCProdInfoDialog(HWindow* owner);
  ~KytCProdInfoDialog() override;

  // The button dismisses the window with 554; other commands go to the frame.
  bool command(HCommandEvent& event) override;

  HBitmapControl& bitmap() { return bitmap_; }
  HStaticText& line(std::size_t index) { return lines_.at(index); }
  HPushButton& button() { return button_; }
  HMultiCellCanvas& canvas() { return canvas_; }

private:
  void keepEmptyRows();

  KytCHelpSuppressHandler helpSuppress_;
  HHelpWindow helpWindow_;
  HViewPort viewPort_;
  HMultiCellCanvas canvas_;
  HSetCanvas buttons_;
  HBitmapControl bitmap_;
  std::array<HStaticText, 7> lines_;
  HPushButton button_;
};
