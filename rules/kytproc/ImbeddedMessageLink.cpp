// The network edit exit that names an imbedded message maps it through a second processing
// object of the same rules, server, user, exit anchor list, part services and window handler, which a real one
// makes.
#include <kytproc/KytAPIMessageProcessing.h>

#include "ProcessingObjects.h"

#include <halden/HException.h>

namespace {

class SecondProcessing : public ImbeddedMessageProcessing {
public:
  explicit SecondProcessing(const KytAPIMessageProcessing& first)
      : processing_(first.workingStorageAddress(), first.server(), first.user(),
                    first.userExitAnchorList(), first.partServices()) {
    processing_.setWindowHandler(first.windowHandler());
  }

  // A failing mapping or read counts as not done: the exit then takes its fallbacks.
  int mapMessagePartFromNet(const HString& partName, const HString& networkId,
                            const HString& networkText) override {
    HString unwanted;
    try {
      return processing_.mapMessagePartFromNet(partName, networkId, networkText, unwanted, nullptr);
    } catch (const HException&) {
      return 0;
    }
  }
  int readMessageData(int& reasonCode, const HString& partName, KytAPIFieldReference& reference,
                      KytAPIMessageManipulationReport& report, HString& data) override {
    try {
      return processing_.readMessageData(reasonCode, partName, reference, report, data);
    } catch (const HException&) {
      return 0;
    }
  }

private:
  KytAPIMessageProcessing processing_;
};

} // namespace

std::unique_ptr<ImbeddedMessageProcessing> makeSecondProcessing(
    const KytAPIMessageProcessing& processing) {
  // Only a real processing object has the rules, server, user and anchors to copy.
  if (!isOwnProcessingObject(&processing)) return nullptr;
  try {
    return std::make_unique<SecondProcessing>(processing);
  } catch (const HException&) {
    return nullptr;
  }
}
