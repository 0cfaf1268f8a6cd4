// Repeatable sequences of a message part over a message table with real field entries: gaps in
// the occurrence numbers, inserts and whole-occurrence erases with their renumbering, the restore
// when the imbedded-type re-check refuses, the statuses of the occurrence numbers, the automatic
// fill calls and the default settings of new elements and of imbedded messages whose type may
// have changed, over real default setting groups; and the creation of a message.
#include "../TreeExitScript.h"
#include "DefaultSettingRecords.h"
#include "FieldRecords.h"
#include "MessageTableFixture.h"
#include "ShapeRules.h"

#include <kytdata/DDataElements.h>
#include <kytdata/DDataList.h>
#include <kytdata/DMessage.h>
#include <kytdata/DMessageCheckAccess.h>
#include <kytcheck/CheckContext.h>
#include <kytdata/Rules.h>

#include <kytdefs/DefaultSetting.h>
#include <kytdefs/FieldCategoryList.h>
#include <kytdefs/MessageControl.h>
#include <kytcheck/CheckMessages.h>
#include <kytprim/Literals.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace mr = messagerecords;
namespace dr = defaultrecords;

namespace {

using Pairs = std::vector<std::pair<HString, HString>>;

// Builds a layout entry for a field. Exit number 0 means that no fill exit runs for it, and each
// pair in rules names the category and the group of a default setting. The options are the letters
// the field may take, such as "AK".
RuleRecordBuilder layoutField(const HString& name, int exitNumber = 0, const Pairs& rules = {},
                              const HString& options = "") {
  return mr::fieldEntry({.name = name,
                         .options = options,
                         .rules = rules,
                         .exitNumber = exitNumber,
                         .controlData = {"FIELD CONTROL"}});
}

// Addresses data area 1, subfield 1 of a field, so a plain ref() reads and writes the field's
// first value. The numbers in rs run from the outermost repeatable sequence inwards: {2, 1} is
// nested occurrence 1 in outer occurrence 2. Callers change the data area or subfield to address
// more or other parts.
KytAPIFieldReference ref(const char* name, std::vector<int> rs = {}, int position = 1) {
  KytAPIFieldReference r;
  r.setName(name);
  r.setPosition(position);
  for (int n : rs) r.RSLevel().add(n);
  r.setDataArea(1);
  r.setSubfield("1");
  return r;
}

// Addresses a repeatable sequence itself rather than a field in it. The number selects the
// sequence, 1 for the outer and 2 for the nested one. The last level is the occurrence meant:
// rs({2, 1}, 2) is nested occurrence 1 in outer occurrence 2, while rs({}) is the whole outer
// sequence.
KytAPIFieldReference rs(std::vector<int> levels, int number = 1) {
  KytAPIFieldReference r = ref("rs", std::move(levels), number);
  r.setDataArea(0);
  r.setSubfield("");
  return r;
}

// One call of a fill exit. As the expectations below show, kind 3 is a field, 2 an occurrence, 1 a
// sequence and 0 a whole repeatable sequence; operation 1 goes with writes and 0 with erases. For
// kind 0, before and after are occurrence counts, for example 0 and 2 when occurrence 2 is the
// first one written.
struct FillCall {
  int exit;
  int kind;
  int operation;
  int before;
  int after;
  std::string reference;
};

// Gives name, position and occurrence numbers, so field 32 in occurrence 2 becomes "SW32/1.2".
// Data area and subfield are left out, so references to different parts of one field read the
// same.
std::string describe(const KytAPIFieldReference& r) {
  std::string text(r.name().view());
  text += "/" + std::to_string(r.position());
  for (int n : r.RSLevel()) text += "." + std::to_string(n);
  return text;
}

// The default setting groups (category DEF) the layout entries name, by entry.
struct EntryDefaults {
  // Each pair is a category and a group name; an empty list leaves the entry without default
  // settings.
  Pairs field20 = {}, rs1 = {}, field32 = {}, sequence = {}, field23 = {};
  // The messages' own, with a second type 104 when named.
  Pairs message103 = {}, message104 = {};
  bool imbedded = false;      // an imbedded message of type IMB (field 59) at the end
  Pairs imbeddedMessage = {}; // the defaults of type IMB
};

// What the fill exits saw, and what they are to answer.
struct ExitLog {
  std::vector<FillCall> fills;
  // The answer given to every fill call while the fixture's own callback is installed; 0 makes the
  // write that caused the call fail.
  int fillResult = 1;
  // A fill exit that erases: the exit number it runs for and what it erases there (once).
  int erasingExit = 0;
  // Emptied before the erase it describes is run, so it doubles as the sign that the exit has done
  // its work.
  std::optional<KytAPIFieldReference> erasedByExit;
};

// The constructor writes the rule tables and SetUp loads them. Google Test runs SetUp after all
// constructors, so a derived fixture can call writeMessage() again in its own constructor and have
// its version of the message table loaded. Tests then drive message through the helpers and look
// at status, result, report and log.
class RepeatableSequenceTest : public DefinitionsTest {
protected:
  RepeatableSequenceTest() : DefinitionsTest(1 << 18) {
    fields_ = new CFieldCategoryList;
    theFields = fields_;
    rules_.setFieldCategories(theFields);
    rules_.setApplication("APP");
    messages_ = new CMessageCategoryList;
    // The order matters: the entries of the field table below pick their key by index. Field 50
    // has two keys, one for each option letter, because the letters differ in how many data areas
    // they allow.
    std::vector<KeySpec> keys{{.name = "SW20"},
                              {.name = "SW23"},
                              {.name = "SW32"},
                              {.name = "SW50", .option = "A"},
                              {.name = "SW50", .option = "K"},
                              {.name = "SW59"},
                              {.name = "SW71"}};
    // The limits here decide later refusals. Field 32 has one data area with two subfields, so its
    // data area 2 is refused; field 59 ends at data area 2, so a setting for data area 5 or 6
    // fails; field 50 has two data areas with letter A and four with K. The imbedded flag on field
    // 20 makes its subfield decide imbedded types.
    writeTable("SWIFTF.FDT",
               fieldTable(keys, {definitionEntry(keys[0],
                                                 fieldData({{.subfields = {{.imbedded = true}}}})),
                                 definitionEntry(keys[1], fieldData({{.last = 2}})),
                                 definitionEntry(keys[2], fieldData({{.subfields = {{}, {}}}})),
                                 definitionEntry(keys[3], fieldData({{.last = 2}})),
                                 definitionEntry(keys[4], fieldData({{.last = 4}})),
                                 definitionEntry(keys[5], fieldData({{.last = 2}})),
                                 definitionEntry(keys[6], fieldData({{.last = 1}}))}));
    writeMessage();
    // Logs the call first and then acts, so the log keeps the order in which the exits were
    // entered even when an exit changes the tree itself.
    exits_.onFill = [this](int exit, const HString&, KytAPIFieldReference r, int operation,
                           int kind, int before, int after) {
      log.fills.push_back({exit, kind, operation, before, after, describe(r)});
      if (exit == log.erasingExit && log.erasedByExit) {
        // The reference is copied and the request cleared before the erase, because erasing can
        // call fill exits again and this callback would otherwise repeat the erase from within
        // itself.
        KytAPIFieldReference erased = *log.erasedByExit;
        log.erasedByExit.reset();
        // The erase gets a status and a report of its own. The write that called the exit is still
        // filling the fixture's, and the test checks those afterwards.
        int status = 0;
        KytAPIMessageManipulationReport report;
        message.erase(status, erased, report, 0, 0, 0);
      }
      return log.fillResult;
    };
  }
  // Field 20 (its subfield decides imbedded message types); repeatable sequence 1 (at most 4,
  // fill exit 41) holding field 32 (fill exit 32) and repeatable sequence 2 (at most 2) with
  // field 71; sequence 1 (fill exit 51) with field 23; field 50 with the letters A and K (fill
  // exit 50); field 59, which only default settings write; and with imbedded an imbedded message
  // whose type the imbedded-type exit 60 decides.
  void writeMessage(const EntryDefaults& defaults = {}) {
    mr::OwnDefinition d;
    // Each entry names a field or sequence by number and name and gives its place in the layout,
    // counted from 1: field 32 is the third entry, field 71 the fifth. The inner list names what
    // encloses it, true for a repeatable sequence and false for a plain one, outermost first.
    // Entries are ordered by number and then name, which puts the second rs last.
    std::vector<mr::IndexEntry> index{{1, "SW20", 1},
                                      {1, "SW23", 9, {{false, 1}}},
                                      {1, "SW32", 3, {{true, 1}}},
                                      {1, "SW50", 11},
                                      {1, "SW59", 12},
                                      {1, "SW71", 5, {{true, 1}, {true, 2}}},
                                      {1, "rs", 2},
                                      {1, "sequence", 8},
                                      {2, "rs", 4, {{true, 1}}}};
    // The positions written here must agree with the places in this list and in the index. The
    // outer repeatable sequence runs from entry 2 to entry 7, the nested one from 4 to 6 and the
    // sequence from 8 to 10, so inserting an entry in the middle means renumbering all that follow
    // it.
    std::vector<RuleRecordBuilder> layout{
        layoutField("SW20", 0, defaults.field20),
        mr::beginRS({.position = 1,
                     .endPosition = 7,
                     .maximum = 4,
                     .exitNumber = 41,
                     .rules = defaults.rs1}),
        layoutField("SW32", 32, defaults.field32),
        mr::beginRS({2, 6, 0, 2}),
        layoutField("SW71"),
        mr::endRS(6, 4),
        mr::endRS(7, 2),
        mr::beginSequence(
            {.position = 1, .endPosition = 10, .exitNumber = 51, .rules = defaults.sequence}),
        layoutField("SW23", 0, defaults.field23),
        mr::endSequence(1),
        layoutField("SW50", 50, {}, "AK"),
        layoutField("SW59")};
    // Offset 6 is just behind the six field entries and before rs. Layout position 13 fits because
    // the layout holds twelve entries and the imbedded one is appended.
    if (defaults.imbedded) {
      // The index is in name order.
      index.insert(index.begin() + 6, {1, "message", 13});
      layout.push_back(testkit::shaperules::imbeddedEntry(1, 60));
    }
    d.index = mr::index(index);
    d.layout = mr::layout(layout);
    std::vector<RuleRecordBuilder> keys{mr::key("103")};
    d.defaultSettingRules = mr::pairRecords(defaults.message103);
    std::vector<RuleRecordBuilder> entries{mr::dataEntry(mr::key("103"), mr::ownData(d))};
    // The same definition is used again with other default settings, so type 104 has the layout of
    // type 103 and differs in nothing but what its defaults do.
    if (!defaults.message104.empty()) {
      d.defaultSettingRules = mr::pairRecords(defaults.message104);
      keys.push_back(mr::key("104"));
      entries.push_back(mr::dataEntry(mr::key("104"), mr::ownData(d)));
    }
    // Type IMB knows field 59 alone. Its position is 1 because an imbedded message is laid out by
    // its own definition and not by the outer one.
    if (defaults.imbedded) {
      mr::OwnDefinition inner;
      inner.index = mr::index({{1, "SW59", 1}});
      inner.layout = mr::layout({layoutField("SW59")});
      inner.defaultSettingRules = mr::pairRecords(defaults.imbeddedMessage);
      keys.push_back(mr::key("IMB"));
      entries.push_back(mr::dataEntry(mr::key("IMB"), mr::ownData(inner)));
    }
    writeTable("SW.MDT", mr::messageTable(keys, entries));
  }
  // The tables must be loaded before the definition can be looked up, and the message needs the
  // definition before any field can be addressed. A failed ASSERT here keeps the test body from
  // running on a null definition.
  void SetUp() override {
    error_ = HString();
    ASSERT_EQ(messages_->loadTable("SW", error_, rules_), 1) << error_;
    definition = messages_->getMessageDef("SW", "103", "", "", error_);
    ASSERT_NE(definition, nullptr) << error_;
    message.useDefinition("SW", definition);
  }
  // The last 0 forbids the write to erase imbedded messages whose type it would change; such a
  // write is refused with status 15 instead. Tests that want to allow it call message.write
  // directly.
  int write(const KytAPIFieldReference& r, const std::string& data) {
    return message.write(status, r, report, HString(data), 0, 0, 0);
  }
  // The returned text does not tell an absent value from a refused reference, since both come back
  // empty. The result and status left in the fixture do.
  HString read(const KytAPIFieldReference& r) {
    HString data;
    result = message.read(status, r, report, data, 0, 0);
    return data;
  }
  int erase(const KytAPIFieldReference& r, int eraseChanged = 0) {
    return message.erase(status, r, report, 0, 0, eraseChanged);
  }
  int insert(const KytAPIFieldReference& r) { return message.insertOccurrence(status, r, report); }
  // Occurrences 1.. of field 32 (its subfield) as a text: "a,-,c" for a gap at 2.
  std::string occurrences(const char* subfield = "1") {
    // Uses a local report and status, so a test or an exit may call this in the middle of an
    // operation without disturbing what the fixture holds about it.
    KytAPIMessageManipulationReport r;
    int st = 0;
    message.query(st, rs({}), r);
    std::string text;
    // The number reported is that of the last occurrence, gaps included. An occurrence that is
    // there but lacks the subfield asked for also shows as "-", so the text alone does not tell it
    // from a gap.
    for (int k = 1; k <= r.numberOfOccurrences(); ++k) {
      HString value;
      KytAPIFieldReference field = ref("SW32", {k});
      field.setSubfield(subfield);
      message.read(st, field, r, value, 0, 0);
      text += (k > 1 ? "," : "") + (value.isEmpty() ? std::string("-") : std::string(value.view()));
    }
    return text;
  }
  // Writes the occurrences of field 32 that a text like occurrences() gives.
  void fill(const std::string& pattern) {
    // Values are single characters at every second place: "a,-,c" writes "a" to occurrence 1 at
    // index 0, skips occurrence 2 at index 2 and writes "c" to occurrence 3 at index 4. An empty
    // pattern writes nothing.
    int k = 1;
    for (std::size_t at = 0; at < pattern.size(); at += 2, ++k) {
      if (pattern[at] == '-') continue;
      // A failed ASSERT leaves this helper but not the test that called it, so the checks after it
      // still run.
      ASSERT_EQ(write(ref("SW32", {k}), std::string(1, pattern[at])), 1) << status;
    }
    // The preparation itself sets the change flag and calls fill exits. Both are reset so that a
    // test sees what its own step caused.
    message.setHasChanged(0);
    log.fills.clear();
  }

