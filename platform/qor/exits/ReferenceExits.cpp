// The reference-data exits of the local server: correspondents by BIC, 8-character code or
// nickname; correspondents by BIC prefix; the currencies; the state of an authentication
// relationship. They read the store read-only; a reply that does not fit the output fails.
#include "../clapi/Store.h"
#include "../common/ServerDir.h"
#include "ReferenceRequest.h"

#include <qor/qorclapi.h>

#include <cstring>
#include <string>

namespace {

using namespace qor;

const std::string crlf = "\r\n";
const char entryEnd = '\xFF';

class ReadOnlyStore {
public:
  ReadOnlyStore() : db_(openStoreReadOnly(serverDirectory() + "qorstore.db")) {}
  ~ReadOnlyStore() { closeStore(db_); }
  ReadOnlyStore(const ReadOnlyStore&) = delete;
  ReadOnlyStore& operator=(const ReadOnlyStore&) = delete;
  sqlite3* db() const { return db_; }

private:
  sqlite3* db_;
};

// Stored lines are separated by LF; replies end each with CR LF.
std::string lines(const std::string& stored) {
  std::string out;
  std::size_t start = 0;
  while (start <= stored.size()) {
    std::size_t end = stored.find('\n', start);
    std::string line = stored.substr(start, end == std::string::npos ? end : end - start);
    if (!line.empty()) out += line + crlf;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return out;
}

std::string firstLine(const std::string& stored) { return stored.substr(0, stored.find('\n')); }

constexpr const char* correspondentColumns =
    "SELECT bic, name, telex_address, telex_number1, telex_number2, telex_answerback1, "
    "telex_answerback2, telex_line, telex_testkey FROM correspondents WHERE bic = ?";

std::string expand(sqlite3* db, const std::string& code) {
  std::string bic = code.size() == 8 ? code + "XXX" : code;
  {
    Statement nickname(db, "SELECT bic FROM nicknames WHERE nickname = ?");
    nickname.bind(1, code);
    if (nickname.step()) bic = nickname.text(0);
  }
  Statement q(db, correspondentColumns);
  q.bind(1, bic);
  if (!q.step()) return ":RC:04:BIC:" + crlf;
  return ":RC:00:BIC:" + q.text(0) + crlf + ":NAME:" + lines(q.text(1)) + ":TXADDRESS:" +
         lines(q.text(2)) + ":TXNUMBER1:" + q.text(3) + crlf + ":TXNUMBER2:" + q.text(4) + crlf +
         ":TXAB1:" + q.text(5) + crlf + ":TXAB2:" + q.text(6) + crlf + ":TXLIN:" + q.text(7) +
         crlf + ":TXTK:" + q.text(8) + crlf;
}

// Whole entries only, as many as fit in `room` bytes behind the head.
std::string listBics(sqlite3* db, const std::string& prefix, std::size_t room) {
  Statement q(db, "SELECT bic, name, branch, city FROM correspondents "
                  "WHERE substr(bic, 1, ?) = ? ORDER BY bic");
  q.bind(1, static_cast<std::int64_t>(prefix.size())).bind(2, prefix);
  std::string entries;
  while (q.step()) {
    std::string entry = ":BIC:" + q.text(0) + ":NAME:" + firstLine(q.text(1)) + ":BRANCH:" +
                        q.text(2) + ":CITY:" + q.text(3) + entryEnd;
    if (entries.size() + entry.size() + 15 > room) break;
    entries += entry;
  }
  return std::string(entries.empty() ? ":RC:04" : ":RC:00") + ":ADDRESS:" + entries;
}

std::string listCurrencies(sqlite3* db, std::size_t room) {
  Statement q(db, "SELECT code, fraction, description FROM currencies ORDER BY code");
  std::string head = ":RC:00:CURRENCIES:";
  std::string entries;
  while (q.step()) {
    std::string entry = ":CODE:" + q.text(0) + crlf;
    std::string description = firstLine(q.text(2));
    if (!description.empty()) entry += ":DESCR:" + description + crlf;
    entry += ":FRACTION:" + std::to_string(q.integer(1)) + crlf;
    if (!entries.empty()) entry = entryEnd + entry;
    if (head.size() + entries.size() + entry.size() >= room) break;
    entries += entry;
  }
  return head + entries;
}

bool checkingOff() {
  std::string setting = readServerConfig().value("authentication_check");
  return setting == "off" || setting == "no" || setting == "0";
}

std::string checkAuthentication(sqlite3* db, const ReferenceRequest& request) {
  if (checkingOff()) return ":RC:08";
  Statement q(db, "SELECT suspended FROM relationships WHERE home_lt = ? AND correspondent_lt = ?");
  q.bind(1, request.homeLT).bind(2, request.corrLT);
  if (!q.step()) return ":RC:04";
  return q.integer(0) ? ":RC:05" : ":RC:00";
}

} // namespace

KYT_EXTERN_C int32_t QorUserExit(const char* exitId, const char* input, char* output,
                                 size_t outputSize) {
  if (!exitId || !input || !output || outputSize == 0) return 1;
  std::optional<ReferenceRequest> request = readReferenceRequest(exitId, input);
  if (!request) return 1;
  try {
    ReadOnlyStore store;
    std::string reply;
    switch (request->kind) {
    case ReferenceRequest::expandBic:
      reply = expand(store.db(), request->code);
      break;
    case ReferenceRequest::listBics:
      reply = listBics(store.db(), request->code, outputSize - 1);
      break;
    case ReferenceRequest::listCurrencies:
      reply = listCurrencies(store.db(), outputSize);
      break;
    case ReferenceRequest::checkAuthentication:
      reply = checkAuthentication(store.db(), *request);
      break;
    }
    if (reply.size() >= outputSize) return 1;
    std::memcpy(output, reply.c_str(), reply.size() + 1);
    return 0;
  } catch (const std::exception&) {
    return 1;
  }
}
