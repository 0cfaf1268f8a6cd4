// The function window's fill offscreen: a host list of 10,000 messages taken into the container
// (entries, container objects, the filter and the status line), entries per second.
#include <kytdesk/KytCFunctionView.h>

#include <haldenui/HWindowSystem.h>
#include <kytconn/KytAPIMessageList.h>

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace {

// A list the host has answered in full.
class AnsweredList : public KytAPIMessageList {
public:
  explicit AnsweredList(long count) : KytAPIMessageList(nullptr) {
    iHeader[0] = "Type";
    iHeader[1] = "Reference";
    for (long m = 0; m < count; ++m) {
      char id[32];
      char info[40];
      std::snprintf(id, sizeof id, "M%07ld", m);
      std::snprintf(info, sizeof info, "103 REF%07ld", m);
      KytAPIMessageListEntry entry("REPAIR", id);
      entry.setMessageInfo1(info);
      iMessages.add(entry);
    }
    iFoundNumber = static_cast<unsigned long>(count);
    iInitiated = 1;
  }
  int initiated() override { return iInitiated; }
  int retrieved() override { return 0; }
  unsigned long foundNumber() override { return iFoundNumber; }
  const HString& header1() override { return iHeader[0]; }
  const HString& header2() override { return iHeader[1]; }
  const HString& header3() override { return iHeader[2]; }
  const HString& header4() override { return iHeader[3]; }
  const HString& header5() override { return iHeader[4]; }
  const KytAPIListOfMessageEntries& messages() override { return iMessages; }
};

void BM_FillTheMessageList(benchmark::State& state) {
  AnsweredList list(state.range(0));
  HKzStringPart id("REPAIR");
  KytCFunctionView view(nullptr, nullptr, &list, nullptr, nullptr, &id, nullptr, 13000,
                        HWindowSystem::desktopWindow(), nullptr);
  view.setAutoDeleteObject(false);
  for (auto _ : state) {
    view.handleInitiatedMessageList();
    benchmark::DoNotOptimize(view.messageListSequence().size());
    state.PauseTiming();
    view.cleanupMessageListSequence();
    QApplication::processEvents();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FillTheMessageList)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  HWindowSystem windowSystem(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