  static inline CFieldCategoryList* theFields = nullptr;
  CFieldCategoryList* fields_;
  CMessageCategoryList* messages_;
  const CMessage* definition = nullptr;
  ExitLog log;
  // Declared before message, which is constructed with it and destroyed before it.
  TreeExitScript exits_;
  DMessage message{exits_};
  KytAPIMessageManipulationReport report;
  int status = -1;
  int result = -1;
};

// Literal settings of a default setting group; into field 59 at the top level by default.
dr::Setting literal(const std::string& value, int dataArea = 1, const std::string& field = "SW59",
                    const std::string& subfield = "1", std::vector<int> levels = {}) {
  // The explicit levels are the occurrence numbers of the target. They are empty for the top
  // level, and {1} sends the value into occurrence 1 of a repeatable sequence.
  return {.rsMode = 2,
          .value = value,
          .rebuild = false,
          .explicitLevels = std::move(levels),
          .field = field,
          .dataArea = dataArea,
          .subfield = subfield};
}

// A data area field 59 does not have: the setting's write fails when it runs.
dr::Setting failing(int dataArea = 5) { return literal("lost", dataArea); }

// The fixture's message with default setting groups (category DEF, a real default setting table)
// on its entries. The groups write field 59; a default setting leaves a subfield that is there, so
// the first group to run shows. The occurrence's group writes subfield 2 of field 32 in its
// occurrence too, the sequence's field 20; field 20's group fails. Message 103 has defaults of its
// own, message 104 has failing ones.
class RepeatableSequenceDefaultsTest : public RepeatableSequenceTest {
protected:
  // root_ and rules_ share one default setting category list, and root_ also gets the message
  // categories. The groups loaded through rules_ are therefore the ones the message finds when it
  // is later handed root_.
  RepeatableSequenceDefaultsTest() {
    root_ = new CRules;
    root_->setDefaultSettingCategoryList(new CDefaultSettingCategoryList);
    root_->setMessageCategoryList(messages_);
    rules_.setDefaultSettingCategories(root_->defaultSettingCategoryList());
    // Several groups compete for field 59, data area 1, each with a value of its own: F32, R, S,
    // F23. As a value already there is left alone, whichever value is found afterwards names the
    // group that ran first. The two failing groups use data areas 5 and 6, so the error text tells
    // which one failed.
    const std::vector<RuleRecordBuilder> groups{
        dr::group("FIELD20", {failing()}),
        dr::group("FIELD23", {literal("F23"), literal("F23", 2)}),
        dr::group("FIELD32", {literal("F32"), literal("F32", 2)}),
        dr::group("MESSAGE", {literal("DEFAULT", 1, "SW20"), literal("", 1, "SW32", "1", {1})}),
        dr::group("MESSAGEFAILS", {literal("DEFAULT", 1, "SW20"), failing()}),
        dr::group(
            "OCCURRENCE",
            {literal("R"),
             {.rsMode = 0, .value = "R", .rebuild = false, .field = "SW32", .subfield = "2"}}),
        dr::group("SEQUENCE", {literal("S"), literal("S", 1, "SW20")}),
        dr::group("IMBEDDED",
                  {{.rsMode = 2, .value = "I", .rebuild = true, .field = "SW59"}, failing(6)})};
    writeTable("DEF.DST", testkit::tableText(6, "T2024010101A", groups) + "\n");
    // Replaces the table written by the base constructor; the layout stays the same and the
    // entries now name the groups above.
    writeMessage({.field20 = {{"DEF", "FIELD20"}},
                  .rs1 = {{"DEF", "OCCURRENCE"}},
                  .field32 = {{"DEF", "FIELD32"}},
                  .sequence = {{"DEF", "SEQUENCE"}},
                  .field23 = {{"DEF", "FIELD23"}},
                  .message103 = {{"DEF", "MESSAGE"}},
                  .message104 = {{"DEF", "MESSAGEFAILS"}}});
  }
  // The base loads the tables and gives the message its definition. The rules come in addition:
  // through them the message finds the default setting groups by name, and createMessage() the
  // message types.
  void SetUp() override {
    RepeatableSequenceTest::SetUp();
    message.setRules(root_);
  }
  // Data area 1 (or the one named) of field 59.
  HString written(int dataArea = 1) {
    // Data area 1 shows the group that ran first. Data area 2 is written by FIELD23 and FIELD32
    // alone, so it also shows whether one of them ran after another group.
    KytAPIFieldReference field = ref("SW59");
    field.setDataArea(dataArea);
    return read(field);
  }
  // The expected text carries the status of the failed write, 7 for a data area the field does not
  // have, followed by field, data area and subfield.
  static HString failedText(int dataArea = 5) {
    return getErrorMessage("kytmp", kytmp::messageAccessFailed,
                           {"7", "SW59", HString(std::to_string(dataArea)), "1"});
  }
  CRules* root_ = nullptr;
};

// The fixture's message with an imbedded message at its end whose type the test decides from the
// data (IMB unless decide says otherwise). The defaults of type IMB write field 59 (asking for a
// rebuild) and then fail.
class RepeatableSequenceImbeddedTest : public RepeatableSequenceDefaultsTest {
protected:
  RepeatableSequenceImbeddedTest() {
    // The walks over imbedded messages ask the part itself whether one is there.
    FixtureTreeReads::query = nullptr;
    // Writes the message table again with the imbedded entry and without groups on the other
    // entries or on message 103. Although the class derives from the defaults fixture, the
    // defaults that run here are those of type IMB.
    writeMessage({.imbedded = true, .imbeddedMessage = {{"DEF", "IMBEDDED"}}});
    // The type is asked for anew whenever it has to be determined, and decide may look at the
    // current data. A change of the data can therefore change the answer in the middle of a write
    // or erase.
    exits_.onDetermine = [this](HString& category, HString& messageType) {
      category = "SW";
      messageType = HString(decide ? decide() : std::string("IMB"));
      return 1;
    };
  }
  // Field 59 of the imbedded message.
  static KytAPIFieldReference inner() {
    // The message level with position 1 leads into the imbedded message; without it the same name
    // would mean field 59 of the outer message.
    KytAPIFieldReference r = ref("SW59");
    KytAPIFieldReference::MessageLevel level;
    level.setPosition(1);
    r.messageLevel().add(level);
    return r;
  }
  // Data area 0 with an empty subfield addresses the imbedded message as a whole, for erasing it
  // or asking whether it is there.
  static KytAPIFieldReference imbeddedMessage() {
    KytAPIFieldReference r = ref("message");
    r.setDataArea(0);
    r.setSubfield("");
    return r;
  }
  // A value read as an exit reads it, leaving the fixture's report and status alone.
  std::string peek(const char* name) {
    // decide runs inside a write or erase that was given the fixture's status and report. Going
    // through read() there would overwrite the very values the test is about to check.
    HString data;
    KytAPIMessageManipulationReport r;
    int st = 0;
    message.read(st, ref(name), r, data, 0, 0);
    return data.std();
  }
  std::function<std::string()> decide;
};

// Writing occurrence 3 first makes the count 3 at once, although one occurrence holds data.
// Filling occurrence 1 later creates an occurrence but not a last one, and writing it a second
// time creates nothing.
TEST_F(RepeatableSequenceTest, WritesLeaveGapsAndTheLastOccurrenceCounts) {
  ASSERT_EQ(write(ref("SW32", {3}), "c"), 1) << status;
  EXPECT_EQ(report.occurrenceCreated(), 1);
  EXPECT_EQ(report.lastOccurrenceCreated(), 1);
  EXPECT_EQ(report.numberOfOccurrences(), 3);
  EXPECT_EQ(report.occurrencePresent(), 1);
  ASSERT_EQ(write(ref("SW32", {1}), "a"), 1);
  EXPECT_EQ(report.occurrenceCreated(), 1);
  EXPECT_EQ(report.lastOccurrenceCreated(), 0);
  ASSERT_EQ(write(ref("SW32", {1}), "A"), 1);
  EXPECT_EQ(report.occurrenceCreated(), 0);
  EXPECT_EQ(occurrences(), "A,-,c");

  // Elements are keyed by position and name, so {1, "rs"} is the outer repeatable sequence. The
  // element stores one item for each occurrence with data and derives the count from the highest
  // number: two items, count 3.
  auto* element =
      dynamic_cast<const DDataElementRS*>(message.dataList()->elementWithKeyOrNull({1, "rs"}));
  ASSERT_NE(element, nullptr);
  EXPECT_EQ(element->occurrences().numberOfElements(), 2u) << "the gap has no item";
  EXPECT_EQ(element->numberOfOccurrences(), 3);

  // Reading in the gap succeeds with an empty value. The report tells the gap by
  // occurrencePresent() being 0, while the count still covers it.
  ASSERT_EQ(read(ref("SW32", {2})), HString(""));
  EXPECT_EQ(result, 1);
  EXPECT_EQ(report.numberOfOccurrences(), 3);
  EXPECT_EQ(report.occurrencePresent(), 0);
  EXPECT_EQ(report.fieldPresent(), 0);
}

TEST_F(RepeatableSequenceTest, OccurrenceNumbersOutsideTheBounds) {
  struct Case {
    const char* what;
    KytAPIFieldReference reference;
    int status;
  };
  // Each level of the reference is held to its own maximum, 4 outside and 2 inside, and numbers
  // start at 1. A wrong outer number is refused even when the nested one is right.
  const Case cases[] = {
      {"occurrence 0", ref("SW32", {0}), 6},
      {"above the maximum of 4", ref("SW32", {5}), 6},
      {"nested occurrence above its maximum of 2", ref("SW71", {1, 3}), 6},
      {"nested occurrence 0", ref("SW71", {2, 0}), 6},
      {"outer occurrence 0 of a nested field", ref("SW71", {0, 1}), 6},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(write(c.reference, "x"), 0) << c.what;
    EXPECT_EQ(status, c.status) << c.what;
    EXPECT_TRUE(message.dataList()->isEmpty()) << c.what << ": nothing created stays";
  }
  // Once the repeatable sequence holds data, occurrence 0 is still refused for reads and erases.
  // An erase above the maximum succeeds without effect, unlike the write to the same number above,
  // which is refused with status 6.
  ASSERT_EQ(write(ref("SW32", {1}), "a"), 1);
  EXPECT_EQ(read(ref("SW32", {0})), HString(""));
  EXPECT_EQ(result, 0);
  EXPECT_EQ(status, 6) << "a read of occurrence 0 where the repeatable sequence holds data";
  EXPECT_EQ(erase(rs({0})), 0);
  EXPECT_EQ(status, 6);
  EXPECT_EQ(erase(rs({5})), 1) << "beyond the last occurrence nothing is erased";
  EXPECT_EQ(status, 0);
  EXPECT_EQ(occurrences(), "a");
}

TEST_F(RepeatableSequenceTest, InsertOverATableOfOccurrenceLists) {
  struct Case {
    const char* occurrences;
    int before;
    int result;
    int created;
    const char* after;
    int changed;
  };
  // An insert raises the numbers from the given one on by one: "a,-,c" before 3 moves c from 3 to
  // 4. Whether there is room depends on the last number and not on how many occurrences hold data,
  // so "a,-,-,d" counts as full at 4. The empty list reports no occurrence created and yet sets
  // the change flag.
  const Case cases[] = {
      {"a,b,c", 2, 1, 1, "a,-,b,c", 1},
      {"a,b,c", 1, 1, 1, "-,a,b,c", 1},
      {"a,b,c", 3, 1, 1, "a,b,-,c", 1},
      {"a,b,c", 4, 1, 0, "a,b,c", 0}, // beyond the last: nothing, and no failure
      {"a,-,c", 2, 1, 1, "a,-,-,c", 1},
      {"a,-,c", 3, 1, 1, "a,-,-,c", 1},
      {"-,-,c", 1, 1, 1, "-,-,-,c", 1},
      {"a,b,c,d", 2, 1, 0, "a,b,c,d", 0}, // full: kept as the system has it
      {"a,-,-,d", 1, 1, 0, "a,-,-,d", 0},
      {"", 1, 1, 0, "", 1}, // no data: nothing to move
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.occurrences) + " before " + std::to_string(c.before));
    // Giving the definition again empties the message, so each row starts from nothing.
    message.useDefinition("SW", definition);
    fill(c.occurrences);
    EXPECT_EQ(insert(rs({c.before})), c.result);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(report.occurrenceCreated(), c.created);
    EXPECT_EQ(occurrences(), c.after);
    EXPECT_EQ(message.hasChanged(), c.changed);
  }
  message.useDefinition("SW", definition);
  fill("a");
  EXPECT_EQ(insert(rs({0})), 0);
  EXPECT_EQ(status, 6);
  EXPECT_EQ(insert(rs({})), 0) << "an insert names the occurrence it goes before";
  EXPECT_EQ(status, 6);
}

