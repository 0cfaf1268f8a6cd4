// The exits that bring the host's correspondents into a message: the address de-edits, the
// expansion, the telex envelope and sender defaults, with the caches filled as the host would
// have answered (the host's own answers are covered with the caches).
#include "ReferenceDataFixture.h"

#include <kytrulex/CorrespondentExits.h>
#include <kytrulex/EditExit.h>
#include <kytrulex/KytMReferenceData.h>

#include <kytproc/KytAPIActivityWindowRunner.h>
#include <kytproc/KytAPIMPUserExitAnchor.h>
#include <kytproc/KytAPIMPUserExitAnchorList.h>

#include <kytconn/KytAPIServer.h>
#include <kytconn/KytAPIUser.h>
#include <kytprim/Literals.h>
#include <kytprim/RuleExits.h>

#include <testkit/ConnectedServerStandIn.h>
#include <testkit/StandInUser.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

using namespace rulex_test;

// Stands in for the activity window: it always says that none is open, and it keeps the warning
// texts in the order they were raised, so that a test can compare the whole list and not just a
// count.
class WarningWindow : public KytAPIActivityWindowRunner {
public:
  bool activityWindowOpen() const override { return false; }
  HString showModally(KytAPIUserExit&, const HString&) override { return "not asked here"; }
  void showWarning(const HString& text) override { warnings.push_back(text.std()); }
  std::vector<std::string> warnings;
};

// Adds a related-data set and a user to the recording processing object. Both are plain pointers
// that it does not own, null unless a test sets them. A test that points them at a local must set
// them back to null before that local dies.
class Correspondents : public Processing {
public:
  HSet<HString>* queueRelatedData() override { return related_; }
  KytAPIUser* user() const override { return user_; }
  HSet<HString>* related_ = nullptr;
  KytAPIUser* user_ = nullptr;
};

HSequence<HString> linesOf(std::vector<const char*> lines) {
  HSequence<HString> out;
  for (const char* line : lines) out.add(line);
  return out;
}

// Turns the lines into standard strings, so that one comparison covers their number, their order
// and their exact text.
std::vector<std::string> plain(const HSequence<HString>& lines) {
  std::vector<std::string> out;
  for (const HString& line : lines) out.push_back(line.std());
  return out;
}

// What the expansion answers when it has no name for an address. The tests compare both lines
// character by character, asterisks and blanks included.
const std::vector<std::string> notFound = {"********* Address not found in",
                                           "********* SWIFT correspondents file"};

