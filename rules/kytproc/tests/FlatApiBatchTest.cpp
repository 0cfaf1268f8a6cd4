// The flat processing functions against the real local server program: a handle over a local
// batch connection, the signed-on handle, a sample message in batch from end to end, and the
// seeded messages and templates through the sample rules.
#include "c/FlatApiCalls.h"

#include <kytprim/KytAPIFieldReference.h>
#include <kytprim/KytAPIMessageManipulationReport.h>
#include <kytprim/KytAPIMPMessageError.h>
#include <kytproc/KytAPIMessageProcessing.h>
#include <kytproc/KytMPAPI.h>
#include <kytproc/KytAPIWorkingStorage.h>

#include <kytconn/KytAPIMessageList.h>
#include <kytconn/KytAPIMessageQueueing.h>
#include <kytconn/KytAPIServer.h>
#include <kytconn/KytAPITemplate.h>
#include <kytcore/KytAPILog.h>
#include <kytcore/KytAPIMessage.h>
#include <kytprim/Environment.h>
#include <kytrulex/CorrespondentExits.h>
#include <kytrulex/EditExit.h>

#include <halden/HException.h>

#include <testkit/SampleReferences.h>
#include <testkit/ScopedEnv.h>
#include <testkit/TempDir.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr char kPassword[] = "Pw4batch";

std::string sourceDir() { return std::getenv("KYT_TEST_SOURCE_DIR"); }
std::string buildDir() { return std::getenv("KYT_TEST_BUILD_DIR"); }

std::string fileText(const std::string& path) {
  std::stringstream text;
  text << std::ifstream(path, std::ios::binary).rdbuf();
  return text.str();
}

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + 1))
    text.replace(at, from.size(), to);
}

// An envelope's id: its header's kind word.
HString idOf(const HString& envelope) {
  std::string text = envelope.std();
  std::size_t from = text.find(":ZANTO:") + 7;
  return HString(text.substr(from, text.find('\xFF', from) - from));
}

// An installation in a temporary KYT_DIR: the sample profile with its local destination named
// as the signed-on create function asks for it, the server directory, the plug-ins of the
// build with the batch companion library, and the sample rules in the
// installation's tables, where the server program reads its tables signature from.
class BatchInstallation : public ::testing::Test {
protected:
  BatchInstallation() {
    std::string profile = fileText(sourceDir() + "/sample/kyttdts.prf");
    // The transport trace on, into the installation, where the password must not show.
    replaceAll(profile, "zir_trace_level = 0",
               "zir_trace_level = 3\n  zir_trace_dir = " + dir_.path().string());
    std::ofstream(dir_.file("kyttdts.prf")) << profile;
    std::filesystem::create_directories(dir_.path() / "server");
    std::filesystem::create_directories(dir_.path() / "TABLES");
    std::filesystem::copy_file(rulesDir() + "/VOVIVIDU.QXB", dir_.file("TABLES/VOVIVIDU.QXB"));
    const std::string built = buildDir() + "/lib/kyt/";
    for (const char* plugin : {"kythost.so", "qornoos.so", "KYTLBO.so", "kytcust.so"})
      std::filesystem::copy_file(built + plugin, plugins_.file(plugin));
    std::filesystem::copy_file(built + "kytclix.so", plugins_.file("kytclix.so"));
    traceBefore_ = HException::traceFunction();
  }

  ~BatchInstallation() override {
    if (!block_.empty()) {
      char error[256];
      c_terminateWorkingStorage(block_.data(), error, sizeof error);
    }
    SEnvironment().clear();
    HException::setTraceFunction(traceBefore_);
  }

  // What became of one host message: "" when it mapped, checked clean and each part came back
  // as the server gave it (an envelope as the client repairs it before mapping).
  std::string road(KytAPIMessageProcessing& p, const KytAPIMessage& in) {
    HString error;
    try {
      if (p.mapFromKytAPIMessage(in, error, nullptr) != 1)
        return "from the host message: " + error.std();
    } catch (const std::exception& e) {
      return std::string(e.what()) + " " + error.std();
    }
    std::string found;
    for (const HString& part : parts(p)) {
      KytAPIMPMessageErrorList errors;
      p.checkMessagePart(part, errors, nullptr);
      for (const KytAPIMPMessageError& e : errors) found += e.errorMessage().std() + "; ";
    }
    if (!found.empty()) return "check: " + found;
    auto back = [&](const HString& part, const HString& expected) -> std::string {
      HString text;
      if (p.mapMessagePartToNet(part, "", text, error, nullptr) != 1)
        return part.std() + " to network: " + error.std();
      return text == expected ? "" : part.std() + " comes back as " + text.std();
    };
    std::string fault = back(KytAPIMessageProcessing::bodyPart, in.body());
    if (fault.empty() && !in.relatedData().isEmpty())
      fault = back(KytAPIMessageProcessing::relatedDataPart, in.relatedData());
    for (const HString& item : p.envelopes())
      if (fault.empty())
        fault =
            back(HString("KytMPEnv") + idOf(item), parseAndFixEnvelope(in.envelope(idOf(item))));
    return fault;
  }

  // Data area 1 of a related-data field as the rules read it.
  static std::string relatedItem(KytAPIMessageProcessing& p, const char* name) {
    KytAPIFieldReference reference;
    reference.setName(name);
    reference.setPosition(1);
    reference.setDataArea(1);
    reference.setSubfield("1");
    int status = 0;
    KytAPIMessageManipulationReport report;
    HString value;
    if (!p.readMessageData(status, KytAPIMessageProcessing::relatedDataPart, reference, report,
                           value))
      return "not read: " + std::to_string(status);
    return value.std();
  }

