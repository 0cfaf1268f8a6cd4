// The processing object of one message: its body, related data and envelopes as message parts
// over the rules working storage, the host message they were last mapped to or from, and every
// operation a program does to the whole message or to one part by part name.
#pragma once

#include <kytprim/KytAPICustomerMessageProcessing.h>
#include <kytproc/KytAPIProcessingAccess.h>
#include <kytproc/KytAPIWorkingStorage.h>

#include <kytcore/KytAPIMessage.h>

#include <halden/HSortedCollection.h>
#include <halden/HString.h>
#include <kyt/Export.h>

#include <atomic>
#include <memory>

class HFrameWindow;
class KytAPIFieldReference;
class KytAPIMessageManipulationReport;
class KytAPIMPEnvelopeSet;
class KytAPIMPMessageErrorList;
class KytAPIMPUserExitAnchorList;
class KytAPIServer;
class KytAPIUser;
class KytMAPI;
class KytMAPIPartServices;
class KytAPIMessageWindowHandler;

// The static working storage operations (initializeWorkingStorageInSharedMemory and its
// siblings) and iSharedMemoryHandle come from KytAPIWorkingStorage.
class KYT_EXPORT KytAPIMessageProcessing : public KytAPIWorkingStorage {
public:
  static const char* const classId;
  // Handles are made on several threads of a batch program.
  static std::atomic<long> classCounter;
  // The part names.
  static const char* const bodyPart;
  static const char* const relatedDataPart;
  static const char* const envelopePart;

  // None of the four may be null (error 1000).
  KytAPIMessageProcessing(void* workingStorage, KytAPIServer* server, KytAPIUser* user,
                          KytAPIMPUserExitAnchorList* anchorList);
  // The parts it makes create, map and check through the given services (they outlive the
  // object and its copies); the other constructor hands on the data tree's own.
  KytAPIMessageProcessing(void* workingStorage, KytAPIServer* server, KytAPIUser* user,
                          KytAPIMPUserExitAnchorList* anchorList,
                          KytMAPIPartServices& partServices);
  KytAPIMessageProcessing(const KytAPIMessageProcessing& other);
  KytAPIMessageProcessing& operator=(const KytAPIMessageProcessing& other);
  virtual ~KytAPIMessageProcessing();

  // Nonzero for a live processing object of this process.
  static int isValidObject(const KytAPIMessageProcessing* processing);

  virtual void* workingStorageAddress() const { return workingStorage_; }
  virtual HSet<HString>* queueRelatedData() const { return queueRelatedData_; }
  virtual void setQueueRelatedData(HSet<HString>* data) { queueRelatedData_ = data; }
  virtual HFrameWindow* owningWindow() const { return owningWindow_; }
  // 1 enables the part windows unless they are locked, 0 disables them.
  virtual void enableMessageWindows(int enable);
  // The tables signature of the working storage; 1.
  virtual int getMessageRulesSignature(HString& signature, HString& error);
  // 1 when the host's signature is exactly the tables signature, else 0 with message 1004.
  virtual int checkMessageRulesSignature(const HString& hostSignature, HString& error);

  virtual int createMessage(const HString& category, const HString& messageType,
                            const HString& version, const HString& release, HString& error,
                            const HString& relatedData, HFrameWindow* window);
  // 1 with every part mapped; 0 when the body could not be mapped (the text in error).
  virtual int mapFromKytAPIMessage(const KytAPIMessage& message, HString& error,
                                   HFrameWindow* window);
  // 1 with the parts' texts in the message; 0 when the body could not be mapped, the message
  // unchanged.
  virtual int mapToKytAPIMessage(KytAPIMessage& message, HString& error, HFrameWindow* window);
  virtual HString messageTitle() const;
  // The message reference of the related data; empty without related data.
  virtual HString messageReference() const;
  // 1 with the part and character position where the last mapping from network text failed;
  // 0, empty and 0 when it succeeded.
  virtual int mappingErrorInformation(HString& part, unsigned long& number) const;
  virtual int mapMessagePartFromNet(const HString& part, const HString& network,
                                    const HString& text, HString& error, HFrameWindow* window);
  virtual int mapMessagePartToNet(const HString& part, const HString& network, HString& text,
                                  HString& error, HFrameWindow* window);
  virtual int checkMessagePart(const HString& part, KytAPIMPMessageErrorList& errors,
                               HFrameWindow* window);
  virtual int createEnvelope(const HString& envelopeId, HString& error, HFrameWindow* window);
  virtual int deleteEnvelope(const HString& envelopeId, HString& error, HFrameWindow* window);
  virtual int containsEnvelope(const HString& envelopeId, HString& error) const;
  virtual const KytAPIItemList& envelopes() const;
  virtual int eraseMessageData(int& status, const HString& part, KytAPIFieldReference& reference,
                               KytAPIMessageManipulationReport& report);
  virtual int queryMessageData(int& status, const HString& part, KytAPIFieldReference& reference,
                               KytAPIMessageManipulationReport& report) const;
  virtual int readMessageData(int& status, const HString& part, KytAPIFieldReference& reference,
                              KytAPIMessageManipulationReport& report, HString& value) const;
  virtual int writeMessageData(int& status, const HString& part, KytAPIFieldReference& reference,
                               KytAPIMessageManipulationReport& report, const HString& value);
  // The part's facade; null for a body or related data that does not exist.
  virtual KytMAPI* messagePartData(const HString& part) const;
  virtual void setOwningWindow(HFrameWindow* window) { owningWindow_ = window; }
  virtual void setMessagePartWindow(const HString& part, HFrameWindow* window);
  // 1 locks and disables the part windows, 0 unlocks and enables them.
  virtual void lockMessageWindows(int lock);
  // Appends the printout of the whole message (lines of at most 77 characters, CR LF); with page
  // numbering the whole printout, what it held before included, is cut into numbered pages.
  // 0 when a read or a part's print failed: the printout then ends with the failure's text.
  virtual int printMessage(HString& printout, HString& error, int onlyFieldsWithData,
                           int networkFormat, const HString& mappingError, int pageNumbering,
                           unsigned long linesPerPage, const HString& title,
                           const HString& layoutId, const HString& queueName,
                           const HString& queueText, HFrameWindow* window);
  // Appends the print of one part through its screen layout (empty: the default layout).
  virtual int printMessagePart(const HString& part, HString& printout, int onlyFieldsWithData,
                               const HString& layoutId, HFrameWindow* window);

