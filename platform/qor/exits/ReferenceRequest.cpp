/*
 * Turns an exit's input text into a typed request, or into nothing at the first mismatch. The exit
 * id selects one fixed form; take strips its literal prefix, and plainValue then vets whatever is
 * left, so trailing text is judged as part of the value.
 */
#include "ReferenceRequest.h"

namespace qor {

namespace {

// Printable ASCII without the tag byte, at most `most` long.
bool plainValue(std::string_view value, std::size_t least, std::size_t most) {
  if (value.size() < least || value.size() > most) return false;
  for (char c : value)
    if (c < 0x20 || c > 0x7e || c == ':') return false;
  return true;
}

bool take(std::string_view& text, std::string_view prefix) {
  if (!text.starts_with(prefix)) return false;
  text.remove_prefix(prefix.size());
  return true;
}

} // namespace

std::optional<ReferenceRequest> readReferenceRequest(std::string_view exitId,
                                                     std::string_view input) {
  ReferenceRequest request{};
  if (exitId == "ExpandBicCodes") {
    if (!take(input, ":REQTYP:GET:CODE:") || !plainValue(input, 1, 35)) return std::nullopt;
    request.kind = ReferenceRequest::expandBic;
    request.code = input;
  } else if (exitId == "AccessBicCodes") {
    // Unlike the expand form, an empty code is accepted here.
    if (!take(input, ":REQTYP:LIST:CODE:") || !plainValue(input, 0, 11)) return std::nullopt;
    request.kind = ReferenceRequest::listBics;
    request.code = input;
  } else if (exitId == "AccessCurrencyCodes") {
    if (input != ":REQTYP:LIST") return std::nullopt;
    request.kind = ReferenceRequest::listCurrencies;
  } else if (exitId == "CheckAuthenticationInfo") {
    if (!take(input, ":REQTYP:CHECK:HOMELT:")) return std::nullopt;
    std::size_t tag = input.find(":CORRLT:");
    if (tag == std::string_view::npos) return std::nullopt;
    std::string_view home = input.substr(0, tag);
    // The tag is 8 characters long: in "AAAA:CORRLT:BBBB" it is found at 4, so the second value
    // starts at 12. A repeated tag fails the colon check.
    std::string_view corr = input.substr(tag + 8);
    if (!plainValue(home, 1, 8) || !plainValue(corr, 1, 8)) return std::nullopt;
    request.kind = ReferenceRequest::checkAuthentication;
    request.homeLT = home;
    request.corrLT = corr;
  } else {
    return std::nullopt;
  }
  return request;
}

} // namespace qor
