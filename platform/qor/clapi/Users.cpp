// Sign-on, sign-off, password change and the message type list.
#include "../common/ServerDir.h"
#include "Chains.h"
#include "Passwords.h"
#include "Server.h"
#include "Store.h"

#include <qor/qorclapi.h>

#include <unistd.h>

using namespace qor;

namespace qor {
void endSignedOnSession(Server& s);
}

namespace {

struct UserRow {
  std::string id, hash, name, origin, language;
};

bool findUser(sqlite3* db, const std::string& id, UserRow& row) {
  Statement q(db, "SELECT id, hash, name, origin, language FROM users WHERE id = ?");
  q.bind(1, id);
  if (!q.step()) return false;
  row = {q.text(0), q.text(1), q.text(2), q.text(3), q.text(4)};
  return true;
}

// The user, when the password is theirs. Unknown users and wrong passwords are not told apart.
bool authenticate(sqlite3* db, const char* userId, const char* password, UserRow& row) {
  if (!userId || !password) return false;
  std::string id = fieldText(userId, 9);
  if (!findUser(db, id, row)) {
    static const std::string unknown = hashPassword("-"); // an unknown user costs the same time
    passwordMatches(fieldText(password, 9), unknown);
    return false;
  }
  return passwordMatches(fieldText(password, 9), row.hash);
}

} // namespace

KYT_EXTERN_C int32_t XKDChangePassword(char* userId, const char* password,
                                       const char* newPassword) {
  return startedCall([&](Server& s) -> std::int32_t {
    UserRow row;
    if (!authenticate(s.db, userId, password, row)) return XKD_RC_SIGNON_REFUSED;
    std::string fresh = newPassword ? fieldText(newPassword, 9) : std::string();
    if (fresh.empty() || fresh == fieldText(password, 9)) return XKD_RC_PASSWORD_REFUSED;
    std::string hash = hashPassword(fresh);
    Transaction t(s.db);
    Statement(s.db, "UPDATE users SET hash = ? WHERE id = ?").bind(1, hash).bind(2, row.id).run();
    t.commit();
    return XKD_RC_OK;
  });
}

KYT_EXTERN_C int32_t XKDSignOn(char* userId, const char* password, const char* client,
                               uint32_t* session, char* origin, char* userName, char* language) {
  return startedCall([&](Server& s) -> std::int32_t {
    if (!origin || !userName || !language) return XKD_RC_INVALID_ARGUMENT;
    UserRow row;
    if (!authenticate(s.db, userId, password, row)) return XKD_RC_SIGNON_REFUSED;
    Transaction t(s.db);
    endDeadSessions(s.db);
    if (s.session != 0)
      Statement(s.db, "DELETE FROM sessions WHERE id = ?").bind(1, s.session).run();
    Statement(s.db,
              "INSERT INTO sessions (pid, user, client, started, process) VALUES (?, ?, ?, ?, ?)")
        .bind(1, std::int64_t{::getpid()})
        .bind(2, row.id)
        .bind(3, client ? std::string_view(client) : std::string_view())
        .bind(4, nowText())
        .bind(5, processStamp(::getpid()))
        .run();
    std::int64_t id = lastRowId(s.db);
    t.commit();
    s.session = id;
    s.user = row.id;
    copyField(userId, 9, row.id); // the stored spelling
    copyField(origin, 13, row.origin);
    copyField(userName, 65, row.name);
    copyField(language, 9, row.language);
    if (session) *session = static_cast<uint32_t>(id);
    return XKD_RC_OK;
  });
}

KYT_EXTERN_C int32_t XKDSignOff(void) {
  return signedOnCall([](Server& s) -> std::int32_t {
    endSignedOnSession(s);
    return XKD_RC_OK;
  });
}

KYT_EXTERN_C int32_t XKDQueryMessageTypeList(PSMTAPPLICATION* list) {
  return signedOnCall([&](Server& s) -> std::int32_t {
    if (!list) return XKD_RC_INVALID_ARGUMENT;
    *list = nullptr;
    ChainBuilder<SMTAPPLICATION> applications(freeMessageTypes);
    ChainBuilder<SMTCATEGORY> categories;
    ChainBuilder<SMTTYPE> types;
    std::string application, category;
    Statement q(s.db,
                "SELECT application, category, type FROM message_types ORDER BY application, "
                "category, position");
    while (q.step()) {
      if (!applications.last || q.text(0) != application) {
        application = q.text(0);
        QOR_COPY(applications.add()->application, application);
        categories = ChainBuilder<SMTCATEGORY>{};
        category.clear();
      }
      if (!categories.last || q.text(1) != category) {
        category = q.text(1);
        QOR_COPY(categories.add()->category, category);
        if (!applications.last->categories) applications.last->categories = categories.first;
        types = ChainBuilder<SMTTYPE>{};
      }
      QOR_COPY(types.add()->type, q.text(2));
      if (!categories.last->types) categories.last->types = types.first;
    }
    *list = applications.release();
    return XKD_RC_OK;
  });
}

KYT_EXTERN_C int32_t XKDFreeMessageTypeList(PSMTAPPLICATION list) {
  freeMessageTypes(list);
  return XKD_RC_OK;
}
