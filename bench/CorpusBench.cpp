// The public sample corpus through the loader and the classification: every file split into its
// messages, line ends made the network's, bare statements wrapped, each message classified.
// Messages per second and bytes per second of corpus text. Then what maps so far: the first line
// of every statement line (field 61) of the covered statements read into its subfields through
// the sample tables' network rules and written back, and checked. The round trip of whole
// messages joins here when their mapping is built.
#include <testkit/CorpusMessages.h>
#include <testkit/SampleFieldRules.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using namespace testkit::corpus;

std::vector<std::string> corpusTexts() {
  const char* dir = std::getenv("KYT_CORPUS_DIR");
  fs::path root = dir ? dir : KYT_CORPUS_DIR_DEFAULT;
  std::vector<std::string> texts;
  if (!fs::is_directory(root)) return texts;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(root)) {
    std::string ext = e.path().extension().string();
    if (!e.is_regular_file() || ext == ".md" || ext == ".json" ||
        e.path().filename().string().rfind("LICENSE", 0) == 0)
      continue;
    std::ifstream in(e.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    texts.push_back(text.str());
  }
  return texts;
}

void BM_CorpusLoadAndClassify(benchmark::State& state) {
  static const std::vector<std::string> texts = corpusTexts();
  if (texts.empty()) {
    state.SkipWithError("no corpus: set KYT_CORPUS_DIR");
    return;
  }
  const std::set<std::string> defined = {"103", "940", "942", "950"};
  std::size_t bytes = 0, messages = 0, covered = 0;
  for (auto _ : state) {
    for (const std::string& t : texts) {
      CorpusFile f = loadCorpusText(t);
      for (const CorpusMessage& m : f.messages) covered += classify(m, defined).covered();
      messages += f.messages.size();
      bytes += t.size();
    }
  }
  benchmark::DoNotOptimize(covered);
  state.SetItemsProcessed(static_cast<std::int64_t>(messages));
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_CorpusLoadAndClassify);

void BM_StatementLinesThroughTheRules(benchmark::State& state) {
  static const std::vector<std::string> texts = corpusTexts();
  const std::set<std::string> defined = {"103", "940", "942", "950"};
  std::vector<std::string> lines;
  for (const std::string& t : texts)
    for (const CorpusMessage& m : loadCorpusText(t).messages)
      if (classify(m, defined).covered())
        for (std::string& l : fieldFirstLines(m.text, "61")) lines.push_back(std::move(l));
  if (lines.empty()) {
    state.SkipWithError("no statement lines: set KYT_CORPUS_DIR");
    return;
  }
  SampleFieldRules rules(KYT_SOURCE_DIR_DEFAULT);
  if (!rules.loaded()) {
    state.SkipWithError(rules.error().c_str());
    return;
  }
  std::size_t bytes = 0, mapped = 0, same = 0;
  std::map<int, std::string> values;
  std::string back, error;
  for (auto _ : state) {
    for (const std::string& line : lines) {
      if (rules.roundTripFirstLine("SW61", "", line, values, back, error)) {
        ++mapped;
        same += back == line;
      }
      bytes += line.size();
    }
  }
  state.counters["came_back_as_they_were"] =
      benchmark::Counter(static_cast<double>(same) / static_cast<double>(mapped ? mapped : 1));
  state.SetItemsProcessed(static_cast<std::int64_t>(mapped));
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_StatementLinesThroughTheRules);

} // namespace

BENCHMARK_MAIN();
