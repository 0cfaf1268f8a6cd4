// Reads arbitrary text as a whole field definition table: the reader may refuse it, but must
// never read or write outside the text or the arena.
#include <kytdefs/FieldCategoryList.h>

#include <kytprim/ClientRules.h>
#include <kytprim/Environment.h>
#include <kytprim/SortedData.h>

#include <halden/HException.h>

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  HString line(reinterpret_cast<const char*>(data), size);
  std::vector<char> block(1 << 18);
  SEnvironment arena(block.data(), block.size());
  DSortedDataList exits, overrides, unused;
  HSequence<HString> groups, files;
  groups.add("GROUP");
  files.add("kytgroup");
  DClientRules rules("/nonexistent", &groups, &files, &exits, &overrides, nullptr, &unused, nullptr,
                     nullptr, nullptr, nullptr);
  rules.setFieldCategory("FUZZ");
  HString error;
  try {
    auto* list = new CFieldList;
    list->get(line, error, rules);
  } catch (const HException&) {
    // arena exhausted, or a list whose slots could not follow its header
  }
  arena.clear();
  return 0;
}
