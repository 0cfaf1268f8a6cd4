// Message lists in portions. The start key that the caller keeps between portions is "P" and the
// twenty-digit row of the last message delivered; rows only grow, so a portion never repeats one.
#include "../common/ServerDir.h"
#include "Access.h"
#include "Chains.h"
#include "Server.h"
#include "Store.h"

#include <qor/qorclapi.h>

#include <charconv>
#include <cstdio>
#include <cstring>

using namespace qor;

namespace {

// SQL text with one ? for each entry of values; both must grow together, or later values are bound
// to the wrong place.
struct Condition {
  std::string sql;
  std::vector<std::string> values; // bound in order
};

// Turns the caller's wildcards into those of LIKE and escapes what LIKE would read as its own.
// With '*' as multiple, "AB*_1" becomes "AB%\_1". A wildcard of 0 is not in use; if both are the
// same character, single wins.
std::string likePattern(const std::string& value, char single, char multiple) {
  std::string pattern;
  for (char c : value) {
    if (single && c == single)
      pattern += '_';
    else if (multiple && c == multiple)
      pattern += '%';
    else {
      if (c == '%' || c == '_' || c == '\\') pattern += '\\';
      pattern += c;
    }
  }
  return pattern;
}

// One condition per key search item; false for an unknown operator.
bool keyConditions(PSKEYSEARCH keys, Condition& where) {
  // Each item adds its own AND EXISTS, so a message must satisfy all of them. A message without
  // the key fails its item even for "<>", because no key row is there to compare.
  for (PSKEYSEARCH k = keys; k; k = k->next) {
    std::string word = QOR_TEXT(k->operation);
    if (word.empty()) word = "=";
    const KeyOperator* op = findKeyOperator(word);
    // The condition may be half built here; the caller gives it up and returns
    // XKD_RC_INVALID_SEARCH.
    if (!op) return false;
    std::string value = QOR_TEXT(k->value);
    bool wildcard = (k->singleWildcard && value.find(k->singleWildcard) != std::string::npos) ||
                    (k->multipleWildcard && value.find(k->multipleWildcard) != std::string::npos);
    // The operator text comes from the table entry, not from the caller's word, and the value is
    // bound, so no caller text enters the SQL.
    std::string compare = std::string(" ") + op->sql + " ?";
    // With other operators the wildcard characters are compared as they stand.
    if (wildcard && (word == "=" || word == "<>")) {
      compare = word == "=" ? " LIKE ? ESCAPE '\\'" : " NOT LIKE ? ESCAPE '\\'";
      value = likePattern(value, k->singleWildcard, k->multipleWildcard);
    }
    where.sql +=
        " AND EXISTS (SELECT 1 FROM message_keys k WHERE k.message = m.id AND k.key_id = ? AND "
        "k.value" +
        compare + ")";
    where.values.push_back(std::to_string(k->keyId));
    where.values.push_back(value);
  }
  return true;
}

// The row after which the portion starts; 0 from the beginning (or the end, descending).
bool startPosition(const char* startKey, std::int64_t& row) {
  row = 0;
  std::string key = fieldText(startKey, XKD_START_KEY_SIZE);
  // A key made up only of 0x01 or only of 0xFF bytes means no position, just like an empty one.
  if (key.empty() || key.find_first_not_of('\x01') == std::string::npos ||
      key.find_first_not_of('\xFF') == std::string::npos)
    return true;
  if (key.size() != 21 || key[0] != 'P' ||
      key.find_first_not_of("0123456789", 1) != std::string::npos)
    return false;
  // Twenty digits can exceed 64 bits; from_chars then reports an error and the key is refused.
  // "P", eighteen zeros and "42" give row 42.
  auto [end, error] = std::from_chars(key.data() + 1, key.data() + key.size(), row);
  return error == std::errc() && end == key.data() + key.size();
}

// The index moves on in the caller, so several groups of values can be bound one after the other.
void bindAll(Statement& s, const std::vector<std::string>& values, int& index) {
  for (const std::string& v : values) s.bind(index++, v);
}

} // namespace

