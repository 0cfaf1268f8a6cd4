// The one road of every reference-data request to the host: a user exit run under the activity
// window of the owning window, or directly, with the failure handling of the client.
#pragma once

#include <halden/HString.h>
#include <kyt/Export.h>

class HException;
class KytAPIActivityWindowRunner;
class KytAPICommError;
class KytAPIMessageProcessing;
class KytAPIProcessingAccess;
class KytAPIServer;
class KytAPIUserExit;

// What the retrieval needs of the client's services: the user text of a failure, telling the
// operator that the connection broke, and ending the application's message loop. The default
// serves programs without windows: the failure is logged as an exception record, there is no
// loop to leave. A window application hands its own through the processing object's window
// handler.
class KYT_EXPORT KytMuxClientServices {
public:
  virtual ~KytMuxClientServices();
  virtual HString exceptionText(const HException& failure);
  virtual void showCommunicationError(const KytAPICommError& failure);
  virtual void leaveMessageLoop();

  // The services of the processing object behind access (its window handler's), else the default.
  static KytMuxClientServices& of(const KytAPIProcessingAccess* access);
};

// Creates the request on the server: exit id and library by the server's type (both empty for
// a type without a library, which execute() then refuses), and the input text.
KYT_EXPORT void prepareServerRequest(KytAPIUserExit& userExit, KytAPIServer* server,
                                     const HString& exitId, const HString& inputData);

// 1: the exit ran and its output is in the user exit's outputData(). 0: it did not; errorText
// holds the reason, except after a communication error, which detaches the server and ends the
// client's message loop. A windowed run that succeeds sets errorText to the window's empty text.
KYT_EXPORT int KytMuxRetrieveServerData(KytAPIServer* server, KytAPIUserExit* userExit,
                                        HString& activityText, HString& errorText,
                                        const KytAPIMessageProcessing& processing,
                                        KytAPIActivityWindowRunner* owner);