  std::vector<HString> parts(KytAPIMessageProcessing& p) {
    std::vector<HString> names{KytAPIMessageProcessing::bodyPart};
    if (p.messagePartData(KytAPIMessageProcessing::relatedDataPart))
      names.push_back(KytAPIMessageProcessing::relatedDataPart);
    for (const HString& item : p.envelopes()) names.push_back(HString("KytMPEnv") + idOf(item));
    return names;
  }

  std::string rulesDir() const { return buildDir() + "/share/kyt/sample/TABLES"; }

  // The sample rules in the shared section and a handle signed on as the sample user over them.
  void signOnOverSharedRules(void*& rules, KytMPAPIHandle& handle) {
    char error[512];
    ASSERT_EQ(c_initializeInSharedMemory(tablesDir().c_str(), "VOVIVIDU.QXB", &rules, error,
                                         sizeof error),
              1)
        << error;
    handle = c_create(rules, "SAMPLE");
    ASSERT_NE(handle, nullptr);
  }
  std::string tablesDir() const { return dir_.file("TABLES"); }

  // Runs body with a handle signed on with the batch password over the shared sample rules, then
  // ends both; the body's host objects are gone by then.
  void onTheRoad(const std::function<void(KytAPIMessageProcessing&, KytAPIServer*)>& body) {
    testkit::ScopedEnv password("KYT_BATCH_PASSWORD", kPassword);
    void* rules = nullptr;
    KytMPAPIHandle handle = nullptr;
    ASSERT_NO_FATAL_FAILURE(signOnOverSharedRules(rules, handle));
    auto& p = *static_cast<KytAPIMessageProcessing*>(handle);
    body(p, p.server());
    c_destroy(handle);
    char error[512];
    EXPECT_EQ(c_terminateInSharedMemory(rules, error, sizeof error), 1) << error;
  }

  void* loadSampleRules() {
    int32_t length = c_lengthOfWorkingStorage((rulesDir() + "/VOVIVIDU.QXB").c_str());
    EXPECT_GT(length, 56);
    block_.assign(static_cast<std::size_t>(length), 0);
    char error[256];
    EXPECT_EQ(c_initializeWorkingStorage(block_.data(), length, rulesDir().c_str(), "VOVIVIDU.QXB",
                                         error, sizeof error),
              1)
        << error;
    return block_.data();
  }

  testkit::TempDir dir_;
  testkit::TempDir plugins_;
  testkit::ScopedEnv kytDir_{"KYT_DIR", (dir_.path().string() + "/").c_str()};
  testkit::ScopedEnv storePassword_{"KYT_SAMPLE_PASSWORD", kPassword};
  testkit::ScopedEnv pluginDir_{"KYT_PLUGIN_DIR", plugins_.path().c_str()};
  testkit::ScopedEnv batchPassword_{"KYT_BATCH_PASSWORD", nullptr};
  HException::TraceFn* traceBefore_ = nullptr;
  std::vector<char> block_;
};

} // namespace

TEST_F(BatchInstallation, TheWorkingStorageSizeIsTheRulesFileAndItsHeader) {
  const std::string rules = rulesDir() + "/VOVIVIDU.QXB";
  EXPECT_EQ(c_lengthOfWorkingStorage(rules.c_str()),
            static_cast<int32_t>(std::filesystem::file_size(rules) + 56));
  EXPECT_EQ(c_lengthOfWorkingStorage(dir_.file("NOSUCH.QXB").c_str()), 0);
  EXPECT_EQ(c_lengthOfWorkingStorage(rulesDir().c_str()), 0);

  std::vector<char> small(64);
  char error[256];
  EXPECT_EQ(c_initializeWorkingStorage(small.data(), static_cast<int32_t>(small.size()),
                                       rulesDir().c_str(), "VOVIVIDU.QXB", error, sizeof error),
            0);
  EXPECT_NE(std::strlen(error), 0u);
  SEnvironment().clear();
}

// A working storage smaller than the rules need is refused with the size it must have, down to
// one byte too few; one of the size asked for loads.
TEST_F(BatchInstallation, ATooSmallWorkingStorageSaysHowLargeItMustBe) {
  const std::string rules = rulesDir() + "/VOVIVIDU.QXB";
  const int32_t needed = c_lengthOfWorkingStorage(rules.c_str());
  ASSERT_GT(needed, 56);
  std::vector<char> block(static_cast<std::size_t>(needed));
  for (int32_t given : {needed - 1, 64, 0, -1}) {
    SCOPED_TRACE(given);
    char error[512] = "";
    EXPECT_EQ(c_initializeWorkingStorage(block.data(), given, rulesDir().c_str(), "VOVIVIDU.QXB",
                                         error, sizeof error),
              0);
    EXPECT_EQ(std::string(error),
              "KYT1017E: The rules could not be loaded into the working storage: the rules file " +
                  rules + " needs " + std::to_string(needed) +
                  " bytes, the working storage given has " + std::to_string(given) + ".");
  }
  char error[512] = "#";
  EXPECT_EQ(c_initializeWorkingStorage(block.data(), needed, rulesDir().c_str(), "VOVIVIDU.QXB",
                                       error, sizeof error),
            1)
      << error;
  EXPECT_EQ(c_terminateWorkingStorage(block.data(), error, sizeof error), 1) << error;
  SEnvironment().clear();
}

