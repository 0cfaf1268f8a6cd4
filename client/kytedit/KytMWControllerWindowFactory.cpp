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

template <typename W> KytMWControllerWindowFactory::Maker makerOf() {
  return [](unsigned long id, HWindow* parent, HWindow* owner) -> KytMWControllerWindow* {
    return new W(id, parent, owner);
  };
}

// The maker given, or else the product's window.
template <typename W> KytMWControllerWindowFactory::Maker givenOr(KytMWControllerWindowFactory::Maker maker) {
  return maker ? std::move(maker) : makerOf<W>();
}

} // namespace

KytMWControllerWindowFactory::KytMWControllerWindowFactory(unsigned long windowId, Maker maker)
    : windowId_(windowId), maker_(std::move(maker)) {}

KytMWControllerWindow* KytMWControllerWindowFactory::create(HWindow* owner) {
  KytMWControllerWindow* window = maker_(windowId_, HWindowSystem::desktopWindow(), owner);
  window->frame().enableNotification();
  window->initializePart();
  announce(window);
  return window;
}

KytMWMessageProcessingControllerselectMessageTypeFactory::KytMWMessageProcessingControllerselectMessageTypeFactory(
    Maker maker)
    : KytMWControllerWindowFactory(windowId, givenOr<KytMWSelectMessageTypeEditorDialog>(std::move(maker))) {}

KytMWMessageProcessingControllerformattedViewFactory::KytMWMessageProcessingControllerformattedViewFactory(
    const KytMWBodyDialogMakers& dialogs)
    : KytMWControllerWindowFactory(windowId, [dialogs](unsigned long id, HWindow* parent,
                                                       HWindow* owner) -> KytMWControllerWindow* {
        return new KytMWFormattedViewWindow(id, parent, owner, KytMWFormattedViewWindow::defaultFramingSpec(),
                                            KytMWFormattedViewWindow::defaultStyle(), nullptr, dialogs);
      }) {}

KytMWMessageProcessingControllertextViewFactory::KytMWMessageProcessingControllertextViewFactory(Maker maker)
    : KytMWControllerWindowFactory(windowId, givenOr<KytMWTextViewWindow>(std::move(maker))) {}

KytMWMessageProcessingControllerzantoDataViewFactory::KytMWMessageProcessingControllerzantoDataViewFactory()
    : KytMWControllerWindowFactory(windowId, makerOf<KytMWZantoDataViewWindow>()) {}

KytMWMessageProcessingControllerenvelopeViewFactory::KytMWMessageProcessingControllerenvelopeViewFactory()
    : KytMWControllerWindowFactory(windowId, makerOf<KytMWEnvelopeViewWindow>()) {}

KytMuxPromptCorrespondentWindow*
KytMWMessageProcessingControllerdummyPromptCorrespondentFactory::create(HWindow* owner) {
  auto* window = new KytMuxPromptCorrespondentWindow(nullptr, nullptr, nullptr, nullptr, nullptr,
                                                     windowId, HWindowSystem::desktopWindow(), owner);
  window->enableNotification();
  window->initializePart();
  announce(window);
  return window;
}
