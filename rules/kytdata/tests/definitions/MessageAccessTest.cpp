// The addressing of a message part against the message index of a definition read from a
// message table: pseudo names, the refusals of references that do not fit, and no definition.
#include "MessageTableFixture.h"

#include <kytdata/DMessage.h>

using namespace messagerecords;

namespace {

// Builds references to parts of a message, runs them against a DMessage bound to a definition
// loaded from a generated message table, and checks the return value together with the status. The
// fixture writes and loads the table before each test; the helpers build an address and send it to
// the DMessage method a Call stands for. Most tests go through the message, while the last two
// hand the definition straight to the static validation. Refusals are told apart by status, so the
// tests that use run start status at -1, a value they never expect back.
KytAPIFieldReference ref(const char* name, int position = 1, std::vector<int> rs = {}) {
  KytAPIFieldReference r;
  r.setName(name);
  r.setPosition(position);
  for (int n : rs) r.RSLevel().add(n);
  r.setDataArea(1);
  r.setSubfield("1");
  return r;
}

// Takes the reference by value, so the caller's own stays as it was. The RS numbers given here
// belong to the added message level, not to the field: under(ref("21"), 1, {1}) is field 21
// without RS levels inside message 1 with one.
KytAPIFieldReference under(KytAPIFieldReference r, int position, std::vector<int> rs = {}) {
  KytAPIFieldReference::MessageLevel level;
  level.setPosition(position);
  for (int n : rs) level.RSLevel().add(n);
  r.messageLevel().add(level);
  return r;
}

enum class Call { read, write, query, erase, insert };

int run(DMessage& message, Call call, const KytAPIFieldReference& r, int& status) {
  KytAPIMessageManipulationReport report;
  HString data;
  switch (call) {
    case Call::read:
      return message.read(status, r, report, data, 0, 0);
    case Call::write:
      return message.write(status, r, report, "X", 0, 0, 0);
    case Call::query:
      return message.query(status, r, report);
    case Call::erase:
      return message.erase(status, r, report, 0, 0, 0);
    case Call::insert:
      return message.insertOccurrence(status, r, report);
  }
  // Reached only by a value outside the enumerators. It matches neither the 0 nor the 1 the tests
  // expect, so such a call fails them.
  return -1;
}

class MessageAccessTest : public MessageTableTest {
protected:
  void SetUp() override {
    loadDefinition("20", rules_);
    // A fatal assertion inside loadDefinition returns from that method only. The pointer is then
    // still null, and this check stops the set-up before the message gets it.
    ASSERT_NE(definition, nullptr) << error_;
    message.useDefinition("SW", definition);
  }
  // The definition of the fixture, its first top field named as given, read through rules.
  void loadDefinition(const char* firstField, DClientRules& rules) {
    OwnDefinition d;
    d.title = "Customer transfer";
    // A field at the top, a repeatable sequence 1 holding field 32 and repeatable sequence 2
    // with field 71, an imbedded message at the top and one in repeatable sequence 1, a sequence.
    d.index = index({{1, firstField, 1},
                     {1, "32", 3, {{true, 1}}},
                     {1, "71", 5, {{true, 1}, {true, 2}}},
                     {1, "message", 9},
                     {1, "rs", 2},
                     {1, "sequence", 10},
                     {2, "message", 7, {{true, 1}}},
                     {2, "rs", 4, {{true, 1}}}});
    // The layout with the repeatable sequences' bounds and the mandatory sequence; literals stand
    // at the positions of the fields and imbedded messages.
    RuleRecordBuilder literal("544");
    literal.text("{4:");
    // The places must agree with the index and with each other. Repeatable sequence 1 begins at 2
    // and names its end 8, sequence 2 begins at 4 and names its end 6, and each end names its
    // beginning. An entry put in or taken out shifts all places after it. The last two numbers of
    // beginRS are the bounds: 1 to 3 and 0 to 2.
    d.layout = layout({literal, beginRS({1, 8, 1, 3}), literal, beginRS({2, 6, 0, 2}), literal,
                       endRS(2, 4), literal, endRS(1, 2), literal,
                       beginSequence({1, 11, 0, 0, "", 0, false}), endSequence(1)});
    writeTable("SW", messageTable({key("103", "01", "02")},
                                  {dataEntry(key("103", "01", "02"), ownData(d))}));
    ASSERT_EQ(categories_->loadTable("SW", error_, rules), 1) << error_;
    definition = find("SW", "103", "01", "02");
  }
  const CMessage* definition = nullptr;
  DMessage message;
};

TEST_F(MessageAccessTest, EveryAccessWithoutDefinitionAnswers13) {
  DMessage empty;
  for (Call call : {Call::read, Call::write, Call::query, Call::erase, Call::insert}) {
    int status = -1;
    // Insert gets rs because it answers 12 for a field name, which would be a refusal of another
    // kind than the one tested.
    EXPECT_EQ(run(empty, call, ref(call == Call::insert ? "rs" : "20"), status), 0);
    EXPECT_EQ(status, DMessage::noDefinition) << static_cast<int>(call);
  }
}

TEST_F(MessageAccessTest, ReferencesThatDoNotFitTheIndexAreRefused) {
  struct Case {
    const char* what;
    Call call;
    KytAPIFieldReference reference;
    int status;
  };
  // Status 3 is a name and position not in the index or a name the access does not take, 4 a wrong
  // count of RS levels, 1 and 2 the same two faults in a message level, and 12 an insert on
  // anything but rs. Field 71 lies in two repeatable sequences, so {1} gives 4. Fields 21 and 72
  // are not in this index either, yet 1 or 2 is expected: the message level decides first.
  const Case cases[] = {
      {"field not in the index", Call::read, ref("99"), 3},
      {"second field 20", Call::query, ref("20", 2), 3},
      {"write to message", Call::write, ref("message"), 3},
      {"write to rs", Call::write, ref("rs", 1, {1}), 3},
      {"write to sequence", Call::write, ref("sequence"), 3},
      {"write to category", Call::write, ref("category"), 3},
      {"read of rs", Call::read, ref("rs", 1, {1}), 3},
      {"read of sequence", Call::read, ref("sequence"), 3},
      {"query of category", Call::query, ref("category"), 3},
      {"erase of release", Call::erase, ref("release"), 3},
      {"query of an imbedded message not in the index", Call::query, ref("message", 7), 3},
      {"field in a repeatable sequence without its level", Call::read, ref("32"), 4},
      {"field at the top with a level", Call::write, ref("20", 1, {1}), 4},
      {"field in one repeatable sequence with two levels", Call::query, ref("32", 1, {1, 1}), 4},
      {"rs at the top with two levels", Call::query, ref("rs", 1, {1, 1}), 4},
      {"nested field with one level", Call::write, ref("71", 1, {1}), 4},
      {"message level not in the index", Call::read, under(ref("21"), 5), 1},
      {"message level without its RS level", Call::write, under(ref("72"), 2), 2},
      {"top message level with an RS level", Call::query, under(ref("21"), 1, {1}), 2},
      {"insert on a field", Call::insert, ref("20"), 12},
      {"insert on a sequence", Call::insert, ref("sequence"), 12},
  };
  for (const Case& c : cases) {
    int status = -1;
    EXPECT_EQ(run(message, c.call, c.reference, status), 0) << c.what;
    EXPECT_EQ(status, c.status) << c.what;
  }
}

TEST_F(MessageAccessTest, PseudoNamesReadTheDefinitionAndAbsentDataIsNoFailure) {
  struct Case {
    const char* name;
    int position;
    const char* value;
  };
  // Positions 9 and 5 are accepted although no such row exists: reading these names does not match
  // the position, whereas a query of message 7 is refused.
  for (const Case& c :
       {Case{"category", 1, "SW"}, Case{"message", 1, "103"}, Case{"message", 9, "103"},
        Case{"version", 1, "01"}, Case{"release", 5, "02"}}) {
    int status = -1;
    KytAPIMessageManipulationReport report;
    // Filled beforehand, so that a read which leaves the data alone is noticed.
    HString data = "stale";
    EXPECT_EQ(message.read(status, ref(c.name, c.position), report, data, 0, 0), 1) << c.name;
    EXPECT_EQ(status, 0) << c.name;
    EXPECT_EQ(data, HString(c.value)) << c.name;
  }
  struct Quiet {
    Call call;
    KytAPIFieldReference reference;
  };
  // The message holds no data here. A reference to rs may leave out its own occurrence, as the
  // query does, or name it, as the insert does.
  for (const Quiet& q : {Quiet{Call::read, ref("20")}, Quiet{Call::query, ref("rs", 1)},
                         Quiet{Call::erase, ref("32", 1, {2})}, Quiet{Call::query, ref("sequence")},
                         Quiet{Call::insert, ref("rs", 1, {1})}}) {
    int status = -1;
    EXPECT_EQ(run(message, q.call, q.reference, status), 1) << static_cast<int>(q.call);
    EXPECT_EQ(status, 0);
  }
  // With no message levels to descend, the rule is the top definition itself, the same object and
  // not a copy.
  EXPECT_EQ(message.messageRule(KytAPIFieldReference::MessageLevelList()), definition);
  EXPECT_EQ(message.messageTitle(), HString("Customer transfer"));

  message.setDefaultSettingActive(1);
  int status = -1;
  KytAPIMessageManipulationReport report;
  // The same target is refused with 3 in an ordinary write.
  EXPECT_EQ(message.write(status, ref("message"), report, "", 0, 0, 0), 1)
      << "an empty default writes nothing";
  EXPECT_EQ(status, 0);
}

TEST_F(MessageAccessTest, ValidationFillsTheRSNumbersAndTheyStayOnRefusal) {
  KytAPIMessageManipulationReport report;
  int status = 0;
  EXPECT_EQ(DMessage::validateNamePositionRSLevelAndFillBasicStatusInformation(
                status, ref("71", 1, {1}), report, definition, 0),
            0);
  EXPECT_EQ(status, DMessage::rsLevels);
  // These are the numbers of the enclosing repeatable sequences, outermost first, not the
  // occurrences asked for: the reference gave only {1}.
  EXPECT_EQ(std::vector<int>(report.RSNumbers().begin(), report.RSNumbers().end()),
            (std::vector<int>{1, 2}));
  status = 0;
  // The 1 picks the occurrence of sequence 1, the 3 that of sequence 2 itself. Occurrence 3 lies
  // above the maximum of 2 and is still accepted: validation reports the bounds without applying
  // them.
  EXPECT_EQ(DMessage::validateNamePositionRSLevelAndFillBasicStatusInformation(
                status, ref("rs", 2, {1, 3}), report, definition, 0),
            1)
      << "an rs reference may name its own occurrence";
  EXPECT_EQ(report.minimumOccurrences(), 0);
  EXPECT_EQ(report.maximumOccurrences(), 2);

  report.clear();
  ASSERT_EQ(DMessage::validateNamePositionRSLevelAndFillBasicStatusInformation(
                status, ref("32", 1, {1}), report, definition, 0),
            1);
  EXPECT_EQ(report.minimumOccurrences(), 1) << "the bounds of the innermost repeatable sequence";
  EXPECT_EQ(report.maximumOccurrences(), 3);
  report.clear();
  ASSERT_EQ(DMessage::validateNamePositionRSLevelAndFillBasicStatusInformation(
                status, ref("sequence"), report, definition, 0),
            1);
  EXPECT_EQ(report.sequenceMandatory(), 1);
}

TEST_F(MessageAccessTest, AnImageLoadedWhereAnotherStoodIsValidatedAfresh) {
  // Reads the definition member at each call, so after the reload the same lambda asks the new
  // definition.
  const auto validate = [this](const char* name, int& status) {
    KytAPIMessageManipulationReport report;
    status = 0;
    return DMessage::validateNamePositionRSLevelAndFillBasicStatusInformation(
        status, ref(name), report, definition, 0);
  };
  int status = 0;
  // The second pass repeats both questions, so an answer kept from the first must also be right.
  for (int again = 0; again < 2; ++again) {
    ASSERT_EQ(validate("20", status), 1);
    ASSERT_EQ(validate("21", status), 0);
    EXPECT_EQ(status, DMessage::notInIndex);
  }
  // The rules forgotten and the same block loaded with an image that names the field otherwise:
  // the new definition stands where the old one stood.
  const CMessage* before = definition;
  // Order matters: the environment is cleared, set on the same block again, and only then are the
  // list and the definition built.
  SEnvironment().clear();
  // A loading context of its own: the fixture's remembers what it read into the old image.
  DClientRules rules(HString(tables_.path().string()), nullptr, nullptr, nullptr, nullptr,
                     nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  SEnvironment(block_.data(), block_.size());
  rules.setApplication("APP");
  categories_ = new CMessageCategoryList;
  loadDefinition("21", rules);
  // Only the addresses are compared, as the old definition is gone. Were they different, the
  // checks below would not show whether a result kept under the old address is used again.
  ASSERT_EQ(definition, before) << error_;
  EXPECT_EQ(validate("20", status), 0) << "a result of the old image is not used";
  EXPECT_EQ(status, DMessage::notInIndex);
  EXPECT_EQ(validate("21", status), 1);
  EXPECT_EQ(status, 0);
}

} // namespace
