// The user's functions with properties and keys, message counts, key operators, print and
// move-to queues.
#include "../common/ServerDir.h"
#include "Access.h"
#include "Chains.h"
#include "Remembered.h"
#include "Server.h"
#include "Store.h"

#include <qor/qorclapi.h>

#include <cstring>
#include <map>
#include <string>

using namespace qor;

namespace {

// What a function list asks of the store, kept until the store changes: the user's functions,
// their message counts and the queue lists.
struct FunctionAnswers {
  // Tells a list not yet read from one that was read and found empty, since both leave functions
  // without an entry.
  bool listed = false;
  OwnedChain<SQUEUEENTRY, freeQueueEntries> functions;
  // Holds only ids that passed the access check in XKDQueryQueue, so a hit needs no second check.
  std::map<std::string, std::uint32_t> counts;
  // Keyed by the queue kind, 'P' or 'M'; a kind whose chain is empty counts as answered too.
  std::map<char, OwnedChain<SQUEUENAME, freeChain<SQUEUENAME>>> queues;
};

Remembered<FunctionAnswers>& answers() {
  static Remembered<FunctionAnswers> kept; // used under the library lock only
  return kept;
}

// Copies record by record, so T must own nothing through pointers except the chain itself; entries
// with inner chains go through copyQueueEntries.
template <class T>
T* copyChain(const T* from) {
  ChainBuilder<T> out(freeChain<T>);
  for (; from; from = from->next) {
    T* record = out.add();
    *record = *from;
    // The assignment also copied the source's link; without this the new record would point into
    // the chain it was copied from.
    record->next = nullptr;
  }
  return out.release();
}

// A deep copy: each entry gets property and key chains of its own, because the caller frees its
// list with XKDFreeQueueList while the kept one stays for the next call.
PSQUEUEENTRY copyQueueEntries(const SQUEUEENTRY* from) {
  ChainBuilder<SQUEUEENTRY> out(freeQueueEntries);
  for (; from; from = from->next) {
    PSQUEUEENTRY entry = out.add();
    std::memcpy(entry->function, from->function, sizeof entry->function);
    std::memcpy(entry->info, from->info, sizeof entry->info);
    entry->properties = copyChain(from->properties);
    entry->keys = copyChain(from->keys);
  }
  return out.release();
}

// Runs one query for the user's functions and two more for each function found, all ordered by
// position, so the chains come out in the stored order.
PSQUEUEENTRY queryFunctions(Server& s) {
  ChainBuilder<SQUEUEENTRY> functions(freeQueueEntries);
  Statement q(s.db,
              "SELECT f.id, f.info FROM user_functions u JOIN functions f ON f.id = u.function "
              "WHERE u.user = ? ORDER BY u.position");
  q.bind(1, s.user);
  while (q.step()) {
    PSQUEUEENTRY entry = functions.add();
    QOR_COPY(entry->function, q.text(0));
    QOR_COPY(entry->info, q.text(1));
    ChainBuilder<SPROPERTY> properties;
    Statement p(s.db, "SELECT word FROM properties WHERE function = ? ORDER BY position");
    p.bind(1, q.text(0));
    while (p.step()) {
      QOR_COPY(properties.add()->property, p.text(0));
      // Set again after every add, so the entry holds its properties from the first one on; with
      // no rows it is not touched.
      entry->properties = properties.first;
    }
    ChainBuilder<SKEYFIELD> keys;
    Statement k(s.db, "SELECT key_id, name FROM key_fields WHERE function = ? ORDER BY position");
    k.bind(1, q.text(0));
    while (k.step()) {
      PSKEYFIELD key = keys.add();
      entry->keys = keys.first;
      key->keyId = static_cast<uint16_t>(k.integer(0));
      QOR_COPY(key->name, k.text(1));
    }
  }
  return functions.release();
}

} // namespace

