// Function list and template list requests.
#include "RequestItems.h"

#include <kythost/KytAPIServerComm.h>
#include <kythost/ServerLibrary.h>
#include <kythost/ServerLog.h>

#include <kytcore/KytAPIParser.h>
#include <kytcore/KytAPITree.h>

#include <cstring>

using kythost::emptyList;
using kythost::fieldText;
using kythost::ServerLibrary;

namespace {

// Answers two list requests by querying the server library for linked chains and copying their
// fields into nested reply trees. A good reply is "0" followed by its lists, and a failing query
// gives the code and text from failureReply instead. The reply is not touched until the queries
// have succeeded, so a code never follows a half-built list. The chains belong to the library and
// go back to it through guards when the request ends, on whichever path.
const char* const kSource = "kytaexec";

// Builds a list node with one text per link of the chain. A null chain gives an empty list, which
// still takes its place in the reply. The chain stays with the caller.
template <class Entry, class Text>
KytAPITree namesOf(Entry* chain, Text text) {
  KytAPITree list = emptyList();
  for (Entry* e = chain; e; e = e->next) list.nodeList().add(KytAPITree(text(*e)));
  return list;
}

// Releases what the library returned, each chain once and only when it was returned.
template <class Chain>
struct ChainRelease {
  // A reference to the caller's own pointer, so a guard can be set up before the query fills it,
  // and setting that pointer to null calls the release off.
  Chain& chain;
  int32_t (*release)(Chain);
  ~ChainRelease() {
    if (chain) release(chain);
  }
};

} // namespace

void KytAPIServerComm::getFunctionListRequest(KytAPITree&, KytAPITree& reply) {
  static const char* const method =
      "KytAPIServerComm::getFunctionListRequest(KytAPITree&,KytAPITree&)";
  ServerLibrary& lib = kythost::serverLibrary();
  PSQUEUEENTRY functions = nullptr;
  PSQUEUENAME printQueues = nullptr;
  PSQUEUENAME moveToQueues = nullptr;
  // Set up while the pointers are still null, so that a chain returned together with a failing
  // code is released too.
  ChainRelease<PSQUEUEENTRY> releaseFunctions{functions, lib.freeQueueList};
  ChainRelease<PSQUEUENAME> releasePrint{printQueues, lib.freePrintQueues};
  ChainRelease<PSQUEUENAME> releaseMoveTo{moveToQueues, lib.freeMoveToQueues};

  kythost::logCallStart(method, kSource, __LINE__);
  long rc = lib.queryQueueList(&functions);
  kythost::logCallEnd(method, kSource, __LINE__, rc);
  // Each query runs only if the one before returned 0, so rc holds the first failure and the later
  // libraries calls are left out.
  if (rc == 0) {
    kythost::logCallStart(method, kSource, __LINE__);
    rc = lib.queryPrintQueues(&printQueues);
    kythost::logCallEnd(method, kSource, __LINE__, rc);
  }
  if (rc == 0) {
    kythost::logCallStart(method, kSource, __LINE__);
    rc = lib.queryMoveToQueues(&moveToQueues);
    kythost::logCallEnd(method, kSource, __LINE__, rc);
  }
  if (rc != 0) {
    failureReply(reply, rc);
    return;
  }

  // A failing count or operator query fails the whole request: the client expects either 0 with
  // all three lists or a code with its text.
  KytAPITree functionList = emptyList();
  for (PSQUEUEENTRY f = functions; f; f = f->next) {
    char name[9] = {};
    // The field holds up to 8 characters and may lack a terminator when full. strnlen stops at 8,
    // and the zeroed ninth byte ends the name: "ABC" copies three bytes and leaves the rest zero.
    std::memcpy(name, f->function, strnlen(f->function, 8));
    uint32_t count = 0;
    kythost::logCallStart(method, kSource, __LINE__);
    rc = lib.queryQueue(name, &count);
    kythost::logCallEnd(method, kSource, __LINE__, rc);
    if (rc != 0) {
      failureReply(reply, rc);
      return;
    }
    KytAPITree keys = emptyList();
    for (PSKEYFIELD k = f->keys; k; k = k->next) {
      PSKEYOPERATOR operators = nullptr;
      kythost::logCallStart(method, kSource, __LINE__);
      rc = lib.getKeyOperators(&operators);
      kythost::logCallEnd(method, kSource, __LINE__, rc);
      // Lives for one turn of the key loop, so each key's operators are released before the next
      // key's are fetched, and also on the return below. Their texts have to be in the tree by
      // then.
      ChainRelease<PSKEYOPERATOR> releaseOperators{operators, lib.freeKeyOperators};
      if (rc != 0) {
        failureReply(reply, rc);
        return;
      }
      // A key is a list of three: its id as a number, its name and the list of its operators.
      KytAPITree key = emptyList();
      key.nodeList().add(KytAPITree(HString(static_cast<unsigned>(k->keyId))));
      key.nodeList().add(KytAPITree(fieldText(k->name)));
      key.nodeList().add(namesOf(operators, [](const SKEYOPERATOR& o) { return fieldText(o.op); }));
      keys.nodeList().add(std::move(key));
    }
    // The entry has seven places: name, count, information, an empty text, properties, keys and an
    // empty list. The fourth and seventh carry nothing but keep the number of places constant.
    KytAPITree entry = emptyList();
    entry.nodeList().add(KytAPITree(fieldText(f->function)));
    entry.nodeList().add(KytAPITree(HString(static_cast<unsigned long>(count))));
    entry.nodeList().add(KytAPITree(fieldText(f->info)));
    entry.nodeList().add(KytAPITree(HString()));
    entry.nodeList().add(
        namesOf(f->properties, [](const SPROPERTY& p) { return fieldText(p.property); }));
    entry.nodeList().add(std::move(keys));
    entry.nodeList().add(emptyList());
    functionList.nodeList().add(std::move(entry));
  }
  // The order is fixed: the code, the functions, the print queues, the move-to queues. Each list
  // is present even when it is empty.
  reply.nodeList().add(KytAPITree("0"));
  reply.nodeList().add(std::move(functionList));
  reply.nodeList().add(namesOf(printQueues, [](const SQUEUENAME& q) { return fieldText(q.name); }));
  reply.nodeList().add(
      namesOf(moveToQueues, [](const SQUEUENAME& q) { return fieldText(q.name); }));
}