class CorrespondentExitsTest : public RuleExitTest {
protected:
  // The base class is set up first. Then the processing object gets its server, anchor list and
  // window, and the caches behind the anchors are filled. A test that needs one of them missing
  // sets the pointer to null or swaps it.
  void SetUp() override {
    RuleExitTest::SetUp();
    processing.server_ = &server_;
    processing.anchors_ = &anchors;
    processing.window_ = &window;
    KytMCorrespondentList& correspondents = correspondentListOf(anchors);
    // The two line lists differ so that a test can tell which one was used: the expansion gives
    // "BANK ONE AG" from the first, the telex address gives "BANK ONE" from the second,
    // upper-cased. The empty third and fifth arguments lead to MTXNUM2 and MTXANSB2 being erased.
    correspondents.add(new KytMCorrespondent(
        "BANKDEFFXXX", "411111", "", "bank d", "", "L1", "n",
        linesOf({"BANK ONE AG", "FRANKFURT"}), linesOf({"bank one", "telex dept"}), 1));
    correspondents.add(new KytMCorrespondent("SAMPBEBBXXX", "", "", "", "", "", "",
                                             linesOf({"SAMPLE BANK"}),
                                             linesOf({"sample bank", "brussels"}), 1));
    // Holds five address lines, one more than the four that the telex test fills beforehand, and a
    // value for each of the five telex details.
    correspondents.add(new KytMCorrespondent(
        "FIVELINEXXX", "1", "2", "a", "b", "c", "", linesOf({"FIVE"}),
        linesOf({"l1", "l2", "l3", "l4", "l5"}), 1));
    // A last argument of 0 marks an address that was asked for and not found. The expansion then
    // gives the not-found lines, and the telex edit erases the address but keeps the other
    // details.
    correspondents.add(new KytMCorrespondent("UNKNXXXXXXX", "", "", "", "", "", "",
                                             HSequence<HString>(), HSequence<HString>(), 0));
    KytMNicknameList& nicknames = nicknameListOf(anchors);
    // BANK1 leads to a BIC of 11 characters and BANKONE to one of 8. The pair shows both the cut
    // to 8 characters outside the header and the completion to 12 in it.
    nicknames.add(new KytMNickname("BANK1", "BANKDEFFXXX", 1));
    nicknames.add(new KytMNickname("BANKONE", "BANKDEFF", 1));
    nicknames.add(new KytMNickname("LONGNICKNAME", "BANKDEFF", 1));
    // Codes the host was asked about and that are no nicknames.
    for (const char* code : {"BANKDEFF", "BANKDEFFABC", "BANKDEFF1", "BANKDEFF12", "BANKDEFFAABC",
                             "BANKSUSP", "BANKNONE"})
      nicknames.add(new KytMNickname(code, "", 0));
    // The terminal address as a whole is held as not found. An expansion that kept the ninth
    // character would end here, whereas dropping the "A" leads to BANKDEFFXXX and its name.
    correspondents.add(new KytMCorrespondent("BANKDEFFAXXX", "", "", "", "", "", "",
                                             HSequence<HString>(), HSequence<HString>(), 0));
    KytMAuthenticationInfoList& relationships = authenticationInfoListOf(anchors, 1);
    // Relationships are held for pairs of 8-character BICs, sender first. The last two numbers
    // choose the outcome: 1, 0 gives no warning, 1, 1 gives the suspended warning 2643, and 0, 0
    // gives the missing warning 2640.
    relationships.add(new KytMAuthenticationInfo("SAMPBEBB", "BANKDEFF", 1, 0));
    relationships.add(new KytMAuthenticationInfo("SAMPBEBB", "BANKSUSP", 1, 1));
    relationships.add(new KytMAuthenticationInfo("SAMPBEBB", "BANKNONE", 0, 0));
  }
  void TearDown() override {
    anchors.terminateAnchorList();
    RuleExitTest::TearDown();
  }

  // Runs one edit exit, which changes the value in place. The error text is cleared before the
  // call, so what it holds afterwards comes from this call. The refill and rebuild answers are not
  // handed on.
  int deEdit(int exitNumber, const char* field, HString& value,
             const char* part = "KytMPBody") {
    int refill = 0;
    int rebuild = 0;
    error = HString();
    return KytXEdit(exitNumber, "", processing.processing(), part, 1, value,
                    fieldReference(field), 0, 20, error, refill, rebuild);
  }
  // Takes the processing object as a parameter, so that a test can also expand against one without
  // a server or with an empty anchor list. The lines are passed in as they are, because what
  // happens to lines already held is part of what is tested.
  int expand(int exitNumber, const char* field, const HString& value, HSequence<HString>& lines,
             RecordingProcessing& target) {
    error = HString();
    return KytXExpansion(exitNumber, "", target.processing(), "KytMPBody", value,
                         fieldReference(field), lines, error);
  }
  // The field reference is MTLXID for any exit number. Exit 2 still writes SWBH, so the target of
  // the defaults comes from the exit and not from this reference.
  int setDefaults(int exitNumber, RecordingProcessing& target, const char* part = telexPart) {
    error = HString();
    // An arbitrary value that the exit must leave alone. It is checked after each call made
    // through this helper, whichever way the customer exit answers.
    int returnCode = 7;
    int result = KytXDefaultSetting(exitNumber, "", target.processing(), part,
                                    fieldReference("MTLXID"), error, returnCode);
    EXPECT_EQ(returnCode, 7);
    return result;
  }
  // Gives the local date as eight digits, year first, which is the form expected in MTXSDATE. It
  // must be local time and not UTC, or the two could differ near midnight.
  static std::string today() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y%m%d", &local);
    return text;
  }
  static constexpr const char* telexPart = "KytMPEnvenvTelex";

  // The processing object keeps pointers to the server, the anchor list and the window. Members
  // are destroyed in reverse order of declaration, so these three must stay declared before it.
  testkit::ConnectedServerStandIn server_{"WS01", "SERVER1"};
  KytAPIMPUserExitAnchorList anchors;
  WarningWindow window;
  Correspondents processing;
  HString error;
};

