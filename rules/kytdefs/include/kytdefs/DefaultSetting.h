// Default setting tables (".DST"): groups of settings that the definitions name by (category,
// group); each category's table is read once per rules load, and the settings of a named group
// are validated for the place that names it.
#pragma once

#include <kytprim/ArenaField.h>
#include <kytprim/ArenaList.h>
#include <kytprim/Buffer.h>
#include <kytprim/BufferPair.h>
#include <kytprim/RecordKind.h>

#include <halden/HString.h>
#include <kyt/Export.h>

#include <string>
#include <string_view>

class CCheckList;
struct CheckContext;
class DMessage;
class DRelatedDataList;
class KytAPIFieldReference;
class CDataStringExpressionList;
class CExpressionList;
class CIntegerList;
class CMessageLevelList;
class DClientRules;

namespace kytmtg {
inline constexpr int defaultTableFormat = 9284;          // category + ".DST"
inline constexpr int defaultTableOpenForCategory = 9285; // message category, file name
inline constexpr int defaultTableOpenForMessage = 9286; // message type, message category, file name
inline constexpr int defaultGroupMissingForCategory = 9312; // message category, category, group
inline constexpr int defaultGroupMissingForMessage =
    9313; // message type, message category, category, group
inline constexpr int currentFieldAtCategory = 9321; // message category, category, group
inline constexpr int currentFieldAtMessage =
    9322; // message type, message category, category, group
inline constexpr int currentFieldAtSequence =
    9323; // entry, message type, message category, category, group
inline constexpr int currentFieldAtRepeatable =
    9324; // entry, message type, message category, category, group
inline constexpr int currentLevelsAtCategory = 9325; // message category, category, group
inline constexpr int currentLevelsAtMessage =
    9326; // message type, message category, category, group
} // namespace kytmtg

// Where a pair list names its groups.
enum DefaultNamingLevel : int {
  namedByCategory = 0,
  namedByMessage = 1,
  namedByField = 2,
  namedBySequence = 3,
  namedByRepeatableSequence = 4,
};

// What applying a group needs of the data tree: its write, its default-setting mode and the
// default setting exit for its part. The data tree's owner provides it.
class KYT_EXPORT DefaultSettingTree {
public:
  virtual ~DefaultSettingTree() = default;
  // What the checks of a group read: the tree with its access (without a tree, an access that
  // answers as without data).
  virtual CheckContext checkContext() = 0;
  // 1 written (also an empty value in default-setting mode), 0 refused with status set.
  virtual int write(int& status, const KytAPIFieldReference& reference, const HString& value) = 0;
  virtual int defaultSettingActive() const = 0;
  virtual void setDefaultSettingActive(int active) = 0;
  // The default setting exit: 1 done, 0 failed with error set; it may set rebuild.
  virtual int defaultSettingExit(int exitNumber, const HString& controlData,
                                 const KytAPIFieldReference& reference, HString& error,
                                 int& rebuild) = 0;
};

struct DefaultNaming {
  HString messageCategory;
  HString messageType;
  HString category;
  HString group;
  int level = 0;
  int entry = 0;
};

class KYT_EXPORT CDefaultSettingByExpression : public CArenaObject {
public:
  int extractData(HString& text, int& position, HString& errorText, DClientRules& rules);
  int validateDefinition(const DefaultNaming& naming, HString& errorText) const;
  // Writes the value where the setting points when its condition holds: 1, or 0 with errorText.
  int defaultSetting(const KytAPIFieldReference& reference, DefaultSettingTree& tree,
                     DRelatedDataList& related, HString& errorText, int& rebuild,
                     int& applied) const;

