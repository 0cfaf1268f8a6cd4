// Transport trace: line prefix, dump lines, PDU and application data dumps with the sign-on
// data and password masked, and the naming of trace files.
#include "tree.h"

#include <sys/stat.h>
#include <kyttran/pdu.h>
#include <kyttran/trace.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace kyttran::test;

// Collects what the trace routines write, with the time prefixes taken out.
class Capture {
public:
  Capture() { stream_ = open_memstream(&buf_, &size_); }
  // Closing comes before freeing, since the stream may still write to its buffer while it closes.
  ~Capture() {
    if (stream_ != nullptr) std::fclose(stream_);
    std::free(buf_);
  }
  FILE* stream() { return stream_; }
  // The flush brings buf_ and size_ up to date; before it they may lag behind what was written.
  // The stream stays open, so more can be captured afterwards.
  std::string raw() {
    std::fflush(stream_);
    return std::string(buf_, size_);
  }
  // Removes each "hh:mm:ss " wherever it stands, so expected texts do not depend on the clock.
  std::string text() {
    return std::regex_replace(raw(), std::regex("[0-9]{2}:[0-9]{2}:[0-9]{2} "), "");
  }

private:
  char* buf_ = nullptr;
  size_t size_ = 0;
  FILE* stream_ = nullptr;
};

class TraceWithFile : public ::testing::Test {
protected:
  void SetUp() override {
    sppa_.trace_stream = capture_.stream();
    sppa_.trace_level = '3';
    kyttint(&sppa_);
  }
  // Runs before the members are destroyed, so the stream is no longer registered when capture_
  // closes it.
  void TearDown() override {
    SPPA none{};
    kyttint(&none);
  }
  Capture capture_;
  SPPA sppa_{};
};

// A line with text gets the time in front, a lone line feed stays bare, and a null stream drops
// the line.
TEST(TraceLine, TimePrefixAndBareEmptyLines) {
  Capture c;
  kyttfprintf(c.stream(), "%s Loading DLL %s\n", "KYTTSO_lsp", "kytipo");
  kyttfprintf(c.stream(), "\n");
  kyttfprintf(nullptr, "dropped\n");
  EXPECT_TRUE(std::regex_match(
      c.raw(), std::regex("[0-2][0-9]:[0-5][0-9]:[0-6][0-9] KYTTSO_lsp Loading DLL kytipo\n\n")))
      << c.raw();
}

TEST(TraceLine, FileHandleRoutinesAcceptNull) {
  EXPECT_EQ(kyttfopen("/nonexistent-dir/x/y", "w"), nullptr);
  EXPECT_EQ(kyttfflush(nullptr), 0);
  EXPECT_EQ(kyttfclose(nullptr), 0);
  kyttfprintf2(nullptr, "nothing");
}

// Sixteen bytes are shown as four groups of four, then as text, where 0x00 and 0x1F become dots
// while 0x80 and 0xFF are kept as they are. A short line is padded to the same width: 38 for the
// hex groups, 2 blanks and 20 for the framed text make 60.
TEST(DumpLine, ColumnsOfFullAndShortLines) {
  char line[KYTT_DUMP_LINE_SIZE + 1];
  const uint8_t full[16] = {'A',  'B',  'C', 'D', 0x00, 0x1F, 0x20, 0x7E,
                            0x80, 0xFF, 'x', 'y', '0',  '1',  '2',  '3'};
  kyttfxc(line, full, sizeof full);
  EXPECT_EQ(std::string(line),
            "41424344  001F207E  80FF7879  30313233  * ABCD.. ~\x80\xFFxy0123 *");
  const uint8_t one[1] = {'Q'};
  kyttfxc(line, one, 1);
  EXPECT_EQ(std::string(line), "51                                      * Q                *");
  EXPECT_EQ(std::strlen(line), 60u);
}

