// Message lists in portions: GETMESSAGELIST opens one under a new handle, CONTINUEMESSAGELIST asks
// the library for the next portion from what the handle keeps, RELEASEMESSAGELIST forgets it.
#include "RequestItems.h"

#include <kythost/KytAPIServerComm.h>
#include <kythost/ServerLibrary.h>

#include <kytcore/KytAPIException.h>

#include <qor/qorclapi.h>

#include <cstring>
#include <set>

using namespace kythost;

namespace {

// The chains of one list call; whatever happens, each goes back to the library once.
struct ListChains {
  PSQUEUENAME functions = nullptr;
  PSKEYSEARCH keys = nullptr;
  PSMSGLISTENTRY entries = nullptr;
  ListChains() = default;
  ListChains(const ListChains&) = delete;
  ListChains& operator=(const ListChains&) = delete;
  ~ListChains() {
    ServerLibrary& lib = serverLibrary();
    if (functions) lib.freeQueues(functions);
    if (keys) lib.freeKeySearchList(keys);
    if (entries) lib.freeMsgList(entries);
  }
  void addFunction(const HString& id) {
    auto* q = static_cast<PSQUEUENAME>(zeroedStorage(sizeof(SQUEUENAME)));
    copyCut(q->name, id);
    q->next = functions;
    functions = q;
  }
  void addKey(const KytAPIKeySearch& item) {
    auto* k = static_cast<PSKEYSEARCH>(zeroedStorage(sizeof(SKEYSEARCH)));
    k->keyId = static_cast<int16_t>(decimal(item.id()));
    std::size_t room = k->keyId == 0 || k->keyId == 3 ? 6 : k->keyId == 1 || k->keyId == 2 ? 16 : 0;
    copyCut(k->value, room, item.value());
    copyCut(k->operation, item.operation());
    k->singleWildcard = item.singleCharWC().isEmpty() ? 0 : item.singleCharWC().std()[0];
    k->multipleWildcard = item.multipleCharWC().isEmpty() ? 0 : item.multipleCharWC().std()[0];
    k->next = keys;
    keys = k;
  }
};

// The entries of a portion; empty infos become a blank, and of each key id only the first value
// is told. Every key item carries its value (empty for the ids that have none), as the client's
// grammar wants two items.
KytAPITree entryList(PSMSGLISTENTRY entries) {
  KytAPITree list = emptyList();
  for (PSMSGLISTENTRY e = entries; e; e = e->next) {
    KytAPITree entry = emptyList();
    entry.nodeList().add(KytAPITree(fieldText(e->function)));
    entry.nodeList().add(KytAPITree(fieldText(e->messageId)));
    KytAPITree infos = emptyList();
    for (const auto& info : e->info) {
      HString text = fieldText(info);
      infos.nodeList().add(KytAPITree(text.isEmpty() ? HString(" ") : text));
    }
    entry.nodeList().add(std::move(infos));
    KytAPITree keys = emptyList();
    std::set<uint16_t> seen;
    for (PSKEYVALUE k = e->keys; k; k = k->next) {
      if (!seen.insert(k->keyId).second) continue;
      KytAPITree key = emptyList();
      key.nodeList().add(numberItem(k->keyId));
      key.nodeList().add(KytAPITree(k->keyId <= 3 ? fieldText(k->value) : HString()));
      keys.nodeList().add(std::move(key));
    }
    entry.nodeList().add(std::move(keys));
    entry.nodeList().add(KytAPITree(fieldText(e->lastUser)));
    list.nodeList().add(std::move(entry));
  }
  return list;
}

HString startKeyText(const char (&startKey)[XKD_START_KEY_SIZE]) {
  return HString(startKey, strnlen(startKey, XKD_START_KEY_SIZE));
}

} // namespace

