// The client's handle on one host server: the destination and transport profile, the
// conversation security values and the batch and force-detach switches (all kept in the embedded
// communication object), attach and detach, the server check and the tables signature, and what
// the connection reported at connect. It also keeps the sign-on state and the user ID for the
// user object. Every other host object of the connection works through this one.
#pragma once

#include <kytconn/KytAPIClientComm.h>
#include <kytconn/KytAPIHostObject.h>

#include <halden/HException.h>
#include <halden/HString.h>
#include <kyt/Export.h>

#include <cstdint>

class KYT_EXPORT KytAPIServer : public KytAPIHostObject {
public:
  static const char* const classId;
  static const char* const readyId;
  static const char* const timeoutId;
  static const char* const tablesNameId;
  static const char* const tablesSignatureId;
  static const char* const typeId;
  static const char* const attachedId;
  static const char* const doneId;
  static KytAPIInstanceNumbers iNumbers;

  KytAPIServer(const HString& nodeName, const HString& applicationName);
  KytAPIServer(const KytAPIServer& other);
  KytAPIServer& operator=(const KytAPIServer& other);
  // Collects outstanding replies and detaches a live connection; never throws.
  ~KytAPIServer() override;

  virtual KytAPIServer& initializePart() override;
  KytAPIClientComm& communication() override { return iClientComm; }

  virtual KytAPIClientComm* clientComm() { return &iClientComm; }
  // Kept for the user object: no trace, no settling, no announcement.
  virtual int signedOn() const { return iSignedOn; }
  virtual KytAPIServer& setSignedOn(const int signedOn);
  virtual const HString& userId() const { return iUserId; }
  virtual KytAPIServer& setUserId(const HString& userId);

  // Settings, kept in the communication object; it refuses most changes while connected.
  virtual HString convSecUserId() const { return iClientComm.convSecUserId(); }
  virtual KytAPIServer& setConvSecUserId(const HString& value);
  virtual HString convSecPassword() const { return iClientComm.convSecPassword(); }
  virtual KytAPIServer& setConvSecPassword(const HString& value);
  virtual HString nodeName() const { return iClientComm.nodeName(); }
  virtual KytAPIServer& setNodeName(const HString& value);
  virtual HString applicationName() const { return iClientComm.applicationName(); }
  virtual KytAPIServer& setApplicationName(const HString& value);
  virtual HString dataBaseZIR() const { return iClientComm.dataBaseZIR(); }
  virtual KytAPIServer& setDataBaseZIR(const HString& value);
  virtual int connectionForBatch() const { return iClientComm.connectionForBatch(); }
  // Also exchanges the process-wide exception trace function: the batch companion library's
  // for 1, kytcore's for 0.
  virtual KytAPIServer& setConnectionForBatch(const int value);
  virtual int forceDetach() const { return iClientComm.forceDetach(); }
  virtual KytAPIServer& setForceDetach(const int value);

  // What connect reported; pending attach or detach results are taken over first.
  virtual char type();
  virtual uint16_t timeout();
  virtual HString& tablesName();
  // The signature of the last tables signature reply; TabSigErr when none has come.
  virtual const HString& tablesSignature();

  // Starts the connect worker and returns at once.
  virtual KytAPIServer& attach();
  virtual KytAPIServer& attach(const HString& nodeName, const HString& applicationName);
  // Starts the disconnect worker and waits for it.
  virtual KytAPIServer& detach();
  // 1 while the connection is up; a pending connect or disconnect is waited for and its
  // failure raised once.
  virtual int attached();
  // Waits for outstanding check and signature replies; 1 once one was processed.
  virtual int done();
  virtual KytAPIServer& checkZANTO();
  virtual KytAPIServer& getTablesSignature();

  void getCheckZANTOReply();
  void getCheckTablesReply();
  void putDone(const int& done);
  void putTablesSignature(const HString& signature);

protected:
  void settleA();
  void settleB();
  void settleAttach();
  void settleDetach();
  HString destination() const;
  KytAPIRequestReply::NotifiersList connectionNotifiers() const;

  KytAPIClientComm iClientComm;
  int iAttachPending = 0;
  int iDetachPending = 0;
  int iCheckPending = 0;
  int iTablesPending = 0;
  int iSignedOn = 0;
  HString iUserId;
  HString iTablesSignature;
  int iDone = 0;
};
