// The command line as one table, and what its options put into effect.
#include <kytmain/KytMainOptions.h>

#include <kytcore/KytAPILog.h>
#include <kytcore/KytAPITrace.h>
#include <testkit/TempDir.h>
#include <testkit/WindowTest.h>

#include <gtest/gtest.h>

#include <QLabel>

#include <string>
#include <vector>

using kytmain::TraceWord;
using T = KytAPITrace;

namespace {

// Checks parseOptions against a table of argument lists and expected fields, then checks what
// applyOptions does to the process-wide trace and log settings. The parse helper turns strings
// into the pointer array that parseOptions takes, and its result goes either to comparisons or
// straight into applyOptions. Tests that apply options first create a LogSettings object, whose
// destructor undoes the changes for the tests that follow. The last test also answers the message
// box that applyOptions opens.
kytmain::Options parse(std::vector<std::string> arguments) {
  std::vector<const char*> argv;
  for (const std::string& a : arguments)
    argv.push_back(a.c_str());
  return kytmain::parseOptions(static_cast<int>(argv.size()), argv.data());
}

TraceWord add(T::TraceGroup group) { return {TraceWord::addTrace, group}; }

// Puts the log settings back as the process had them.
struct LogSettings {
  // Reads the settings on construction, so it has to be declared before a test changes any of
  // them.
  LogSettings() : apiDir(KytAPILog::clientApiDir()), logFile(KytAPILog::clientLogFile()), logging(KytAPILog::exceptionLogging()) {}
  // Runs after a failed assertion too, since that returns from the test. Trace groups are not
  // saved: they are all reset, whatever was set before.
  ~LogSettings() {
    KytAPILog::setClientApiDir(apiDir);
    KytAPILog::setClientLogFile(logFile);
    KytAPILog::setExceptionLogging(logging);
    KytAPITrace::resetAllTraces();
  }
  HString apiDir, logFile;
  int logging;
};

} // namespace

TEST(CommandLine, Table) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::string program;
    const char* traceFile;  // null: none
    std::string directory, file;
    bool traceSeen, local;
    std::vector<TraceWord> words;
  };
  // The case with every word names them in the reverse of the table's order, so it passes only if
  // the result follows the table.
  const Case cases[] = {
      {"a trace file with a directory keeps its case", {"kyt", "/tracefile=logs/Api.log"}, "kyt", "logs/Api.log",
       "logs/", "Api.log", false, false, {}},
      {"a trace file with a backslash directory", {"kyt", "/TRACEFILE=c:\\trc\\api.log"}, "kyt", "c:\\trc\\api.log",
       "c:\\trc\\", "api.log", false, false, {}},
      {"a trace file without a directory", {"kyt", "/TraceFile=api.log"}, "kyt", "api.log", "", "api.log", false,
       false, {}},
      {"API and MP groups", {"kyt", "/TRAPI,MP"}, "kyt", nullptr, "", "", true, false,
       {add(T::APIObject), add(T::APIAction), add(T::APIEvent), add(T::MPObject), add(T::MPAction)}},
      {"/TR alone is a trace option without groups", {"kyt", "/tr"}, "kyt", nullptr, "", "", true, false, {}},
      {"every word in the table's order", {"kyt", "/trnoexcp,develop,stream,server,cli,all"}, "kyt", nullptr, "", "",
       true, false,
       {{TraceWord::allTraces}, add(T::CLAction), add(T::CLObject), add(T::APIExec), add(T::APIZanto),
        add(T::APIStream), add(T::Develope), {TraceWord::noExceptionLogging}}},
      {"NOEXCP alone is no option", {"kyt", "NOEXCP"}, "kyt", nullptr, "", "", false, false, {}},
      {"/LOCALX is local mode", {"kyt", "/LOCALX"}, "kyt", nullptr, "", "", false, true, {}},
      {"/local in lower case", {"kyt", "/local"}, "kyt", nullptr, "", "", false, true, {}},
      {"/LOC is not", {"kyt", "/LOC"}, "kyt", nullptr, "", "", false, false, {}},
      {"program path with backslashes", {"C:\\BIN\\KYTMAIN.EXE"}, "KYTMAIN", nullptr, "", "", false, false, {}},
      {"program path of Linux keeps its case", {"/opt/kyt/bin/Kyt"}, "Kyt", nullptr, "", "", false, false, {}},
      {"drive only", {"C:KYT.EXE"}, "KYT", nullptr, "", "", false, false, {}},
      {"no separator, no dot", {"kytclient"}, "kytclient", nullptr, "", "", false, false, {}},
      {"first dot after the separator", {"my.dir/kyt.real.exe"}, "kyt", nullptr, "", "", false, false, {}},
      {"a separator at the end", {"bin/"}, "/", nullptr, "", "", false, false, {}},
      {"the first argument is no option", {"/LOCAL"}, "LOCAL", nullptr, "", "", false, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const kytmain::Options o = parse(c.arguments);
    EXPECT_EQ(o.programName.std(), c.program);
    // Stops the whole table on a mismatch, because the checks below dereference the optional path.
    ASSERT_EQ(o.traceFile.has_value(), c.traceFile != nullptr);
    if (c.traceFile) {
      EXPECT_EQ(o.traceFile->std(), c.traceFile);
      EXPECT_EQ(o.traceDirectory.std(), c.directory);
      EXPECT_EQ(o.traceFileName.std(), c.file);
    }
    EXPECT_EQ(o.traceOptionSeen, c.traceSeen);
    EXPECT_EQ(o.localMode, c.local);
    // The defaulted comparison includes group, so the effects without a group match through its
    // default, Develope, on both sides.
    EXPECT_EQ(o.traceWords, c.words);
  }
}

