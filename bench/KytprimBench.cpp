// The rule arena's hot paths: loading a character set table of a few thousand records into the
// arena, keyed lookups in a growable list by a run-time (heap) key, and comparing heap keys
// from one and from several threads.
#include <kytprim/ArenaList.h>
#include <kytprim/Buffer.h>
#include <kytprim/CharacterSet.h>
#include <kytprim/ClientRules.h>
#include <kytprim/Environment.h>

#include <testkit/RuleRecordBuilder.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <vector>

namespace {

// 16 << 20 is 16,777,216 bytes, which is 16 MiB.
constexpr std::size_t arenaSize = 16 << 20;

// The block is allocated on the first call and then kept, so the benchmarks share one block and
// allocate it at most once.
std::vector<char>& arenaBlock() {
  static std::vector<char> block(arenaSize);
  return block;
}

// Each call hands over the same block from its start, so objects placed there before a call must
// not be used after it.
void freshArena() { SEnvironment(arenaBlock().data(), arenaBlock().size()); }

// Padding to five digits keeps the keys equally long: 42 gives SET00042. Text order then equals
// number order up to 99999.
HString setKey(int i) { return HString("SET") + HString(i).rightJustify(5, '0'); }

// Records come in ascending key order. Odd ones hold the letters and even ones the digits, so
// neighbouring sets differ.
HString characterSetTable(int records) {
  std::vector<testkit::RuleRecordBuilder> sets;
  for (int i = 0; i < records; ++i)
    sets.push_back(testkit::RuleRecordBuilder("016")
                       .text(setKey(i))
                       .integer(0)
                       .text("Set " + HString(i))
                       .text(i % 2 ? "ABCDEFGHIJKLMNOPQRSTUVWXYZ" : "0123456789"));
  return testkit::tableText(7, "STAMP0000001", sets);
}

std::unique_ptr<DClientRules> loadingContext() {
  return std::make_unique<DClientRules>(HString(), nullptr, nullptr, nullptr, nullptr, nullptr,
                                        nullptr, nullptr, nullptr, nullptr, nullptr);
}

// The table text is built once, outside the timing. Each pass starts the arena again, so the
// records of one pass do not pile up on those of the last.
void BM_LoadCharacterSetTable(benchmark::State& state) {
  int records = static_cast<int>(state.range(0));
  std::string table = characterSetTable(records).std();
  for (auto _ : state) {
    freshArena();
    auto rules = loadingContext();
    std::istringstream file(table);
    HString error;
    auto* list = new CCharacterSetList;
    // SkipWithError does not leave the loop body; the loop ends when it next asks for an
    // iteration.
    if (!list->get("BENCH", file, error, *rules)) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(list);
  }
  // Counting records rather than passes makes the rates for 1000 and 4000 records comparable.
  state.SetItemsProcessed(state.iterations() * records);
  SEnvironment().clear();
}
BENCHMARK(BM_LoadCharacterSetTable)->Arg(1000)->Arg(4000);

// An element of a sorted growable list keyed by a pooled arena string.
struct NamedEntry : CArenaObject {
  NamedEntry() { name_.clear(); }
  // A reference is read and set together with the entry that owns it. The name is therefore
  // resolved against the source and set anew against this entry, not copied member by member.
  NamedEntry& operator=(const NamedEntry& other) {
    name_.set(this, other.name_.get(&other));
    return *this;
  }
  // Hands the name over and leaves the source without one, so key() must not be called on the
  // source until it is named again.
  void move(NamedEntry& from) {
    name_.set(this, from.name_.get(&from));
    from.name_.set(&from, nullptr);
  }
  const CBuffer& key() const { return *static_cast<const CBuffer*>(name_.get(this)); }
  // The sought key is the left operand, so the result describes the key against this entry and not
  // the reverse.
  int compare(const CBuffer& k) const { return k.compare(key()); }
  void setName(const CBuffer* b) { name_.set(this, b); }

  ArenaReference name_;
};

void BM_KeyedLookupByHeapKey(benchmark::State& state) {
  int records = static_cast<int>(state.range(0));
  freshArena();
  DBufferPointerList pool;
  auto* list = new CGrowableArenaList<NamedEntry>;
  auto* entry = new NamedEntry;
  for (int i = 0; i < records; ++i) {
    // 7919 shares no factor with 4000, so each key comes up exactly once but out of order: i = 1
    // gives 3919 and i = 2 gives 3838.
    entry->setName(pool.getString(setKey(i * 7919 % records)));
    list->add(*entry);
  }
  // The heap keys are made before the loop, so that building them is not timed.
  std::vector<CBuffer> keys;
  keys.reserve(static_cast<std::size_t>(records));
  for (int i = 0; i < records; ++i) keys.emplace_back(setKey(i));
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(list->elementWithKey(keys[next]));
    if (++next == keys.size()) next = 0;
  }
  state.SetItemsProcessed(state.iterations());
  SEnvironment().clear();
}
BENCHMARK(BM_KeyedLookupByHeapKey)->Arg(4000);

void BM_LookupCharacterSetByKey(benchmark::State& state) {
  int records = static_cast<int>(state.range(0));
  freshArena();
  auto rules = loadingContext();
  std::istringstream file(characterSetTable(records).std());
  HString error;
  auto* list = new CCharacterSetList;
  list->get("BENCH", file, error, *rules);
  // With 4000 records this is SET02000, a key the table holds.
  HString key = setKey(records / 2);
  for (auto _ : state) benchmark::DoNotOptimize(list->getCharacterSetWithKey(key));
  SEnvironment().clear();
}
BENCHMARK(BM_LookupCharacterSetByKey)->Arg(4000);

// The keys agree in their first eleven characters and differ in the twelfth. Each thread has its
// own pair.
void BM_CompareHeapKeys(benchmark::State& state) {
  CBuffer a(HString("ABCDEFGH0001"));
  CBuffer b(HString("ABCDEFGH0002"));
  for (auto _ : state) benchmark::DoNotOptimize(a.compare(b));
}
BENCHMARK(BM_CompareHeapKeys)->Threads(1)->Threads(4);

void BM_CompareHStrings(benchmark::State& state) {
  HString a("ABCDEFGH0001");
  HString b("ABCDEFGH0002");
  for (auto _ : state) benchmark::DoNotOptimize(a < b);
}
BENCHMARK(BM_CompareHStrings)->Threads(1)->Threads(4);

} // namespace

BENCHMARK_MAIN();
