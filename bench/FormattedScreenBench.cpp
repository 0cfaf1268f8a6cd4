// The formatted screen offscreen: building and deleting the screen of the sample MT 103, of an
// MT 940 with 500 statement lines (repeatable sequences one below the other) and of statements
// of 10, 100 and 1,000 lines, and the Tab walk through the 500 lines. The build's sample installation gives the rules.
#include <kytscreen/DScreenMessageRoot.h>
#include <kytscreen/DScreenProfile.h>

#include <kytdata/DMessage.h>
#include <kytdata/DMessageView.h>
#include <kytdata/KytMAPI.h>
#include <kytdefs/KytMWMessageProcessingNotification.h>

#include <kytproc/KytAPIMPUserExitAnchorList.h>
#include <kytproc/KytAPIMessageProcessing.h>

#include <kytconn/KytAPIServer.h>
#include <kytconn/KytAPIUser.h>

#include <haldenui/HCanvas.h>
#include <haldenui/HFont.h>
#include <haldenui/HFrameWindow.h>
#include <haldenui/HWindowSystem.h>

#include <benchmark/benchmark.h>

#include <QApplication>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

class ListProfile : public DScreenProfile {
public:
  int optionForAutomaticOptionFill() const override { return 1; }
  int optionForPowerTyping() const override { return 0; }
  int optionForRSDisplay() const override { return 1; }
  int optionForScreenControlCheck() const override { return 0; }
  DScreenCustomKey customKeyWithKey(const HString&) const override { return {}; }
};

std::string sampleDirectory() {
  return std::string(KYT_BENCH_BUILD_DIR_DEFAULT) + "/share/kyt/sample/";
}

std::string statement(int lines) {
  std::string text = "{1:F01BANKBEBBAXXX0000000000}{2:I940BANKDEFFXXXXN}{4:\r\n:20:STMT0001\r\n"
                     ":25:123456789\r\n:28C:1/1\r\n:60F:C240115EUR1000,00\r\n";
  for (int i = 1; i <= lines; ++i) {
    text += ":61:2401150115C1,00NTRFNONREF//B" + std::to_string(10000 + i) + "\r\n";
    text += ":86:PAYMENT " + std::to_string(i) + "\r\n";
  }
  return text + ":62F:C240115EUR1500,00\r\n-}";
}

// One message part in a frame's view port, as the editor shows it.
class Screen {
public:
  explicit Screen(const std::string& network) {
    HString error;
    if (!KytMAPI::initializeWorkingStorage(storage_.data(), long(storage_.size()),
                                           HString(sampleDirectory() + "TABLES"), "",
                                           "VOVIVIDU.QXB", error))
      throw std::runtime_error(error.std());
    processing_ = std::make_unique<KytAPIMessageProcessing>(storage_.data(), &server_, &user_,
                                                            &anchors_);
    if (!processing_->mapMessagePartFromNet("KytMPBody", "", HString(network), error, nullptr))
      throw std::runtime_error(error.std());
    tree_ = processing_->messagePartData("KytMPBody")->messageData();
    frame_ = std::make_unique<HFrameWindow>(100, HWindowSystem::desktopWindow(), nullptr,
                                            HRectangle(HPoint(0, 0), HSize(700, 500)));
    frame_->setDestroyOnClose(false);
    port_ = std::make_unique<HViewPort>(101, frame_.get(), frame_.get());
    frame_->setClient(port_.get());
    frame_->show();
    notification_.initializePart();
  }
  ~Screen() {
    tree_->deleteView();
    port_.reset();
    frame_.reset();
  }
  DScreenMessageRoot* build() {
    const ScreenMessageMaker screens{&setScreenFont, [](const ScreenMessageSetup& s) {
      return static_cast<DScreenMessage*>(
          new DScreenMessageRoot(s, std::make_unique<ListProfile>()));
    }};
    tree_->buildView(screens, frame_.get(), port_.get(), ids_, &notification_, nullptr, "", 2,
                     &font_, nullptr, 0, 1);
    return dynamic_cast<DScreenMessageRoot*>(tree_->screenMessage());
  }
  void remove() { tree_->deleteView(); }

private:
  std::vector<char> storage_ = std::vector<char>(std::size_t(1) << 24);
  KytAPIServer server_{"", ""};
  KytAPIUser user_{&server_};
  KytAPIMPUserExitAnchorList anchors_;
  std::unique_ptr<KytAPIMessageProcessing> processing_;
  DMessage* tree_ = nullptr;
  std::unique_ptr<HFrameWindow> frame_;
  std::unique_ptr<HViewPort> port_;
  KytMWMessageProcessingNotification notification_;
  HFont font_{"DejaVu Sans Mono", 10};
  unsigned long ids_ = 1000;
};

