// Imbedded messages and whole-message checks on the test kit's fake message tree: the imbedded
// message entry read from a message table, the type by expressions over related data and by a
// scripted exit, checking with the flags handed down, the cross-field checks and the cross checks
// per repeatable-sequence occurrence, default settings, the delete walk and the depth limit.
#include "MessageTableFixture.h"

#include <kytdefs/Message.h>
#include <kytdefs/MessageControl.h>
#include <kytdefs/MessageImbeddedMessage.h>
#include <kytdefs/ReferenceWalk.h>

#include <kytcheck/CheckContext.h>
#include <kytcheck/CheckMessageAccess.h>
#include <kytcheck/CrossCheckRule.h>

#include <kytprim/BufferPair.h>
#include <kytprim/RuleExits.h>

#include <kytprim/KytAPIMPMessageError.h>

#include <testkit/FakeMessageTree.h>
#include <testkit/MessageShape.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace mr = messagerecords;
using testkit::MessageShape;
using testkit::RuleRecordBuilder;

namespace {

// --- Records ---

RuleRecordBuilder emptyCondition() { return RuleRecordBuilder("110").integer(0); }

// Counterpart of emptyCondition: the leading 1 counts the one 112 record that follows, which names
// a check by its id. The id has to be that of a check in the same definition's list, as with P30
// in loadTable.
RuleRecordBuilder condition(const HString& id) {
  return RuleRecordBuilder("110").integer(1).shared(RuleRecordBuilder("112").text(id));
}

// The count comes first and has to match the number of shared records after it, so it is taken
// from the vector. An empty vector gives the record with just a 0, which serves as "no checks"
// throughout.
RuleRecordBuilder checkList(const std::vector<RuleRecordBuilder>& checks) {
  RuleRecordBuilder r("120");
  r.integer(static_cast<int>(checks.size()));
  for (const RuleRecordBuilder& c : checks) r.shared(c);
  return r;
}

// The common record of a check that reads a field of the caller's occurrence: source 5 (field
// present) or 9 (subfield 1 of data area 1, also what a related data check collects).
RuleRecordBuilder fieldCheck(const HString& id, int source, const HString& field) {
  RuleRecordBuilder r("121");
  r.text(id).integer(source).raw("1").text(field).integer(1);
  // Data area and subfield carry values for source 9 only: that check gets 1 and "1", while source
  // 5 gets 0 and an empty text.
  r.integer(source == 9 ? 1 : 0).text(source == 9 ? "1" : "");
  r.raw("0").integer(0).boolean(false).integer(0);
  // A source 9 record is longer by these five values. They stand before the nested check list, so
  // the order of these statements is the record layout.
  if (source == 9) r.raw("0").raw("0").boolean(false).integer(0).integer(0);
  r.shared(checkList({})).text("condition").shared(emptyCondition()).integer(0).integer(0);
  return r;
}

// The check's id also ties it to its rule: crossRules given the same id turns the failed check
// into an error.
RuleRecordBuilder fieldPresent(const HString& id, const HString& field) {
  return RuleRecordBuilder("130").record(fieldCheck(id, 5, field)).boolean(false);
}

// One rule: false when the result id is; its text is that result's, with a prefix.
RuleRecordBuilder crossRules(const HString& id, const HString& prefix = "") {
  // The id goes in twice, once as the result whose text is reported and once inside the condition
  // that decides whether the rule holds. With "P30" a missing field 30 makes the condition false,
  // and the error text is the one of check P30.
  RuleRecordBuilder rule("570");
  rule.text("RULE").boolean(true).text("").text("").integer(0);
  rule.shared(RuleRecordBuilder("015").integer(0)).text("").raw("00000").text("");
  rule.text(id).shared(condition(id)).text(prefix);
  return RuleRecordBuilder("571").integer(1).integer(1).record(rule);
}

RuleRecordBuilder noRules() { return RuleRecordBuilder("571").integer(0); }

// Kind 0 takes the text literally, kind 1 takes it as the id of a related data item. So
// expression(0, "IN") yields IN, and expression(1, "T") yields whatever check T collected. A 595
// record holding just 0 stands for no expression.
RuleRecordBuilder expression(int kind, const HString& text) {
  return RuleRecordBuilder("595").integer(1).code("594").integer(kind).text(text);
}

// The tests fill this with designated initializers, which must follow the order of declaration, so
// a new member has to be placed with that in mind. The defaults describe a mandatory message 1 of
// the literal type IN.
struct Imbedded {
  int position = 1;
  int exitNumber = 0;    // 0: by expressions
  HString typeFrom = {}; // by expressions: the related data item giving the type ("" literal IN)
  bool optional = false;
  bool mandatoryFieldsBecomeOptional = false;
  bool noCrossFieldChecks = false;
  HString override = {};
};

// The first integer tells the two forms apart: 1 is followed by an exit number and its control
// data, 0 by related checks and four expressions. The flags and the override text after that are
// common to both.
RuleRecordBuilder imbedded(const Imbedded& m) {
  RuleRecordBuilder r("516");
  r.integer(m.exitNumber ? 1 : 0).integer(m.position);
  if (m.exitNumber) {
    // The single control line comes back with a line end, as "control\r\n"; both the scripted exit
    // and the test of the entry compare against that.
    r.integer(m.exitNumber).lines({"control"});
  } else {
    // Check T is included whether or not an expression uses it. It collects subfield 1 of data
    // area 1 of field 20, the place write() fills, so write("20", {}, 0, "IN2") makes the type IN2
    // for an entry with typeFrom "T".
    r.shared(checkList({fieldCheck("T", 9, "20")}));
    r.text("").shared(expression(0, "CAT"));
    r.text("").shared(m.typeFrom.isEmpty() ? expression(0, "IN") : expression(1, m.typeFrom));
    // Version and release have no expression, so the determination leaves them empty and the
    // definition is looked up by category and type.
    r.text("").shared(RuleRecordBuilder("595").integer(0));
    r.text("").shared(RuleRecordBuilder("595").integer(0));
  }
  r.boolean(m.optional)
      .boolean(m.mandatoryFieldsBecomeOptional)
      .boolean(m.noCrossFieldChecks)
      .boolean(false)
      .text(m.override)
      .integer(0);
  return r;
}

// An index entry holds a number, a kind and the 1-based position in the layout where that
// structure starts. Index and layout are filled separately, so inserting a layout record means
// renumbering the entries behind it.
struct Definition {
  std::vector<mr::IndexEntry> index;
  std::vector<RuleRecordBuilder> layout;
  RuleRecordBuilder conditions = checkList({});
  RuleRecordBuilder rules = noRules();
  RuleRecordBuilder rsRules = RuleRecordBuilder("573").integer(0);
  std::vector<std::pair<HString, HString>> defaults;
  bool defaultSettingInLayout = false;
};

// Writes the members in the fixed order in which the record is read. The values are not labelled,
// so moving or dropping one shifts the meaning of those after it.
RuleRecordBuilder messageData(const Definition& d) {
  RuleRecordBuilder r;
  r.text("title").boolean(false).boolean(true);
  mr::skippedStrings(r);
  r.record(mr::index(d.index)).record(mr::layout(d.layout));
  r.record(mr::emptyList("201").integer(0)).text("SCREEN").integer(0);
  r.record(mr::emptyList("531").integer(0)).text("NET");
  // The empty list between the conditions and the rules is a separate check list that these tests
  // leave unused; it still has to be written to keep the order.
  r.shared(d.conditions).shared(checkList({})).shared(d.rules).shared(d.rsRules);
  r.shared(mr::pairRecords(d.defaults)).boolean(false).boolean(d.defaultSettingInLayout);
  return r;
}

// --- Shapes of the fake tree ---

// IN: fields 30 and 32, and mandatory sequence 1 holding field 31.
std::shared_ptr<MessageShape> inShape(const std::string& type = "IN") {
  auto s = std::make_shared<MessageShape>();
  s->category = "CAT";
  s->messageType = type;
  s->items.push_back(MessageShape::field("30"));
  s->items.push_back(MessageShape::field("32"));
  s->items.push_back(MessageShape::sequence(1, -1, true));
  // The last argument is the 0-based index of the enclosing item in the items vector, with -1 for
  // the top level. Sequence 1 is the third item pushed, hence 2; an item inserted before it would
  // require changing this number.
  s->items.push_back(MessageShape::field("31", 1, 2));
  return s;
}

// OUT: field 20, imbedded messages 1 and 2 (both IN), repeatable sequence 1 with fields 21, 22.
std::shared_ptr<MessageShape> outShape() {
  auto s = std::make_shared<MessageShape>();
  s->category = "CAT";
  s->messageType = "OUT";
  s->items.push_back(MessageShape::field("20"));
  s->items.push_back(MessageShape::message(1, -1, inShape()));
  s->items.push_back(MessageShape::message(2, -1, inShape()));
  s->items.push_back(MessageShape::repeatableSequence(1, -1, 0, 9));
  // Parent index 3 is the repeatable sequence: field 20 is item 0 and the two imbedded messages
  // are items 1 and 2.
  s->items.push_back(MessageShape::field("21", 1, 3));
  s->items.push_back(MessageShape::field("22", 1, 3));
  return s;
}

// SELF imbeds itself as message 1, depth levels deep.
std::shared_ptr<MessageShape> selfShape(int depth) {
  auto s = std::make_shared<MessageShape>();
  s->category = "CAT";
  s->messageType = "SELF";
  s->items.push_back(MessageShape::field("40"));
  // Depth counts the imbedded levels below the outermost message: selfShape(0) holds field 40
  // alone, selfShape(2) holds three SELF messages nested in one another, each with its own field
  // 40.
  if (depth > 0) s->items.push_back(MessageShape::message(1, -1, selfShape(depth - 1)));
  return s;
}

// The scripted determination exit.
class ScriptedExit : public RuleExits {
public:
  // Script and call log are static because the exit object sits inside TreeAccess and its methods
  // are const, while tests set the answer from outside. The values would survive from test to
  // test, so the fixture's constructor resets them.
  static inline int answer = 1;
  static inline HString type = "IN";
  static inline std::vector<int> calls;
  int answerCharacterSetCheck(int, const HString&, const HString&, int& valid,
                              HString&) const override {
    valid = 1;
    return 1;
  }
  int answerCurrency(const KytAPIMessageProcessing*, const HString&, HString&, int&,
                     int&) const override {
    return 0;
  }
  int answerDetermineImbeddedMessageId(int exitNumber, const HString& controlData,
                                       KytAPIMessageProcessing*, const HString&,
                                       const KytAPIFieldReference& reference, HString& category,
                                       HString& messageType, HString&, HString&,
                                       HString& error) const override {
    // The call is logged before the answer is looked at, so refused and undetermined calls count
    // as well.
    calls.push_back(exitNumber);
    EXPECT_EQ(controlData, "control\r\n");
    EXPECT_EQ(reference.name(), "message");
    if (answer == 0) error = "the exit refuses";
    // Answer 1 means determined, 2 undetermined and 0 failed. For the last two, category and type
    // are left untouched, so the caller sees what it passed in.
    if (answer != 1) return answer;
    category = "CAT";
    messageType = type;
    return 1;
  }
};

// --- The data layer's answers, from the fake tree and the loaded categories ---

class TreeAccess : public CheckMessageAccess {
public:
  // Tree and categories are held by reference and have to outlive this object. A test can replace
  // the tree's contents by assigning to the fixture's tree_, and the access then reads the new
  // data.
  TreeAccess(testkit::FakeMessageTree& tree, const CMessageCategoryList& categories)
      : tree_(tree), categories_(categories) {}
  void getRSNumbers(const DMessage*, const KytAPIFieldReference& r,
                    HSequence<int>& numbers) override {
    tree_.getRSNumbers(r, numbers);
  }
  // When the query fails, count is left as it was and only the return code tells why.
  int occurrences(const DMessage*, const KytAPIFieldReference& r, int& returnCode,
                  int& count) override {
    KytAPIMessageManipulationReport report;
    if (!tree_.query(returnCode, r, report)) return 0;
    count = report.numberOfOccurrences();
    return 1;
  }
  int read(const DMessage*, const KytAPIFieldReference& r, int& returnCode,
           HString& data) override {
    KytAPIMessageManipulationReport report;
    return tree_.read(returnCode, r, report, data, 0, 0);
  }
  int query(const DMessage*, const KytAPIFieldReference& r, int& returnCode,
            KytAPIMessageManipulationReport& report) override {
    return tree_.query(returnCode, r, report);
  }
  int erase(DMessage*, const KytAPIFieldReference& r, int& returnCode) override {
    KytAPIMessageManipulationReport report;
    return tree_.erase(returnCode, r, report, 0, 0, 0);
  }
  // The mirror image of read: the caller gets the report, while the status code is dropped and
  // failure shows in the returned value alone.
  int readWithReport(const DMessage*, const KytAPIFieldReference& r,
                     KytAPIMessageManipulationReport& report, HString& value) override {
    int status = 0;
    return tree_.read(status, r, report, value, 0, 0);
  }
  int queryItem(const DMessage*, const KytAPIFieldReference& r,
                KytAPIMessageManipulationReport& report) override {
    int status = 0;
    return tree_.query(status, r, report);
  }
  // The definition of the message at the levels, when the data holds one there.
  const CMessage* messageRule(const DMessage*,
                              const KytAPIFieldReference::MessageLevelList& levels) override {
    // Empty levels mean the outermost message, which needs no presence test. Otherwise the levels
    // are turned into a reference to the innermost message: the last level supplies position and
    // occurrences, and those before it become the message levels. Levels 1, 2, 1 thus become
    // message 1 inside levels 1, 2.
    if (!levels.isEmpty()) {
      KytAPIFieldReference item;
      item.setName("message");
      item.setSubfield("0");
      for (std::size_t i = 1; i < levels.numberOfElements(); ++i)
        item.messageLevel().add(levels.elementAtPosition(i));
      item.setPosition(levels.lastElement().position());
      item.RSLevel() = levels.lastElement().RSLevel();
      KytAPIMessageManipulationReport report;
      int status = 0;
      // The presence test has to come before the type lookup, because the fake tree's shape
      // describes imbedded messages even where no data exists. Without it an absent message would
      // be given a definition.
      if (!tree_.query(status, item, report) || !report.messagePresent()) return nullptr;
    }
    HString type = tree_.messageRule(levels);
    HString error;
    // A lookup that fails also yields null, and its error text is discarded.
    return type.isEmpty() ? nullptr : categories_.getMessageDef("CAT", type, "", "", error);
  }
  const CMessageCategoryList* messageCategories(const DMessage*) override { return &categories_; }
  const RuleExits& ruleExits(const DMessage*) override { return exits_; }

private:
  testkit::FakeMessageTree& tree_;
  const CMessageCategoryList& categories_;
  ScriptedExit exits_;
};

// Each test gets a fresh OUT tree without data, loads the definitions it needs with loadTable and
// fills fields with write. The tree's shape and the loaded definition are independent, so one OUT
// tree can be checked against several definitions.
class ImbeddedMessageTest : public MessageTableTest {
protected:
  ImbeddedMessageTest() : tree_(outShape()), access_(tree_, *categories_) {
    ScriptedExit::answer = 1;
    ScriptedExit::type = "IN";
    ScriptedExit::calls.clear();
  }

