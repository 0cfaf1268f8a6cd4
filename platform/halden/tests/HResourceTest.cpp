// Private and named locks: re-entrance, exclusion between threads and processes, and release
// of a named lock whose holder dies.
#include <halden/HException.h>
#include <halden/HResource.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Points the runtime lock directory at a fresh directory for each test.
class SharedResourceTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "kyt-lock-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    const char* old = std::getenv("XDG_RUNTIME_DIR");
    if (old) oldRuntime_ = old;
    hadRuntime_ = old != nullptr;
    setenv("XDG_RUNTIME_DIR", root_.c_str(), 1);
    // A lock that is never released would hang the test: end the program instead.
    alarm(60);
  }
  void TearDown() override {
    alarm(0);
    if (hadRuntime_)
      setenv("XDG_RUNTIME_DIR", oldRuntime_.c_str(), 1);
    else
      unsetenv("XDG_RUNTIME_DIR");
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  std::filesystem::path root_;
  std::string oldRuntime_;
  bool hadRuntime_ = false;
};

int readCounter(const std::string& file) {
  std::ifstream in(file);
  int value = 0;
  in >> value;
  return value;
}

void writeCounter(const std::string& file, int value) {
  std::ofstream out(file, std::ios::trunc);
  out << value;
}

// Read, pause, write: loses counts unless the lock serialises the holders.
void countUnder(HResource& lock, const std::string& file, int times) {
  for (int i = 0; i < times; ++i) {
    HResourceLock held(lock);
    int value = readCounter(file);
    usleep(200);
    writeCounter(file, value + 1);
  }
}

// Runs the child body in a forked process; returns its pid.
template <class Body>
pid_t forkRunning(Body body) {
  pid_t pid = fork();
  if (pid == 0) {
    try {
      body();
    } catch (...) {
      _exit(2);
    }
    _exit(0);
  }
  return pid;
}

int exitCodeOf(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

TEST(HPrivateResource, HoldingThreadMayTakeItAgainAndThreadsExcludeEachOther) {
  HPrivateResource lock;
  {
    HResourceLock outer(lock);
    HResourceLock inner(lock);
  }
  long counter = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 10000; ++i) {
        HResourceLock held(lock);
        HResourceLock again(lock);
        counter = counter + 1;
      }
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(counter, 40000);
}

TEST(HSharedResource, NamesBecomeFileNamesInsideTheDirectory) {
  struct Case {
    const char* name;
    const char* file;
  } cases[] = {
      {"kytalock", "kytalock"},
      {"../etc/passwd", "_._etc_passwd"},
      {"..", "_."},
      {"a/b c", "a_b_c"},
      {".hidden", "_hidden"},
  };
  for (const auto& c : cases) EXPECT_EQ(HSharedResource::fileNameFor(c.name), c.file) << c.name;
  HString longName(300, 'x');
  HString file = HSharedResource::fileNameFor(longName);
  EXPECT_LE(file.length(), 200u);
  EXPECT_NE(file, HSharedResource::fileNameFor(longName + "y"));
}

