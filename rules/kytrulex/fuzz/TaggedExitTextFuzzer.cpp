// Reads arbitrary replies with the four reply readers: none may fail, and what they hand on
// keeps to the reader's promises (at most five name and four telex address lines, none empty;
// list entries with a BIC; currencies with a code).
#include <kytrulex/TaggedExitText.h>

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view reply(reinterpret_cast<const char*>(data), size);
  tagged::CorrespondentReply correspondent = tagged::readCorrespondent(reply);
  check(correspondent.name.size() <= 5 && correspondent.telexAddress.size() <= 4);
  for (const auto& line : correspondent.name) check(!line.empty());
  for (const auto& line : correspondent.telexAddress) check(!line.empty());
  int found = 0;
  check(!tagged::correspondentBic(correspondent, "CODE", found).empty());
  for (const tagged::CorrespondentEntry& entry : tagged::readCorrespondentList(reply))
    check(!entry.bic.empty());
  for (const tagged::CurrencyEntry& currency : tagged::readCurrencies(reply).currencies)
    check(!currency.code.empty());
  int suspended = 0;
  tagged::authenticationFlags(tagged::readAuthenticationCode(reply), found, suspended);
  check(found || !suspended);
  return 0;
}
