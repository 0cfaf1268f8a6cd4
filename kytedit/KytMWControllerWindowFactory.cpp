// The controller's window factories.
#include <kytedit/KytMWControllerWindowFactory.h>

#include <kytedit/KytMWEnvelopeViewWindow.h>
#include <kytedit/KytMWFormattedViewWindow.h>
#include <kytedit/KytMWSelectMessageTypeEditorDialog.h>
#include <kytedit/KytMWTextViewWindow.h>
#include <kytedit/KytMWZantoDataViewWindow.h>
#include <kytedit/KytMuxPromptCorrespondentWindow.h>

#include <haldenui/HWindowSystem.h>

namespace {

// W must derive from KytMWControllerWindow and be constructible from an id, a parent and an owner.
// The lambda captures nothing, so the maker can be copied and kept freely.
template <typename W> KytMWControllerWindowFactory::Maker makerOf() {
  return [](unsigned long id, HWindow* parent, HWindow* owner) -> KytMWControllerWindow* {
    return new W(id, parent, owner);
  };
}

// Shared by the whole process: install replaces the value here, and factories reach it by address.
KytMWControllerWindowFactory::Maker selectionMaker = makerOf<KytMWSelectMessageTypeEditorDialog>();
KytMWControllerWindowFactory::Maker textViewMaker = makerOf<KytMWTextViewWindow>();

} // namespace

KytMWControllerWindowFactory::KytMWControllerWindowFactory(unsigned long windowId, Maker maker)
    : windowId_(windowId), maker_(std::move(maker)) {}

// Keeps the address and not the maker, so a later install also changes what this factory creates
// next. The variable pointed to must outlive the factory.
KytMWControllerWindowFactory::KytMWControllerWindowFactory(unsigned long windowId, const Maker* installed)
    : windowId_(windowId), installed_(installed) {}

KytMWControllerWindow* KytMWControllerWindowFactory::create(HWindow* owner) {
  // An installed maker takes precedence even when it is empty; maker_ is then not tried. The copy
  // keeps this call on one maker if install runs meanwhile.
  const Maker make = installed_ ? *installed_ : maker_;
  // With an empty maker nothing is made or announced, and the caller gets null.
  if (!make)
    return nullptr;
  KytMWControllerWindow* window = make(windowId_, HWindowSystem::desktopWindow(), owner);
  window->frame().enableNotification();
  window->initializePart();
  // Announced last, so observers receive a window that is already initialized.
  announce(window);
  return window;
}

KytMWMessageProcessingControllerselectMessageTypeFactory::KytMWMessageProcessingControllerselectMessageTypeFactory()
    : KytMWControllerWindowFactory(windowId, &selectionMaker) {}

KytMWControllerWindowFactory::Maker
KytMWMessageProcessingControllerselectMessageTypeFactory::install(Maker maker) {
  // After the swap the parameter holds the previous maker; passing the returned value to install
  // again restores it.
  std::swap(selectionMaker, maker);
  return maker;
}

KytMWMessageProcessingControllerformattedViewFactory::KytMWMessageProcessingControllerformattedViewFactory()
    : KytMWControllerWindowFactory(windowId, makerOf<KytMWFormattedViewWindow>()) {}

KytMWMessageProcessingControllertextViewFactory::KytMWMessageProcessingControllertextViewFactory()
    : KytMWControllerWindowFactory(windowId, &textViewMaker) {}

KytMWControllerWindowFactory::Maker KytMWMessageProcessingControllertextViewFactory::install(Maker maker) {
  std::swap(textViewMaker, maker);
  return maker;
}

KytMWMessageProcessingControllerzantoDataViewFactory::KytMWMessageProcessingControllerzantoDataViewFactory()
    : KytMWControllerWindowFactory(windowId, makerOf<KytMWZantoDataViewWindow>()) {}

KytMWMessageProcessingControllerenvelopeViewFactory::KytMWMessageProcessingControllerenvelopeViewFactory()
    : KytMWControllerWindowFactory(windowId, makerOf<KytMWEnvelopeViewWindow>()) {}

// Builds its window directly, so no maker can replace it and the result is not null.
KytMuxPromptCorrespondentWindow*
KytMWMessageProcessingControllerdummyPromptCorrespondentFactory::create(HWindow* owner) {
  auto* window = new KytMuxPromptCorrespondentWindow(nullptr, nullptr, nullptr, nullptr, nullptr,
                                                     windowId, HWindowSystem::desktopWindow(), owner);
  window->enableNotification();
  window->initializePart();
  announce(window);
  return window;
}
