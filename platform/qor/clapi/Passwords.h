// Salted slow hashes of passwords (yescrypt through crypt(3)); no password is kept in clear.
#pragma once

#include <string>
#include <string_view>

namespace qor {

// Throws StoreError when no salt or hash can be had.
std::string hashPassword(std::string_view password);
bool passwordMatches(std::string_view password, const std::string& hash);

} // namespace qor
