// The default settings of the elements a write creates, over the real data tree and definitions:
// a field, a sequence and an occurrence of a repeatable sequence get the defaults their layout
// entries name, once, when they are created; and the groups the brackets name are loaded and
// validated with their message.
#include "DefaultSettingRecords.h"
#include "FieldRecords.h"
#include "MessageTableFixture.h"

#include <kytdata/DMessage.h>
#include <kytdata/Rules.h>

#include <kytdefs/DefaultSetting.h>
#include <kytdefs/FieldCategoryList.h>

#include <kytprim/Literals.h>

#include <testkit/StorageRuleExits.h>

#include <fstream>
#include <string>
#include <vector>

namespace mr = messagerecords;
namespace dr = defaultrecords;

namespace {

KytAPIFieldReference ref(const char* name, const char* subfield, std::vector<int> rs = {}) {
  KytAPIFieldReference r;
  r.setName(name);
  r.setPosition(1);
  for (int n : rs) r.RSLevel().add(n);
  r.setDataArea(1);
  r.setSubfield(subfield);
  return r;
}

// A literal into subfield 2 of a field; of the current field, or at the current reference's
// repeatable-sequence levels.
dr::Setting literal(const std::string& field, const std::string& value) {
  return {.currentField = field.empty(),
          .rsMode = 0,
          .value = value,
          .rebuild = false,
          .field = field.empty() ? "SW20" : field,
          .subfield = "2"};
}

class ElementDefaultSettingTest : public DefinitionsTest {
protected:
  ElementDefaultSettingTest() : DefinitionsTest(1 << 18) {
    root_ = new CRules;
    root_->setDefaultSettingCategoryList(new CDefaultSettingCategoryList);
    rules_.setDefaultSettingCategories(root_->defaultSettingCategoryList());
    fields_ = new CFieldCategoryList;
    theFields = fields_;
    rules_.setFieldCategories(theFields);
    rules_.setApplication("APP");
    messages_ = new CMessageCategoryList;
    std::vector<KeySpec> keys{{.name = "SW20"}, {.name = "SW23"}, {.name = "SW32"}};
    const RuleRecordBuilder twoSubfields = fieldData({{.subfields = {{}, {}}}});
    writeTable("SWIFTF.FDT", fieldTable(keys, {definitionEntry(keys[0], twoSubfields),
                                               definitionEntry(keys[1], twoSubfields),
                                               definitionEntry(keys[2], twoSubfields)}));
    writeDefaults({dr::group("FIELD", {literal("", "F20")}),
                   dr::group("OCCURRENCE", {literal("SW32", "R32")}),
                   dr::group("SEQUENCE", {literal("SW23", "S23")})});
  }
  void writeDefaults(const std::vector<RuleRecordBuilder>& groups) {
    writeTable("DEF.DST", testkit::tableText(6, "T2024010101A", groups) + "\n");
  }
  // Field 20 naming a group; repeatable sequence 1 with field 32 and sequence 1 with field 23,
  // each naming its own.
  using Pairs = std::vector<std::pair<HString, HString>>;
  void writeMessage(const Pairs& sequenceRules = {{"DEF", "SEQUENCE"}},
                    const Pairs& fieldRules = {{"DEF", "FIELD"}},
                    const Pairs& occurrenceRules = {{"DEF", "OCCURRENCE"}}) {
    mr::OwnDefinition d;
    d.index = mr::index({{1, "SW20", 1},
                         {1, "SW23", 6, {{false, 1}}},
                         {1, "SW32", 3, {{true, 1}}},
                         {1, "rs", 2},
                         {1, "sequence", 5}});
    d.layout =
        mr::layout({mr::fieldEntry({.name = "SW20", .rules = fieldRules}),
                    mr::beginRS({.position = 1, .endPosition = 4, .rules = occurrenceRules}),
                    mr::fieldEntry({.name = "SW32"}), mr::endRS(4, 2),
                    mr::beginSequence({.position = 1, .endPosition = 7, .rules = sequenceRules}),
                    mr::fieldEntry({.name = "SW23"}), mr::endSequence(1)});
    writeTable("SW.MDT",
               mr::messageTable({mr::key("103")}, {mr::dataEntry(mr::key("103"), mr::ownData(d))}));
  }
  int load() {
    error_ = HString();
    rules_.setMessageCategory("SW");
    return messages_->loadTable("SW", error_, rules_);
  }
  void useMessage() {
    writeMessage();
    ASSERT_EQ(load(), 1) << error_;
    const CMessage* definition = messages_->getMessageDef("SW", "103", "", "", error_);
    ASSERT_NE(definition, nullptr) << error_;
    message_.useDefinition("SW", definition);
    message_.setRules(root_);
  }
  int write(const KytAPIFieldReference& r, const char* data) {
    report_ = KytAPIMessageManipulationReport();
    return message_.write(status_, r, report_, data, 0, 0, 0);
  }
  std::string read(const KytAPIFieldReference& r) {
    HString data;
    KytAPIMessageManipulationReport report;
    int status = 0;
    message_.read(status, r, report, data, 0, 0);
    return data.std();
  }

