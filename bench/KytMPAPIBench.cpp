// The sample MT 103 through the flat processing functions on one thread: created, mapped from
// network text and back, and checked, over the sample rules loaded into this program's memory;
// and the whole road (from network text, check, back) through the processing object itself. Each
// road writes the sender's reference before it maps back, so that the text comes from the
// writer and not from the text received, which an unchanged body hands back as it was.
// Messages per second are the items, MB/s the network text's bytes.
#include <kytprim/KytAPIMPMessageError.h>
#include <kytprim/KytAPIMessageManipulationReport.h>
#include <kytproc/KytAPIMPUserExitAnchorList.h>
#include <kytproc/KytAPIMessageProcessing.h>
#include <kytproc/KytMPAPI.h>

#include <kytconn/KytAPIServer.h>
#include <kytconn/KytAPIUser.h>

#include <testkit/SampleReferences.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string fileText(const std::string& path) {
  std::stringstream text;
  text << std::ifstream(path, std::ios::binary).rdbuf();
  return text.str();
}

// The sample rules in a block of this program, and a handle on them whose server is never
// attached: the processing needs no host.
class Sample {
public:
  Sample() {
    const std::string tables =
        std::string(KYT_BENCH_BUILD_DIR_DEFAULT) + "/share/kyt/sample/TABLES";
    int32_t length = KytMPAPIGetLengthOfWorkingStorage((tables + "/VOVIVIDU.QXB").c_str());
    block_.resize(static_cast<std::size_t>(length));
    char error[512] = "";
    if (length == 0 || !KytMPAPIInitializeWorkingStorage(block_.data(), length, tables.c_str(), "",
                                                         "VOVIVIDU.QXB", error, sizeof error)) {
      failure_ = "the sample rules cannot be loaded: " + std::string(error);
      return;
    }
    auto* server = new KytAPIServer("", "");
    handle_ = new KytAPIMessageProcessing(block_.data(), server, new KytAPIUser(server),
                                          new KytAPIMPUserExitAnchorList);
    mt103_ = fileText(std::string(KYT_BENCH_SOURCE_DIR_DEFAULT) + "/sample/messages/MT103.fin");
  }

  KytMPAPIHandle handle() const { return handle_; }
  const std::string& mt103() const { return mt103_; }
  const std::string& failure() const { return failure_; }

private:
  std::vector<char> block_;
  KytMPAPIHandle handle_ = nullptr;
  std::string mt103_;
  std::string failure_;
};

const Sample& sample() {
  static Sample s;
  return s;
}

// Writes the sender's reference (field 20) of the body with another value and then with its own,
// which leaves the body changed with the text it had: 1, or 0 with the reason in error.
int writeSendersReference(KytMPAPIHandle handle, std::string& error) {
  auto& processing = *static_cast<KytAPIMessageProcessing*>(handle);
  KytAPIFieldReference reference = testkit::sendersReference();
  int status = 0;
  KytAPIMessageManipulationReport report;
  HString value;
  if (!processing.readMessageData(status, KytAPIMessageProcessing::bodyPart, reference, report,
                                  value) ||
      !processing.writeMessageData(status, KytAPIMessageProcessing::bodyPart, reference, report,
                                   value + "X") ||
      !processing.writeMessageData(status, KytAPIMessageProcessing::bodyPart, reference, report,
                                   value)) {
    error = "the sender's reference cannot be written, status " + std::to_string(status);
    return 0;
  }
  return 1;
}

