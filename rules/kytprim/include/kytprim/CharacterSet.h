// Character sets (record "016") and the character set table of one category (".CST"): named
// rules of the characters a field, subfield or keystroke may hold, either as the list of allowed
// characters or as a user exit that judges the text.
#pragma once

#include <kytprim/ArenaList.h>
#include <kytprim/Buffer.h>
#include <kytprim/RecordKind.h>

#include <halden/HString.h>

#include <iosfwd>

class DClientRules;
class RuleExits;

// Message numbers of "kytmtg" raised by the character set table reader (with 9178, the format
// level).
namespace kytmtg {
inline constexpr int characterSetTableFormat = 9293;
inline constexpr int characterSetTableOpen = 9298;
inline constexpr int characterSetDuplicateKey = 9340;
} // namespace kytmtg

class KYT_EXPORT CCharacterSet : public CArenaObject {
public:
  static constexpr RecordCode recordCode{"016"};

  // 1 read, 0 not a character set record (position unchanged). A set that names a user exit
  // adds a line for its exit number to the exit report.
  int extractData(HString& text, int& position, HString& error, DClientRules& rules);
  // 1 with valid set (1 acceptable, 0 not), errorText untouched, for a list of characters;
  // for a user exit what the character-set check of exits gives.
  int check(const HString& text, int& valid, HString& errorText, const RuleExits& exits) const;

  bool isUserExit() const { return userExit_.get() != 0; }
  int exitNumber() const { return exitNumber_.get(); }
  HString key() const { return key_.text(this); }
  HString description() const { return description_.text(this); }
  HString characterSet() const { return characterSet_.text(this); }
  HString exitControlData() const { return exitControlData_.text(this); }
  const CBuffer* keyPointer() const { return key_.get(this); }
  const CBuffer* descriptionPointer() const { return description_.get(this); }
  const CBuffer* characterSetPointer() const { return characterSet_.get(this); }
  const CBuffer* exitControlDataPointer() const { return exitControlData_.get(this); }
  void setKeyPointer(const CBuffer* buffer) { key_.set(this, buffer); }
  void setDescriptionPointer(const CBuffer* buffer) { description_.set(this, buffer); }
  void setCharacterSetPointer(const CBuffer* buffer) { characterSet_.set(this, buffer); }
  void setExitControlDataPointer(const CBuffer* buffer) { exitControlData_.set(this, buffer); }

  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const {
    return std::tie(key_, userExit_, description_, characterSet_, exitNumber_, exitControlData_);
  }

private:
  ArenaText key_;
  ArenaSigned userExit_;
  ArenaText description_;
  ArenaText characterSet_;
  ArenaSigned exitNumber_;
  ArenaText exitControlData_;
};

// The sets of one category, in table order.
class KYT_EXPORT CCharacterSetList : public CArenaList<CCharacterSet> {
public:
  // Reads the category's table from the table directory; 1 loaded, 0 failed with error set.
  // The list must be the last allocation before the call, so that its sets follow its count.
  int loadTable(const HString& category, HString& error, DClientRules& rules);
  // Reads an opened table; 1 loaded, 0 failed with error set.
  int get(const HString& category, std::istream& file, HString& error, DClientRules& rules);
  // The first set whose key is this one, or null.
  const CCharacterSet* getCharacterSetWithKey(const HString& key) const;
};

static_assert(sizeof(CCharacterSet) == 24 && alignof(CCharacterSet) == 1);
static_assert(sizeof(CCharacterSetList) == 4 && alignof(CCharacterSetList) == 1);