TEST_F(BatchInstallation, ALocalBatchHandleRunsTheServerProgramInThisProcess) {
  void* storage = loadSampleRules();
  char error[256] = "#";
  KytMPAPIHandle handle = c_createForLocalBatch(storage, error, sizeof error);
  ASSERT_NE(handle, nullptr) << error;
  EXPECT_STREQ(error, "");
  EXPECT_EQ(c_workingStorageAddress(handle), storage);
  c_destroy(handle);
  EXPECT_EQ(c_workingStorageAddress(handle), nullptr);

  // Without a working storage the processing object refuses, and what was made goes again.
  EXPECT_EQ(c_createForLocalBatch(nullptr, error, sizeof error), nullptr);
  EXPECT_EQ(std::string(error).substr(0, 8), "KYT1000E") << error;
}

// The batch password comes from the installation's setting only; without it nothing connects.
TEST_F(BatchInstallation, TheSignedOnHandleUsesTheInstallationsBatchPassword) {
  void* storage = loadSampleRules();
  EXPECT_EQ(c_create(storage, "SAMPLE"), nullptr);
  {
    testkit::ScopedEnv empty("KYT_BATCH_PASSWORD", "");
    EXPECT_EQ(c_create(storage, "SAMPLE"), nullptr);
  }
  {
    testkit::ScopedEnv wrong("KYT_BATCH_PASSWORD", "Wrong123");
    EXPECT_EQ(c_create(storage, "SAMPLE"), nullptr);
  }
  testkit::ScopedEnv right("KYT_BATCH_PASSWORD", kPassword);
  KytMPAPIHandle handle = c_create(storage, "SAMPLE");
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(c_workingStorageAddress(handle), storage);
  c_destroy(handle);
  // The password is never written to the installation's logs and traces.
  bool traced = false;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_.path())) {
    if (!entry.is_regular_file()) continue;
    // The transport trace files of the batch programs' local destination.
    traced = traced || entry.path().filename().string().rfind("BATCH.", 0) == 0;
    EXPECT_EQ(fileText(entry.path().string()).find(kPassword), std::string::npos) << entry.path();
  }
  EXPECT_TRUE(traced);
}

// The signed-on create has no error buffer: each refusal leaves its reason in the batch log that
// KYT_BATCH_LOG names, with the user ID and never the password.
TEST_F(BatchInstallation, ARefusedCreateSaysWhyInTheBatchLog) {
  void* storage = loadSampleRules();
  const HString apiDir = KytAPILog::clientApiDir();
  const HString logFile = KytAPILog::clientLogFile();
  testkit::TempDir empty;
  const std::string emptyDir = empty.path().string() + "/";
  struct Case {
    const char* name;
    const char* user;
    const char* password;  // null: unset
    const char* pluginDir; // null: the installation's
    mode_t pluginMode;
    const char* reason;
  } const cases[] = {
      {"unset password", "SAMPLE", nullptr, nullptr, 0700, "KYT1111E"},
      {"empty password", "SAMPLE", "", nullptr, 0700, "KYT1111E"},
      // The host does not tell an unknown user from a wrong password.
      {"wrong password", "SAMPLE", "Wrong123", nullptr, 0700,
       "KYT0085E: Sign-on was refused with return code 102"},
      {"unknown user", "NOBODY", kPassword, nullptr, 0700,
       "KYT0085E: Sign-on was refused with return code 102"},
      {"plug-ins anyone may write", "SAMPLE", kPassword, nullptr, 0777,
       "which can be written by other users"},
      {"relative plug-in directory", "SAMPLE", kPassword, "lib/kyt", 0700,
       "KYT_PLUGIN_DIR must be an absolute path: lib/kyt"},
      {"no transport modules", "SAMPLE", kPassword, emptyDir.c_str(), 0700, emptyDir.c_str()},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string log = dir_.file("batch-" + std::to_string(++n) + ".log");
    testkit::ScopedEnv batchLog("KYT_BATCH_LOG", log.c_str());
    testkit::ScopedEnv password("KYT_BATCH_PASSWORD", c.password);
    testkit::ScopedEnv plugins("KYT_PLUGIN_DIR",
                               c.pluginDir ? c.pluginDir : plugins_.path().c_str());
    std::filesystem::permissions(plugins_.path(),
                                 static_cast<std::filesystem::perms>(c.pluginMode));
    KytMPAPIHandle handle = c_create(storage, c.user);
    std::filesystem::permissions(plugins_.path(), std::filesystem::perms::owner_all);
    EXPECT_EQ(handle, nullptr);
    c_destroy(handle);
    const std::string text = fileText(log);
    EXPECT_NE(
        text.find(std::string("KYT1116E: No message processing handle was made for the user ") +
                  c.user + ": "),
        std::string::npos)
        << text;
    EXPECT_NE(text.find(c.reason), std::string::npos) << text;
    EXPECT_EQ(text.find(kPassword), std::string::npos) << text;
    EXPECT_EQ(text.find("Wrong123"), std::string::npos) << text;
  }
  KytAPILog::setClientApiDir(apiDir);
  KytAPILog::setClientLogFile(logFile);
}

