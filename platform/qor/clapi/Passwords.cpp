// yescrypt through libcrypt, salt from the kernel's random source.
#include "Passwords.h"

#include "Store.h"

#include <crypt.h>
#include <memory>
#include <sys/random.h>

namespace qor {

// The setting is either a fresh salt string from hashPassword or a whole stored hash: crypt reads
// method, cost and salt from its front, so a matching password reproduces the stored text.
static std::string cryptText(std::string_view password, const char* setting) {
  // Kept on the heap because the structure is large; make_unique also zeroes it.
  auto data = std::make_unique<crypt_data>();
  std::string clear(password);
  const char* hashed = crypt_r(clear.c_str(), setting, data.get());
  // libcrypt signals failure by null or a text starting with '*'; both become an empty string,
  // which hashPassword throws on.
  if (!hashed || hashed[0] == '*') return {};
  return hashed;
}

std::string hashPassword(std::string_view password) {
  char random[32];
  if (getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random))
    throw StoreError("no random bytes for a salt");
  char setting[CRYPT_GENSALT_OUTPUT_SIZE];
  if (!crypt_gensalt_rn("$y$", 0, random, sizeof random, setting, sizeof setting))
    throw StoreError("no salt");
  std::string hash = cryptText(password, setting);
  if (hash.empty()) throw StoreError("no hash");
  return hash;
}

bool passwordMatches(std::string_view password, const std::string& hash) {
  if (hash.empty()) return false;
  std::string computed = cryptText(password, hash.c_str());
  if (computed.size() != hash.size()) return false;
  unsigned char diff = 0;
  // Runs to the end without an early exit, so the time does not tell where the first difference
  // lies.
  for (std::size_t i = 0; i < hash.size(); ++i)
    diff |= static_cast<unsigned char>(computed[i] ^ hash[i]);
  return diff == 0;
}

} // namespace qor
