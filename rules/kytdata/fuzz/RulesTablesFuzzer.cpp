// Feeds arbitrary text to the application list and envelope table readers, each in a fresh
// arena: nothing may crash or read outside the text, and the result is 1 or 0.
#include <kytdata/MessageApplication.h>
#include <kytdata/MessageEnvelope.h>
#include <kytdata/MessageProcessing.h>

#include <kytprim/ClientRules.h>
#include <kytprim/Environment.h>
#include <kytprim/SortedData.h>

#include <halden/HException.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static std::vector<char> block(1 << 20);
  HString text(reinterpret_cast<const char*>(data), size);
  try {
    SEnvironment arena(block.data(), block.size());
    auto* header = new CMessageProcessing;
    HString table = text;
    HString error;
    // No table directory: every table the text names fails to open.
    int generated = header->generateMessageProcessingStorage(
        table, "/nonexistent", "/nonexistent/FUZZ.ADT", error, nullptr, nullptr, nullptr, nullptr,
        nullptr, nullptr, nullptr, nullptr, nullptr);
    check(generated == 0 || generated == 1);

    SEnvironment again(block.data(), block.size());
    auto* root = new CRules;
    DSortedDataList exits;
    DClientRules rules("/nonexistent", nullptr, nullptr, &exits, nullptr, nullptr, nullptr, nullptr,
                       nullptr, nullptr, root);
    auto* envelopes = new CMessageEnvelopeList;
    HString line = text;
    int read = envelopes->getText("FUZZ", line, error, rules);
    check(read == 0 || read == 1);
  } catch (const HException&) {
    // the arena's exception for a count larger than the block
  }
  SEnvironment().clear();
  return 0;
}