TEST_F(RepeatableSequenceDefaultsTest, InsertRunsTheDefaultSettingsOfTheNewOccurrence) {
  // Mapping is switched on for the preparation, because the new occurrences would otherwise run
  // their default settings and subfield 2 would be filled before the insert.
  message.setMappingFromNetActive(1);
  fill("a,b");
  message.setMappingFromNetActive(0);
  // The group of the occurrence runs first and writes R to field 59. It then writes subfield 2 of
  // field 32, which creates that field, so the field's group runs too: data area 1 already holds R
  // and is left, while data area 2 receives F32.
  ASSERT_EQ(insert(rs({2})), 1);
  EXPECT_EQ(occurrences(), "a,-,b");
  EXPECT_EQ(occurrences("2"), "-,R,-") << "only the new occurrence";
  EXPECT_EQ(written(), HString("R")) << "its own first";
  EXPECT_EQ(written(2), HString("F32")) << "then those of the field they wrote";

  message.setMappingFromNetActive(1);
  // Inserting before 1 moves the filled occurrence from 2 to 3. A second R would show that the
  // settings had run for the occurrence inserted here.
  ASSERT_EQ(insert(rs({1})), 1);
  message.setMappingFromNetActive(0);
  EXPECT_EQ(occurrences("2"), "-,-,R,-") << "never while mapping from network text";
}

TEST_F(RepeatableSequenceTest, EraseOverATableOfOccurrenceLists) {
  struct Case {
    const char* occurrences;
    KytAPIFieldReference reference;
    const char* after;
    int erased;
    int lastErased;
  };
  KytAPIFieldReference whole32 = ref("SW32", {2});
  // Data area 0 with subfield "0" means the whole field, value and letter alike. Field 32 is all
  // its occurrence holds here, so erasing it empties the occurrence from inside.
  whole32.setDataArea(0);
  whole32.setSubfield("0");
  KytAPIFieldReference last32 = ref("SW32", {3});
  last32.setDataArea(0);
  last32.setSubfield("0");
  // Erasing an occurrence by its own number closes up the numbers behind it, so b,c move down when
  // 1 goes. Emptying it through its field leaves a gap, as "a,-,c" shows, unless it was the last
  // one; then the count shrinks to 2.
  const Case cases[] = {
      {"a,b,c", rs({2}), "a,c", 1, 0},
      {"a,b,c", rs({1}), "b,c", 1, 0},
      {"a,b,c", rs({3}), "a,b", 1, 1},
      {"a,-,c", rs({2}), "a,c", 1, 0}, // a gap erased whole still renumbers
      {"a,b,c", rs({5}), "a,b,c", 0, 0},
      {"a,b,c", whole32, "a,-,c", 1, 0}, // emptied from inside: no renumbering
      {"a,b,c", last32, "a,b", 1, 1},
      {"a,b,c", rs({}), "", 1, 1}, // the whole repeatable sequence
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.occurrences) + " erase " + describe(c.reference));
    message.useDefinition("SW", definition);
    fill(c.occurrences);
    EXPECT_EQ(erase(c.reference), 1);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(occurrences(), c.after);
    EXPECT_EQ(report.occurrenceErased(), c.erased);
    EXPECT_EQ(report.lastOccurrenceErased(), c.lastErased);
  }
  // The last row erased the whole repeatable sequence, so its element must have left the tree and
  // not stay behind empty.
  EXPECT_EQ(message.dataList()->elementWithKeyOrNull({1, "rs"}), nullptr)
      << "a repeatable sequence goes with its last occurrence";
}

