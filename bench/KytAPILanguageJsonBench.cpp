// The request/reply language beside a JSON parser on the same tree: the 10,000-entry message list
// parsed and matched against its grammar, and the same tree written as JSON parsed by simdjson's
// DOM parser with a walk over every element. Prints the ratio of the two rates and the memory a
// parsed reply holds per byte of its text.
#include <kytcore/KytAPIMatchTrees.h>
#include <kytcore/KytAPIParser.h>

#include "MessageListReply.h"

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <map>
#include <new>
#include <string>
#include <vector>

// Live heap bytes, counted as the allocator gives them out, so that both parsers are measured
// by the same rule.
namespace {

using bench::messageList;
using bench::messageListGrammar;
using bench::parsed;
// Counted only while printMemory measures, so that the timed runs pay nothing for it.
std::atomic<bool> counting{false};
std::atomic<long long> liveBytes{0};
} // namespace

// The replacements below pair malloc with free themselves.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size) {
  void* p = std::malloc(size == 0 ? 1 : size);
  if (!p) throw std::bad_alloc();
  if (counting.load(std::memory_order_relaxed))
    liveBytes += static_cast<long long>(malloc_usable_size(p));
  return p;
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return operator new(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
  return operator new(size, tag);
}
void operator delete(void* p) noexcept {
  if (!p) return;
  if (counting.load(std::memory_order_relaxed))
    liveBytes -= static_cast<long long>(malloc_usable_size(p));
  std::free(p);
}
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { operator delete(p); }

namespace {

void appendJsonString(std::string_view word, std::string& out) {
  out += '"';
  for (char c : word) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
      out += escaped;
    } else {
      out += c;
    }
  }
  out += '"';
}

// The tree as JSON: a list is an array, a word a string; the root is the outermost array.
void appendJson(const KytAPITree& tree, std::string& out) {
  if (tree.isWord()) {
    appendJsonString(tree.nodeC().view(), out);
    return;
  }
  out += '[';
  bool first = true;
  for (const KytAPITree& child : tree.nodeListC()) {
    if (!first) out += ',';
    first = false;
    appendJson(child, out);
  }
  out += ']';
}

const HString& replyText() {
  static const HString text = messageList(10000);
  return text;
}

const simdjson::padded_string& replyJson() {
  static const simdjson::padded_string json = [] {
    std::string out;
    appendJson(parsed(replyText(), false), out);
    return simdjson::padded_string(out);
  }();
  return json;
}

// Touches every element, as a layer that reads the reply does.
std::size_t walk(simdjson::dom::element element) {
  std::size_t touched = 1;
  simdjson::dom::array array;
  if (element.get(array) == simdjson::SUCCESS) {
    for (simdjson::dom::element child : array) touched += walk(child);
    return touched;
  }
  std::string_view text;
  if (element.get(text) == simdjson::SUCCESS) touched += text.size();
  return touched;
}

void setBytes(benchmark::State& state, std::size_t bytes) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

void BM_LanguageParseMatch(benchmark::State& state) {
  const HString& text = replyText();
  KytAPITree grammar = parsed(messageListGrammar, true);
  KytAPIMatchTrees matcher(0);
  for (auto _ : state) {
    KytAPIParser parser;
    parser.setStream(text).parseStream();
    benchmark::DoNotOptimize(matcher.match1(grammar, parser.tree()));
  }
  setBytes(state, text.length());
}

void BM_LanguageParse(benchmark::State& state) {
  const HString& text = replyText();
  for (auto _ : state) {
    KytAPIParser parser;
    parser.setStream(text).parseStream();
    benchmark::DoNotOptimize(parser.tree());
  }
  setBytes(state, text.length());
}

void BM_JsonParseWalk(benchmark::State& state) {
  const simdjson::padded_string& json = replyJson();
  simdjson::dom::parser parser;
  for (auto _ : state) {
    simdjson::dom::element root;
    if (parser.parse(json).get(root) != simdjson::SUCCESS)
      state.SkipWithError("the JSON text does not parse");
    benchmark::DoNotOptimize(walk(root));
  }
  setBytes(state, json.size());
}

void BM_JsonParse(benchmark::State& state) {
  const simdjson::padded_string& json = replyJson();
  simdjson::dom::parser parser;
  for (auto _ : state) {
    simdjson::dom::element root;
    benchmark::DoNotOptimize(parser.parse(json).get(root));
  }
  setBytes(state, json.size());
}

BENCHMARK(BM_LanguageParseMatch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LanguageParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JsonParseWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JsonParse)->Unit(benchmark::kMillisecond);

// Keeps the bytes per second of every run beside the console output.
class RateReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      auto bytes = run.counters.find("bytes_per_second");
      if (bytes != run.counters.end() && run.run_type == Run::RT_Iteration)
        rates[run.benchmark_name()] = bytes->second.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> rates;
};

void printRatio(const RateReporter& reporter, const char* language, const char* json,
                const char* what) {
  auto a = reporter.rates.find(language);
  auto b = reporter.rates.find(json);
  if (a == reporter.rates.end() || b == reporter.rates.end() || b->second <= 0) return;
  std::printf("%s: %.1f MB/s against %.1f MB/s, %.1f %%\n", what, a->second / 1e6, b->second / 1e6,
              100.0 * a->second / b->second);
}

// Heap bytes that a parsed reply holds, per byte of its text; for JSON, those of the parser that
// holds the document.
void printMemory() {
  const HString& text = replyText();
  const simdjson::padded_string& json = replyJson();
  // What is freed while counting was allocated while counting: each measure frees only its own.
  counting = true;
  {
    KytAPIParser parser;
    parser.setStream(text);
    long long before = liveBytes;
    parser.parseStream();
    long long held = liveBytes - before;
    std::printf("parsed reply: %.2f bytes per byte of text (%lld bytes for %zu)\n",
                static_cast<double>(held) / static_cast<double>(text.length()), held,
                text.length());
  }
  {
    long long before = liveBytes;
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    benchmark::DoNotOptimize(parser.parse(json).get(root));
    long long held = liveBytes - before;
    std::printf("JSON document: %.2f bytes per byte of JSON (%lld bytes for %zu)\n",
                static_cast<double>(held) / static_cast<double>(json.size()), held, json.size());
  }
  counting = false;
}

} // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RateReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  printRatio(reporter, "BM_LanguageParseMatch", "BM_JsonParseWalk",
             "parse+match against JSON parse+walk");
  printRatio(reporter, "BM_LanguageParse", "BM_JsonParse", "parse against JSON parse");
  printMemory();
  return 0;
}
