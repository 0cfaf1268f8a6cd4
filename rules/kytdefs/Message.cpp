// Reading a message's data and taking the definition of a base message.
#include <kytdefs/DefaultSetting.h>
#include <kytcheck/CheckMessageAccess.h>
#include <kytdefs/CheckRun.h>
#include <kytdefs/DefinitionNetworks.h>
#include <kytdefs/Message.h>
#include <kytdefs/MessageControl.h>
#include <kytdefs/MessageMessageField.h>
#include <kytdefs/MessageIndex.h>
#include <kytdefs/MessageList.h>
#include <kytdefs/MessageSequenceEntries.h>
#include <kytdefs/MessageWalk.h>
#include <kytdefs/ReferenceWalk.h>
#include <kytdefs/ScreenId.h>

#include <kytcheck/CheckContext.h>
#include <kytcheck/CheckList.h>
#include <kytcheck/CrossCheckRule.h>
#include <kytcheck/RSCrossCheck.h>

#include <kytprim/DRelatedData.h>
#include <kytprim/KytAPIMPMessageError.h>

#include "MessageTexts.h"

#include <kytprim/ClientRules.h>
#include <kytprim/DResult.h>
#include <kytprim/Literals.h>
#include <kytprim/RuleText.h>
#include <kytprim/RulesLoadCount.h>
#include <kytprim/ShortText.h>
#include <kytprim/RulesFoundSlots.h>
#include <kytprim/ThreadTable.h>

#include <array>
#include <cstdint>
#include <string>

namespace {

// Loads a message definition from rule text and runs the work based on it: checks, default
// settings, retype lists and the mapping to and from networks. Two lists carry the definition: the
// layout, and the index that leads from a number and a name to a place in the layout. Loading
// either reads them from the text or takes them from a base message of another category. Later
// passes send a walk, which holds the current address, through the layout, while the message
// itself stays unchanged.
void setCurrentMessage(const CMessageId& message, DClientRules& rules) {
  rules.setMessageType(message.messageType());
  rules.setVersion(message.version());
  rules.setRelease(message.release());
}

// The name under which the index holds the entry at a layout position, or empty.
HString indexedName(const CMessageControlPointer& element) {
  // Beginnings are indexed under a fixed word, fields under their own name. Tags without a name,
  // and elements whose entry is missing, give an empty name, which the coverage check takes as not
  // indexed.
  switch (element.tag()) {
    case messageBeginRSTag:
      return "rs";
    case messageBeginSequenceTag:
      return "sequence";
    case messageFieldTag:
      return element.entry() ? element.messageField()->fieldName() : HString();
    case messageImbeddedMessageTag:
      return element.entry() ? HString("message") : HString();
    default:
      return HString();
  }
}

// Every entry the data is addressed by must be in the index, and every index entry must lead
// into the layout, so that no lookup finds a hole at run time.
int indexCoversLayout(const CMessageIndexList& index, const CMessageControlList& layout) {
  for (const CMessageIndex& entry : index)
    if (entry.position() < 1 || entry.position() > layout.count()) return 0;
  // The other direction: looking up an element by its own number and name must lead back to p
  // itself. Two elements with the same number and name therefore fail, because the lookup gives
  // one entry and that can point to only one of them.
  for (int p = 1; p <= layout.count(); ++p) {
    const CMessageControlPointer& element = *layout.elementAtPosition(p);
    HString name = indexedName(element);
    if (name.isEmpty()) continue;
    const CMessageIndex* entry = index.elementWithKey({element.position(), name});
    if (!entry || entry->position() != p) return 0;
  }
  return 1;
}

} // namespace

int CMessage::extractData(HString& text, int& position, HString& error, DClientRules& rules) {
  setCurrentMessage(*this, rules);
  messageTitle_.set(this, rules.extractString(text, position));
  int baseInOtherCategory = getBoolean(text, position);
  dataEntryAllowed_.set(getBoolean(text, position));
  // The five strings are not kept; they are read to move position past them, or everything after
  // them would be read from the wrong place.
  for (int i = 0; i < 5; ++i) getLLString(text, position);
  // The flag decides what the rest of the text holds: the category and key of a base message, or a
  // full definition.
  if (baseInOtherCategory) return extractBase(text, position, error, rules);
  return extractOwnDefinition(text, position, error, rules);
}