TEST_F(RepeatableSequenceImbeddedTest, ARefusedReCheckRestoresTheOccurrencesAndTheirNumbers) {
  fill("a,-,c,d");
  // The type is IMB just as long as the occurrences read "a,-,c,d". An erase that changes this
  // text changes the type while the imbedded message holds data, and that is what gets it refused.
  decide = [this] { return occurrences() == "a,-,c,d" ? "IMB" : "OTHER"; };
  ASSERT_EQ(write(inner(), "held"), 1) << status;
  message.setHasChanged(0);
  // The erase is carried out, the re-check then finds another type, and the occurrences go back
  // under their old numbers. The report and the change flag must also look as if nothing had
  // happened.
  EXPECT_EQ(erase(rs({1})), 0);
  EXPECT_EQ(status, 15);
  EXPECT_EQ(report.occurrenceErased(), 0);
  EXPECT_EQ(report.lastOccurrenceErased(), 0);
  EXPECT_EQ(occurrences(), "a,-,c,d");
  EXPECT_EQ(message.hasChanged(), 0);

  EXPECT_EQ(erase(rs({4})), 0);
  EXPECT_EQ(report.lastOccurrenceErased(), 0);
  EXPECT_EQ(occurrences(), "a,-,c,d");

  EXPECT_EQ(read(inner()), HString("held"));

  // With leave to erase changed imbedded messages the same erase goes through: occurrence 1 is
  // gone, the gap moves to 1, and the imbedded message is no longer present.
  EXPECT_EQ(erase(rs({1}), 1), 1) << "the change may erase the imbedded messages instead";
  EXPECT_EQ(occurrences(), "-,c,d");
  EXPECT_EQ(message.hasChanged(), 1);
  EXPECT_EQ(message.query(status, imbeddedMessage(), report), 1);
  EXPECT_EQ(report.messagePresent(), 0);
}

TEST_F(RepeatableSequenceImbeddedTest, ARefusedReCheckPutsBackEveryWholeErase) {
  ASSERT_EQ(write(ref("SW20"), "top"), 1);
  ASSERT_EQ(write(ref("SW23"), "seq"), 1);
  fill("a,b");
  // All three parts must be intact for the type to stay IMB, so erasing any one of them sets off
  // the refusal. It is set after the preparation, since the half-built message would give another
  // type.
  decide = [this] {
    return peek("SW20") == "top" && peek("SW23") == "seq" && occurrences() == "a,b" ? "IMB"
                                                                                    : "OTHER";
  };
  ASSERT_EQ(write(inner(), "held"), 1) << status;
  message.setHasChanged(0);
  KytAPIFieldReference wholeField = ref("SW20");
  wholeField.setDataArea(0);
  wholeField.setSubfield("0");
  KytAPIFieldReference sequence = ref("sequence");
  sequence.setDataArea(0);
  sequence.setSubfield("");
  struct Case {
    const char* what;
    KytAPIFieldReference reference;
  };
  // The message still holds everything when each later case starts, because the case before it was
  // refused and put back. An erase that stuck would change the type and disturb the next one.
  for (const Case& c : {Case{"the whole field", wholeField}, Case{"the whole sequence", sequence},
                        Case{"the whole repeatable sequence", rs({})}}) {
    EXPECT_EQ(erase(c.reference), 0) << c.what;
    EXPECT_EQ(status, 15) << c.what;
    EXPECT_EQ(report.fieldErased(), 0) << c.what;
  }
  EXPECT_EQ(read(ref("SW20")), HString("top"));
  EXPECT_EQ(read(ref("SW23")), HString("seq"));
  EXPECT_EQ(occurrences(), "a,b");
  EXPECT_EQ(message.hasChanged(), 0);

  // Now each erase is allowed to take the imbedded message with it. The first one that changes the
  // type removes it, and after the third the tree is empty.
  for (const Case& c : {Case{"the whole field", wholeField}, Case{"the whole sequence", sequence},
                        Case{"the whole repeatable sequence", rs({})}})
    EXPECT_EQ(erase(c.reference, 1), 1) << c.what;
  EXPECT_TRUE(message.dataList()->isEmpty());
  EXPECT_EQ(message.hasChanged(), 1);
}

TEST_F(RepeatableSequenceDefaultsTest, ARefusedFieldWriteInAnOccurrenceLeavesNothingItCreated) {
  KytAPIFieldReference second = ref("SW32", {2});
  // Field 32 has a single data area, so this is refused with status 7 after the occurrence number
  // itself was accepted. Whatever was made on the way to the field has to go again, and default
  // settings must not have run for it.
  second.setDataArea(2);
  EXPECT_EQ(write(second, "x"), 0);
  EXPECT_EQ(status, 7);
  EXPECT_EQ(report.occurrenceCreated(), 0);
  EXPECT_EQ(report.fieldCreated(), 0);
  EXPECT_TRUE(message.dataList()->isEmpty()) << "nor what default settings would have written";
}

TEST_F(RepeatableSequenceTest, NestedRepeatableSequencesCountAndMoveWithinTheirOuterOccurrence) {
  // One write creates outer occurrence 2 and nested occurrence 1. The count in the report is that
  // of the nested sequence, 1, and not the 2 of the outer one.
  ASSERT_EQ(write(ref("SW71", {2, 1}), "x"), 1) << status;
  EXPECT_EQ(report.occurrenceCreated(), 1);
  EXPECT_EQ(report.numberOfOccurrences(), 1) << "the innermost repeatable sequence";
  ASSERT_EQ(write(ref("SW32", {1}), "a"), 1);
  ASSERT_EQ(message.query(status, rs({2}, 2), report), 1);
  EXPECT_EQ(report.numberOfOccurrences(), 1);
  ASSERT_EQ(message.query(status, rs({1}, 2), report), 1);
  EXPECT_EQ(report.numberOfOccurrences(), 0) << "outer occurrence 1 holds no nested data";

  // The nested value moves from 1 to 2 within outer occurrence 2. The next insert finds the last
  // number at its maximum of 2 and changes nothing, although nested occurrence 1 is empty.
  ASSERT_EQ(insert(rs({2, 1}, 2)), 1);
  EXPECT_EQ(report.occurrenceCreated(), 1);
  EXPECT_EQ(read(ref("SW71", {2, 1})), HString(""));
  EXPECT_EQ(read(ref("SW71", {2, 2})), HString("x"));
  ASSERT_EQ(insert(rs({2, 1}, 2)), 1) << "the nested maximum of 2 is reached";
  EXPECT_EQ(report.occurrenceCreated(), 0);
  EXPECT_EQ(read(ref("SW71", {2, 2})), HString("x"));
  ASSERT_EQ(insert(rs({1, 1}, 2)), 1) << "through an outer occurrence without nested data";
  EXPECT_EQ(report.occurrenceCreated(), 0);
  // Outer occurrence 2 shows as a gap because the text looks at field 32 alone; the occurrence is
  // there and holds the nested data.
  EXPECT_EQ(occurrences(), "a,-");
  EXPECT_EQ(write(ref("SW71", {2, 3}), "y"), 0);
  EXPECT_EQ(status, 6);

  // Outer occurrence 2 becomes 1 and takes its nested data along under the nested number it had,
  // so the value is found at {1, 2}. Erasing that nested occurrence empties the nested sequence,
  // the outer occurrence and the outer sequence in turn.
  ASSERT_EQ(erase(rs({1}, 1)), 1) << "erasing outer occurrence 1 moves the nested data up";
  EXPECT_EQ(read(ref("SW71", {1, 2})), HString("x"));
  ASSERT_EQ(erase(rs({1, 2}, 2)), 1);
  EXPECT_EQ(report.occurrenceErased(), 1);
  EXPECT_TRUE(message.dataList()->isEmpty()) << "every level goes with its last data";
}

TEST_F(RepeatableSequenceTest, AutomaticFillCallsOfOccurrencesAndTheRepeatableSequence) {
  ASSERT_EQ(write(ref("SW32", {2}), "b"), 1);
  // The calls go from the inside out: the field, its occurrence, then the repeatable sequence. The
  // last entry goes from 0 to 2 because the count follows the highest number, even though one
  // occurrence was created.
  const std::vector<std::string> expected = {"32:3:1:0:1:SW32/1.2", "41:2:1:0:1:rs/1.2",
                                             "41:0:1:0:2:rs/1"};
  std::vector<std::string> seen;
  for (const FillCall& f : log.fills)
    seen.push_back(std::to_string(f.exit) + ":" + std::to_string(f.kind) + ":" +
                   std::to_string(f.operation) + ":" + std::to_string(f.before) + ":" +
                   std::to_string(f.after) + ":" + f.reference);
  EXPECT_EQ(seen, expected);

  log.fills.clear();
  KytAPIFieldReference field = ref("SW32", {2});
  field.setDataArea(0);
  field.setSubfield("0");
  // Erasing the whole field logs the occurrence and the repeatable sequence but no call of the
  // field's own exit 32, hence two entries and not three.
  ASSERT_EQ(erase(field), 1);
  ASSERT_EQ(log.fills.size(), 2u);
  EXPECT_EQ(log.fills[0].kind, 2);
  EXPECT_EQ(log.fills[0].operation, 0);
  EXPECT_EQ(log.fills[0].before, 1);
  EXPECT_EQ(log.fills[0].after, 0);
  EXPECT_EQ(log.fills[1].kind, 0);
  EXPECT_EQ(log.fills[1].before, 2);
  EXPECT_EQ(log.fills[1].after, 0);

  struct Quiet {
    const char* what;
    int operation;
    int mapping;
  };
  // Either condition alone is enough to keep the exits quiet: an operation of 1, or mapping being
  // active with operation 0.
  for (Quiet q : {Quiet{"a part mapped from network text", 1, 0}, Quiet{"while mapping", 0, 1}}) {
    log.fills.clear();
    message.setOperation(q.operation);
    message.setMappingFromNetActive(q.mapping);
    ASSERT_EQ(write(ref("SW32", {1}), "a"), 1);
    EXPECT_TRUE(log.fills.empty()) << q.what;
    message.setMappingFromNetActive(0);
  }
  message.setOperation(5);
  log.fills.clear();
  // Occurrence 1 is already there from the quiet writes above. A changed value in it still calls
  // the exits of the field, the occurrence and the repeatable sequence.
  ASSERT_EQ(write(ref("SW32", {1}), "again"), 1);
  EXPECT_EQ(log.fills.size(), 3u) << "operation 5 fills as a creation does";

  DMessage copy = message;
  log.fills.clear();
  int st = 0;
  ASSERT_EQ(copy.write(st, ref("SW32", {3}), report, "copy", 0, 0, 0), 1);
  EXPECT_FALSE(log.fills.empty()) << "a copy still calls the exits of its definition";
}