// A refusal's whole reason, however long its path, in one record with the text's own lines;
// the process's API log stays where it was.
TEST_F(BatchInstallation, ARefusedSignOnKeepsItsWholeReasonInOneRecord) {
  void* storage = loadSampleRules();
  const HString apiDir = KytAPILog::clientApiDir();
  const HString logFile = KytAPILog::clientLogFile();
  std::string plugins = plugins_.path().string() + "/plugins-of-the-payments-office-batch-programs";
  plugins += std::string(97 - plugins.size() - 10, 'x') + "-installed";
  ASSERT_EQ(plugins.size(), 97u);
  std::filesystem::create_directories(plugins);
  for (const char* plugin : {"kythost.so", "qornoos.so", "KYTLBO.so", "kytcust.so"})
    std::filesystem::copy_file(plugins_.file(plugin), plugins + "/" + plugin);
  std::filesystem::permissions(plugins, static_cast<std::filesystem::perms>(0777));
  const std::string log = dir_.file("batch.log");
  testkit::ScopedEnv batchLog("KYT_BATCH_LOG", log.c_str());
  testkit::ScopedEnv password("KYT_BATCH_PASSWORD", kPassword);
  testkit::ScopedEnv pluginDir("KYT_PLUGIN_DIR", plugins.c_str());
  EXPECT_EQ(c_create(storage, "SAMPLE"), nullptr);
  std::filesystem::permissions(plugins, std::filesystem::perms::owner_all);
  const std::string text = fileText(log);
  EXPECT_EQ(text.rfind("\n-X-> ", 0), 0u) << text;
  EXPECT_EQ(text.find("-X-> ", 6), std::string::npos) << text; // one record
  EXPECT_NE(text.find("lies in " + plugins + ", which can be written by other users"),
            std::string::npos)
      << text;
  // The transport module is refused at its load; where an earlier test of the process loaded
  // it already, the server program is, from the same directory.
  EXPECT_TRUE(text.find("\n      Load QTX RTS program failed\n") != std::string::npos ||
              text.find("\n      Load server application program failed\n") != std::string::npos)
      << text;
  EXPECT_EQ(text.find("failed_"), std::string::npos) << text;
  EXPECT_EQ(KytAPILog::clientApiDir(), apiDir);
  EXPECT_EQ(KytAPILog::clientLogFile(), logFile);
}

// A batch log that cannot be written is said once, on stderr; the handle is refused as before.
TEST_F(BatchInstallation, AnUnwritableBatchLogIsSaidOnce) {
  void* storage = loadSampleRules();
  const std::string log = dir_.file("no-such-directory/batch.log");
  testkit::ScopedEnv batchLog("KYT_BATCH_LOG", log.c_str());
  testing::internal::CaptureStderr();
  EXPECT_EQ(c_create(storage, "SAMPLE"), nullptr);
  EXPECT_EQ(c_create(storage, "SAMPLE"), nullptr);
  const std::string said = testing::internal::GetCapturedStderr();
  const std::string line = "KYT1148W: The batch log " + log + " that KYT_BATCH_LOG names cannot be written (No such file or directory)";
  EXPECT_NE(said.find(line), std::string::npos) << said;
  EXPECT_EQ(said.find(line, said.find(line) + 1), std::string::npos) << said;
}

// A destination the profile does not know: the attach fails, and what the create made goes.
TEST_F(BatchInstallation, AFailedAttachGivesNoHandle) {
  std::string profile = fileText(sourceDir() + "/sample/kyttdts.prf");
  replaceAll(profile, "ApplName", "OtherAppl");
  std::ofstream(dir_.file("kyttdts.prf")) << profile;
  testkit::ScopedEnv right("KYT_BATCH_PASSWORD", kPassword);
  EXPECT_EQ(c_create(loadSampleRules(), "SAMPLE"), nullptr);
}

// The batch programs' destination missing from the profile: the batch log names the file and
// the application to put into it, beside the system's own words.
TEST_F(BatchInstallation, AMissingDestinationNamesTheProfileAndTheApplication) {
  std::string profile = fileText(sourceDir() + "/sample/kyttdts.prf");
  replaceAll(profile, "ApplName", "OtherApp");
  std::ofstream(dir_.file("kyttdts.prf")) << profile;
  testkit::ScopedEnv right("KYT_BATCH_PASSWORD", kPassword);
  const std::string log = dir_.file("batch.log");
  testkit::ScopedEnv batchLog("KYT_BATCH_LOG", log.c_str());
  EXPECT_EQ(c_create(loadSampleRules(), "SAMPLE"), nullptr);
  const std::string text = fileText(log);
  EXPECT_NE(text.find("Server application is not defined in the ZIR DS DB"), std::string::npos)
      << text;
  EXPECT_NE(text.find("No APPL of the LNODE NodeName has application_name = ApplName in " +
                      dir_.file("kyttdts.prf")),
            std::string::npos)
      << text;
}

