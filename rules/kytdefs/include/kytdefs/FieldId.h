// The key of a field definition: field name, option, message category, message type, version,
// release and variant, in the arena (pooled strings) or on the heap for lookups.
#pragma once

#include <kytprim/Buffer.h>
#include <kytprim/RecordKind.h>

#include <halden/HString.h>

#include <string_view>

class DClientRules;

// The key's texts as views, in the order the keys compare.
struct FieldKeyView {
  std::string_view fieldName;
  std::string_view option;
  std::string_view messageCategory;
  std::string_view messageType;
  int variant = 0;
  std::string_view version;
  std::string_view release;
};

// -1, 0 or 1: by field name, option, message category, message type, variant (signed), version,
// release; texts in byte order, a prefix first.
KYT_EXPORT int compareFieldKeys(const FieldKeyView& a, const FieldKeyView& b);
// The key in the table encoding: "007", "1", "0", the six texts and the variant.
KYT_EXPORT HString dumpFieldKey(const FieldKeyView& key);

// A key held on the heap: what a lookup asks for, and the keys the table reader reads only to
// find a definition. Arena references cannot point at heap strings, so these keys are not
// CFieldIds.
class KYT_EXPORT DFieldKey {
public:
  // Reads a key record ("007"): 1 read, 0 another code (position unchanged).
  int extractKeyLocally(HString& text, int& position);
  FieldKeyView view() const;
  HString dump() const { return dumpFieldKey(view()); }

  HString fieldName;
  HString option;
  HString messageCategory;
  HString messageType;
  HString version;
  HString release;
  int variant = 0;
};

class KYT_EXPORT CFieldId : public CArenaObject {
public:
  static constexpr RecordCode recordCode{"007"};

  // Reads a key record with pooled strings: 1 read, 0 another code (position unchanged).
  int extractKey(HString& text, int& position, HString& error, DClientRules& rules);
  int compare(const CFieldId& other) const { return compareFieldKeys(keyView(), other.keyView()); }
  bool operator==(const CFieldId& other) const { return compare(other) == 0; }
  FieldKeyView keyView() const;
  HString dump() const { return dumpFieldKey(keyView()); }

  HString fieldName() const { return fieldName_.text(this); }
  HString option() const { return option_.text(this); }
  HString messageCategory() const { return messageCategory_.text(this); }
  HString messageType() const { return messageType_.text(this); }
  HString version() const { return version_.text(this); }
  HString release() const { return release_.text(this); }
  int variant() const { return variant_.get(); }
  void setVariant(int variant) { variant_.set(variant); }
  const CBuffer* fieldNamePointer() const { return fieldName_.get(this); }
  void setFieldNamePointer(const CBuffer* b) { fieldName_.set(this, b); }
  const CBuffer* optionPointer() const { return option_.get(this); }
  void setOptionPointer(const CBuffer* b) { option_.set(this, b); }
  const CBuffer* messageCategoryPointer() const { return messageCategory_.get(this); }
  void setMessageCategoryPointer(const CBuffer* b) { messageCategory_.set(this, b); }
  const CBuffer* messageTypePointer() const { return messageType_.get(this); }
  void setMessageTypePointer(const CBuffer* b) { messageType_.set(this, b); }
  const CBuffer* versionPointer() const { return version_.get(this); }
  void setVersionPointer(const CBuffer* b) { version_.set(this, b); }
  const CBuffer* releasePointer() const { return release_.get(this); }
  void setReleasePointer(const CBuffer* b) { release_.set(this, b); }

  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const {
    return std::tie(fieldName_, option_, messageCategory_, messageType_, version_, release_,
                    variant_);
  }

private:
  ArenaText fieldName_;
  ArenaText option_;
  ArenaText messageCategory_;
  ArenaText messageType_;
  ArenaText version_;
  ArenaText release_;
  ArenaSigned variant_;
};

static_assert(sizeof(CFieldId) == 28 && alignof(CFieldId) == 1);
