// The template requests (read with or without the lock, store, replace, release, delete) and the
// request that runs one user exit of the server.
#include "RequestItems.h"

#include <kythost/KytAPIServerComm.h>
#include <kythost/ServerLibrary.h>

#include <kytcore/KytAPIException.h>

#include <qor/qorclapi.h>

#include <cstring>

using namespace kythost;

namespace {

constexpr std::size_t kMaxBody = XKD_TEMPLATE_BODY_SIZE - 1;
constexpr std::size_t kMaxInfo = 100;

#define KYT_METHOD(name) "KytAPIServerComm::" name "(KytAPITree&,KytAPITree&)"

struct TemplateToken {
  char text[XKD_TEMPLATE_TOKEN_SIZE] = {};
  explicit TemplateToken(const HString& token) { copyCut(text, token); }
};

} // namespace

void KytAPIServerComm::getTemplateRequest(KytAPITree& request, KytAPITree& reply) {
  static const char* const method = KYT_METHOD("getTemplateRequest");
  reply = KytAPITree(KytAPIParser::ReservedRoot);
  HeapRecord<STMPLDATA> data;
  char function[9] = {};
  copyCut(function, argumentText(request, 2));
  HString id = argumentText(request, 3);
  HString lockWord = argumentText(request, 4);
  char templateId[XKD_TEMPLATE_TOKEN_SIZE] = {};
  long code = 0;
  int lock = 0;
  if (id.isEmpty() || id.length() > XKD_TEMPLATE_TOKEN_SIZE - 1) {
    setZantoErrorText(method, __LINE__, "Invalid template ID (%s).", 510, KytAPIExecError::InvTmpID,
                      id);
    code = 510;
  } else {
    copyCut(templateId, id);
    if (lockWord == "LOCK") {
      lock = 1;
    } else if (lockWord != "NOLOCK") {
      setZantoErrorText(method, __LINE__, "Invalid lock option (%s).", 509,
                        KytAPIExecError::InvLockOpt, lockWord);
      code = 509;
    }
  }
  STMPLINFO info{};
  SMSGTYPE type{};
  char area[XKD_TEMPLATE_AREA_SIZE] = {};
  if (code == 0)
    code = loggedCall(method, __LINE__, [&] {
      return serverLibrary().getTemplate(function, templateId, lock, &info, &type, data.record,
                                         area);
    });
  if (code != 0) {
    failureReply(reply, code);
    return;
  }
  KytAPINodeList& items = reply.nodeList();
  items.add(KytAPITree("0"));
  items.add(KytAPITree(fieldText(data->body)));
  KytAPITree envelopes = emptyList();
  if (checkTemplateTelex(data->telex))
    envelopes.nodeList().add(KytAPITree(templateTelexEnvelope(data->telex)));
  items.add(std::move(envelopes));
  items.add(KytAPITree(fieldText(info.info)));
  items.add(KytAPITree(fieldText(type.application)));
  items.add(KytAPITree(fieldText(type.category)));
  items.add(KytAPITree(fieldText(type.type)));
  items.add(KytAPITree(lock == 1 ? fieldText(info.id) : HString()));
}

void KytAPIServerComm::putTemplateRequest(KytAPITree& request, KytAPITree& reply) {
  static const char* const method = KYT_METHOD("putTemplateRequest");
  reply = KytAPITree(KytAPIParser::ReservedRoot);
  HeapRecord<STMPLDATA> data;
  char function[9] = {};
  copyCut(function, argumentText(request, 2));
  HString id = argumentText(request, 3);
  HString body = argumentText(request, 5);
  STMPLINFO info{};
  SMSGTYPE type{};
  long code = 0;
  if (id.isEmpty() || id.length() > sizeof info.id - 1) {
    setZantoErrorText(method, __LINE__, "Invalid template ID (%s).", 510, KytAPIExecError::InvTmpID,
                      id);
    code = 510;
  } else {
    copyCut(info.id, id);
    copyCut(info.info, kMaxInfo, argumentText(request, 4));
    if (body.length() > kMaxBody) {
      setZantoErrorText(method, __LINE__, "Invalid template body length (%s).", 510,
                        KytAPIExecError::InvTmpBody,
                        HString(static_cast<unsigned long>(body.length())));
      code = 510;
    }
  }
  if (code == 0) {
    copyCut(data->body, body);
    // A later envelope text replaces an earlier one; the last one's result counts.
    std::uint16_t envelopeType = 2;
    for (const HString& text : listTexts(argument(request, 6)))
      code = setTemplateTelexEnvelope(text, data->telex, envelopeType, 0);
    type = SMSGTYPE{};
    copyCut(type.application, argumentText(request, 7));
    copyCut(type.category, argumentText(request, 8));
    copyCut(type.type, argumentText(request, 9));
  }
  if (code == 0)
    code = loggedCall(method, __LINE__, [&] {
      return serverLibrary().putTemplate(function, &info, &type, data.record);
    });
  if (code != 0) {
    failureReply(reply, code);
    return;
  }
  reply.nodeList().add(KytAPITree("0"));
}