// Without KYT_DIR the transport's own words stand, and the setting is named beside them.
TEST_F(BatchInstallation, AnUnsetInstallationDirectoryIsNamed) {
  void* storage = loadSampleRules();
  testkit::ScopedEnv right("KYT_BATCH_PASSWORD", kPassword);
  const std::string log = dir_.file("batch.log");
  testkit::ScopedEnv batchLog("KYT_BATCH_LOG", log.c_str());
  const std::string missing = dir_.file("nowhere");
  for (const char* value : {static_cast<const char*>(nullptr), missing.c_str()}) {
    testkit::ScopedEnv kytDir("KYT_DIR", value);
    EXPECT_EQ(c_create(storage, "SAMPLE"), nullptr);
  }
  const std::string text = fileText(log);
  EXPECT_NE(text.find("QTX environment directory variable is invalid\n      KYT_DIR is not set "
                      "(the installation's directory is expected)"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("KYT_DIR names no directory: " + missing), std::string::npos) << text;
}

// The installation's rules in the shared rules section: loaded by the first, attached by the
// next; a failure leaves no address.
TEST_F(BatchInstallation, TheSharedRulesSectionThroughTheFlatFunctions) {
  char error[512];
  void* rules = nullptr;
  ASSERT_EQ(
      c_initializeInSharedMemory(tablesDir().c_str(), "VOVIVIDU.QXB", &rules, error, sizeof error),
      1)
      << error;
  EXPECT_STREQ(error, "");
  ASSERT_NE(rules, nullptr);
  KytMPAPIHandle handle = c_createForLocalBatch(rules, error, sizeof error);
  ASSERT_NE(handle, nullptr) << error;
  EXPECT_EQ(c_createMessage(handle, "SWIFTC1", "103", error, sizeof error, ""), 1) << error;
  c_destroy(handle);
  EXPECT_EQ(c_terminateInSharedMemory(rules, error, sizeof error), 1) << error;

  void* none = &rules;
  EXPECT_EQ(
      c_initializeInSharedMemory(tablesDir().c_str(), "NOSUCH.QXB", &none, error, sizeof error), 0);
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(std::string(error).substr(0, 8), "KYT1104E") << error;
  none = &rules;
  EXPECT_EQ(c_initializeInSharedMemory("TABLES", "VOVIVIDU.QXB", &none, error, sizeof error), 0);
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(std::string(error).substr(0, 8), "KYT1103E") << error;
}

// The sample MT 103 made by create and writes prints field by field through the default screen
// layout: each value at its entry's column on the lines of its screen, the option letter behind
// the tag, a field's lines one under the other; only the fields with data with print option 1.
TEST_F(BatchInstallation, TheSampleTransferPrintsThroughItsScreenLayout) {
  char error[512] = "";
  KytMPAPIHandle handle = c_createForLocalBatch(loadSampleRules(), error, sizeof error);
  ASSERT_NE(handle, nullptr) << error;
  ASSERT_EQ(c_createMessage(handle, "SWIFTC1", "103", error, sizeof error, ""), 1) << error;
  auto& processing = *static_cast<KytAPIMessageProcessing*>(handle);
  struct Item {
    const char* field;
    int dataArea;
    const char* subfield;
    const char* value;
  } items[] = {{"SW20", 1, "1", "REF-0001"},
               {"SW23", 0, "0", "B"},
               {"SW23", 1, "1", "CRED"},
               {"SW32", 0, "0", "A"},
               {"SW32", 1, "1", "240115"},
               {"SW32", 1, "2", "EUR"},
               {"SW32", 1, "3", "1234,56"},
               {"SW50", 0, "0", "K"},
               {"SW50", 1, "1", "12345678"},
               {"SW50", 2, "1", "JOHN DOE"},
               {"SW50", 3, "1", "MAIN STREET 1"},
               {"SW59", 1, "1", "87654321"},
               {"SW59", 2, "1", "JANE ROE"},
               {"SW71", 0, "0", "A"},
               {"SW71", 1, "1", "SHA"}};
  for (const Item& item : items) {
    KytAPIFieldReference reference;
    reference.setName(item.field);
    reference.setPosition(1);
    reference.setOption(item.dataArea == 0 ? 1 : 0);
    reference.setDataArea(item.dataArea);
    reference.setSubfield(item.subfield);
    KytAPIMessageManipulationReport report;
    int status = 0;
    ASSERT_EQ(processing.writeMessageData(status, "KytMPBody", reference, report, item.value), 1)
        << item.field << " " << item.subfield << " status " << status;
  }
  char* text = nullptr;
  ASSERT_EQ(KytMPAPIPrint(handle, "", 1, &text, error, sizeof error), 1) << error;
  ASSERT_NE(text, nullptr);
  const std::string printout = text;
  c_free(text);
  // The headers hold what the message's default settings wrote on create; the accounts print
  // with their slash, as the network text has them.
  const std::string fields =
      "BH Basic header            F 01              0000 000000\r\n"
      "AH Application header      I 103              N\r\n"
      "20 Sender's reference      REF-0001\r\n"
      "23 B Bank operation code   CRED\r\n"
      "32 A Value date, currency, amount   240115 EUR 1234,56\r\n"
      "50 K Ordering customer     /12345678\r\n"
      "                           JOHN DOE\r\n"
      "                           MAIN STREET 1\r\n"
      "59 Beneficiary customer    /87654321\r\n"
      "                           JANE ROE\r\n"
      "71 A Details of charges    SHA\r\n";
  EXPECT_EQ(printout.substr(0, fields.size()), fields) << printout;
  c_destroy(handle);
}

// A new MT 103 before its fields are filled: the check names the mandatory fields it lacks, and
// no conditional rule applies whose condition names a field that is not there (charges BEN: E15;
// bank operation code SPRI: E10). With 71A BEN, and with 23B SPRI and no account in 59, the rules
// refuse the message as they refuse a received one.
TEST_F(BatchInstallation, TheEmptyTransferNamesItsMissingFieldsAndNoRuleOfAFieldNotThere) {
  char error[512] = "";
  KytMPAPIHandle handle = c_createForLocalBatch(loadSampleRules(), error, sizeof error);
  ASSERT_NE(handle, nullptr) << error;
  auto& processing = *static_cast<KytAPIMessageProcessing*>(handle);
  auto write = [&](const char* field, int dataArea, const char* value) {
    KytAPIFieldReference reference;
    reference.setName(field);
    reference.setPosition(1);
    reference.setOption(dataArea == 0 ? 1 : 0);
    reference.setDataArea(dataArea);
    reference.setSubfield(dataArea == 0 ? "0" : "1");
    KytAPIMessageManipulationReport report;
    int status = 0;
    EXPECT_EQ(processing.writeMessageData(status, "KytMPBody", reference, report, value), 1)
        << field << " status " << status;
  };
  auto checked = [&] {
    std::vector<char> text(8192);
    uint32_t length = static_cast<uint32_t>(text.size());
    EXPECT_EQ(c_checkMessage(handle, text.data(), &length), 0);
    return std::string(text.data(), std::min<std::size_t>(length, text.size()));
  };
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, const char*>> letterAndValue; // field, value of da 1
    std::vector<const char*> named;
    std::vector<const char*> notNamed;
  } cases[] = {
      {"empty",
       {},
       {"KYT2112E: The mandatory field SW23 is missing.",
        "KYT2112E: The mandatory field SW71 is missing."},
       {"E15:", "E10:"}},
      {"charges BEN", {{"SW71", "BEN"}}, {"E15:"}, {"E10:", "SW71 is missing"}},
      {"operation SPRI without an account",
       {{"SW23", "SPRI"}},
       {"E15:", "E10:"},
       {"SW23 is missing"}},
  };
  ASSERT_EQ(c_createMessage(handle, "SWIFTC1", "103", error, sizeof error, ""), 1) << error;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& [field, value] : c.letterAndValue) {
      write(field, 0, std::string(field) == "SW71" ? "A" : "B");
      write(field, 1, value);
    }
    const std::string errors = checked();
    for (const char* text : c.named)
      EXPECT_NE(errors.find(text), std::string::npos) << text << " in\n" << errors;
    for (const char* text : c.notNamed)
      EXPECT_EQ(errors.find(text), std::string::npos) << text << " in\n" << errors;
  }
  c_destroy(handle);
}

