// The windows an editor controller makes, where its caller gives makers of its own: the message
// type selection dialog, the network-text view and the body window's dialogs. An empty maker
// makes the product's own window.
#pragma once

#include <functional>

class HFrameWindow;
class HWindow;
class KytMWControllerWindow;

using KytMWControllerWindowMaker = std::function<KytMWControllerWindow*(unsigned long id, HWindow* parent, HWindow* owner)>;
using KytMWDialogMaker = std::function<HFrameWindow*(unsigned long id, HWindow* parent, HWindow* owner)>;

// The body window's dialogs.
struct KytMWBodyDialogMakers {
  KytMWDialogMaker checkingErrors{};
  KytMWDialogMaker prompt{};
  KytMWDialogMaker deleteInsert{};
};

struct KytMWWindowMakers {
  KytMWControllerWindowMaker selectMessageType{};
  KytMWControllerWindowMaker textView{};
  KytMWBodyDialogMakers bodyDialogs{};
};
