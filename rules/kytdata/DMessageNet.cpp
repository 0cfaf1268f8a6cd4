// Mapping a part from and to its network text: the determination of its type, the definition's
// walk of its network layout over the data tree, the checks of completeness and of mapping back.
#include <kytdata/DMessage.h>
#include <kytcheck/CheckContext.h>

#include "CleanMapping.h"
#include "DataTreeNetMapping.h"
#include "RulesTexts.h"
#include "WritingTree.h"

#include <kytdata/DDataList.h>
#include <kytdata/DMessageCheckAccess.h>
#include <kytdata/Rules.h>
#include <kytprim/DRetype.h>

#include <kytdefs/Message.h>
#include <kytdefs/MessageControl.h>
#include <kytdefs/MessageDetermination.h>
#include <kytprim/Literals.h>
#include <kytprim/KytAPIFieldReference.h>
#include <kytprim/RuleExits.h>
#include <kytprim/RulesWatch.h>

#include <algorithm>
#include <string>

namespace {

// The mapping flag is down again on every way out of a mapping.
class MappingFromNet {
public:
  explicit MappingFromNet(DMessage& message) : message_(message) {
    message_.setMappingFromNetActive(1);
  }
  ~MappingFromNet() { message_.setMappingFromNetActive(0); }
  MappingFromNet(const MappingFromNet&) = delete;
  MappingFromNet& operator=(const MappingFromNet&) = delete;

private:
  DMessage& message_;
};

// The determination's answer: 0 failed with its text, 1 determined (upper-cased), 2 no rule
// recognised the text.
int determine(const CRules* rules, const CheckContext& context, const HString& text,
              DeterminedMessageId& id, HString& error) {
  const CMessageDeterminationCategoryList* determination =
      rules ? rules->messageDeterminationCategoryList() : nullptr;
  if (!determination) return 2;
  const int result = determination->determineMessageId(context, text, id, error);
  if (result != 1) return result;
  id.category.upperCase();
  id.messageType.upperCase();
  id.version.upperCase();
  id.release.upperCase();
  return 1;
}

} // namespace

namespace {

// The mapping adds the top level's items one after the other: room for the layout's entries, up
// to a few dozen, spares the list growing one by one.
void reserveTopLevel(DDataList& list, const CMessage& definition) {
  constexpr int most = 32;
  const CMessageControlList* layout = definition.messageList();
  list.reserve(static_cast<std::size_t>(std::clamp(layout ? layout->count() : 0, 0, most)));
}

} // namespace

int DMessage::mapFromNet(HString network, const HString& text, HString& error, int& position,
                         int callExit) {
  return mapFromNetText(std::move(network), text, error, position, callExit, 0);
}

int DMessage::mapFromNetText(HString network, const HString& text, HString& error, int& position,
                             int callExit, int readBack, const DeterminedMessageId* known) {
  position = 1;
  MappingFromNet mapping(*this);
  operation_ = 1;
  hasChanged_ = 0;
  delete retypeList_;
  retypeList_ = nullptr;
  if (!dataList_) dataList_ = new DDataList;
  dataList_->removeAll();
  message_ = nullptr;

  DeterminedMessageId id;
  const int determined = known ? 1 : determine(rules_, checkContextOf(this), text, id, error);
  if (known) id = *known;
  if (determined == 0) return 0;
  if (determined != 1) {
    error = getErrorMessage("kytmp", kytmp::notDetermined);
    return 0;
  }
  category_ = HString();
  const CMessage* definition =
      rules_->getMessageDef(id.category, id.messageType, id.version, id.release, error);
  if (!definition) return 0;
  category_ = id.category;
  message_ = definition;
  reserveTopLevel(*dataList_, *definition);
  if (network.isEmpty()) network = definition->defaultNetwork();

  // Only the rules storage's own exits are counted, and only a part read through the data
  // tree's own access, without default settings or a view, maps as a fresh tree does.
  const bool counted = exits_ == &rulesStorageExits() &&
                       access_ == &DMessageCheckAccess::dataTree() && !defaultSettingActive_ &&
                       !screenMessage_;
  const CleanMappingKey key{rules_, definition, owner_, category_, network, text};
  if (readBack && counted && lastCleanMapping().mapsAgain(key)) {
    position = int(text.length()) + 1;
    return 1;
  }
  const CleanMapping::Watch watch;
  HString mappingError;
  if (!datatree::mapMessageFromNet(*definition, network, text, position, this, mappingError)) {
    hasChanged_ = 0;
    dataList_->removeAll();
    error = mappingError;
    return 0;
  }
  if (position <= int(text.length())) {
    hasChanged_ = 0;
    dataList_->removeAll();
    error =
        getErrorMessage("kytmp", kytmp::networkTextLeftOver, {HString(std::to_string(position))});
    return 0;
  }
  hasChanged_ = 0;
  if (counted) lastCleanMapping().remember(watch, key);
  if (!callExit) return 1;
  setMappingFromNetActive(0);
  const int result =
      exits_->mappingFromNetCompleted(processing(), partName(), network, text, id.category,
                                      id.messageType, id.version, id.release, error);
  if (!result) dataList_->removeAll();
  hasChanged_ = 0;
  return result;
}

int DMessage::mapToNet(HString network, HString& text, HString& error) const {
  if (!message_) {
    error = getErrorMessage("kytmp", kytmp::notDetermined);
    return 0;
  }
  if (network.isEmpty()) network = message_->defaultNetwork();
  // The definition writes from what this part holds and changes nothing in it: it reads the part
  // itself until it asks what may reach the part, and a copy from then on. Exits and an access not
  // the rules storage's own may reach anything: they get the copy from the start.
  const bool ownExits =
      exits_ == &rulesStorageExits() && access_ == &DMessageCheckAccess::dataTree();
  // Noted by the tree's access as long as the tree lives.
  bool asked = false;
  WritingTree tree(*this, !ownExits);
  HString mappingError;
  KytAPIFieldReference reference;
  if (!message_->mapToNet(network, text, *tree.services(), reference, mappingError)) {
    error = mappingError;
    return 0;
  }
  DeterminedMessageId id;
  // A determination that asked nothing of the tree, and no exit or only exits that answer from
  // their arguments, comes out the same over the empty tree of the mapping back, which then takes
  // it as made.
  const RulesWatch watch;
  const int determined = determine(rules_, tree.checkContext(&asked), text, id, error);
  const bool pure = ownExits && !asked &&
                    (watch.unchanged() || rulesStorageExitsAnswerFromTheirArguments());
  if (determined == 0) return 0;
  if (determined != 1 || id.category != category_ || id.messageType != message_->messageType() ||
      id.version != message_->version() || id.release != message_->release()) {
    error = getErrorMessage("kytmp", kytmp::otherMessageType);
    return 0;
  }
  DMessage back(*exits_);
  back.setOwner(owner_);
  back.setRules(rules_);
  HString backError;
  int position = 0;
  if (!back.mapFromNetText(network, text, backError, position, 0, 1, pure ? &id : nullptr)) {
    error = getErrorMessage("kytmp", kytmp::mappingBackFailed, {backError});
    return 0;
  }
  return exits_->mappingToNetCompleted(processing(), partName(), network, text, id.category,
                                       id.messageType, id.version, id.release, error);
}
