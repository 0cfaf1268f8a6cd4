#include <kytrulex/KytMReferenceData.h>
#include <kytrulex/SwiftCurrency.h>

#include <kytproc/KytAPIProcessingAccess.h>

#include <kytconn/KytAPIServer.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {

// Leading white space, an optional sign, the digits up to the first other character; 0 without.
int fractionDigits(const HString& fraction) {
  return static_cast<int>(
      std::clamp(std::strtol(fraction.c_str(), nullptr, 10), long(INT_MIN), long(INT_MAX)));
}

} // namespace

int KytXSWIFT_Currency(const KytAPIMessageProcessing& processing, const HString& code,
                       HString& text, int& found, int& decimals) {
  KytAPIProcessingAccess* access = liveProcessingObjects().find(&processing);
  KytAPIServer* server = access ? access->server() : nullptr;
  // Without an anchor list there is nowhere to keep the list: as good as no server.
  KytAPIMPUserExitAnchorList* anchors = access ? access->userExitAnchorList() : nullptr;
  // A server no longer attached (the connection was lost) has no host to ask either; asking it
  // would raise its communication error out of the check.
  if (!server || !server->attached() || !anchors) return 0;
  KytMCurrency* currency =
      currencyListOf(*anchors).getElement(code, server, text, processing, access->owningWindow());
  if (!currency) {
    found = 0;
    return 1;
  }
  decimals = fractionDigits(currency->fraction());
  found = 1;
  return 1;
}
