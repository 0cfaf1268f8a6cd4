// The network mapping of a whole message works on the part's data tree and calls the part's
// rule exits; the part hands these services to its definition's mapping.
#include "DataTreeMechanisms.h"
#include "TreeNetServices.h"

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

// Number of the text in "kytmp" that noExit fills with the exit number.
constexpr int noExitToCall = 2271;

// A tree that belongs to no processing object has no exits to call.
int noExit(int exitNumber, HString& text) {
  text = getErrorMessage("kytmp", noExitToCall, {HString(exitNumber)});
  return 0;
}

// Binds the shared services to one tree, which is both the tree worked on and the part asked for
// owner, name and exits. It holds only a reference, so the tree must outlive it.
class DMessageNetServices final : public TreeNetServices {
public:
  explicit DMessageNetServices(DMessage& tree) : tree_(tree) {}

  CheckContext checkContext() override { return tree_.checkContext(); }

private:
  DMessage& tree() override { return tree_; }
  const DMessage& part() const override { return tree_; }

  DMessage& tree_;
};

} // namespace

KytAPIMessageProcessing* TreeNetServices::processingOf() const { return part().processing(); }

int TreeNetServices::read(int& status, const KytAPIFieldReference& reference,
                          KytAPIMessageManipulationReport& report, HString& data) {
  // Plain reads, queries and messageRule do not announce themselves through beforeReachingThePart;
  // writes, exit calls and determinations do.
  return tree().read(status, reference, report, data, 0, 0);
}

int TreeNetServices::write(int& status, const KytAPIFieldReference& reference,
                           KytAPIMessageManipulationReport& report, const HString& data) {
  // Must come before tree() is asked: an implementation may use this hook to change which tree it
  // hands out, and a tree fetched earlier would then take the write.
  beforeReachingThePart();
  return tree().writeUnreported(status, reference, report, data);
}

int TreeNetServices::query(int& status, const KytAPIFieldReference& reference,
                           KytAPIMessageManipulationReport& report) {
  return tree().query(status, reference, report);
}

int TreeNetServices::networkEditFromNet(int exitNumber, const HString& controlData,
                                        const HString& networkId, const HString& text,
                                        int& cursor, KytAPIFieldReference reference,
                                        HString& error) {
  beforeReachingThePart();
  // The exit gets the owner as it is, possibly null; only edit refuses to run without one.
  return ruleExits().networkEditFromNet(exitNumber, controlData, processingOf(), part().partName(),
                                        networkId, text, cursor, reference, error);
}

int TreeNetServices::networkEditToNet(int exitNumber, const HString& controlData,
                                      const HString& networkId, HString& text,
                                      KytAPIFieldReference reference, HString& error) {
  beforeReachingThePart();
  return ruleExits().networkEditToNet(exitNumber, controlData, processingOf(), part().partName(),
                                      networkId, text, reference, error);
}

int TreeNetServices::edit(int exitNumber, const HString& controlData, int direction,
                          HString& value, const KytAPIFieldReference& reference, HString& text) {
  KytAPIMessageProcessing* processing = processingOf();
  // Tested before the hook, so a refused edit returns 0 with its text and the part is never
  // announced as reached.
  if (!processing) return noExit(exitNumber, text);
  beforeReachingThePart();
  // The exit's signature asks for these two, but nothing here reads them afterwards, so what an
  // exit sets in them is lost.
  int refill = 0;
  int rebuild = 0;
  return ruleExits().edit(exitNumber, controlData, processing, part().partName(), direction,
                          value, reference, 0, 0, text, refill, rebuild);
}

int TreeNetServices::separate(int exitNumber, const HString& controlData,
                              const HString& remainingText, const HString& releaseCharacter,
                              int& length, int& performed, HString& text) {
  beforeReachingThePart();
  return ruleExits().separation(exitNumber, controlData, processingOf(), part().partName(),
                                remainingText, releaseCharacter, length, performed, text);
}

const CMessage* TreeNetServices::determinedMessage(const CMessageMessageImbeddedMessage* entry,
                                                   const KytAPIFieldReference& reference,
                                                   int& determined, HString& error) {
  // Without an entry there is nothing to determine: the hook is not run, and determined and error
  // keep the caller's values.
  if (!entry) return nullptr;
  beforeReachingThePart();
  // Needed for the call only; the caller receives the definition, not the category found with it.
  HString category;
  return datatree::determinedDefinition(*entry, reference, &tree(), category, determined, error);
}

// Taken from part(), not tree(): where an implementation works on a different tree, the exits are
// still the part's own.
const RuleExits& TreeNetServices::ruleExits() const { return part().ruleExits(); }

const CMessage* TreeNetServices::messageRule(
    const KytAPIFieldReference::MessageLevelList& levels) {
  return tree().messageRule(levels);
}

// The caller owns the returned object but not the tree behind it, and must drop the services
// before the tree goes.
std::unique_ptr<NetMappingServices> netMappingServicesOver(DMessage& tree) {
  return std::make_unique<DMessageNetServices>(tree);
}
