// The function window's fill offscreen: a host list of 10,000 messages taken into the container
// (entries, container objects, the filter and the status line), entries per second.
#include <kytdesk/KytCFunctionView.h>

#include <haldenui/HWindowSystem.h>
#include <testkit/AnsweredMessageList.h>

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace {

// A list the host has answered in full.
testkit::AnsweredMessageList& answered(testkit::AnsweredMessageList& list, long count) {
  KytAPIListOfMessageEntries messages;
  for (long m = 0; m < count; ++m) {
    char id[32];
    char info[40];
    // Padded to seven digits, so entry 42 becomes "M0000042" with the reference "REF0000042", and
    // ids stay distinct and equally long up to the 10,000 entries used here.
    std::snprintf(id, sizeof id, "M%07ld", m);
    std::snprintf(info, sizeof info, "103 REF%07ld", m);
    KytAPIMessageListEntry entry("REPAIR", id);
    entry.setMessageInfo1(info);
    messages.add(entry);
  }
  const HString headers[5] = {"Type", "Reference"};
  list.takeAnswer(messages, headers);
  list.putInitiated(1);
  return list;
}

void BM_FillTheMessageList(benchmark::State& state) {
  // Declared before the view, as is id: the view is given pointers to both, and locals are
  // destroyed in reverse order.
  testkit::AnsweredMessageList list;
  answered(list, state.range(0));
  HKzStringPart id("REPAIR");
  KytCFunctionView view(nullptr, nullptr, &list, nullptr, nullptr, &id, nullptr, 13000,
                        HWindowSystem::desktopWindow(), nullptr);
  // The view lives on the stack, so it must not delete itself.
  view.setAutoDeleteObject(false);
  for (auto _ : state) {
    view.handleInitiatedMessageList();
    benchmark::DoNotOptimize(view.messageListSequence().size());
    // Emptying the list and handling pending events stay off the clock, so each timed fill starts
    // from an emptied sequence.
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
  // Set before the window system starts, because Qt picks its platform at startup; the 0 keeps a
  // value already set.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  HWindowSystem windowSystem(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  // A filter that matches no benchmark ends with 1.
  return benchmark::RunSpecifiedBenchmarks() > 0 ? 0 : 1;
}
