// The definition of one message type in one version and release. Most of it is shared structure:
// the index, the layout, the screen and network identifiers, the cross-field checks and the
// default setting rules; an alias takes them from its base and keeps its own key, title and
// data entry flag.
#pragma once

#include <kytdefs/MessageId.h>

#include <kytprim/BufferPair.h>

#include <halden/HString.h>
#include <kyt/Export.h>

#include <string_view>

class CCheckList;
class CCrossCheckRuleList;
class CMessageControlList;
class CMessageIndex;
class CMessageIndexImbeddedInSequenceList;
class CMessageIndexList;
class CNetworkIdList;
class CRSCrossCheckList;
class CScreenIdList;
class CMessageList;
class DClientRules;
struct CheckContext;
class DMessage;
class KytAPIFieldReference;
class KytAPIMPMessageErrorList;
class MessageWalk;
class NetMappingServices;
struct DataKeyValue;

// The message begins with its key, so it serves as its own key.
class KYT_EXPORT CMessage : public CMessageId {
public:
  // Reads the message data that follows the key record of a data entry.
  int extractData(HString& text, int& position, HString& error, DClientRules& rules);
  // Reads an alias entry's own part: title, data entry flag, five strings passed over.
  int extractNonSharedAliasData(HString& text, int& position, HString& error, DClientRules& rules);
  // Takes the definition of base; the key, title and data entry flag stay this message's.
  int addAlias(const CMessage& base, HString& error, DClientRules& rules);

  // Checks the layout along the walk from the message's start.
  void checkMessage(MessageWalk& walk) const;
  // Checks the whole message at the reference's message levels: the layout with its fields and
  // imbedded messages, then, unless crossFieldFlag is set, the cross-field conditions, the
  // cross-check rules and those per repeatable-sequence occurrence. mandatoryDataFlag nonzero:
  // absent mandatory data is not reported. Errors go to the list.
  void checkMessage(KytAPIFieldReference& reference, KytAPIMPMessageErrorList& errors,
                    const CheckContext& context, int mandatoryDataFlag, int crossFieldFlag) const;
  // Mode 0 applies the rules of the category (the message list it was loaded with) and the
  // message's own; the layout is walked when its entries carry default settings.
  int defaultSetting(int mode, const CMessageList* category, MessageWalk& walk,
                     HString& error) const;
  void buildRetypeDataList(MessageWalk& walk) const;
  int deleteNonEmptyImbeddedMessagesWhoseMessageTypeHasChanged(int flag, MessageWalk& walk) const;

  // The network layout that mapping walks for the network identifier; null with the error text
  // when the message defines no such identifier.
  const CMessageControlList* networkLayout(const HString& networkId, HString& error) const;
  // Maps the whole message from network text at cursor into the data the services reach, under
  // the reference's message levels, and back appended to text: 1, or 0 with the error text (2127
  // when the message has no layout for the network id).
  int mapFromNet(const HString& networkId, const HString& text, int& cursor,
                 NetMappingServices& services, KytAPIFieldReference& reference,
                 HString& error) const;
  int mapToNet(const HString& networkId, HString& text, NetMappingServices& services,
               KytAPIFieldReference& reference, HString& error) const;

  // The field entry the index names for the reference turns its subfield alias into a number:
  // 1 converted, 0 not (also when the index holds no entry or it is no field).
  int convertSubfieldAlias(KytAPIFieldReference& reference, const CheckContext& context) const;
  // Index lookups by (position, name); null or 0 when the index holds no entry.
  const CMessageIndex* indexEntry(const DataKeyValue& key) const;
  // The same without building a key: the name is only compared.
  const CMessageIndex* indexEntry(int number, std::string_view name) const;
  int getRSNumbers(const DataKeyValue& key, HSequence<int>& numbers) const;
  // A name "end-rs" is looked up as "rs".
  const CMessageIndexImbeddedInSequenceList* getImbeddedInSequenceList(
      const DataKeyValue& key) const;
  // The text naming a repeatable sequence ("rs") or sequence in messages; empty when unknown.
  HString sequenceStringForMessages(const HString& name, int position) const;