std::string sample103() {
  std::ifstream in(sampleDirectory() + "messages/MT103.fin", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void BuildAndDelete(benchmark::State& state, const std::string& network) {
  Screen screen(network);
  for (auto _ : state) {
    benchmark::DoNotOptimize(screen.build());
    if (getenv("SHOWFIRST")) QApplication::processEvents();
    screen.remove();
    QApplication::processEvents();
  }
  state.counters["builds/s"] =
      benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_BuildMT103(benchmark::State& state) { BuildAndDelete(state, sample103()); }
BENCHMARK(BM_BuildMT103)->Unit(benchmark::kMillisecond);

void BM_BuildMT940With500Lines(benchmark::State& state) {
  BuildAndDelete(state, statement(500));
}
BENCHMARK(BM_BuildMT940With500Lines)->Unit(benchmark::kMillisecond);

// The same statement at 10, 100 and 1,000 lines: a screen that grows with its message grows
// the build's time by the same factor.
void BM_BuildStatementOfLines(benchmark::State& state) {
  BuildAndDelete(state, statement(int(state.range(0))));
}
BENCHMARK(BM_BuildStatementOfLines)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// One Tab walk through the whole statement, from its first control until the focus comes back to
// it; the number of steps it took.
int tabAround(DScreenMessageRoot* root) {
  root->setFocusToFirst();
  const DScreen* first = root->currentControl();
  int steps = 0;
  do {
    int found = 0;
    root->setFocusToNextControl(found, 1, 1, 0);
    ++steps;
  } while (root->currentControl() != first && steps < 1000000);
  return steps;
}

// The walk that Tab starts, the focused control scrolled into view each step. One walk around
// first: an occurrence entered for the first time builds its windows, which the next benchmark
// measures.
void BM_TabThroughMT940With500Lines(benchmark::State& state) {
  Screen screen(statement(500));
  DScreenMessageRoot* root = screen.build();
  tabAround(root);
  root->setFocusToFirst();
  for (auto _ : state) {
    int found = 0;
    benchmark::DoNotOptimize(root->setFocusToNextControl(found, 1, 1, 0));
  }
  state.counters["steps/s"] =
      benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TabThroughMT940With500Lines)->Unit(benchmark::kMicrosecond);

// The first Tab walk around a freshly built statement, its occurrences' windows built as the
// focus enters them; the time per step.
void BM_FirstTabWalkThroughMT940With500Lines(benchmark::State& state) {
  Screen screen(statement(500));
  long steps = 0;
  for (auto _ : state) {
    state.PauseTiming();
    DScreenMessageRoot* root = screen.build();
    state.ResumeTiming();
    steps += tabAround(root);
    state.PauseTiming();
    screen.remove();
    QApplication::processEvents();
    state.ResumeTiming();
  }
  state.counters["steps"] = double(steps) / double(std::max<long>(state.iterations(), 1));
  state.counters["us/step"] = benchmark::Counter(double(steps), benchmark::Counter::kIsRate |
                                                                    benchmark::Counter::kInvert);
}
BENCHMARK(BM_FirstTabWalkThroughMT940With500Lines)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  HWindowSystem windowSystem(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