TEST_F(RepeatableSequenceDefaultsTest, ASequenceFillsOnceForItsOwnWritesAndGoesWithItsLastField) {
  // Replaces the fixture's callback in order to log the control data as well. A sequence without
  // control data leaves just the blank at the end of the text, as in "sequence/1 ".
  exits_.onFill = [this](int exit, const HString& controlData, KytAPIFieldReference r,
                         int operation, int kind, int before, int after) {
    log.fills.push_back({exit, kind, operation, before, after,
                         describe(r) + " " + std::string(controlData.view())});
    // The second write is made for operation 1 alone; otherwise the call that reports the erase
    // below would put data back into the sequence. It uses a status and report of its own, because
    // the outer write is still working with the fixture's.
    if (operation == 1) {
      // The exit completes the sequence through the same part: no second call for it.
      KytAPIFieldReference second = ref("SW23");
      second.setDataArea(2);
      int status = 0;
      KytAPIMessageManipulationReport report;
      message.write(status, second, report, "FILLED", 0, 0, 0);
    }
    return 1;
  };
  // Field 23 has exit number 0, so the one logged call is that of the sequence. The value written
  // by the exit is kept, and its write into the same sequence does not call the exit again.
  ASSERT_EQ(write(ref("SW23"), "first"), 1);
  ASSERT_EQ(log.fills.size(), 1u);
  EXPECT_EQ(log.fills[0].exit, 51);
  EXPECT_EQ(log.fills[0].kind, 1);
  EXPECT_EQ(log.fills[0].before, 0);
  EXPECT_EQ(log.fills[0].after, 1);
  EXPECT_EQ(log.fills[0].reference, "sequence/1 ");
  KytAPIFieldReference second = ref("SW23");
  second.setDataArea(2);
  EXPECT_EQ(read(second), HString("FILLED"));
  // The field's group wrote F23 first, so the sequence's group could not replace it with S. That
  // the sequence's group did run shows in field 20.
  EXPECT_EQ(written(), HString("F23")) << "the new field, then the new sequence";
  EXPECT_EQ(read(ref("SW20")), HString("S"));

  log.fills.clear();
  KytAPIFieldReference whole = ref("SW23");
  whole.setDataArea(0);
  whole.setSubfield("0");
  ASSERT_EQ(erase(whole), 1);
  ASSERT_EQ(log.fills.size(), 1u);
  EXPECT_EQ(log.fills[0].operation, 0);
  EXPECT_EQ(log.fills[0].before, 1);
  EXPECT_EQ(log.fills[0].after, 0);
  ASSERT_EQ(message.query(status, ref("sequence"), report), 1);
  EXPECT_EQ(report.sequencePresent(), 0) << "the sequence went with its last field";
}

TEST_F(RepeatableSequenceTest, AnExitThatErasesItsOwnElementLeavesNoEmptyItemBehind) {
  exits_.onFill = [this](int exit, const HString&, KytAPIFieldReference r, int operation, int, int,
                         int) {
    // Acts for the exits of field 32 and of the sequence, and for writes alone. The erase below
    // can lead to further fill calls, with operation 0, and those must not erase again.
    if (operation != 1 || (exit != 32 && exit != 51)) return 1;
    // The reference came by value and can be widened here to the whole element without touching
    // the one the write holds.
    r.setDataArea(0);
    r.setSubfield("0");
    int status = 0;
    KytAPIMessageManipulationReport report;
    message.erase(status, r, report, 0, 0, 0);
    return 1;
  };
  // The write reports success although its value is gone by the time it returns, because the exit
  // did not refuse it.
  EXPECT_EQ(write(ref("SW32", {2}), "gone"), 1);
  EXPECT_EQ(message.dataList()->elementWithKeyOrNull({1, "rs"}), nullptr)
      << "nor the occurrence or repeatable sequence made for it";
  EXPECT_EQ(write(ref("SW23"), "gone"), 1) << "the sequence's exit erases the whole sequence";
  EXPECT_TRUE(message.dataList()->isEmpty());
}

TEST_F(RepeatableSequenceTest, TheFieldFillsAfterItsLetterAndItsDataAreas) {
  KytAPIFieldReference letter = ref("SW50");
  // Option 1 addresses the option letter and not the data. A lower case "k" is taken as the letter
  // K, so writing "K" afterwards is no change.
  letter.setOption(1);
  ASSERT_EQ(write(letter, "k"), 1);
  ASSERT_EQ(write(letter, "K"), 1) << "the same letter again: no change, no fill";
  KytAPIFieldReference third = ref("SW50");
  // Data area 3 exists because letter K allows four data areas; with letter A the field would end
  // at 2.
  third.setDataArea(3);
  ASSERT_EQ(write(third, "line 3"), 1);
  KytAPIFieldReference area = third;
  area.setSubfield("0");
  ASSERT_EQ(erase(area), 1);
  ASSERT_EQ(erase(letter), 1);
  std::vector<std::string> seen;
  for (const FillCall& f : log.fills)
    seen.push_back(std::to_string(f.exit) + ":" + std::to_string(f.kind) + ":" +
                   std::to_string(f.operation) + ":" + std::to_string(f.before) + ":" +
                   std::to_string(f.after));
  // The letter alone gives before and after 0, since no data is there yet. The data area then
  // takes it from 0 to 1 and its erase back to 0. Erasing the letter is again 0 to 0, which makes
  // four calls for five operations, as the repeated letter makes none.
  EXPECT_EQ(seen,
            (std::vector<std::string>{"50:3:1:0:0", "50:3:1:0:1", "50:3:0:1:0", "50:3:0:0:0"}));
  EXPECT_TRUE(message.dataList()->isEmpty());
}

TEST_F(RepeatableSequenceTest, ARefusedFieldFillFailsTheWriteAndTheDataStays) {
  log.fillResult = 0;
  // The refusal shows in the result alone, and status stays 0. The occurrence did not exist
  // before, so it is taken away again together with the value.
  EXPECT_EQ(write(ref("SW32", {1}), "a"), 0);
  EXPECT_EQ(status, 0) << "no status of its own";
  EXPECT_EQ(occurrences(), "") << "the occurrence created for it goes again";
  EXPECT_EQ(write(ref("SW20"), "top"), 1) << "a field without an exit";
  log.fillResult = 1;
  ASSERT_EQ(write(ref("SW32", {1}), "a"), 1);
  log.fillResult = 0;
  // This occurrence existed before the write. It stays, and the new value "b" stays in it although
  // the write returns 0.
  EXPECT_EQ(write(ref("SW32", {1}), "b"), 0);
  EXPECT_EQ(occurrences(), "b") << "the data written stays";
}

TEST_F(RepeatableSequenceDefaultsTest, DefaultSettingsOfNewElementsRunOnceAndFailQuietly) {
  // The order differs from an insert. Here the field is new first, so its group writes F32 to
  // field 59 before the occurrence's group comes; that one finds field 59 taken and still adds R
  // in subfield 2.
  ASSERT_EQ(write(ref("SW32", {1}), "a"), 1);
  EXPECT_EQ(written(), HString("F32")) << "the new field, then the new occurrence";
  EXPECT_EQ(occurrences("2"), "R");

  KytAPIFieldReference set = ref("SW32", {1});
  set.setSubfield("2");
  // Subfield 2 is emptied so that a second run of the occurrence's group would be seen. The next
  // write meets an existing field and an existing occurrence and must leave it empty.
  ASSERT_EQ(erase(set), 1);
  ASSERT_EQ(write(ref("SW32", {1}), "b"), 1);
  EXPECT_EQ(occurrences("2"), "-") << "nothing new, no default settings";

  // The group of field 20 writes to data area 5 of field 59, which does not exist. The failure is
  // passed on through the report while the write itself succeeds.
  ASSERT_EQ(write(ref("SW20"), "x"), 1) << "a failed default setting does not fail the write";
  EXPECT_EQ(report.defaultSettingFailed(), 1);
  EXPECT_EQ(report.defaultSettingErrorText(), failedText());

  message.setMappingFromNetActive(1);
  ASSERT_EQ(write(ref("SW32", {2}), "c"), 1);
  message.setMappingFromNetActive(0);
  EXPECT_EQ(occurrences("2"), "-,-");
}

