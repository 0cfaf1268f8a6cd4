// The server log and the rules storage.
#include "QorFixture.h"

#include <qor/qorcglog.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace qortest;

namespace {

// Writes records through QORLog and reads server.log back line by line to check their text, number
// and order. The configuration written at the start of a test sets the trace level, which decides
// whether trace records appear at all. Since one record must be exactly one line, the line count
// shows lost, split or extra records. The cases cover odd values, several processes writing at
// once, and settings that cannot be understood.
std::vector<std::string> lines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> all;
  for (std::string l; std::getline(in, l);) all.push_back(l);
  return all;
}

} // namespace

// Needs only the server directory: no test here starts the server or signs on before it logs.
class LogTest : public ServerDirFixture {};

TEST_F(LogTest, RecordsAreAppendedOneALine) {
  // The first record below is a trace record and would not be written at the default level.
  writeConfig("trace_level = 1\n");
  ASSERT_EQ(QORLog("T4VAD", 46, 0, "KYT", 0, 2, 2, "QORCLAPI", "Client_EXECTRC", "kytasi",
                   "kytaasi", 10, "function called by %s", "kytasi(PSPPA,PDBD,PEIA,PULONG)"),
            0);
  // A value is only a value: a format in it is not read, a line break in it does not split the
  // record.
  ASSERT_EQ(QORLog("T4VAD", 69, 503, "KYT", 0, 2, 1, "QORCLAPI", "Client_EXECERR", "executeRequest",
                   "kytaexec", 20, "Unknown server request (%s).\n", "%s%n\nX"),
            0);
  std::vector<std::string> all = lines(serverDir() + "server.log");
  ASSERT_EQ(all.size(), 2u);
  EXPECT_NE(all[0].find(
                "T4VAD 46 0 KYT 0 2 2 QORCLAPI Client_EXECTRC kytasi kytaasi:10 function called by "
                "kytasi(PSPPA,PDBD,PEIA,PULONG)"),
            std::string::npos);
  // The conversions in the value stay as text and its line break becomes a blank. The break that
  // ends the format adds no empty line, as the count of 2 shows.
  EXPECT_NE(all[1].find("Unknown server request (%s%n X)."), std::string::npos);
  struct stat st {};
  ASSERT_EQ(::stat((serverDir() + "server.log").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(LogTest, ProcessesDoNotInterleaveRecords) {
  writeConfig("trace_level = 1\n");
  const int perProcess = 200;
  pid_t children[3];
  for (pid_t& c : children) {
    c = ::fork();
    if (c == 0) {
      // Each child repeats one letter chosen by its process number, for example 'm' for 1000, as
      // 1000 % 26 is 12. A record mixed from two children then usually holds two letters.
      std::string payload(300, static_cast<char>('a' + (::getpid() % 26)));
      for (int i = 0; i < perProcess; ++i)
        QORLog("T4VAD", 46, i, "KYT", 0, 2, 2, "QORCLAPI", "Client_EXECTRC", "f", "s", 1, "<%s>",
               payload.c_str());
      ::_exit(0);
    }
  }
  // All writers must have ended before the file is read, or the count of 600 could come up short.
  for (pid_t c : children) ::waitpid(c, nullptr, 0);
  std::vector<std::string> all = lines(serverDir() + "server.log");
  ASSERT_EQ(all.size(), 3u * perProcess);
  for (const std::string& l : all) {
    std::size_t open = l.find('<');
    ASSERT_NE(open, std::string::npos);
    // Cuts out the text between the brackets: open + 1 skips '<', and the length leaves out the
    // final '>'. This relies on the payload ending the line.
    std::string payload = l.substr(open + 1, l.size() - open - 2);
    EXPECT_EQ(payload, std::string(300, payload[0]));
  }
}

// At the default level a trace record is neither formatted nor written: the log file is not
// even made. Error records are written at every level.
TEST_F(LogTest, TraceRecordsWaitForATraceLevel) {
  for (const char* config : {"", "trace_level = 0\n"}) {
    SCOPED_TRACE(config);
    // Each level needs a fresh directory, since the log of the previous pass would break the check
    // that no file exists. The framework's own SetUp and TearDown calls still pair up.
    TearDown();
    SetUp();
    writeConfig(config);
    ASSERT_EQ(QORLog("T4VAD", 46, 0, "KYT", 0, 2, 2, "QORCLAPI", "Client_EXECTRC", "f", "s", 1,
                     "function called by %s", "kytasi"),
              0);
    // Has to come before the error record, which creates the file.
    EXPECT_FALSE(std::ifstream(serverDir() + "server.log").good());
    ASSERT_EQ(QORLog("T4VAD", 69, 503, "KYT", 0, 2, 1, "QORCLAPI", "Client_EXECERR", "f", "s", 2,
                     "Unknown server request (%s).\n", "X"),
              0);
    std::vector<std::string> all = lines(serverDir() + "server.log");
    ASSERT_EQ(all.size(), 1u);
    EXPECT_NE(all[0].find("Unknown server request (X)."), std::string::npos);
  }
}

// A setting that is read and cannot be understood is named in the log with its file and line,
// once per process, before the first record.
TEST_F(LogTest, SettingsThatCannotBeUnderstoodAreNamedWithTheirLine) {
  writeConfig(
      "# the sample\n"
      "exit_library=qorclux\n"
      "authentication_chek=on\n"
      "authentication_check=maybe\n"
      "trace_level=high\n"
      "exit_library\n"
      "trace_level=0\n");
  ASSERT_EQ(QORLog("T4VAD", 69, 503, "KYT", 0, 2, 1, "QORCLAPI", "Client_EXECERR", "run", "kyt", 1,
                   "first"),
            0);
  ASSERT_EQ(QORLog("T4VAD", 69, 503, "KYT", 0, 2, 1, "QORCLAPI", "Client_EXECERR", "run", "kyt", 2,
                   "second"),
            0);
  std::vector<std::string> all = lines(serverDir() + "server.log");
  const std::string conf = serverDir() + "server.conf";
  const char* expected[] = {
      "line 3: unknown setting \"authentication_chek\", ignored",
      "line 4: the value of authentication_check is \"maybe\", not on or off",
      "line 5: the value of trace_level is \"high\", not a number",
      "line 6: not a setting (key=value), ignored",
  };
  // Four complaints and two records make 6 lines; naming the settings again at the second record
  // would make 10.
  ASSERT_EQ(all.size(), std::size(expected) + 2) << ::testing::PrintToString(all);
  for (std::size_t i = 0; i < std::size(expected); ++i)
    EXPECT_NE(all[i].find(conf + " " + expected[i]), std::string::npos) << all[i];
  EXPECT_NE(all[4].find("first"), std::string::npos);
  EXPECT_NE(all[5].find("second"), std::string::npos);
}