  // The headline (withCode) and the reject code's explanation from the explanation file
  // (withText) of a network acknowledgement; LF line ends, empty when there is nothing to say.
  static HString explainNAKCodes(const HString& acknowledgement, int withCode, int withText);
  // The text wrapped to lines of at most width characters at blanks, its own line ends kept;
  // width 0 makes it one line.
  static HString makeUpFreeText(const HString& text, const unsigned long width);

  // -1 without a body, else the body's operation.
  int operation() const;
  KytAPIServer* server() const { return server_; }
  KytAPIUser* user() const { return user_; }
  KytAPIMPUserExitAnchorList* userExitAnchorList() const { return userExitAnchorList_; }
  KytMAPIPartServices& partServices() const { return *partServices_; }
  // What enables the part windows, runs activity windows and opens the correspondent selection;
  // the batch default opens nothing. The handler outlives the object and its copies, which
  // keep it.
  KytAPIMessageWindowHandler& windowHandler() const { return *windowHandler_; }
  void setWindowHandler(KytAPIMessageWindowHandler& handler) { windowHandler_ = &handler; }
  long instanceNumber() const { return instanceNumber_; }
  HString mapMessagePartFromCustomer(KytAPICustomerMessageProcessing::MessagePart part) const;
  KytAPICustomerMessageProcessing::MessagePart mapMessagePartToCustomer(const HString& part) const;

private:
  class Access;
  friend int isOwnProcessingObject(const KytAPIMessageProcessing* processing);
  void enterLive();
  void trace(unsigned long number) const;
  void deleteParts();
  void copyPartsFrom(const KytAPIMessageProcessing& other);
  void replaceEnvelopeSet();
  void enableWindows(int enable);
  KytMAPI* newPart(const HString& name);
  // The envelope part of a part name, null when the name names no held envelope.
  KytMAPI* envelopePartOf(const HString& part) const;
  HString defaultNetworkOfBody() const;
  HString compositeMappingError(const HString& mappingError, const HString& part) const;
  void printStatusLines(HString& printout, int hasRelatedData, int hasPexil,
                        const HString& queueName, const HString& queueText) const;
  void printPartInto(KytMAPI& part, HString& printout, int onlyFieldsWithData,
                     const HString& layoutId, HString& error) const;

  void* workingStorage_ = nullptr;
  KytAPIServer* server_ = nullptr;
  KytAPIUser* user_ = nullptr;
  KytAPIMPUserExitAnchorList* userExitAnchorList_ = nullptr;
  KytMAPIPartServices* partServices_ = nullptr;
  KytAPIMessageWindowHandler* windowHandler_;
  HFrameWindow* owningWindow_ = nullptr;
  HFrameWindow* bodyWindow_ = nullptr;
  HFrameWindow* relatedDataWindow_ = nullptr;
  HFrameWindow* envelopeWindow_ = nullptr;
  int windowsLocked_ = 0;
  KytAPIMessage hostMessage_;
  HString network_;
  KytMAPI* body_ = nullptr;
  KytMAPI* relatedData_ = nullptr;
  KytAPIMPEnvelopeSet* envelopeSet_ = nullptr;
  HSet<HString>* queueRelatedData_ = nullptr;
  unsigned long mappingErrorNumber_ = 0;
  HString mappingErrorPart_;
  long instanceNumber_ = 0;
  std::unique_ptr<Access> access_;
};

// The envelope text with its empty address and copy lines removed, as the host leaves them.
KYT_EXPORT HString parseAndFixEnvelope(HString text);