int CMessage::extractBase(HString& text, int& position, HString& error, DClientRules& rules) {
  HString baseCategory = getLLString(text, position);
  // Catches circles: if a message in category A is based on one in B and B in turn needs A, then A
  // is still loading when it is asked for, and the load is refused instead of starting over.
  if (rules.loadingMessageCategories().contains(baseCategory)) {
    error = getErrorMessage("kytmtg", kytmtg::baseCategoryLoading,
                            {rules.messageCategory(), messageType()});
    return 0;
  }
  MessageKey baseKey;
  if (!baseKey.extractKeyLocally(text, position)) return 0;
  CMessageCategoryList* categories = loadingMessageCategoryList();
  if (!categories) return 0;
  // Loading the base category uses the same rules object, so the own category is noted here and
  // set again, together with the message, before the alias is built.
  HString ownCategory = rules.messageCategory();
  if (!categories->loadTable(baseCategory, error, rules)) {
    // Characters 4 to 7 of the error text are compared. This one error is replaced by a text that
    // names the message and its base category; others are passed on as they came.
    if (error.subString(4, 4) == "9179")
      error = getErrorMessage("kytmtg", kytmtg::baseCategoryOpen,
                              {rules.messageCategory(), messageType(), baseCategory});
    return 0;
  }
  HString lookupError;
  const CMessage* base = categories->getMessageDef(baseCategory, baseKey.messageType,
                                                   baseKey.version, baseKey.release, lookupError);
  if (!base) {
    error = getErrorMessage(
        "kytmtg", kytmtg::baseMessageMissing,
        {rules.messageCategory(), messageType(), baseKey.messageType, baseCategory});
    return 0;
  }
  // Must precede addAlias, which checks the field addresses against rules and validates screens
  // and networks for the category set there.
  rules.setMessageCategory(ownCategory);
  setCurrentMessage(*this, rules);
  return addAlias(*base, error, rules);
}

int CMessage::extractOwnDefinition(HString& text, int& position, HString& error,
                                   DClientRules& rules) {
  auto* index = new CMessageIndexList;
  // Stored in the message before it is filled, so a return halfway leaves the list attached to the
  // message and not lost in a local pointer. The layout and the screen list below are handled the
  // same way.
  indexList_.set(this, index);
  if (!index->extractData(text, position, error, rules)) return 0;
  auto* layout = new CMessageControlList;
  messageList_.set(this, layout);
  if (!layout->extractData(text, position, error, rules)) return 0;
  // sequenceStringForMessages uses an entry's position on the layout without a range test of its
  // own and relies on this check.
  if (!indexCoversLayout(*index, *layout)) return 0;
  auto* screens = new CScreenIdList;
  screenIdList_.set(this, screens);
  if (!screens->extractData(text, position, error, rules)) return 0;
  defaultLayout_.set(this, rules.extractString(text, position));
  // Read only to step over an item that the message does not keep.
  getInteger(text, position);
  CNetworkIdList* networks = nullptr;
  int read = extractMessageNetworkIdList(networks, text, position, error, rules);
  // The pointer is stored before the result is tested, so whatever was read of the list stays with
  // the message even on failure. The cross-field lists and the default setting pairs follow the
  // same order.
  networkIdList_.set(this, networks);
  if (!read) return 0;
  defaultNetwork_.set(this, rules.extractString(text, position));
  if (!extractCrossFieldChecks(text, position, error, rules)) return 0;
  CBufferPairList* pairs = nullptr;
  read = extractSharedRule(pairs, text, position, error, rules);
  defaultSettingRules_.set(this, pairs);
  if (!read) return 0;
  // The groups the message names are read now, so that creating it finds them.
  if (pairs && !loadDefaultSettingTables(*pairs, namedByMessage, 0, error, rules))
    return 0;
  getBoolean(text, position);
  defaultSettingInLayout_.set(getBoolean(text, position));
  // Validation is given the message itself, so it comes last, when layout, index and networks are
  // in place.
  if (!screens->validateField(rules.messageCategory(), *this, error)) return 0;
  return validateNetworks(rules.messageCategory(), error);
}

int CMessage::extractCrossFieldChecks(HString& text, int& position, HString& error,
                                      DClientRules& rules) {
  CrossFieldLists lists;
  int read = extractCrossFieldLists(lists, text, position, error, rules);
  crossFieldConditions_.set(this, lists.conditions);
  crossFieldRelatedList_.set(this, lists.related);
  crossFieldRules_.set(this, lists.rules);
  // Without this return, the rules below would be read from wherever the failed read had left
  // position.
  if (!read) return 0;
  CRSCrossCheckList* rsRules = nullptr;
  read = extractSharedRule(rsRules, HString(CRSCrossCheckList::sharedKindName), text, position,
                           error, rules);
  crossFieldRulesForAnRS_.set(this, rsRules);
  return read;
}

