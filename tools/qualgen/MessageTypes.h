// The message types that have qualifier tables and block lists, in the order the lookups try
// them.
#pragma once

#include <array>
#include <string_view>

namespace qualgen {

inline constexpr std::array<std::string_view, 59> qualifierMessageTypes = {
    "307", "308",  "321",  "380", "381", "500", "501", "502", "503", "504", "505", "506",
    "507", "508",  "509",  "510", "513", "514", "515", "517", "518", "519", "524", "527",
    "528", "529",  "530",  "535", "536", "537", "538", "540", "541", "542", "543", "544",
    "545", "546",  "547",  "548", "549", "558", "564", "565", "566", "567", "568", "569",
    "574", "574I", "574W", "575", "576", "578", "584", "586", "587", "588", "589"};

} // namespace qualgen