  HString messageTitle() const { return messageTitle_.text(this); }
  const CBuffer* messageTitlePointer() const { return messageTitle_.get(this); }
  void setMessageTitlePointer(const CBuffer* b) { messageTitle_.set(this, b); }
  int dataEntryAllowed() const { return dataEntryAllowed_.get(); }
  void setDataEntryAllowed(int flag) { dataEntryAllowed_.set(flag ? 1 : 0); }
  const CMessageIndexList* indexList() const { return indexList_.get(this); }
  void setIndexList(const CMessageIndexList* list) { indexList_.set(this, list); }
  const CMessageControlList* messageList() const { return messageList_.get(this); }
  void setMessageList(const CMessageControlList* list) { messageList_.set(this, list); }
  const CScreenIdList* screenIdList() const { return screenIdList_.get(this); }
  void setScreenIdList(const CScreenIdList* list) { screenIdList_.set(this, list); }
  HString defaultLayout() const { return defaultLayout_.text(this); }
  void setDefaultLayout(const CBuffer* b) { defaultLayout_.set(this, b); }
  const CNetworkIdList* networkIdList() const { return networkIdList_.get(this); }
  void setNetworkIdList(const CNetworkIdList* list) { networkIdList_.set(this, list); }
  HString defaultNetwork() const { return defaultNetwork_.text(this); }
  void setDefaultNetwork(const CBuffer* b) { defaultNetwork_.set(this, b); }
  const CCheckList* crossFieldConditions() const { return crossFieldConditions_.get(this); }
  void setCrossFieldConditions(const CCheckList* list) { crossFieldConditions_.set(this, list); }
  const CCheckList* crossFieldRelatedList() const { return crossFieldRelatedList_.get(this); }
  void setCrossFieldRelatedList(const CCheckList* list) { crossFieldRelatedList_.set(this, list); }
  const CCrossCheckRuleList* crossFieldRules() const { return crossFieldRules_.get(this); }
  void setCrossFieldRules(const CCrossCheckRuleList* list) { crossFieldRules_.set(this, list); }
  const CRSCrossCheckList* crossFieldRulesForAnRS() const {
    return crossFieldRulesForAnRS_.get(this);
  }
  void setCrossFieldRulesForAnRS(const CRSCrossCheckList* list) {
    crossFieldRulesForAnRS_.set(this, list);
  }
  const CBufferPairList* defaultSettingRules() const { return defaultSettingRules_.get(this); }
  void setDefaultSettingRules(const CBufferPairList* list) { defaultSettingRules_.set(this, list); }
  int defaultSettingInLayout() const { return defaultSettingInLayout_.get(); }

private:
  int extractBase(HString& text, int& position, HString& error, DClientRules& rules);
  int extractOwnDefinition(HString& text, int& position, HString& error, DClientRules& rules);
  int extractCrossFieldChecks(HString& text, int& position, HString& error, DClientRules& rules);
  int validateNetworks(const HString& category, HString& error) const;

public:
  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const {
    return std::tuple_cat(
        CMessageId::arenaMembers(),
        std::tie(messageTitle_, dataEntryAllowed_, indexList_, messageList_, screenIdList_,
                 defaultLayout_, networkIdList_, defaultNetwork_, crossFieldConditions_,
                 crossFieldRelatedList_, crossFieldRules_, crossFieldRulesForAnRS_,
                 defaultSettingRules_, defaultSettingInLayout_));
  }

private:
  ArenaText messageTitle_;
  ArenaSigned dataEntryAllowed_;
  ArenaRef<const CMessageIndexList> indexList_;
  ArenaRef<const CMessageControlList> messageList_;
  ArenaRef<const CScreenIdList> screenIdList_;
  ArenaText defaultLayout_;
  ArenaRef<const CNetworkIdList> networkIdList_;
  ArenaText defaultNetwork_;
  ArenaRef<const CCheckList> crossFieldConditions_;
  ArenaRef<const CCheckList> crossFieldRelatedList_;
  ArenaRef<const CCrossCheckRuleList> crossFieldRules_;
  ArenaRef<const CRSCrossCheckList> crossFieldRulesForAnRS_;
  ArenaRef<const CBufferPairList> defaultSettingRules_;
  ArenaSigned defaultSettingInLayout_;
};

static_assert(sizeof(CMessage) == 68 && alignof(CMessage) == 1);
