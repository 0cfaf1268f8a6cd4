// Registered window message numbers, handed out in order of first registration.
#include <winsys/WindowMessage.h>

#include <map>
#include <mutex>
#include <string>

namespace winsys {

unsigned long registerWindowMessage(const HString& name) {
  if (name.isEmpty()) return 0;
  static std::mutex mutex;
  static std::map<std::string, unsigned long> numbers;
  std::lock_guard<std::mutex> guard(mutex);
  auto found = numbers.find(name.std());
  if (found != numbers.end()) return found->second;
  unsigned long next = firstRegisteredMessage + numbers.size();
  if (next > lastRegisteredMessage) return 0;
  numbers.emplace(name.std(), next);
  return next;
}

} // namespace winsys
