// What the load-time check of a rules image costs against the load itself: the generated sample
// rules file read into a block (which checks it), and the check alone over the loaded image.
#include <kytdata/KytMAPI.h>
#include <kytdata/MessageProcessing.h>
#include <kytdata/RulesImage.h>

#include <kytprim/Environment.h>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

const std::string tables = std::string(KYT_BENCH_BUILD_DIR_DEFAULT) + "/share/kyt/sample/TABLES";

std::vector<char> block() {
  return std::vector<char>(std::filesystem::file_size(tables + "/VOVIVIDU.QXB") + 56);
}

void BM_LoadSampleRulesFile(benchmark::State& state) {
  std::vector<char> storage = block();
  HString error;
  for (auto _ : state) {
    if (!KytMAPI::initializeWorkingStorage(storage.data(), long(storage.size()), HString(tables),
                                           "", "VOVIVIDU.QXB", error))
      return state.SkipWithError(error.c_str());
  }
  SEnvironment().clear();
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(storage.size()));
}

void BM_CheckLoadedSampleImage(benchmark::State& state) {
  std::vector<char> storage = block();
  HString error;
  if (!KytMAPI::initializeWorkingStorage(storage.data(), long(storage.size()), HString(tables), "",
                                         "VOVIVIDU.QXB", error))
    return state.SkipWithError(error.c_str());
  const CRules* root = reinterpret_cast<CMessageProcessing*>(storage.data())->rules();
  std::size_t length = storage.size() - 56, bad = 0;
  for (auto _ : state) {
    if (!verifyRulesImage(*root, length, bad)) return state.SkipWithError("the image is damaged");
  }
  SEnvironment().clear();
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(length));
}

} // namespace

BENCHMARK(BM_LoadSampleRulesFile);
BENCHMARK(BM_CheckLoadedSampleImage);
BENCHMARK_MAIN();
