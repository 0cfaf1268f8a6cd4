// The input texts of the reference-data exits, read strictly: a text that is not exactly the
// request form of its exit, or whose values hold bytes no code or terminal has, is refused.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qor {

struct ReferenceRequest {
  enum Kind { expandBic, listBics, listCurrencies, checkAuthentication } kind;
  std::string code;            // the code or partial code
  std::string homeLT, corrLT;  // the two terminals
};

// The request of an exit id, or none when the id is not one of the four or the text is malformed.
std::optional<ReferenceRequest> readReferenceRequest(std::string_view exitId,
                                                     std::string_view input);

} // namespace qor