TEST_F(SharedResourceTest, LockDirectoryIsCreatedPrivate) {
  HSharedResource lock("kytaplck");
  HString dir = HSharedResource::lockDirectory();
  EXPECT_EQ(dir, (root_ / "kyt").string().c_str());
  struct stat st;
  ASSERT_EQ(stat(dir.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(lock.lockFileName(), (dir + "/kytaplck.lock"));
}

// A window program without a runtime directory is given the one of the locks as its runtime
// directory; its locks must stay where those of the programs without one are.
TEST_F(SharedResourceTest, TheLockDirectoryAsRuntimeDirectoryKeepsTheLocksInIt) {
  unsetenv("XDG_RUNTIME_DIR");
  const HString own = HSharedResource::lockDirectory();
  EXPECT_EQ(own, ("/tmp/kyt-" + std::to_string(geteuid())).c_str());
  setenv("XDG_RUNTIME_DIR", own.c_str(), 1);
  EXPECT_EQ(HSharedResource::lockDirectory(), own);
  HSharedResource lock("kytaplck");
  EXPECT_EQ(lock.lockFileName(), own + "/kytaplck.lock");
}

TEST_F(SharedResourceTest, RefusesSymlinkedDirectoryAndEmptyName) {
  std::filesystem::create_directory(root_ / "elsewhere");
  std::filesystem::create_directory_symlink(root_ / "elsewhere", root_ / "kyt");
  EXPECT_THROW(HSharedResource("kytalock"), HAccessError);
  std::filesystem::remove(root_ / "kyt");
  EXPECT_THROW(HSharedResource(""), HInvalidParameter);
}

TEST_F(SharedResourceTest, TwoObjectsOfOneNameExcludeEachOtherInOneProcess) {
  std::string file = (root_ / "counter").string();
  std::vector<std::thread> threads;
  for (int t = 0; t < 3; ++t)
    threads.emplace_back([&] {
      HSharedResource lock("counter");
      countUnder(lock, file, 30);
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(readCounter(file), 90);
}

TEST_F(SharedResourceTest, SerialisesProcessesAlsoThroughAnInheritedObject) {
  std::string file = (root_ / "counter").string();
  HSharedResource inherited("counter");
  // The children are born while the parent holds the lock and must still wait for it.
  inherited.lock();
  std::vector<pid_t> children;
  // Two children use the object they inherited, one opens its own.
  for (int c = 0; c < 2; ++c)
    children.push_back(forkRunning([&] { countUnder(inherited, file, 40); }));
  children.push_back(forkRunning([&] {
    HSharedResource own("counter");
    countUnder(own, file, 40);
  }));
  inherited.unlock();
  for (pid_t child : children) EXPECT_EQ(exitCodeOf(child), 0);
  EXPECT_EQ(readCounter(file), 120);
}

TEST_F(SharedResourceTest, IsReleasedWhenItsHolderDies) {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t holder = forkRunning([&] {
    HSharedResource lock("kytalock");
    lock.lock();
    char byte = 'x';
    if (write(ready[1], &byte, 1) != 1) _exit(3);
    pause();
  });
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  close(ready[0]);
  close(ready[1]);
  kill(holder, SIGKILL);
  EXPECT_EQ(exitCodeOf(holder), -1);
  // A lock left behind would hang here until the fixture's alarm ends the program.
  HSharedResource lock("kytalock");
  HResourceLock held(lock);
  HResourceLock again(lock);
}

namespace {

std::size_t lockFilesIn(const std::filesystem::path& dir) {
  std::size_t n = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.path().extension() == ".lock") ++n;
  return n;
}

} // namespace

TEST_F(SharedResourceTest, LockFilesOfNamesNoLongerUsedStayFew) {
  for (int i = 0; i < 60; ++i) {
    HSharedResource lock(HString("once-") + HString(static_cast<unsigned long>(i)));
    HResourceLock held(lock);
  }
  std::filesystem::path dir = HSharedResource::lockDirectory().c_str();
  EXPECT_LE(lockFilesIn(dir), 16u);
  // A name still in use keeps its file.
  HSharedResource used("in-use");
  for (int i = 0; i < 40; ++i) HSharedResource other(HString("more-") + HString(long(i)));
  EXPECT_TRUE(std::filesystem::exists(used.lockFileName().c_str()));
  HResourceLock held(used);
}

TEST_F(SharedResourceTest, AProcessTakesItsLockFilesAlongWhenItExits) {
  std::filesystem::path dir = HSharedResource::lockDirectory().c_str();
  pid_t child = fork();
  if (child == 0) {
    {
      HSharedResource gone("gone-before-exit");
      HResourceLock held(gone);
    }
    auto* kept = new HSharedResource("kept-until-exit"); // as the process-wide locks are
    kept->lock();
    kept->unlock();
    std::exit(lockFilesIn(dir) == 2 ? 0 : 3);
  }
  EXPECT_EQ(exitCodeOf(child), 0);
  EXPECT_EQ(lockFilesIn(dir), 0u);
}

// Each child takes the lock, then uses enough other names that the process lets the counter's
// file go: the file is removed and made again all the time while others wait on it, and still
// no two processes hold the lock at once.
TEST_F(SharedResourceTest, ProcessesExcludeEachOtherWhileItsFileIsRemovedAndMadeAgain) {
  std::string file = (root_ / "counter").string();
  constexpr int rounds = 120;
  std::vector<pid_t> children;
  for (int c = 0; c < 3; ++c)
    children.push_back(forkRunning([&, c] {
      for (int i = 0; i < rounds; ++i) {
        {
          HSharedResource lock("counter");
          countUnder(lock, file, 1);
        }
        for (int k = 0; k < 17; ++k)
          HSharedResource filler(HString("filler-") + HString(long(c)) + "-" + HString(long(k)));
      }
    }));
  for (pid_t child : children) EXPECT_EQ(exitCodeOf(child), 0);
  EXPECT_EQ(readCounter(file), 3 * rounds);
}
