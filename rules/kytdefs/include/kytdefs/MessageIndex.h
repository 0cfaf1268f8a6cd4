// The message index: from the key of a data item (position and name of a field reference) to the
// item's entry in the message layout and the sequences that enclose it.
#pragma once

#include <kytprim/Buffer.h>
#include <kytprim/RecordKind.h>

#include <halden/HSequence.h>
#include <halden/HString.h>
#include <kyt/Export.h>

#include <string_view>

class DClientRules;

// A key built from a field reference for a lookup; it lives outside the arena.
struct DataKeyValue {
  int number = 0;
  HString name;
};

// The key of an index entry as the table gives it (record "014": number, name).
class KYT_EXPORT CDataKey : public CArenaObject {
public:
  static constexpr RecordCode recordCode{"014"};

  int extractData(HString& text, int& position, HString& error, DClientRules& rules);
  // -1, 0 or 1 for this key against the other: number first, then name.
  int compare(const DataKeyValue& other) const { return compare(other.number, other.name.view()); }
  int compare(int number, std::string_view name) const;
  DataKeyValue value() const { return {number(), name()}; }

  int number() const { return number_.get(); }
  void setNumber(int n) { number_.set(n); }
  HString name() const { return name_.text(this); }
  std::string_view nameView() const { return name_.view(this); }
  const CBuffer* namePointer() const { return name_.get(this); }
  void setNamePointer(const CBuffer* b) { name_.set(this, b); }

  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const { return std::tie(number_, name_); }

private:
  ArenaSigned number_;
  ArenaText name_;
};

// One enclosing construct (record "506"): a repeatable sequence or a sequence, and its number.
class KYT_EXPORT CMessageIndexImbeddedInSequence : public CArenaObject {
public:
  static constexpr RecordCode recordCode{"506"};

  int extractData(HString& text, int& position, HString& error, DClientRules& rules);
  // Appends the number when the construct is a repeatable sequence.
  void buildRSNumbers(HSequence<int>& numbers) const;

  int repeatable() const { return repeatable_.get(); }
  int number() const { return number_.get(); }

  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const { return std::tie(repeatable_, number_); }

private:
  ArenaSigned repeatable_;
  ArenaSigned number_;
};

// The enclosing constructs of an item, outermost first (record "507").
class KYT_EXPORT CMessageIndexImbeddedInSequenceList
    : public CRecordList<CMessageIndexImbeddedInSequenceList, CMessageIndexImbeddedInSequence> {
public:
  static constexpr RecordCode recordCode{"507"};
  void buildRSNumbers(HSequence<int>& numbers) const;
};

// One index entry (record "503"): the key, the enclosing constructs and the layout position.
// The entry begins with its key, so it serves as its own key.
class KYT_EXPORT CMessageIndex : public CDataKey {
public:
  static constexpr RecordCode recordCode{"503"};

  // The key half, then the rest.
  int extractKey(HString& text, int& position, HString& error, DClientRules& rules);
  int extractData(HString& text, int& position, HString& error, DClientRules& rules);

  const CDataKey& key() const { return *this; }
  int position() const { return position_.get(); }
  const CMessageIndexImbeddedInSequenceList* sequence() const { return sequence_.get(this); }
  void setSequence(const CMessageIndexImbeddedInSequenceList* list) { sequence_.set(this, list); }
  // The numbers of the enclosing repeatable sequences, outermost first.
  HSequence<int> getRSNumbers() const;

  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const {
    return std::tuple_cat(CDataKey::arenaMembers(), std::tie(sequence_, position_));
  }

private:
  ArenaRef<const CMessageIndexImbeddedInSequenceList> sequence_;
  ArenaSigned position_;
};

// The entries in ascending key order, as the table gives them (record "504"); found by bisection.
class KYT_EXPORT CMessageIndexList : public CArenaList<CMessageIndex> {
public:
  static constexpr RecordCode recordCode{"504"};

  int extractData(HString& text, int& position, HString& error, DClientRules& rules);
  const CMessageIndex* elementWithKey(const DataKeyValue& key) const {
    return elementWithKey(key.number, key.name.view());
  }
  const CMessageIndex* elementWithKey(int number, std::string_view name) const;
  int containsElementWithKey(const DataKeyValue& key) const { return elementWithKey(key) ? 1 : 0; }
};

static_assert(sizeof(CDataKey) == 8 && alignof(CDataKey) == 1);
static_assert(sizeof(CMessageIndexImbeddedInSequence) == 8);
static_assert(sizeof(CMessageIndex) == 16 && alignof(CMessageIndex) == 1);
