// Messages: reading with and without the lock, storing, replacing, adding, requeueing, routing,
// moving, authenticating, deleting and copying to a print queue. Every change is one transaction.
#include "../common/ServerDir.h"
#include "Access.h"
#include "MessageStore.h"
#include "Server.h"
#include "Store.h"
#include "Tokens.h"

#include <qor/qorclapi.h>

#include <cstdlib>
#include <cstring>

using namespace qor;

namespace {

struct MessageRow {
  std::int64_t row = 0;
  std::string function, messageId, body;
};

bool readMessage(sqlite3* db, std::int64_t row, MessageRow& m, char** body, PSMSGRDATA data,
                 PSMSGENV envelope) {
  Statement q(db, "SELECT id, function, msg_id, body, rdata, env FROM messages WHERE id = ?");
  q.bind(1, row);
  if (!q.step()) return false;
  m = {q.integer(0), q.text(1), q.text(2), q.text(3)};
  if (data) q.blob(4, data, sizeof *data);
  if (envelope) q.blob(5, envelope, sizeof *envelope);
  if (body) {
    *body = static_cast<char*>(std::malloc(m.body.size() + 1));
    if (!*body) throw std::bad_alloc();
    std::memcpy(*body, m.body.c_str(), m.body.size() + 1);
  }
  return true;
}

std::string auditText(const char* text) { return text ? std::string(text) : std::string(); }

void audit(sqlite3* db, const std::string& user, const std::string& messageId, const char* action,
           PSAUDITINFO info) {
  Statement(
      db,
      "INSERT INTO audit (msg_id, user, action, process, destination, function, completion, at) "
      "VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
      .bind(1, messageId)
      .bind(2, user)
      .bind(3, action)
      .bind(4, auditText(info ? info->process : nullptr))
      .bind(5, auditText(info ? info->destination : nullptr))
      .bind(6, auditText(info ? info->function : nullptr))
      .bind(7, auditText(info ? info->completion : nullptr))
      .bind(8, nowText())
      .run();
}

void setTargets(char* targets, const std::string& function) {
  if (!targets) return;
  std::memset(targets, 0, XKD_TARGETS_SIZE);
  copyField(targets, XKD_TARGET_SIZE, function);
}

// The words a routed message carries in its related data that keep it from going on.
constexpr const char* cancelWord = "CANCEL";
constexpr const char* incompleteWord = "INCOMPLT";
// Where a cancelled message is kept for the audit: a function nobody is granted, so it shows in
// no list. A store made before it was seeded gets it here.
constexpr const char* cancelledFunction = "CANCELED";

std::string cancelledLanding(sqlite3* db) {
  Statement(db, "INSERT OR IGNORE INTO functions (id, info, route_to) VALUES (?, ?, '')")
      .bind(1, std::string(cancelledFunction))
      .bind(2, std::string("Cancelled messages kept for the audit"))
      .run();
  return cancelledFunction;
}

// The function a message lands in: the given one, or, when routed, where its routing word sends
// it: the cancel word out of every work queue, the incomplete word back to the function it was
// saved from, any other word on to the function's route target.
std::string landing(sqlite3* db, const std::string& function, std::int32_t route,
                    const SMSGRDATA& data) {
  if (route != 1) return function;
  std::string word = QOR_TEXT(data.mok);
  word.erase(word.find_last_not_of(' ') + 1);
  if (word == cancelWord) return cancelledLanding(db);
  if (word == incompleteWord) return function;
  std::string target = routeTarget(db, function);
  return target.empty() ? function : target;
}

// A token of this session that holds the lock of a stored message.
std::int32_t lockedToken(Server& s, uint32_t token, Token& t) {
  if (!findToken(s.db, s.session, token, t) || !t.locked || t.message == 0)
    return XKD_RC_STALE_TOKEN;
  return XKD_RC_OK;
}

// The stored message whose lock a token of this session holds, read without its texts.
std::int32_t lockedMessage(Server& s, uint32_t token, Token& t, MessageRow& m) {
  if (std::int32_t rc = lockedToken(s, token, t); rc != XKD_RC_OK) return rc;
  readMessage(s.db, t.message, m, nullptr, nullptr, nullptr);
  return XKD_RC_OK;
}

void moveTo(sqlite3* db, std::int64_t row, const std::string& function) {
  Statement(db, "UPDATE messages SET function = ? WHERE id = ?")
      .bind(1, function)
      .bind(2, row)
      .run();
}

} // namespace

KYT_EXTERN_C int32_t XKDGetMsg(const char* function, const char* messageId, int32_t lock,
                               PSAUDITINFO info, char** body, PSMSGRDATA data, PSMSGENV envelope,
                               uint32_t* token) {
  return signedOnCall([&](Server& s) -> std::int32_t {
    if (!function || !messageId || !body || !data || !envelope || !token ||
        (lock != 0 && lock != 1))
      return XKD_RC_INVALID_ARGUMENT;
    *body = nullptr;
    std::string fid = fieldText(function, 9);
    if (!userHasFunction(s.db, s.user, fid)) return XKD_RC_UNKNOWN_FUNCTION;
    Transaction t(s.db);
    std::int64_t row = 0;
    {
      Statement q(s.db, "SELECT id FROM messages WHERE msg_id = ? AND function = ?");
      q.bind(1, fieldText(messageId, XKD_MESSAGE_ID_SIZE)).bind(2, fid);
      if (!q.step()) return XKD_RC_UNKNOWN_MESSAGE;
      row = q.integer(0);
    }
    // Only a locking read gives a token: the caller takes any token for a lock it must give back.
    std::uint32_t drawn = 0;
    if (lock == 1) {
      std::int32_t rc = lockMessage(s.db, s.session, row, drawn);
      if (rc != XKD_RC_OK) return rc;
    }
    MessageRow m;
    readMessage(s.db, row, m, body, data, envelope);
    if (lock == 1) audit(s.db, s.user, m.messageId, "LOCK", info);
    try {
      t.commit();
    } catch (...) {
      std::free(*body);
      *body = nullptr;
      throw;
    }
    *token = drawn;
    return XKD_RC_OK;
  });
}

KYT_EXTERN_C int32_t XKDCreateMsg(PSMSGRDATA data, uint32_t* token) {
  return signedOnCall([&](Server& s) -> std::int32_t {
    if (!data || !token) return XKD_RC_INVALID_ARGUMENT;
    Transaction t(s.db);
    std::uint32_t drawn = newToken(s.db, s.session, 0, false);
    t.commit();
    std::memset(data, 0, sizeof *data);
    data->envelopeType = 2;
    // Stamped as a stored message is. The id names the reservation, so the client can place
    // its routing word after it; the store gives the message its own id and reports it.
    fillServerFields(*data, messageIdAt(nowText(), drawn), s.user);
    *token = drawn;
    return XKD_RC_OK;
  });
}

static std::int32_t storeNew(Server& s, const char* function, const char* body, PSMSGRDATA data,
                             PSMSGENV envelope, int32_t route, PSAUDITINFO info, PSMSGTYPE type,
                             char* messageId, char* targets, const char* action,
                             std::uint32_t consumedToken) {
  if (!function || !body || !data || !envelope || !type || !messageId)
    return XKD_RC_INVALID_ARGUMENT;
  std::string fid = fieldText(function, 9);
  if (!userHasFunction(s.db, s.user, fid)) return XKD_RC_UNKNOWN_FUNCTION;
  Transaction t(s.db);
  std::string target = landing(s.db, fid, route, *data);
  StoredMessage stored = insertMessage(s.db, target, body, *data, *envelope, *type, s.user, fid);
  audit(s.db, s.user, stored.messageId, action, info);
  if (consumedToken) dropToken(s.db, consumedToken);
  t.commit();
  copyField(messageId, XKD_MESSAGE_ID_SIZE, stored.messageId);
  setTargets(targets, target);
  return XKD_RC_OK;
}

KYT_EXTERN_C int32_t XKDPutMsg(const char* function, const char* body, PSMSGRDATA data,
                               PSMSGENV envelope, int32_t route, PSAUDITINFO info, PSMSGTYPE type,
                               char* messageId, char* targets) {
  return signedOnCall([&](Server& s) -> std::int32_t {
    return storeNew(s, function, body, data, envelope, route, info, type, messageId, targets, "PUT",
                    0);
  });
}

// Adds a message under a token: the token of a new message (GETNEWMESSAGE) is used up by it; the
// token of a stored message stays as it was.
KYT_EXTERN_C int32_t XKDAddMsg(uint32_t token, const char* function, const char* body,
                               PSMSGRDATA data, PSMSGENV envelope, int32_t route, PSAUDITINFO info,
                               PSMSGTYPE type, char* messageId, char* targets) {
  return signedOnCall([&](Server& s) -> std::int32_t {
    Token t;
    if (!findToken(s.db, s.session, token, t)) return XKD_RC_STALE_TOKEN;
    return storeNew(s, function, body, data, envelope, route, info, type, messageId, targets, "ADD",
                    t.message == 0 ? token : 0);
  });
}

KYT_EXTERN_C int32_t XKDGetMsgData(uint32_t token, char** body, PSMSGRDATA data,
                                   PSMSGENV envelope) {
  return signedOnCall([&](Server& s) -> std::int32_t {
    if (!body || !data || !envelope) return XKD_RC_INVALID_ARGUMENT;
    *body = nullptr;
    Token t;
    if (!findToken(s.db, s.session, token, t) || t.message == 0) return XKD_RC_STALE_TOKEN;
    MessageRow m;
    return readMessage(s.db, t.message, m, body, data, envelope) ? XKD_RC_OK : XKD_RC_STALE_TOKEN;
  });
}

KYT_EXTERN_C int32_t XKDReplaceMsg(uint32_t token, const char* body, PSMSGRDATA data,
                                   PSMSGENV envelope, int32_t route, PSAUDITINFO info,
                                   PSMSGTYPE type, char* targets) {
  return signedOnCall([&](Server& s) -> std::int32_t {
    if (!body || !data || !envelope) return XKD_RC_INVALID_ARGUMENT;
    Transaction tr(s.db);
    Token t;
    MessageRow m;
    if (std::int32_t rc = lockedMessage(s, token, t, m); rc != XKD_RC_OK) return rc;
    updateMessage(s.db, t.message, body, *data, *envelope, type, s.user);
    std::string target = landing(s.db, m.function, route, *data);
    if (target != m.function) moveTo(s.db, t.message, target);
    // Replacing ends the hold, routed or not: the caller forgets the token with its answer.
    dropToken(s.db, token);
    audit(s.db, s.user, m.messageId, "REPLACE", info);
    tr.commit();
    setTargets(targets, target);
    return XKD_RC_OK;
  });
}

// Requeueing puts the message at the end of its function as a new queue element with a new id.
KYT_EXTERN_C int32_t XKDRequeueMsg(uint32_t token, const char* body, PSMSGRDATA data,
                                   PSMSGENV envelope, PSAUDITINFO info, PSMSGTYPE type,
                                   char* messageId) {
  return signedOnCall([&](Server& s) -> std::int32_t {
    if (!body || !data || !envelope || !messageId) return XKD_RC_INVALID_ARGUMENT;
    Transaction tr(s.db);
    Token t;
    MessageRow m;
    if (std::int32_t rc = lockedMessage(s, token, t, m); rc != XKD_RC_OK) return rc;
    SMSGTYPE stored{};
    {
      Statement q(s.db, "SELECT application, category, type, origin FROM messages WHERE id = ?");
      q.bind(1, t.message);
      q.step();
      QOR_COPY(stored.application, q.text(0));
      QOR_COPY(stored.category, q.text(1));
      QOR_COPY(stored.type, q.text(2));
    }
    const SMSGTYPE& useType =
        type && (type->application[0] || type->category[0] || type->type[0]) ? *type : stored;
    StoredMessage fresh =
        insertMessage(s.db, m.function, body, *data, *envelope, useType, s.user, m.function);
    Statement(s.db, "DELETE FROM messages WHERE id = ?")
        .bind(1, t.message)
        .run(); // its tokens go with it
    audit(s.db, s.user, m.messageId, "REQUEUE", info);
    tr.commit();
    copyField(messageId, XKD_MESSAGE_ID_SIZE, fresh.messageId);
    return XKD_RC_OK;
  });
}

KYT_EXTERN_C int32_t XKDReleaseMsg(uint32_t token) {
  return signedOnCall([&](Server& s) -> std::int32_t {
    Transaction tr(s.db);
    Token t;
    if (!findToken(s.db, s.session, token, t)) return XKD_RC_STALE_TOKEN;
    dropToken(s.db, token);
    tr.commit();
    return XKD_RC_OK;
  });
}

KYT_EXTERN_C int32_t XKDRouteMsg(uint32_t token, PSAUDITINFO info, char* targets) {
  return signedOnCall([&](Server& s) -> std::int32_t {
    Transaction tr(s.db);
    Token t;
    MessageRow m;
    if (std::int32_t rc = lockedToken(s, token, t); rc != XKD_RC_OK) return rc;
    SMSGRDATA data{};
    readMessage(s.db, t.message, m, nullptr, &data, nullptr);
    std::string target = landing(s.db, m.function, 1, data);
    moveTo(s.db, t.message, target);
    dropToken(s.db, token);
    audit(s.db, s.user, m.messageId, "ROUTE", info);
    tr.commit();
    setTargets(targets, target);
    return XKD_RC_OK;
  });
}

KYT_EXTERN_C int32_t XKDMoveMsg(uint32_t token, const char* function, char* messageId) {
  return signedOnCall([&](Server& s) -> std::int32_t {
    if (!function) return XKD_RC_INVALID_ARGUMENT;
    std::string target = fieldText(function, 9);
    Transaction tr(s.db);
    Token t;
    if (std::int32_t rc = lockedToken(s, token, t); rc != XKD_RC_OK) return rc;
    if (!userHasQueue(s.db, s.user, 'M', target) || !functionExists(s.db, target))
      return XKD_RC_UNKNOWN_QUEUE;
    MessageRow m;
    readMessage(s.db, t.message, m, nullptr, nullptr, nullptr);
    moveTo(s.db, t.message, target);
    dropToken(s.db, token);
    audit(s.db, s.user, m.messageId, "MOVE", nullptr);
    tr.commit();
    if (messageId) copyField(messageId, XKD_MESSAGE_ID_SIZE, m.messageId);
    return XKD_RC_OK;
  });
}

// Marks the message authenticated (mode 1, result 1) or failed (mode 0, result 0); it stays where
// it is, and the lock ends.
KYT_EXTERN_C int32_t XKDAuthenticateMsg(uint32_t token, uint16_t mode, char* targets,
                                        uint32_t* result) {
  return signedOnCall([&](Server& s) -> std::int32_t {
    if (!result || mode > 1) return XKD_RC_INVALID_ARGUMENT;
    Transaction tr(s.db);
    Token t;
    MessageRow m;
    if (std::int32_t rc = lockedMessage(s, token, t, m); rc != XKD_RC_OK) return rc;
    Statement(s.db, "UPDATE messages SET authenticated = ? WHERE id = ?")
        .bind(1, std::int64_t{mode})
        .bind(2, t.message)
        .run();
    dropToken(s.db, token); // the caller forgets the token with the answer
    audit(s.db, s.user, m.messageId, mode ? "AUTHENTICATE" : "MARKASFAILED", nullptr);
    tr.commit();
    *result = mode;
    setTargets(targets, m.function);
    return XKD_RC_OK;
  });
}

KYT_EXTERN_C int32_t XKDDelMsg(uint32_t token) {
  return signedOnCall([&](Server& s) -> std::int32_t {
    Transaction tr(s.db);
    Token t;
    MessageRow m;
    if (std::int32_t rc = lockedMessage(s, token, t, m); rc != XKD_RC_OK) return rc;
    Statement(s.db, "DELETE FROM messages WHERE id = ?").bind(1, t.message).run();
    audit(s.db, s.user, m.messageId, "DELETE", nullptr);
    tr.commit();
    return XKD_RC_OK;
  });
}

// Copies the message into a print queue; the token is used up, since its caller never sees it.
KYT_EXTERN_C int32_t XKDCopyMsg(uint32_t token, const char* printQueue, char* messageId) {
  return signedOnCall([&](Server& s) -> std::int32_t {
    if (!printQueue) return XKD_RC_INVALID_ARGUMENT;
    std::string queue = fieldText(printQueue, 9);
    Transaction tr(s.db);
    Token t;
    if (!findToken(s.db, s.session, token, t) || t.message == 0) return XKD_RC_STALE_TOKEN;
    if (!userHasQueue(s.db, s.user, 'P', queue)) return XKD_RC_UNKNOWN_QUEUE;
    MessageRow m;
    readMessage(s.db, t.message, m, nullptr, nullptr, nullptr);
    Statement(s.db, "INSERT INTO print_jobs (queue, msg_id, user, body, at) VALUES (?, ?, ?, ?, ?)")
        .bind(1, queue)
        .bind(2, m.messageId)
        .bind(3, s.user)
        .bind(4, m.body)
        .bind(5, nowText())
        .run();
    dropToken(s.db, token);
    audit(s.db, s.user, m.messageId, "PRINT", nullptr);
    tr.commit();
    if (messageId) copyField(messageId, XKD_MESSAGE_ID_SIZE, m.messageId);
    return XKD_RC_OK;
  });
}

KYT_EXTERN_C int32_t XKDFreeString(char* text) {
  std::free(text);
  return XKD_RC_OK;
}