  // IN and IN2 as imbedded types, OUT variants with the entries given, and SELF.
  void loadTable(const std::vector<std::pair<HString, Definition>>& outs) {
    // Both vectors are filled in the same loop, so the key at a place in one belongs to the entry
    // at the same place in the other.
    std::vector<RuleRecordBuilder> keys, entries;
    Definition in;
    in.index = {{1, "sequence", 1}};
    in.layout = {mr::beginSequence({1, 2, 0, 0, "", 0, false}), mr::endSequence(1)};
    // Check P30 and the rule on it give IN a cross-field error whenever field 30 is missing, apart
    // from the structural error for its mandatory sequence 1. The flag tests tell the two kinds
    // apart by this.
    in.conditions = checkList({fieldPresent("P30", "30")});
    in.rules = crossRules("P30");
    // The second string is what the walk records, so "INNER" in applied_ shows that an IN or IN2
    // message received its default settings.
    in.defaults = {{"DS", "INNER"}};
    std::vector<std::pair<HString, Definition>> all = {{"IN", in}, {"IN2", in}};
    Definition self;
    self.index = {{1, "message", 1}};
    self.layout = {imbedded({.exitNumber = 9})};
    self.defaultSettingInLayout = true;
    all.push_back({"SELF", self});
    for (const auto& o : outs) all.push_back(o);
    // The table keeps its messages in key order.
    std::sort(all.begin(), all.end(),
              [](const auto& a, const auto& b) { return a.first.std() < b.first.std(); });
    for (const auto& [type, definition] : all) {
      keys.push_back(mr::key(type));
      entries.push_back(mr::dataEntry(mr::key(type), messageData(definition)));
    }
    writeTable("CAT", mr::messageTable(keys, entries));
    // ASSERT leaves only this helper, not the calling test, so after a failed load the test still
    // runs on.
    ASSERT_EQ(load("CAT"), 1) << error_;
  }
  static Definition out(const std::vector<Imbedded>& messages) {
    Definition d;
    for (const Imbedded& m : messages) {
      // The index is taken before the push, so the size plus one is the place the new record will
      // get: two messages give layout places 1 and 2.
      d.index.push_back({m.position, "message", int(d.layout.size()) + 1});
      d.layout.push_back(imbedded(m));
    }
    return d;
  }

