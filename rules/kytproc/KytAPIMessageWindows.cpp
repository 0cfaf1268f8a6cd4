/*
 * Implements message window handling that does nothing: enabling, disabling and prompting have no
 * effect, and both lookups return null.
 */
#include <kytproc/KytAPIMessageWindows.h>

KytAPIMessageWindowHandler::~KytAPIMessageWindowHandler() = default;
void KytAPIMessageWindowHandler::enable(HFrameWindow*) {}
void KytAPIMessageWindowHandler::disable(HFrameWindow*) {}
KytAPIActivityWindowRunner* KytAPIMessageWindowHandler::activityWindowRunner(HFrameWindow*) {
  return nullptr;
}

void KytAPIMessageWindowHandler::promptCorrespondent(HFrameWindow*, const HString&, KytAPIServer*,
                                                     KytAPIMessageProcessing&, HString&,
                                                     HString&) {}

KytMuxClientServices* KytAPIMessageWindowHandler::clientServices() { return nullptr; }

KytAPIMessageWindowHandler& batchMessageWindowHandler() {
  // Built on the first call and shared by every later one, so it must stay without state of its
  // own.
  static KytAPIMessageWindowHandler defaults;
  return defaults;
}
