// Templates of a function: the list, reading with and without the lock, storing, replacing,
// releasing and deleting. A template lock is a token "T" and seven digits, held by one session.
#include "../common/ServerDir.h"
#include "Access.h"
#include "Chains.h"
#include "Server.h"
#include "Store.h"

#include <qor/qorclapi.h>

#include <cstdio>
#include <cstring>

using namespace qor;

namespace {

std::string drawTemplateToken(sqlite3* db) {
  std::int64_t next = 1;
  {
    Statement q(db, "SELECT value FROM meta WHERE name = 'next_template_token'");
    if (q.step()) next = q.integer(0);
  }
  char token[16];
  for (;;) {
    if (next < 1 || next > 9999999) next = 1;
    std::snprintf(token, sizeof token, "T%07lld", static_cast<long long>(next));
    Statement used(db, "SELECT 1 FROM template_tokens WHERE token = ?");
    used.bind(1, token);
    if (!used.step()) break;
    ++next;
  }
  Statement(db, "INSERT OR REPLACE INTO meta (name, value) VALUES ('next_template_token', ?)")
      .bind(1, next + 1)
      .run();
  return token;
}

// The template row a token of this session holds; 0 when none.
std::int64_t heldTemplate(Server& s, const char* token) {
  if (!token) return 0;
  Statement q(s.db, "SELECT template FROM template_tokens WHERE token = ? AND session = ?");
  q.bind(1, fieldText(token, XKD_TEMPLATE_TOKEN_SIZE)).bind(2, s.session);
  return q.step() ? q.integer(0) : 0;
}

void dropTemplateToken(sqlite3* db, const char* token) {
  Statement(db, "DELETE FROM template_tokens WHERE token = ?")
      .bind(1, fieldText(token, XKD_TEMPLATE_TOKEN_SIZE))
      .run();
}

void readTemplate(sqlite3* db, std::int64_t row, PSTMPLINFO info, PSMSGTYPE type, PSTMPLDATA data,
                  char* area) {
  Statement q(db,
              "SELECT template_id, info, application, category, type, body, telex FROM templates "
              "WHERE id = ?");
  q.bind(1, row);
  if (!q.step()) throw StoreError("template vanished");
  std::memset(info, 0, sizeof *info);
  QOR_COPY(info->id, q.text(0));
  QOR_COPY(info->info, q.text(1));
  std::memset(type, 0, sizeof *type);
  QOR_COPY(type->application, q.text(2));
  QOR_COPY(type->category, q.text(3));
  QOR_COPY(type->type, q.text(4));
  std::memset(data, 0, sizeof *data);
  QOR_COPY(data->body, q.text(5));
  q.blob(6, &data->telex, sizeof data->telex);
  if (area) std::memset(area, 0, XKD_TEMPLATE_AREA_SIZE);
}

} // namespace

KYT_EXTERN_C int32_t XKDGetTemplateList(const char* function, PSTEMPLATELISTENTRY* list) {
  return signedOnCall([&](Server& s) -> std::int32_t {
    if (!function || !list) return XKD_RC_INVALID_ARGUMENT;
    *list = nullptr;
    std::string fid = fieldText(function, 9);
    if (!userHasFunction(s.db, s.user, fid)) return XKD_RC_UNKNOWN_FUNCTION;
    ChainBuilder<STEMPLATELISTENTRY> templates(freeChain<STEMPLATELISTENTRY>);
    Statement q(s.db,
                "SELECT template_id, info, origin, application, category, type FROM templates "
                "WHERE function = ? ORDER BY template_id");
    q.bind(1, fid);
    while (q.step()) {
      PSTEMPLATELISTENTRY e = templates.add();
      QOR_COPY(e->templateId, q.text(0));
      QOR_COPY(e->info, q.text(1));
      QOR_COPY(e->origin, q.text(2));
      QOR_COPY(e->application, q.text(3));
      QOR_COPY(e->category, q.text(4));
      QOR_COPY(e->type, q.text(5));
    }
    if (!templates.first) return XKD_RC_NONE;
    *list = templates.release();
    return XKD_RC_OK;
  });
}

KYT_EXTERN_C int32_t XKDFreeTemplateList(PSTEMPLATELISTENTRY list) {
  freeChain(list);
  return XKD_RC_OK;
}