  // A message level of 0 addresses the outermost message. Writing into an imbedded message also
  // creates it: write("32", {}, 1) puts "X" in field 32 of message 1 and makes that message
  // present.
  void write(const char* name, const std::vector<int>& rs = {}, int messageLevel = 0,
             const char* value = "X") {
    KytAPIFieldReference r;
    r.setName(name);
    r.setPosition(1);
    for (int n : rs) r.RSLevel().add(n);
    if (messageLevel) {
      KytAPIFieldReference::MessageLevel level;
      level.setPosition(messageLevel);
      r.messageLevel().add(level);
    }
    r.setDataArea(1);
    r.setSubfield("1");
    KytAPIMessageManipulationReport report;
    int status = 0;
    ASSERT_EQ(tree_.write(status, r, report, value, 0, 0, 0), 1) << name << " " << status;
  }
  // The status is ignored on purpose of the question: the report alone says whether the message is
  // there, and it stays at not present when the query finds nothing.
  bool messagePresent(int position) {
    KytAPIFieldReference r;
    r.setName("message");
    r.setPosition(position);
    r.setSubfield("0");
    KytAPIMessageManipulationReport report;
    int status = 0;
    tree_.query(status, r, report);
    return report.messagePresent() != 0;
  }
  // The type selects the definition, while the data is whatever tree_ holds. The blank reference
  // starts the check at the outermost message. EXPECT is used because ASSERT cannot leave a
  // function that returns a value; an unknown type therefore fails the test and yields an empty
  // list.
  KytAPIMPMessageErrorList check(const HString& type, int mandatoryFlag = 0, int crossFlag = 0) {
    KytAPIMPMessageErrorList errors;
    const CMessage* message = find("CAT", type);
    EXPECT_NE(message, nullptr) << type;
    if (!message) return errors;
    KytAPIFieldReference reference;
    message->checkMessage(reference, errors, {access_}, mandatoryFlag, crossFlag);
    return errors;
  }
  // A walk over the data that records where default setting groups are applied.
  std::unique_ptr<ReferenceWalk> walk() {
    auto w = std::make_unique<ReferenceWalk>(
        reference_, errors_,
        [this](int& status, const KytAPIFieldReference& r,
               KytAPIMessageManipulationReport& report) { return tree_.query(status, r, report); },
        0,
        [this](const CBufferPairList& pairs, const KytAPIFieldReference& r, HString&) {
          // Records the second string of the first pair and the number of message levels:
          // "INNER@1" means the IN settings were applied one level down. Returning 1 reports
          // success to the walk.
          applied_.push_back(pairs.elementAtPosition(1)->string2().std() + "@" +
                             std::to_string(r.messageLevel().numberOfElements()));
          return 1;
        });
    w->setMessage({access_});
    return w;
  }
  // The position counts places in the layout. It equals the message's own position only because
  // out() is given the messages in that order. The type must be loaded, since the results are used
  // without a null test.
  const CMessageMessageImbeddedMessage& entry(const HString& type, int position) {
    return *find("CAT", type)->messageList()->elementAtPosition(position)->messageImbeddedMessage();
  }

