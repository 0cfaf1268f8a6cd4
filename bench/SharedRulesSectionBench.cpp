// Attaching to the shared rules section that another process holds, beside reading the rules
// file into memory: what a process pays for its rules either way.
#include <kytdata/MessageProcessing.h>
#include <kytproc/KytAPIWorkingStorage.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// The environment variable wins over the directory fixed at build time.
std::filesystem::path sampleRules() {
  const char* build = std::getenv("KYT_BENCH_BUILD_DIR");
  return std::filesystem::path(build ? build : KYT_BENCH_BUILD_DIR_DEFAULT) /
         "share/kyt/sample/TABLES/VOVIVIDU.QXB";
}

// A copy of the sample rules in a directory of this run, padded at its end to the size of larger
// tables (the loader reads the whole file), and a process that holds its section.
struct Holder {
  std::filesystem::path dir;
  pid_t pid = -1;
  int release = -1;

  // The size is a lower bound: 0 leaves the copy as it is, and 8 << 20 pads it to 8,388,608 bytes.
  // The constructor returns once the child has reported that it holds the section.
  explicit Holder(std::size_t size) {
    std::string pattern = (std::filesystem::temp_directory_path() / "kyt-bench-XXXXXX").string();
    // mkdtemp writes the final name into the pattern itself, which is why the pattern serves as
    // the directory afterwards.
    if (!mkdtemp(pattern.data())) std::abort();
    dir = pattern;
    std::filesystem::copy_file(sampleRules(), dir / "VOVIVIDU.QXB");
    if (std::filesystem::file_size(dir / "VOVIVIDU.QXB") < size)
      std::filesystem::resize_file(dir / "VOVIVIDU.QXB", size);
    // The child reports through ready and then waits on hold.
    int ready[2], hold[2];
    if (pipe(ready) != 0 || pipe(hold) != 0) std::abort();
    pid = fork();
    if (pid == 0) {
      close(ready[0]);
      // With its own copy of this write end open, the child could never see the end of the pipe it
      // waits on.
      close(hold[1]);
      void* address = nullptr;
      HString error;
      char ok = KytAPIWorkingStorage::initializeWorkingStorageInSharedMemory(
                    HString(dir.string()), "VOVIVIDU.QXB", &address, error) == 1
                    ? '1'
                    : '0';
      ssize_t ignored = write(ready[1], &ok, 1);
      char c;
      // Nothing is written to this pipe. The read is there to block, and the section stays
      // attached meanwhile.
      ignored = read(hold[0], &c, 1);
      (void)ignored;
      KytAPIWorkingStorage::terminateWorkingStorageInSharedMemory(address, error);
      // _exit skips the static destructors and exit handlers the child inherited from the
      // benchmark process.
      _exit(0);
    }
    // The parent gives up its write end before reading. If the child dies without an answer, the
    // read then returns 0 and the run aborts instead of waiting for good.
    close(ready[1]);
    close(hold[0]);
    release = hold[1];
    char ok = 0;
    if (read(ready[0], &ok, 1) != 1 || ok != '1') std::abort();
    close(ready[0]);
  }
  ~Holder() {
    close(release);
    int status = 0;
    waitpid(pid, &status, 0);
    // The overload with an error code reports a failed removal there instead of throwing out of
    // the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
};

// A benchmark function may be called several times while its iteration count is found. Keeping one
// holder per size avoids a new copy and a new process each time, and both benchmarks use the same
// one.
Holder& holder(std::size_t size) {
  static std::map<std::size_t, std::unique_ptr<Holder>> holders;
  std::unique_ptr<Holder>& h = holders[size];
  if (!h) h = std::make_unique<Holder>(size);
  return *h;
}

// Reads one byte in each 4096: a length of 10000 touches offsets 0, 4096 and 8192. The sum gives
// the reads a result that the caller can keep from being optimized away.
unsigned touchPages(const char* bytes, std::size_t length) {
  unsigned sum = 0;
  for (std::size_t i = 0; i < length; i += 4096) sum += static_cast<unsigned char>(bytes[i]);
  return sum;
}

void BM_ReadRulesFile(benchmark::State& state) {
  std::string path = (holder(std::size_t(state.range(0))).dir / "VOVIVIDU.QXB").string();
  for (auto _ : state) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    std::fseek(f, 0, SEEK_END);
    long size = std::ftell(f);
    std::fseek(f, 0, SEEK_SET);
    std::vector<char> bytes(static_cast<std::size_t>(size));
    std::size_t got = std::fread(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    benchmark::DoNotOptimize(touchPages(bytes.data(), got));
  }
  // The argument is just a lower bound, so the label gives the real size of the file.
  state.SetLabel(std::to_string(std::filesystem::file_size(path)) + " bytes");
}
// The sample tables as they are, and tables of 8 MiB.
BENCHMARK(BM_ReadRulesFile)->Arg(0)->Arg(8 << 20);

void BM_AttachSharedSection(benchmark::State& state) {
  HString dir(holder(std::size_t(state.range(0))).dir.string());
  for (auto _ : state) {
    void* address = nullptr;
    HString error;
    if (KytAPIWorkingStorage::initializeWorkingStorageInSharedMemory(dir, "VOVIVIDU.QXB", &address,
                                                                     error) != 1) {
      state.SkipWithError(error.c_str());
      // After a failed attach the address must not be read, so the loop is left at once.
      break;
    }
    auto* storage = static_cast<CMessageProcessing*>(address);
    // The pages are read while the section is attached, so the cost of first access counts as well
    // as the attach call.
    benchmark::DoNotOptimize(touchPages(static_cast<const char*>(address),
                                        storage->arenaRecord().lengthOfSharedMemory()));
    // Detaching is part of the timed cycle, and the next pass has to attach again.
    KytAPIWorkingStorage::terminateWorkingStorageInSharedMemory(address, error);
  }
}
BENCHMARK(BM_AttachSharedSection)->Arg(0)->Arg(8 << 20);

} // namespace

BENCHMARK_MAIN();