KYT_EXTERN_C int32_t XKDGetTemplate(const char* function, const char* templateId, int32_t lock,
                                    PSTMPLINFO info, PSMSGTYPE type, PSTMPLDATA data, char* area) {
  return signedOnCall([&](Server& s) -> std::int32_t {
    if (!function || !templateId || !info || !type || !data || (lock != 0 && lock != 1))
      return XKD_RC_INVALID_ARGUMENT;
    std::string fid = fieldText(function, 9);
    if (!userHasFunction(s.db, s.user, fid)) return XKD_RC_UNKNOWN_FUNCTION;
    Transaction t(s.db);
    std::int64_t row = 0;
    {
      Statement q(s.db, "SELECT id FROM templates WHERE function = ? AND template_id = ?");
      q.bind(1, fid).bind(2, fieldText(templateId, XKD_TEMPLATE_TOKEN_SIZE));
      if (!q.step()) return XKD_RC_UNKNOWN_TEMPLATE;
      row = q.integer(0);
    }
    std::string token;
    if (lock == 1) {
      Statement h(s.db,
                  "SELECT s.id, s.pid, s.process FROM template_tokens t JOIN sessions s "
                  "ON s.id = t.session WHERE t.template = ?");
      h.bind(1, row);
      if (h.step()) {
        if (sessionAlive(h.integer(1), h.text(2))) return XKD_RC_LOCKED;
        Statement(s.db, "DELETE FROM sessions WHERE id = ?").bind(1, h.integer(0)).run();
      }
      token = drawTemplateToken(s.db);
      Statement(s.db, "INSERT INTO template_tokens (token, session, template) VALUES (?, ?, ?)")
          .bind(1, token)
          .bind(2, s.session)
          .bind(3, row)
          .run();
    }
    readTemplate(s.db, row, info, type, data, area);
    t.commit();
    if (lock == 1) QOR_COPY(info->id, token);
    return XKD_RC_OK;
  });
}

KYT_EXTERN_C int32_t XKDPutTemplate(const char* function, PSTMPLINFO info, PSMSGTYPE type,
                                    PSTMPLDATA data) {
  return signedOnCall([&](Server& s) -> std::int32_t {
    if (!function || !info || !type || !data || !info->id[0]) return XKD_RC_INVALID_ARGUMENT;
    std::string fid = fieldText(function, 9);
    if (!userHasFunction(s.db, s.user, fid)) return XKD_RC_UNKNOWN_FUNCTION;
    std::string id = QOR_TEXT(info->id);
    Transaction t(s.db);
    {
      Statement q(s.db, "SELECT 1 FROM templates WHERE function = ? AND template_id = ?");
      q.bind(1, fid).bind(2, id);
      if (q.step()) return XKD_RC_TEMPLATE_EXISTS;
    }
    std::string origin;
    {
      Statement q(s.db, "SELECT origin FROM users WHERE id = ?");
      q.bind(1, s.user);
      if (q.step()) origin = q.text(0);
    }
    Statement(s.db,
              "INSERT INTO templates (function, template_id, info, origin, application, category, "
              "type, body, "
              "telex) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
        .bind(1, fid)
        .bind(2, id)
        .bind(3, QOR_TEXT(info->info))
        .bind(4, origin)
        .bind(5, QOR_TEXT(type->application))
        .bind(6, QOR_TEXT(type->category))
        .bind(7, QOR_TEXT(type->type))
        .bind(8, QOR_TEXT(data->body))
        .bindBlob(9, &data->telex, sizeof data->telex)
        .run();
    t.commit();
    return XKD_RC_OK;
  });
}

KYT_EXTERN_C int32_t XKDGetTemplateData(const char* token, PSTMPLINFO info, PSMSGTYPE type,
                                        PSTMPLDATA data, char* area) {
  return signedOnCall([&](Server& s) -> std::int32_t {
    if (!info || !type || !data) return XKD_RC_INVALID_ARGUMENT;
    std::int64_t row = heldTemplate(s, token);
    if (!row) return XKD_RC_STALE_TOKEN;
    readTemplate(s.db, row, info, type, data, area);
    QOR_COPY(info->id, fieldText(token, XKD_TEMPLATE_TOKEN_SIZE));
    return XKD_RC_OK;
  });
}

KYT_EXTERN_C int32_t XKDReplaceTemplate(const char* token, PSTMPLINFO info, PSTMPLDATA data) {
  return signedOnCall([&](Server& s) -> std::int32_t {
    if (!info || !data) return XKD_RC_INVALID_ARGUMENT;
    Transaction t(s.db);
    std::int64_t row = heldTemplate(s, token);
    if (!row) return XKD_RC_STALE_TOKEN;
    Statement(s.db, "UPDATE templates SET info = ?, body = ?, telex = ? WHERE id = ?")
        .bind(1, QOR_TEXT(info->info))
        .bind(2, QOR_TEXT(data->body))
        .bindBlob(3, &data->telex, sizeof data->telex)
        .bind(4, row)
        .run();
    dropTemplateToken(s.db, token); // the caller forgets the token with the answer
    t.commit();
    return XKD_RC_OK;
  });
}

KYT_EXTERN_C int32_t XKDReleaseTemplate(const char* token) {
  return signedOnCall([&](Server& s) -> std::int32_t {
    Transaction t(s.db);
    if (!heldTemplate(s, token)) return XKD_RC_STALE_TOKEN;
    dropTemplateToken(s.db, token);
    t.commit();
    return XKD_RC_OK;
  });
}

KYT_EXTERN_C int32_t XKDDeleteTemplate(const char* token) {
  return signedOnCall([&](Server& s) -> std::int32_t {
    Transaction t(s.db);
    std::int64_t row = heldTemplate(s, token);
    if (!row) return XKD_RC_STALE_TOKEN;
    Statement(s.db, "DELETE FROM templates WHERE id = ?")
        .bind(1, row)
        .run(); // its token goes with it
    t.commit();
    return XKD_RC_OK;
  });
}
