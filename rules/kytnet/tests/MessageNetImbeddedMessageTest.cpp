// Imbedded messages in network text: present and absent, their separators, the nested walk of
// the determined definition under one message level more, and the nesting limit.
#include "NetFixture.h"

#include <kytnet/MessageNetImbeddedMessage.h>
#include <kytnet/NetLayoutWalk.h>
#include <kytnet/NetworkId.h>

#include <kytdefs/Message.h>
#include <kytdefs/MessageControl.h>
#include <kytdefs/MessageImbeddedMessage.h>

#include <sstream>

namespace {

using namespace nettest;

// A literal entry stands for fixed text: reading must find it at the cursor, or the walk stops
// with E2141, and writing puts it out.
RuleRecordBuilder literal(const HString& text) { return RuleRecordBuilder("544").text(text); }
// Takes up no text in these tests: its network edit ends in ImbeddingServices, which notes the
// message levels and leaves cursor and text as they are.
RuleRecordBuilder probe() { return RuleRecordBuilder("548").integer(1).lines({}); }

// The names in identify refer to the checks by name, as "MSG" does in the error cases. With none
// given and presence 0, the start separator in the text decides whether the message is there.
RuleRecordBuilder imbedded(int position, const HString& start, const HString& end, int presence,
                           const std::vector<HString>& identify = {},
                           const std::vector<RuleRecordBuilder>& checks = {}) {
  return RuleRecordBuilder("545")
      .integer(position)
      .boolean(false)
      .text("N")
      .text(start)
      .text(end)
      .raw(std::to_string(presence))
      .record(checkList(checks))
      .text("")
      .record(condition(identify));
}

RuleRecordBuilder layoutRecord(const std::vector<RuleRecordBuilder>& entries) {
  RuleRecordBuilder r("510");
  r.raw(" ").boolean(false).text("").integer(static_cast<int>(entries.size()));
  for (const RuleRecordBuilder& e : entries) r.shared(e);
  return r;
}

// One network id "N" with a layout under it. The walks below pass "N" too, so the nested
// definition is found under the same id.
RuleRecordBuilder idList(const std::vector<RuleRecordBuilder>& entries) {
  RuleRecordBuilder r("531");
  r.integer(1).code("530").text("N").integer(0).boolean(false).record(layoutRecord(entries));
  return r.integer(0);
}

// The message levels a probe entry sees: "position/RS levels" from the outermost inwards.
std::string levels(const KytAPIFieldReference& reference) {
  std::ostringstream out;
  for (const KytAPIFieldReference::MessageLevel& level : reference.messageLevel()) {
    // tellp is 0 before the first level, so blanks stand only between levels: position 3 with RS
    // level 2 gives "3/2", and a further level at position 1 without RS levels makes it "3/2 1/".
    out << (out.tellp() > 0 ? " " : "") << level.position() << "/";
    for (int n : level.RSLevel()) out << n;
  }
  return out.str();
}

// Stands in for the services that determine the imbedded message, tell its presence and run
// network edits. Each edit leaves one string in seen, so a test can tell how often and under which
// levels the probe was reached.
class ImbeddingServices : public Services {
public:
  using Services::Services;
  const CMessage* inner = nullptr;
  bool present = true;
  std::vector<std::string> seen;

