// The row of OK, Cancel and Help under the fields of a small desktop dialog: a set canvas with
// the bar's window id and the three buttons with the three ids after it. OK starts a tab group;
// Cancel and Help are outside the tab order, and Help asks for help without pointer focus.
#pragma once

#include <haldenui/HButtons.h>
#include <haldenui/HCanvas.h>

class KYT_EXPORT KytCDialogButtonBar : public HSetCanvas {
public:
  // okStyle is added to OK's own.
  KytCDialogButtonBar(unsigned long id, HWindow* canvas, const HStyle& okStyle = HStyle());

  struct Texts {
    unsigned long okText, okHelp;
    unsigned long cancelText, cancelHelp;
    unsigned long helpText, helpHelp;
  };
  // The buttons' texts from the user resource library, OK's and Cancel's with their mnemonics,
  // and their help ids.
  KytCDialogButtonBar& setTexts(const Texts& texts);

  HPushButton ok;
  HPushButton cancel;
  HPushButton help;
};