KYT_EXTERN_C int32_t XKDQueryQueueList(PSQUEUEENTRY* list) {
  return signedOnCall([&](Server& s) -> std::int32_t {
    if (!list) return XKD_RC_INVALID_ARGUMENT;
    *list = nullptr;
    FunctionAnswers& kept = answers().current(s);
    if (!kept.listed) {
      kept.functions.reset(queryFunctions(s));
      // Set only after the query went through: if that throws, the next call reads the list again.
      kept.listed = true;
    }
    *list = copyQueueEntries(kept.functions.get());
    return XKD_RC_OK;
  });
}

// Needs no session, so a list can still be freed after signing off.
KYT_EXTERN_C int32_t XKDFreeQueueList(PSQUEUEENTRY list) {
  freeQueueEntries(list);
  return XKD_RC_OK;
}

KYT_EXTERN_C int32_t XKDQueryQueue(const char* function, uint32_t* count) {
  return signedOnCall([&](Server& s) -> std::int32_t {
    if (!function || !count) return XKD_RC_INVALID_ARGUMENT;
    std::string id = fieldText(function, 9);
    FunctionAnswers& kept = answers().current(s);
    auto known = kept.counts.find(id);
    if (known != kept.counts.end()) {
      *count = known->second;
      return XKD_RC_OK;
    }
    // A refusal is not kept in counts, so asking again for an unknown function runs this check
    // again.
    if (!userHasFunction(s.db, s.user, id)) return XKD_RC_UNKNOWN_FUNCTION;
    Statement q(s.db, "SELECT COUNT(*) FROM messages WHERE function = ?");
    q.bind(1, id);
    // COUNT(*) gives a row even when nothing matches, so a function without messages yields 0.
    q.step();
    *count = static_cast<uint32_t>(q.integer(0));
    kept.counts[id] = *count;
    return XKD_RC_OK;
  });
}

KYT_EXTERN_C int32_t XKDGetKeyOperators(PSKEYOPERATOR* list) {
  return signedOnCall([&](Server&) -> std::int32_t {
    if (!list) return XKD_RC_INVALID_ARGUMENT;
    *list = nullptr;
    ChainBuilder<SKEYOPERATOR> operators(freeChain<SKEYOPERATOR>);
    int count = 0;
    const KeyOperator* table = keyOperators(count);
    for (int i = 0; i < count; ++i) QOR_COPY(operators.add()->op, table[i].word);
    *list = operators.release();
    return XKD_RC_OK;
  });
}

KYT_EXTERN_C int32_t XKDFreeKeyOperators(PSKEYOPERATOR list) {
  freeChain(list);
  return XKD_RC_OK;
}

// Both queue calls come here and differ only in kind. The caller gets a copy to free; the kept
// chain stays in answers().
static std::int32_t queryQueues(char kind, PSQUEUENAME* list) {
  return signedOnCall([&](Server& s) -> std::int32_t {
    if (!list) return XKD_RC_INVALID_ARGUMENT;
    *list = nullptr;
    auto& queues = answers().current(s).queues;
    // Looked up with find, since operator[] would add an empty chain that the next call takes for
    // an answer.
    auto kept = queues.find(kind);
    if (kept == queues.end()) {
      ChainBuilder<SQUEUENAME> found(freeChain<SQUEUENAME>);
      Statement q(s.db,
                  "SELECT name FROM user_queues WHERE user = ? AND kind = ? ORDER BY position");
      q.bind(1, s.user).bind(2, std::string(1, kind));
      while (q.step()) QOR_COPY(found.add()->name, q.text(0));
      // Kept only once all rows are read, so a read that throws leaves no partial list behind.
      kept = queues.emplace(kind, found.release()).first;
    }
    *list = copyChain(kept->second.get());
    return XKD_RC_OK;
  });
}

KYT_EXTERN_C int32_t XKDQueryPrintQueues(PSQUEUENAME* list) { return queryQueues('P', list); }

KYT_EXTERN_C int32_t XKDFreePrintQueues(PSQUEUENAME list) {
  freeChain(list);
  return XKD_RC_OK;
}

KYT_EXTERN_C int32_t XKDQueryMoveToQueues(PSQUEUENAME* list) { return queryQueues('M', list); }

KYT_EXTERN_C int32_t XKDFreeMoveToQueues(PSQUEUENAME list) {
  freeChain(list);
  return XKD_RC_OK;
}