  int useCurrentField() const { return useCurrentField_.get(); }
  HString fieldName() const { return fieldName_.text(this); }
  int fieldPosition() const { return fieldPosition_.get(); }
  int option() const { return option_.get(); }
  int dataArea() const { return dataArea_.get(); }
  HString subfield() const { return subfield_.text(this); }
  int rsLevelMode() const { return rsLevelMode_.get(); }
  int appendExplicitRSLevel() const { return appendExplicitRSLevel_.get(); }
  int rsLevelsToRemove() const { return rsLevelsToRemove_.get(); }
  const CIntegerList* explicitRSLevel() const { return explicitRSLevel_.get(this); }
  int messageLevelMode() const { return messageLevelMode_.get(); }
  int appendExplicitMessageLevel() const { return appendExplicitMessageLevel_.get(); }
  int messageLevelsToRemove() const { return messageLevelsToRemove_.get(); }
  const CMessageLevelList* explicitMessageLevel() const { return explicitMessageLevel_.get(this); }
  const CDataStringExpressionList* setWithExpression() const {
    return setWithExpression_.get(this);
  }
  const CCheckList* performOnlyWhenList() const { return performOnlyWhenList_.get(this); }
  const CExpressionList* performOnlyWhenExpressionList() const {
    return performOnlyWhenExpressionList_.get(this);
  }
  int rebuildView() const { return rebuildView_.get(); }

  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const {
    return std::tie(useCurrentField_, fieldName_, fieldPosition_, option_, dataArea_, subfield_,
                    rsLevelMode_, reserved_, appendExplicitRSLevel_, rsLevelsToRemove_,
                    explicitRSLevel_, messageLevelMode_, appendExplicitMessageLevel_,
                    messageLevelsToRemove_, explicitMessageLevel_, setWithExpression_,
                    performOnlyWhenList_, performOnlyWhenExpressionList_, rebuildView_);
  }

private:
  ArenaSigned useCurrentField_;
  ArenaText fieldName_;
  ArenaSigned fieldPosition_;
  ArenaSigned option_;
  ArenaSigned dataArea_;
  ArenaText subfield_;
  ArenaSigned rsLevelMode_;
  ArenaSigned reserved_;
  ArenaSigned appendExplicitRSLevel_;
  ArenaSigned rsLevelsToRemove_;
  ArenaRef<const CIntegerList> explicitRSLevel_;
  ArenaSigned messageLevelMode_;
  ArenaSigned appendExplicitMessageLevel_;
  ArenaSigned messageLevelsToRemove_;
  ArenaRef<const CMessageLevelList> explicitMessageLevel_;
  ArenaRef<const CDataStringExpressionList> setWithExpression_;
  ArenaRef<const CCheckList> performOnlyWhenList_;
  ArenaRef<const CExpressionList> performOnlyWhenExpressionList_;
  ArenaSigned rebuildView_;
};

class KYT_EXPORT CDefaultSettingByUserExit : public CArenaObject {
public:
  int extractData(HString& text, int& position, HString& errorText, DClientRules& rules);
  int defaultSetting(const KytAPIFieldReference& reference, DefaultSettingTree& tree,
                     DRelatedDataList& related, HString& errorText, int& rebuild,
                     int& applied) const;

  int exitNumber() const { return exitNumber_.get(); }
  HString exitControlData() const { return exitControlData_.text(this); }
  const CCheckList* performOnlyWhenList() const { return performOnlyWhenList_.get(this); }
  const CExpressionList* performOnlyWhenExpressionList() const {
    return performOnlyWhenExpressionList_.get(this);
  }
  int rebuildView() const { return rebuildView_.get(); }

  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const {
    return std::tie(exitNumber_, exitControlData_, performOnlyWhenList_,
                    performOnlyWhenExpressionList_, rebuildView_);
  }

private:
  ArenaSigned exitNumber_;
  ArenaText exitControlData_;
  ArenaRef<const CCheckList> performOnlyWhenList_;
  ArenaRef<const CExpressionList> performOnlyWhenExpressionList_;
  ArenaSigned rebuildView_;
};

class KYT_EXPORT CDefaultSettingPointer : public CArenaObject {
public:
  static constexpr RecordCode recordCode{"560"};

  // 1 read, 0 another record code or a body that cannot be read.
  int extractData(HString& text, int& position, HString& errorText, DClientRules& rules);
  int validateDefinition(const DefaultNaming& naming, HString& errorText) const;
  int defaultSetting(const KytAPIFieldReference& reference, DefaultSettingTree& tree,
                     DRelatedDataList& related, HString& errorText, int& rebuild,
                     int& applied) const;

