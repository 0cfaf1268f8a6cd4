// Speed of the request/reply language on a large message list reply (10,000 entries, about 1 MB)
// and a typical sign-on reply: parse, match, write back. A plain memchr scan of the same buffer is
// the yardstick; the scaling runs show that parsing stays linear in the length of the text.
#include <kytcore/KytAPIMatchTrees.h>
#include <kytcore/KytAPIParser.h>

#include "MessageListReply.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace {

using bench::messageList;
using bench::messageListGrammar;
using bench::parsed;

// Has to stay in step with signOnReply, since BM_SignOnMatch matches the two: %NUM stands against
// 0, the three %STR against USER01, the quoted "Jane Smith" and EN, and the nested part against
// the list that follows.
const char* const signOnGrammar = "%NUM %STR %STR %STR { ( %STR [ ( %STR [ %STR ] ) ] ) }";
const char* const signOnReply =
    "0 USER01 \"Jane Smith\" EN ((PAYMENTS ((FUNC01 (RELEASE PRINT PURGE)) (FUNC02 (RELEASE)) "
    "(FUNC03 (PRINT)))) (STATEMENTS ((FUNC10 (RETRIEVE PRINT)) (FUNC11 (RETRIEVE)))) "
    "(ADMIN ((FUNC90 (USERS \"KEY FIELDS\")))))";

// Call it after the timed loop, when iterations() holds the final count. The MB/s counter is given
// the bytes of one pass, and the library multiplies by the iterations and divides by the time; a
// megabyte is 1e6 bytes here.
void setBytes(benchmark::State& state, std::size_t bytes) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
  state.counters["MB/s"] = benchmark::Counter(static_cast<double>(bytes) / 1e6,
                                              benchmark::Counter::kIsIterationInvariantRate);
}

// The parser is made anew in each pass, so the time includes building its tree and releasing it.
void parseReply(benchmark::State& state, const HString& text) {
  for (auto _ : state) {
    KytAPIParser parser;
    parser.setStream(text).parseStream();
    benchmark::DoNotOptimize(parser.tree());
  }
  setBytes(state, text.length());
}

// Grammar and reply are parsed once before the loop, and one matcher serves all passes, so only
// match is timed.
void matchReply(benchmark::State& state, const HString& text, const char* grammarText) {
  KytAPITree grammar = parsed(grammarText, true);
  KytAPITree reply = parsed(text, false);
  KytAPIMatchTrees matcher(0);
  for (auto _ : state) benchmark::DoNotOptimize(matcher.match(grammar, reply));
  setBytes(state, text.length());
}

void buildReply(benchmark::State& state, const HString& text) {
  KytAPIParser parser;
  parser.setStream(text).parseStream();
  // Held outside the parser so that each pass can hand the same tree to setTree, whose cost is
  // timed together with build.
  KytAPITree tree = parser.tree();
  for (auto _ : state) {
    parser.setTree(tree).build();
    benchmark::DoNotOptimize(parser.stream());
  }
  setBytes(state, text.length());
}

void scanReply(benchmark::State& state, const HString& text) {
  // The sign-on reply holds no '\x01', so there memchr cannot stop early and reads the text to its
  // end.
  for (auto _ : state) benchmark::DoNotOptimize(std::memchr(text.data(), '\x01', text.length()));
  setBytes(state, text.length());
}

// Built on the first call and then shared, because the library may enter a benchmark function
// several times while it settles the iteration count.
const HString& largeReply() {
  static const HString text = messageList(10000);
  return text;
}

void BM_MessageListMemchr(benchmark::State& state) { scanReply(state, largeReply()); }
void BM_MessageListParse(benchmark::State& state) { parseReply(state, largeReply()); }
void BM_MessageListMatch(benchmark::State& state) {
  matchReply(state, largeReply(), messageListGrammar);
}
void BM_MessageListBuild(benchmark::State& state) { buildReply(state, largeReply()); }
void BM_SignOnMemchr(benchmark::State& state) { scanReply(state, signOnReply); }
void BM_SignOnParse(benchmark::State& state) { parseReply(state, signOnReply); }
void BM_SignOnMatch(benchmark::State& state) { matchReply(state, signOnReply, signOnGrammar); }
void BM_SignOnBuild(benchmark::State& state) { buildReply(state, signOnReply); }

// Parse time over the number of entries: the fitted complexity must come out as O(N).
void BM_ParseScaling(benchmark::State& state) {
  HString text = messageList(static_cast<int>(state.range(0)));
  parseReply(state, text);
  // The fit takes the text's length in bytes as N, not the entry count from range(0).
  state.SetComplexityN(static_cast<std::int64_t>(text.length()));
}

} // namespace

BENCHMARK(BM_MessageListMemchr);
BENCHMARK(BM_MessageListParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MessageListMatch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MessageListBuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SignOnMemchr);
BENCHMARK(BM_SignOnParse);
BENCHMARK(BM_SignOnMatch);
BENCHMARK(BM_SignOnBuild);
// The multiplier adds the powers of 4 between the bounds, so the entry counts are 1000, 1024,
// 4096, 16384 and 64000.
BENCHMARK(BM_ParseScaling)
    ->RangeMultiplier(4)
    ->Range(1000, 64000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

BENCHMARK_MAIN();