void KytAPIServerComm::replaceTemplateRequest(KytAPITree& request, KytAPITree& reply) {
  static const char* const method = KYT_METHOD("replaceTemplateRequest");
  reply = KytAPITree(KytAPIParser::ReservedRoot);
  HeapRecord<STMPLDATA> old;
  HeapRecord<STMPLDATA> data;
  HString tokenText = argumentText(request, 2);
  TemplateToken token(tokenText);
  STMPLINFO info{};
  copyCut(info.id, tokenText);
  copyCut(info.info, kMaxInfo, argumentText(request, 3));
  HString body = argumentText(request, 4);
  long code = 0;
  if (body.isEmpty() || body.length() > kMaxBody) {
    setZantoErrorText(method, __LINE__, "Invalid template body length (%s).", 510,
                      KytAPIExecError::InvTmpBody,
                      HString(static_cast<unsigned long>(body.length())));
    code = 510;
  }
  std::vector<HString> envelopes = listTexts(argument(request, 5));
  HString kept = envelopes.empty() ? HString() : envelopes.back();
  if (code == 0) {
    copyCut(data->body, body);
    STMPLINFO oldInfo{};
    SMSGTYPE oldType{};
    char area[XKD_TEMPLATE_AREA_SIZE] = {};
    code = loggedCall(method, __LINE__, [&] {
      return serverLibrary().getTemplateData(token.text, &oldInfo, &oldType, old.record, area);
    });
  }
  if (code == 0) {
    std::memcpy(&data->telex, &old->telex, sizeof data->telex);
    std::uint16_t envelopeType = 3;
    if (kept.isEmpty())
      std::memset(&data->telex, 0, sizeof data->telex); // the template loses its telex envelope
    else
      code = setTemplateTelexEnvelope(kept, data->telex, envelopeType, 1);
  }
  if (code == 0)
    code = loggedCall(method, __LINE__, [&] {
      return serverLibrary().replaceTemplate(token.text, &info, data.record);
    });
  if (code != 0) {
    failureReply(reply, code);
    return;
  }
  reply.nodeList().add(KytAPITree("0"));
}

void KytAPIServerComm::releaseTemplateRequest(KytAPITree& request, KytAPITree& reply) {
  static const char* const method = KYT_METHOD("releaseTemplateRequest");
  reply = KytAPITree(KytAPIParser::ReservedRoot);
  TemplateToken token(argumentText(request, 2));
  long code =
      loggedCall(method, __LINE__, [&] { return serverLibrary().releaseTemplate(token.text); });
  if (code != 0) {
    failureReply(reply, code);
    return;
  }
  reply.nodeList().add(KytAPITree("0"));
}

void KytAPIServerComm::deleteTemplateRequest(KytAPITree& request, KytAPITree& reply) {
  static const char* const method = KYT_METHOD("deleteTemplateRequest");
  reply = KytAPITree(KytAPIParser::ReservedRoot);
  TemplateToken token(argumentText(request, 2));
  long code =
      loggedCall(method, __LINE__, [&] { return serverLibrary().deleteTemplate(token.text); });
  if (code != 0) {
    failureReply(reply, code);
    return;
  }
  reply.nodeList().add(KytAPITree("0"));
}

void KytAPIServerComm::executeUserExitRequest(KytAPITree& request, KytAPITree& reply) {
  static const char* const method = KYT_METHOD("executeUserExitRequest");
  reply = KytAPITree(KytAPIParser::ReservedRoot);
  HString exitId = argumentText(request, 2);
  HString library = argumentText(request, 3);
  HString input = argumentText(request, 4);
  char* output = nullptr;
  // The library name comes first: that is the library's order.
  long code = loggedCall(method, __LINE__, [&] {
    return serverLibrary().execUserExit(library.c_str(), exitId.c_str(), input.c_str(), &output);
  });
  HString text = output ? HString(output) : HString();
  if (output) serverLibrary().freeString(output);
  if (code != 0) {
    failureReply(reply, code);
    return;
  }
  reply.nodeList().add(KytAPITree("0"));
  reply.nodeList().add(KytAPITree(text));
}
