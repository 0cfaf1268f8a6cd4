// The standard dialogs: choosing a file to open or save, and choosing a font.
#pragma once

#include <haldenui/HFont.h>
#include <halden/HString.h>
#include <kyt/Export.h>

class HWindow;

class KYT_EXPORT HFileDialog {
public:
  struct Settings {
    HString title;
    HString fileName;     // the file or directory to start from
    HString filter;       // "*.txt" or several patterns separated by blanks; empty: every file
    bool save = false;    // a file to write
    bool confirmOverwrite = true;  // a file to write that exists is to be confirmed here
  };
  // Shows the dialog modally at once.
  HFileDialog(HWindow* parent, HWindow* owner, const Settings& settings);
  bool pressedOK() const { return ok_; }
  HString fileName() const { return fileName_; }

private:
  bool ok_ = false;
  HString fileName_;
};

class KYT_EXPORT HFontDialog {
public:
  struct Settings {
    HString title;
    HString previewText;
    HFont font;
    bool fixedWidthOnly = false;
  };
  // Shows the dialog modally at once.
  HFontDialog(HWindow* parent, HWindow* owner, const Settings& settings);
  bool pressedOK() const { return ok_; }
  HFont font() const { return font_; }

private:
  bool ok_ = false;
  HFont font_;
};