TEST_F(RepeatableSequenceImbeddedTest, ATypeDecidingSubfieldRunsTheLayoutDefaultsAgainOrIsRefused) {
  ASSERT_EQ(write(ref("SW20"), "x"), 1) << "a failed run does not fail the write";
  EXPECT_EQ(report.defaultSettingFailed(), 1);
  EXPECT_EQ(report.defaultSettingErrorText(), failedText(6));
  EXPECT_EQ(report.defaultSettingPerformed(), 1);
  EXPECT_EQ(report.defaultSettingRebuild(), 1);
  EXPECT_EQ(read(inner()), HString("I")) << "the defaults of the imbedded message's type";

  // The imbedded message is removed so that a new run of its defaults would show. A write to field
  // 32 does not decide types, and the write to field 20 is made while mapping, so neither may
  // bring it back.
  ASSERT_EQ(erase(imbeddedMessage()), 1) << status;
  ASSERT_EQ(write(ref("SW32", {1}), "a"), 1);
  message.setMappingFromNetActive(1);
  ASSERT_EQ(write(ref("SW20"), "z"), 1);
  message.setMappingFromNetActive(0);
  EXPECT_EQ(read(inner()), HString(""))
      << "only for type-deciding subfields, and never while mapping";

  ASSERT_EQ(write(inner(), "held"), 1) << status;
  // The type depends on the value being written: "y" makes it OTHER while an imbedded message of
  // type IMB holds data. The re-check sees the new value in the tree, which is why a refusal has
  // to restore "z".
  decide = [this] { return peek("SW20") == "y" ? "OTHER" : "IMB"; };
  EXPECT_EQ(write(ref("SW20"), "y"), 0);
  EXPECT_EQ(status, 15);
  EXPECT_EQ(read(ref("SW20")), HString("z")) << "the refused value is taken back";
  EXPECT_EQ(read(inner()), HString("held"));
  EXPECT_EQ(message.write(status, ref("SW20"), report, "y", 0, 0, 1), 1)
      << "allowed to erase the imbedded messages instead";
  EXPECT_EQ(read(ref("SW20")), HString("y"));
  EXPECT_EQ(message.query(status, imbeddedMessage(), report), 1);
  EXPECT_EQ(report.messagePresent(), 0);
}

TEST_F(RepeatableSequenceTest, TheReadExitSuppliesTheValueBeforeTheTree) {
  ASSERT_EQ(write(ref("SW20"), "tree"), 1);
  // Returning 0 means the exit has no value, and the read goes on in the tree; 1 means data holds
  // the answer. The tree still contains "tree", which the read of field 20 must not show.
  exits_.onRead = [](const KytAPIFieldReference& r, HString& data) {
    if (!(r.name() == "SW20")) return 0;
    data = "from the exit";
    return 1;
  };
  EXPECT_EQ(read(ref("SW20")), HString("from the exit"));
  EXPECT_EQ(result, 1);
  EXPECT_EQ(read(ref("SW32", {1})), HString(""));
  EXPECT_EQ(result, 1);
  EXPECT_EQ(read(rs({1})), HString(""));
  EXPECT_EQ(status, 3) << "the pseudo names are refused before the exit";
}

TEST_F(RepeatableSequenceTest, MessageRuleOfALevelInAnOccurrence) {
  // With no levels the rule is that of the message itself, the very definition it was given. A
  // level that leads to no imbedded message gives null.
  EXPECT_EQ(message.messageRule(KytAPIFieldReference::MessageLevelList()), definition);
  KytAPIFieldReference::MessageLevel level;
  level.setPosition(9);
  KytAPIFieldReference::MessageLevelList levels;
  levels.add(level);
  EXPECT_EQ(message.messageRule(levels), nullptr) << "no imbedded message at that position";
}

TEST_F(RepeatableSequenceTest, OccurrenceListsCopyDeeplyAndKeepTheirValueOnSelfAssignment) {
  fill("a,-,c");
  auto* element =
      dynamic_cast<const DDataElementRS*>(message.dataList()->elementWithKeyOrNull({1, "rs"}));
  ASSERT_NE(element, nullptr);
  // A copied list needs data lists of its own. With shared ones a change in a copied message would
  // show in the original.
  DDataOccurrenceList copy = element->occurrences();
  // Assigning through a reference makes source and target the same object. An assignment that
  // dropped the old lists before copying would lose them here.
  const DDataOccurrenceList& same = copy;
  copy = same;
  ASSERT_EQ(copy.numberOfElements(), 2u);
  EXPECT_NE(copy.dataListOf(1), element->occurrences().dataListOf(1)) << "never shared";
  // The key is the occurrence number and not an index: the list has two items, and 3 finds the
  // second.
  DDataOccurrence occurrence = copy.elementWithKey(3);
  const DDataOccurrence& alias = occurrence;
  occurrence = alias;
  ASSERT_NE(occurrence.dataList(), nullptr);
  EXPECT_EQ(occurrence.dataList()->numberOfElements(), 1u);
  EXPECT_EQ(occurrence.number(), 3);

  // The same check on a whole message: the value in occurrence 3, behind the gap, must be readable
  // in a copy that was also assigned to itself.
  DMessage part = message;
  const DMessage& partAlias = part;
  part = partAlias;
  int st = 0;
  HString data;
  ASSERT_EQ(part.read(st, ref("SW32", {3}), report, data, 0, 0), 1);
  EXPECT_EQ(data, HString("c"));
}

} // namespace

namespace {

struct CreationLog {
  std::vector<std::string> calls;
  // Neither 0 nor 1, so a creation that returned a plain success would not be mistaken for one
  // that passes on the exit's result.
  int creationResult = 7;
};

class CreateMessageTest : public RepeatableSequenceDefaultsTest {
protected:
  CreateMessageTest() {
    // Reads field 20 and the change flag at the moment of the call and puts them into the logged
    // text. The order of defaults and exit can thus be checked after the creation is over.
    exits_.onCreated = [this](const HString& category, const HString& type, HString&) {
      const HString field20 = read(ref("SW20"));
      creation.calls.push_back("created " + std::string(category.view()) + " " +
                               std::string(type.view()) + " changed " +
                               std::to_string(message.hasChanged()) + " " + field20.std());
      return creation.creationResult;
    };
  }
  CreationLog creation;
};

TEST_F(CreateMessageTest, DefaultsThenTheCreationExitWhoseResultIsTheCreations) {
  // This value and the operation set next belong to a message that is about to be replaced; the
  // creation has to clear the data and set the operation back to 0.
  ASSERT_EQ(write(ref("SW32", {2}), "old"), 1) << "data of an earlier message";
  message.setOperation(3);
  HString error;
  EXPECT_EQ(message.createMessage("SW", "103", "", "", error), 7);
  const std::vector<std::string> expected = {"created SW 103 changed 1 DEFAULT"};
  EXPECT_EQ(creation.calls, expected) << "the defaults ran before the exit";
  EXPECT_EQ(message.operation(), 0);
  EXPECT_EQ(message.category(), HString("SW"));
  EXPECT_EQ(message.message(), definition);
  EXPECT_EQ(read(ref("SW20")), HString("DEFAULT"));
  // The message's group also has a setting with an empty value for field 32 in occurrence 1. Had
  // it been written, the text would be "-" for one occurrence instead of empty.
  EXPECT_EQ(occurrences(), "") << "the earlier data went, and defaults write no empty value";
}

TEST_F(CreateMessageTest, FailedDefaultsGive2222AndKeepWhatWasWritten) {
  HString error;
  // The first setting of type 104 succeeds and the second fails. The creation returns 0 with the
  // text of the failed write inside its own error, skips the exit, and keeps both the definition
  // and the value of the first setting.
  EXPECT_EQ(message.createMessage("SW", "104", "", "", error), 0);
  EXPECT_NE(error.view().find("2222"), std::string_view::npos) << error;
  EXPECT_NE(error.view().find(failedText().view()), std::string_view::npos) << error;
  EXPECT_TRUE(creation.calls.empty()) << "no creation exit";
  EXPECT_EQ(message.message(), messages_->getMessageDef("SW", "104", "", "", error_));
  EXPECT_EQ(read(ref("SW20")), HString("DEFAULT"));
}

TEST_F(CreateMessageTest, AnUnknownTypeOrNoRulesLeaveAnEmptyPart) {
  ASSERT_EQ(write(ref("SW20"), "old"), 1);
  HString error;
  // The old content is gone even though nothing replaced it. Without a definition the part has no
  // category either, and a read is refused with status 13.
  EXPECT_EQ(message.createMessage("SW", "999", "", "", error), 0);
  EXPECT_FALSE(error.isEmpty());
  EXPECT_TRUE(creation.calls.empty());
  EXPECT_EQ(message.message(), nullptr);
  EXPECT_EQ(message.category(), HString(""));
  EXPECT_EQ(read(ref("SW20")), HString(""));
  EXPECT_EQ(status, 13);

  DMessage withoutRules;
  error = HString();
  EXPECT_EQ(withoutRules.createMessage("SW", "103", "", "", error), 0);
  EXPECT_NE(error.view().find("2122"), std::string_view::npos) << error;
}

} // namespace

namespace {

TEST_F(RepeatableSequenceTest, TheCheckRulesReadThePartThroughItsAccess) {
  fill("a,-,c");
  DMessageCheckAccess access;
  HSequence<int> numbers;
  // The nested repeatable sequence is addressed within outer occurrence 1, so the single number 1
  // comes back.
  access.getRSNumbers(&message, rs({1}, 2), numbers);
  EXPECT_EQ(std::vector<int>(numbers.begin(), numbers.end()), std::vector<int>{1});
  int code = -1;
  int count = -1;
  EXPECT_EQ(access.occurrences(&message, rs({}), code, count), 1);
  EXPECT_EQ(count, 3);
  HString data;
  KytAPIFieldReference value = ref("SW32", {3});
  // The option is set on purpose: a message read with option 1 gives the letter, but through the
  // access the value is returned.
  value.setOption(1);
  EXPECT_EQ(access.read(&message, value, code, data), 1);
  EXPECT_EQ(data, HString("c")) << "the value, not the option letter";
  // Occurrence 9 lies above the maximum of 4, and the access still reports success here, whereas
  // an unknown field name is refused with code 3.
  EXPECT_EQ(access.read(&message, ref("SW32", {9}), code, data), 1);
  EXPECT_EQ(access.read(&message, ref("SW99"), code, data), 0);
  EXPECT_EQ(code, 3);
  EXPECT_EQ(access.read(nullptr, ref("SW32", {1}), code, data), 0);
  EXPECT_EQ(code, CheckMessageAccess::noMessage) << "without a message as the default answers";
  EXPECT_EQ(access.processing(&message), nullptr) << "a part without a facade";
  EXPECT_EQ(&message.checkContext().access, &DMessageCheckAccess::dataTree())
      << "a part is read through the data tree's access unless it is handed its own";
}

} // namespace

