// Trace groups, trace records in the log file and in the sink, the record header, exception
// records, and records of two processes in one file.
#include "TraceLogFixture.h"

#include <kytcore/KytAPIException.h>
#include <kytcore/KytAPITraceFunction.h>

#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <regex>
#include <thread>
#include <vector>

namespace {

using kyttest::writeFile;

const HString e; // an insert a text does not use

// A numbered record with inserts 1, 2 and 10 and the rest empty.
void numbered(KytAPITrace::TraceGroup group, unsigned long id, const HString& i1 = e,
              const HString& i2 = e, const HString& i10 = e) {
  // Constructing the temporary object is what writes the record. Seven empty inserts stand between
  // i2 and i10 to bring i10 to the tenth place.
  KytAPITrace(group, "kyttrc.dll", id, i1, i2, e, e, e, e, e, e, e, i10, e, e, e, e, e, 'T');
}

// Takes the text as it is, with no message file and no inserts, and marks the record with kind
// '@'. The default group is the one that setAllTraces leaves off.
void literal(const HString& text, KytAPITrace::TraceGroup group = KytAPITrace::Develope) {
  KytAPITrace(group, text, '@');
}

// The texts of the records of a log, without their headers.
std::vector<std::string> recordTexts(const std::string& log) {
  static const std::regex header(
      "\n-[T@X]-> [0-9/]{10} [0-9:]{8}    [0-9]+    HThread\\([0-9]+\\)\n");
  std::vector<std::string> texts;
  std::sregex_iterator it(log.begin(), log.end(), header), end;
  // npos stands for "no header seen yet", so anything before the first header is left out.
  std::size_t previousEnd = std::string::npos;
  for (; it != end; ++it) {
    // A text runs from the end of its header to the start of the next. It keeps its closing line
    // feed, which is why the expected strings in the tests end in one.
    if (previousEnd != std::string::npos)
      texts.push_back(log.substr(previousEnd, it->position() - previousEnd));
    previousEnd = it->position() + it->length();
  }
  // The last record has no header after it and reaches to the end of the log. A log without any
  // header gives an empty list.
  if (previousEnd != std::string::npos) texts.push_back(log.substr(previousEnd));
  return texts;
}

class KytAPITraceTest : public kyttest::TraceLogFixture {
protected:
  void SetUp() override {
    TraceLogFixture::SetUp();
    // Each line is an id, a tab and the text. Text 2 uses %10 ahead of %1, text 4 uses one insert
    // twice, and text 5 is empty to reach the fallback.
    writeFile(dir.file("kyttrc.msg"),
              "1\tone %1 two %2\n"
              "2\tten %10 one %1\n"
              "3\tplain\n"
              "4\t%1 %1\n"
              "5\t\n");
  }
  // The library takes the sink as a plain function pointer with no room for an object, so the
  // received texts are static. They outlast a single test, and a test that uses them clears them
  // first.
  static std::vector<std::string> sunk;
  static void sink(char* text) { sunk.emplace_back(text); }
};

std::vector<std::string> KytAPITraceTest::sunk;

TEST_F(KytAPITraceTest, GroupsAreSwitchedOneByOne) {
  EXPECT_EQ(KytAPITrace::printTraces(), "()");
  KytAPITrace::setAllTraces();
  // Develope is not part of "all" and has to be added by name.
  EXPECT_FALSE(KytAPITrace::isTrace(KytAPITrace::Develope));
  EXPECT_EQ(KytAPITrace::printTraces(),
            "(APIAction MPAction CLAction APIObject MPObject CLObject APIStream APIExec APIEvent "
            "APIZanto)");
  KytAPITrace::resetAllTraces();

  KytAPITrace::addTrace(KytAPITrace::APIEvent);
  KytAPITrace::addTrace(KytAPITrace::Develope);
  // A number without a name can still be switched on. printTraces shows it as "?" and isTrace
  // answers for it by its value.
  KytAPITrace::addTrace(static_cast<KytAPITrace::TraceGroup>(3));
  // APIEvent was added first but is printed last, so the list does not follow the order of adding.
  EXPECT_EQ(KytAPITrace::printTraces(), "(Develope ? APIEvent)");
  EXPECT_TRUE(KytAPITrace::isTrace(static_cast<KytAPITrace::TraceGroup>(3)));
  EXPECT_FALSE(KytAPITrace::isTrace(static_cast<KytAPITrace::TraceGroup>(5)));

  KytAPITrace::addTrace(KytAPITrace::MPObject);
  KytAPITrace::addTrace(KytAPITrace::MPObject);
  // Added twice and removed once, the group is off: additions are not counted.
  KytAPITrace::removeTrace(KytAPITrace::MPObject);
  KytAPITrace::removeTrace(KytAPITrace::CLObject); // not there: ignored
  EXPECT_FALSE(KytAPITrace::isTrace(KytAPITrace::MPObject));
  KytAPITrace::resetAllTraces();
  EXPECT_EQ(KytAPITrace::printTraces(), "()");
}

TEST_F(KytAPITraceTest, NothingIsWrittenWhileTheGroupIsOff) {
  numbered(KytAPITrace::APIAction, 1);
  literal("develope");
  // While the group is off the log file is not even created.
  EXPECT_FALSE(std::filesystem::exists(logPath()));
  KytAPITrace::setAllTraces();
  // literal uses Develope, which is still off after setAllTraces, so this call writes nothing
  // either.
  literal("develope");
  EXPECT_FALSE(std::filesystem::exists(logPath()));
  KytAPITrace::addTrace(KytAPITrace::Develope);
  literal("develope");
  EXPECT_EQ(recordTexts(log()), std::vector<std::string>{"develope\n"});
}

TEST_F(KytAPITraceTest, HeaderCarriesKindDateTimeProcessAndThread) {
  KytAPITrace::addTrace(KytAPITrace::APIAction);
  long writer = 0;
  // The clock is read before and after the record, because a second may pass in between. The stamp
  // may equal either reading or lie between them.
  char before[32], after[32];
  std::time_t now = std::time(nullptr);
  std::tm local{};
  std::strftime(before, sizeof before, "%m/%d/%Y %H:%M:%S", localtime_r(&now, &local));
  // On the main thread the thread id equals the process id. Writing from another thread makes them
  // differ, so the header cannot pass with one in place of the other.
  std::thread([&] {
    writer = static_cast<long>(syscall(SYS_gettid));
    numbered(KytAPITrace::APIAction, 3);
  }).join();
  now = std::time(nullptr);
  std::strftime(after, sizeof after, "%m/%d/%Y %H:%M:%S", localtime_r(&now, &local));
  KytAPITrace(KytAPITrace::APIAction, "literal", '@');

  std::string written = log();
  std::regex record(
      "\n-(.)-> (\\d\\d/\\d\\d/\\d{4}) (\\d\\d:\\d\\d:\\d\\d)    (\\d+)    "
      "HThread\\((\\d+)\\)\n([^\n]*)\n");
  std::vector<std::smatch> records;
  for (std::sregex_iterator it(written.begin(), written.end(), record), end; it != end; ++it)
    records.push_back(*it);
  ASSERT_EQ(records.size(), 2u) << written;
  // The line feed that opens a header is the very first byte of the file.
  EXPECT_EQ(records[0].position(), 0);
  EXPECT_EQ(records[0][1], "T");
  std::string stamp = records[0][2].str() + " " + records[0][3].str();
  EXPECT_TRUE(stamp == before || stamp == after || (stamp > before && stamp < after)) << stamp;
  EXPECT_EQ(records[0][4], std::to_string(getpid()));
  EXPECT_EQ(records[0][5], std::to_string(writer));
  EXPECT_EQ(records[0][6], "plain");
  EXPECT_EQ(records[1][1], "@");
  EXPECT_EQ(records[1][5], std::to_string(syscall(SYS_gettid)));
  EXPECT_EQ(records[1][6], "literal");
  // The second record ends exactly where the file ends, so nothing stands behind it that the
  // pattern missed.
  EXPECT_EQ(written.size(), std::size_t(records[1].position() + records[1].length()));
}

TEST_F(KytAPITraceTest, InsertsAndFinishingOfTheText) {
  KytAPITrace::addTrace(KytAPITrace::APIAction);
  numbered(KytAPITrace::APIAction, 2, "I1", e, "I10");     // "%10" before "%1"
  numbered(KytAPITrace::APIAction, 1, "line\nbreak", "x"); // breaks in inserts become "_"
  // Text 4 holds %1 at two places, and both are filled.
  numbered(KytAPITrace::APIAction, 4, "twice");
  numbered(KytAPITrace::APIAction, 1, "%2", "second"); // later steps see what earlier ones put in
  // A literal text is not searched for inserts, so its %1 stays.
  literal("%1 stays", KytAPITrace::APIAction);
  // The CR is dropped and each pair of line feeds becomes one. Four therefore shrink to two, and
  // three also give two: one for the pair and one left over.
  literal("a\r\nb\n\n\n\nc\n\n\nd", KytAPITrace::APIAction);
  // The length is given because the string would otherwise end at the zero byte. Its 3 + 1 + 4
  // characters come out as the 7 of "nulhere".
  literal(HString(std::string("nul\0here", 8)), KytAPITrace::APIAction);
  // One line feed is added at the end even if the text already has one, so this record ends in
  // two.
  literal("ends in a line feed\n", KytAPITrace::APIAction);
  literal("next", KytAPITrace::APIAction);
  std::vector<std::string> expected = {"ten I10 one I1\n",
                                       "one line_break two x\n",
                                       "twice twice\n",
                                       "one %2 two second\n",
                                       "%1 stays\n",
                                       "a\nb\n\nc\n\nd\n",
                                       "nulhere\n",
                                       "ends in a line feed\n\n",
                                       "next\n"};
  EXPECT_EQ(recordTexts(log()), expected);
  // "one %2": insert 1 is placed after insert 2 when counting down, so its "%2" stays.
}

TEST_F(KytAPITraceTest, FallbackListsOnlyTheGivenInserts) {
  KytAPITrace::addTrace(KytAPITrace::APIAction);
  // No message file of this name exists in the directory, so the record falls back to listing the
  // id and the inserts. The path in the text shows that the .dll name is looked up as a .msg file.
  KytAPITrace(KytAPITrace::APIAction, "kytnone.dll", 830, "user", e, e, e, e, e, e, e, e, e, e, e,
              e, e, e, 'T');
  numbered(KytAPITrace::APIAction, 5, "a", e, "c"); // an empty text falls back too
  std::string path = dir.path().string() + "/";
  // The inserts are listed without their numbers and the empty ones are skipped, so inserts 1 and
  // 10 of the second record appear as two neighbouring lines.
  std::vector<std::string> expected = {"KYT0000E: Unable to load text from resource DLL \"" + path +
                                           "kytnone.msg\".\nMsgId: 830\nMsgParameters:\n  user\n",
                                       "KYT0000E: Unable to load text from resource DLL \"" + path +
                                           "kyttrc.msg\".\nMsgId: 5\nMsgParameters:\n  a\n  c\n"};
  EXPECT_EQ(recordTexts(log()), expected);
}

TEST_F(KytAPITraceTest, SinkReceivesTheFinishedTextAndNoFileIsOpened) {
  // The list is shared by the whole class, so the counts below are right only if it starts empty.
  sunk.clear();
  KytAPITrace::addTrace(KytAPITrace::APIAction);
  KytAPITrace::setXVTTraceLogFunction(&sink);
  EXPECT_EQ(KytAPITrace::xvtTraceLogFunction(), &sink);
  numbered(KytAPITrace::APIAction, 1, "A", "B");
  literal("x\r\n\ny", KytAPITrace::APIAction);
  EXPECT_FALSE(std::filesystem::exists(logPath()));
  // The sink gets the text without a header and without the closing line feed. The clean-up of
  // line ends has already been done: CR LF LF has become a single line feed.
  EXPECT_EQ(sunk, (std::vector<std::string>{"one A two B", "x\ny"}));

  KytAPILog::setClientLogFile(""); // default settings: no file, the sink still gets records
  literal("still", KytAPITrace::APIAction);
  EXPECT_EQ(sunk.back(), "still");

  // With no sink installed the records go to the file again.
  KytAPITrace::setXVTTraceLogFunction(nullptr);
  KytAPILog::setClientLogFile("api.log");
  literal("to the file", KytAPITrace::APIAction);
  // Two records from the first part and "still" make three. The one written to the file has not
  // reached the sink.
  EXPECT_EQ(sunk.size(), 3u);
  EXPECT_EQ(recordTexts(log()), std::vector<std::string>{"to the file\n"});
}

TEST_F(KytAPITraceTest, LogFileThatCannotBeOpenedDropsTheRecordWithoutWaiting) {
  KytAPITrace::addTrace(KytAPITrace::APIAction);
  std::string fifo = dir.file("fifo.log");
  // A blocking open of a FIFO for writing waits for a reader, and none comes here.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  writeFile(dir.file("victim"), "");
  // If the link were followed, the record would land in victim. Its size of 0 is checked after the
  // loop.
  ASSERT_EQ(symlink(dir.file("victim").c_str(), dir.file("link.log").c_str()), 0);
  struct {
    const char* name;
    HString apiDir, logFile;
  } const cases[] = {
      {"empty log file name", HString(dir.path().string()), ""},
      {"missing directory", HString(dir.file("missing")), "api.log"},
      {"a FIFO without reader", HString(dir.path().string()), "fifo.log"},
      {"a link to another file", HString(dir.path().string()), "link.log"},
  };
  for (const auto& c : cases) {
    KytAPILog::setClientApiDir(c.apiDir);
    KytAPILog::setClientLogFile(c.logFile);
    literal("dropped", KytAPITrace::APIAction);
    numbered(KytAPITrace::APIAction, 3);
    // Exception records take another way in than trace records, so they are tried against each
    // unusable file as well.
    HException ex("dropped too");
    KytAPITraceFunctionObject::KytAPITraceFn.logData(ex);
  }
  // The log directory is not created on demand.
  EXPECT_FALSE(std::filesystem::exists(dir.file("missing")));
  EXPECT_EQ(std::filesystem::file_size(dir.file("victim")), 0u);

  // The log names users and functions: a new one is the user's alone.
  KytAPILog::setClientApiDir(HString(dir.path().string()));
  KytAPILog::setClientLogFile("new.log");
  literal("kept", KytAPITrace::APIAction);
  struct stat st {};
  ASSERT_EQ(::stat(dir.file("new.log").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// A lock directory that cannot be made: the lock fails (and logs its failure through the
// installed trace function), yet records are written, nothing loops and nothing waits.
TEST_F(KytAPITraceTest, UnusableLockDirectoryStillWritesRecords) {
  // In this style gtest starts the test program anew for the death test, so the child runs SetUp
  // itself and has its own directory. It also avoids forking a process that may have other
  // threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  std::string notADirectory = dir.file("plain-file");
  // No directory can be made below a plain file, not even by root, so the lock fails for every
  // user.
  writeFile(notADirectory, "");
  EXPECT_EXIT(
      {
        setenv("XDG_RUNTIME_DIR", notADirectory.c_str(), 1);
        HException::setTraceFunction(&KytAPITraceFunctionObject::KytAPITraceFn);
        KytAPITrace::addTrace(KytAPITrace::APIAction);
        literal("first", KytAPITrace::APIAction);
        literal("second", KytAPITrace::APIAction);
        std::vector<std::string> texts = recordTexts(log());
        bool whole = std::count(texts.begin(), texts.end(), "first\n") == 1 &&
                     std::count(texts.begin(), texts.end(), "second\n") == 1;
        bool failureLogged = log().find("HAccessError exception thrown") != std::string::npos;
        // exit skips the fixture's destructor: remove the child's own directory first.
        std::error_code ignored;
        std::filesystem::remove_all(dir.path(), ignored);
        std::exit(whole && failureLogged ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(KytAPITraceTest, ExceptionRecordsHeadOnlyTheThrownPiece) {
  // Has to be installed before the throw, since HALDEN_THROW is what passes the error to it.
  HException::TraceFn* previous =
      HException::setTraceFunction(&KytAPITraceFunctionObject::KytAPITraceFn);
  try {
    KytAPIServerError error("attach refused", KytAPIServerError::AttachIDErr,
                            HException::recoverable, 0, "");
    error.setErrorCodeGroup(KytAPIServerError::ServerErr);
    HALDEN_THROW(error);
  } catch (const KytAPIServerError&) {
  }
  // The record of the throw was written before this test switched on any group, so exception
  // records do not depend on one.
  KytAPITrace::addTrace(KytAPITrace::Develope);
  KytAPITraceFunctionObject::KytAPITraceFn.write("loose piece");
  // Put back before the assertions, because a failing ASSERT leaves the test at once and would
  // keep the function installed.
  HException::setTraceFunction(previous);

  std::string written = log();
  ASSERT_EQ(written.rfind("\n-X-> ", 0), 0u) << written;
  std::vector<std::string> texts = recordTexts(written);
  // Several pieces and the loose write share one text: only the "exception thrown" piece starts a
  // new header.
  ASSERT_EQ(texts.size(), 1u) << written;
  const std::string& pieces = texts[0];
  EXPECT_EQ(pieces.find("KytAPIServerError exception thrown."), 0u) << pieces;
  for (const char* piece :
       {"   Error Id is 72\n", "   Error Code group is KYTApiServerServices\n",
        "      attach refused\n", "no text available\n", "\n      0\n", "loose piece\n"})
    EXPECT_NE(pieces.find(piece), std::string::npos) << piece << " in " << pieces;
}

TEST_F(KytAPITraceTest, ExceptionRecordsGoToStandardOutputWhenLoggingIsOff) {
  // Turning the logging off moves the exception record to standard output and does not suppress
  // it.
  KytAPILog::setExceptionLogging(0);
  ::testing::internal::CaptureStdout();
  HException ex("to stdout", 9);
  KytAPITraceFunctionObject::KytAPITraceFn.logData(ex);
  std::string out = ::testing::internal::GetCapturedStdout();
  // The setting is shared by the whole process, so it is restored before an assertion can end the
  // test.
  KytAPILog::setExceptionLogging(1);
  EXPECT_FALSE(std::filesystem::exists(logPath()));
  std::vector<std::string> texts = recordTexts(out);
  ASSERT_EQ(texts.size(), 1u) << out;
  EXPECT_EQ(out.rfind("\n-X-> ", 0), 0u);
  EXPECT_NE(texts[0].find("to stdout\n"), std::string::npos);
}

// Two processes append long, many-line records to one file under the log lock: every record
// arrives whole, its lines never mixed with the other's.
TEST_F(KytAPITraceTest, TwoProcessesWriteWholeRecords) {
  KytAPITrace::addTrace(KytAPITrace::APIAction);
  constexpr int perProcess = 200;
  auto writeRecords = [](char mark) {
    // A record has 40 lines of 121 bytes, 4840 in all, plus its number. With text this long,
    // writes that were not kept apart would be likely to show.
    std::string line(120, mark);
    std::string text;
    for (int i = 0; i < 40; ++i) text += line + "\n";
    for (int i = 0; i < perProcess; ++i)
      literal(HString(text + std::to_string(i)), KytAPITrace::APIAction);
  };
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    writeRecords('c');
    // Leaves without running the fixture's destructors or the remaining tests in the child.
    _exit(0);
  }
  writeRecords('p');
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  std::vector<std::string> texts = recordTexts(log());
  // Two processes with 200 records each must give 400 texts. A torn or lost header would change
  // that number.
  ASSERT_EQ(texts.size(), std::size_t(2 * perProcess));
  int seen[2] = {0, 0};
  for (const std::string& text : texts) {
    // An empty text gets '?' as its mark and fails the next check with a message.
    char mark = text.empty() ? '?' : text[0];
    ASSERT_TRUE(mark == 'c' || mark == 'p') << text.substr(0, 200);
    std::string line(120, mark);
    std::string expected;
    for (int i = 0; i < 40; ++i) expected += line + "\n";
    // The comparison gives 0 for 'c' and 1 for 'p', so each process has its own counter.
    int& count = seen[mark == 'p'];
    // The number at the end must be the next one for that process. This proves that its records
    // are complete and in order, however the two processes take turns.
    expected += std::to_string(count++) + "\n";
    ASSERT_EQ(text, expected);
  }
  EXPECT_EQ(seen[0], perProcess);
  EXPECT_EQ(seen[1], perProcess);
}

TEST_F(KytAPITraceTest, HeapRecordIsWrittenWithItsStatistics) {
  KytAPITrace::traceHeap();
  EXPECT_FALSE(std::filesystem::exists(logPath())); // Develope is off: statistics only
  KytAPITrace::addTrace(KytAPITrace::Develope);
  KytAPILog::setClientNlsDir("");
  KytAPITrace::traceHeap();
  std::vector<std::string> texts = recordTexts(log());
  ASSERT_EQ(texts.size(), 1u);
  // Only the beginning is compared, as the figures differ from run to run.
  EXPECT_EQ(texts[0].rfind("Heap: ", 0), 0u) << texts[0];
  // The heap record carries the kind '@', as literal texts do.
  EXPECT_EQ(log().rfind("\n-@-> ", 0), 0u);
}

} // namespace
