// The message check of generic fields over the sample MT 540 on the real processing object: the
// message mapped once from network text with the sample tables, then DQualifier::checkMessage
// read through it again and again. Messages per second; beside it the whole road of the client's
// check of the body, which the qualifier check is one part of.
#include <kytrulex/DQualifier.h>

#include <testkit/CompiledRules.h>
#include <testkit/SampleMessageFiles.h>

#include <kytprim/KytAPIMPMessageError.h>
#include <kytproc/KytAPIMPUserExitAnchorList.h>
#include <kytproc/KytAPIMessageProcessing.h>

#include <kytconn/KytAPIServer.h>
#include <kytconn/KytAPIUser.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

std::string sourceDir() {
  const char* dir = std::getenv("KYT_TEST_SOURCE_DIR");
  if (dir) return dir;
  setenv("KYT_TEST_SOURCE_DIR", KYT_BENCH_SOURCE_DIR_DEFAULT, 0);
  return KYT_BENCH_SOURCE_DIR_DEFAULT;
}

struct Sample {
  Sample()
      : source(sourceDir()),
        rules({"charsets.yaml", "determination.yaml", "swiftc5.yaml"},
              testkit::securitiesApplication) {
    if (!rules.error().empty()) {
      fault = rules.error();
      return;
    }
    const std::string text = testkit::sampleMessageText("MT540.fin");
    processing =
        std::make_unique<KytAPIMessageProcessing>(rules.storage(), &server, &user, &anchors);
    HString error;
    if (!processing->mapMessagePartFromNet(KytAPIMessageProcessing::bodyPart, "", text,
                                           error, nullptr))
      fault = "the sample MT 540 did not map: " + error.std();
  }
  std::string source;
  testkit::CompiledRules rules;
  KytAPIServer server{"", ""};
  KytAPIUser user{&server};
  KytAPIMPUserExitAnchorList anchors;
  std::unique_ptr<KytAPIMessageProcessing> processing;
  std::string fault;
};

Sample& sample() {
  static Sample s;
  return s;
}

void BM_QualifierCheckOfTheSampleMT540(benchmark::State& state) {
  Sample& s = sample();
  if (!s.fault.empty()) {
    state.SkipWithError(s.fault.c_str());
    return;
  }
  std::size_t errors = 0;
  for (auto _ : state) {
    KytAPIMPMessageErrorList list;
    DQualifier::checkMessage(*s.processing, "KytMPBody", list, "540");
    errors += list.numberOfElements();
  }
  if (errors != 0) state.SkipWithError("the sample MT 540 has qualifier errors");
  state.counters["messages/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_QualifierCheckOfTheSampleMT540);

void BM_BodyCheckOfTheSampleMT540(benchmark::State& state) {
  Sample& s = sample();
  if (!s.fault.empty()) {
    state.SkipWithError(s.fault.c_str());
    return;
  }
  for (auto _ : state) {
    KytAPIMPMessageErrorList list;
    s.processing->checkMessagePart(KytAPIMessageProcessing::bodyPart, list, nullptr);
    benchmark::DoNotOptimize(list.numberOfElements());
  }
  state.counters["messages/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BodyCheckOfTheSampleMT540);

} // namespace

BENCHMARK_MAIN();