// The sample MT 103 in batch: the rules in the shared section, a signed-on handle, the tables
// signature against the server's; then create, map from network text, check, print, and map back
// to the same text.
TEST_F(BatchInstallation, TheSampleMessageFromEndToEnd) {
  testkit::ScopedEnv password("KYT_BATCH_PASSWORD", kPassword);
  char error[512];
  void* rules = nullptr;
  KytMPAPIHandle handle = nullptr;
  ASSERT_NO_FATAL_FAILURE(signOnOverSharedRules(rules, handle));
  KytAPIServer* server = static_cast<KytAPIMessageProcessing*>(handle)->server();
  server->getTablesSignature();
  HString mismatch;
  EXPECT_EQ(KytAPIWorkingStorage::checkRulesSignatureOf(rules, server->tablesSignature(), mismatch),
            1)
      << mismatch;

  EXPECT_EQ(c_createMessage(handle, "SWIFTC1", "103", error, sizeof error, ""), 1) << error;

  const std::string mt103 = fileText(sourceDir() + "/sample/messages/MT103.fin");
  ASSERT_FALSE(mt103.empty());
  ASSERT_EQ(c_mapFromNet(handle, mt103.c_str(), "", error, sizeof error), 1) << error;

  // The check passes: nothing is written into the buffer.
  uint32_t length = sizeof error;
  EXPECT_EQ(c_checkMessage(handle, error, &length), 0);
  EXPECT_EQ(length, 0u) << std::string(error, std::min<std::size_t>(length, sizeof error));

  // The printout shows the fields through the message's screen layout, with no check errors.
  char* text = nullptr;
  ASSERT_EQ(c_print(handle, "", &text, error, sizeof error), 1) << error;
  ASSERT_NE(text, nullptr);
  const std::string printout = text;
  c_free(text);
  text = nullptr;
  EXPECT_EQ(printout.rfind("BH Basic header", 0), 0u) << printout;
  EXPECT_NE(printout.find("REF-0001"), std::string::npos) << printout;
  EXPECT_EQ(printout.find("KYT2"), std::string::npos) << printout;

  // Back to network text: the file as it was, byte for byte.
  ASSERT_EQ(c_mapToNet(handle, "", &text, error, sizeof error), 1) << error;
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(std::string(text), mt103);
  c_free(text);

  // A changed field is written: the text comes from the writer, not from what was received.
  {
    KytAPIFieldReference reference = testkit::sendersReference();
    int status = 0;
    KytAPIMessageManipulationReport report;
    ASSERT_EQ(static_cast<KytAPIMessageProcessing*>(handle)->writeMessageData(
                  status, KytAPIMessageProcessing::bodyPart, reference, report, "REF-0002"),
              1)
        << status;
    std::string expected = mt103;
    expected.replace(expected.find("REF-0001"), 8, "REF-0002");
    ASSERT_EQ(c_mapToNet(handle, "", &text, error, sizeof error), 1) << error;
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::string(text), expected);
    c_free(text);
  }

  // Without its beneficiary the check names the missing mandatory field.
  KytAPIFieldReference beneficiary;
  beneficiary.setName("SW59");
  beneficiary.setPosition(1);
  beneficiary.setSubfield("0");
  int status = 0;
  KytAPIMessageManipulationReport report;
  ASSERT_EQ(static_cast<KytAPIMessageProcessing*>(handle)->eraseMessageData(
                status, KytAPIMessageProcessing::bodyPart, beneficiary, report),
            1)
      << status;
  length = sizeof error;
  EXPECT_EQ(c_checkMessage(handle, error, &length), 0);
  ASSERT_GT(length, 0u);
  const std::string errors(error, std::min<std::size_t>(length, sizeof error));
  EXPECT_NE(errors.find("KYT2112E: The mandatory field SW59 is missing."), std::string::npos)
      << errors;
  EXPECT_EQ(errors.find("SW20"), std::string::npos) << errors;

  // The sample without beneficiary is refused where field 59 should stand.
  const std::string without = fileText(sourceDir() + "/sample/messages/MT103-no-beneficiary.fin");
  ASSERT_FALSE(without.empty());
  EXPECT_EQ(c_mapFromNet(handle, without.c_str(), "", error, sizeof error), 0);
  EXPECT_NE(std::string(error).find("KYT2227E"), std::string::npos) << error;
  EXPECT_NE(std::string(error).find("SW59"), std::string::npos) << error;

  // The sample messages against the check rules the tables name: the clean ones check without
  // an error, each that breaks a rule is rejected at its field (or sequence) with the rule's text.
  struct Sample {
    const char* file;
    const char* field; // empty: no error
    const char* text;
  } const samples[] = {
      {"MT103.fin", "", ""},
      {"MT940.fin", "", ""},
      {"MT103-T26-double-slash.fin", "SW20", "KYT8040E: T26: "},
      {"MT940-T26-leading-slash.fin", "SW21", "KYT8040E: T26: "},
      {"MT103-charges-ben.fin", "", ""},
      {"MT103-charges-ben-without-71F.fin", "rs", "KYT8102E: E15: "},
  };
  for (const Sample& sample : samples) {
    SCOPED_TRACE(sample.file);
    const std::string message = fileText(sourceDir() + "/sample/messages/" + sample.file);
    ASSERT_EQ(c_mapFromNet(handle, message.c_str(), "", error, sizeof error), 1) << error;
    length = sizeof error;
    EXPECT_EQ(c_checkMessage(handle, error, &length), 0);
    const std::string found(error, std::min<std::size_t>(length, sizeof error));
    if (*sample.field == '\0') {
      EXPECT_EQ(found, "");
      continue;
    }
    EXPECT_NE(found.find(sample.field), std::string::npos) << found;
    EXPECT_NE(found.find(sample.text), std::string::npos) << found;
  }

  c_destroy(handle);
  EXPECT_EQ(c_terminateInSharedMemory(rules, error, sizeof error), 1) << error;
}

