// The request executor of the server program: turns the text of one client request into the text
// of its reply, through the handler that the request's verb selects.
#pragma once

#include <kythost/KytAPIMessageListHandleEntry.h>

#include <halden/HString.h>
#include <kyt/Export.h>

#include <cstdint>
#include <vector>

class KytAPITree;
struct _SMSGRDATA;
struct _SMSGENV;
struct TELEX;

class KYT_EXPORT KytAPIServerComm {
public:
  KytAPIServerComm();
  KytAPIServerComm(const KytAPIServerComm&) = delete;
  KytAPIServerComm& operator=(const KytAPIServerComm&) = delete;
  virtual ~KytAPIServerComm();

  virtual HString asString() const;
  virtual HString executeRequest(const HString& request, const HString& client);
  virtual int signedOn() const { return signedOn_; }
  virtual KytAPIServerComm& setSignedOn(const int signedOn);

  // The sign-on key bytes of the connection, set by the entry right after construction.
  char key1() const { return key1_; }
  char key2() const { return key2_; }
  KytAPIServerComm& setKeys(const char key1, const char key2);
  std::uint32_t instanceNumber() const { return instance_; }

  // Records an own reply text (codes 500 to 510) and writes it to the server log.
  void setZantoErrorText(const HString& method, const long line, const HString& format,
                         const long code, const long errorId, const HString& insert1,
                         const HString& insert2 = HString(), const HString& insert3 = HString(),
                         const HString& insert4 = HString(), const HString& insert5 = HString());
  // The text of a reply code: the recorded own text for 500 to 510 (consumed, "?" when another
  // code was recorded), the empty text for the library's codes.
  HString getZantoErrorText(const long code);

  static const char* const classId;
  // The instance number that the next construction starts its search from (tests).
  static void setLastInstanceNumber(std::uint32_t number);

  // Request handlers: each adds its reply items to the reply tree.
  void signOnRequest(KytAPITree& request, KytAPITree& reply, const HString& client);
  void signOffRequest(KytAPITree& request, KytAPITree& reply);
  void checkServerRequest(KytAPITree& request, KytAPITree& reply);
  void checkTablesRequest(KytAPITree& request, KytAPITree& reply);
  void getFunctionListRequest(KytAPITree& request, KytAPITree& reply);
  void getTemplateListRequest(KytAPITree& request, KytAPITree& reply);
  void getMessageListRequest(KytAPITree& request, KytAPITree& reply);
  void continueMessageListRequest(KytAPITree& request, KytAPITree& reply);
  void releaseMessageListRequest(KytAPITree& request, KytAPITree& reply);
  void blockMessageRequest(KytAPITree& request, KytAPITree& reply);
  void getMessageRequest(KytAPITree& request, KytAPITree& reply);
  void getNewMessageRequest(KytAPITree& request, KytAPITree& reply);
  void putMessageRequest(KytAPITree& request, KytAPITree& reply);
  void replaceMessageRequest(KytAPITree& request, KytAPITree& reply);
  void addNewMessageRequest(KytAPITree& request, KytAPITree& reply);
  void requeueMessageRequest(KytAPITree& request, KytAPITree& reply);
  void releaseMessageRequest(KytAPITree& request, KytAPITree& reply);
  void routeMessageRequest(KytAPITree& request, KytAPITree& reply);
  void moveMessageRequest(KytAPITree& request, KytAPITree& reply);
  void authenticateMessageRequest(KytAPITree& request, KytAPITree& reply);
  void deleteMessageRequest(KytAPITree& request, KytAPITree& reply);
  void deleteUnlockedMessageRequest(KytAPITree& request, KytAPITree& reply);
  void printMessageRequest(KytAPITree& request, KytAPITree& reply);
  void reportMessagePrintRequest(KytAPITree& request, KytAPITree& reply);
  void getTemplateRequest(KytAPITree& request, KytAPITree& reply);
  void putTemplateRequest(KytAPITree& request, KytAPITree& reply);
  void replaceTemplateRequest(KytAPITree& request, KytAPITree& reply);
  void releaseTemplateRequest(KytAPITree& request, KytAPITree& reply);
  void deleteTemplateRequest(KytAPITree& request, KytAPITree& reply);
  void executeUserExitRequest(KytAPITree& request, KytAPITree& reply);

  // Envelope texts in the order of the request: order decides which of several texts applies.
  using EnvelopeTexts = std::vector<HString>;
  // Conversions between the tagged texts of the request language and the library's records. The
  // ones that can fail return 0 or the reply code that they have set through setZantoErrorText.
  HString relatedData(const _SMSGRDATA& data, const _SMSGENV& envelope);
  long setRelatedData(const HString& text, _SMSGRDATA& data, const int update);
  HString telexEnvelope(const TELEX& telex);
  long setTelexEnvelope(const HString& text, TELEX& telex, std::uint16_t& envelopeType,
                        const int update);
  HString pexilEnvelope(const _SMSGENV& envelope);
  long setEnvelopes(const EnvelopeTexts& envelopes, _SMSGENV& envelope, std::uint16_t& envelopeType,
                    const int update);
  HString templateTelexEnvelope(const TELEX& telex);
  long setTemplateTelexEnvelope(const HString& text, TELEX& telex, std::uint16_t& envelopeType,
                                const int update);
  HString getTag(const HString& text, const HString& tag, const unsigned long maxLength,
                 const int omitEmpty);
  int checkTemplateTelex(const TELEX& telex);
  double hex2double(const HString& text);

  // The open message lists and the handle that the last one was given.
  KytAPIMessageListHandleList& messageListHandles() { return handles_; }
  std::uint32_t lastMessageListHandle() const { return lastHandle_; }
  void setLastMessageListHandle(std::uint32_t handle) { lastHandle_ = handle; }

  // One verb of the request language: its argument template and its handler (null: not served).
  struct Verb {
    const char* verb;
    const char* argumentTemplate;
    void (*handler)(KytAPIServerComm& executor, KytAPITree& request, KytAPITree& reply,
                    const HString& client);
  };
  static const Verb* findVerb(const HString& verb);

private:
  // The failure reply: the code and its text.
  void failureReply(KytAPITree& reply, long code);

  char key1_ = 0;
  char key2_ = 0;
  std::uint32_t instance_;
  std::int32_t ownCode_ = 0;
  HString ownText_;
  int signedOn_ = 0;
  KytAPIMessageListHandleList handles_;
  std::uint32_t lastHandle_ = 0;
};
