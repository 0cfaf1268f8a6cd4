// Reads arbitrary text as a record of any registered kind: a reader may refuse it, but must never
// read or write outside the text or the arena, nor move backwards when it refuses.
#include <kytprim/ClientRules.h>
#include <kytprim/Environment.h>
#include <kytprim/RecordRegistry.h>
#include <kytprim/SortedData.h>

#include <halden/HException.h>

#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const std::vector<RecordKindEntry> kinds = recordKinds();
  // A first line naming a kind chooses it, so that a seed keeps its kind when others are
  // registered; otherwise the first byte chooses one. The rest is the record text.
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const RecordKindEntry* kind = nullptr;
  std::size_t skip = 1;
  if (std::size_t end = input.find('\n'); end != std::string_view::npos && end < 64) {
    kind = findRecordKind(input.substr(0, end));
    skip = end + 1;
  }
  if (kind == nullptr) {
    kind = &kinds[data[0] % kinds.size()];
    skip = 1;
  }
  HString text(input.data() + skip, input.size() - skip);

  std::vector<char> block(1 << 16);
  SEnvironment arena(block.data(), block.size());
  DSortedDataList exits, unused;
  DClientRules rules("/nonexistent", nullptr, nullptr, &exits, nullptr, nullptr, nullptr, nullptr,
                     nullptr, &unused, nullptr);
  int position = 1;
  HString error;
  try {
    if (!kind->read(text, position, error, rules) && position < 1) std::abort();
  } catch (const HException&) {
    // arena exhausted, or a list whose slots could not follow its header
  }
  arena.clear();
  return 0;
}
