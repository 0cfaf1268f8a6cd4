// The controller's window factories: each makes its window with the desktop as parent and the
// owner it is given, switches the window's notification on, initialises its part and announces
// it with newObjectCreatedId. The formatted windows are made here; the message type selection
// dialog and the network-text view come through the makers their windows install.
#pragma once

#include <kytedit/KytMWControllerWindow.h>

#include <loomkit/HKzVariable.h>

#include <functional>

class HWindow;
class KytMuxPromptCorrespondentWindow;

class KYT_EXPORT KytMWControllerWindowFactory : public HKzFactoryPart {
public:
  using Maker = std::function<KytMWControllerWindow*(unsigned long id, HWindow* parent, HWindow* owner)>;

  KytMWControllerWindowFactory(unsigned long windowId, Maker maker);
  // The maker installed in the slot at the time of each creation.
  KytMWControllerWindowFactory(unsigned long windowId, const Maker* installed);
  unsigned long windowId() const { return windowId_; }
  // The caller owns the window; null when no maker is installed.
  KytMWControllerWindow* create(HWindow* owner);

private:
  unsigned long windowId_;
  Maker maker_;
  const Maker* installed_ = nullptr;
};

class KYT_EXPORT KytMWMessageProcessingControllerselectMessageTypeFactory
    : public KytMWControllerWindowFactory {
public:
  static constexpr unsigned long windowId = 10300;
  KytMWMessageProcessingControllerselectMessageTypeFactory();
  // The selection dialog's maker for every controller; returns the one it replaces.
  static Maker install(Maker maker);
};

class KYT_EXPORT KytMWMessageProcessingControllerformattedViewFactory
    : public KytMWControllerWindowFactory {
public:
  static constexpr unsigned long windowId = 10600;
  KytMWMessageProcessingControllerformattedViewFactory();
};

class KYT_EXPORT KytMWMessageProcessingControllertextViewFactory
    : public KytMWControllerWindowFactory {
public:
  static constexpr unsigned long windowId = 11200;
  KytMWMessageProcessingControllertextViewFactory();
  // The text view's maker for every controller; returns the one it replaces.
  static Maker install(Maker maker);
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
