// Writes and erases of a message part over a message table whose layout holds real field
// entries: what a write creates on the way, and that a refused write leaves nothing behind.
#include "FieldRecords.h"
#include "MessageTableFixture.h"

#include <kytdata/DDataList.h>
#include <kytdata/DMessage.h>

#include <kytdefs/FieldCategoryList.h>

namespace mr = messagerecords;

namespace {

// Writes, reads, queries and erases fields through one DMessage whose definition comes from a
// field table and a message table made for the test. The constructor writes both tables, SetUp
// loads the message table and binds the definition, and the helpers leave their outcome in the
// shared status and report. Since each call reuses those members, a test must look at them before
// its next call.
RuleRecordBuilder layoutField(const HString& name, const HString& options) {
  return mr::fieldEntry({.name = name, .options = options});
}

// Option 1 with data area 0 and an empty subfield addresses the option letter instead of data. The
// erases of a whole field or sequence use data area 0 and subfield "0".
KytAPIFieldReference ref(const char* name, int dataArea = 1, const char* subfield = "1",
                         int option = 0) {
  KytAPIFieldReference r;
  r.setName(name);
  r.setPosition(1);
  r.setOption(option);
  r.setDataArea(dataArea);
  r.setSubfield(subfield);
  return r;
}

class MessageWriteTest : public DefinitionsTest {
protected:
  MessageWriteTest() {
    fields_ = new CFieldCategoryList;
    theFields = fields_;
    rules_.setFieldCategories(theFields);
    rules_.setApplication("APP");
    messages_ = new CMessageCategoryList;
    std::vector<KeySpec> keys{{.name = "SW20"},
                              {.name = "SW23", .option = "A"},
                              {.name = "SW23", .option = "K"},
                              {.name = "SW50", .option = "A"},
                              {.name = "SW50", .option = "K"}};
    // The last data area depends on the option: SW23 and SW50 end at 2 with A and at 4 with K,
    // while SW20 has one. The tests on data areas and letters rest on these numbers.
    writeTable("SWIFTF.FDT",
               fieldTable(keys, {definitionEntry(keys[0], fieldData({{.last = 1}})),
                                 definitionEntry(keys[1], fieldData({{.last = 2}})),
                                 definitionEntry(keys[2], fieldData({{.last = 4}})),
                                 definitionEntry(keys[3], fieldData({{.last = 2}})),
                                 definitionEntry(keys[4], fieldData({{.last = 4}}))}));
    // Field 20, field 50 with options, and sequence 1 holding field 23 with options.
    mr::OwnDefinition d;
    // The third numbers are places in the layout below, where the sequence begins at 3, SW23
    // stands at 4 and the end at 5. The sequence around SW23 is not repeatable, so its references
    // need no RS level.
    d.index = mr::index(
        {{1, "SW20", 1}, {1, "SW23", 4, {{false, 1}}}, {1, "SW50", 2}, {1, "sequence", 3}});
    d.layout =
        mr::layout({layoutField("SW20", ""), layoutField("SW50", "AK"), mr::beginSequence({1, 5}),
                    layoutField("SW23", "AK"), mr::endSequence(1)});
    writeTable("SW.MDT",
               mr::messageTable({mr::key("103")}, {mr::dataEntry(mr::key("103"), mr::ownData(d))}));
  }
  void SetUp() override {
    error_ = HString();
    ASSERT_EQ(messages_->loadTable("SW", error_, rules_), 1) << error_;
    const CMessage* definition = messages_->getMessageDef("SW", "103", "", "", error_);
    ASSERT_NE(definition, nullptr) << error_;
    message.useDefinition("SW", definition);
  }
  int write(const KytAPIFieldReference& r, const char* data) {
    return message.write(status, r, report, data, 0, 0, 0);
  }
  // Returns the data and keeps the return value of the read in result. An absent field gives an
  // empty string, so presence has to be taken from the report.
  HString read(const KytAPIFieldReference& r) {
    HString data;
    result = message.read(status, r, report, data, 0, 0);
    return data;
  }