// The local server's seeded messages and templates on the client's road: fetched from the real
// server program over the local connection, mapped whole through the sample rules (body, related
// data, envelopes), checked, and mapped back to the very texts the server gave.
TEST_F(BatchInstallation, EverySeededMessageMapsWholeChecksCleanAndComesBack) {
  onTheRoad([&](KytAPIMessageProcessing& p, KytAPIServer* server) {
    std::size_t messages = 0;
    for (const char* function : {"REPAIR", "VERIFY", "AUTHOR", "OUTBOX"}) {
      KytAPIMessageList list(server);
      KytAPIItemList functions;
      functions.add(HString(function));
      list.setFunctions(functions).setMaxNumber(50);
      list.initiate();
      ASSERT_EQ(list.initiated(), 1) << function;
      std::vector<std::string> ids;
      for (const KytAPIMessageListEntry& e : list.messages()) ids.push_back(e.messageId().std());
      list.release();
      for (const std::string& id : ids) {
        KytAPIMessageQueueing q(server, function, HString(id));
        q.retrieve(NOLOCK);
        KytAPIMessage got = q.message();
        ASSERT_FALSE(got.relatedData().isEmpty()) << id;
        EXPECT_EQ(road(p, got), "") << function << " " << id << " " << got.type().std();
        // The server's related data are mapped into the related-data part, whose reference is
        // the message's id and whose printed flag the print test reads.
        EXPECT_EQ(p.messageReference(), HString(id)) << id;
        EXPECT_EQ(relatedItem(p, "MRDPRINT"), "0") << id;
        EXPECT_EQ(relatedItem(p, "MRDUSER"), "SAMPLE  ") << id;
        ++messages;
      }
    }
    EXPECT_EQ(messages, 7u);

    std::size_t templates = 0;
    for (auto [function, id] : {std::pair{"CREATE", "PAYEUR"},
                                {"CREATE", "COVER"},
                                {"CREATE", "TLXADV"},
                                {"REPAIR", "RETURN"}}) {
      KytAPITemplate t(server, function, id);
      t.retrieve(NOLOCK);
      EXPECT_EQ(road(p, t.message()), "") << function << " " << id;
      ++templates;
    }
    EXPECT_EQ(templates, 4u);
  });
}

