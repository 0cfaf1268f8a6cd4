// The character set categories of the application list (record "015"): one character set table
// per category, all loaded while the record is read, then looked up by key.
#pragma once

#include <kytprim/ArenaList.h>
#include <kytprim/CharacterSet.h>

#include <halden/HString.h>

class DClientRules;

class KYT_EXPORT CCharacterSetCategoryPointer : public CArenaObject {
public:
  // Reads the category name and loads its table into a new list: 1 loaded, 0 failed, error set.
  int extractData(HString& text, int& position, HString& error, DClientRules& rules);
  CCharacterSetList* characterSetList() const { return characterSetList_.get(this); }
  void setCharacterSetList(CCharacterSetList* list) { characterSetList_.set(this, list); }

  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const { return std::tie(characterSetList_); }

private:
  ArenaRef<CCharacterSetList> characterSetList_;
};

class KYT_EXPORT CCharacterSetCategoryList : public CArenaList<CCharacterSetCategoryPointer> {
public:
  static constexpr RecordCode recordCode{"015"};

  // 1 when every named table loaded and no key occurs in two categories; 0 with error set by
  // the failing table or the duplicate test; 0 without a text for a wrong record code.
  int extractData(HString& text, int& position, HString& error, DClientRules& rules);
  // The set from the first category that holds the key, or null. With a loading context the set
  // counts as used: its line leaves the unused-character-set report.
  const CCharacterSet* getCharacterSetWithKey(const HString& key,
                                              DClientRules* rules = nullptr) const;
};

static_assert(sizeof(CCharacterSetCategoryPointer) == 4 &&
              alignof(CCharacterSetCategoryPointer) == 1);
static_assert(sizeof(CCharacterSetCategoryList) == 4 && alignof(CCharacterSetCategoryList) == 1);