// Reads the same leading items as extractData except for the base flag, which this text does not
// contain. The lists are not touched here; an alias gets them through addAlias.
int CMessage::extractNonSharedAliasData(HString& text, int& position, HString&,
                                        DClientRules& rules) {
  messageTitle_.set(this, rules.extractString(text, position));
  dataEntryAllowed_.set(getBoolean(text, position));
  for (int i = 0; i < 5; ++i) getLLString(text, position);
  return 1;
}

// Title and data entry flag are left out because they belong to this message and not to the base.
int CMessage::addAlias(const CMessage& base, HString& error, DClientRules& rules) {
  indexList_.set(this, base.indexList());
  messageList_.set(this, base.messageList());
  screenIdList_.set(this, base.screenIdList());
  defaultLayout_.set(this, base.defaultLayout_.get(&base));
  networkIdList_.set(this, base.networkIdList());
  defaultNetwork_.set(this, base.defaultNetwork_.get(&base));
  crossFieldConditions_.set(this, base.crossFieldConditions());
  crossFieldRelatedList_.set(this, base.crossFieldRelatedList());
  crossFieldRules_.set(this, base.crossFieldRules());
  crossFieldRulesForAnRS_.set(this, base.crossFieldRulesForAnRS());
  defaultSettingRules_.set(this, base.defaultSettingRules());
  defaultSettingInLayout_.set(base.defaultSettingInLayout());
  const CMessageControlList* shared = base.messageList();
  // If the field addresses of the base's layout also hold under the current rules, the alias is
  // finished. Otherwise a corrected layout is built from it and takes its place.
  if (!shared || shared->areAllFieldsAddressesCorrect(rules)) return 1;
  auto* layout = new CMessageControlList;
  messageList_.set(this, layout);
  // The index remains the one taken from the base, so the new layout has to keep each element at
  // its old place.
  if (!layout->buildMessageFromAliasWithCorrectFieldAddresses(error, rules, shared)) return 0;
  // Repeated only after a rebuild, because screens and networks now stand beside a different
  // layout.
  const CScreenIdList* screens = screenIdList();
  if (screens && !screens->validateField(rules.messageCategory(), *this, error)) return 0;
  return validateNetworks(rules.messageCategory(), error);
}

int CMessage::validateNetworks(const HString& category, HString& error) const {
  const CNetworkIdList* networks = networkIdList();
  // A message without networks has nothing to validate and succeeds.
  return networks ? validateNetworkIdList(*networks, category, *this, error) : 1;
}

const CMessageIndex* CMessage::indexEntry(const DataKeyValue& key) const {
  return indexEntry(key.number, key.name.view());
}

const CMessageIndex* CMessage::indexEntry(int number, std::string_view name) const {
  const CMessageIndexList* index = indexList();
  return index ? index->elementWithKey(number, name) : nullptr;
}

int CMessage::convertSubfieldAlias(KytAPIFieldReference& reference,
                                   const CheckContext& context) const {
  const CMessageIndex* entry = indexEntry(reference.position(), reference.name().view());
  const CMessageControlList* layout = messageList();
  if (!entry || !layout || entry->position() < 1 || entry->position() > layout->count()) return 0;
  const CMessageControlPointer& element = *layout->elementAtPosition(entry->position());
  // Only fields know subfield aliases; a beginning, an imbedded message or an element without its
  // entry gives 0.
  if (element.tag() != messageFieldTag || !element.entry()) return 0;
  return element.messageField()->convertSubfieldAlias(reference, context);
}

