// Mutated corpus files through the loader and the classification, and the fields of what it
// covers through the network rules of the sample tables, read into subfields and written back:
// every framing, line end and wrap on any bytes, with no crash and no hang, and messages that lie
// inside what was read.
#include <testkit/CorpusMessages.h>
#include <testkit/SampleFieldRules.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace testkit::corpus;
  static const SampleFieldRules rules(KYT_SOURCE_DIR);
  if (!rules.loaded()) std::abort();
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CorpusFile file = loadCorpusText(bytes);
  static const std::set<std::string> defined = {"103", "940", "942", "950"};
  std::size_t total = 0;
  for (const CorpusMessage& m : file.messages) {
    Classification c = classify(m, defined);
    // A covered message holds CR only before LF, as its normalised text must.
    if (c.covered())
      for (std::size_t i = 0; i < m.text.size(); ++i)
        if (m.text[i] == '\r' && (i + 1 == m.text.size() || m.text[i + 1] != '\n')) std::abort();
    if (!m.wrapped) total += m.text.size();
    if (!c.covered()) continue;
    for (const auto& [tag, line] : textBlockFields(m.text)) {
      std::string name = "SW", option;
      for (char c : tag) (c >= '0' && c <= '9' ? name : option) += c;
      std::map<int, std::string> values;
      std::string back, error;
      rules.roundTripFirstLine(name, option, line, values, back, error);
    }
  }
  // Unwrapped messages are cut from the input, each at most doubled by its line ends.
  if (total > 2 * size) std::abort();
  return 0;
}

// The empty input first, before the fuzzing starts: what it sets up once (rules, tables, a
// server) then does not count against the per-input time-out.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static const std::uint8_t none = 0;
  LLVMFuzzerTestOneInput(&none, 0);
  return 0;
}