struct AddressCase {
  const char* field;
  const char* typed;
  const char* want;
};

TEST_F(CorrespondentExitsTest, NicknamesAndCompletionsByFieldAndLength) {
  const AddressCase cases[] = {
      // Outside the header addresses a nickname gives the first 8 characters of its BIC.
      {"SW57", "BANK1", "BANKDEFF"},
      {"SW99", "BANK1", "BANKDEFF"},
      {"SW099", "BANK1", "BANKDEFF"},
      {"SW57", "BANKONE", "BANKDEFF"},
      {"SW57", "BANKDEFFABC", "BANKDEFFABC"},
      // Header addresses take the whole BIC and are completed to a logical terminal.
      {"SW100", "BANK1", "BANKDEFFXXXX"},
      {"SW999", "BANKDEFF", "BANKDEFFXXXX"},
      {"SW99A", "BANKDEFF", "BANKDEFF"},
      {"SWAH", "BANK1", "BANKDEFFXXXX"},
      {"SWAH", "BANKONE", "BANKDEFFXXXX"},
      {"SWAH", "BANKDEFF1", "BANKDEFF1XXX"},
      {"SWAH", "BANKDEFF12", "BANKDEFF12"},
      {"SWAH", "BANKDEFFABC", "BANKDEFFXABC"},
      {"SWAH", "BANKDEFFAABC", "BANKDEFFAABC"},
      // A nickname longer than its BIC stays as typed, and is not completed.
      {"SWAH", "LONGNICKNAME", "LONGNICKNAME"},
      {"SWBH", "BANKONE", "BANKDEFF"},
  };
  // In SWAH the length decides. Eight characters get "XXXX", nine get "XXX", and eleven get an "X"
  // as ninth character, so BANKDEFFABC becomes BANKDEFFXABC. Ten and twelve stay as typed.
  for (const AddressCase& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + c.typed);
    HString value = c.typed;
    EXPECT_EQ(deEdit(1, c.field, value), 1);
    EXPECT_EQ(value, c.want);
  }
  // No sender's terminal has been put into the message, so the receivers typed into SWAH are not
  // checked for a relationship and raise no warning.
  EXPECT_TRUE(window.warnings.empty());
}