TEST(CommandLine, TraceGroupsWithoutTouchingExceptionLogging) {
  LogSettings restore;
  // Clears groups left on earlier in the process, which would otherwise fail the checks that the
  // unnamed groups are off.
  KytAPITrace::resetAllTraces();
  // Starting from 0 shows that "/TRAPI,MP" leaves logging alone: had applyOptions switched it on,
  // the check for 0 below would fail.
  KytAPILog::setExceptionLogging(0);
  kytmain::applyOptions(parse({"kyt", "/TRAPI,MP"}));
  for (T::TraceGroup on : {T::APIObject, T::APIAction, T::APIEvent, T::MPObject, T::MPAction})
    EXPECT_TRUE(KytAPITrace::isTrace(on)) << on;
  for (T::TraceGroup off : {T::CLAction, T::CLObject, T::APIStream, T::APIExec, T::APIZanto})
    EXPECT_FALSE(KytAPITrace::isTrace(off)) << off;
  EXPECT_EQ(KytAPILog::exceptionLogging(), 0);

  // Without a trace option exception logging is switched on; NOEXCP inside one switches it off.
  kytmain::applyOptions(parse({"kyt", "NOEXCP"}));
  EXPECT_EQ(KytAPILog::exceptionLogging(), 1);
  kytmain::applyOptions(parse({"kyt", "/TRNOEXCP"}));
  EXPECT_EQ(KytAPILog::exceptionLogging(), 0);
}

TEST(CommandLine, TraceFileSetsTheDirectoryAndFile) {
  LogSettings restore;
  testkit::TempDir dir;
  const std::string path = dir.file("api.log");
  kytmain::applyOptions(parse({"kyt", "/tracefile=" + path}));
  EXPECT_EQ(KytAPILog::clientApiDir().std(), dir.path().string() + "/");
  EXPECT_EQ(KytAPILog::clientLogFile().std(), "api.log");
  // A trace file alone is not a trace option, so logging is switched on.
  EXPECT_EQ(KytAPILog::exceptionLogging(), 1);
}

// A path that can be neither opened nor created is said in message 1406; the names are set
// anyway.
TEST(CommandLine, AnUnusableTraceFileIsMessage1406) {
  LogSettings restore;
  testkit::TempDir dir;
  // The parent directories do not exist, so the file can be neither opened nor created.
  const std::string path = dir.file("missing/dir/api.log");
  QString shown;
  // Has to be set up before applyOptions, which does not return until its modal box is closed; the
  // label is read first because closing ends the box.
  testkit::whenModal([&](QWidget* modal) {
    if (auto* label = modal->findChild<QLabel*>("text"))
      shown = label->text();
    modal->close();
  });
  kytmain::applyOptions(parse({"kyt", "/TRACEFILE=" + path}));
  EXPECT_TRUE(shown.startsWith("KYT1406E")) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QString::fromStdString(path))) << shown.toStdString();
  EXPECT_EQ(KytAPILog::clientApiDir().std(), dir.path().string() + "/missing/dir/");
  EXPECT_EQ(KytAPILog::clientLogFile().std(), "api.log");
}
