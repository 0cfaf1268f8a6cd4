/*
 * Keeps one process-wide window handler and falls back to a do-nothing one while none is
 * installed.
 */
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

void KytAPIMessageWindowHandler::promptCorrespondent(HFrameWindow*, const HString&, KytAPIServer*,
                                                     KytAPIMessageProcessing&, HString&,
                                                     HString&) {}

KytAPIMessageWindowHandler* setMessageWindowHandler(KytAPIMessageWindowHandler* handler) {
  KytAPIMessageWindowHandler* previous = installedHandler;
  // Only the pointer is kept and nothing is deleted here, so the handler must outlive its
  // installation; the returned one can be put back later.
  installedHandler = handler;
  return previous;
}

KytAPIMessageWindowHandler& messageWindowHandler() {
  static KytAPIMessageWindowHandler defaults;
  // Looked up at every call, so installing null brings the defaults back at once.
  return installedHandler ? *installedHandler : defaults;
}
