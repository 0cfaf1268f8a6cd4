// Mutated corpus files split into their messages, and every message with a type on the road a
// received message takes through the sample rules file: its type determined from the text, read
// into the tree, checked and written back; and read into a new message of the type it names and
// written back. Any bytes: no crash, no leak, no hang.
#include <testkit/CorpusMessages.h>
#include <testkit/SampleMessageMapping.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace testkit::corpus;
  static SampleMessageMapping mapping;
  if (!mapping.loadError().empty()) {
    std::fprintf(stderr, "%s\n", mapping.loadError().c_str());
    std::abort();
  }
  static const std::set<std::string> defined = {"103", "199", "299", "300", "305", "306", "320",
                                                "340", "341", "360", "361", "362", "540", "900",
                                                "910", "940", "942", "950", "999", "ACK"};
  CorpusFile file = loadCorpusText(std::string_view(reinterpret_cast<const char*>(data), size));
  for (const CorpusMessage& m : file.messages) {
    if (m.fragment) continue;
    mapping.determineCheckAndBack(m.text);
    if (defined.count(m.type)) mapping.roundTrip(m.type, m.text);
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
