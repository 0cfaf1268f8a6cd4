// The requests on one message or queue element: read, lock, store, replace, add, requeue, route,
// move, authenticate, delete and print. Each reads its arguments into the library's records,
// checks its option words where they stand, makes its calls while the code is 0 and replies.
#include "RequestItems.h"

#include <kythost/KytAPIServerComm.h>
#include <kythost/ServerLibrary.h>

#include <kytcore/KytAPIException.h>

#include <qor/qorclapi.h>

#include <cstring>

using namespace kythost;

namespace {

// The audit texts point into the request tree, which outlives the call.
SAUDITINFO auditOf(const KytAPITree& request, std::size_t position) {
  SAUDITINFO audit{};
  const KytAPITree* list = argument(request, position);
  if (!list || !list->isStructure() || list->nodeListC().size() < 4) return audit;
  const KytAPINodeList& items = list->nodeListC();
  audit.process = items.elementAtPosition(1).nodeC().c_str();
  audit.destination = items.elementAtPosition(2).nodeC().c_str();
  audit.function = items.elementAtPosition(3).nodeC().c_str();
  audit.completion = items.elementAtPosition(4).nodeC().c_str();
  return audit;
}

SMSGTYPE typeOf(const KytAPITree& request, std::size_t application) {
  SMSGTYPE type{};
  copyCut(type.application, argumentText(request, application));
  copyCut(type.category, argumentText(request, application + 1));
  copyCut(type.type, argumentText(request, application + 2));
  return type;
}

struct FunctionId {
  char text[9] = {};
  explicit FunctionId(const HString& id) { copyCut(text, id); }
};

struct MessageId {
  char text[XKD_MESSAGE_ID_SIZE] = {};
  MessageId() = default;
  explicit MessageId(const HString& id) { copyCut(text, id); }
};

// A body string of the library, given back to it once.
struct BodyString {
  char* text = nullptr;
  BodyString() = default;
  BodyString(const BodyString&) = delete;
  BodyString& operator=(const BodyString&) = delete;
  ~BodyString() {
    if (text) serverLibrary().freeString(text);
  }
  HString value() const { return text ? HString(text) : HString(); }
};

KytAPITree targetList(const char (&targets)[XKD_TARGETS_SIZE]) {
  KytAPITree list = emptyList();
  for (int slot = 0; slot < XKD_TARGET_COUNT; ++slot) {
    const char* name = targets + XKD_TARGET_SIZE * slot;
    std::size_t length = strnlen(name, XKD_TARGET_SIZE);
    if (length) list.nodeList().add(KytAPITree(HString(name, length)));
  }
  return list;
}

// An option word and its value; the words are compared exactly.
struct OptionWord {
  const char* word;
  int value;
};
struct Option {
  OptionWord words[2];
  long code;
  const char* format;
  std::uint32_t errorId;
};
const Option lockOption{
    {{"LOCK", 1}, {"NOLOCK", 0}}, 509, "Invalid lock option (%s).", KytAPIExecError::InvLockOpt};
const Option routeOption{{{"ROUTE", 1}, {"NOROUTE", 0}},
                         508,
                         "Invalid route option (%s).",
                         KytAPIExecError::InvRouteOpt};
const Option authenticationMode{{{"AUTHENTICATE", 1}, {"MARKASFAILED", 0}},
                                508,
                                "Invalid authentication mode (%s).",
                                KytAPIExecError::InvAuthenticationMode};

// The steps that every message handler shares, over the executor's own reply texts.
class MessageRequest {
public:
  MessageRequest(KytAPIServerComm& executor, const char* method) : x_(executor), method_(method) {}

  long code = 0;
  SMSGRDATA data{};
  SMSGENV envelope{};
  char targets[XKD_TARGETS_SIZE] = {};
  MessageId messageId;
  BodyString body;