TEST_F(CorrespondentExitsTest, WholeBicSettingGivesTheWholeBicInAnyField) {
  // The environment variable is set in the child process of the death test and cannot reach other
  // tests. The threadsafe style starts the test program afresh for that child, so nothing read
  // earlier in the parent carries over. The child reports its result through its exit code.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        setenv(edit_setting::autoFillBic, "yes", 1);
        HString value = "BANK1";
        const int result = deEdit(1, "SW57", value);
        _exit(result == 1 && value == "BANKDEFFXXX" ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

struct RelationshipCase {
  const char* receiver;
  bool checksTemplate;
  bool window;
  std::vector<std::string> warnings;
};

TEST_F(CorrespondentExitsTest, ReceiverIsCheckedForAnAuthenticationRelationship) {
  // The warnings name the BIC with 11 characters, although 8 were typed and the field ends up with
  // 12: BANKNONE is reported as BANKNONEXXX and stored as BANKNONEXXXX.
  const std::string missing = getErrorMessage("kytswift", 2640, {"BANKNONEXXX"}).std();
  const std::string suspended = getErrorMessage("kytswift", 2643, {"BANKSUSPXXX"}).std();
  const RelationshipCase cases[] = {
      {"BANKDEFF", false, true, {}},
      {"BANKSUSP", false, true, {suspended}},
      {"BANKNONE", false, true, {missing}},
      {"BANKNONE", true, true, {}},
      {"BANKNONE", false, false, {}},
  };
  // The sender's terminal is the third subfield of SWBH. Its first 8 characters, SAMPBEBB, are the
  // sender in the cached relationships.
  processing.put("KytMPBody SWBH 1 0 1 3", "SAMPBEBBAXXX");
  for (const RelationshipCase& c : cases) {
    SCOPED_TRACE(std::string(c.receiver) + (c.checksTemplate ? " template" : "") +
                 (c.window ? "" : " no window"));
    HSet<HString> related;
    if (c.checksTemplate) related.add("KytMActCheckTemplate");
    processing.related_ = &related;
    processing.window_ = c.window ? &window : nullptr;
    window.warnings.clear();
    HString value = c.receiver;
    // A warning does not refuse the value: the exit still returns 1 and completes the receiver,
    // with or without a relationship.
    EXPECT_EQ(deEdit(1, "SWAH", value), 1);
    EXPECT_EQ(value, HString(c.receiver) + "XXXX");
    EXPECT_EQ(window.warnings, c.warnings);
    // The set is local to this turn of the loop, so the pointer must be dropped before the turn
    // ends.
    processing.related_ = nullptr;
  }
  // No sender's terminal to check with: no check.
  processing.items.clear();
  window.warnings.clear();
  // The last case took the window away. It has to be back here, or the empty warning list would
  // prove nothing about the missing sender.
  processing.window_ = &window;
  HString value = "BANKNONE";
  EXPECT_EQ(deEdit(1, "SWAH", value), 1);
  EXPECT_TRUE(window.warnings.empty());
}

TEST_F(CorrespondentExitsTest, TelexDetailsFollowTheReceiverBic) {
  const char* part = "KytMPEnvenvTelex";
  // Fills nine items: four address lines, counted by the third number of the key, and five single
  // details. Each step starts from these to show what the exit erases.
  auto putAll = [this, part] {
    for (int line = 1; line <= 4; ++line)
      processing.put(std::string(part) + " MTXTOADD 1 0 " + std::to_string(line) + " 1", "old");
    for (const char* field : {"MTXNUM1", "MTXNUM2", "MTXANSB1", "MTXANSB2", "MTXLINEN"})
      processing.put(std::string(part) + " " + field + " 1 0 1 1", "old");
  };
  // Empty: all the telex fields go.
  putAll();
  HString value;
  EXPECT_EQ(deEdit(7, "MTXTOBIC", value, part), 1);
  EXPECT_TRUE(processing.items.empty());

  // Unknown: only the address goes; the value stays as typed.
  putAll();
  value = "UNKNXXXXXXX";
  EXPECT_EQ(deEdit(7, "MTXTOBIC", value, part), 1);
  EXPECT_EQ(value, "UNKNXXXXXXX");
  // Nine items less the four address lines leaves the five details.
  EXPECT_EQ(processing.items.size(), 5u);
  EXPECT_TRUE(processing.writes.empty());

  // Known through a nickname: the BIC, the address upper-cased, details written or erased.
  putAll();
  value = "BANK1";
  EXPECT_EQ(deEdit(7, "MTXTOBIC", value, part), 1);
  EXPECT_EQ(value, "BANKDEFFXXX");
  const std::string at = std::string(part) + " ";
  // Just the address is upper-cased by this exit; the answerback stays "bank d". The envelope
  // defaults write the same value as "BANK D".
  EXPECT_EQ(processing.writes,
            (std::vector<std::string>{at + "MTXTOADD 1 0 1 1 = BANK ONE",
                                      at + "MTXTOADD 1 0 2 1 = TELEX DEPT",
                                      at + "MTXNUM1 1 0 1 1 = 411111",
                                      at + "MTXANSB1 1 0 1 1 = bank d",
                                      at + "MTXLINEN 1 0 1 1 = L1"}));
  EXPECT_EQ(processing.items.count(at + "MTXNUM2 1 0 1 1"), 0u);
  EXPECT_EQ(processing.items.count(at + "MTXTOADD 1 0 3 1"), 0u);

  // Five lines: the fifth is written too (a field without it refuses it quietly).
  processing.writes.clear();
  processing.failingWrites.insert(at + "MTXTOADD 1 0 5 1");
  value = "FIVELINEXXX";
  EXPECT_EQ(deEdit(7, "MTXTOBIC", value, part), 1);
  // A refused write is not recorded, so four address lines and five details are counted.
  EXPECT_EQ(processing.writes.size(), 4u + 5u);

  // Without a server only the address goes.
  processing.server_ = nullptr;
  processing.writes.clear();
  value = "BANK1";
  EXPECT_EQ(deEdit(7, "MTXTOBIC", value, part), 1);
  // The nickname is not resolved either, although the cache holds it.
  EXPECT_EQ(value, "BANK1");
  EXPECT_TRUE(processing.writes.empty());
}

// A server object whose connection is gone is asked nothing: the exits go on as without one.
TEST_F(CorrespondentExitsTest, AServerWithoutConnectionCountsAsNone) {
  KytAPIServer detached("WS01", "SERVER1");
  processing.server_ = &detached;
  HSequence<HString> lines;
  // The cache does hold this bank's name, but the connection is checked first, so the not-found
  // lines come back.
  EXPECT_EQ(expand(1, "SWAH", "BANKDEFFAXXX", lines, processing), 1);
  EXPECT_EQ(plain(lines), notFound);
  HString value = "BANK1";
  EXPECT_EQ(deEdit(1, "SWAH", value, "KytMPBody"), 1);
  EXPECT_EQ(value, "BANK1") << "no nickname lookup";
  EXPECT_EQ(deEdit(7, "MTXTOBIC", value, "KytMPEnvenvTelex"), 1);
  EXPECT_EQ(value, "BANK1");
}

TEST_F(CorrespondentExitsTest, ExpansionGivesTheNameLines) {
  // A name that is found replaces the lines already held, so "held before" must be gone
  // afterwards. The not-found lines are added behind them instead, as the case without a server
  // shows further down.
  HSequence<HString> lines = linesOf({"held before"});
  EXPECT_EQ(expand(1, "SWAH", "BANKDEFFAXXX", lines, processing), 1);
  EXPECT_EQ(plain(lines), (std::vector<std::string>{"BANK ONE AG", "FRANKFURT"}));
  // A terminal address loses its ninth character in whichever field it stands, the receiver's
  // as the operator types it too.
  for (const char* field : {"SW100", "SW57", "SWBH", ""}) {
    SCOPED_TRACE(field);
    lines = HSequence<HString>();
    EXPECT_EQ(expand(1, field, "BANKDEFFAXXX", lines, processing), 1);
    EXPECT_EQ(plain(lines), (std::vector<std::string>{"BANK ONE AG", "FRANKFURT"}));
  }
  lines = HSequence<HString>();
  EXPECT_EQ(expand(1, "SW57", "BANK1", lines, processing), 1);
  EXPECT_EQ(plain(lines).front(), "BANK ONE AG");
  lines = HSequence<HString>();
  EXPECT_EQ(expand(1, "SWAH", "UNKNXXXXXXX", lines, processing), 1);
  EXPECT_EQ(plain(lines), notFound);

  // Without a server the not-found lines follow what was there.
  lines = linesOf({"held before"});
  EXPECT_EQ(expand(1, "SWAH", "BANKDEFFXXX", lines, fake_), 1);
  std::vector<std::string> want = {"held before"};
  want.insert(want.end(), notFound.begin(), notFound.end());
  EXPECT_EQ(plain(lines), want);

  // Empty: nothing asked, no anchor made.
  Processing fresh;
  // An anchor list of its own, still empty. Had the exit looked for a cache before testing for the
  // empty value, an anchor would have been left in it.
  KytAPIMPUserExitAnchorList none;
  fresh.server_ = &server_;
  fresh.anchors_ = &none;
  lines = HSequence<HString>();
  EXPECT_EQ(expand(1, "SWAH", "", lines, fresh), 1);
  EXPECT_EQ(lines.numberOfElements(), 0u);
  EXPECT_EQ(none.numberOfElements(), 0u);

  // The expansion knows exit 1. Another number returns 0 with a message that names the number.
  EXPECT_EQ(expand(2, "SWAH", "BANKDEFFXXX", lines, processing), 0);
  EXPECT_EQ(error, getErrorMessage("kytmp", 2158, {"2"}));
}

TEST_F(CorrespondentExitsTest, TelexEnvelopeOfANonSwiftMessage) {
  processing.put("KytMPBody category 0 0 0 0", "GENERAL");
  EXPECT_EQ(setDefaults(1, processing), 1);
  const std::string at = std::string(telexPart) + " ";
  // The order counts here as well as the values, since the recorded writes are compared as one
  // list.
  EXPECT_EQ(processing.writes, (std::vector<std::string>{
                                   at + "MTLXID 1 0 1 1 = envTelex",
                                   at + "MTXSDATE 1 0 1 1 = " + today(),
                                   at + "MTXPRIOR 1 0 1 1 = N",
                                   at + "MTXTKCAL 1 0 1 1 = Y",
                               }));
  // A SWIFT message without its application header: only the id.
  processing.writes.clear();
  // Replaces the category put before. There is still no SWAH item, so the exit stops after the id
  // and nevertheless returns 1.
  processing.put("KytMPBody category 0 0 0 0", "SWIFTC1");
  EXPECT_EQ(setDefaults(1, processing), 1);
  EXPECT_EQ(processing.writes, std::vector<std::string>{at + "MTLXID 1 0 1 1 = envTelex"});
}

TEST_F(CorrespondentExitsTest, TelexEnvelopeFromTheHeaderCorrespondents) {
  processing.put("KytMPBody category 0 0 0 0", "SWIFTC1");
  processing.put("KytMPBody SWAH 1 0 1 1", "2");
  processing.put("KytMPBody SWBH 1 0 1 3", "SAMPBEBBAXXX");
  // Both terminal addresses lose their ninth character before the lookup: BANKDEFFAXXX is found as
  // BANKDEFFXXX, which is also what goes into MTXTOBIC, and SAMPBEBBAXXX is found as SAMPBEBBXXX.
  processing.put("KytMPBody SWAH 1 0 1 3", "BANKDEFFAXXX");
  processing.put("KytMPBody SW20 1 0 1 1", "ref-1");
  EXPECT_EQ(setDefaults(1, processing), 1);
  const std::string at = std::string(telexPart) + " ";
  // Everything taken from the correspondents or the message is upper-cased, the reference "ref-1"
  // included. Empty details, such as the second number, are not written at all.
  EXPECT_EQ(processing.writes, (std::vector<std::string>{
                                   at + "MTLXID 1 0 1 1 = envTelex",
                                   at + "MTXFRADD 1 0 1 1 = SAMPLE BANK",
                                   at + "MTXFRADD 1 0 2 1 = BRUSSELS",
                                   at + "MTXTOBIC 1 0 1 1 = BANKDEFFXXX",
                                   at + "MTXTOADD 1 0 1 1 = BANK ONE",
                                   at + "MTXTOADD 1 0 2 1 = TELEX DEPT",
                                   at + "MTXNUM1 1 0 1 1 = 411111",
                                   at + "MTXANSB1 1 0 1 1 = BANK D",
                                   at + "MTXLINEN 1 0 1 1 = L1",
                                   at + "MTXREFER 1 0 1 1 = REF-1",
                                   at + "MTXTKCAL 1 0 1 1 = N",
                                   at + "MTXSDATE 1 0 1 1 = " + today(),
                                   at + "MTXPRIOR 1 0 1 1 = N",
                               }));

  // A short receiver is padded; unreadable sender; no server: no correspondent at all.
  processing.writes.clear();
  processing.server_ = nullptr;
  // Eight characters are filled with three blanks to the 11 of a BIC. MTXTKCAL turns from "N" to
  // "Y" here, and no reference is written although SW20 still holds one.
  processing.put("KytMPBody SWAH 1 0 1 3", "BANKDEFF");
  // The failed read of the sender costs just its address lines; the exit goes on with the receiver
  // and returns 1.
  processing.failingReads.insert("SWBH");
  EXPECT_EQ(setDefaults(1, processing), 1);
  EXPECT_EQ(processing.writes, (std::vector<std::string>{
                                   at + "MTLXID 1 0 1 1 = envTelex",
                                   at + "MTXTOBIC 1 0 1 1 = BANKDEFF   ",
                                   at + "MTXTKCAL 1 0 1 1 = Y",
                                   at + "MTXSDATE 1 0 1 1 = " + today(),
                                   at + "MTXPRIOR 1 0 1 1 = N",
                               }));
}

struct OriginCase {
  const char* origin; // null: no user
  bool signedOn;
  int result;
  const char* written; // null: nothing
};

// A user not signed on (the batch road) leaves the sender to the message: a received one carries
// its own. A processing object without a user has no origin to give.
TEST_F(CorrespondentExitsTest, SenderTerminalFromTheUsersOrigin) {
  // An origin of 9 characters gets "XXX", one of 10 stays as it is, and one of 13 is cut to 12. An
  // empty origin fails with message 2594 when the user is signed on, whereas a user not signed on
  // gives success with nothing written.
  const OriginCase cases[] = {
      {"SAMPBEBBA", true, 1, "SAMPBEBBAXXX"},    {"SAMPBEBBA1", true, 1, "SAMPBEBBA1"},
      {"SAMPBEBBAXXX", true, 1, "SAMPBEBBAXXX"}, {"SAMPBEBBAXXX9", true, 1, "SAMPBEBBAXXX"},
      {"", true, 0, nullptr},                    {"SAMPBEBBAXXX", false, 1, nullptr},
      {nullptr, false, 0, nullptr},
  };
  for (const OriginCase& c : cases) {
    SCOPED_TRACE(std::string(c.origin ? c.origin : "no user") +
                 (c.signedOn ? "" : ", not signed on"));
    testkit::StandInUser user(c.origin ? c.origin : "", c.signedOn);
    processing.user_ = c.origin ? &user : nullptr;
    processing.writes.clear();
    EXPECT_EQ(setDefaults(2, processing, "KytMPBody"), c.result);
    if (c.written)
      EXPECT_EQ(processing.writes,
                std::vector<std::string>{std::string("KytMPBody SWBH 1 0 1 3 = ") + c.written});
    else
      EXPECT_TRUE(processing.writes.empty());
    EXPECT_EQ(error, c.result ? HString() : getErrorMessage("kytswift", 2594));
    // The user lives for one turn of the loop, so the pointer is dropped before it goes.
    processing.user_ = nullptr;
  }
  EXPECT_EQ(setDefaults(3, processing), 0);
  EXPECT_EQ(error, getErrorMessage("kytmp", 2223, {"3"}));
  EXPECT_TRUE(processing.writes.empty());

  // A part that no processing object owns has no user either.
  error = HString();
  // Calls the exit through the table of exits, because the helper above needs a processing object
  // and this case passes null.
  const RuleExits& exits = rulesStorageExits();
  int customer = 0;
  // Null is a success with nothing set, unlike a processing object without a user, which returns 0
  // with message 2594.
  EXPECT_EQ(exits.defaultSetting(2, "", nullptr, "", KytAPIFieldReference(), error, customer), 1);
  EXPECT_EQ(error, HString());
  // An unknown number is refused even when there is no processing object.
  EXPECT_EQ(exits.defaultSetting(3, "", nullptr, "", KytAPIFieldReference(), error, customer), 0);
  EXPECT_EQ(error, getErrorMessage("kytmp", 2223, {"3"}));
}

TEST_F(CorrespondentExitsTest, CustomerAnswersPerExit) {
  struct Case {
    int answer;
    int result;
    bool builtIn;
  };
  // An answer of 0 fails the call and 1 accepts it, both without the built-in exit. With 2 and 3
  // the built-in exit runs and its own result counts, which is 1 for the data used here.
  const Case cases[] = {{0, 0, false}, {1, 1, false}, {2, 1, true}, {3, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    answer(c.answer);
    HSequence<HString> lines;
    EXPECT_EQ(expand(1, "SWAH", "BANKDEFFXXX", lines, processing), c.result);
    // Two is the number of name lines cached for BANKDEFFXXX, so the count tells whether the
    // built-in expansion ran.
    EXPECT_EQ(lines.numberOfElements(), c.builtIn ? 2u : 0u);
    processing.writes.clear();
    // With this category the built-in defaults have something to write, so an empty list of writes
    // means that they did not run.
    processing.put("KytMPBody category 0 0 0 0", "GENERAL");
    EXPECT_EQ(setDefaults(1, processing), c.result);
    EXPECT_EQ(processing.writes.empty(), !c.builtIn);
  }
}

} // namespace
