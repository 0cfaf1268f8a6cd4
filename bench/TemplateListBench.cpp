// The displayable template list of 10,000 templates over the title lists of the generated sample
// rules: most templates fit, one in a hundred names a type the rules do not hold.
#include <kytedit/KytMWTemplateList.h>

#include <kytdata/KytMAPI.h>
#include <kytdata/MessageProcessing.h>

#include <kytprim/Environment.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

namespace {

const std::string tables = std::string(KYT_BENCH_BUILD_DIR_DEFAULT) + "/share/kyt/sample/TABLES";

// The block lives for this call alone: the titles are built from the loaded rules, and the
// environment is cleared while the block still exists.
bool sampleTitles(DMessageApplicationList& titles, HString& error) {
  std::vector<char> storage(std::filesystem::file_size(tables + "/VOVIVIDU.QXB") + 56);
  if (!KytMAPI::initializeWorkingStorage(storage.data(), long(storage.size()), HString(tables), "",
                                         "VOVIVIDU.QXB", error))
    return false;
  reinterpret_cast<CMessageProcessing*>(storage.data())->buildTitleList(titles, 1);
  SEnvironment().clear();
  return true;
}

// First flattens the titles into triples of application, category and type, then deals them out in
// turn to the requested number of templates.
KytAPIListOfTemplateEntries templatesOver(const DMessageApplicationList& titles, int count) {
  std::vector<std::tuple<HString, HString, HString>> types;
  for (const DMessageApplication& a : titles)
    for (const HString& c : a.categoryList())
      if (titles.categoryList().containsElementWithKey(c))
        for (const DMessageType& t : titles.categoryList().elementWithKey(c).messageList())
          types.emplace_back(a.applicationId(), c, t.messageId().messageType());
  KytAPIListOfTemplateEntries entries;
  // Without any types the result stays empty, which also keeps the remainder below from dividing
  // by zero.
  for (int i = 0; i < count && !types.empty(); ++i) {
    char id[16];
    std::snprintf(id, sizeof id, "T%07d", i);
    const auto& [application, category, type] = types[std::size_t(i) % types.size()];
    // Templates 99, 199, 299 and so on get the unknown type, which makes 100 of 10,000. Their
    // application and category stay valid, so the type alone is what fails to match.
    entries.add(KytAPITemplateListEntry(id, "benchmark template", application, category,
                                        i % 100 == 99 ? HString("NOSUCH") : type));
  }
  return entries;
}

// Loading the rules and building the templates happen before the loop, so the timing covers the
// creation of the displayable list.
void BM_DisplayableTemplateList(benchmark::State& state) {
  DMessageApplicationList titles;
  HString error;
  if (!sampleTitles(titles, error)) return state.SkipWithError(error.c_str());
  KytMWTemplateList list(nullptr);
  list.putTemplates(templatesOver(titles, int(state.range(0))));
  list.putRetrieved(1);
  for (auto _ : state) {
    // The text and the unmatched list are new in each pass, so results do not accumulate from one
    // pass to the next.
    HString text;
    KytAPIListOfTemplateEntries unmatched;
    benchmark::DoNotOptimize(list.createDisplayableTemplateList(&titles, text, unmatched));
  }
  // Items are templates, so the rate reads as templates per second.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(BM_DisplayableTemplateList)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