  int kind() const { return kind_.get(); }
  const CDefaultSettingByExpression* defaultSettingByExpression() const {
    return kind() == 0 ? static_cast<const CDefaultSettingByExpression*>(setting_.get(this))
                       : nullptr;
  }
  const CDefaultSettingByUserExit* defaultSettingByUserExit() const {
    return kind() != 0 ? static_cast<const CDefaultSettingByUserExit*>(setting_.get(this))
                       : nullptr;
  }

private:
  ArenaSigned kind_;
  ArenaReference setting_;
};

// Count and related data list, then the settings directly behind them.
class KYT_EXPORT CDefaultSettingList : public CArenaObject {
public:
  // The settings ("560" each) behind their count, then the group's related data check list.
  int extractData(HString& text, int& position, HString& errorText, DClientRules& rules);
  int validateDefinition(const DefaultNaming& naming, HString& errorText) const;
  // Runs the settings in order in default-setting mode (restored afterwards): 1, or 0 with
  // errorText at the first that fails. rebuild starts at 0 for every group.
  int defaultSetting(const KytAPIFieldReference& reference, DefaultSettingTree& tree,
                     HString& errorText, int& rebuild, int& applied) const;

  int count() const { return count_.get(); }
  const CCheckList* relatedList() const { return relatedList_.get(this); }
  // 1-based; null outside 1..count.
  const CDefaultSettingPointer* elementAtPosition(int i) const;

private:
  ArenaSigned count_;
  ArenaRef<const CCheckList> relatedList_;
};

class KYT_EXPORT CDefaultSettingCategory : public CArenaObject {
public:
  CDefaultSettingCategory() = default;
  CDefaultSettingCategory(const CBuffer* category, const CBuffer* group,
                          const CDefaultSettingList* list);

  HString category() const { return category_.text(this); }
  HString group() const { return group_.text(this); }
  const CDefaultSettingList* defaultSettingList() const { return list_.get(this); }
  // The category cut or blank-filled to eight characters, then the group.
  static std::string makeKey(std::string_view category, std::string_view group);
  std::string getKey() const { return makeKey(category_.view(this), group_.view(this)); }
  std::string key() const { return getKey(); }
  int compare(const std::string& key) const;
  void move(CDefaultSettingCategory& source);

  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const { return std::tie(category_, group_, list_); }

private:
  ArenaText category_;
  ArenaText group_;
  ArenaRef<const CDefaultSettingList> list_;
};

class KYT_EXPORT CDefaultSettingCategoryList : public CGrowableArenaList<CDefaultSettingCategory> {
public:
  // Reads the tables of the categories the pairs name (once each), and checks that every named
  // group exists and fits the place that names it: 1, or 0 with errorText set.
  int loadTable(int namingLevel, int entry, const CBufferPairList* pairs, HString& errorText,
                DClientRules& rules);
  const CDefaultSettingCategory* group(const HString& category, const HString& group) const;
  // Applies the named groups in order: 1 (also for no pairs), or 0 with errorText at the first
  // group that fails.
  int defaultSetting(const CBufferPairList* pairs, const KytAPIFieldReference& reference,
                     DefaultSettingTree& tree, HString& errorText, int& rebuild,
                     int& applied) const;

  // The groups of one table given as its text: 1, or 0 with errorText set.
  int readTableText(const HString& category, HString& line, HString& errorText,
                    DClientRules& rules);

private:
  int readTable(const HString& category, HString& errorText, DClientRules& rules);
  int categoryLoaded(std::string_view category) const;
};

// Loads the default setting tables that the pairs (category, group) name, for an owner of the
// kind (2 a field entry) at the position, into the loading context's categories: 1 loaded, 0 with
// error set. Without the build's categories the pairs are kept unchecked.
KYT_EXPORT int loadDefaultSettingTables(const CBufferPairList& pairs, int ownerKind, int position,
                                        HString& error, DClientRules& rules);

static_assert(sizeof(CDefaultSettingByExpression) == 76 &&
              alignof(CDefaultSettingByExpression) == 1);
static_assert(sizeof(CDefaultSettingByUserExit) == 20 && alignof(CDefaultSettingByUserExit) == 1);
static_assert(sizeof(CDefaultSettingPointer) == 8 && alignof(CDefaultSettingPointer) == 1);
static_assert(sizeof(CDefaultSettingCategory) == 12 && alignof(CDefaultSettingCategory) == 1);
