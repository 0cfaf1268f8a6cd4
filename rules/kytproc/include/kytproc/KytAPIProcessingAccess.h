// What the customer's view and the rule exits use of a message's processing object: its title
// and reference, data access by part name, its server, its owning window, its message windows and
// its queue related data. The processing object implements it and enters itself in the set of
// live processing objects for its lifetime, so that a KytAPIMessageProcessing* handed to customer
// code can be checked, and reached, through liveProcessingObjects().
#pragma once

#include <halden/HSortedCollection.h>
#include <halden/HString.h>
#include <kyt/Export.h>

#include <map>
#include <memory>
#include <mutex>

class KytAPIActivityWindowRunner;
class KytAPIMessageWindowHandler;
class KytAPIFieldReference;
class KytAPIMessageManipulationReport;
class KytAPIMessageProcessing;
class KytAPIMPUserExitAnchorList;
class KytAPIServer;
class KytAPIUser;

// The second processing object through which the network edit exit maps an imbedded message:
// made on the working storage, server, user and exit anchor list of the processing object being
// mapped, and destroyed when the exit is done with it.
class KYT_EXPORT ImbeddedMessageProcessing {
public:
  virtual ~ImbeddedMessageProcessing();
  // Nonzero when the text was mapped into the part; no window is involved and the mapping's
  // error text is not wanted.
  virtual int mapMessagePartFromNet(const HString& partName, const HString& networkId,
                                    const HString& networkText) = 0;
  virtual int readMessageData(int& reasonCode, const HString& partName,
                              KytAPIFieldReference& reference,
                              KytAPIMessageManipulationReport& report, HString& data) = 0;
};

class KYT_EXPORT KytAPIProcessingAccess {
public:
  virtual ~KytAPIProcessingAccess();

  virtual HString messageTitle() const = 0;
  virtual HString messageReference() const = 0;
  // Nonzero when done; 0 with the reason code set when not.
  virtual int readMessageData(int& reasonCode, const HString& partName,
                              KytAPIFieldReference& reference,
                              KytAPIMessageManipulationReport& report, HString& data) = 0;
  virtual int writeMessageData(int& reasonCode, const HString& partName,
                               KytAPIFieldReference& reference,
                               KytAPIMessageManipulationReport& report, const HString& data) = 0;
  virtual int eraseMessageData(int& reasonCode, const HString& partName,
                               KytAPIFieldReference& reference,
                               KytAPIMessageManipulationReport& report) = 0;
  virtual int queryMessageData(int& reasonCode, const HString& partName,
                               KytAPIFieldReference& reference,
                               KytAPIMessageManipulationReport& report) const = 0;

  // -1 when the message has no body part, else the body's operation (0 created, 1 mapped from
  // network text, the editor's request type once its view is built). An access that does not
  // say has no body.
  virtual int operation() const;

  virtual KytAPIServer* server() const = 0;
  // The activity windows over the owning window; null when the processing object has no owning
  // window or it is no longer valid.
  virtual KytAPIActivityWindowRunner* owningWindow() const = 0;
  // The exit anchor list that keeps host reference data between messages; an access that does
  // not say has none.
  virtual KytAPIMPUserExitAnchorList* userExitAnchorList() const;
  // The signed-on user the message is processed for; an access that does not say has none.
  virtual KytAPIUser* user() const;
  // The rules working storage the message is processed with (its CMessageProcessing header);
  // an access that does not say has none.
  virtual const void* workingStorage() const;
  // A second processing object like this one, for mapping an imbedded message; null when none
  // can be made (also by default: only a real processing object has what it copies).
  virtual std::unique_ptr<ImbeddedMessageProcessing> secondProcessing();
  // 0 disables the message windows of the processing object, nonzero enables them.
  virtual void enableMessageWindows(int enable) = 0;
  // The request kinds and action keys the desktop gave; null until some were given.
  virtual HSet<HString>* queueRelatedData() = 0;
  // The window handler the processing object was given; an access that does not say has the
  // batch default, which opens no window.
  virtual KytAPIMessageWindowHandler& windowHandler() const;
};

// The set of live processing objects: each enters itself, with its access, when it is built and
// leaves when it goes. Handles live on several threads of a batch program, each built, used and
// destroyed on its own, so the set is guarded: a find never reads it while another thread
// enters or leaves.
class KYT_EXPORT KytAPILiveProcessingObjects {
public:
  void enter(KytAPIMessageProcessing* processing, KytAPIProcessingAccess* access);
  void leave(KytAPIMessageProcessing* processing);
  // The access of a live processing object; null for any other pointer, null included.
  KytAPIProcessingAccess* find(const KytAPIMessageProcessing* processing) const;
  // How many live processing objects work on the working storage at address.
  int countOnStorage(const void* address) const;

private:
  mutable std::mutex mutex_;
  std::map<const KytAPIMessageProcessing*, KytAPIProcessingAccess*> live_;
};

KYT_EXPORT KytAPILiveProcessingObjects& liveProcessingObjects();
