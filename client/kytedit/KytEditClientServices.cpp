/*
 * Turns exceptions into operator text, reports communication errors and ends the message loop.
 */
#include <kytedit/KytEditClientServices.h>

#include <haldenui/HWindowSystem.h>
#include <kytcore/KytAPIException.h>
#include <kytsvc/KytCMessageBox.h>

#include <halden/HException.h>

HString KytEditClientServices::exceptionText(const HException& failure) {
  KytCMessageBox box(HWindowSystem::desktopWindow());
  // Overloads go by static type, so a KytAPIException arriving as HException is cast back before
  // its text is made.
  if (const auto* host = dynamic_cast<const KytAPIException*>(&failure))
    return box.transformExceptionText(*host);
  return box.transformExceptionText(failure);
}

void KytEditClientServices::showCommunicationError(const KytAPICommError& failure) {
  KytCMessageBox box(HWindowSystem::desktopWindow());
  box.show(failure, 0);
}

void KytEditClientServices::leaveMessageLoop() { HWindowSystem::quit(0); }
