// What every small dialog of the desktop is built of: the frame with its canvas, fly-over text,
// information area, help window and handlers, the profile it follows, its connections, the row
// of OK, Cancel and Help, and its life as the trace records it.
#pragma once

#include <haldenui/HButtons.h>
#include <haldenui/HCanvas.h>
#include <haldenui/HFlyOverHelp.h>
#include <haldenui/HFrameWindow.h>
#include <haldenui/HHelpWindow.h>
#include <kytsvc/KytCFrameHandler.h>
#include <kytsvc/KytCMessageBox.h>
#include <kytsvc/KytCPostHandler.h>
#include <kytsvc/KytCProfile.h>
#include <loomkit/HKzConnectionList.h>
#include <loomkit/HKzDataTypePart.h>
#include <loomkit/HKzVariable.h>
#include <loomkit/HObserver.h>

#include <memory>

// The row of OK, Cancel and Help under the fields: a set canvas with the bar's window id and the
// three buttons with the three ids after it. OK starts a tab group; Cancel and Help are outside
// the tab order, and Help asks for help without pointer focus.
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

// A dialog's life as the trace records it: numbered by its class's counter when it starts and
// marked in the class's active flag until it ends, once, whichever of term and the destructor
// comes first.
class KYT_EXPORT KytCDialogLife {
public:
  struct Class {
    const char* id;
    unsigned long counter = 0;
    int active = 0;
  };

  void start(Class& of);
  void end();
  unsigned long instanceNumber() const { return number_; }

private:
  Class* class_ = nullptr;
  unsigned long number_ = 0;
  bool ended_ = false;
};