TEST(Dump, SeventeenBytesGiveTwoLinesAndSixteenOne) {
  Capture c;
  kytttd(c.stream(), "0123456789ABCDEFG", 17, "TAG");
  EXPECT_EQ(c.text(),
            "\nTAG 000000  30313233  34353637  38394142  43444546  * 0123456789ABCDEF *"
            "\nTAG 000010  47                                      * G                *\n");
  Capture d;
  kytttd(d.stream(), "0123456789ABCDEF", 16, "TAG");
  std::string one = d.text();
  // A dump line frames its text with two asterisks and this input has none, so a count of 2 means
  // one line. It guards against an empty second line when the length is an exact multiple of 16.
  EXPECT_EQ(std::count(one.begin(), one.end(), '*'), 2);
  Capture e;
  // No data still gives one line, with blank columns.
  kytttd(e.stream(), "", 0, "TAG");
  EXPECT_EQ(e.text(),
            "\nTAG 000000                                          *                  *\n");
}

// The character right behind the verb stays and the rest is starred in place, so the length does
// not change: "SIGNON " keeps 7 characters and 12 stars follow. In the quoted form the closing
// quote is the one that stays. The verb is found in either case, and a verb with nothing behind it
// is left alone.
TEST(SignOnMask, MasksFromTheSecondCharacterBehindTheVerb) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"SIGNON ALICE SECRET", "SIGNON ************"},
      {"((\"SIGNON\" ALICE PW))", "((\"SIGNON\"***********"},
      {"LISTMESSAGES QUEUE1", "LISTMESSAGES QUEUE1"},
      {"signon bob pw", "signon ******"},
      {"SIGNON", "SIGNON"},
  };
  for (const auto& c : cases) {
    std::string s = c.in;
    kytthpw(s.data());
    EXPECT_EQ(s, c.out) << c.in;
  }
}

TEST_F(TraceWithFile, ApplicationDataDumpHidesTheSignOnData) {
  char data[] = "SIGNON ALICE SECRET";
  DBD d{};
  d.data = data;
  d.data_length = sizeof data - 1;
  kytttad(&d, &sppa_, "KYTTSO_pod");
  std::string t = capture_.text();
  EXPECT_NE(t.find("KYTTSO_pod Application data begin"), std::string::npos);
  // The first dump line holds 16 of the 19 bytes: the 7 that stay and 9 stars.
  EXPECT_NE(t.find("* SIGNON *********"), std::string::npos) << t;
  EXPECT_EQ(t.find("SECRET"), std::string::npos);
  EXPECT_EQ(t.find("414C494345"), std::string::npos); // ALICE in the hex columns
  EXPECT_STREQ(data, "SIGNON ALICE SECRET");          // the caller's data is untouched

  Capture quiet;
  SPPA low = sppa_;
  // Application data needs level 3; at level 2 not even the begin line is written.
  low.trace_level = '2';
  low.trace_stream = quiet.stream();
  kyttint(&low);
  kytttad(&d, &low, "KYTTSO_pod");
  EXPECT_EQ(quiet.raw(), "");
}

