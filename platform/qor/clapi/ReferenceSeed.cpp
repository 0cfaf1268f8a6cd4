/*
 * Writes one seed record into the reference table that its first field names, with the remaining
 * fields bound as parameters in order. Missing trailing fields read as empty text, while the
 * currency fraction and the relationship state are checked before their row is inserted. The seed
 * loader calls it for each kind it does not handle itself, after refusing unknown kinds.
 */
#include "ReferenceSeed.h"

#include "Store.h"

#include <charconv>

namespace qor {

namespace {

// Returns a reference, so the fallback is static: it outlives the call.
const std::string& field(const std::vector<std::string>& fields, std::size_t i) {
  static const std::string empty;
  return i < fields.size() ? fields[i] : empty;
}

// Accepts "2" as 2; "12" fails the range, "2x" leaves text unread and "" does not parse, so each
// throws.
std::int64_t number(const std::string& text, const char* what) {
  std::int64_t value = -1;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < 0 || value > 9)
    throw StoreError(std::string(what) + " \"" + text + "\" is not a digit");
  return value;
}

} // namespace

void loadReferenceRecord(sqlite3* db, const std::vector<std::string>& fields) {
  const std::string& kind = field(fields, 0);
  if (kind == "correspondent") {
    Statement s(db, "INSERT INTO correspondents (bic, name, branch, city, telex_address, "
                    "telex_number1, telex_number2, telex_answerback1, telex_answerback2, "
                    "telex_line, telex_testkey) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // Field 0 is the kind, so parameter i takes field i without a shift.
    for (int i = 1; i <= 11; ++i) s.bind(i, field(fields, static_cast<std::size_t>(i)));
    s.run();
  } else if (kind == "nickname") {
    Statement(db, "INSERT INTO nicknames (nickname, bic) VALUES (?, ?)")
        .bind(1, field(fields, 1))
        .bind(2, field(fields, 2))
        .run();
  } else if (kind == "currency") {
    Statement(db, "INSERT INTO currencies (code, fraction, description) VALUES (?, ?, ?)")
        .bind(1, field(fields, 1))
        .bind(2, number(field(fields, 2), "the fraction"))
        .bind(3, field(fields, 3))
        .run();
  } else if (kind == "relationship") {
    // Stored as a flag: "suspended" gives 1 and "active" gives 0.
    const std::string& state = field(fields, 3);
    if (state != "active" && state != "suspended")
      throw StoreError("the relationship state \"" + state + "\" is neither active nor suspended");
    Statement(db, "INSERT INTO relationships (home_lt, correspondent_lt, suspended) "
                  "VALUES (?, ?, ?)")
        .bind(1, field(fields, 1))
        .bind(2, field(fields, 2))
        .bind(3, std::int64_t{state == "suspended"})
        .run();
  }
}

} // namespace qor
