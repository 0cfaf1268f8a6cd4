// How a part's formatted view gets its root: the formatted editor lives above the data tree on the
// window toolkit, so it makes the root screen object (and gives the view port its font) through
// these replaceable functions, which it sets once.
#pragma once

#include <kytproc/KytAPIFieldReference.h>

#include <halden/HString.h>
#include <kyt/Export.h>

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
};

struct ScreenMessageMaker {
  void (*setFont)(HViewPort* viewPort, HFont* font);
  // Null when no editor is there.
  DScreenMessage* (*make)(const ScreenMessageSetup& setup);
};

// Until the editor sets them, the font is not applied and no view is made.
KYT_EXPORT ScreenMessageMaker& screenMessageMaker();
