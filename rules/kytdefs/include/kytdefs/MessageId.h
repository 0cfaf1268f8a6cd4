// The key of a message definition: message type, version and release. Keys in the arena point to
// pooled strings; a key read only while a table is read is a plain value (MessageKey).
#pragma once

#include <kytprim/Buffer.h>
#include <kytprim/RecordKind.h>

#include <halden/HString.h>
#include <kyt/Export.h>

class DClientRules;

// A key that lives outside the arena, as the table reader and the lookups build it.
struct KYT_EXPORT MessageKey {
  HString messageType;
  HString version;
  HString release;

  // Reads a key record ("501", two flags, three strings); 0 without moving for another code.
  int extractKeyLocally(HString& text, int& position);
};

class KYT_EXPORT CMessageId : public CArenaObject {
public:
  static constexpr RecordCode recordCode{"501"};

  // Reads a key record into pooled strings; 0 without moving for another code.
  int extractKey(HString& text, int& position, HString& error, DClientRules& rules);
  int extractData(HString& text, int& position, HString& error, DClientRules& rules) {
    return extractKey(text, position, error, rules);
  }

  // -1, 0 or 1 for this key against the other: type, then version, then release, byte order.
  int compare(const CMessageId& other) const;
  int compare(const MessageKey& other) const;
  MessageKey key() const { return {messageType(), version(), release()}; }

  HString messageType() const { return messageType_.text(this); }
  HString version() const { return version_.text(this); }
  HString release() const { return release_.text(this); }
  const CBuffer* messageTypePointer() const { return messageType_.get(this); }
  const CBuffer* versionPointer() const { return version_.get(this); }
  const CBuffer* releasePointer() const { return release_.get(this); }
  void setMessageTypePointer(const CBuffer* b) { messageType_.set(this, b); }
  void setVersionPointer(const CBuffer* b) { version_.set(this, b); }
  void setReleasePointer(const CBuffer* b) { release_.set(this, b); }

  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const { return std::tie(messageType_, version_, release_); }

private:
  ArenaText messageType_;
  ArenaText version_;
  ArenaText release_;
};

static_assert(sizeof(CMessageId) == 12 && alignof(CMessageId) == 1);
