// The public sample corpus through the loader and the classification: every file split into its
// messages, line ends made the network's, bare statements wrapped, each message classified.
// Messages per second and bytes per second of corpus text. Then what maps so far: the first line
// of every statement line (field 61) of the covered statements read into its subfields through
// the sample tables' network rules and written back, and checked. Then whole messages: every
// covered message that comes back byte for byte (the round trip's passing set) on the road a
// received message takes through the sample rules file (of every type the sample tables define,
// the acknowledgements among them): its type determined from the text, read into the tree,
// checked (the network's message rules included: the statements' balance, legacy currencies),
// its sender's reference changed and put back so that the writer makes the text, and written
// back; beside it the same road without the change. The MT 940 statements alone on that road,
// and changed and written back without the check, beside an open statement parser on the same
// texts (compare-statement-parsers). Then the same road over statements of 1, 10, 100 and
// 1,000 lines, to show that a statement costs in proportion to its lines. Last, the corpus's
// large securities statement on that road.
#include <testkit/CorpusAwaiting.h>
#include <testkit/CorpusMessages.h>
#include <testkit/SampleFieldRules.h>
#include <testkit/SampleMessageMapping.h>
#include <testkit/SampleTableTypes.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using namespace testkit::corpus;

// Every type the sample tables define: the payments, the treasury confirmations, the free format
// and confirmation types, the statements and the acknowledgement.
const std::set<std::string>& sampleTypes() {
  static const std::set<std::string> types = sampleTableTypes(KYT_SOURCE_DIR_DEFAULT);
  return types;
}

// Each corpus file's text, with its path below the corpus's root.
struct CorpusFileText {
  std::string path;
  std::string text;
};

std::vector<CorpusFileText> corpusFileTexts() {
  const char* dir = std::getenv("KYT_CORPUS_DIR");
  fs::path root = dir ? dir : KYT_CORPUS_DIR_DEFAULT;
  std::vector<CorpusFileText> files;
  if (!fs::is_directory(root)) return files;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(root)) {
    std::string ext = e.path().extension().string();
    if (!e.is_regular_file() || ext == ".md" || ext == ".json" ||
        e.path().filename().string().rfind("LICENSE", 0) == 0)
      continue;
    std::ifstream in(e.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    files.push_back({fs::relative(e.path(), root).generic_string(), text.str()});
  }
  return files;
}

std::vector<std::string> corpusTexts() {
  std::vector<std::string> texts;
  for (CorpusFileText& f : corpusFileTexts()) texts.push_back(std::move(f.text));
  return texts;
}