  static inline CFieldCategoryList* theFields = nullptr;
  CFieldCategoryList* fields_;
  CMessageCategoryList* messages_;
  DMessage message;
  KytAPIMessageManipulationReport report;
  int status = -1;
  int result = -1;
};

TEST_F(MessageWriteTest, AFieldIsCreatedByItsWriteAndGoesWithItsLastData) {
  ASSERT_EQ(write(ref("SW20"), "REF"), 1) << status;
  EXPECT_EQ(report.fieldCreated(), 1);
  EXPECT_EQ(report.subfieldCreated(), 1);
  EXPECT_EQ(message.hasChanged(), 1);
  EXPECT_EQ(read(ref("SW20")), HString("REF"));
  EXPECT_EQ(report.fieldPresent(), 1);
  EXPECT_EQ(report.maximumDataAreas(), 1);

  // Names just the one subfield. As nothing else is left in the field, the field goes too and the
  // data list ends up empty.
  ASSERT_EQ(message.erase(status, ref("SW20", 1, "1"), report, 0, 0, 0), 1);
  EXPECT_EQ(report.fieldErased(), 1) << "its last subfield went";
  EXPECT_TRUE(message.dataList()->isEmpty());
  EXPECT_EQ(read(ref("SW20")), HString(""));
  EXPECT_EQ(report.fieldPresent(), 0);
}

TEST_F(MessageWriteTest, ARefusedWriteRemovesWhatItCreated) {
  struct Case {
    const char* what;
    KytAPIFieldReference reference;
    const char* data;
    int status;
  };
  // SW23 lies in a sequence, so its refused writes must leave neither field nor sequence. X is not
  // among the letters AK, and SW20 ends at data area 1, so area 2 is refused with 7.
  const Case cases[] = {
      {"data before the letter", ref("SW23"), "x", 11},
      {"a letter not in the list", ref("SW23", 0, "", 1), "X", 10},
      {"a data area beyond the field's", ref("SW20", 2), "x", 7},
      {"a letter of a field without options", ref("SW20", 0, "", 1), "A", 10},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(write(c.reference, c.data), 0) << c.what;
    EXPECT_EQ(status, c.status) << c.what;
    EXPECT_EQ(report.fieldCreated(), 0) << c.what;
    EXPECT_TRUE(message.dataList()->isEmpty()) << c.what << ": no field nor sequence remains";
  }
  // Has to stand before the first accepted write below: it shows that four refusals together do
  // not count as a change.
  EXPECT_EQ(message.hasChanged(), 0);

  // The lower-case letter is accepted for option A, which allows the data area 2 written next.
  ASSERT_EQ(write(ref("SW23", 0, "", 1), "a"), 1) << status;
  ASSERT_EQ(message.query(status, ref("sequence"), report), 1);
  EXPECT_EQ(report.sequencePresent(), 1);
  ASSERT_EQ(write(ref("SW23", 2), "second"), 1) << status;
  EXPECT_EQ(read(ref("SW23", 2)), HString("second"));
  ASSERT_EQ(message.erase(status, ref("sequence", 0, "0"), report, 0, 0, 0), 1);
  ASSERT_EQ(message.query(status, ref("sequence"), report), 1);
  EXPECT_EQ(report.sequencePresent(), 0) << "the whole sequence in one step";
}

TEST_F(MessageWriteTest, TheOptionLetterOfAFieldThroughThePart) {
  ASSERT_EQ(write(ref("SW50", 0, "", 1), "K"), 1);
  EXPECT_EQ(report.optionWritten(), 1);
  EXPECT_EQ(report.maximumDataAreas(), 4);
  ASSERT_EQ(write(ref("SW50", 4), "fourth"), 1) << status;
  // Data area 4 is filled and A ends at 2. The change of letter is refused with 9, and K is still
  // read below.
  EXPECT_EQ(write(ref("SW50", 0, "", 1), "A"), 0);
  EXPECT_EQ(status, 9);
  message.setDefaultSettingActive(1);
  // Answers 1 although nothing is stored, so the return value alone does not tell whether a
  // default was taken.
  EXPECT_EQ(write(ref("SW50", 4), "default"), 1);
  message.setDefaultSettingActive(0);
  EXPECT_EQ(read(ref("SW50", 4)), HString("fourth")) << "a default never replaces a value";
  EXPECT_EQ(read(ref("SW50", 0, "", 1)), HString("K"));

  // The erase on the copy fills the shared status and report, but the read after it goes to the
  // original.
  DMessage copy = message;
  ASSERT_EQ(copy.erase(status, ref("SW50", 0, "0"), report, 0, 0, 0), 1);
  EXPECT_EQ(report.fieldErased(), 1);
  EXPECT_EQ(read(ref("SW50", 4)), HString("fourth")) << "the copy has its own tree";
  // Assigns the message to itself through a reference. An assignment that dropped its own tree
  // before copying would lose the value read next.
  const DMessage& same = message;
  message = same;
  EXPECT_EQ(read(ref("SW50", 4)), HString("fourth"));
}

} // namespace
