// Storing one message with its search keys; shared by the message calls and the seed.
#pragma once

#include <qor/qorclapi.h>

#include <cstdint>
#include <string>

struct sqlite3;

namespace qor {

struct StoredMessage {
  std::int64_t row = 0;
  std::string messageId;
};

// The server's own fields of the related data: MID, the user USR with the time of the change
// DAT, and MDT and MTM. A user is never written without the time of the change.
void fillServerFields(SMSGRDATA& data, const std::string& messageId, const std::string& user);
// A message id: the time given (YYYY-MM-DD HH:MM:SS), a dash and the number in ten digits.
std::string messageIdAt(const std::string& now, std::int64_t number);
// Adds a message to a function. The server fills MID, USR, DAT, MDT and MTM of the related data.
StoredMessage insertMessage(sqlite3* db, const std::string& function, const std::string& body,
                            SMSGRDATA data, const SMSGENV& envelope, const SMSGTYPE& type,
                            const std::string& user, const std::string& origin);
// Replaces body, records and type of a stored message and renews its keys.
void updateMessage(sqlite3* db, std::int64_t row, const std::string& body, SMSGRDATA data,
                   const SMSGENV& envelope, const SMSGTYPE* type, const std::string& user);
// Search keys of a message: 0 type, 1 reference (":20:"), 2 currency and amount, 3 value date
// (":32A:").
void storeKeys(sqlite3* db, std::int64_t row, const std::string& body, const std::string& type);

} // namespace qor
