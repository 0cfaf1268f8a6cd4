#include <kytproc/KytAPIMessageWindows.h>

namespace {
KytAPIMessageWindowHandler* installedHandler = nullptr;
}

KytAPIMessageWindowHandler::~KytAPIMessageWindowHandler() = default;
void KytAPIMessageWindowHandler::enable(HFrameWindow*) {}
void KytAPIMessageWindowHandler::disable(HFrameWindow*) {}
KytAPIActivityWindowRunner* KytAPIMessageWindowHandler::activityWindowRunner(HFrameWindow*) {
  return nullptr;
}

KytAPIMessageWindowHandler* setMessageWindowHandler(KytAPIMessageWindowHandler* handler) {
  KytAPIMessageWindowHandler* previous = installedHandler;
  installedHandler = handler;
  return previous;
}

KytAPIMessageWindowHandler& messageWindowHandler() {
  static KytAPIMessageWindowHandler defaults;
  return installedHandler ? *installedHandler : defaults;
}