// An MT 103 created for the sample user takes the user's logical terminal as its sender; the
// receiver's nickname de-edits to its BIC and the address expands to the correspondent's name,
// and the telex envelope fills from the correspondents of both header addresses, all from the
// local server's reference data.
TEST_F(BatchInstallation, ACreatedTransferTakesItsAddressesFromTheReferenceData) {
  std::ofstream(dir_.file("server/server.conf"))
      << "exit_directory = " << buildDir()
      << "/share/kyt/sample/server/exits\nexit_library=qorclux\nexit_library=qor2lux\n";
  onTheRoad([&](KytAPIMessageProcessing& p, KytAPIServer*) {
    HString error;
    ASSERT_EQ(p.createMessage("SWIFTC1", "103", "", "", error, "", nullptr), 1) << error;
    auto header = [](const char* name, int dataArea, const char* subfield) {
      KytAPIFieldReference reference;
      reference.setName(name);
      reference.setPosition(1);
      reference.setDataArea(dataArea);
      reference.setSubfield(subfield);
      return reference;
    };
    auto read = [&](const HString& part, const char* name, int dataArea = 1,
                    const char* subfield = "1") {
      KytAPIFieldReference reference = header(name, dataArea, subfield);
      int status = 0;
      KytAPIMessageManipulationReport report;
      HString value;
      if (!p.readMessageData(status, part, reference, report, value))
        return "not read: " + std::to_string(status);
      return value.std();
    };
    const HString body = KytAPIMessageProcessing::bodyPart;
    EXPECT_EQ(read(body, "SWAH", 1, "2"), "103");
    // The header defaults set the sender's logical terminal from the signed-on user's origin,
    // which the header's check takes as it stands.
    EXPECT_EQ(read(body, "SWBH", 1, "3"), "SAMPBEBBAXXX");
    KytAPIMPMessageErrorList errors;
    p.checkMessagePart(body, errors, nullptr);
    for (const KytAPIMPMessageError& e : errors)
      EXPECT_FALSE(e.fieldReference().name() == "SWBH" && e.fieldReference().subfield() == "3")
          << e.errorMessage().std();

    // The receiver typed as the local server's nickname of the German bank.
    HString receiver = "SAMPDE";
    int refill = 0;
    int rebuild = 0;
    ASSERT_EQ(KytXEdit(1, "", p, body, 1, receiver, header("SWAH", 1, "3"), 1, 12, error, refill,
                       rebuild),
              1)
        << error;
    EXPECT_EQ(receiver.std(), "SAMPDEFFXXXX");
    KytAPIFieldReference address = header("SWAH", 1, "3");
    int status = 0;
    KytAPIMessageManipulationReport report;
    ASSERT_EQ(p.writeMessageData(status, body, address, report, receiver), 1) << status;
    HSequence<HString> lines;
    ASSERT_EQ(KytXExpansion(1, "", p, body, receiver, address, lines, error), 1) << error;
    std::vector<std::string> name;
    for (const HString& line : lines) name.push_back(line.std());
    EXPECT_EQ(name, (std::vector<std::string>{"SAMPLE BANK GERMANY", "FRANKFURT BRANCH"}));

    // The telex envelope of the message, filled by its default setting exit.
    ASSERT_EQ(p.createEnvelope("envTelex", error, nullptr), 1) << error;
    const HString envelope = "KytMPEnvenvTelex";
    int returnCode = 0;
    ASSERT_EQ(KytXDefaultSetting(1, "", p, envelope, header("MTLXID", 1, "1"), error, returnCode),
              1)
        << error;
    EXPECT_EQ(read(envelope, "MTLXID"), "envTelex");
    EXPECT_EQ(read(envelope, "MTXFRADD", 1), "SAMPLE BANK");
    EXPECT_EQ(read(envelope, "MTXFRADD", 2), "TREASURY");
    EXPECT_EQ(read(envelope, "MTXTOBIC"), "SAMPDEFFXXX");
    EXPECT_EQ(read(envelope, "MTXPRIOR"), "N");
    EXPECT_EQ(read(envelope, "MTXSDATE").size(), 8u);
  });
}

// A seeded message's related data changed on the client's road: the message status written
// through the sample rules, mapped back to network text and replaced on the host; the store
// keeps the new ":MOK:" word and the next fetch maps it back into the same field.
TEST_F(BatchInstallation, AReplacedRelatedDataWithANewStatusWordReachesTheStore) {
  onTheRoad([&](KytAPIMessageProcessing& p, KytAPIServer* server) {
    KytAPIMessageList list(server);
    KytAPIItemList functions;
    functions.add(HString("REPAIR"));
    list.setFunctions(functions).setMaxNumber(1);
    list.initiate();
    ASSERT_EQ(list.initiated(), 1);
    ASSERT_FALSE(list.messages().isEmpty());
    const HString id = list.messages().begin()->messageId();
    list.release();

    KytAPIMessageQueueing q(server, "REPAIR", id);
    q.setAuditInfo(KytAPIAuditInfo("KYTMAIN", "SAMPBEBBXXX", "Edit", "Status"));
    q.retrieve(LOCK);
    const KytAPIMessage got = q.message();
    ASSERT_EQ(road(p, got), "");
    ASSERT_EQ(got.relatedData().std().find(":MOK:CHECKED"), std::string::npos);

    KytAPIFieldReference reference;
    reference.setName("MRDMOK");
    reference.setPosition(1);
    reference.setDataArea(1);
    reference.setSubfield("1");
    KytAPIMessageManipulationReport report;
    int status = 0;
    ASSERT_EQ(p.writeMessageData(status, KytAPIMessageProcessing::relatedDataPart, reference,
                                 report, "CHECKED"),
              1)
        << "status " << status;
    HString related, mapError;
    ASSERT_EQ(p.mapMessagePartToNet(KytAPIMessageProcessing::relatedDataPart, "", related, mapError,
                                    nullptr),
              1)
        << mapError.std();
    ASSERT_NE(related.std().find(":MOK:CHECKED"), std::string::npos) << related.std();

    q.setMessage(KytAPIMessage(got.body(), related, got.envelopes(), got.application(),
                               got.category(), got.type()));
    q.replace(NOROUTE);
    ASSERT_EQ(q.done(), 1);
    ASSERT_EQ(q.state(), KytAPIMessageQueueing::stored);

    KytAPIMessageQueueing again(server, "REPAIR", id);
    again.retrieve(NOLOCK);
    const KytAPIMessage stored = again.message();
    EXPECT_NE(stored.relatedData().std().find(":MOK:CHECKED"), std::string::npos)
        << stored.relatedData().std();
    EXPECT_EQ(stored.body(), got.body());
    EXPECT_EQ(road(p, stored), "");
    EXPECT_EQ(relatedItem(p, "MRDMOK"), "CHECKED");
  });
}
