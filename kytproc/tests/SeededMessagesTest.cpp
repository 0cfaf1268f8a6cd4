// The local server's seeded messages and templates on the client's road: fetched from the real
// server program over the local connection, mapped whole through the sample rules (body, related
// data, envelopes), checked, and mapped back to the very texts the server gave.
#include "c/FlatApiCalls.h"

#include <kytproc/KytAPIMPMessageError.h>
#include <kytproc/KytAPIMessageProcessing.h>
#include <kytproc/KytMPAPI.h>

#include <kytconn/KytAPIMessageList.h>
#include <kytconn/KytAPIMessageQueueing.h>
#include <kytconn/KytAPIServer.h>
#include <kytconn/KytAPITemplate.h>

#include <kytcore/KytAPIMessage.h>
#include <kytprim/Environment.h>

#include <testkit/ScopedEnv.h>
#include <testkit/ScriptedClix.h>
#include <testkit/TempDir.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>


namespace {

// The fixture gives this one value to both password variables.
constexpr char kPassword[] = "Pw4seed1";

std::string buildDir() { return std::getenv("KYT_TEST_BUILD_DIR"); }
std::string sourceDir() { return std::getenv("KYT_TEST_SOURCE_DIR"); }

// Reads in binary mode so that line ends arrive unchanged; a file that cannot be opened gives an
// empty string.
std::string fileText(const std::string& path) {
  std::stringstream text;
  text << std::ifstream(path, std::ios::binary).rdbuf();
  return text.str();
}

// An envelope's id: its header's kind word.
HString idOf(const HString& envelope) {
  // The envelope must contain ":ZANTO:", whose seven characters are skipped. The id runs up to the
  // next X'FF', or to the end of the text if there is none: ":ZANTO:RELDATA" gives "RELDATA".
  std::string text = envelope.std();
  std::size_t from = text.find(":ZANTO:") + 7;
  return HString(text.substr(from, text.find('\xFF', from) - from));
}

// An installation in a temporary KYT_DIR whose local server is created from the sample seed.
class SeededMessages : public ::testing::Test {
protected:
  SeededMessages() {
    std::string profile = fileText(sourceDir() + "/sample/kyttdts.prf");
    // The first pair spells out its type because the braced pairs after it take theirs from it.
    // Each search resumes one character past the last hit, so a name that occurs several times is
    // replaced at every place.
    for (auto [from, to] : {std::pair<std::string, std::string>{"KYTLOCAL", "NodeName"},
                            {"KYTHOST", "ApplName"}})
      for (std::size_t at = profile.find(from); at != std::string::npos;
           at = profile.find(from, at + 1))
        profile.replace(at, from.size(), to);
    // The unnamed stream is closed at the end of this statement, so the changed profile is on disk
    // before the test body starts.
    std::ofstream(dir_.file("kyttdts.prf")) << profile;
    std::filesystem::create_directories(dir_.path() / "server");
    std::filesystem::create_directories(dir_.path() / "TABLES");
    std::filesystem::copy_file(buildDir() + "/share/kyt/sample/TABLES/VOVIVIDU.QXB",
                               dir_.file("TABLES/VOVIVIDU.QXB"));
    const std::string built = buildDir() + "/lib/kyt/";
    for (const char* plugin : {"kythost.so", "qornoos.so", "KYTLBO.so", "kytcust.so"})
      std::filesystem::copy_file(built + plugin, plugins_.file(plugin));
    // The scripted program is copied under the name kytclix.so, so a load of that plug-in from the
    // temporary directory gets the scripted one.
    std::filesystem::copy_file(built + testkit::kScriptedClixProgram + ".so",
                               plugins_.file("kytclix.so"));
  }
  // A destructor's body runs before the members are destroyed, so the clear happens while the
  // variables and temporary directories still stand.
  ~SeededMessages() override { SEnvironment().clear(); }

  // What became of one host message: "" when it mapped, checked clean and each part came back
  // as the server gave it (an envelope as the client repairs it before mapping).
  std::string road(KytAPIMessageProcessing& p, const KytAPIMessage& in) {
    HString error;
    // An exception becomes a fault text like the others, so one bad message does not keep the test
    // from trying the rest.
    try {
      if (p.mapFromKytAPIMessage(in, error, nullptr) != 1)
        return "from the host message: " + error.std();
    } catch (const std::exception& e) {
      return std::string(e.what()) + " " + error.std();
    }
    std::string found;
    // The check errors of all parts are gathered before the return below, so one run shows them
    // together. Mapping back is tried only when there are none.
    for (const HString& part : parts(p)) {
      KytAPIMPMessageErrorList errors;
      p.checkMessagePart(part, errors, nullptr);
      for (const KytAPIMPMessageError& e : errors) found += e.errorMessage().std() + "; ";
    }
    if (!found.empty()) return "check: " + found;
    // Maps one part to network text and compares it whole with what is expected. The answer is
    // empty on success, and otherwise names the part with either the mapping error or the
    // differing text.
    auto back = [&](const HString& part, const HString& expected) -> std::string {
      HString text;
      if (p.mapMessagePartToNet(part, "", text, error, nullptr) != 1)
        return part.std() + " to network: " + error.std();
      return text == expected ? "" : part.std() + " comes back as " + text.std();
    };
    // The first fault is kept: each later step runs only while the fault is still empty.
    std::string fault = back(KytAPIMessageProcessing::bodyPart, in.body());
    // A message without related data has nothing to compare, so that part is left out.
    if (fault.empty() && !in.relatedData().isEmpty())
      fault = back(KytAPIMessageProcessing::relatedDataPart, in.relatedData());
    // The id cut from the mapped envelope serves twice: it completes the part name and fetches the
    // original envelope from the message. The original is put through parseAndFixEnvelope, since a
    // raw text that needed repair would differ from the result.
    for (const HString& item : p.envelopes())
      if (fault.empty())
        fault = back(HString("KytMPEnv") + idOf(item), parseAndFixEnvelope(in.envelope(idOf(item))));
    return fault;
  }

