// How a part's formatted view gets its root: the formatted editor lives above the data tree on the
// window toolkit, so the view's owner hands the maker of the root screen object (which also gives
// the view port its font, and may answer the root's message boxes) to every build.
#pragma once

#include <kytprim/KytAPIFieldReference.h>

#include <halden/HString.h>
#include <kyt/Export.h>

#include <functional>

class CMessage;
class CMessageControlList;
class DMessage;
class DScreenMessage;
class HFlyOverHelpHandler;
class HFont;
class HFrameWindow;
class HViewPort;
class KytCProfile;
class KytMWMessageProcessingNotification;

// Answers a message box of the screen in place of the user: warning is true for the OK/Cancel
// boxes; the answer is 1 for OK, 0 for Cancel.
using ScreenBoxAnswerer = std::function<int(const HString& text, bool warning)>;

// What the root of a view is made with. The screen objects take one window identifier from
// nextWindowId per window and advance it.
struct ScreenMessageSetup {
  DMessage* tree;
  const CMessage* message;
  HString layoutId;
  const CMessageControlList* layout;
  KytAPIFieldReference reference;
  HFrameWindow* frame;
  HViewPort* viewPort;
  unsigned long& nextWindowId;
  KytMWMessageProcessingNotification* notification;
  HFlyOverHelpHandler* flyOverHelp;
  HFont* font;
  KytCProfile* profile;
  // Empty: the root's boxes are shown.
  ScreenBoxAnswerer answerBox{};
};

struct ScreenMessageMaker {
  // Null leaves the view port's font.
  void (*setFont)(HViewPort* viewPort, HFont* font);
  // Null makes no view.
  DScreenMessage* (*make)(const ScreenMessageSetup& setup);
  // Given to each root made; empty: the boxes are shown.
  ScreenBoxAnswerer answerBox{};
};