  testkit::FakeMessageTree tree_;
  TreeAccess access_;
  KytAPIFieldReference reference_;
  KytAPIMPMessageErrorList errors_;
  std::vector<std::string> applied_;
};

// Expected texts are fetched from the message file rather than spelled out, so the tests check
// number and inserts but not the wording.
HString text(int number, const std::vector<HString>& inserts = {}) {
  return getErrorMessage("kytmp", number, inserts);
}

} // namespace

TEST_F(ImbeddedMessageTest, TheEntryIsReadAndItsExitReportedOnce) {
  loadTable({{"OUT", out({{.position = 1, .exitNumber = 4},
                          {.position = 2, .optional = true, .override = "Sequence B"},
                          {.position = 3, .exitNumber = 4, .optional = true}})}});
  const CMessage* message = find("CAT", "OUT");
  ASSERT_NE(message, nullptr);
  const CMessageControlList& layout = *message->messageList();
  ASSERT_EQ(layout.count(), 3);
  EXPECT_EQ(layout.elementAtPosition(2)->tag(), messageImbeddedMessageTag);
  EXPECT_EQ(layout.elementAtPosition(3)->position(), 3);
  EXPECT_EQ(layout.elementAtPosition(3)->controlType(), 8);
  const CMessageMessageImbeddedMessage& byExit = entry("OUT", 1);
  EXPECT_EQ(byExit.determinationExitNumber(), 4);
  EXPECT_EQ(byExit.exitControlData(), "control\r\n");
  EXPECT_EQ(byExit.relatedList(), nullptr);
  // Without an override the entry is named by its position, here "1"; entry 2 shows the override
  // taking its place.
  EXPECT_EQ(byExit.messageStringForMessages(), "1");
  const CMessageMessageImbeddedMessage& byExpressions = entry("OUT", 2);
  EXPECT_NE(byExpressions.relatedList(), nullptr);
  EXPECT_NE(byExpressions.messageTypeExpression(), nullptr);
  EXPECT_EQ(byExpressions.messageStringForMessages(), "Sequence B");
  // Exit 4 twice and the SELF table's exit 9: one line each.
  std::vector<std::string> lines;
  // The report also holds lines of other kinds, so the first key filters them. Exit numbers appear
  // padded to five digits.
  for (const DSortedData& line : exitReport_)
    if (line.key1() == "Determine Imbedded Message Id") lines.push_back(line.key2().std());
  EXPECT_EQ(lines, (std::vector<std::string>{"00004", "00009"}));
}

