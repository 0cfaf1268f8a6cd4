// The fake server library: two functions with keys and properties, queues, message types and
// templates, each chain allocated per call and counted back in by its release.
#include "FakeLibrary.h"

#include <kythost/KytAPIServerComm.h>

#include <cstdio>

#include <cstdlib>
#include <cstring>

namespace kythosttest {

FakeState& fake() {
  static FakeState state;
  return state;
}

namespace {

template <class T>
T* make() {
  fake().returned++;
  return static_cast<T*>(std::calloc(1, sizeof(T)));
}
template <std::size_t N>
void put(char (&f)[N], const char* text) {
  std::snprintf(f, N, "%s", text);
}
template <class T>
int32_t freeChain(T* list) {
  while (list) {
    T* next = list->next;
    std::free(list);
    fake().releases++;
    list = next;
  }
  return 0;
}

int32_t initServer() { return fake().initServerRc; }
int32_t ok() { return 0; }
int32_t changePassword(char* userId, const char* password, const char* newPassword) {
  fake().calls.push_back("changePassword");
  fake().userId = userId;
  fake().password = password;
  fake().newPassword = newPassword;
  return fake().changePasswordRc;
}
int32_t signOn(char* userId, const char* password, const char* client, uint32_t*, char* origin,
               char* name, char* language) {
  fake().calls.push_back("signOn");
  fake().userId = userId;
  fake().password = password;
  fake().client = client;
  if (fake().signOnRc) return fake().signOnRc;
  std::snprintf(origin, 13, "SAMPBEBBXXX");
  std::snprintf(name, 65, "Sample Operator");
  std::snprintf(language, 9, "ENGLISH");
  if (!fake().rewrittenUserId.empty())
    std::snprintf(userId, 9, "%s", fake().rewrittenUserId.c_str());
  return 0;
}
int32_t signOff() {
  fake().calls.push_back("signOff");
  return fake().signOffRc;
}
int32_t checkServer() { return fake().checkServerRc; }

int32_t messageTypes(PSMTAPPLICATION* list) {
  auto* app = make<SMTAPPLICATION>();
  put(app->application, "FIN");
  auto* cat = make<SMTCATEGORY>();
  put(cat->category, "CAT1");
  auto* t1 = make<SMTTYPE>();
  put(t1->type, "MT101");
  auto* t2 = make<SMTTYPE>();
  put(t2->type, "MT103");
  t1->next = t2;
  cat->types = t1;
  app->categories = cat;
  *list = app;
  return fake().messageTypesRc;
}
int32_t freeMessageTypes(PSMTAPPLICATION list) {
  for (PSMTAPPLICATION a = list; a;) {
    for (PSMTCATEGORY c = a->categories; c;) {
      freeChain(c->types);
      PSMTCATEGORY next = c->next;
      std::free(c);
      fake().releases++;
      c = next;
    }
    PSMTAPPLICATION next = a->next;
    std::free(a);
    fake().releases++;
    a = next;
  }
  return 0;
}

int32_t queueList(PSQUEUEENTRY* list) {
  auto* f1 = make<SQUEUEENTRY>();
  put(f1->function, "REPAIR");
  put(f1->info, "Repair of incoming messages");
  auto* p1 = make<SPROPERTY>();
  put(p1->property, "Display");
  auto* p2 = make<SPROPERTY>();
  put(p2->property, "Edit");
  p1->next = p2;
  f1->properties = p1;
  auto* k1 = make<SKEYFIELD>();
  k1->keyId = 0;
  put(k1->name, "Message type");
  auto* k2 = make<SKEYFIELD>();
  k2->keyId = 3;
  put(k2->name, "Value date");
  k1->next = k2;
  f1->keys = k1;
  auto* f2 = make<SQUEUEENTRY>();
  put(f2->function, "OUTBOX");
  put(f2->info, "Sent messages");
  f1->next = f2;
  *list = f1;
  return fake().queueListRc;
}
int32_t freeQueueList(PSQUEUEENTRY list) {
  for (PSQUEUEENTRY f = list; f;) {
    freeChain(f->properties);
    freeChain(f->keys);
    PSQUEUEENTRY next = f->next;
    std::free(f);
    fake().releases++;
    f = next;
  }
  return 0;
}
int32_t queryQueue(const char* function, uint32_t* count) {
  *count = std::strcmp(function, "REPAIR") == 0 ? 12 : 0;
  return fake().queryQueueRc;
}
int32_t keyOperators(PSKEYOPERATOR* list) {
  fake().keyOperatorQueries++;
  auto* a = make<SKEYOPERATOR>();
  put(a->op, "EQ");
  auto* b = make<SKEYOPERATOR>();
  put(b->op, "GE");
  a->next = b;
  *list = a;
  return fake().keyOperatorsRc;
}
int32_t freeKeyOperators(PSKEYOPERATOR list) { return freeChain(list); }
PSQUEUENAME names(const char* first, const char* second) {
  auto* a = make<SQUEUENAME>();
  put(a->name, first);
  auto* b = make<SQUEUENAME>();
  put(b->name, second);
  a->next = b;
  return a;
}
int32_t printQueues(PSQUEUENAME* list) {
  *list = names("PRINT1", "LISTING");
  return fake().printQueuesRc;
}
int32_t moveToQueues(PSQUEUENAME* list) {
  *list = names("REPAIR", "VERIFY");
  return fake().moveToQueuesRc;
}
int32_t freeNames(PSQUEUENAME list) { return freeChain(list); }
int32_t templateList(const char* function, PSTEMPLATELISTENTRY* list) {
  fake().templateFunction = function;
  auto* t = make<STEMPLATELISTENTRY>();
  put(t->templateId, "PAY1");
  put(t->info, "Customer payment");
  put(t->origin, "SAMPBEBBXXX");
  put(t->application, "FIN");
  put(t->category, "CAT1");
  put(t->type, "MT103");
  *list = t;
  return fake().templateListRc;
}
int32_t freeTemplates(PSTEMPLATELISTENTRY list) { return freeChain(list); }

CMessageProcessing* getStorage(char* text, int size) {
  if (fake().storage) return reinterpret_cast<CMessageProcessing*>(&fake());
  std::snprintf(text, static_cast<std::size_t>(size), "no rules here");
  return nullptr;
}
void freeStorage() { fake().calls.push_back("freeStorage"); }

} // namespace

FakeLibraryScope::FakeLibraryScope() {
  fake() = FakeState();
  kythost::ServerLibrary l = kythost::productLibrary();
  l.initServer = initServer;
  l.beginUserExitExecution = initServer;
  l.termServer = ok;
  l.endUserExitExecution = ok;
  l.changePassword = changePassword;
  l.signOn = signOn;
  l.signOff = signOff;
  l.checkServer = checkServer;
  l.queryMessageTypeList = messageTypes;
  l.freeMessageTypeList = freeMessageTypes;
  l.queryQueueList = queueList;
  l.freeQueueList = freeQueueList;
  l.queryQueue = queryQueue;
  l.getKeyOperators = keyOperators;
  l.freeKeyOperators = freeKeyOperators;
  l.queryPrintQueues = printQueues;
  l.freePrintQueues = freeNames;
  l.queryMoveToQueues = moveToQueues;
  l.freeMoveToQueues = freeNames;
  l.getTemplateList = templateList;
  l.freeTemplateList = freeTemplates;
  l.getStorage = getStorage;
  l.freeStorage = freeStorage;
  previous_ = kythost::setServerLibrary(l);
}

FakeLibraryScope::~FakeLibraryScope() { kythost::setServerLibrary(previous_); }

std::string execute(const std::string& request, char key1, char key2) {
  KytAPIServerComm executor;
  executor.setKeys(key1, key2);
  return executor.executeRequest(HString(request), "APPL at NODE [LOCAL]").std();
}

} // namespace kythosttest