// A fill exit that erases what encloses the element it fills (its occurrence, or the whole
// repeatable sequence) does not free what the write in progress still stands in: the write ends
// and the erase holds.
TEST_F(RepeatableSequenceTest, AFillExitThatErasesItsEnclosingElementLeavesTheWriteSound) {
  // The expected text is what remains after the exit's erase. With occurrence 2 erased, c moves
  // down to 2, so the new value B must not turn up in its place.
  struct Case {
    const char* what;
    int exit;
    KytAPIFieldReference erased;
    std::string after;
  } const cases[] = {
      {"the field's exit erases its occurrence", 32, rs({2}), "a,c"},
      {"the field's exit erases the repeatable sequence", 32, rs({}), ""},
      {"the occurrence's exit erases it", 41, rs({2}), "a,c"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    erase(rs({}));
    fill("a,b,c");
    // Set after fill(), because the writes of the preparation call the same exits and would use up
    // the erase too early.
    log.erasingExit = c.exit;
    log.erasedByExit = c.erased;
    // Occurrence 2 is already there, and writing a new value into it still calls both the field's
    // exit 32 and the occurrence's exit 41, which the third case relies on.
    EXPECT_EQ(write(ref("SW32", {2}), "B"), 1) << status;
    EXPECT_FALSE(log.erasedByExit) << "the exit ran";
    EXPECT_EQ(occurrences(), c.after);
  }
}

// A field read or queried again through the same reference gives what the tree holds now: after
// each change of the tree's shape, of the field's value, or of the message read, and in a message
// that holds the same field elsewhere; and the report is the one a first read gives.
TEST_F(RepeatableSequenceTest, AReadAgainFollowsEveryChangeOfTheTree) {
  // Holds field 32 in the same occurrence under the same definition but with another value, so an
  // answer taken from the wrong message would be noticed.
  DMessage other;
  other.useDefinition("SW", definition);
  KytAPIMessageManipulationReport otherReport;
  ASSERT_EQ(other.write(status, ref("SW32", {2}), otherReport, "other", 0, 0, 0), 1);
  struct Case {
    const char* what;
    std::function<void()> change;
    const char* after;
  };
  // Each change starts from "a,b,c" and is aimed at, before, behind or beside occurrence 2, the
  // place that has just been read. The insert turns it into a gap; the erase of occurrence 1 moves
  // c into it.
  const Case cases[] = {
      {"an occurrence inserted before", [this] { insert(rs({2})); }, "a,-,b,c"},
      {"an occurrence erased before", [this] { erase(rs({1})); }, "b,c"},
      {"the field written again", [this] { write(ref("SW32", {2}), "B"); }, "a,B,c"},
      {"an occurrence added after", [this] { write(ref("SW32", {4}), "d"); }, "a,b,c,d"},
      {"a field added beside", [this] { write(ref("SW20"), "new"); }, "a,b,c"},
      {"the field erased", [this] { erase(ref("SW32", {2})); }, "a,-,c"},
      {"the message emptied", [this] { message.useDefinition("SW", definition); }, ""},
      {"another message assigned", [&] { message = other; }, "-,other"},
  };
  auto described = [](const KytAPIMessageManipulationReport& r) {
    std::string text =
        std::to_string(r.fieldPresent()) + std::to_string(r.occurrencePresent()) +
        std::to_string(r.numberOfOccurrences()) + "/" + std::to_string(r.minimumOccurrences()) +
        "-" + std::to_string(r.maximumOccurrences()) + "/" + std::to_string(r.maximumDataAreas()) +
        "/" + std::string(r.optionList().view());
    for (int n : r.RSNumbers()) text += "." + std::to_string(n);
    return text;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    message.useDefinition("SW", definition);
    fill("a,b,c");
    EXPECT_EQ(read(ref("SW32", {2})), HString("b"));
    const std::string first = described(report);
    // The second read goes through an equal reference with no change in between, so it may be
    // answered from a remembered place; value and report must not show a difference.
    EXPECT_EQ(read(ref("SW32", {2})), HString("b"));
    EXPECT_EQ(described(report), first) << "the report of a read again";
    // Other parts of the same field read as a copy of the message, which nothing read yet, reads
    // them.
    for (const char* subfield : {"0", "2"}) {
      KytAPIFieldReference part = ref("SW32", {2});
      part.setSubfield(subfield);
      const HString again = read(part);
      // The copy is made after the read it is compared with. Making it earlier would change the
      // shape of the tree and spoil the case of a repeated read.
      const DMessage copy = message;
      HString fresh;
      int freshStatus = -1;
      KytAPIMessageManipulationReport freshReport;
      const int freshResult = copy.read(freshStatus, part, freshReport, fresh, 0, 0);
      EXPECT_EQ(again, fresh) << subfield;
      EXPECT_EQ(result, freshResult) << subfield;
      EXPECT_EQ(status, freshStatus) << subfield;
      EXPECT_EQ(described(report), described(freshReport)) << subfield;
    }
    HString value;
    ASSERT_EQ(other.read(status, ref("SW32", {2}), otherReport, value, 0, 0), 1);
    EXPECT_EQ(value, HString("other")) << "the same field of another message";
    // A query, once before and once after the change, gives what a copy's query gives.
    auto queriedAsACopy = [&] {
      KytAPIMessageManipulationReport queried;
      int st = -1;
      const int r = message.query(st, ref("SW32", {2}), queried);
      const DMessage copy = message;
      KytAPIMessageManipulationReport fresh;
      int freshStatus = -1;
      EXPECT_EQ(r, copy.query(freshStatus, ref("SW32", {2}), fresh));
      EXPECT_EQ(st, freshStatus);
      EXPECT_EQ(described(queried), described(fresh));
    };
    queriedAsACopy();
    c.change();
    queriedAsACopy();
    EXPECT_EQ(occurrences(), c.after);
  }
}

// A field queried after a read of it, or read after a query, through another part of it, gives
// what a first query or read of a copy gives: inside an occurrence, in a nested occurrence, in a
// sequence and at the top, for the value, the letter, a data area and a subfield not there.
TEST_F(RepeatableSequenceTest, AQueryAfterAReadAndAReadAfterAQueryAnswerAsAFirstOne) {
  // Covers more of the report than the helper of the same name in the test above: presence at each
  // level, the last data area and subfield, and the letter. A report filled from a remembered
  // place has to agree in all of these.
  auto described = [](const KytAPIMessageManipulationReport& r) {
    std::string text;
    for (int v : {r.messagePresent(), r.sequencePresent(), r.occurrencePresent(), r.fieldPresent(),
                  r.optionPresent(), r.dataPresent(), r.dataAreaPresent(), r.subfieldPresent(),
                  r.sequenceMandatory(), r.numberOfOccurrences(), r.minimumOccurrences(),
                  r.maximumOccurrences(), r.lastDataArea(), r.lastSubfield(),
                  r.maximumDataAreas()})
      text += std::to_string(v) + ",";
    text += std::string(r.option().view()) + "/" + std::string(r.optionList().view());
    for (int n : r.RSNumbers()) text += "." + std::to_string(n);
    return text;
  };
  fill("a,b,c");
  // Nested occurrence 2 is written without nested occurrence 1, so the reports compared below also
  // cover a gap in the inner sequence.
  KytAPIFieldReference nested = ref("SW71", {2, 2});
  ASSERT_EQ(write(nested, "n"), 1) << status;
  ASSERT_EQ(write(ref("SW23"), "s"), 1) << status;
  KytAPIFieldReference letter = ref("SW50");
  letter.setOption(1);
  ASSERT_EQ(write(letter, "K"), 1) << status;
  ASSERT_EQ(write(ref("SW50"), "x"), 1) << status;
  // Takes the reference by value and returns it changed, so one base reference serves for several
  // parts.
  auto part = [](KytAPIFieldReference r, const char* subfield, int dataArea = 1) {
    r.setSubfield(subfield);
    r.setDataArea(dataArea);
    return r;
  };
  KytAPIFieldReference letterOnly = letter;
  letterOnly.setSubfield("0");
  const struct {
    const char* what;
    KytAPIFieldReference first;
    KytAPIFieldReference second;
  } cases[] = {
      {"an occurrence", ref("SW32", {2}), part(ref("SW32", {2}), "2")},
      {"a nested occurrence", nested, part(nested, "0")},
      {"a sequence", ref("SW23"), part(ref("SW23"), "1", 2)},
      {"the top", ref("SW50"), letterOnly},
      {"the top, by its letter", letter, part(ref("SW50"), "3")},
  };
  for (const auto& c : cases) {
    for (bool readFirst : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (readFirst ? ": a query after a read"
                                                    : ": a read after a query"));
      // Copied first: a copy changes the shape of trees.
      const DMessage copy = message;
      HString data;
      int st = -1;
      KytAPIMessageManipulationReport r;
      if (readFirst)
        message.read(st, c.first, r, data, 0, 0);
      else
        message.query(st, c.first, r);
      HString fresh;
      int freshStatus = -1;
      KytAPIMessageManipulationReport freshReport;
      // The values left by the first operation are wiped, so a second one that failed to fill
      // something in would differ from the copy instead of passing with leftovers.
      st = -1;
      data = HString();
      r = KytAPIMessageManipulationReport();
      // The second operation is of the other kind than the first: a query after a read, or a read
      // after a query. The copy, which has had no operation of its own, does the same one and
      // gives the expected outcome.
      const int got = readFirst ? message.query(st, c.second, r)
                                : message.read(st, c.second, r, data, 0, 0);
      const int want = readFirst ? copy.query(freshStatus, c.second, freshReport)
                                 : copy.read(freshStatus, c.second, freshReport, fresh, 0, 0);
      EXPECT_EQ(got, want);
      EXPECT_EQ(st, freshStatus);
      EXPECT_EQ(data, fresh);
      EXPECT_EQ(described(r), described(freshReport));
    }
  }
}