void BM_CorpusLoadAndClassify(benchmark::State& state) {
  static const std::vector<std::string> texts = corpusTexts();
  if (texts.empty()) {
    state.SkipWithError("no corpus: set KYT_CORPUS_DIR");
    return;
  }
  const std::set<std::string>& defined = sampleTypes();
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
  const std::set<std::string>& defined = sampleTypes();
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

// The covered messages that map into a new message of their type and come back byte for byte.
// Only the files the corpus tests let wait, each with its reason, may hold others: a message of
// any other file that does not come back is the fault every bench of the set stops with.
struct PassingSet {
  std::vector<std::string> texts;
  std::vector<std::string> types; // each text's type, as its file's framing gives it
  std::size_t covered = 0;
  std::size_t bytes = 0;
  std::string fault;
};

const PassingSet& passingSet(testkit::corpus::SampleMessageMapping& mapping) {
  static const PassingSet set = [&] {
    PassingSet p;
    const std::set<std::string>& defined = sampleTypes();
    for (const CorpusFileText& f : corpusFileTexts()) {
      const std::vector<CorpusMessage> messages = loadCorpusText(f.text).messages;
      for (std::size_t i = 0; i < messages.size(); ++i) {
        const CorpusMessage& m = messages[i];
        if (!classify(m, defined).covered()) continue;
        ++p.covered;
        const std::string fault = mapping.roundTrip(m.type, m.text);
        if (!fault.empty()) {
          if (p.fault.empty() && !awaitingReason(f.path))
            p.fault = "message " + std::to_string(i + 1) + " of " + f.path +
                      " does not come back unchanged: " + fault;
          continue;
        }
        p.bytes += m.text.size();
        p.texts.push_back(m.text);
        p.types.push_back(m.type);
      }
    }
    return p;
  }();
  return set;
}

testkit::corpus::SampleMessageMapping& mapping() {
  static testkit::corpus::SampleMessageMapping m;
  return m;
}

// The MT 940 statements of the passing set, the figures beside an open statement parser's on the
// same texts (compare-statement-parsers hands them over with --write_statements).
const PassingSet& statementSet(testkit::corpus::SampleMessageMapping& mapping) {
  static const PassingSet set = [&] {
    const PassingSet& all = passingSet(mapping);
    PassingSet p;
    p.fault = all.fault;
    for (std::size_t i = 0; i < all.texts.size(); ++i) {
      if (all.types[i] != "940") continue;
      p.bytes += all.texts[i].size();
      p.texts.push_back(all.texts[i]);
      p.types.push_back(all.types[i]);
    }
    return p;
  }();
  return set;
}

// How far a received message goes: checked and back unchanged, checked and changed, or changed
// without the check.
enum class Road { checked, checkedAndWritten, written };

// The received road: determined, checked and back to network text. Written, the sender's
// reference is changed and put back first, so that the text comes from the writer as a changed
// message's does; unwritten, an unchanged body hands back the text it was read from.
void receivedRoad(benchmark::State& state, const PassingSet& set, Road road) {
  if (!mapping().loadError().empty()) return state.SkipWithError(mapping().loadError().c_str());
  if (!set.fault.empty()) return state.SkipWithError(set.fault.c_str());
  if (set.texts.empty()) return state.SkipWithError("no message maps: set KYT_CORPUS_DIR");
  const bool write = road != Road::checked;
  std::size_t checkErrors = 0, unbalanced = 0, written = 0;
  for (auto _ : state) {
    for (const std::string& text : set.texts) {
      testkit::corpus::SampleMessageMapping::Processed p =
          road == Road::checked             ? mapping().determineCheckAndBack(text)
          : road == Road::checkedAndWritten ? mapping().determineCheckWriteAndBack(text)
                                            : mapping().determineWriteAndBack(text);
      if (!p.fault.empty()) return state.SkipWithError(p.fault.c_str());
      checkErrors += p.checkErrors;
      written += p.written;
      for (const std::string& t : p.checkTexts) unbalanced += t.rfind("SW62: KYT2512E", 0) == 0;
    }
  }
  const auto rounds = static_cast<std::int64_t>(state.iterations());
  state.counters["messages"] = static_cast<double>(set.texts.size());
  state.counters["types"] =
      static_cast<double>(std::set<std::string>(set.types.begin(), set.types.end()).size());
  if (set.covered) state.counters["of_covered"] = static_cast<double>(set.covered);
  if (road != Road::written) {
    state.counters["check_errors_per_message"] =
        static_cast<double>(checkErrors) / static_cast<double>(rounds * set.texts.size());
    state.counters["unbalanced_statements"] =
        static_cast<double>(unbalanced) / static_cast<double>(rounds);
  }
  if (write)
    state.counters["written_per_message"] =
        static_cast<double>(written) / static_cast<double>(rounds * set.texts.size());
  // Seconds of CPU per message, shown in microseconds.
  state.counters["per_message"] =
      benchmark::Counter(static_cast<double>(set.texts.size()),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.SetItemsProcessed(rounds * static_cast<std::int64_t>(set.texts.size()));
  state.SetBytesProcessed(rounds * static_cast<std::int64_t>(set.bytes));
}

void BM_CorpusMessagesDeterminedCheckedAndBack(benchmark::State& state) {
  receivedRoad(state, passingSet(mapping()), Road::checkedAndWritten);
}
BENCHMARK(BM_CorpusMessagesDeterminedCheckedAndBack)->Unit(benchmark::kMillisecond);

void BM_CorpusMessagesDeterminedCheckedAndBackUnchanged(benchmark::State& state) {
  receivedRoad(state, passingSet(mapping()), Road::checked);
}
BENCHMARK(BM_CorpusMessagesDeterminedCheckedAndBackUnchanged)->Unit(benchmark::kMillisecond);

// The corpus's MT 940 statements on the road with the writer, and the same without the check:
// read and written as a statement parser that writes would do it.
void BM_CorpusStatementsDeterminedCheckedAndBack(benchmark::State& state) {
  receivedRoad(state, statementSet(mapping()), Road::checkedAndWritten);
}
BENCHMARK(BM_CorpusStatementsDeterminedCheckedAndBack)->Unit(benchmark::kMillisecond);

void BM_CorpusStatementsDeterminedWrittenAndBack(benchmark::State& state) {
  receivedRoad(state, statementSet(mapping()), Road::written);
}
BENCHMARK(BM_CorpusStatementsDeterminedWrittenAndBack)->Unit(benchmark::kMillisecond);

// The same messages into a new message of their type and back, without determination or check.
void BM_CorpusMessagesMappedAndBack(benchmark::State& state) {
  if (!mapping().loadError().empty()) return state.SkipWithError(mapping().loadError().c_str());
  const PassingSet& set = passingSet(mapping());
  if (!set.fault.empty()) return state.SkipWithError(set.fault.c_str());
  if (set.texts.empty()) return state.SkipWithError("no message maps: set KYT_CORPUS_DIR");
  for (auto _ : state) {
    for (std::size_t i = 0; i < set.texts.size(); ++i) {
      std::string fault = mapping().roundTrip(set.types[i], set.texts[i]);
      if (!fault.empty()) return state.SkipWithError(fault.c_str());
    }
  }
  const auto rounds = static_cast<std::int64_t>(state.iterations());
  state.SetItemsProcessed(rounds * static_cast<std::int64_t>(set.texts.size()));
  state.SetBytesProcessed(rounds * static_cast<std::int64_t>(set.bytes));
}
BENCHMARK(BM_CorpusMessagesMappedAndBack)->Unit(benchmark::kMillisecond);

// The first statement of the passing set with its first statement line (field 61 and the field
// 86 after it) in place of all its lines, the line repeated lines times.
std::string statementOfLines(const PassingSet& set, int lines) {
  for (std::size_t i = 0; i < set.texts.size(); ++i) {
    const std::string& text = set.texts[i];
    if (set.types[i] != "940") continue;
    const std::size_t first = text.find("\r\n:61:");
    if (first == std::string::npos) continue;
    std::size_t end = text.find("\r\n:", first + 2);
    if (end != std::string::npos && text.compare(end, 6, "\r\n:86:") == 0)
      end = text.find("\r\n:", end + 2);
    std::size_t closing = text.find("\r\n:62", first);
    if (end == std::string::npos || closing == std::string::npos || closing < end) continue;
    std::string statement = text.substr(0, first);
    for (int n = 0; n < lines; ++n) statement.append(text, first, end - first);
    return statement + text.substr(closing);
  }
  return std::string();
}

void BM_StatementOfLinesDeterminedCheckedAndBack(benchmark::State& state) {
  if (!mapping().loadError().empty()) return state.SkipWithError(mapping().loadError().c_str());
  const int lines = static_cast<int>(state.range(0));
  const PassingSet& set = passingSet(mapping());
  if (!set.fault.empty()) return state.SkipWithError(set.fault.c_str());
  const std::string text = statementOfLines(set, lines);
  if (text.empty()) return state.SkipWithError("no statement maps: set KYT_CORPUS_DIR");
  for (auto _ : state) {
    testkit::corpus::SampleMessageMapping::Processed p = mapping().determineCheckAndBack(text);
    if (!p.fault.empty()) return state.SkipWithError(p.fault.c_str());
  }
  state.counters["lines"] = lines;
  state.counters["bytes"] = static_cast<double>(text.size());
  // Items are statement lines: a flat rate over the sizes is a linear cost.
  state.SetItemsProcessed(state.iterations() * lines);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_StatementOfLinesDeterminedCheckedAndBack)
    ->Arg(1)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond);

// The corpus's statement of pending transactions (MT 537, 62 penalty blocks in some 40 KB) with
// its second block of additional information taken out, which the format allows only once: the
// securities layout's deep nesting of field-16 blocks on the road a received message takes.
std::string pendingTransactionsStatement() {
  const std::set<std::string>& defined = sampleTypes();
  for (const std::string& t : corpusTexts())
    for (const CorpusMessage& m : loadCorpusText(t).messages) {
      if (m.type != "537" || !classify(m, defined).covered()) continue;
      const std::string block = "\r\n:16R:ADDINFO";
      const std::size_t first = m.text.find(block);
      const std::size_t second = m.text.find(block, first + block.size());
      const std::size_t end = m.text.rfind("\r\n-}");
      if (first == std::string::npos || second == std::string::npos || end < second) return m.text;
      return m.text.substr(0, second) + m.text.substr(end);
    }
  return std::string();
}

void BM_PendingTransactionsStatementDeterminedCheckedAndBack(benchmark::State& state) {
  if (!mapping().loadError().empty()) return state.SkipWithError(mapping().loadError().c_str());
  static const std::string text = pendingTransactionsStatement();
  if (text.empty()) return state.SkipWithError("no MT 537 in the corpus: set KYT_CORPUS_DIR");
  const std::string fault = mapping().roundTrip("537", text);
  if (!fault.empty()) return state.SkipWithError(fault.c_str());
  std::size_t checkErrors = 0;
  for (auto _ : state) {
    testkit::corpus::SampleMessageMapping::Processed p = mapping().determineCheckAndBack(text);
    if (!p.fault.empty()) return state.SkipWithError(p.fault.c_str());
    checkErrors += p.checkErrors;
  }
  state.counters["bytes"] = static_cast<double>(text.size());
  state.counters["check_errors"] =
      static_cast<double>(checkErrors) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_PendingTransactionsStatementDeterminedCheckedAndBack)->Unit(benchmark::kMillisecond);

// The texts as a JSON array of strings, for a parser in another language to read.
bool writeStatements(const PassingSet& set, const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  out << '[';
  for (std::size_t i = 0; i < set.texts.size(); ++i) {
    out << (i ? ",\n\"" : "\n\"");
    for (const char c : set.texts[i]) {
      const auto u = static_cast<unsigned char>(c);
      if (c == '"' || c == '\\') {
        out << '\\' << c;
      } else if (u < 0x20 || u == 0x7f) {
        static const char hex[] = "0123456789abcdef";
        out << "\\u00" << hex[u >> 4] << hex[u & 0xf];
      } else {
        out << c;
      }
    }
    out << '"';
  }
  out << "\n]\n";
  out.close();
  return static_cast<bool>(out);
}

} // namespace

// --write_statements=FILE writes the statements of the comparison and runs nothing.
int main(int argc, char** argv) {
  const std::string flag = "--write_statements=";
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind(flag, 0) != 0) continue;
    if (!mapping().loadError().empty()) {
      std::fprintf(stderr, "corpus_bench: %s\n", mapping().loadError().c_str());
      return 1;
    }
    const PassingSet& set = statementSet(mapping());
    if (!set.fault.empty()) {
      std::fprintf(stderr, "corpus_bench: %s\n", set.fault.c_str());
      return 1;
    }
    if (set.texts.empty()) {
      std::fprintf(stderr, "corpus_bench: no statement maps: set KYT_CORPUS_DIR\n");
      return 1;
    }
    const std::string path = arg.substr(flag.size());
    if (!writeStatements(set, path)) {
      std::fprintf(stderr, "corpus_bench: cannot write %s\n", path.c_str());
      return 1;
    }
    std::printf("corpus_bench: %zu statements, %zu bytes to %s\n", set.texts.size(), set.bytes,
                path.c_str());
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