TEST_F(ImbeddedMessageTest, AMissingMandatoryImbeddedMessageIsReportedWhateverTheFlags) {
  loadTable({{"OUT", out({{.position = 1, .exitNumber = 4}, {.position = 2, .optional = true}})}});
  for (int mandatoryFlag : {0, 1}) {
    KytAPIMPMessageErrorList errors = check("OUT", mandatoryFlag);
    // No data is written, so both messages are absent, but only the mandatory one counts. A set
    // mandatory flag silences missing mandatory content, not a missing message.
    ASSERT_EQ(errors.numberOfElements(), 1u) << mandatoryFlag;
    const KytAPIMPMessageError& missing = errors.elementAtPosition(1);
    EXPECT_EQ(missing.errorMessage(), text(kytmp::imbeddedMessageMissing, {"1"}));
    EXPECT_EQ(missing.fieldReference().name(), "message");
    EXPECT_EQ(missing.fieldReference().position(), 1);
    EXPECT_EQ(missing.displayFieldReference(), 0);
  }
}

TEST_F(ImbeddedMessageTest, TheImbeddedMessageIsCheckedWithTheFlagsHandedDown) {
  loadTable({
      {"PLAIN", out({{.position = 1, .exitNumber = 4}})},
      {"NOMAND", out({{.position = 1, .exitNumber = 4, .mandatoryFieldsBecomeOptional = true}})},
      {"NOCROSS", out({{.position = 1, .exitNumber = 4, .noCrossFieldChecks = true}})},
  });
  // Imbedded message 1 holds field 32 only: its sequence 1 and its field 30 are missing.
  write("32", {}, 1);
  // 2193 comes from the structural check of IN and is governed by the mandatory flag; 2112 comes
  // from rule P30 and is governed by the cross-field flag.
  const HString sequenceMissing = text(2193, {"1"});
  const HString fieldMissing = text(2112, {"30"});
  struct Case {
    const char* type;
    int mandatoryFlag, crossFlag;
    std::vector<HString> texts;
  };
  // Flags of caller and entry add up. For NOCROSS with 1 and 0, the caller's flag removes the
  // sequence error and the entry removes the field error, leaving none. The texts are compared in
  // order, the structural error first.
  const Case cases[] = {
      {"PLAIN", 0, 0, {sequenceMissing, fieldMissing}},
      {"NOMAND", 0, 0, {fieldMissing}},
      {"NOCROSS", 0, 0, {sequenceMissing}},
      // A flag the caller set stays set whatever the entry says.
      {"PLAIN", 1, 1, {}},
      {"NOCROSS", 1, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.mandatoryFlag) +
                 std::to_string(c.crossFlag));
    KytAPIMPMessageErrorList errors = check(c.type, c.mandatoryFlag, c.crossFlag);
    std::vector<HString> texts;
    for (const KytAPIMPMessageError& e : errors) texts.push_back(e.errorMessage());
    EXPECT_EQ(texts, c.texts);
    for (const KytAPIMPMessageError& e : errors) {
      // Every error lies inside imbedded message 1.
      const KytAPIFieldReference at = e.fieldReference();
      ASSERT_EQ(at.messageLevel().numberOfElements(), 1u);
      EXPECT_EQ(at.messageLevel().elementAtPosition(1).position(), 1);
    }
  }
  // The definition of a message already in the data comes from TreeAccess::messageRule, so the
  // exit is not consulted.
  ASSERT_EQ(ScriptedExit::calls.size(), 0u) << "checking does not determine the type";
}