  const CMessage* determinedMessage(const CMessageMessageImbeddedMessage*,
                                    const KytAPIFieldReference&, int& determined,
                                    HString&) override {
    // Set even when inner is null, which lets a test have a determination that yields no
    // definition.
    determined = 1;
    return inner;
  }
  const CMessage* messageRule(const KytAPIFieldReference::MessageLevelList& l) override {
    // Any nesting depth gets the same definition; only the empty level list, the outermost
    // message, has none.
    return l.isEmpty() ? nullptr : inner;
  }
  int query(int& status, const KytAPIFieldReference& r,
            KytAPIMessageManipulationReport& report) override {
    report = KytAPIMessageManipulationReport();
    // Only a query named "message" can report presence.
    report.setMessagePresent(present && r.name() == "message");
    status = 0;
    return 1;
  }
  int networkEditFromNet(int, const HString&, const HString&, const HString&, int&,
                         KytAPIFieldReference reference, HString&) override {
    seen.push_back(levels(reference));
    return 1;
  }
  int networkEditToNet(int, const HString&, const HString&, HString&,
                       KytAPIFieldReference reference, HString&) override {
    seen.push_back(levels(reference));
    return 1;
  }
};

class MessageNetImbeddedMessageTest : public NetTest {
protected:
  CMessageControlList* layout(const std::vector<RuleRecordBuilder>& entries) {
    return read<CMessageControlList>(layoutRecord(entries));
  }
  // Wraps the entries as a message definition to be nested, while layout() gives the bare entry
  // list that a walk starts from.
  CMessage* definition(const std::vector<RuleRecordBuilder>& entries) {
    auto* m = new CMessage;
    m->setNetworkIdList(read<CNetworkIdList>(idList(entries)));
    return m;
  }
  int fromNet(const CMessageControlList& l, const HString& text, int& cursor,
              KytAPIFieldReference reference = KytAPIFieldReference()) {
    // Error and seen are emptied before each walk, so expectations concern the last call only.
    error_ = HString();
    net_.seen.clear();
    return kytnet::mapLayoutFromNet(l, "N", text, cursor, net_, reference, error_, *outer_);
  }
  int toNet(const CMessageControlList& l, HString& text,
            KytAPIFieldReference reference = KytAPIFieldReference()) {
    error_ = HString();
    net_.seen.clear();
    return kytnet::mapLayoutToNet(l, "N", text, net_, reference, error_, *outer_);
  }
  CMessage* outer_ = new CMessage;
  testkit::FakeMessageTree data_{std::make_shared<testkit::MessageShape>()};
  ImbeddingServices net_{data_, exits_};
};

TEST_F(MessageNetImbeddedMessageTest, NestedWalkMapsUnderOneMessageLevelMore) {
  net_.inner = definition({literal("in"), probe()});
  CMessageControlList* l = layout({literal("<"), imbedded(3, "{", "}", 0), literal(">")});
  ASSERT_NE(l, nullptr);
  // The RS level set on the outer reference must turn up inside the new message level, next to the
  // entry's position 3, hence "3/2".
  KytAPIFieldReference inRS;
  inRS.RSLevel().add(2);
  int cursor = 1;
  ASSERT_EQ(fromNet(*l, "<{in}>", cursor, inRS), 1) << error_.std();
  EXPECT_EQ(net_.seen, std::vector<std::string>{"3/2"});
  HString text;
  ASSERT_EQ(toNet(*l, text, inRS), 1) << error_.std();
  EXPECT_EQ(text, "<{in}>");
  EXPECT_EQ(net_.seen, std::vector<std::string>{"3/2"});
  // Absent: nothing read, nothing written.
  cursor = 1;
  ASSERT_EQ(fromNet(*l, "<>", cursor), 1) << error_.std();
  EXPECT_TRUE(net_.seen.empty());
  net_.present = false;
  // The text still holds the first result, so it is emptied before the second write.
  ASSERT_EQ(toNet(*l, text = HString()), 1) << error_.std();
  EXPECT_EQ(text, "<>");
}

// inner stays null here. The mandatory entry still reads and writes both separators, with nothing
// between them.
TEST_F(MessageNetImbeddedMessageTest, WithoutADefinitionOnlyTheSeparatorsStand) {
  CMessageControlList* l = layout({literal("<"), imbedded(1, "{", "}", 1), literal(">")});
  ASSERT_NE(l, nullptr);
  int cursor = 1;
  EXPECT_EQ(fromNet(*l, "<{}>", cursor), 1) << error_.std();
  HString text;
  ASSERT_EQ(toNet(*l, text), 1) << error_.std();
  EXPECT_EQ(text, "<{}>");
}

TEST_F(MessageNetImbeddedMessageTest, ErrorsNameTheirCursor) {
  net_.inner = definition({literal("in")});
  CMessageControlList* mandatory = layout({literal("<"), imbedded(1, "{", "}", 1), literal(">")});
  // Presence is 0 in these layouts, so the check named MSG decides whether the message is
  // expected.
  auto identifiedBy = [&](const RuleRecordBuilder& check) {
    return layout({literal("<"), imbedded(1, "{", "}", 0, {"MSG"}, {check}), literal(">")});
  };
  // The check holds when the text at the cursor is not "#". In "<in}>" the message therefore
  // counts as present, and its missing "{" is an error at cursor 2 despite presence 0.
  CMessageControlList* identified = identifiedBy(textAtCursor("MSG", "#", notEqualTo));
  // Here the check does not hold, so the message is skipped although "{" follows. The literal ">"
  // is then tried at cursor 2 and fails there.
  CMessageControlList* notIdentified = identifiedBy(textAtCursor("MSG", "#"));
  // A check that itself fails counts as not met: "<>" is read to its end with result 1 and cursor
  // 3, yet the check's error stays in error_.
  CMessageControlList* failing = identifiedBy(failingCheck("MSG"));
  ASSERT_NE(mandatory, nullptr);
  ASSERT_NE(identified, nullptr);
  struct Case {
    const CMessageControlList* layout;
    const char* text;
    int result;
    int cursor;
    const char* error;
  } cases[] = {
      {mandatory, "<in}>", 0, 2, "E2234 2 1 {"},    {mandatory, "<{in>", 0, 5, "E2235 5 1 }"},
      {mandatory, "<{ix}>", 0, 3, "E2141 3 in"},    {identified, "<in}>", 0, 2, "E2234 2 1 {"},
      {notIdentified, "<{in}>", 0, 2, "E2141 2 >"}, {failing, "<>", 1, 3, "E2147 NOT THERE MSG"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    int cursor = 1;
    EXPECT_EQ(fromNet(*c.layout, c.text, cursor), c.result);
    EXPECT_EQ(cursor, c.cursor);
    EXPECT_EQ(error_.std(), c.error);
  }
}

TEST_F(MessageNetImbeddedMessageTest, MessageImbeddedInItselfStopsAtTheDepthLimit) {
  // The imbedded message's type is the outer one's: every level holds one more.
  CMessage* self = definition({literal("{"), imbedded(1, "", "", 1), literal("}")});
  // The definition is its own inner message, so only the depth limit ends the nesting.
  net_.inner = self;
  CMessageControlList* l = layout({imbedded(1, "", "", 1)});
  ASSERT_NE(l, nullptr);
  // Each level takes one "{", so the text must hold more braces than the limit, or a literal error
  // would come first.
  std::string text(100, '{');
  int cursor = 1;
  EXPECT_EQ(fromNet(*l, HString(text), cursor), 0);
  EXPECT_EQ(error_.std(), "E2249 " + std::to_string(maximumImbeddedMessageDepth) + " 1");
  // The outer entry has no separators and takes no text. One brace per permitted level moves the
  // cursor from 1 to the limit plus 1.
  EXPECT_EQ(cursor, maximumImbeddedMessageDepth + 1);
  HString written;
  EXPECT_EQ(toNet(*l, written), 0);
  EXPECT_EQ(error_.std(), "E2249 " + std::to_string(maximumImbeddedMessageDepth) + " 1");
}

TEST_F(MessageNetImbeddedMessageTest, Record) {
  auto* e = read<CMessageNetImbeddedMessage>(imbedded(4, "\\x7B", "}", 2, {"X"}));
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->position(), 4);
  EXPECT_EQ(e->useDefaultNetwork(), 0);
  EXPECT_EQ(e->id(), "N");
  EXPECT_EQ(e->startSeparator(), "\\x7B");
  EXPECT_EQ(e->endSeparator(), "}");
  EXPECT_EQ(e->presence(), 2);
  EXPECT_EQ(e->identifyExpressionList()->count(), 1);
  // A literal's record, code 544, is offered where an imbedded message entry has code 545.
  read<CMessageNetImbeddedMessage>(literal("x"), 0);
}

} // namespace
