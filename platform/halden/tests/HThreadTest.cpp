// Threads: the given stack size is honoured, waiting ends only with the thread, and ids differ;
// a thread started after another was waited for runs on the same parked OS thread.
#include <halden/HException.h>
#include <halden/HThread.h>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <pthread.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The tests run HThread with lambdas that write to captured locals, and read those locals once the
// wait has returned, so the wait is what orders the worker's writes before the checks. Stack sizes
// are read from inside the worker, because pthread_self() names the calling thread. Two
// observations show reuse of OS threads: the kernel's thread id and the size of the stack a
// function finds itself on.
std::size_t ownStack() {
  pthread_attr_t attributes;
  std::size_t stack = 0;
  pthread_getattr_np(pthread_self(), &attributes);
  pthread_attr_getstacksize(&attributes, &stack);
  pthread_attr_destroy(&attributes);
  return stack;
}

} // namespace

TEST(HThread, RunsWithTheStackSizeGivenAndIsWaitedFor) {
  HThread thread;
  thread.setStackSize(100000);
  std::size_t stack = 0;
  unsigned long idInside = 0;
  // Keeps the worker inside its function until the checks of a running thread are done; without it
  // the second start could come after the end and be accepted.
  std::atomic<bool> release{false};
  thread.start([&] {
    pthread_attr_t attributes;
    pthread_getattr_np(pthread_self(), &attributes);
    pthread_attr_getstacksize(&attributes, &stack);
    pthread_attr_destroy(&attributes);
    idInside = HCurrentThread::id();
    while (!release) sched_yield();
  });
  EXPECT_TRUE(thread.isStarted());
  EXPECT_THROW(thread.start([] {}), HPreconditionViolation);
  release = true;
  HCurrentThread::waitFor(thread);
  EXPECT_FALSE(thread.isRunning());
  EXPECT_GE(stack, 100000u);
  // The bound leaves room for rounding up: 100000 * 4 + 65536 = 465536 bytes, still far below the
  // usual default of several megabytes, so an ignored setting would show.
  EXPECT_LT(stack, 100000u * 4 + 65536);
  EXPECT_EQ(idInside, thread.id());
  EXPECT_NE(thread.id(), HCurrentThread::id());
  EXPECT_EQ(HCurrentThread::id(), HCurrentThread::id());
  thread.waitFor(); // a second wait returns at once
}

TEST(HThread, AnEscapingExceptionEndsOnlyItsThreadAndTheObjectCanStartAgain) {
  HThread thread;
  // An exception that left the thread's entry function would call std::terminate and end the whole
  // test process, so reaching the next statement is part of the check.
  thread.start([] { throw HException("worker failed"); });
  thread.waitFor();
  int ran = 0;
  thread.start([&] { ran = 1; });
  thread.waitFor();
  EXPECT_EQ(ran, 1);
  HThread neverStarted;
  neverStarted.waitFor();
  EXPECT_EQ(neverStarted.id(), 0u);
}

TEST(HThread, DestroyingTheObjectWaitsForTheThread) {
  std::atomic<int> done{0};
  {
    // The inner scope ends while the worker is probably still yielding; only a destructor that
    // waits makes done certain to be 1 afterwards.
    HThread thread;
    thread.start([&] {
      for (int i = 0; i < 1000; ++i) sched_yield();
      done = 1;
    });
  }
  EXPECT_EQ(done, 1);
}

TEST(HThread, AThreadStartedAfterTheWaitRunsOnTheParkedOSThread) {
  HThread thread;
  thread.setStackSize(100000);
  pid_t first = 0;
  pid_t second = 0;
  thread.start([&] { first = gettid(); }).waitFor();
  thread.start([&] { second = gettid(); }).waitFor();
  EXPECT_NE(first, 0);
  EXPECT_EQ(first, second);
  EXPECT_NE(first, gettid());
}

TEST(HThread, AParkedThreadIsTakenOnlyWhenItsStackHoldsTheSizeAsked) {
  HThread small;
  small.setStackSize(100000);
  small.start([] {}).waitFor();
  HThread large;
  // 4u << 20 is 4194304 bytes, more than the thread parked by small can hold, so another must
  // serve this run.
  large.setStackSize(4u << 20);
  std::size_t stack = 0;
  large.start([&] { stack = ownStack(); }).waitFor();
  EXPECT_GE(stack, 4u << 20);
  small.start([&] { stack = ownStack(); }).waitFor();
  EXPECT_GE(stack, 100000u);
  EXPECT_LT(stack, 100000u * 4 + 65536);
}

TEST(HThread, NothingOfTheFunctionIsLeftWhenTheWaitReturns) {
  for (int i = 0; i < 200; ++i) {
    auto held = std::make_shared<int>(i);
    std::weak_ptr<int> watch = held;
    HThread thread;
    thread.setStackSize(100000);
    // The move leaves the function as the only owner of the value, so watch expires only when the
    // function object itself is destroyed. The rounds repeat because a late destruction would show
    // only now and then.
    thread.start([held = std::move(held)] { sched_yield(); });
    thread.waitFor();
    EXPECT_TRUE(watch.expired());
    EXPECT_FALSE(thread.isRunning());
  }
}

TEST(HThread, ThreadsThatRunAtOnceEachHaveTheirOwnOSThread) {
  constexpr int n = 4;
  HThread threads[n];
  std::atomic<int> arrived{0};
  std::atomic<pid_t> tids[n];
  for (int i = 0; i < n; ++i) {
    threads[i].setStackSize(100000);
    // i is captured by value, since the loop changes it while the worker runs.
    threads[i].start([&, i] {
      tids[i] = gettid();
      ++arrived;
      while (arrived < n) sched_yield(); // returns only when all run together
    });
  }
  for (HThread& t : threads) t.waitFor();
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j) EXPECT_NE(tids[i].load(), tids[j].load());
}

TEST(HThread, AForkedChildStartsThreadsOfItsOwn) {
  HThread parked;
  parked.setStackSize(100000);
  parked.start([] {}).waitFor(); // leaves a parked thread that the child does not have
  pid_t child = ::fork();
  // fork copies only the calling thread. The child leaves through _exit so that it doesn't go on
  // with the test run it inherited.
  if (child == 0) {
    HThread thread;
    thread.setStackSize(100000);
    std::atomic<int> ran{0};
    thread.start([&] { ran = 1; }).waitFor();
    ::_exit(ran == 1 ? 0 : 1);
  }
  int status = -1;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}
