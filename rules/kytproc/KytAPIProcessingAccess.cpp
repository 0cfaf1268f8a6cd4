/*
 * Gives the base answers of a processing access: operation -1, null for the objects it could
 * supply, and the do-nothing batch window handler. It also keeps a process-wide map from each live
 * processing to its access, filled by enter, emptied by leave and guarded by one mutex. A small
 * table translates message part names to codes and back.
 */
#include <kytproc/KytAPIActivityWindowRunner.h>
#include <kytproc/KytAPIMessagePartCode.h>
#include <kytproc/KytAPIMessageProcessing.h>
#include <kytproc/KytAPIMessageWindows.h>
#include <kytproc/KytAPIProcessingAccess.h>

#include <string_view>

KytAPIProcessingAccess::~KytAPIProcessingAccess() = default;
int KytAPIProcessingAccess::operation() const { return -1; }
KytAPIMPUserExitAnchorList* KytAPIProcessingAccess::userExitAnchorList() const { return nullptr; }
KytAPIUser* KytAPIProcessingAccess::user() const { return nullptr; }
const void* KytAPIProcessingAccess::workingStorage() const { return nullptr; }
std::unique_ptr<ImbeddedMessageProcessing> KytAPIProcessingAccess::secondProcessing() {
  return nullptr;
}
KytAPIMessageWindowHandler& KytAPIProcessingAccess::windowHandler() const {
  return batchMessageWindowHandler();
}
ImbeddedMessageProcessing::~ImbeddedMessageProcessing() = default;
KytAPIActivityWindowRunner::~KytAPIActivityWindowRunner() = default;
void KytAPIActivityWindowRunner::showWarning(const HString&) {}

void KytAPILiveProcessingObjects::enter(KytAPIMessageProcessing* processing,
                                        KytAPIProcessingAccess* access) {
  if (!processing || !access) return;
  std::lock_guard<std::mutex> lock(mutex_);
  // Plain pointers, not owned: leave must run before either object is deleted, since
  // countOnStorage calls into each processing. Entering the same processing again replaces its
  // access.
  live_[processing] = access;
}

void KytAPILiveProcessingObjects::leave(KytAPIMessageProcessing* processing) {
  std::lock_guard<std::mutex> lock(mutex_);
  live_.erase(processing);
}

KytAPIProcessingAccess* KytAPILiveProcessingObjects::find(
    const KytAPIMessageProcessing* processing) const {
  if (!processing) return nullptr;
  std::lock_guard<std::mutex> lock(mutex_);
  auto found = live_.find(processing);
  return found == live_.end() ? nullptr : found->second;
}

int KytAPILiveProcessingObjects::countOnStorage(const void* address) const {
  std::lock_guard<std::mutex> lock(mutex_);
  int count = 0;
  // Calls each processing with the mutex held, so workingStorageAddress must not come back into
  // this object: std::mutex is not recursive. Ending a shared section needs this count to be 0
  // before it unmaps the view.
  for (const auto& [processing, access] : live_)
    if (processing->workingStorageAddress() == address) ++count;
  return count;
}

KytAPILiveProcessingObjects& liveProcessingObjects() {
  static KytAPILiveProcessingObjects objects;
  return objects;
}

namespace {
struct PartName {
  std::string_view name;
  KytAPICustomerMessageProcessing::MessagePart code;
};
constexpr PartName partNames[] = {
    {"KytMPBody", KytAPICustomerMessageProcessing::body},
    {"KytMPRelData", KytAPICustomerMessageProcessing::relatedData},
    {"KytMPEnv", KytAPICustomerMessageProcessing::envelope},
};
} // namespace

KytAPICustomerMessageProcessing::MessagePart customerMessagePart(const HString& partName) {
  // Unrolled, so that each compare is of a known length: asked at every read exit.
#pragma GCC unroll 3
  for (const PartName& entry : partNames)
    if (partName.view() == entry.name) return entry.code;
  // A name not in the table falls back to body. The compare is exact: "KytMPEnv" gives envelope,
  // "kytmpenv" gives body.
  return KytAPICustomerMessageProcessing::body;
}

HString messagePartName(KytAPICustomerMessageProcessing::MessagePart part) {
  for (const PartName& entry : partNames)
    if (part == entry.code) return HString(entry.name);
  return HString();
}