void KytAPIServerComm::getMessageListRequest(KytAPITree& request, KytAPITree& reply) {
  static const char* const method =
      "KytAPIServerComm::getMessageListRequest(KytAPITree&,KytAPITree&)";
  reply = KytAPITree(KytAPIParser::ReservedRoot);
  ListChains chains;
  KytAPIItemList functionList;
  KytAPIListOfKeySearchItems keyList;
  for (const HString& id : listTexts(argument(request, 2))) {
    functionList.add(id);
    chains.addFunction(id);
  }
  HString selection = argumentText(request, 3);
  char startKey[XKD_START_KEY_SIZE] = {};
  std::int32_t mode = 5;
  if (selection == "FIRST") {
    mode = 1;
    std::memset(startKey, 0x01, XKD_START_KEY_SIZE - 1);
  } else if (selection == "LAST") {
    mode = 0;
    std::memset(startKey, 0xFF, XKD_START_KEY_SIZE - 1);
  }
  if (const KytAPITree* keys = argument(request, 4); keys && keys->isStructure()) {
    for (const KytAPITree& child : keys->nodeListC()) {
      if (!child.isStructure()) continue;
      std::vector<HString> words = listTexts(&child);
      words.resize(5);
      KytAPIKeySearch item(words[0], words[1], words[2], words[3], words[4]);
      keyList.add(item);
      chains.addKey(item);
    }
  }
  auto maximum = static_cast<std::int32_t>(decimal(argumentText(request, 5)));
  auto sort = static_cast<std::uint16_t>(decimal(argumentText(request, 6)));

  ServerLibrary& lib = serverLibrary();
  std::uint32_t found = 1;
  char headers[XKD_HEADERS_SIZE] = {};
  long rc = loggedCall(method, __LINE__, [&] {
    return lib.msgList(chains.functions, chains.keys, static_cast<uint16_t>(mode), sort, startKey,
                       maximum, &found, headers, &chains.entries);
  });
  if (rc != 0) {
    failureReply(reply, rc);
    return;
  }
  std::uint32_t handle = lastHandle_;
  do handle = handle == 0xFFFFFFFFu ? 1 : handle + 1;
  while (handles_.containsKey(handle));
  lastHandle_ = handle;

  reply.nodeList().add(KytAPITree("0"));
  reply.nodeList().add(numberItem(handle));
  reply.nodeList().add(numberItem(found));
  KytAPITree headerList = emptyList();
  for (int n = 0; n < XKD_HEADER_COUNT; ++n) {
    const char* h = headers + XKD_HEADER_SIZE * n;
    HString text(h, strnlen(h, XKD_HEADER_SIZE));
    headerList.nodeList().add(KytAPITree(text.isEmpty() ? HString("?") : text));
  }
  reply.nodeList().add(std::move(headerList));
  reply.nodeList().add(entryList(chains.entries));

  KytAPIMessageListHandleEntry entry;
  entry.setHandle(handle)
      .setNextKey(startKeyText(startKey))
      .setMode(mode)
      .setSort(sort)
      .setFunctionList(functionList)
      .setKeyList(keyList)
      .setDelivered(found);
  handles_.add(entry);
}

void KytAPIServerComm::continueMessageListRequest(KytAPITree& request, KytAPITree& reply) {
  static const char* const method =
      "KytAPIServerComm::continueMessageListRequest(KytAPITree&,KytAPITree&)";
  reply = KytAPITree(KytAPIParser::ReservedRoot);
  std::uint32_t handle = unsignedDecimal(argumentText(request, 2));
  auto maximum = static_cast<std::int32_t>(decimal(argumentText(request, 3)));
  KytAPIMessageListHandleEntry* entry = handles_.locate(handle);
  if (!entry) {
    setZantoErrorText(method, __LINE__, "Invalid message list handle (%s).", 500,
                      KytAPIExecError::InvMsgLstHandle,
                      HString(static_cast<unsigned long>(handle)));
    failureReply(reply, 500);
    return;
  }
  ListChains chains;
  for (const HString& id : entry->functionList()) chains.addFunction(id);
  for (const KytAPIKeySearch& item : entry->keyList()) chains.addKey(item);
  char startKey[XKD_START_KEY_SIZE] = {};
  copyCut(startKey, entry->nextKey());

  ServerLibrary& lib = serverLibrary();
  std::uint32_t found = 1;
  char headers[XKD_HEADERS_SIZE] = {};
  long rc = loggedCall(method, __LINE__, [&] {
    return lib.msgList(chains.functions, chains.keys, static_cast<uint16_t>(entry->mode()),
                       entry->sort(), startKey, maximum, &found, headers, &chains.entries);
  });
  if (rc != 0) {
    failureReply(reply, rc);
    return;
  }
  reply.nodeList().add(KytAPITree("0"));
  reply.nodeList().add(numberItem(entry->delivered()));
  reply.nodeList().add(entryList(chains.entries));
  entry->setNextKey(startKeyText(startKey));
}

void KytAPIServerComm::releaseMessageListRequest(KytAPITree& request, KytAPITree& reply) {
  static const char* const method =
      "KytAPIServerComm::releaseMessageListRequest(KytAPITree&,KytAPITree&)";
  reply = KytAPITree(KytAPIParser::ReservedRoot);
  std::uint32_t handle = unsignedDecimal(argumentText(request, 2));
  if (!handles_.removeKey(handle)) {
    setZantoErrorText(method, __LINE__, "Invalid message list handle (%s).", 500,
                      KytAPIExecError::InvMsgLstHandle,
                      HString(static_cast<unsigned long>(handle)));
    failureReply(reply, 500);
    return;
  }
  reply.nodeList().add(KytAPITree("0"));
}
