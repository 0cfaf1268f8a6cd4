// Load on the local server's store: N client processes, each signed on as the sample user, run
// cycles of a locking read and a replace of messages of their own for a few seconds.
//   qor_store_load [--clients N ...] [--seconds S] [--messages M]
// Prints per client count the cycles per second and the spread of the cycle and of the locking
// read. Exits non-zero when a call failed (a lock held by another client is counted, not failed).
#include <qor/qorclapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// main puts this into the environment before the server starts and signOn presents it, so both
// must use the same constant. Its eight characters fill the sign-on buffer, leaving room for the
// final null.
constexpr const char* kPassword = "LOAD1234";

using Clock = std::chrono::steady_clock;

double microseconds(Clock::duration d) {
  return std::chrono::duration<double, std::micro>(d).count();
}

bool signOn() {
  char id[9] = "SAMPLE";
  char pw[9] = {};
  std::snprintf(pw, sizeof pw, "%s", kPassword);
  char origin[13], name[65], language[9];
  uint32_t session = 0;
  return XKDSignOn(id, pw, "load at host [LOCAL]", &session, origin, name, language) == 0;
}

// A failed call gives an empty list, which the caller cannot tell from an empty queue.
std::vector<std::string> repairMessages() {
  SQUEUENAME name{};
  std::snprintf(name.name, sizeof name.name, "%s", "REPAIR");
  char key[XKD_START_KEY_SIZE];
  std::memset(key, 1, 42);
  key[42] = 0;
  uint32_t found = 0;
  char headers[XKD_HEADERS_SIZE];
  PSMSGLISTENTRY entries = nullptr;
  std::vector<std::string> ids;
  if (XKDMsgList(&name, nullptr, 1, 0, key, 1000, &found, headers, &entries) != 0) return ids;
  // The ids are copied into strings because the entries are freed right after the loop.
  for (PSMSGLISTENTRY e = entries; e; e = e->next) ids.emplace_back(e->messageId);
  XKDFreeMsgList(entries);
  return ids;
}

// Clients write these records to their files as raw bytes and run() reads them back in the same
// program, so both sides share one layout.
struct Sample {
  float cycle; // microseconds
  float get;
};

// One client: its samples go to the file, one record each; its exit status says whether every
// call but a refused lock succeeded.
int client(int index, int clients, double seconds, const std::string& out) {
  // Exit status 2 means that the client could not start or sign on, 3 that it had no messages, and
  // 1 that a call failed during the load.
  if (XKDInitServer() != 0 || !signOn()) return 2;
  std::vector<std::string> ids = repairMessages();
  std::vector<std::string> mine;
  // Takes every clients-th message from its own index on: of 4 clients, client 1 gets 1, 5, 9 and
  // so on. The shares do not overlap as long as all clients see the list in the same order.
  for (std::size_t i = static_cast<std::size_t>(index); i < ids.size();
       i += static_cast<std::size_t>(clients))
    mine.push_back(ids[i]);
  if (mine.empty()) return 3;
  SMSGTYPE type{{"SWIFTFIN"}, {"SWIFTC1"}, {"103"}};
  std::vector<Sample> samples;
  // Room for 100,000 samples up front keeps the vector from growing in the midst of the
  // measurement.
  samples.reserve(100000);
  int failed = 0;
  const Clock::time_point end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                   std::chrono::duration<double>(seconds));
  // The counter also advances after a refused lock or a failure, so the next pass tries the next
  // message. The time is checked between cycles, so the last cycle may run past the end.
  for (std::size_t n = 0; Clock::now() < end; ++n) {
    const std::string& id = mine[n % mine.size()];
    const Clock::time_point start = Clock::now();
    char* body = nullptr;
    SMSGRDATA data{};
    SMSGENV env{};
    uint32_t token = 0;
    int32_t rc = XKDGetMsg("REPAIR", id.c_str(), 1, nullptr, &body, &data, &env, &token);
    // Taken before the result is examined, so the read time covers the call and little else.
    const Clock::time_point got = Clock::now();
    // A lock held elsewhere is no failure and leaves no sample, so the rate counts completed
    // cycles alone.
    if (rc == XKD_RC_LOCKED) continue;
    if (rc != 0) {
      ++failed;
      continue;
    }
    // The text is copied before the body is freed, and a null body becomes an empty text.
    std::string text = body ? body : "";
    XKDFreeString(body);
    char targets[XKD_TARGETS_SIZE];
    // The token from the locking read says which message is replaced. The text goes back
    // unchanged.
    if (XKDReplaceMsg(token, text.c_str(), &data, &env, 0, nullptr, &type, targets) != 0) {
      ++failed;
      continue;
    }
    samples.push_back({static_cast<float>(microseconds(Clock::now() - start)),
                       static_cast<float>(microseconds(got - start))});
  }
  XKDSignOff();
  XKDTermServer();
  if (FILE* f = std::fopen(out.c_str(), "wb")) {
    std::fwrite(samples.data(), sizeof(Sample), samples.size(), f);
    std::fclose(f);
  }
  return failed == 0 ? 0 : 1;
}

