// Mutated rules files loaded into a block, then the sample MT 103 mapped from network text and
// checked over whatever loaded: any bytes, no crash, no leak, and every failure with a text.
#include "../tests/RulesFileRun.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

// A directory of this process for the file under test, removed at exit.
struct Scratch {
  Scratch() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "kyt-rulesfuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    path = pattern;
  }
  ~Scratch() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::string path;
};

std::string sampleMessage() {
  std::ifstream in(std::string(KYT_SOURCE_DIR) + "/sample/messages/MT103.fin", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  if (text.str().empty()) std::abort();
  return text.str();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Scratch scratch;
  static const std::string mt103 = sampleMessage();
  std::ofstream(scratch.path + "/R.QXB", std::ios::binary)
      .write(reinterpret_cast<const char*>(data), std::streamsize(size));
  rulesfilerun::Outcome outcome = rulesfilerun::run(scratch.path, "R.QXB", mt103);
  if (!outcome.silentFailure.empty()) std::abort();
  return 0;
}

// The empty input first, before the fuzzing starts: what it sets up once (rules, tables, a
// server) then does not count against the per-input time-out.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static const std::uint8_t none = 0;
  LLVMFuzzerTestOneInput(&none, 0);
  return 0;
}
