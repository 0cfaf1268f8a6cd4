// One message row, its server-filled related data and its search keys.
#include "MessageStore.h"

#include "../common/ServerDir.h"
#include "Server.h"
#include "Store.h"

#include <cstdio>
#include <cstring>

namespace qor {

// The value of a body field such as ":20:" up to the end of its line.
static std::string fieldValue(const std::string& body, const char* tag) {
  // Takes the first occurrence of the tag; a missing tag gives an empty value, and a last line
  // without a line end runs to the end of the body.
  std::size_t at = body.find(tag);
  if (at == std::string::npos) return {};
  at += std::strlen(tag);
  std::size_t end = body.find_first_of("\r\n", at);
  return body.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

void storeKeys(sqlite3* db, std::int64_t row, const std::string& body, const std::string& type) {
  // Old keys go first, so the same routine serves a new message and a changed one.
  Statement(db, "DELETE FROM message_keys WHERE message = ?").bind(1, row).run();
  std::string amountField = fieldValue(body, ":32A:");
  // A body with ":32A:240517EUR1000,00" gives key 3 "240517" and key 2 "EUR1000,00". The size test
  // is needed because substr throws when its start lies past the end of a shorter value.
  const std::string values[4] = {type.substr(0, 6), fieldValue(body, ":20:").substr(0, 16),
                                 amountField.size() > 6 ? amountField.substr(6, 16) : std::string(),
                                 amountField.substr(0, 6)};
  for (int id = 0; id < 4; ++id) {
    // An empty value gets no row, so a search on that key does not find the message.
    if (values[id].empty()) continue;
    Statement(db, "INSERT INTO message_keys (message, key_id, value) VALUES (?, ?, ?)")
        .bind(1, row)
        .bind(2, std::int64_t{id})
        .bind(3, values[id])
        .run();
  }
}

void fillServerFields(SMSGRDATA& data, const std::string& messageId, const std::string& user) {
  std::string now = nowText(); // YYYY-MM-DD HH:MM:SS
  QOR_COPY(data.mid, messageId);
  // Padded with blanks to its full width and without a terminator; a longer user name is cut.
  std::memset(data.usr, ' ', sizeof data.usr);
  std::memcpy(data.usr, user.data(), user.size() < sizeof data.usr ? user.size() : sizeof data.usr);
  // Drops the separators: "2024-05-17 09:30:45" becomes "20240517093045".
  std::string compact = now.substr(0, 4) + now.substr(5, 2) + now.substr(8, 2) + now.substr(11, 2) +
                        now.substr(14, 2) + now.substr(17, 2);
  QOR_COPY(data.dat, compact);
  QOR_COPY(data.mdt, now.substr(0, 10));
  QOR_COPY(data.mtm, now.substr(11, 8));
}

// With "2024-05-17 09:30:45" and 42 the id is "20240517093045-0000000042". The pieces are taken at
// fixed offsets, so now must have the full form.
std::string messageIdAt(const std::string& now, std::int64_t number) {
  char id[XKD_MESSAGE_ID_SIZE];
  std::snprintf(id, sizeof id, "%.4s%.2s%.2s%.2s%.2s%.2s-%010lld", now.c_str(), now.c_str() + 5,
                now.c_str() + 8, now.c_str() + 11, now.c_str() + 14, now.c_str() + 17,
                static_cast<long long>(number));
  return id;
}

// Writes the row twice, because the message id contains the row number, which is known only after
// the insert. data is a copy, so the caller's record does not get the server's fields. The callers
// in Messages.cpp hold a transaction around both writes.
StoredMessage insertMessage(sqlite3* db, const std::string& function, const std::string& body,
                            SMSGRDATA data, const SMSGENV& envelope, const SMSGTYPE& type,
                            const std::string& user, const std::string& origin) {
  std::string now = nowText();
  Statement insert(
      db,
      "INSERT INTO messages (function, body, rdata, env, application, category, type, last_user, "
      "created, origin) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
  insert.bind(1, function)
      .bind(2, body)
      .bindBlob(3, &data, sizeof data)
      .bindBlob(4, &envelope, sizeof envelope);
  insert.bind(5, QOR_TEXT(type.application))
      .bind(6, QOR_TEXT(type.category))
      .bind(7, QOR_TEXT(type.type));
  insert.bind(8, user).bind(9, now).bind(10, origin).run();
  StoredMessage stored;
  // Must be read before storeKeys, whose own inserts change the last row id.
  stored.row = lastRowId(db);
  stored.messageId = messageIdAt(now, stored.row);
  fillServerFields(data, stored.messageId, user);
  Statement(db, "UPDATE messages SET msg_id = ?, rdata = ? WHERE id = ?")
      .bind(1, stored.messageId)
      .bindBlob(2, &data, sizeof data)
      .bind(3, stored.row)
      .run();
  storeKeys(db, stored.row, body, QOR_TEXT(type.type));
  return stored;
}

void updateMessage(sqlite3* db, std::int64_t row, const std::string& body, SMSGRDATA data,
                   const SMSGENV& envelope, const SMSGTYPE* type, const std::string& user) {
  std::string messageId;
  std::string typeName;
  {
    Statement q(db, "SELECT msg_id, type FROM messages WHERE id = ?");
    q.bind(1, row);
    // The exception leaves the caller before its commit.
    if (!q.step()) throw StoreError("message vanished");
    messageId = q.text(0);
    typeName = q.text(1);
  }
  // Puts the stored id back into the record, so a caller cannot change it through data.
  fillServerFields(data, messageId, user);
  Statement(db, "UPDATE messages SET body = ?, rdata = ?, env = ?, last_user = ? WHERE id = ?")
      .bind(1, body)
      .bindBlob(2, &data, sizeof data)
      .bindBlob(3, &envelope, sizeof envelope)
      .bind(4, user)
      .bind(5, row)
      .run();
  // An all-empty type record keeps the stored type.
  if (type && (type->application[0] || type->category[0] || type->type[0])) {
    // The keys below must follow the type just given, not the one read above.
    typeName = QOR_TEXT(type->type);
    Statement(db, "UPDATE messages SET application = ?, category = ?, type = ? WHERE id = ?")
        .bind(1, QOR_TEXT(type->application))
        .bind(2, QOR_TEXT(type->category))
        .bind(3, typeName)
        .bind(4, row)
        .run();
  }
  // Comes last because key 0 needs the final type, whether new or kept.
  storeKeys(db, row, body, typeName);
}

} // namespace qor