TEST_F(TraceWithFile, ConnectRequestDumpShowsStarsForThePassword) {
  uint8_t env[KYTT_ENVELOPE_SIZE] = {};
  SPPA s{};
  std::strcpy(s.local_node_name, "N");
  std::strcpy(s.client_user_id, "ALICE");
  std::strcpy(s.client_password, "PW");
  s.security_method = '0';
  s.trace_level = '2';
  size_t ll = kyttran::buildConnectRequest(env, s, 1234567);
  // Copied while the envelope is still in host order, because the conversion below changes env in
  // place and the password is looked up in this copy.
  Bytes before(env, env + ll);
  kytttpe(env, &s, "KYTTSO_gcr");
  // The same envelope after a failed inbound conversion: network order inside, its LL put
  // back in host order for the dump.
  kytthtn(env);
  // kytthtn has converted the length as well, so it is written again in host order, together with
  // the id the envelope already carries. The dump thus gets a readable length in front of
  // network-order contents.
  kyttsh(env, static_cast<uint16_t>(ll), kyttgid(env));
  kytttpe(env, &s, "KYTTSI_dcr");
  std::string t = capture_.text();
  EXPECT_NE(t.find("KYTTSO_gcr PDU segment data begin"), std::string::npos);
  EXPECT_NE(t.find("KYTTSO_gcr PDU segment data end"), std::string::npos);
  EXPECT_NE(t.find("********"), std::string::npos) << t;
  // Neither dump shows the scrambled bytes.
  uint8_t* pw = static_cast<uint8_t*>(
      kyttlde(kyttlde(before.data(), KYTT_DE_CONV_SECURITY), KYTT_DE_PASSWORD));
  // Stops here when the password element is not found, since the next checks read behind this
  // pointer.
  ASSERT_NE(pw, nullptr);
  EXPECT_EQ(t.find(toHex(pw + 4, 4)), std::string::npos);
  EXPECT_EQ(t.find(toHex(pw + 8, 4)), std::string::npos);
  // The second search starts one character further on, so eight stars of the first dump alone
  // cannot satisfy it.
  size_t first = t.find("********");
  EXPECT_NE(t.find("********", first + 1), std::string::npos) << "network-order dump masked too";
}

TEST_F(TraceWithFile, PduDumpIsCappedAt1024Bytes) {
  std::vector<uint8_t> big(2000, 0x41);
  kyttsh(big.data(), 2000, KYTT_DE_AD_PDU);
  kytttpe(big.data(), &sppa_, "T");
  std::string t = capture_.text();
  // 1024 is 0x400, so the last line shown starts at 0x3F0 (1008) and ends with byte 1023, although
  // the envelope gives its length as 2000.
  EXPECT_NE(t.find("T 0003F0  "), std::string::npos);
  EXPECT_EQ(t.find("T 000400  "), std::string::npos);
}

TEST_F(TraceWithFile, EnvironmentLines) {
  setenv("KYTT_TRC_LVL", "2", 1);
  // Takes no stream, so its output reaches the capture through the registration made in SetUp.
  kyttgev("KYTTSO");
  unsetenv("KYTT_TRC_LVL");
  EXPECT_NE(capture_.text().find("KYTTSO     Env var KYTT_TRC_LVL is 2\n"), std::string::npos);
}

