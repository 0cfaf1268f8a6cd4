// Screen identifiers: the alternative screen definitions of a message or field for a layout id,
// conditional ones (a sorting code and an only-used-when condition) before the unconditional
// one, and the choice of the first usable one.
#pragma once

#include <kytprim/Buffer.h>
#include <kytprim/RecordKind.h>

#include <halden/HString.h>

class CCheckList;
class CExpressionList;
class CFieldScreenList;
class CMessage;
class CMessageControlList;
class DClientRules;
struct CheckContext;
class KytAPIFieldReference;

class KYT_EXPORT CScreenIdId : public CArenaObject {
public:
  static constexpr RecordCode recordCode{"200"};

  // -1, 0 or 1: layout id first; within one layout id a non-empty sorting code before an empty one.
  int compare(const CScreenIdId& other) const;
  // 1 read, 0 another record code (position unchanged).
  int extractKey(HString& text, int& position, HString& error, DClientRules& rules);

  HString layoutId() const { return layoutId_.text(this); }
  HString sortingCode() const { return sortingCode_.text(this); }
  const CBuffer* layoutIdPointer() const { return layoutId_.get(this); }
  void setLayoutIdPointer(const CBuffer* b) { layoutId_.set(this, b); }
  const CBuffer* sortingCodePointer() const { return sortingCode_.get(this); }
  void setSortingCodePointer(const CBuffer* b) { sortingCode_.set(this, b); }

  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const { return std::tie(layoutId_, sortingCode_); }

private:
  ArenaText layoutId_;
  ArenaText sortingCode_;
};

class KYT_EXPORT CScreenId : public CScreenIdId {
public:
  // 1 read, 0 rejected (no text for a wrong record code, else the failing reader's text).
  int extractData(HString& text, int& position, HString& error, DClientRules& rules);
  // usable 1 when this identifier serves the layout id for the data; 0 when a check ended in error.
  int usableScreenDefinition(const HString& layoutId, const KytAPIFieldReference& reference,
                             const CheckContext& context, int& usable, HString& error) const;
  int validateField(const HString& category, const CMessage& message, HString& error) const;
  int hasAnOptionInAScreenDefinition() const;
  // Gives target this identifier's screen list; the target keeps its key, kind and conditions.
  void addAlias(CScreenId& target) const;

  // 0 a field screen definition, any other value a message screen definition.
  int kind() const { return kind_.get(); }
  // The screen list typed by the kind; null when the kind is the other one or there is none.
  CFieldScreenList* fieldScreenList() const;
  CMessageControlList* messageScreenList() const;
  void setFieldScreenList(const CFieldScreenList* list) { screenList_.set(this, list); }
  void setMessageScreenList(const CMessageControlList* list) { screenList_.set(this, list); }
  CCheckList* onlyUsedWhenList() const { return onlyUsedWhenList_.get(this); }
  void setOnlyUsedWhenList(const CCheckList* list) { onlyUsedWhenList_.set(this, list); }
  CExpressionList* onlyUsedWhenExpressionList() const {
    return onlyUsedWhenExpressionList_.get(this);
  }
  void setOnlyUsedWhenExpressionList(const CExpressionList* list) {
    onlyUsedWhenExpressionList_.set(this, list);
  }
  // True while an alias identifier waits for its group.
  bool hasScreenList() const { return screenList_.distance() != 0; }

private:
  ArenaSigned kind_;
  ArenaReference screenList_;
  ArenaRef<CCheckList> onlyUsedWhenList_;
  ArenaRef<CExpressionList> onlyUsedWhenExpressionList_;
};

// Sorted by key; whole identifiers as entries.
class KYT_EXPORT CScreenIdList : public CArenaList<CScreenId> {
public:
  static constexpr RecordCode recordCode{"201"};

  // The identifiers, then the alias groups. 0 without a text for a wrong record code, an alias
  // key that names no identifier, or an alias identifier that no group gives a screen list.
  int extractData(HString& text, int& position, HString& error, DClientRules& rules);
  // The first usable identifier for the layout id; null with an empty error when none is, null
  // with the check's text when a check ended in error.
  const CScreenId* getScreenDefinition(const HString& layoutId,
                                       const KytAPIFieldReference& reference,
                                       const CheckContext& context, HString& error) const;
  int hasAnOptionInAScreenDefinition() const;
  int validateField(const HString& category, const CMessage& message, HString& error) const;
  const CScreenId* elementWithKey(const CScreenIdId& key) const;
  CScreenId* elementWithKey(const CScreenIdId& key);
  int containsElementWithKey(const CScreenIdId& key) const {
    return elementWithKey(key) != nullptr;
  }
  void init() {}

private:
  int extractAliasGroup(HString& text, int& position, HString& error, DClientRules& rules);
};

static_assert(sizeof(CScreenIdId) == 8 && alignof(CScreenIdId) == 1);
static_assert(sizeof(CScreenId) == 24 && alignof(CScreenId) == 1);
static_assert(sizeof(CScreenIdList) == 4 && alignof(CScreenIdList) == 1);