  // Names the parts to check after a mapping. The body is always listed, related data only when
  // the processing object holds that part, and then one part for each envelope.
  std::vector<HString> parts(KytAPIMessageProcessing& p) {
    std::vector<HString> names{KytAPIMessageProcessing::bodyPart};
    if (p.messagePartData(KytAPIMessageProcessing::relatedDataPart))
      names.push_back(KytAPIMessageProcessing::relatedDataPart);
    for (const HString& item : p.envelopes()) names.push_back(HString("KytMPEnv") + idOf(item));
    return names;
  }

  // The directories are declared before the variables because the variables' initialisers use
  // their paths. Members are destroyed in reverse order, so the variables go first.
  testkit::TempDir dir_;
  testkit::TempDir plugins_;
  testkit::ScopedEnv kytDir_{"KYT_DIR", (dir_.path().string() + "/").c_str()};
  testkit::ScopedEnv storePassword_{"KYT_SAMPLE_PASSWORD", kPassword};
  testkit::ScopedEnv batchPassword_{"KYT_BATCH_PASSWORD", kPassword};
  testkit::ScopedEnv pluginDir_{"KYT_PLUGIN_DIR", plugins_.path().c_str()};
  testkit::ScopedEnv clixLog_{testkit::kScriptedClixLogVariable, dir_.file("clix.log").c_str()};
};

TEST_F(SeededMessages, EverySeededMessageMapsWholeChecksCleanAndComesBack) {
  char error[512];
  void* rules = nullptr;
  ASSERT_EQ(c_initializeInSharedMemory(dir_.file("TABLES").c_str(), "VOVIVIDU.QXB", &rules, error,
                                       sizeof error),
            1)
      << error;
  // The handle is created from the rules storage, so the storage has to be initialised first and
  // ended last.
  KytMPAPIHandle handle = c_create(rules, "SAMPLE");
  ASSERT_NE(handle, nullptr);
  // The flat interface's handle is the processing object itself, so the C++ calls below work on
  // the object that c_destroy ends.
  auto& p = *static_cast<KytAPIMessageProcessing*>(handle);
  KytAPIServer* server = p.server();

  std::size_t messages = 0;
  for (const char* function : {"REPAIR", "VERIFY", "AUTHOR", "OUTBOX"}) {
    KytAPIMessageList list(server);
    KytAPIItemList functions;
    functions.add(HString(function));
    list.setFunctions(functions).setMaxNumber(50);
    list.initiate();
    ASSERT_EQ(list.initiated(), 1) << function;
    // The ids are copied out while the list is still held, because the messages are retrieved only
    // after its release.
    std::vector<std::string> ids;
    for (const KytAPIMessageListEntry& e : list.messages()) ids.push_back(e.messageId().std());
    list.release();
    for (const std::string& id : ids) {
      KytAPIMessageQueueing q(server, function, HString(id));
      q.retrieve(NOLOCK);
      KytAPIMessage got = q.message();
      ASSERT_FALSE(got.relatedData().isEmpty()) << id;
      // An expectation rather than an assertion, so the loop goes on to the remaining messages
      // after a fault.
      EXPECT_EQ(road(p, got), "") << function << " " << id << " " << got.type().std();
      // The server's related data are mapped into the related-data part, whose reference is
      // the message's id and whose printed flag the print test reads.
      EXPECT_EQ(p.messageReference(), HString(id)) << id;
      ++messages;
    }
  }
  // Without this count, empty queues would let the test pass with nothing mapped.
  EXPECT_EQ(messages, 7u);

  std::size_t templates = 0;
  // Templates are fetched by function and name. Unlike the queued messages they are not required
  // to carry related data.
  for (auto [function, id] : {std::pair{"CREATE", "PAYEUR"}, {"CREATE", "COVER"},
                              {"CREATE", "TLXADV"}, {"REPAIR", "RETURN"}}) {
    KytAPITemplate t(server, function, id);
    t.retrieve(NOLOCK);
    EXPECT_EQ(road(p, t.message()), "") << function << " " << id;
    ++templates;
  }
  EXPECT_EQ(templates, 4u);

  // The processing object goes before the rules storage it was created from.
  c_destroy(handle);
  EXPECT_EQ(c_terminateInSharedMemory(rules, error, sizeof error), 1) << error;
}

} // namespace
