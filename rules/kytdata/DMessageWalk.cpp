// The layout walks over a part's data tree, and the default setting groups applied through it.
#include <kytdata/DMessageWalk.h>
#include <kytcheck/CheckContext.h>

#include <kytdata/DMessage.h>
#include <kytdata/KytMAPI.h>
#include <kytdata/Rules.h>

#include <kytdefs/DefaultSetting.h>
#include <kytdefs/MessageList.h>

#include <kytprim/RuleExits.h>

namespace {

// The part as the default setting groups write it: its own write, with the nested calls told
// that default settings are under way.
class PartDefaultSettingTree : public DefaultSettingTree {
public:
  explicit PartDefaultSettingTree(DMessage& message) : message_(message) {}
  CheckContext checkContext() override { return message_.checkContext(); }
  // The manipulation report is local and dropped: the setting groups learn the outcome of a write
  // only from status and the return value.
  int write(int& status, const KytAPIFieldReference& reference, const HString& value) override {
    KytAPIMessageManipulationReport report;
    return message_.write(status, reference, report, value, 0, 0, 0);
  }
  // The flag is read from and set on the part, not this adapter. applyDefaultSettingGroups makes a
  // new adapter for each call, so nested calls over the same part can only share the flag this
  // way.
  int defaultSettingActive() const override { return message_.defaultSettingActive(); }
  void setDefaultSettingActive(int active) override { message_.setDefaultSettingActive(active); }
  // The part's own default-setting exit; a part that no processing object owns has none to ask.
  int defaultSettingExit(int exitNumber, const HString& controlData,
                         const KytAPIFieldReference& reference, HString& error,
                         int& returnCode) override {
    // Either link may be missing, the owner or its processing object. The exit is then still
    // asked, with a null processing object and an empty part name.
    KytMAPI* owner = message_.owner();
    KytAPIMessageProcessing* processing = owner ? owner->messageProcessing() : nullptr;
    return message_.ruleExits().defaultSetting(exitNumber, controlData, processing,
                                               processing ? owner->partName() : HString(),
                                               reference, error, returnCode);
  }

private:
  DMessage& message_;
};

} // namespace

// Binds a reference walk to one part: the first callback answers queries from the part, the second
// applies setting groups to it. The base is constructed before address_, so it may bind to
// address_ but not read it until address_ has been initialised from start. The second callback
// holds this, so it reports to the very object constructed here.
DMessageWalk::DMessageWalk(DMessage& message, KytAPIMPMessageErrorList& errors,
                           const KytAPIFieldReference& start, int mandatoryDataFlag)
    : ReferenceWalk(
          address_, errors,
          [&message](int& status, const KytAPIFieldReference& reference,
                     KytAPIMessageManipulationReport& report) {
            return message.query(status, reference, report);
          },
          mandatoryDataFlag,
          [this, &message](const CBufferPairList& pairs, const KytAPIFieldReference& reference,
                           HString& error) {
            // Each application starts with fresh flags, and the members are only ever raised. If a
            // first group asks for a rebuild and a second does not, rebuild_ is still 1 when the
            // walk ends.
            int rebuild = 0;
            int performed = 0;
            const int result =
                applyDefaultSettingGroups(message, pairs, reference, error, rebuild, performed);
            if (rebuild) rebuild_ = 1;
            if (performed) performed_ = 1;
            return result;
          }),
      address_(start) {
  setMessage(message.checkContext());
}

// Returns the groups' own result, or 1 when the part has no rules or the rules have no setting
// table, so a caller cannot tell "nothing to do" from success.
int applyDefaultSettingGroups(DMessage& message, const CBufferPairList& pairs,
                              const KytAPIFieldReference& reference, HString& error, int& rebuild,
                              int& performed) {
  const CDefaultSettingCategoryList* groups =
      message.rules() ? message.rules()->defaultSettingCategoryList() : nullptr;
  if (!groups) return 1; // rules without default setting tables name no groups
  PartDefaultSettingTree tree(message);
  return groups->defaultSetting(&pairs, reference, tree, error, rebuild, performed);
}

// Missing rules, a missing category list and an unknown category all give null; messageDefaults
// passes that on to the definition unchanged.
const CMessageList* categoryMessageList(const DMessage& message, const HString& category) {
  const CMessageCategoryList* categories =
      message.rules() ? message.rules()->messageCategoryList() : nullptr;
  const CMessageCategory* found = categories ? categories->elementWithKey(category) : nullptr;
  return found ? found->messageList() : nullptr;
}