TEST_F(ImbeddedMessageTest, RepeatableSequenceCrossChecksRunPerOccurrence) {
  Definition d = out({{.position = 1, .exitNumber = 4, .optional = true}});
  d.index.push_back({1, "rs", 2});
  // The second value is the layout place of the matching end: the sequence begins at place 2 and
  // ends at 3, and endRS points back to 2.
  d.layout.push_back(mr::beginRS({1, 3, 0, 9}));
  d.layout.push_back(mr::endRS(1, 2));
  d.rsRules = RuleRecordBuilder("573").integer(1).integer(1).record(
      RuleRecordBuilder("572")
          .integer(1)
          .shared(checkList({fieldPresent("P21", "21")}))
          .shared(checkList({}))
          .shared(crossRules("P21", "%O")));
  loadTable({{"OUTRS", d}});
  // Field 22 brings all three occurrences into being. Field 21 then goes into 1 and 3 only, so the
  // rule can fail in occurrence 2 alone.
  for (int occurrence : {1, 2, 3}) write("22", {occurrence});
  write("21", {1});
  write("21", {3});
  KytAPIMPMessageErrorList errors = check("OUTRS");
  ASSERT_EQ(errors.numberOfElements(), 1u);
  HSequence<int> second;
  second.add(2);
  // The expected text is built in two steps: the prefix "%O" is put in front, then its marker is
  // replaced by the occurrence numbers, here just 2.
  EXPECT_EQ(errors.elementAtPosition(1).errorMessage(),
            cross_check_text::replaceMarkers(
                cross_check_text::insertPrefix(text(2112, {"21"}), "%O"), second));
  const KytAPIFieldReference at = errors.elementAtPosition(1).fieldReference();
  EXPECT_EQ(at.name(), "21");
  ASSERT_EQ(at.RSLevel().numberOfElements(), 1u);
  EXPECT_EQ(at.RSLevel().elementAtPosition(1), 2);
}

TEST_F(ImbeddedMessageTest, TheTypeByExpressionsOverRelatedDataAndByTheExit) {
  loadTable({{"OUT", out({{.position = 1, .exitNumber = 4}, {.position = 2, .typeFrom = "T"}})}});
  write("20", {}, 0, "IN2");
  KytAPIFieldReference item;
  item.setName("message");
  item.setPosition(2);
  HString category, type, version, release, error;
  EXPECT_EQ(entry("OUT", 2).determineImbeddedMessageType(item, {access_}, category, type, version,
                                                         release, error),
            1);
  EXPECT_EQ(category, "CAT");
  EXPECT_EQ(type, "IN2");
  EXPECT_EQ(version, "");
  struct Case {
    int answer;
    const char* type;
    const char* error;
  };
  const Case cases[] = {{1, "IN", ""}, {2, "", ""}, {0, "", "the exit refuses"}};
  for (const Case& c : cases) {
    ScriptedExit::answer = c.answer;
    // New strings in each round, because the exit leaves them untouched for answers 2 and 0 and an
    // earlier "IN" would otherwise remain.
    HString cat, t, v, r, e;
    item.setPosition(1);
    EXPECT_EQ(entry("OUT", 1).determineImbeddedMessageType(item, {access_}, cat, t, v, r, e),
              c.answer);
    EXPECT_EQ(t, c.type);
    EXPECT_EQ(e, c.error);
  }
  // Only the three rounds of the loop appear; the entry determined by expressions did not call the
  // exit.
  EXPECT_EQ(ScriptedExit::calls, (std::vector<int>{4, 4, 4}));
}

