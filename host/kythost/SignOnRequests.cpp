// Sign-on, sign-off, server check and tables signature requests.
#include <kythost/KytAPIServerComm.h>
#include <kythost/ServerLibrary.h>
#include <kythost/ServerLog.h>

#include <kytcore/KytAPIException.h>
#include <kytcore/KytAPIParser.h>
#include <kytcore/KytAPIPasswordScramble.h>
#include <kytcore/KytAPITree.h>

#include <cstring>

using kythost::ServerLibrary;

namespace {

const char* const kSource = "kytaexec";

// Copies at most size - 1 bytes of text into a cleared field.
template <std::size_t N>
void fill(char (&field)[N], const HString& text) {
  std::memset(field, 0, N);
  std::memcpy(field, text.data(), text.length() < N - 1 ? text.length() : N - 1);
}

template <std::size_t N>
HString fieldText(const char (&field)[N]) {
  return HString(field, strnlen(field, N));
}

// Clears the password fields whatever way the request ends.
struct ClearedOnExit {
  char* field;
  std::size_t size;
  ~ClearedOnExit() { explicit_bzero(field, size); }
};

KytAPITree listOf(KytAPINodeList&& items) {
  KytAPITree list(KytAPIParser::ReservedList);
  list.nodeList() = std::move(items);
  return list;
}

KytAPITree messageTypes(PSMTAPPLICATION applications) {
  KytAPINodeList apps;
  for (PSMTAPPLICATION a = applications; a; a = a->next) {
    KytAPINodeList categories;
    for (PSMTCATEGORY c = a->categories; c; c = c->next) {
      KytAPINodeList types;
      for (PSMTTYPE t = c->types; t; t = t->next) types.add(KytAPITree(fieldText(t->type)));
      KytAPINodeList category;
      category.add(KytAPITree(fieldText(c->category)));
      category.add(listOf(std::move(types)));
      categories.add(listOf(std::move(category)));
    }
    KytAPINodeList app;
    app.add(KytAPITree(fieldText(a->application)));
    app.add(listOf(std::move(categories)));
    apps.add(listOf(std::move(app)));
  }
  return listOf(std::move(apps));
}

} // namespace

void KytAPIServerComm::signOnRequest(KytAPITree& request, KytAPITree& reply,
                                     const HString& client) {
  static const char* const method =
      "KytAPIServerComm::signOnRequest(KytAPITree&,KytAPITree&,const HString&)";
  ServerLibrary& lib = kythost::serverLibrary();
  char userId[9], password[9], newPassword[9], origin[13], userName[65], language[9];
  ClearedOnExit clearPassword{password, sizeof password};
  ClearedOnExit clearNewPassword{newPassword, sizeof newPassword};
  fill(userId, HString());
  fill(password, HString());
  fill(newPassword, HString());
  fill(origin, HString());
  fill(userName, HString());
  fill(language, HString());
  uint32_t session = 0;

  const KytAPINodeList& items = request.nodeListC();
  fill(userId, items.elementAtPosition(2).nodeC());
  const HString sentUserId = fieldText(userId);
  {
    HString clear = decrypt(items.elementAtPosition(3).nodeC(), key1(), key2());
    fill(password, clear);
    explicit_bzero(clear.std().data(), clear.length());
  }
  if (items.size() >= 4) {
    const KytAPITree& list = items.elementAtPosition(4);
    if (list.isStructure() && !list.nodeListC().isEmpty()) {
      HString clear = decrypt(list.nodeListC().elementAtPosition(1).nodeC(), key1(), key2());
      fill(newPassword, clear);
      explicit_bzero(clear.std().data(), clear.length());
    }
  }

  long rc = 0;
  if (newPassword[0] != 0) {
    kythost::logCallStart(method, kSource, __LINE__);
    rc = lib.changePassword(userId, password, newPassword);
    kythost::logCallEnd(method, kSource, __LINE__, rc);
    if (rc == 0) std::memcpy(password, newPassword, sizeof password);
  }
  PSMTAPPLICATION types = nullptr;
  if (rc == 0) {
    kythost::logCallStart(method, kSource, __LINE__);
    rc = lib.signOn(userId, password, client.c_str(), &session, origin, userName, language);
    kythost::logCallEnd(method, kSource, __LINE__, rc);
    if (rc == 0) {
      setSignedOn(1);
      kythost::logCallStart(method, kSource, __LINE__);
      rc = lib.queryMessageTypeList(&types);
      kythost::logCallEnd(method, kSource, __LINE__, rc);
    }
  }
  // The list is released on every path, also when building the reply throws.
  struct TypesRelease {
    PSMTAPPLICATION& list;
    ServerLibrary& lib;
    ~TypesRelease() {
      if (list) lib.freeMessageTypeList(list);
    }
  } release{types, lib};

  if (rc != 0) {
    failureReply(reply, rc);
    return;
  }
  KytAPINodeList& out = reply.nodeList();
  out.add(KytAPITree("0"));
  out.add(KytAPITree(fieldText(origin)));
  out.add(KytAPITree(fieldText(userName)));
  out.add(KytAPITree(fieldText(language)));
  out.add(messageTypes(types));
  if (fieldText(userId) != sentUserId) out.add(KytAPITree(fieldText(userId)));
}

void KytAPIServerComm::signOffRequest(KytAPITree&, KytAPITree& reply) {
  static const char* const method = "KytAPIServerComm::signOffRequest(KytAPITree&,KytAPITree&)";
  kythost::logCallStart(method, kSource, __LINE__);
  long rc = kythost::serverLibrary().signOff();
  kythost::logCallEnd(method, kSource, __LINE__, rc);
  setSignedOn(rc == 0 ? 0 : 1);
  if (rc != 0) {
    failureReply(reply, rc);
    return;
  }
  reply.nodeList().add(KytAPITree("0"));
}

void KytAPIServerComm::checkServerRequest(KytAPITree&, KytAPITree& reply) {
  static const char* const method = "KytAPIServerComm::checkServerRequest(KytAPITree&,KytAPITree&)";
  kythost::logCallStart(method, kSource, __LINE__);
  long rc = kythost::serverLibrary().checkServer();
  kythost::logCallEnd(method, kSource, __LINE__, rc);
  if (rc != 0) {
    failureReply(reply, rc);
    return;
  }
  reply.nodeList().add(KytAPITree("0"));
}

void KytAPIServerComm::checkTablesRequest(KytAPITree&, KytAPITree& reply) {
  static const char* const method = "KytAPIServerComm::checkTablesRequest(KytAPITree&,KytAPITree&)";
  ServerLibrary& lib = kythost::serverLibrary();
  char reason[200] = {};
  kythost::logCallStart(method, kSource, __LINE__);
  CMessageProcessing* storage = lib.getStorage(reason, sizeof reason);
  kythost::logCallEnd(method, kSource, __LINE__, storage ? 0 : 501);
  if (!storage) {
    setZantoErrorText("getTablesSignatureRequest", __LINE__,
                      "Signature of MP tables is not retrievable due to \"%s\".", 501,
                      KytAPIExecError::InvMPTbl, HString(reason, strnlen(reason, sizeof reason)));
    failureReply(reply, 501);
    return;
  }
  HString signature = lib.tablesSignature(storage);
  kythost::logCallStart(method, kSource, __LINE__);
  lib.freeStorage();
  kythost::logCallEnd(method, kSource, __LINE__, 0);
  reply.nodeList().add(KytAPITree("0"));
  reply.nodeList().add(KytAPITree(signature));
}
