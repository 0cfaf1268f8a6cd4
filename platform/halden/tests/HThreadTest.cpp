// Threads: the given stack size is honoured, waiting ends only with the thread, and ids differ.
#include <halden/HException.h>
#include <halden/HThread.h>

#include <gtest/gtest.h>

#include <atomic>
#include <pthread.h>

TEST(HThread, RunsWithTheStackSizeGivenAndIsWaitedFor) {
  HThread thread;
  thread.setStackSize(100000);
  std::size_t stack = 0;
  unsigned long idInside = 0;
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
  EXPECT_LT(stack, 100000u * 4 + 65536);
  EXPECT_EQ(idInside, thread.id());
  EXPECT_NE(thread.id(), HCurrentThread::id());
  EXPECT_EQ(HCurrentThread::id(), HCurrentThread::id());
  thread.waitFor(); // a second wait returns at once
}

TEST(HThread, AnEscapingExceptionEndsOnlyItsThreadAndTheObjectCanStartAgain) {
  HThread thread;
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
    HThread thread;
    thread.start([&] {
      for (int i = 0; i < 1000; ++i) sched_yield();
      done = 1;
    });
  }
  EXPECT_EQ(done, 1);
}
