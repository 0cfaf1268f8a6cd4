// The network ids of a message, data area or subfield: for each id the rule that maps it under
// that id (a message network layout, data area network rules or subfield network rules), found
// by halving over the ids in ascending order. An alias id shares the rule of another id.
#pragma once

#include <kytnet/SubfieldNet.h>

#include <kytprim/ArenaList.h>
#include <kytprim/Buffer.h>
#include <kytprim/RecordKind.h>

#include <halden/HString.h>
#include <kyt/Export.h>

class CMessage;
class CMessageControlList;
class CDataAreaNet;

class KYT_EXPORT CNetworkId : public CArenaObject {
public:
  static constexpr RecordCode recordCode{"530"};
  enum RuleKind { messageLayout = 0, dataArea = 1, subfield = 2 };

  // Record code and id: 1, or 0 for another code (no text).
  int extractKey(HString& text, int& position, HString& error, DClientRules& rules);
  // Rule kind, alias flag (into alias when given) and, without alias, the rule record: 1, or 0
  // when the rule failed.
  int extractData(HString& text, int& position, HString& error, DClientRules& rules,
                  int* alias = nullptr);

  HString getKey() const { return id(); }
  HString id() const { return id_.text(this); }
  std::string_view idView() const { return id_.view(this); }
  const CBuffer* idPointer() const { return id_.get(this); }
  void setIdPointer(const CBuffer* buffer) { id_.set(this, buffer); }
  int ruleKind() const { return ruleKind_.get(); }
  bool hasRule() const { return rule_.get(this) != nullptr; }

  CMessageControlList* messageNetworkList() const {
    return ruleOf<CMessageControlList>(messageLayout);
  }
  CDataAreaNet* dataAreaNet() const { return ruleOf<CDataAreaNet>(dataArea); }
  const CSubfieldNet* subfieldNet() const { return ruleOf<CSubfieldNet>(subfield); }
  void setMessageNetworkList(const CMessageControlList* list) { rule_.set(this, list); }
  void setDataAreaNet(const CDataAreaNet* rules) { rule_.set(this, rules); }
  void setSubfieldNet(const CSubfieldNet* rules) { rule_.set(this, rules); }
  // Gives other this id's rule (by this id's kind); other keeps its own kind.
  void addAlias(CNetworkId& other) const;
  // The load-time validation of this id's message layout (1 for other kinds): 1, or 0 with text.
  int validateField(const HString& category, const CMessage& message, HString& error) const;

private:
  template <class T>
  T* ruleOf(int kind) const {
    return ruleKind() == kind ? static_cast<T*>(rule_.get(this)) : nullptr;
  }

  ArenaText id_;
  ArenaSigned ruleKind_;
  ArenaReference rule_;
};

class KYT_EXPORT CNetworkIdList : public CArenaList<CNetworkId> {
public:
  static constexpr RecordCode recordCode{"531"};
  static constexpr SharedKindName sharedKind = SharedKindName::networkIdList;

  CNetworkIdList() { init(); }
  void init() {}
  // 1 read; 0 another record code (no text), a failed rule record, or ids out of ascending
  // order, an alias group naming an id not in the list, or an alias id that no group gives a
  // rule (text set).
  int extractData(HString& text, int& position, HString& error, DClientRules& rules);

  int containsElementWithKey(const HString& networkId) const { return find(networkId) != nullptr; }
  CNetworkId* elementWithKey(const HString& networkId) { return find(networkId); }
  const CNetworkId* elementWithKey(const HString& networkId) const { return find(networkId); }
  // Validates the ids' layouts in order once the message is loaded: 1, or 0 at the first
  // invalid one with its text.
  int validateField(const HString& category, const CMessage& message, HString& error) const;

private:
  CNetworkId* find(const HString& networkId) const;
};

static_assert(sizeof(CNetworkId) == 12 && alignof(CNetworkId) == 1);
static_assert(sizeof(CNetworkIdList) == 4);
