// The destination list from small transport profiles: the kinds in directory order with their
// switches, an entry of another kind and one whose fields lack their zeros, an empty directory and a broken profile.
#include "DeskFixture.h"

#include <kytdesk/KytCDestinationDirectory.h>

#include <halden/HException.h>
#include <kyttran/directory.h>

#include <cstring>

using desktest::DeskTest;

namespace {

// Runs the action and returns the text of the HException it throws. If nothing is thrown, the test
// is marked as failed and the text is empty; an exception of another type is not caught here.
// ADD_FAILURE is used because the fatal macros need a function that returns void.
HString failure(const std::function<void()>& action) {
  try {
    action();
  } catch (const HException& e) {
    return HString(e.text());
  }
  ADD_FAILURE() << "nothing thrown";
  return HString();
}

} // namespace

class DestinationDirectory : public DeskTest {};

TEST_F(DestinationDirectory, KindsInDirectoryOrderWithTheirSwitches) {
  // The last value of a row is the prompt switch. LOC leaves it out and is expected to report no
  // prompt.
  writeProfile({{"TCP", "APPTCP", "TCP/IP", "Over TCP/IP", true},
                {"LOC", "APPLOC", "LOCAL", "In process"},
                {"SNA", "APPSNA", "SNA", "Over APPC", true}});
  const kytdesk::Destinations list = kytdesk::readDestinations();
  struct Want {
    const char *nick, *application, *description;
    bool tcpip, cpic, local, prompt;
  };
  // Rows are compared by index, so these must stand in the order written to the profile above. SNA
  // is expected to show up as CPIC.
  const Want wants[] = {{"TCP", "APPTCP", "Over TCP/IP", true, false, false, true},
                        {"LOC", "APPLOC", "In process", false, false, true, false},
                        {"SNA", "APPSNA", "Over APPC", false, true, false, true}};
  // Fatal, because the loop indexes wants by the list's size and a longer list would read past the
  // array.
  ASSERT_EQ(list.size(), std::size(wants));
  for (std::size_t i = 0; i < list.size(); ++i) {
    SCOPED_TRACE(wants[i].nick);
    const KytCServerDescription& d = *list[i];
    EXPECT_EQ(d.nickName().std(), wants[i].nick);
    EXPECT_EQ(d.application().std(), wants[i].application);
    EXPECT_EQ(d.node().std(), "HOST1");
    EXPECT_EQ(d.description().std(), wants[i].description);
    EXPECT_EQ(d.isCommunicationTCPIP(), wants[i].tcpip);
    EXPECT_EQ(d.isCommunicationCPIC(), wants[i].cpic);
    EXPECT_EQ(d.isCommunicationLOCAL(), wants[i].local);
    EXPECT_EQ(d.isConversationSecurityPrompt(), wants[i].prompt);
  }
}

// Every text stays inside its own field, also when the field is full and has no zero.
TEST_F(DestinationDirectory, TextsAreReadWithinTheirFields) {
  APPL_ENTRY entry;
  // No byte of the entry is zero, and each text field gets a letter of its own, so a read that
  // runs past its field shows up as a foreign letter in the result.
  std::memset(&entry, 'X', sizeof entry);
  std::memset(entry.informal_name, 'N', sizeof entry.informal_name);
  std::memset(entry.appl_name, 'A', sizeof entry.appl_name);
  std::memset(entry.node_name, 'H', sizeof entry.node_name);
  std::memset(entry.free_form_name, 'D', sizeof entry.free_form_name);
  // A connection type that is none of the three kinds, so all three questions below must answer
  // no.
  entry.connection_type = '7';
  // 2 instead of 1 shows that the prompt switch is not tested for the value 1 alone.
  entry.cvsec_prompt = 2;
  KytCServerDescription d;
  kytdesk::fillDescription(d, entry);
  EXPECT_EQ(d.nickName().std(), std::string(9, 'N'));
  EXPECT_EQ(d.application().std(), std::string(9, 'A'));
  EXPECT_EQ(d.node().std(), std::string(9, 'H'));
  EXPECT_EQ(d.description().std(), std::string(65, 'D'));
  EXPECT_FALSE(d.isCommunicationTCPIP() || d.isCommunicationCPIC() || d.isCommunicationLOCAL());
  EXPECT_TRUE(d.isConversationSecurityPrompt());
}

TEST_F(DestinationDirectory, AnEmptyDirectoryIsMessage1805) {
  writeProfile({});
  const HString text = failure([] { kytdesk::readDestinations(); });
  // Searching backwards from position 0 can match only at the start, so this tests that the text
  // begins with the number.
  EXPECT_EQ(text.std().rfind("KYT1805E", 0), 0u) << text.std();
}

// A profile the check refuses gives message 1301, naming the directory; the transport's own lines
// go to the trace, not into the box.
TEST_F(DestinationDirectory, ABrokenProfileIsMessage1301NamingTheDirectory) {
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the directory is read.
  std::ofstream(dir_.file("kyttdts.prf")) << "LNODE\n  local_node_name = WS01\n  sa_match = maybe\n";
  const HString text = failure([] { kytdesk::readDestinations(); });
  EXPECT_EQ(text.std(), "KYT1301E The transport profile in " + dir_.path().string() +
                            "/ cannot be read, so the client lists no destinations. The client's "
                            "trace holds what the transport found wrong.");
}

TEST_F(DestinationDirectory, AKytDirThatDoesNotExistIsMessage1815) {
  const std::string missing = dir_.file("nowhere");
  // Holds for the rest of the test body; missing is declared first and so outlives it.
  testkit::ScopedEnv wrong("KYT_DIR", missing.c_str());
  const HString text = failure([] { kytdesk::readDestinations(); });
  EXPECT_EQ(text.std(), "KYT1815E The installation directory " + missing +
                            " that KYT_DIR names does not exist. Set KYT_DIR to the client's "
                            "installation directory and start the client again.");
}

TEST(DestinationErrorLines, TrimmedAndEachNonEmptyOneEndsInAComma) {
  EI_A area{};
  const std::string full(80, 'L');
  std::strncpy(area.error_lines[0], "first line   ", 80);
  std::strncpy(area.error_lines[3], "second", 80);
  std::memcpy(area.error_lines[2], "   ", 3);
  // Fills 80 characters without a zero, so the line must be read by its width: 80 letters and the
  // comma give 81 characters.
  std::memcpy(area.error_lines[4], full.data(), 80);
  const std::vector<HString> got = kytdesk::errorLines(area);
  // Blank and empty lines keep their place as empty texts, so the index of a result is still the
  // index of its line.
  ASSERT_EQ(got.size(), 5u);
  EXPECT_EQ(got[0].std(), "first line,");
  EXPECT_EQ(got[1].std(), "");
  EXPECT_EQ(got[2].std(), "");
  EXPECT_EQ(got[3].std(), "second,");
  EXPECT_EQ(got[4].std(), full + ",");
}