namespace {

// A change of a tree that a place remembered in it must follow.
struct TreeChange {
  const char* what;
  std::function<void(DMessage&)> change;
};

// Works on any message and not on a fixture's, so the same step can be done to a message and to
// its twin. Status and report are dropped; the result is enough for the preparation.
int writeInto(DMessage& m, const KytAPIFieldReference& r, const char* data) {
  KytAPIMessageManipulationReport unused;
  int st = 0;
  return m.write(st, r, unused, data, 0, 0, 0);
}

void eraseFrom(DMessage& m, const KytAPIFieldReference& r) {
  KytAPIMessageManipulationReport unused;
  int st = 0;
  m.erase(st, r, unused, 0, 0, 0);
}

// The list keeps a reference to other in its last entry, so other must outlive the list. The
// definition is kept as a pointer. The first entry changes nothing and covers a plain repeated
// write.
std::vector<TreeChange> treeChanges(const CMessage* definition, const DMessage& other) {
  return {
      {"nothing", [](DMessage&) {}},
      {"an occurrence inserted before",
       [](DMessage& m) {
         KytAPIMessageManipulationReport unused;
         int st = 0;
         m.insertOccurrence(st, rs({2}), unused);
       }},
      {"an occurrence erased before", [](DMessage& m) { eraseFrom(m, rs({1})); }},
      {"the field written again", [](DMessage& m) { writeInto(m, ref("SW32", {2}), "B"); }},
      {"an occurrence added after", [](DMessage& m) { writeInto(m, ref("SW32", {4}), "d"); }},
      {"a field added beside", [](DMessage& m) { writeInto(m, ref("SW20"), "new"); }},
      {"the field erased", [](DMessage& m) { eraseFrom(m, ref("SW32", {2})); }},
      {"the occurrence erased", [](DMessage& m) { eraseFrom(m, rs({2})); }},
      {"the message emptied", [definition](DMessage& m) { m.useDefinition("SW", definition); }},
      {"another message assigned", [&other](DMessage& m) { m = other; }},
  };
}

// Both subfields of every occurrence of field 32, and field 20.
std::string contents(const DMessage& m) {
  // Writes each occurrence as subfield 1, a slash, subfield 2 and a comma, followed by field 20. A
  // gap gives "/,", so field 32 with "other" and "y" in occurrence 2 alone reads "/,other/y,".
  KytAPIMessageManipulationReport r;
  int st = 0;
  m.query(st, rs({}), r);
  std::string text;
  for (int k = 1; k <= r.numberOfOccurrences(); ++k)
    for (const char* subfield : {"1", "2"}) {
      KytAPIFieldReference field = ref("SW32", {k});
      field.setSubfield(subfield);
      HString value;
      m.read(st, field, r, value, 0, 0);
      text += std::string(value.view()) + (subfield[0] == '1' ? "/" : ",");
    }
  HString field20;
  m.read(st, ref("SW20"), r, field20, 0, 0);
  return text + std::string(field20.view());
}

// Takes in what was created as well as what is present, so a write that found its place by a
// shortcut cannot report a field or occurrence as created when a write from the top would not.
std::string writeReport(const KytAPIMessageManipulationReport& r) {
  std::string text = std::to_string(r.fieldPresent()) + std::to_string(r.fieldCreated()) +
                     std::to_string(r.occurrencePresent()) +
                     std::to_string(r.occurrenceCreated()) +
                     std::to_string(r.numberOfOccurrences()) + "/" +
                     std::to_string(r.maximumDataAreas()) + "/" +
                     std::string(r.optionList().view());
  for (int n : r.RSNumbers()) text += "." + std::to_string(n);
  return text;
}

// Starts with -1 in both numbers and keeps report and tree as text, so two outcomes can be
// compared field by field and a difference is readable.
struct WriteOutcome {
  int result = -1;
  int status = -1;
  std::string report;
  std::string tree;
};

// The message given its definition and prepared, the change, and the second subfield of field 32
// of occurrence 2 written while mapping; with shapeChanged, a copy made and dropped just before
// that write.
WriteOutcome writtenAfter(DMessage& m, const CMessage* definition,
                          const std::function<void(DMessage&)>& prepare, const TreeChange& c,
                          bool shapeChanged) {
  // Empties the message first, so the same object can be used for one change after the other.
  m.useDefinition("SW", definition);
  prepare(m);
  c.change(m);
  // The copy is destroyed at the end of this statement. Making it counts as a change of shape for
  // the tree, so the write that follows cannot use a remembered place and has to go from the top.
  if (shapeChanged) const DMessage dropped = m;
  KytAPIFieldReference second = ref("SW32", {2});
  second.setSubfield("2");
  // Mapping is on for this one write and off again before the tree is read. No fill exits or
  // default settings run during it, so the outcome shows the write alone.
  m.setMappingFromNetActive(1);
  WriteOutcome o;
  KytAPIMessageManipulationReport r;
  o.result = m.write(o.status, second, r, "x", 0, 0, 0);
  m.setMappingFromNetActive(0);
  o.report = writeReport(r);
  o.tree = contents(m);
  return o;
}

// Another message of the definition, holding field 32 in occurrence 2.
DMessage holdingOther(const CMessage* definition) {
  DMessage other;
  other.useDefinition("SW", definition);
  // An EXPECT and not an ASSERT, because an ASSERT returns without a value and so cannot stand in
  // a function that returns one.
  EXPECT_EQ(writeInto(other, ref("SW32", {2}), "other"), 1);
  return other;
}

// Each change made on a message prepared so, and on a twin whose tree changed shape just before
// the last write, ends in the same write, status, report and tree.
void expectSameAsATwin(const CMessage* definition, DMessage& message, const DMessage& other,
                       const std::function<void(DMessage&)>& prepare) {
  for (const TreeChange& c : treeChanges(definition, other)) {
    SCOPED_TRACE(c.what);
    // The twin is new for each change, while message is one object through all of them and may
    // carry remembered places from one round into the next. Both go through the same steps, so any
    // difference comes from such a place.
    DMessage twin;
    const WriteOutcome expected = writtenAfter(twin, definition, prepare, c, true);
    const WriteOutcome got = writtenAfter(message, definition, prepare, c, false);
    EXPECT_EQ(got.result, expected.result);
    EXPECT_EQ(got.status, expected.status);
    EXPECT_EQ(got.report, expected.report);
    EXPECT_EQ(got.tree, expected.tree);
    HString value;
    int st = 0;
    KytAPIMessageManipulationReport r;
    // Checks after each change that the writes stayed out of other, also in the case where message
    // was assigned from it.
    ASSERT_EQ(other.read(st, ref("SW32", {2}), r, value, 0, 0), 1);
    EXPECT_EQ(value, HString("other")) << "the same field of another message";
  }
}

} // namespace

// While a message is mapped from network text, a field written again through the same reference
// lands where a first write of it would: after each change of the tree's shape, of the field, or
// of the message written, the write, its status and its report and the tree it leaves are those
// of a twin that went the same way but had every tree change shape just before the write.
TEST_F(RepeatableSequenceTest, AWriteAgainWhileMappingFollowsEveryChangeOfTheTree) {
  const DMessage other = holdingOther(definition);
  // Field 32 of occurrence 2 written twice while mapping.
  expectSameAsATwin(definition, message, other, [](DMessage& m) {
    // The three occurrences are made before mapping starts. The first write while mapping then
    // finds occurrence 2 already there, and the second goes through an equal reference to the same
    // field.
    for (int k = 1; k <= 3; ++k)
      EXPECT_EQ(writeInto(m, ref("SW32", {k}), k == 2 ? "b" : "a"), 1);
    m.setMappingFromNetActive(1);
    EXPECT_EQ(writeInto(m, ref("SW32", {2}), "b"), 1);
    EXPECT_EQ(writeInto(m, ref("SW32", {2}), "b"), 1) << "written again in place";
    m.setMappingFromNetActive(0);
  });
}

// While mapping, a write into an occurrence that an earlier write made starts where that write
// reached the occurrence's list, and follows every change of the tree as a write from the top
// does; a write of the same field in another message that holds it stays in that message.
TEST_F(RepeatableSequenceTest, AWriteWhereAnEarlierWriteReachedFollowsEveryChangeOfTheTree) {
  // Not const here, unlike in the test above, since it is written to at the end.
  DMessage other = holdingOther(definition);
  // Occurrence 2 made by a write while mapping: a write that made an occurrence notes no field.
  expectSameAsATwin(definition, message, other, [](DMessage& m) {
    EXPECT_EQ(writeInto(m, ref("SW32", {1}), "a"), 1);
    // Occurrence 2 is left as a gap between 1 and 3, so the write while mapping has to create it
    // in the middle of the list and not at its end.
    EXPECT_EQ(writeInto(m, ref("SW32", {3}), "c"), 1);
    m.setMappingFromNetActive(1);
    EXPECT_EQ(writeInto(m, ref("SW32", {2}), "b"), 1);
    m.setMappingFromNetActive(0);
  });
  message.useDefinition("SW", definition);
  message.setMappingFromNetActive(1);
  EXPECT_EQ(writeInto(message, ref("SW32", {1}), "a"), 1);
  // Leaves message with a fresh place in occurrence 2 just before other is written at the same
  // reference. If the place were taken without regard to the message, "y" would end up here.
  EXPECT_EQ(writeInto(message, ref("SW32", {2}), "b"), 1);
  message.setMappingFromNetActive(0);
  KytAPIFieldReference second = ref("SW32", {2});
  second.setSubfield("2");
  other.setMappingFromNetActive(1);
  EXPECT_EQ(writeInto(other, second, "y"), 1);
  other.setMappingFromNetActive(0);
  // In other, occurrence 1 is a gap and occurrence 2 has gained "y" beside its value; in message
  // both occurrences keep an empty subfield 2.
  EXPECT_EQ(contents(other), "/,other/y,");
  EXPECT_EQ(contents(message), "a/,b/,");
}