  static inline CFieldCategoryList* theFields = nullptr;
  CRules* root_;
  CFieldCategoryList* fields_;
  CMessageCategoryList* messages_;
  DMessage message_;
  KytAPIMessageManipulationReport report_;
  int status_ = 0;
};

TEST_F(ElementDefaultSettingTest, ACreatedFieldGetsItsDefaultsOnceAndKeepsWhatIsThere) {
  useMessage();
  ASSERT_EQ(write(ref("SW20", "1"), "A"), 1) << status_;
  EXPECT_EQ(read(ref("SW20", "2")), "F20");
  EXPECT_EQ(report_.defaultSettingPerformed(), 1);
  EXPECT_EQ(report_.defaultSettingFailed(), 0);

  // The field is there now: a second write runs no defaults and may change their value.
  ASSERT_EQ(write(ref("SW20", "2"), "B"), 1);
  EXPECT_EQ(report_.defaultSettingPerformed(), 0);
  EXPECT_EQ(read(ref("SW20", "2")), "B");
}

TEST_F(ElementDefaultSettingTest, ACreatedOccurrenceAndSequenceGetTheirBracketsDefaults) {
  useMessage();
  // The occurrences missing below the new one get the defaults with it.
  ASSERT_EQ(write(ref("SW32", "1", {2}), "X"), 1) << status_;
  EXPECT_EQ(read(ref("SW32", "2", {2})), "R32");
  EXPECT_EQ(read(ref("SW32", "2", {1})), "R32");
  EXPECT_EQ(report_.defaultSettingPerformed(), 1);
  // An occurrence that is there keeps its values.
  ASSERT_EQ(write(ref("SW32", "2", {1}), "own"), 1);
  ASSERT_EQ(write(ref("SW32", "1", {3}), "Y"), 1);
  EXPECT_EQ(read(ref("SW32", "2", {3})), "R32");
  EXPECT_EQ(read(ref("SW32", "2", {1})), "own");

  ASSERT_EQ(write(ref("SW23", "1"), "Z"), 1) << status_;
  EXPECT_EQ(read(ref("SW23", "2")), "S23");
}

TEST_F(ElementDefaultSettingTest, DefaultsOfAMappingRunNot) {
  useMessage();
  message_.setMappingFromNetActive(1);
  ASSERT_EQ(write(ref("SW20", "1"), "A"), 1);
  message_.setMappingFromNetActive(0);
  EXPECT_EQ(read(ref("SW20", "2")), "");
}

// A default setting by exit asks the exits the part was handed, with the group's exit number,
// control data and the created element.
TEST_F(ElementDefaultSettingTest, ADefaultSettingByExitAsksThePartsOwnExits) {
  struct RecordingExits : testkit::StorageRuleExits {
    int answerDefaultSetting(int exitNumber, const HString& controlData,
                             KytAPIMessageProcessing* processing, const HString&,
                             const KytAPIFieldReference& reference, HString&, int&) const override {
      calls.push_back(std::to_string(exitNumber) + " " + controlData.std() + " " +
                      reference.name().std() + (processing ? " owned" : " unowned"));
      return 1;
    }
    mutable std::vector<std::string> calls;
  } exits;
  writeDefaults({dr::group("FIELD", {{.byExit = true, .exitNumber = 7}}),
                 dr::group("OCCURRENCE", {literal("SW32", "R32")}),
                 dr::group("SEQUENCE", {literal("SW23", "S23")})});
  writeMessage();
  ASSERT_EQ(load(), 1) << error_;
  const CMessage* definition = messages_->getMessageDef("SW", "103", "", "", error_);
  ASSERT_NE(definition, nullptr) << error_;
  DMessage tree(exits);
  tree.useDefinition("SW", definition);
  tree.setRules(root_);
  KytAPIMessageManipulationReport report;
  int status = 0;
  ASSERT_EQ(tree.write(status, ref("SW20", "1"), report, "A", 0, 0, 0), 1) << status;
  EXPECT_EQ(report.defaultSettingFailed(), 0);
  EXPECT_EQ(exits.calls, std::vector<std::string>{"7 control\r\n SW20 unowned"});
}

TEST_F(ElementDefaultSettingTest, AGroupASequenceNamesMustBeInItsTable) {
  writeMessage({{"DEF", "ABSENT"}});
  EXPECT_EQ(load(), 0);
  EXPECT_EQ(error_, getErrorMessage("kytmtg", kytmtg::defaultGroupMissingForMessage,
                                    {"103", "SW", "DEF", "ABSENT"}));
}

// A group that sets the current field may be named by a field only.
TEST_F(ElementDefaultSettingTest, AGroupOfTheCurrentFieldIsRefusedForARepeatableSequence) {
  writeDefaults({dr::group("FIELD", {literal("", "F20")}),
                 dr::group("OCCURRENCE", {literal("", "R32")}),
                 dr::group("SEQUENCE", {literal("SW23", "S23")})});
  writeMessage();
  EXPECT_EQ(load(), 0);
  EXPECT_EQ(error_, getErrorMessage("kytmtg", kytmtg::currentFieldAtRepeatable,
                                    {"1", "103", "SW", "DEF", "OCCURRENCE"}));
}

} // namespace
