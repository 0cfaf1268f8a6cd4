// The network mapping of a part as the definitions and the network rules do it: the walk of the
// definition's network layout, with the data tree and the processing object's rule exits as its
// services; and the mapping exits of the part's processing object.
#include "DataTreeNetLinks.h"

#include "RulesTexts.h"

#include <kytdata/DMessage.h>
#include <kytdata/KytMAPI.h>

#include <kytdefs/Message.h>
#include <kytnet/NetLayoutWalk.h>
#include <kytnet/NetMapping.h>
#include <kytprim/Literals.h>
#include <kytrulex/EditExit.h>
#include <kytrulex/MappingCompletedExits.h>
#include <kytrulex/NetworkEditExits.h>
#include <kytrulex/SeparationExit.h>

#include <kytproc/KytAPIMessageManipulationReport.h>

#include <string>

namespace {

namespace kytmp_net {
inline constexpr int editExitMissing = 2157;
inline constexpr int separationExitMissing = 2159;
} // namespace kytmp_net

KytAPIMessageProcessing* processingOf(const DMessage* message) {
  return message && message->owner() ? message->owner()->messageProcessing() : nullptr;
}

HString partNameOf(const DMessage* message) {
  return message && message->owner() ? message->owner()->partName() : HString();
}

HString number(int n) { return HString(std::to_string(n)); }

// The data tree of the part and the rule exits of its processing object; a part without one has
// no exits to run.
class PartNetServices : public NetMappingServices {
public:
  explicit PartNetServices(DMessage& message) : message_(message) {}

  int read(int& status, const KytAPIFieldReference& reference,
           KytAPIMessageManipulationReport& report, HString& data) override {
    return message_.read(status, reference, report, data, 0, 0);
  }
  int write(int& status, const KytAPIFieldReference& reference,
            KytAPIMessageManipulationReport& report, const HString& data) override {
    return message_.write(status, reference, report, data, 0, 0, 0);
  }
  int query(int& status, const KytAPIFieldReference& reference,
            KytAPIMessageManipulationReport& report) override {
    return message_.query(status, reference, report);
  }
  int networkEditFromNet(int exitNumber, const HString& controlData, const HString& networkId,
                         const HString& text, int& cursor, KytAPIFieldReference reference,
                         HString& error) override {
    KytAPIMessageProcessing* processing = processingOf(&message_);
    if (!processing) return -1;
    return KytXNetworkEditWhenMappingFromNet(exitNumber, controlData, *processing,
                                             partNameOf(&message_), networkId, text, cursor,
                                             reference, error);
  }
  int networkEditToNet(int exitNumber, const HString& controlData, const HString& networkId,
                       HString& text, KytAPIFieldReference reference, HString& error) override {
    KytAPIMessageProcessing* processing = processingOf(&message_);
    if (!processing) return -1;
    return KytXNetworkEditWhenMappingToNet(exitNumber, controlData, *processing,
                                           partNameOf(&message_), networkId, text, reference,
                                           error);
  }
  int edit(int exitNumber, const HString& controlData, int direction, HString& value,
           const KytAPIFieldReference& reference, HString& text) override {
    KytAPIMessageProcessing* processing = processingOf(&message_);
    if (!processing) {
      text = getErrorMessage("kytmp", kytmp_net::editExitMissing, {number(exitNumber)});
      return 0;
    }
    int refill = 0;
    int rebuild = 0;
    return KytXEdit(exitNumber, controlData, *processing, partNameOf(&message_), direction, value,
                    reference, 0, 0, text, refill, rebuild);
  }
  int separate(int exitNumber, const HString& controlData, const HString& remainingText,
               const HString& releaseCharacter, int& length, int& performed,
               HString& text) override {
    KytAPIMessageProcessing* processing = processingOf(&message_);
    if (!processing) {
      text = getErrorMessage("kytmp", kytmp_net::separationExitMissing, {number(exitNumber)});
      return 0;
    }
    return KytXSeparation(exitNumber, controlData, *processing, partNameOf(&message_),
                          remainingText, releaseCharacter, length, performed, text);
  }
  // The identify checks of network sequences are not run over the real tree yet.
  int runChecks(const HString&, const HString&, int, const KytAPIFieldReference&, DResultList&,
                HString& text) override {
    text = "KYTMAPI Programming Error : no identify checks of network sequences";
    return 0;
  }

private:
  DMessage& message_;
};

} // namespace

namespace datatree {

int mapMessageFromNet(const CMessage& definition, const HString& network, const HString& text,
                      int& position, DMessage* message, HString& error) {
  const CMessageControlList* layout = definition.networkLayout(network, error);
  if (!layout || !message) return 0;
  PartNetServices services(*message);
  KytAPIFieldReference reference;
  return kytnet::mapLayoutFromNet(*layout, network, text, position, services, reference, error,
                                  definition);
}

int mapMessageToNet(const CMessage& definition, const HString& network, HString& text,
                    DMessage* message, HString& error) {
  const CMessageControlList* layout = definition.networkLayout(network, error);
  if (!layout || !message) return 0;
  PartNetServices services(*message);
  KytAPIFieldReference reference;
  return kytnet::mapLayoutToNet(*layout, network, text, services, reference, error, definition);
}

int mappingFromNetCompleted(DMessage* message, const HString& network, const HString& text,
                            const HString& category, const HString& messageType,
                            const HString& version, const HString& release, HString& error) {
  KytAPIMessageProcessing* processing = processingOf(message);
  if (!processing) return 1;
  return KytXMappingOfAPartFromNetCompleted(*processing, partNameOf(message), network, text,
                                            category, messageType, version, release, error);
}

int mappingToNetCompleted(DMessage* message, const HString& network, HString& text,
                          const HString& category, const HString& messageType,
                          const HString& version, const HString& release, HString& error) {
  KytAPIMessageProcessing* processing = processingOf(message);
  if (!processing) return 1;
  return KytXMappingOfAPartToNetCompleted(*processing, partNameOf(message), network, text,
                                          category, messageType, version, release, error);
}

} // namespace datatree