namespace {

// The index entries this thread found last, by message and key, misses too: a field's checks ask
// for the levels of their own field and of their target one after another, and each would search
// the index by name again.
struct LevelsProbe {
  const CMessage* message;
  int number;
  std::string_view name;
};
// Owns its name, whereas a probe only views the text of the caller's key, which may be gone by the
// next lookup. Comparing against the probe avoids building a string for each search.
struct LevelsKey {
  const CMessage* message = nullptr;
  int number = 0;
  std::string name;
  LevelsKey& operator=(const LevelsProbe& probe) {
    message = probe.message;
    number = probe.number;
    // assign can reuse the room the string already has, so overwriting an entry often needs no
    // allocation.
    name.assign(probe.name);
    return *this;
  }
  friend bool operator==(const LevelsKey& key, const LevelsProbe& probe) {
    return key.message == probe.message && key.number == probe.number && key.name == probe.name;
  }
};
using FoundLevelsEntries = kytprim::RulesFoundSlots<LevelsKey, const CMessageIndex*, 64>;

// Out of line, so that a lookup finds the thread's table once.
[[gnu::noinline]] FoundLevelsEntries& foundLevelsTable() {
  // One table per thread, so lookups need no lock. The pointer is null at a thread's first call.
  thread_local FoundLevelsEntries* table = nullptr;
  return kytprim::threadTable(table);
}

const CMessageIndex* levelsEntry(const CMessage& message, const DataKeyValue& key) {
  const LevelsProbe probe{&message, key.number, key.name.view()};
  // The mixed value only picks the slot; telling keys apart is left to comparing the stored key
  // with the probe. Going through unsigned keeps a negative number from spreading its sign over
  // the upper bits.
  std::uint64_t mixed = reinterpret_cast<std::uintptr_t>(&message) ^
                        (static_cast<std::uint64_t>(static_cast<unsigned>(key.number)) << 20) ^
                        (static_cast<std::uint64_t>(probe.name.size()) << 40);
  for (char c : probe.name) mixed = mixed * 31 + static_cast<unsigned char>(c);
  const std::size_t slot = FoundLevelsEntries::slotOf(mixed);
  FoundLevelsEntries& found = foundLevelsTable();
  // Handed to both find and keep, so that a kept pointer is tied to the rules load under which it
  // was found.
  const std::uint64_t loadCount = rulesLoadCount();
  // Two levels of pointer tell two cases apart: null from find means nothing is kept for this key,
  // while a kept null is a known miss and is returned without searching the index again.
  if (const CMessageIndex* const* kept = found.find(slot, probe, loadCount)) return *kept;
  return found.keep(slot, probe, message.indexEntry(key), loadCount);
}

} // namespace

int CMessage::getRSNumbers(const DataKeyValue& key, HSequence<int>& numbers) const {
  const CMessageIndex* entry = levelsEntry(*this, key);
  // An unknown key returns before the sequence is cleared and leaves numbers as it was. A result
  // of 1 with an empty sequence means that the key exists but lies in no sequence.
  if (!entry) return 0;
  // Built in place: the caller's sequence keeps its room.
  numbers.removeAll();
  if (const CMessageIndexImbeddedInSequenceList* sequences = entry->sequence())
    sequences->buildRSNumbers(numbers);
  return 1;
}

const CMessageIndexImbeddedInSequenceList* CMessage::getImbeddedInSequenceList(
    const DataKeyValue& key) const {
  DataKeyValue lookup = key;
  // The index names only the beginning of an rs, so its end is looked up there: end-rs with number
  // 7 finds the levels of rs 7. The change is made on a copy and does not reach the caller's key.
  if (lookup.name == "end-rs") lookup.name = "rs";
  const CMessageIndex* entry = indexEntry(lookup);
  return entry ? entry->sequence() : nullptr;
}

HString CMessage::sequenceStringForMessages(const HString& name, int position) const {
  const CMessageIndex* entry = indexEntry({position, name});
  const CMessageControlList* layout = messageList();
  if (!entry || !layout) return HString();
  const CMessageControlPointer& element = *layout->elementAtPosition(entry->position());
  // An rs must match by name and by tag, a sequence by its tag alone; any other element gives an
  // empty string.
  if (name == "rs" && element.tag() == messageBeginRSTag)
    return element.messageBeginRS()->sequenceStringForMessages();
  if (element.tag() == messageBeginSequenceTag)
    return element.messageBeginSequence()->sequenceStringForMessages();
  return HString();
}

namespace {

// The start of the message: no stretch addressed, position 1, no occurrence levels.
void addressStart(MessageWalk& walk) {
  walk.rsLevels().removeAll();
  walk.addressStretch(HString(), 1);
}

int applyIfAny(const CBufferPairList* rules, MessageWalk& walk, HString& error) {
  // No rules counts as success, so callers need not test for a missing list.
  if (!rules || rules->count() == 0) return 1;
  return walk.applyDefaultSetting(*rules, error);
}

} // namespace

void CMessage::checkMessage(MessageWalk& walk) const {
  // The walk may arrive pointing anywhere, so it is set back before the layout is checked.
  addressStart(walk);
  if (const CMessageControlList* layout = messageList()) layout->checkMessage(walk);
}

