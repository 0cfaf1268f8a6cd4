// Choosing the printer queue and its job properties through the recording spooler, and the
// failures of the queue handler.
#include <kytsvc/HPrinterQueueHandler.h>

#include <testkit/RecordingSpooler.h>
#include <testkit/RecordingTrace.h>

#include <halden/HException.h>

#include <gtest/gtest.h>

using testkit::printQueue;
using testkit::RecordingSpooler;

namespace {

// Two queues whose properties differ in each value, so a test can tell which one was used. The
// device is the system's default written as "name,driver,port"; ",,," stands for none.
RecordingSpooler twoQueues(const char* device) {
  RecordingSpooler spooler;
  spooler.queueList = {printQueue("First", "LPT1:", "copies=1 paper=A4"), printQueue("Second", "LPT2:", "copies=2 paper=Letter")};
  spooler.device = device;
  return spooler;
}

} // namespace

// A queue asked for by name wins over the default, and the default wins over the first entry. Only
// the part of the default before the first comma is matched, so "Second,DRV,LPT2:" and plain
// "Second" both choose index 1. A default that is not in the list quietly falls back to index 0,
// whereas an unknown name asked for by the caller is refused.
TEST(HPrinterQueueHandlerTest, TheQueueIsTheNamedOneElseTheDefaultElseTheFirst) {
  struct Case {
    const char* name;
    const char* device;
    const char* queue;
    long index;
    const char* chosen;
  };
  const Case cases[] = {
      {"no default set: the first of two", ",,,", "", 0, "First"},
      {"the default's name", "Second,DRV,LPT2:", "", 1, "Second"},
      {"a default the spooler does not have: the first", "Gone,DRV,LPT9:", "", 0, "First"},
      {"a default without driver and port", "Second", "", 1, "Second"},
      {"a named queue over the default", "First,DRV,LPT1:", "Second", 1, "Second"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingSpooler spooler = twoQueues(c.device);
    HPrinterQueueHandler handler(c.queue, "", spooler);
    EXPECT_EQ(handler.queueCount(), 2u);
    EXPECT_EQ(handler.queueIndex(), c.index);
    EXPECT_EQ(handler.queueName(), c.chosen);
    ASSERT_NE(handler.chosenQueue(), nullptr);
    EXPECT_EQ(handler.chosenQueue()->printerName, c.chosen);
  }
}

TEST(HPrinterQueueHandlerTest, TheGivenPropertiesElseTheQueuesOwnElseNone) {
  RecordingSpooler spooler = twoQueues(",,,");
  spooler.queueList.push_back(printQueue("Bare", "LPT3:", ""));
  // Given properties replace the queue's own as a whole and are not merged with them: paper=Letter
  // of "Second" does not turn up in the answer.
  EXPECT_EQ(HPrinterQueueHandler("Second", "copies=5 orientation=landscape", spooler).jobProperties(),
            "copies=5 orientation=landscape");
  EXPECT_EQ(HPrinterQueueHandler("Second", "", spooler).jobProperties(), "copies=2 paper=Letter");
  EXPECT_EQ(HPrinterQueueHandler("Bare", "", spooler).jobProperties(), "");
}

// Queue names are compared exactly. The text, the error number and the reported location with its
// function name and line are all part of the expected result, so a change to what the handler
// reports must be made here as well.
TEST(HPrinterQueueHandlerTest, ANameDifferingOnlyInCaseIsNotFound) {
  RecordingSpooler spooler = twoQueues(",,,");
  testkit::RecordingTrace trace;
  try {
    HPrinterQueueHandler handler("second", "", spooler);
    FAIL() << "a queue was chosen";
  } catch (const HInvalidParameter& failure) {
    EXPECT_STREQ(failure.text(), "Requested printer queue doesn't exist");
    EXPECT_EQ(failure.errorId(), 5u);
    EXPECT_EQ(failure.severity(), HException::unrecoverable);
    ASSERT_EQ(failure.locationCount(), 1u);
    EXPECT_EQ(failure.locationAtIndex(0)->fileName(), "iprinter");
    EXPECT_EQ(failure.locationAtIndex(0)->functionName(), "HPrinterQueueHandler::HPrinterQueueHandler(HString,HString)");
    EXPECT_EQ(failure.locationAtIndex(0)->lineNumber(), 772u);
  }
  // This failure is logged once, unlike the one for an empty spooler, which is not logged at all.
  EXPECT_EQ(trace.exceptionsLogged(), 1);
}

TEST(HPrinterQueueHandlerTest, NoQueueIsNoPrinterInstalledWithoutLocationOrLog) {
  RecordingSpooler spooler;
  testkit::RecordingTrace trace;
  // With no queues at all, a name makes no difference: "First" gives the same access error as an
  // empty name, not the invalid parameter of a name that is not found. The empty list is thus
  // dealt with before the name is looked up.
  for (const char* queue : {"", "First"}) {
    SCOPED_TRACE(queue);
    try {
      HPrinterQueueHandler handler(queue, "copies=1", spooler);
      FAIL() << "a queue was chosen";
    } catch (const HAccessError& failure) {
      EXPECT_STREQ(failure.text(), "No printer installed");
      EXPECT_EQ(failure.errorId(), 1u);
      EXPECT_EQ(failure.locationCount(), 0u);
    }
  }
  EXPECT_EQ(trace.exceptionsLogged(), 0);
}

// The answer is an index from 0, or -1 when nothing matches. The count limits the search: with 1
// only "First" is looked at, so "Second" is not found, while 99 is cut to the two queues there
// are. A null name or a null list also gives -1.
TEST(HPrinterQueueHandlerTest, FindQueueLooksAtTheFirstEntriesOnlyAndExactly) {
  RecordingSpooler spooler = twoQueues(",,,");
  HPrinterQueueHandler handler("", "", spooler);
  EXPECT_EQ(handler.findQueue("Second", handler.queueInfo(), 2), 1);
  EXPECT_EQ(handler.findQueue("Second", handler.queueInfo(), 1), -1);
  EXPECT_EQ(handler.findQueue("Second", handler.queueInfo(), 99), 1) << "the count is at most the queue count";
  EXPECT_EQ(handler.findQueue("SECOND", handler.queueInfo(), 2), -1);
  EXPECT_EQ(handler.findQueue("Second", nullptr, 2), -1);
  EXPECT_EQ(handler.findQueue(nullptr, handler.queueInfo(), 2), -1);
}

TEST(HPrinterQueueHandlerTest, TheQueuesAreReadAgainAndTheDefaultTakenAgain) {
  RecordingSpooler spooler = twoQueues(",,,");
  HPrinterQueueHandler handler("", "", spooler);
  // The handler works on this very spooler, so the change reaches it, but through getQInfo(),
  // which reads the list again and returns the new count.
  spooler.queueList.pop_back();
  EXPECT_EQ(handler.getQInfo(), 1);
  EXPECT_EQ(handler.queueCount(), 1u);
  spooler.device = "Other,DRV,LPT5:";
  handler.getDefaultSystemQueue();
  // Here the default's name is taken as it stands, though the list holds only "First"; the
  // fallback to the first entry seen at construction does not happen.
  EXPECT_EQ(handler.queueName(), "Other");
  spooler.queueList.clear();
  // The throw leaves no old list behind: the count is 0 and the list pointer null afterwards, so a
  // pointer taken earlier from queueInfo() must not be kept across a new reading.
  EXPECT_THROW(handler.getQInfo(), HAccessError);
  EXPECT_EQ(handler.queueCount(), 0u);
  EXPECT_EQ(handler.queueInfo(), nullptr);
}