// Expects the values sorted ascending in microseconds and returns milliseconds. With 200 values,
// 0.5 picks index 100, while 1.0 would give 200 and is held to 199, the maximum. An empty list
// gives 0.
double at(std::vector<float>& v, double q) {
  if (v.empty()) return 0;
  std::size_t i =
      std::min(v.size() - 1, static_cast<std::size_t>(q * static_cast<double>(v.size())));
  return v[i] / 1000.0;
}

bool run(const std::string& dir, int clients, double seconds) {
  std::vector<pid_t> children;
  for (int i = 0; i < clients; ++i) {
    pid_t pid = ::fork();
    if (pid < 0) return false;
    // _exit keeps the child from returning into the parent's loop and from running its exit
    // handlers. Each client writes a file of its own, so the clients need no locking among
    // themselves.
    if (pid == 0) ::_exit(client(i, clients, seconds, dir + "/samples." + std::to_string(i)));
    children.push_back(pid);
  }
  bool ok = true;
  for (pid_t pid : children) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A client ended by a signal fails the run just as one with a non-zero exit status does.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      std::fprintf(stderr, "client %d ended with status %d\n", static_cast<int>(pid), status);
      ok = false;
    }
  }
  std::vector<float> cycles, gets;
  for (int i = 0; i < clients; ++i) {
    std::string path = dir + "/samples." + std::to_string(i);
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
      Sample s{};
      while (std::fread(&s, sizeof s, 1, f) == 1) {
        cycles.push_back(s.cycle);
        gets.push_back(s.get);
      }
      std::fclose(f);
    }
    // Removing the file keeps a later run from counting old samples if its client ends before
    // writing any.
    std::filesystem::remove(path);
  }
  // Sorting is what at() relies on to find the percentiles by index.
  std::sort(cycles.begin(), cycles.end());
  std::sort(gets.begin(), gets.end());
  // The rate is the completed cycles of all clients divided by the requested seconds, not by the
  // time measured.
  std::printf(
      "%2d clients: %7.0f cycles/s  cycle ms p50 %6.2f p99 %7.2f max %8.2f  "
      "locking read ms p50 %6.2f p99 %7.2f p99.9 %7.2f max %8.2f\n",
      clients, static_cast<double>(cycles.size()) / seconds, at(cycles, 0.5), at(cycles, 0.99),
      at(cycles, 1.0), at(gets, 0.5), at(gets, 0.99), at(gets, 0.999), at(gets, 1.0));
  std::fflush(stdout);
  // A run without a single completed cycle fails even if each client ended with 0.
  return ok && !cycles.empty();
}

} // namespace

int main(int argc, char** argv) {
  std::vector<int> counts;
  double seconds = 5;
  int messages = 32;
  // Options are read in pairs of name and value. Each --clients adds one count, so giving it twice
  // makes two runs.
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string option = argv[i];
    if (option == "--clients") {
      counts.push_back(std::atoi(argv[i + 1]));
    } else if (option == "--seconds") {
      seconds = std::atof(argv[i + 1]);
    } else if (option == "--messages") {
      messages = std::atoi(argv[i + 1]);
    } else {
      std::fprintf(stderr,
                   "usage: qor_store_load [--clients N ...] [--seconds S] [--messages M]\n");
      return 2;
    }
  }
  if (counts.empty()) counts = {1, 4, 16};
  std::string dir = (std::filesystem::temp_directory_path() / "qorload-XXXXXX").string();
  if (!::mkdtemp(dir.data())) return 2;
  ::setenv("KYT_DIR", dir.c_str(), 1);
  ::setenv("KYT_SAMPLE_PASSWORD", kPassword, 1);
  // The server starts after the environment is set, and the clients forked later inherit the same
  // settings.
  bool ok = XKDInitServer() == 0 && signOn();
  // Enough messages that every client has some of its own.
  SMSGTYPE type{{"SWIFTFIN"}, {"SWIFTC1"}, {"103"}};
  // Tops the queue up instead of adding a fixed number: with 10 messages present and 32 wanted, 22
  // are put. There must be at least as many as clients, or some client finds none and ends with 3;
  // the default of 32 covers 16 clients.
  for (int i = static_cast<int>(repairMessages().size()); ok && i < messages; ++i) {
    SMSGRDATA data{};
    SMSGENV env{};
    char mid[XKD_MESSAGE_ID_SIZE] = {};
    char targets[XKD_TARGETS_SIZE];
    std::string body = "{4:\r\n:20:LOAD" + std::to_string(i) + "\r\n:32A:261230EUR1,00\r\n-}";
    ok = XKDPutMsg("REPAIR", body.c_str(), &data, &env, 0, nullptr, &type, mid, targets) == 0;
  }
  // The parent signs off and closes its server before any fork, so the clients do not inherit an
  // open session and each starts its own.
  XKDSignOff();
  XKDTermServer();
  // After a failed run the remaining client counts are skipped.
  for (int clients : counts) ok = ok && run(dir, clients, seconds);
  std::filesystem::remove_all(dir);
  if (!ok) std::fprintf(stderr, "the load run failed\n");
  return ok ? 0 : 1;
}