  // Reads an option word while the code is 0.
  int option(const Option& o, const HString& word) {
    if (code != 0) return 0;
    for (const OptionWord& w : o.words)
      if (word == w.word) return w.value;
    x_.setZantoErrorText(method_, __LINE__, o.format, o.code, o.errorId, word);
    code = o.code;
    return 0;
  }
  void relatedData(const HString& text, int update) {
    if (code == 0) code = x_.setRelatedData(text, data, update);
  }
  void envelopes(const KytAPITree* list, int update) {
    if (code != 0) return;
    std::vector<HString> texts = listTexts(list);
    std::uint16_t type = data.envelopeType;
    code = x_.setEnvelopes(texts, envelope, type, update);
    data.envelopeType = type;
  }
  template <class Call>
  void call(int line, Call c) {
    if (code == 0) code = loggedCall(method_, line, c);
  }
  // The envelope texts of a message that the library gave: the telex one, then the link one.
  KytAPITree envelopeList() {
    KytAPITree list = emptyList();
    std::uint16_t type = data.envelopeType;
    if (type == 3) list.nodeList().add(KytAPITree(x_.telexEnvelope(envelope.telex)));
    if (envelope.iam[0] != 0) list.nodeList().add(KytAPITree(x_.pexilEnvelope(envelope)));
    return list;
  }
  // The reply: the code, then the items of success or the code's text.
  template <class Items>
  void reply(KytAPITree& tree, Items items) {
    tree = KytAPITree(KytAPIParser::ReservedRoot);
    tree.nodeList().add(KytAPITree(HString(code)));
    if (code != 0) {
      tree.nodeList().add(KytAPITree(x_.getZantoErrorText(code)));
      return;
    }
    items(tree.nodeList());
  }
  void reply(KytAPITree& tree) {
    reply(tree, [](KytAPINodeList&) {});
  }
  KytAPIServerComm& executor() { return x_; }

private:
  KytAPIServerComm& x_;
  const char* method_;
};

#define KYT_METHOD(name) "KytAPIServerComm::" name "(KytAPITree&,KytAPITree&)"

// A lock that the server program took for a request of its own is given back when the request
// fails after it: the client never sees its token and could not release it.
void releaseOwnLock(MessageRequest& m, const char* method, std::uint32_t token) {
  if (m.code == 0 || token == 0) return;
  loggedCall(method, __LINE__, [&] { return serverLibrary().releaseMsg(token); });
}

// Takes the message of the request's function and id (arguments 2 and 3) under lock, with the
// audit information of argument 4; its token, none when the host refused.
std::uint32_t lockMessage(MessageRequest& m, KytAPITree& request) {
  FunctionId function(argumentText(request, 2));
  MessageId id(argumentText(request, 3));
  SAUDITINFO audit = auditOf(request, 4);
  std::uint32_t token = 0;
  m.call(__LINE__, [&] {
    return serverLibrary().getMsg(function.text, id.text, 1, &audit, &m.body.text, &m.data,
                                  &m.envelope, &token);
  });
  return token;
}
} // namespace

void KytAPIServerComm::blockMessageRequest(KytAPITree& request, KytAPITree& reply) {
  static const char* const method = KYT_METHOD("blockMessageRequest");
  MessageRequest m(*this, method);
  std::uint32_t token = lockMessage(m, request);
  m.reply(reply, [&](KytAPINodeList& items) { items.add(numberItem(token)); });
}

void KytAPIServerComm::getMessageRequest(KytAPITree& request, KytAPITree& reply) {
  static const char* const method = KYT_METHOD("getMessageRequest");
  MessageRequest m(*this, method);
  FunctionId function(argumentText(request, 2));
  MessageId id(argumentText(request, 3));
  int lock = m.option(lockOption, argumentText(request, 4));
  SAUDITINFO audit = auditOf(request, 5);
  std::uint32_t token = 0;
  m.call(__LINE__, [&] {
    return serverLibrary().getMsg(function.text, id.text, lock, &audit, &m.body.text, &m.data,
                                  &m.envelope, &token);
  });
  m.reply(reply, [&](KytAPINodeList& items) {
    items.add(KytAPITree(m.body.value()));
    items.add(KytAPITree(relatedData(m.data, m.envelope)));
    items.add(m.envelopeList());
    // A read without the lock holds nothing: an empty token, which the client takes for none.
    items.add(token != 0 ? numberItem(token) : KytAPITree(HString()));
  });
}

void KytAPIServerComm::getNewMessageRequest(KytAPITree&, KytAPITree& reply) {
  static const char* const method = KYT_METHOD("getNewMessageRequest");
  MessageRequest m(*this, method);
  std::uint32_t token = 0;
  m.call(__LINE__, [&] { return serverLibrary().createMsg(&m.data, &token); });
  m.reply(reply, [&](KytAPINodeList& items) {
    items.add(KytAPITree(HString()));
    items.add(KytAPITree(relatedData(m.data, SMSGENV{})));
    items.add(emptyList());
    items.add(numberItem(token));
  });
}

