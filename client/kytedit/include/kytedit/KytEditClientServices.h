// The client services of the reference-data retrieval in a window application: a failure's text
// is the message box's text for it, a broken connection is shown in a message box over the
// desktop, and leaving the message loop ends the window system's loop as a normal close does.
#pragma once

#include <kytrulex/KytMuxRetrieveServerData.h>

class KYT_EXPORT KytEditClientServices : public KytMuxClientServices {
public:
  HString exceptionText(const HException& failure) override;
  void showCommunicationError(const KytAPICommError& failure) override;
  void leaveMessageLoop() override;
};