class TraceFiles : public ::testing::Test {
protected:
  void SetUp() override {
    // The process id keeps runs side by side apart. The directory is still removed first, as an
    // earlier process with the same id may have left files that would shift the numbers.
    dir_ = fs::temp_directory_path() / ("kyttran-trace-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  // The content "old" lets a test see whether a file that was already there has been written to.
  void touch(const std::string& name) { std::ofstream(dir_ / name) << "old"; }
  fs::path dir_;
};

TEST_F(TraceFiles, FirstFreeNumberIsUsed) {
  touch("SRV1.000");
  touch("SRV1.001");
  std::string path;
  FILE* f = kyttran::openTraceFile(dir_.c_str(), "SRV1", &path);
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  EXPECT_EQ(path, (dir_ / "SRV1.002").string());
  // The path depends on what is in the directory at the time of the call: the open above created
  // .002, so the next free number is now 003.
  EXPECT_EQ(kyttran::traceFilePath(dir_.c_str(), "SRV1"), (dir_ / "SRV1.003").string());
}

TEST_F(TraceFiles, NameIsTheFirstEightCharactersOrKyttso) {
  // The directory is given with a trailing slash here and without one elsewhere; the path gets
  // exactly one either way.
  std::string d = dir_.string() + "/";
  EXPECT_EQ(kyttran::traceFilePath(d.c_str(), "LONGNICKNAME"), d + "LONGNICK.000");
  EXPECT_EQ(kyttran::traceFilePath(d.c_str(), ""), d + "kyttso.000");
  // A slash in the name is replaced, so the name cannot lead into another directory.
  EXPECT_EQ(kyttran::traceFilePath(d.c_str(), "a/b"), d + "a_b.000");
}

// With 000 to 999 in use there is no free number, and the open falls back to .999. Its earlier
// content must be gone: appending would leave "oldnew". A null name is treated like an empty one.
TEST_F(TraceFiles, AllNumbersTakenReusesTheLast) {
  char name[16];
  for (int i = 0; i <= 999; ++i) {
    std::snprintf(name, sizeof name, "kyttso.%03d", i);
    touch(name);
  }
  std::string path;
  FILE* f = kyttran::openTraceFile(dir_.c_str(), nullptr, &path);
  ASSERT_NE(f, nullptr);
  std::fputs("new", f);
  std::fclose(f);
  EXPECT_EQ(path, (dir_ / "kyttso.999").string());
  std::ifstream in(path);
  std::string content;
  in >> content;
  EXPECT_EQ(content, "new");
}

TEST_F(TraceFiles, ANewTraceIsPrivateAndALastNumberThatIsALinkIsNotWrittenThrough) {
  std::string path;
  FILE* f = kyttran::openTraceFile(dir_.c_str(), "LOCAL", &path);
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  char name[16];
  // Starts at 1 because the open above already created LOCAL.000; with the link as 999 no number
  // is free and the fallback to the last one is reached.
  for (int i = 1; i <= 998; ++i) {
    std::snprintf(name, sizeof name, "LOCAL.%03d", i);
    touch(name);
  }
  touch("victim");
  fs::create_symlink(dir_ / "victim", dir_ / "LOCAL.999");
  // The fallback refuses a symbolic link and returns null, so the link's target keeps its content.
  EXPECT_EQ(kyttran::openTraceFile(dir_.c_str(), "LOCAL", &path), nullptr);
  std::ifstream in(dir_ / "victim");
  std::string content;
  in >> content;
  EXPECT_EQ(content, "old");
}

// The directory is not created on demand; the caller gets null and has to go on without a trace
// file.
TEST_F(TraceFiles, MissingDirectoryGivesNoFile) {
  EXPECT_EQ(kyttran::openTraceFile((dir_ / "missing").c_str(), "SRV1"), nullptr);
}

// Known codes are written as names, 'N' as Ulve and '2' as TCP/IP, while a code without a name,
// here 'Q', gives "unknown". The stream is passed directly, so no registration is needed.
TEST(TraceConnect, ParameterLinesNameTheCodes) {
  Capture c;
  SPPA s{};
  std::strcpy(s.local_appl_name, "CLI1");
  std::strcpy(s.local_node_name, "WS1");
  s.local_sys_type = 'N';
  s.server_sys_type = 'Q';
  s.connection_type = '2';
  s.cp_timeout = 60;
  s.port_number = 7001;
  std::strcpy(s.partner_host, "127.0.0.1");
  s.trace_level = '1';
  kyttran::traceProcessStart(c.stream(), s);
  std::string t = c.text();
  EXPECT_NE(t.find("KYTTSO     Environment parameter trace suppressed by trace level 1\n"),
            std::string::npos);
  EXPECT_NE(t.find("KYTTSO_pcr Local client address is CLI1 at WS1\n"), std::string::npos);
  EXPECT_NE(t.find("KYTTSO_pcr Local system type    is Ulve\n"), std::string::npos);
  EXPECT_NE(t.find("KYTTSO_pcr Server system type   is unknown\n"), std::string::npos);
  EXPECT_NE(t.find("KYTTSO_pcr Preferred conn type  is TCP/IP,  CP timeout is 60 seconds\n"),
            std::string::npos);
  EXPECT_NE(t.find("KYTTSO_pcr TCP/IP   info        is Port '7001' at '127.0.0.1'\n"),
            std::string::npos);
  // A TCP/IP connection gets no SNA line, and an empty key modifier gets no line either.
  EXPECT_EQ(t.find("SNA APPC info"), std::string::npos);
  EXPECT_EQ(t.find("AD sec key modifier"), std::string::npos);
}

} // namespace
