// Reads arbitrary input texts for every exit id: none may fail, and what is accepted holds no
// byte that could add a tag and keeps to the lengths of codes and terminals.
#include "../exits/ReferenceRequest.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

bool plain(const std::string& value) {
  return value.find_first_of(":\r\n\xFF") == std::string::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  static constexpr std::string_view ids[] = {"ExpandBicCodes", "AccessBicCodes",
                                             "AccessCurrencyCodes", "CheckAuthenticationInfo",
                                             "Other"};
  std::string_view id = ids[data[0] % 5];
  std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
  std::optional<qor::ReferenceRequest> request = qor::readReferenceRequest(id, input);
  if (!request) return 0;
  check(plain(request->code) && plain(request->homeLT) && plain(request->corrLT));
  check(request->code.size() <= 35 && request->homeLT.size() <= 8 && request->corrLT.size() <= 8);
  return 0;
}
