// A server user exit: the host runs the routine of an exit ID in a named user library of the
// server side on an input text and answers with an output text. The object passes the three
// texts unchanged; their meaning is the server's.
#pragma once

#include <kytconn/KytAPIHostObject.h>

#include <halden/HString.h>
#include <kyt/Export.h>

class KytAPIServer;

class KYT_EXPORT KytAPIUserExit : public KytAPIHostObject {
public:
  static const char* const classId;
  static const char* const readyId;
  static const char* const idId;
  static const char* const userLibId;
  static const char* const inputDataId;
  static const char* const outputDataId;
  static const char* const executedId;
  static KytAPIInstanceNumbers iNumbers;

  KytAPIUserExit(KytAPIServer* server, const HString& userExitId, const HString& userLib);
  KytAPIUserExit(const KytAPIUserExit& other);
  // The server and the three input texts; no output, nothing pending.
  KytAPIUserExit& operator=(const KytAPIUserExit& other);
  // Collects the outstanding reply; never throws.
  ~KytAPIUserExit() override;

  virtual KytAPIUserExit& initializePart() override;

  // The input texts: no collecting, no trace. The setters collect, announce the value and
  // empty the output data (executed stays as it is).
  virtual const HString& id() const { return iId; }
  virtual KytAPIUserExit& setId(const HString& value);
  virtual const HString& userLib() const { return iUserLib; }
  virtual KytAPIUserExit& setUserLib(const HString& value);
  virtual const HString& inputData() const { return iInputData; }
  virtual KytAPIUserExit& setInputData(const HString& value);
  // The output of the last processed reply; OutpExecuteErr before any.
  virtual const HString& outputData();
  // 1 once a reply was processed, collecting a completed one first.
  virtual int executed();
  // Sends EXECUTEUSEREXIT and returns once the request is on its way.
  virtual KytAPIUserExit& execute();

  void getExecuteReply();

  void putId(const HString& value) { put(iId, value, idId); }
  void putUserLib(const HString& value) { put(iUserLib, value, userLibId); }
  void putInputData(const HString& value) { put(iInputData, value, inputDataId); }
  void putOutputData(const HString& value) { put(iOutputData, value, outputDataId); }
  void putExecuted(const int& value) { put(iExecuted, value, executedId); }

protected:
  int iExecutePending = 0;
  HString iId;
  HString iUserLib;
  HString iInputData;
  HString iOutputData;
  int iExecuted = 0;
};
