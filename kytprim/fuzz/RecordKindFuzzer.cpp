// Reads arbitrary text as a record of any registered kind: a reader may refuse it, but must never
// read or write outside the text or the arena, nor move backwards when it refuses.
#include <kytprim/ClientRules.h>
#include <kytprim/Environment.h>
#include <kytprim/RecordRegistry.h>
#include <kytprim/SortedData.h>

#include <halden/HException.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const std::vector<RecordKindEntry> kinds = recordKinds();
  // The first byte chooses the kind; the rest is the record text.
  const RecordKindEntry& kind = kinds[data[0] % kinds.size()];
  HString text(reinterpret_cast<const char*>(data + 1), size - 1);

  std::vector<char> block(1 << 16);
  SEnvironment arena(block.data(), block.size());
  DSortedDataList exits, unused;
  DClientRules rules("/nonexistent", nullptr, nullptr, &exits, nullptr, nullptr, nullptr, nullptr, nullptr, &unused,
                     nullptr);
  int position = 1;
  HString error;
  try {
    if (!kind.read(text, position, error, rules) && position < 1) std::abort();
  } catch (const HException&) {
    // arena exhausted, or a list whose slots could not follow its header
  }
  arena.clear();
  return 0;
}
