// The network mapping of a whole message works on the part's data tree and calls the part's
// rule exits; the part hands these services to its definition's mapping.
#include "DataTreeMechanisms.h"

#include <kytdata/DMessage.h>
#include <kytdata/DMessageNetServices.h>
#include <kytdata/KytMAPI.h>
#include <kytdata/Rules.h>

#include <kytdefs/MessageImbeddedMessage.h>

#include <kytcheck/CheckContext.h>

#include <kytnet/NetMapping.h>

#include <kytprim/KytAPIMessageManipulationReport.h>
#include <kytprim/RuleExits.h>

#include <kytprim/Literals.h>
#include <kytprim/RuleText.h>

namespace {

// Holds the tree by reference and keeps no data of its own. An object of this class must therefore
// not outlive the DMessage it was made for.
class DMessageNetServices : public NetMappingServices {
public:
  explicit DMessageNetServices(DMessage& tree) : tree_(tree) {}

  int read(int& status, const KytAPIFieldReference& reference,
           KytAPIMessageManipulationReport& report, HString& data) override {
    return tree_.read(status, reference, report, data, 0, 0);
  }
  int write(int& status, const KytAPIFieldReference& reference,
            KytAPIMessageManipulationReport& report, const HString& data) override {
    // Mapping writes go through writeUnreported, whereas KytMAPI::write uses the tree's write.
    // Keep the two paths apart when changing either one.
    return tree_.writeUnreported(status, reference, report, data);
  }
  int query(int& status, const KytAPIFieldReference& reference,
            KytAPIMessageManipulationReport& report) override {
    return tree_.query(status, reference, report);
  }
  // A tree that belongs to no processing object has no exits to call.
  int networkEditFromNet(int exitNumber, const HString& controlData, const HString& networkId,
                         const HString& text, int& cursor, KytAPIFieldReference reference,
                         HString& error) override {
    return ruleExits().networkEditFromNet(exitNumber, controlData, processingOf(), partNameOf(),
                                          networkId, text, cursor, reference, error);
  }
  int networkEditToNet(int exitNumber, const HString& controlData, const HString& networkId,
                       HString& text, KytAPIFieldReference reference, HString& error) override {
    return ruleExits().networkEditToNet(exitNumber, controlData, processingOf(), partNameOf(),
                                        networkId, text, reference, error);
  }
  // Runs an edit exit for one value in the given direction. A tree without a processing object is
  // answered here with a failure and a text, and the exit is not called.
  int edit(int exitNumber, const HString& controlData, int direction, HString& value,
           const KytAPIFieldReference& reference, HString& text) override {
    KytAPIMessageProcessing* processing = processingOf();
    if (!processing) return noExit(exitNumber, text);
    // The exit interface demands these two variables. Their values are dropped after the call, so
    // a mapping does not learn what the exit put into them.
    int refill = 0;
    int rebuild = 0;
    return ruleExits().edit(exitNumber, controlData, processing, partNameOf(), direction, value,
                            reference, 0, 0, text, refill, rebuild);
  }
  int separate(int exitNumber, const HString& controlData, const HString& remainingText,
               const HString& releaseCharacter, int& length, int& performed,
               HString& text) override {
    return ruleExits().separation(exitNumber, controlData, processingOf(), partNameOf(),
                                  remainingText, releaseCharacter, length, performed, text);
  }
  const CMessage* determinedMessage(const CMessageMessageImbeddedMessage* entry,
                                    const KytAPIFieldReference& reference, int& determined,
                                    HString& error) override {
    // Without an entry there is nothing to determine: the result is null, and determined and error
    // stay as the caller set them.
    if (!entry) return nullptr;
    HString category;
    // The tree is passed along so that the definition can be determined from data already in it.
    // The category is filled only to satisfy the call; the caller gets the definition, determined
    // and error.
    return datatree::determinedDefinition(*entry, reference, &tree_, category, determined, error);
  }
  const RuleExits& ruleExits() const override { return tree_.ruleExits(); }
  CheckContext checkContext() override { return tree_.checkContext(); }
  const CMessage* messageRule(const KytAPIFieldReference::MessageLevelList& levels) override {
    return tree_.messageRule(levels);
  }

private:
  static constexpr int noExitToCall = 2271;

  // The owner is asked again at each call, so a changed owner or processing object takes effect at
  // once. A tree without an owner gives null.
  KytAPIMessageProcessing* processingOf() const {
    return tree_.owner() ? tree_.owner()->messageProcessing() : nullptr;
  }
  // Matches processingOf: a tree without an owner has an empty part name.
  HString partNameOf() const { return tree_.owner() ? tree_.owner()->partName() : HString(); }
  // Sets the failure text and returns 0, so edit can return its result directly. For exit number 7
  // the text is message 2271 with 7 as its insert.
  static int noExit(int exitNumber, HString& text) {
    text = getErrorMessage("kytmp", noExitToCall, {HString(exitNumber)});
    return 0;
  }

  DMessage& tree_;
};

} // namespace

// Each call makes a new adapter, which the caller owns. The tree must live at least as long as the
// returned object, which holds only a reference to it.
std::unique_ptr<NetMappingServices> netMappingServicesOver(DMessage& tree) {
  return std::make_unique<DMessageNetServices>(tree);
}