TEST_F(ImbeddedMessageTest, DefaultSettingByModeCreatedFlagAndPresence) {
  Definition d =
      out({{.position = 1, .exitNumber = 4}, {.position = 2, .exitNumber = 4, .optional = true}});
  d.defaultSettingInLayout = true;
  loadTable({{"OUT", d}});
  const CMessage& message = *find("CAT", "OUT");
  // Each run clears the record and uses a new walk, so the result shows that run's settings alone.
  auto run = [&](int mode) {
    applied_.clear();
    std::unique_ptr<ReferenceWalk> w = walk();
    HString error;
    EXPECT_EQ(message.defaultSetting(mode, nullptr, *w, error), 1) << error;
    return applied_;
  };
  using Applied = std::vector<std::string>;
  // Absent: the mandatory one is created with its default settings in either mode, the optional
  // one gets none.
  EXPECT_EQ(run(0), Applied{"INNER@1"});
  EXPECT_EQ(run(1), Applied{"INNER@1"});
  write("32", {}, 1);
  EXPECT_EQ(run(0), Applied{}) << "an existing imbedded message keeps what it holds";
  EXPECT_EQ(run(1), Applied{});
  // The data tree's call when a write has created the imbedded message.
  applied_.clear();
  std::unique_ptr<ReferenceWalk> w = walk();
  HString error;
  int position = 1;
  // Message 1 is present since the write above, and run(1) has just applied nothing to it. The
  // leading 1 in this call makes the settings apply all the same.
  EXPECT_EQ(entry("OUT", 1).defaultSetting(1, 0, *w, {access_}, error, nullptr, position), 1);
  EXPECT_EQ(applied_, Applied{"INNER@1"});
  // An undetermined type gets nothing; a failing determination fails, also for the optional one.
  ScriptedExit::answer = 2;
  EXPECT_EQ(run(0), Applied{});
  ScriptedExit::answer = 0;
  EXPECT_EQ(entry("OUT", 2).defaultSetting(0, 0, *w, {access_}, error, nullptr, position), 0);
  EXPECT_EQ(error, "the exit refuses");
}

TEST_F(ImbeddedMessageTest, TheDeleteWalkErasesOnlyAChangedType) {
  loadTable({{"OUT", out({{.position = 1, .typeFrom = "T"}, {.position = 2, .exitNumber = 4}})}});
  write("20", {}, 0, "IN");
  write("32", {}, 1);
  write("32", {}, 2);
  const CMessage& message = *find("CAT", "OUT");
  // Flag 0 erases messages whose type has changed, flag 1 only reports a change by returning 0 and
  // leaves the data alone.
  auto deleteWalk = [&](int flag) {
    std::unique_ptr<ReferenceWalk> w = walk();
    return message.deleteNonEmptyImbeddedMessagesWhoseMessageTypeHasChanged(flag, *w);
  };
  EXPECT_EQ(deleteWalk(0), 1) << "the same types";
  EXPECT_TRUE(messagePresent(1));
  // The exit cannot tell the type of message 2: no change, whatever it answers.
  for (int answer : {2, 0}) {
    ScriptedExit::answer = answer;
    EXPECT_EQ(deleteWalk(0), 1);
    EXPECT_TRUE(messagePresent(2)) << "an undetermined type never erases data";
  }
  ScriptedExit::answer = 1;
  // IN2 has the same content as IN, yet the walk counts it as a change because the type names
  // differ. Message 2 is unaffected, as the exit again answers IN, the type it holds.
  write("20", {}, 0, "IN2");
  EXPECT_EQ(deleteWalk(1), 0) << "the check-only walk reports the change";
  EXPECT_TRUE(messagePresent(1));
  EXPECT_EQ(deleteWalk(0), 1);
  EXPECT_FALSE(messagePresent(1));
  EXPECT_TRUE(messagePresent(2));
  // A type that names no definition is a change as well.
  ScriptedExit::type = "NOPE";
  EXPECT_EQ(deleteWalk(0), 1);
  EXPECT_FALSE(messagePresent(2));
}