void KytAPIServerComm::putMessageRequest(KytAPITree& request, KytAPITree& reply) {
  static const char* const method = KYT_METHOD("putMessageRequest");
  MessageRequest m(*this, method);
  FunctionId function(argumentText(request, 2));
  HString body = argumentText(request, 3);
  m.relatedData(argumentText(request, 4), 0);
  m.envelopes(argument(request, 5), 0);
  SMSGTYPE type = typeOf(request, 6);
  int route = m.option(routeOption, argumentText(request, 9));
  SAUDITINFO audit = auditOf(request, 10);
  m.call(__LINE__, [&] {
    return serverLibrary().putMsg(function.text, body.c_str(), &m.data, &m.envelope, route, &audit,
                                  &type, m.messageId.text, m.targets);
  });
  m.reply(reply, [&](KytAPINodeList& items) {
    items.add(targetList(m.targets));
    items.add(KytAPITree(fieldText(m.messageId.text)));
  });
}

void KytAPIServerComm::addNewMessageRequest(KytAPITree& request, KytAPITree& reply) {
  static const char* const method = KYT_METHOD("addNewMessageRequest");
  MessageRequest m(*this, method);
  std::uint32_t token = unsignedDecimal(argumentText(request, 2));
  FunctionId function(argumentText(request, 3));
  HString body = argumentText(request, 4);
  int route = m.option(routeOption, argumentText(request, 10));
  m.relatedData(argumentText(request, 5), 0);
  m.envelopes(argument(request, 6), 0);
  SMSGTYPE type = typeOf(request, 7);
  SAUDITINFO audit = auditOf(request, 11);
  m.call(__LINE__, [&] {
    return serverLibrary().addMsg(token, function.text, body.c_str(), &m.data, &m.envelope, route,
                                  &audit, &type, m.messageId.text, m.targets);
  });
  m.reply(reply, [&](KytAPINodeList& items) {
    items.add(targetList(m.targets));
    items.add(KytAPITree(fieldText(m.messageId.text)));
  });
}

void KytAPIServerComm::replaceMessageRequest(KytAPITree& request, KytAPITree& reply) {
  static const char* const method = KYT_METHOD("replaceMessageRequest");
  MessageRequest m(*this, method);
  std::uint32_t token = unsignedDecimal(argumentText(request, 2));
  HString body = argumentText(request, 3);
  SMSGTYPE type = typeOf(request, 6);
  int route = m.option(routeOption, argumentText(request, 9));
  SAUDITINFO audit = auditOf(request, 10);
  // The stored records are the base: the texts change only what they carry.
  m.call(__LINE__,
         [&] { return serverLibrary().getMsgData(token, &m.body.text, &m.data, &m.envelope); });
  m.relatedData(argumentText(request, 4), 1);
  m.envelopes(argument(request, 5), 1);
  m.call(__LINE__, [&] {
    return serverLibrary().replaceMsg(token, body.c_str(), &m.data, &m.envelope, route, &audit,
                                      &type, m.targets);
  });
  m.reply(reply, [&](KytAPINodeList& items) { items.add(targetList(m.targets)); });
}

void KytAPIServerComm::requeueMessageRequest(KytAPITree& request, KytAPITree& reply) {
  static const char* const method = KYT_METHOD("requeueMessageRequest");
  MessageRequest m(*this, method);
  std::uint32_t token = unsignedDecimal(argumentText(request, 2));
  HString body = argumentText(request, 3);
  SMSGTYPE type = typeOf(request, 6);
  SAUDITINFO audit = auditOf(request, 9);
  m.call(__LINE__,
         [&] { return serverLibrary().getMsgData(token, &m.body.text, &m.data, &m.envelope); });
  m.relatedData(argumentText(request, 4), 1);
  m.envelopes(argument(request, 5), 1);
  m.call(__LINE__, [&] {
    return serverLibrary().requeueMsg(token, body.c_str(), &m.data, &m.envelope, &audit, &type,
                                      m.messageId.text);
  });
  m.reply(reply,
          [&](KytAPINodeList& items) { items.add(KytAPITree(fieldText(m.messageId.text))); });
}

void KytAPIServerComm::releaseMessageRequest(KytAPITree& request, KytAPITree& reply) {
  static const char* const method = KYT_METHOD("releaseMessageRequest");
  MessageRequest m(*this, method);
  std::uint32_t token = unsignedDecimal(argumentText(request, 2));
  m.call(__LINE__, [&] { return serverLibrary().releaseMsg(token); });
  m.reply(reply);
}