void KytAPIServerComm::getTemplateListRequest(KytAPITree& request, KytAPITree& reply) {
  static const char* const method =
      "KytAPIServerComm::getTemplateListRequest(KytAPITree&,KytAPITree&)";
  ServerLibrary& lib = kythost::serverLibrary();
  char function[9] = {};
  // Position 1 is the verb, so the first argument is at 2. It exists because executeRequest
  // matches the request against "%STR" before calling here.
  const HString& id = request.nodeListC().elementAtPosition(2).nodeC();
  // An id longer than 8 characters is cut, and the ninth byte stays zero as the terminator. The
  // length test also keeps the copy from reading past a shorter id.
  std::memcpy(function, id.data(), id.length() < 8 ? id.length() : 8);

  PSTEMPLATELISTENTRY templates = nullptr;
  ChainRelease<PSTEMPLATELISTENTRY> release{templates, lib.freeTemplateList};
  kythost::logCallStart(method, kSource, __LINE__);
  long rc = lib.getTemplateList(function, &templates);
  kythost::logCallEnd(method, kSource, __LINE__, rc);
  // This code means that nothing was found, and the client gets it as success: "0" and an empty
  // list.
  if (rc == XKD_RC_NONE) {
    // No templates: an empty list.
    if (templates) lib.freeTemplateList(templates);
    // Keeps the guard from releasing the chain a second time and lets the loop below run zero
    // times.
    templates = nullptr;
    rc = 0;
  }
  if (rc != 0) {
    failureReply(reply, rc);
    return;
  }
  KytAPITree list = emptyList();
  for (PSTEMPLATELISTENTRY t = templates; t; t = t->next) {
    // Six texts in a fixed order: template id, information, origin, application, category and
    // type.
    KytAPITree entry = emptyList();
    entry.nodeList().add(KytAPITree(fieldText(t->templateId)));
    entry.nodeList().add(KytAPITree(fieldText(t->info)));
    entry.nodeList().add(KytAPITree(fieldText(t->origin)));
    entry.nodeList().add(KytAPITree(fieldText(t->application)));
    entry.nodeList().add(KytAPITree(fieldText(t->category)));
    entry.nodeList().add(KytAPITree(fieldText(t->type)));
    list.nodeList().add(std::move(entry));
  }
  reply.nodeList().add(KytAPITree("0"));
  reply.nodeList().add(std::move(list));
}