KYT_EXTERN_C int32_t XKDMsgList(PSQUEUENAME functions, PSKEYSEARCH keys, uint16_t mode,
                                uint16_t /*sort*/, char* startKey, int32_t maximum, uint32_t* found,
                                char* headers, PSMSGLISTENTRY* entries) {
  return signedOnCall([&](Server& s) -> std::int32_t {
    if (!startKey || !found || !headers || !entries) return XKD_RC_INVALID_ARGUMENT;
    *entries = nullptr;
    std::vector<std::string> selected;
    for (PSQUEUENAME f = functions; f; f = f->next) {
      std::string id = QOR_TEXT(f->name);
      // One function the user does not hold fails the whole call instead of being left out.
      if (!userHasFunction(s.db, s.user, id)) return XKD_RC_UNKNOWN_FUNCTION;
      selected.push_back(id);
    }
    // Without a function list the search covers all functions of the user.
    if (!functions) selected = userFunctions(s.db, s.user);
    Condition where;
    if (!keyConditions(keys, where)) return XKD_RC_INVALID_SEARCH;
    std::int64_t position = 0;
    if (!startPosition(startKey, position)) return XKD_RC_INVALID_SEARCH;

    // For a user without functions this becomes IN (), which SQLite accepts and which matches
    // nothing.
    std::string in = " WHERE m.function IN (";
    for (std::size_t i = 0; i < selected.size(); ++i) in += i ? ", ?" : "?";
    in += ")";
    bool descending = mode == 0;

    // Counts without the start position, so found is the total of the search and not what is left
    // after this portion.
    Statement count(s.db, "SELECT COUNT(*) FROM messages m" + in + where.sql);
    int index = 1;
    bindAll(count, selected, index);
    bindAll(count, where.values, index);
    count.step();
    *found = static_cast<uint32_t>(count.integer(0));

    std::memset(headers, 0, XKD_HEADERS_SIZE);
    // The range keeps the offset below within five headers: position 1 goes to offset 0, position
    // 5 to 4 * XKD_HEADER_SIZE.
    Statement h(s.db, "SELECT position, text FROM list_headers WHERE position BETWEEN 1 AND 5");
    while (h.step())
      copyField(headers + XKD_HEADER_SIZE * (h.integer(0) - 1), XKD_HEADER_SIZE, h.text(1));

    std::string sql =
        "SELECT m.id, m.function, m.msg_id, m.last_user, m.type, m.created, m.origin FROM messages "
        "m" +
        in + where.sql;
    // The extra ? exists only with a position, so the bind further down must test the same
    // condition.
    if (position > 0) sql += descending ? " AND m.id < ?" : " AND m.id > ?";
    sql += descending ? " ORDER BY m.id DESC LIMIT ?" : " ORDER BY m.id ASC LIMIT ?";
    Statement q(s.db, sql);
    index = 1;
    bindAll(q, selected, index);
    bindAll(q, where.values, index);
    if (position > 0) q.bind(index++, position);
    // A negative LIMIT means no limit in SQLite, so negative maximums become 0: no entries, but
    // the count and headers are still filled.
    q.bind(index, std::int64_t{maximum > 0 ? maximum : 0});

    ChainBuilder<SMSGLISTENTRY> list(freeMessageList);
    std::int64_t last = 0;
    while (q.step()) {
      PSMSGLISTENTRY e = list.add();
      last = q.integer(0);
      QOR_COPY(e->function, q.text(1));
      QOR_COPY(e->messageId, q.text(2));
      QOR_COPY(e->lastUser, q.text(3));
      QOR_COPY(e->info[0], q.text(4));
      // Cuts the seconds: "2024-05-17 09:30:45" shows as "2024-05-17 09:30".
      QOR_COPY(e->info[3], q.text(5).substr(0, 16));
      QOR_COPY(e->info[4], q.text(6));
      ChainBuilder<SKEYVALUE> values;
      Statement k(s.db, "SELECT key_id, value FROM message_keys WHERE message = ? ORDER BY key_id");
      k.bind(1, last);
      while (k.step()) {
        PSKEYVALUE v = values.add();
        e->keys = values.first;
        v->keyId = static_cast<uint16_t>(k.integer(0));
        QOR_COPY(v->value, k.text(1));
        // Keys 1 and 2, the reference and the currency with amount from storeKeys, also fill their
        // columns in the list.
        if (v->keyId == 1) QOR_COPY(e->info[1], k.text(1));
        if (v->keyId == 2) QOR_COPY(e->info[2], k.text(1));
      }
    }
    // An empty portion leaves the start key as it was, so the caller keeps its place and does not
    // start over.
    if (last > 0) {
      char key[XKD_START_KEY_SIZE];
      std::snprintf(key, sizeof key, "P%020lld", static_cast<long long>(last));
      copyField(startKey, XKD_START_KEY_SIZE, key);
    }
    *entries = list.release();
    return XKD_RC_OK;
  });
}

KYT_EXTERN_C int32_t XKDFreeQueues(PSQUEUENAME list) {
  freeChain(list);
  return XKD_RC_OK;
}

KYT_EXTERN_C int32_t XKDFreeKeySearchList(PSKEYSEARCH list) {
  freeChain(list);
  return XKD_RC_OK;
}

KYT_EXTERN_C int32_t XKDFreeMsgList(PSMSGLISTENTRY list) {
  freeMessageList(list);
  return XKD_RC_OK;
}
