// Runs message type determination over arbitrary network text with a table of exit rules and
// programs that scan, cut and loop over the text: nothing may crash, read outside the text or
// run for ever; outcomes are 0, 1 or 2, and the header exit leaves no half-filled outputs.
#include <kytdefs/MessageDetermination.h>

#include <kytcheck/CheckContext.h>
#include <kytcheck/CheckMessageAccess.h>

#include <kytrulex/DetermineMessageIdExits.h>

#include <kytprim/ClientRules.h>
#include <kytprim/Environment.h>
#include <kytprim/SortedData.h>

#include <testkit/DeterminationRecords.h>

#include <halden/HException.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

const CMessageDeterminationList& table() {
  static std::vector<char> block(1 << 16);
  static const CMessageDeterminationList* loaded = [] {
    SEnvironment arena(block.data(), block.size());
    DSortedDataList exits, unused;
    DClientRules rules("/nonexistent", nullptr, nullptr, &exits, nullptr, nullptr, nullptr, nullptr,
                       nullptr, &unused, nullptr);
    auto* list = new CMessageDeterminationList;
    HString line = testkit::determination::sampleTable();
    HString error;
    check(list->get("FUZZ", line, error, rules) == 1);
    return list;
  }();
  return *loaded;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  HString text(reinterpret_cast<const char*>(data), size);
  const CMessageDeterminationList& rules = table();
  try {
    HString category, type, version, release, error;
    int outcome = rules.determineMessageId({CheckMessageAccess::none()}, text, category, type,
                                           version, release, error);
    check(outcome >= 0 && outcome <= 2);

    HString exitCategory, exitType;
    int header = KytXDetermineMessageId(1, "", text, exitCategory, exitType, version, release);
    check(header == 1 || header == 2);
    if (header == 2) check(exitCategory.isEmpty() && exitType.isEmpty());
    if (header == 1)
      check(exitCategory.length() == 7 && (exitType.length() == 3 || exitType.length() == 4));
  } catch (const HException&) {
    // an empty stack of a position expression: the class library's exceptions are the way out
  }
  return 0;
}

// The empty input first, before the fuzzing starts: what it sets up once (rules, tables, a
// server) then does not count against the per-input time-out.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static const std::uint8_t none = 0;
  LLVMFuzzerTestOneInput(&none, 0);
  return 0;
}