void CMessage::checkMessage(KytAPIFieldReference& reference, KytAPIMPMessageErrorList& errors,
                            const CheckContext& context, int mandatoryDataFlag,
                            int crossFieldFlag) const {
  // Kept as a local so that it lasts through the layout walk and the cross-field checks that
  // follow.
  const CheckRun run;
  ReferenceWalk walk(
      reference, errors,
      [&context](int& status, const KytAPIFieldReference& r,
                 KytAPIMessageManipulationReport& report) {
        status = 0;
        return context.access.queryItem(context.message, r, report);
      },
      mandatoryDataFlag);
  walk.setMessage(context);
  walk.setCrossFieldFlag(crossFieldFlag);
  checkMessage(walk);
  // With the flag set, the layout check is the whole job. Otherwise the steps below build on each
  // other: related data is gathered first, the conditions use it and fill results, and both kinds
  // of rules work with the two.
  if (crossFieldFlag) return;
  HString error;
  DResultList results;
  DRelatedDataList related;
  addressStart(walk);
  if (const CCheckList* relatedList = crossFieldRelatedList())
    if (!relatedList->getRelatedData(HString(), related, reference, context, error)) {
      // A failure in these steps belongs to no single field, so it is reported with an empty
      // reference, and the rules are skipped because their input would be incomplete.
      errors.add(KytAPIMPMessageError(KytAPIFieldReference(), error, 0));
      return;
    }
  // Set back again so that the conditions begin at the start of the message, wherever the
  // gathering of related data ended.
  addressStart(walk);
  if (const CCheckList* conditions = crossFieldConditions()) {
    int position = 1;
    if (!conditions->check(HString(), HString(), position, related, 0, reference, context, error,
                           results)) {
      errors.add(KytAPIMPMessageError(KytAPIFieldReference(), error, 0));
      return;
    }
  }
  if (const CCrossCheckRuleList* rules = crossFieldRules())
    rules->check(errors, this, results, related, reference.RSLevel());
  if (const CRSCrossCheckList* rules = crossFieldRulesForAnRS())
    rules->check(errors, this, context, results, related);
}

int CMessage::defaultSetting(int mode, const CMessageList* category, MessageWalk& walk,
                             HString& error) const {
  // In mode 0 the category's rules run before the message's own, which therefore work on what the
  // category has already set. Other modes go straight to the layout.
  if (mode == 0) {
    if (category && !applyIfAny(category->defaultSettingRules(), walk, error)) return 0;
    if (!applyIfAny(defaultSettingRules(), walk, error)) return 0;
  }
  const CMessageControlList* layout = messageList();
  // The elements of the layout take part only if the definition says so; without that, the
  // settings applied so far are the complete result.
  if (!defaultSettingInLayout() || !layout) return 1;
  return layout->defaultSetting(1, layout->count(), mode, walk, error);
}

void CMessage::buildRetypeDataList(MessageWalk& walk) const {
  if (const CMessageControlList* layout = messageList()) layout->buildRetypeDataList(walk);
}

int CMessage::deleteNonEmptyImbeddedMessagesWhoseMessageTypeHasChanged(int flag,
                                                                       MessageWalk& walk) const {
  const CMessageControlList* layout = messageList();
  // Without a layout there are no imbedded messages to delete, which counts as success.
  if (!layout) return 1;
  return layout->deleteNonEmptyImbeddedMessagesWhoseMessageTypeHasChanged(1, layout->count(), flag,
                                                                          walk);
}

const CMessageControlList* CMessage::networkLayout(const HString& networkId, HString& error) const {
  const CNetworkIdList* networks = networkIdList();
  const CMessageControlList* layout =
      networks ? messageNetworkLayout(*networks, networkId) : nullptr;
  // A message without networks and an unknown id are reported alike, and error stays untouched
  // when the layout is found.
  if (!layout) error = getErrorMessage("kytmp", kytmp::networkIdMissing, {networkId});
  return layout;
}

int CMessage::mapFromNet(const HString& networkId, const HString& text, int& cursor,
                         NetMappingServices& services, KytAPIFieldReference& reference,
                         HString& error) const {
  // The mapping follows the layout of the network and not messageList(), since a network has a
  // layout of its own; the message is passed along beside it.
  const CMessageControlList* layout = networkLayout(networkId, error);
  if (!layout) return 0;
  return mapMessageLayoutFromNet(*layout, *this, networkId, text, cursor, services, reference,
                                 error);
}

int CMessage::mapToNet(const HString& networkId, HString& text, NetMappingServices& services,
                       KytAPIFieldReference& reference, HString& error) const {
  const CMessageControlList* layout = networkLayout(networkId, error);
  // An unknown network returns before the mapping starts, so text is still as the caller passed
  // it.
  if (!layout) return 0;
  return mapMessageLayoutToNet(*layout, *this, networkId, text, services, reference, error);
}
