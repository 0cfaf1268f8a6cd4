// Signal entries: loaded by name, handlers run on the library's thread, unloading restores.
#include <qor/qornoos.h>

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <dlfcn.h>
#include <pthread.h>
#include <thread>

namespace {

// Loads the signal library by name, installs a handler through its entry points and sends real
// signals to the test process. The handler leaves its findings in the atomics below, and the test
// polls them with waitFor. The Noos object keeps the library loaded for one block, so that the
// signal's action can be compared before loading and after unloading.
std::atomic<int> received{0};
std::atomic<bool> onOtherThread{false};
pthread_t mainThread;

void handler(int signal) {
  // Stored before received, because the test reads onOtherThread once it has seen the signal
  // number.
  onOtherThread = !pthread_equal(pthread_self(), mainThread);
  received = signal;
}

struct Noos {
  // Members are initialised in the order of declaration, so library must stay ahead of the two
  // pointers looked up in it.
  void* library = ::dlopen(QOR_TEST_NOOS, RTLD_NOW | RTLD_LOCAL);
  QorGetSignalEntryPoint entry = library ? reinterpret_cast<QorGetSignalEntryPoint>(
                                               ::dlsym(library, QORNOOS_GET_SIGNAL_ENTRY_POINT))
                                         : nullptr;
  QorSetSignal set =
      library ? reinterpret_cast<QorSetSignal>(::dlsym(library, QORNOOS_SET_SIGNAL)) : nullptr;
  ~Noos() {
    if (library) ::dlclose(library);
  }
};

bool waitFor(int signal) {
  // At most 1000 rounds of 10 ms, about 10 seconds.
  for (int i = 0; i < 1000 && received != signal; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return received == signal;
}

} // namespace

TEST(SignalsTest, HandlerRunsOnTheLibraryThread) {
  mainThread = pthread_self();
  struct sigaction before {};
  sigaction(SIGTERM, nullptr, &before);
  {
    Noos noos;
    ASSERT_NE(noos.library, nullptr) << ::dlerror();
    ASSERT_NE(noos.entry, nullptr);
    ASSERT_NE(noos.set, nullptr);
    void* token = noos.entry();
    ASSERT_NE(token, nullptr);
    EXPECT_EQ(noos.set(token, SIGKILL, handler), 0); // accepted, nothing installed
    EXPECT_EQ(noos.set(token, SIGTERM, handler), 0);
    EXPECT_EQ(noos.set(token, SIGQUIT, handler), 0);
    EXPECT_EQ(noos.set(token, SIGINT, handler), 0);
    EXPECT_NE(noos.set(nullptr, SIGTERM, handler), 0);
    EXPECT_NE(noos.set(token, 0, handler), 0);

    received = 0;
    ::kill(::getpid(), SIGTERM);
    ASSERT_TRUE(waitFor(SIGTERM));
    EXPECT_TRUE(onOtherThread);
    // Cleared so that waitFor cannot succeed on the earlier signal.
    received = 0;
    ::raise(SIGINT);
    ASSERT_TRUE(waitFor(SIGINT));

    // A null handler gives the signal back to its default action.
    EXPECT_EQ(noos.set(token, SIGINT, nullptr), 0);
    EXPECT_EQ(noos.set(token, SIGKILL, nullptr), 0);
    struct sigaction now {};
    sigaction(SIGINT, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
  }
  // Unloading gave SIGTERM its earlier action back.
  struct sigaction after {};
  sigaction(SIGTERM, nullptr, &after);
  EXPECT_EQ(after.sa_handler, before.sa_handler);
}