void BM_CreateMessage(benchmark::State& state) {
  if (!sample().failure().empty()) return state.SkipWithError(sample().failure().c_str());
  char error[512];
  for (auto _ : state) {
    if (!KytMPAPICreateMessage(sample().handle(), "SWIFTC1", "103", "", "", error, sizeof error,
                               ""))
      return state.SkipWithError(error);
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_MapFromNetAndBack(benchmark::State& state) {
  if (!sample().failure().empty()) return state.SkipWithError(sample().failure().c_str());
  const std::string& text = sample().mt103();
  char error[512];
  for (auto _ : state) {
    if (!KytMPAPIMapFromNet(sample().handle(), text.c_str(), "", error, sizeof error))
      return state.SkipWithError(error);
    std::string written;
    if (!writeSendersReference(sample().handle(), written))
      return state.SkipWithError(written.c_str());
    char* back = nullptr;
    if (!KytMPAPIMapToNet(sample().handle(), "", &back, error, sizeof error))
      return state.SkipWithError(error);
    benchmark::DoNotOptimize(back);
    KytMPAPIFree(back);
  }
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

void BM_CheckMessage(benchmark::State& state) {
  if (!sample().failure().empty()) return state.SkipWithError(sample().failure().c_str());
  char error[512];
  // Mapped when the mapping allows it, else created with the definition alone.
  if (!KytMPAPIMapFromNet(sample().handle(), sample().mt103().c_str(), "", error, sizeof error) &&
      !KytMPAPICreateMessage(sample().handle(), "SWIFTC1", "103", "", "", error, sizeof error, ""))
    return state.SkipWithError(error);
  for (auto _ : state) {
    uint32_t length = sizeof error;
    KytMPAPICheckMessage(sample().handle(), error, &length);
    benchmark::DoNotOptimize(length);
  }
  state.SetItemsProcessed(state.iterations());
}

// What a batch program does with a received message: from network text, checked (the check must
// pass), back to network text, which must be the text received.
void BM_MapFromNetCheckAndBack(benchmark::State& state) {
  if (!sample().failure().empty()) return state.SkipWithError(sample().failure().c_str());
  const std::string& text = sample().mt103();
  char error[512];
  for (auto _ : state) {
    if (!KytMPAPIMapFromNet(sample().handle(), text.c_str(), "", error, sizeof error))
      return state.SkipWithError(error);
    uint32_t length = sizeof error;
    KytMPAPICheckMessage(sample().handle(), error, &length);
    if (length != 0) return state.SkipWithError("the sample MT 103 does not pass the check");
    std::string written;
    if (!writeSendersReference(sample().handle(), written))
      return state.SkipWithError(written.c_str());
    char* back = nullptr;
    if (!KytMPAPIMapToNet(sample().handle(), "", &back, error, sizeof error))
      return state.SkipWithError(error);
    const bool same = text == back;
    KytMPAPIFree(back);
    if (!same) return state.SkipWithError("the sample MT 103 does not come back unchanged");
  }
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

// The same road through the processing object, without the flat layer's copies and checks.
void BM_ProcessingObjectFromNetCheckAndBack(benchmark::State& state) {
  if (!sample().failure().empty()) return state.SkipWithError(sample().failure().c_str());
  auto& processing = *static_cast<KytAPIMessageProcessing*>(sample().handle());
  const HString part(KytAPIMessageProcessing::bodyPart);
  const HString text(sample().mt103());
  HString error;
  for (auto _ : state) {
    if (!processing.mapMessagePartFromNet(part, "", text, error, nullptr))
      return state.SkipWithError(error.std().c_str());
    KytAPIMPMessageErrorList errors;
    if (!processing.checkMessagePart(part, errors, nullptr) || !errors.isEmpty())
      return state.SkipWithError("the sample MT 103 does not pass the check");
    std::string written;
    if (!writeSendersReference(sample().handle(), written))
      return state.SkipWithError(written.c_str());
    HString back;
    if (!processing.mapMessagePartToNet(part, "", back, error, nullptr))
      return state.SkipWithError(error.std().c_str());
    if (back.std() != sample().mt103())
      return state.SkipWithError("the sample MT 103 does not come back unchanged");
  }
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.length()));
}

} // namespace

BENCHMARK(BM_CreateMessage);
BENCHMARK(BM_MapFromNetAndBack);
BENCHMARK(BM_CheckMessage);
BENCHMARK(BM_MapFromNetCheckAndBack);
BENCHMARK(BM_ProcessingObjectFromNetCheckAndBack);
BENCHMARK_MAIN();