TEST_F(ImbeddedMessageTest, ASelfImbeddingMessageStopsAtTheDepthLimit) {
  loadTable({});
  // SELF is mandatory in itself and absent from the data, so each level's default setting would
  // create the next one without end if no limit stepped in.
  ScriptedExit::type = "SELF";
  const CMessage& self = *find("CAT", "SELF");
  std::unique_ptr<ReferenceWalk> w = walk();
  HString error;
  EXPECT_EQ(self.defaultSetting(0, nullptr, *w, error), 0);
  EXPECT_EQ(error,
            text(kytmp::imbeddedMessagesTooDeep, {HString(maximumImbeddedMessageDepth), "1"}));
  // The level that is refused has been determined too, hence one call more than the limit: a limit
  // of 3 would give 4 calls.
  EXPECT_EQ(ScriptedExit::calls.size(), std::size_t(maximumImbeddedMessageDepth + 1));

  // Data nested deeper than the limit is reported once, not walked.
  tree_ = testkit::FakeMessageTree(selfShape(maximumImbeddedMessageDepth + 1));
  KytAPIFieldReference deep;
  deep.setName("40");
  deep.setPosition(1);
  deep.setDataArea(1);
  deep.setSubfield("1");
  // The loop includes the limit itself and so adds one level more than allowed, reaching the
  // innermost message of the shape. That one write creates the messages on the way down.
  for (int i = 0; i <= maximumImbeddedMessageDepth; ++i) {
    KytAPIFieldReference::MessageLevel level;
    level.setPosition(1);
    deep.messageLevel().add(level);
  }
  KytAPIMessageManipulationReport report;
  int status = 0;
  ASSERT_EQ(tree_.write(status, deep, report, "X", 0, 0, 0), 1) << status;
  KytAPIMPMessageErrorList errors = check("SELF");
  std::vector<HString> texts;
  for (const KytAPIMPMessageError& e : errors) texts.push_back(e.errorMessage());
  EXPECT_EQ(texts, std::vector<HString>{text(kytmp::imbeddedMessagesTooDeep,
                                             {HString(maximumImbeddedMessageDepth), "1"})});
}

TEST_F(ImbeddedMessageTest, TheCheckRulesNameStructuresByTheDefinitionsTexts) {
  Definition d = out({{.position = 1, .exitNumber = 4}, {.position = 2, .override = "B"}});
  // Replaces the index made by out(), since the sequences have to be listed too. The layout places
  // are: messages at 1 and 2, sequence 1 at 3 to 4, sequence 2 at 5 to 6.
  d.index = {{1, "message", 1}, {1, "rs", 3}, {2, "message", 2}, {2, "rs", 5}};
  d.layout.push_back(mr::beginRS({1, 4, 0, 9}));
  d.layout.push_back(mr::endRS(1, 3));
  d.layout.push_back(mr::beginRS({2, 6, 0, 9, "Payments"}));
  d.layout.push_back(mr::endRS(2, 5));
  loadTable({{"OUT", d}});
  write("32", {}, 2);
  KytAPIFieldReference item;
  item.setName("message");
  item.setPosition(2);
  EXPECT_EQ(definitionImbeddedMessageText({access_}, item), "B");
  item.setPosition(1);
  EXPECT_EQ(definitionImbeddedMessageText({access_}, item), "1");
  // Starts as true so that the next call is seen to clear it, not merely to leave it alone.
  bool overridden = true;
  EXPECT_EQ(definitionStretchText({access_}, KytAPIFieldReference(), "rs", 1, overridden), "1");
  EXPECT_FALSE(overridden);
  EXPECT_EQ(definitionStretchText({access_}, KytAPIFieldReference(), "rs", 2, overridden),
            "Payments");
  EXPECT_TRUE(overridden);
  // A number the index does not hold gives an empty text rather than a fallback to the number.
  EXPECT_EQ(definitionStretchText({access_}, KytAPIFieldReference(), "sequence", 9, overridden),
            "");
}

TEST_F(ImbeddedMessageTest, ACrossCheckRuleOfAnUnknownErrorGroupFailsTheLoad) {
  RuleRecordBuilder rule("570");
  // Differs from crossRules in naming an error group, GRP with number 2191, where that helper
  // leaves the name empty and the number 0.
  rule.text("RULE").boolean(true).text("").text("GRP").integer(2191);
  rule.shared(RuleRecordBuilder("015").integer(0)).text("").raw("00000").text("");
  rule.text("A").shared(condition("A")).text("");
  Definition d = out({});
  d.rules = RuleRecordBuilder("571").integer(1).integer(1).record(rule);
  std::vector<RuleRecordBuilder> keys{mr::key("OUT")};
  // The table is written directly because loadTable asserts that the load succeeds. The load has
  // to fail with a text naming table, message, rule and group.
  writeTable("BAD", mr::messageTable(keys, {mr::dataEntry(mr::key("OUT"), messageData(d))}));
  EXPECT_EQ(load("BAD"), 0);
  EXPECT_EQ(error_, getErrorMessage("kytmtg", 9389, {"BAD", "OUT", "RULE", "GRP"}));
}
