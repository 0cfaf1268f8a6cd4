// The controller's window factories: each makes its window with the desktop as parent and the
// owner it is given, switches the window's notification on, initialises its part and announces
// it with newObjectCreatedId. A factory given a maker makes its window through it instead.
#pragma once

#include <kytedit/KytMWControllerWindow.h>
#include <kytedit/KytMWWindowMakers.h>

#include <loomkit/HKzVariable.h>

#include <functional>

class HWindow;
class KytMuxPromptCorrespondentWindow;

class KYT_EXPORT KytMWControllerWindowFactory : public HKzFactoryPart {
public:
  using Maker = KytMWControllerWindowMaker;

  KytMWControllerWindowFactory(unsigned long windowId, Maker maker);
  unsigned long windowId() const { return windowId_; }
  // The caller owns the window.
  KytMWControllerWindow* create(HWindow* owner);

private:
  unsigned long windowId_;
  Maker maker_;
};

class KYT_EXPORT KytMWMessageProcessingControllerselectMessageTypeFactory
    : public KytMWControllerWindowFactory {
public:
  static constexpr unsigned long windowId = 10300;
  // maker: what is made in place of the selection dialog; empty for the dialog.
  explicit KytMWMessageProcessingControllerselectMessageTypeFactory(Maker maker = {});
};

class KYT_EXPORT KytMWMessageProcessingControllerformattedViewFactory
    : public KytMWControllerWindowFactory {
public:
  static constexpr unsigned long windowId = 10600;
  // dialogs: what the body window makes in place of its own dialogs.
  explicit KytMWMessageProcessingControllerformattedViewFactory(const KytMWBodyDialogMakers& dialogs = {});
};

class KYT_EXPORT KytMWMessageProcessingControllertextViewFactory
    : public KytMWControllerWindowFactory {
public:
  static constexpr unsigned long windowId = 11200;
  // maker: what is made in place of the network-text view; empty for the view.
  explicit KytMWMessageProcessingControllertextViewFactory(Maker maker = {});
};

class KYT_EXPORT KytMWMessageProcessingControllerzantoDataViewFactory
    : public KytMWControllerWindowFactory {
public:
  static constexpr unsigned long windowId = 11500;
  KytMWMessageProcessingControllerzantoDataViewFactory();
};

class KYT_EXPORT KytMWMessageProcessingControllerenvelopeViewFactory
    : public KytMWControllerWindowFactory {
public:
  static constexpr unsigned long windowId = 11800;
  KytMWMessageProcessingControllerenvelopeViewFactory();
};

// The correspondent selection window, made without texts and without a server; nothing of the
// controller asks for one.
class KYT_EXPORT KytMWMessageProcessingControllerdummyPromptCorrespondentFactory
    : public HKzFactoryPart {
public:
  static constexpr unsigned long windowId = 15000;
  KytMuxPromptCorrespondentWindow* create(HWindow* owner);
};
