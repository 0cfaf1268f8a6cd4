// The message key record and the key order.
#include <kytdefs/MessageId.h>

#include <kytprim/ClientRules.h>
#include <kytprim/Helpers.h>
#include <kytprim/RuleText.h>

namespace {

// The first difference decides: type, then version, then release. Version 2 release 1 sorts behind
// version 1 release 9.
int compareKeys(const MessageKey& a, const MessageKey& b) {
  if (int c = compare(a.messageType, b.messageType)) return c;
  if (int c = compare(a.version, b.version)) return c;
  return compare(a.release, b.release);
}

} // namespace

int MessageKey::extractKeyLocally(HString& text, int& position) {
  if (!skipRecordCode<CMessageId>(text, position)) return 0;
  // Two flags are read past to reach the key.
  getBoolean(text, position);
  getBoolean(text, position);
  messageType = getLLString(text, position);
  version = getLLString(text, position);
  release = getLLString(text, position);
  return 1;
}

// Reads the same record as extractKeyLocally, but takes its strings through the rules. A change of
// layout has to be made in both.
int CMessageId::extractKey(HString& text, int& position, HString&, DClientRules& rules) {
  if (!skipRecordCode<CMessageId>(text, position)) return 0;
  getBoolean(text, position);
  getBoolean(text, position);
  messageType_.set(this, rules.extractString(text, position));
  version_.set(this, rules.extractString(text, position));
  release_.set(this, rules.extractString(text, position));
  return 1;
}

int CMessageId::compare(const CMessageId& other) const { return compareKeys(key(), other.key()); }

// Uses the same order as the comparison of two records, so a search by plain key fits a list
// sorted by the other.
int CMessageId::compare(const MessageKey& other) const { return compareKeys(key(), other); }