void KytAPIServerComm::routeMessageRequest(KytAPITree& request, KytAPITree& reply) {
  static const char* const method = KYT_METHOD("routeMessageRequest");
  MessageRequest m(*this, method);
  std::uint32_t token = unsignedDecimal(argumentText(request, 2));
  SAUDITINFO audit = auditOf(request, 3);
  m.call(__LINE__, [&] { return serverLibrary().routeMsg(token, &audit, m.targets); });
  m.reply(reply, [&](KytAPINodeList& items) { items.add(targetList(m.targets)); });
}

void KytAPIServerComm::moveMessageRequest(KytAPITree& request, KytAPITree& reply) {
  static const char* const method = KYT_METHOD("moveMessageRequest");
  MessageRequest m(*this, method);
  std::uint32_t token = unsignedDecimal(argumentText(request, 2));
  FunctionId function(argumentText(request, 3));
  m.call(__LINE__, [&] { return serverLibrary().moveMsg(token, function.text, m.messageId.text); });
  m.reply(reply);
}

void KytAPIServerComm::authenticateMessageRequest(KytAPITree& request, KytAPITree& reply) {
  static const char* const method = KYT_METHOD("authenticateMessageRequest");
  MessageRequest m(*this, method);
  std::uint32_t token = unsignedDecimal(argumentText(request, 2));
  auto mode = static_cast<std::uint16_t>(m.option(authenticationMode, argumentText(request, 3)));
  std::uint32_t result = 0;
  m.call(__LINE__,
         [&] { return serverLibrary().authenticateMsg(token, mode, m.targets, &result); });
  m.reply(reply, [&](KytAPINodeList& items) {
    items.add(numberItem(result));
    items.add(targetList(m.targets));
  });
}

void KytAPIServerComm::deleteMessageRequest(KytAPITree& request, KytAPITree& reply) {
  static const char* const method = KYT_METHOD("deleteMessageRequest");
  MessageRequest m(*this, method);
  std::uint32_t token = unsignedDecimal(argumentText(request, 2));
  m.call(__LINE__, [&] { return serverLibrary().delMsg(token); });
  m.reply(reply);
}

void KytAPIServerComm::deleteUnlockedMessageRequest(KytAPITree& request, KytAPITree& reply) {
  static const char* const method = KYT_METHOD("deleteUnlockedMessageRequest");
  MessageRequest m(*this, method);
  std::uint32_t token = lockMessage(m, request);
  m.call(__LINE__, [&] { return serverLibrary().delMsg(token); });
  releaseOwnLock(m, method, token);
  m.reply(reply);
}

void KytAPIServerComm::printMessageRequest(KytAPITree& request, KytAPITree& reply) {
  static const char* const method = KYT_METHOD("printMessageRequest");
  MessageRequest m(*this, method);
  HString mode = argumentText(request, 2);
  if (mode != "QUEUE") {
    setZantoErrorText(method, __LINE__, "Invalid print mode (%s).", 502,
                      KytAPIExecError::InvPrntMode, mode, "QUEUE");
    m.code = 502;
  }
  FunctionId queue(argumentText(request, 3));
  FunctionId function(argumentText(request, 4));
  MessageId id(argumentText(request, 5));
  SAUDITINFO audit = auditOf(request, 7);
  std::uint32_t token = 0;
  m.call(__LINE__, [&] {
    return serverLibrary().getMsg(function.text, id.text, 1, &audit, &m.body.text, &m.data,
                                  &m.envelope, &token);
  });
  m.call(__LINE__, [&] { return serverLibrary().copyMsg(token, queue.text, id.text); });
  releaseOwnLock(m, method, token);
  m.reply(reply);
}

void KytAPIServerComm::reportMessagePrintRequest(KytAPITree& request, KytAPITree& reply) {
  static const char* const method = KYT_METHOD("reportMessagePrintRequest");
  MessageRequest m(*this, method);
  std::uint32_t token = unsignedDecimal(argumentText(request, 2));
  SAUDITINFO audit = auditOf(request, 3);
  SMSGTYPE type{};
  m.call(__LINE__,
         [&] { return serverLibrary().getMsgData(token, &m.body.text, &m.data, &m.envelope); });
  m.call(__LINE__, [&] {
    return serverLibrary().replaceMsg(token, m.body.text ? m.body.text : "", &m.data, &m.envelope,
                                      0, &audit, &type, m.targets);
  });
  m.reply(reply);
}
