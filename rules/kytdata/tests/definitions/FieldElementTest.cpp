// The field element over a real field layout entry: the option gate and letter, data area and
// subfield bounds, and subfield aliases, with the field rules read from a field table.
#include "FieldRecords.h"

#include <kytdata/DDataElements.h>
#include <kytdata/DMessage.h>

#include <kytdefs/FieldCategoryList.h>
#include <kytdefs/MessageMessageField.h>

#include <kytprim/BufferPair.h>

namespace {

// The layout entry is built value by value, so the order of the appended values is its format. A
// caller chooses the allowed option letters, the letter named for an empty option, and whether the
// field may stand without a letter; the rest is fixed.
RuleRecordBuilder fieldEntry(const HString& options, const HString& emptyOption,
                             bool withoutOption) {
  RuleRecordBuilder record("511");
  record.text("PARTY")
      .text("SW50")
      .integer(1)
      .boolean(withoutOption)
      .text(options)
      .text(emptyOption);
  record.text("unused").boolean(false).boolean(false).shared(pairList({}));
  record.integer(0).lines({}).integer(0).boolean(false);
  return RuleRecordBuilder().shared(record);
}

// One field element and one message serve a whole test, so what a call stores is still there for
// the next one, and the order of writes within a test matters.
class FieldElementTest : public DefinitionsTest {
protected:
  FieldElementTest() {
    categories_ = new CFieldCategoryList;
    theCategories = categories_;
    rules_.setFieldCategories(theCategories);
    rules_.setMessageCategory("SWIFTC1");
    rules_.setMessageType("103");
    // Without option: three data areas; option A: two data areas, the first with subfields
    // aliased Currency and Amount; option K: four data areas of one subfield.
    std::vector<KeySpec> keys{{.name = "SW50", .option = ""},
                              {.name = "SW50", .option = "A"},
                              {.name = "SW50", .option = "K"}};
    // Each entry takes its key from the same place in the key list. The rules differ in their
    // number of data areas, so a bound shows which rule applied: data area 3 is refused under A
    // but accepted without option, and data area 4 is accepted under K.
    std::vector<RuleRecordBuilder> entries{
        definitionEntry(keys[0], fieldData({{.first = 1, .last = 3}})),
        definitionEntry(
            keys[1],
            fieldData({{.first = 1,
                        .last = 1,
                        .subfields = {{.aliases = {"Currency"}}, {.aliases = {"Sum", "Amount"}}}},
                       {.first = 2, .last = 2}})),
        definitionEntry(keys[2], fieldData({{.first = 1, .last = 4}}))};
    writeTable("PARTY.FDT", fieldTable(keys, entries));
  }
  // Collects the field addresses first, because extracting the entry needs them. Either step
  // failing gives null with the text in error_, so a test asserts the entry before using it.
  const CMessageMessageField* readEntry(const HString& options, const HString& emptyOption = "",
                                        bool withoutOption = false) {
    text_ = fieldEntry(options, emptyOption, withoutOption);
    error_ = HString();
    HString addresses;
    if (!CMessageMessageField::getFieldAddresses(text_, 1, error_, rules_, addresses))
      return nullptr;
    position_ = 6;
    auto* entry = new CMessageMessageField;
    return entry->extractData(text_, position_, error_, rules_, addresses) ? entry : nullptr;
  }
  // Clears the report and status first, so what a test checks afterwards belongs to this write
  // alone.
  int write(const CMessageMessageField* entry, const KytAPIFieldReference& r, const char* data) {
    report.clear();
    status = 0;
    int changed = 0;
    return field.write(status, r, report, data, 0, 0, changed, nullptr, entry, &message, 0);
  }
  // Returns the data and leaves the return code in result, because an empty string alone does not
  // tell whether the read succeeded.
  HString read(const CMessageMessageField* entry, const KytAPIFieldReference& r) {
    report.clear();
    status = 0;
    HString data;
    result = field.read(status, r, report, data, 0, 0, entry);
    return data;
  }
  // With option 1 the reference addresses the option letter, not data; the tests then pass data
  // area 0.
  static KytAPIFieldReference at(int dataArea, const char* subfield, int option = 0) {
    KytAPIFieldReference r;
    r.setName("50");
    r.setPosition(1);
    r.setOption(option);
    r.setDataArea(dataArea);
    r.setSubfield(subfield);
    return r;
  }

  CFieldCategoryList* categories_ = nullptr;
  static inline CFieldCategoryList* theCategories = nullptr;
  DDataElementField field;
  DMessage message;
  KytAPIMessageManipulationReport report;
  int status = 0;
  int result = -1;
};

TEST_F(FieldElementTest, TheOptionLetterGatesTheDataAndIsGuardedWhileDataExists) {
  const CMessageMessageField* entry = readEntry("AK");
  ASSERT_NE(entry, nullptr) << error_;
  EXPECT_EQ(write(entry, at(1, "1"), "data"), 0);
  EXPECT_EQ(status, DDataElementField::dataBeforeOption);
  EXPECT_EQ(read(entry, at(1, "1")), HString(""));
  EXPECT_EQ(result, 1) << "nothing to read before the letter";

  struct Case {
    const char* letter;
    int result;
    int status;
    const char* stored;
  };
  // The order counts: two refusals leave the letter empty, "k" is stored in upper case, and "Axx"
  // keeps its first character only. A may replace K here because the field holds no data yet.
  const Case letters[] = {{"B", 0, DDataElementField::optionNotAllowed, ""},
                          {"", 0, DDataElementField::optionNotAllowed, ""},
                          {"k", 1, 0, "K"},
                          {"Axx", 1, 0, "A"}};
  for (const Case& c : letters) {
    EXPECT_EQ(write(entry, at(0, "", 1), c.letter), c.result) << c.letter;
    EXPECT_EQ(status, c.status) << c.letter;
    EXPECT_EQ(field.option(), HString(c.stored)) << c.letter;
  }
  // The report is that of the last write, K replaced by A, so the maximum of 2 comes from the rule
  // of option A.
  EXPECT_EQ(report.optionWritten(), 1);
  EXPECT_EQ(report.maximumDataAreas(), 2);

  ASSERT_EQ(write(entry, at(2, "1"), "line two"), 1);
  EXPECT_EQ(report.dataAreaCreated(), 1);
  EXPECT_EQ(write(entry, at(0, "", 1), "K"), 0);
  EXPECT_EQ(status, DDataElementField::optionChangeWithData);
  EXPECT_EQ(write(entry, at(0, "", 1), "A"), 1) << "the same letter again";
  // Writing the letter that already stands succeeds but does not count as written.
  EXPECT_EQ(report.optionWritten(), 0);
  // Erasing goes to the field directly, not through a helper, so the report is cleared by hand.
  report.clear();
  EXPECT_EQ(field.erase(status, at(0, "", 1), report, 0, 0, nullptr, entry, &message, 0), 0);
  EXPECT_EQ(status, DDataElementField::optionChangeWithData);

  EXPECT_EQ(read(entry, at(0, "", 1)), HString("A"));
  EXPECT_EQ(report.optionPresent(), 1);
  EXPECT_EQ(report.dataPresent(), 1);

  report.clear();
  // Data area 0 with subfield "0" and no option addresses the whole field. Letter and data go
  // together, so the guard that refused erasing the letter alone does not stop it.
  EXPECT_EQ(field.erase(status, at(0, "0"), report, 0, 0, nullptr, entry, &message, 0), 1);
  EXPECT_EQ(field.isEmpty(), 1) << "the whole field, letter included";
}

// The empty option names the letter the screen fills in; until it stands, data waits for it, or
// the network text would carry a blank in place of the letter.
TEST_F(FieldElementTest, AnEmptyOptionLeavesTheGateShutUntilItsLetterIsWritten) {
  const CMessageMessageField* entry = readEntry("AK", "K");
  ASSERT_NE(entry, nullptr) << error_;
  // Data area 4 fits the rule of option K, so the refusal comes from the missing letter and not
  // from the range; the same write succeeds once K is written.
  EXPECT_EQ(write(entry, at(4, "1"), "fourth"), 0);
  EXPECT_EQ(status, 11);
  EXPECT_EQ(read(entry, at(4, "1")), HString(""));
  EXPECT_EQ(result, 1);
  ASSERT_EQ(write(entry, at(0, "0", 1), "K"), 1) << status;
  ASSERT_EQ(write(entry, at(4, "1"), "fourth"), 1) << status;
  EXPECT_EQ(read(entry, at(4, "1")), HString("fourth"));
}

// A field that may stand without a letter holds data under its rule without option.
TEST_F(FieldElementTest, AFieldWithoutALetterOfItsOwnIsNotGated) {
  const CMessageMessageField* entry = readEntry("AK", "", true);
  ASSERT_NE(entry, nullptr) << error_;
  // Data area 3 is the last one of the rule without option and would be out of range under A.
  ASSERT_EQ(write(entry, at(3, "1"), "third"), 1) << status;
  EXPECT_EQ(read(entry, at(3, "1")), HString("third"));
  EXPECT_EQ(field.option(), HString(""));
}

TEST_F(FieldElementTest, DataAreasAndSubfieldsAreBoundedAndAliasesBecomeNumbers) {
  const CMessageMessageField* entry = readEntry("AK");
  ASSERT_NE(entry, nullptr) << error_;
  // The letter comes first, since data would otherwise be refused before any range is checked. A
  // sets the bounds below: two data areas, the first with two subfields.
  ASSERT_EQ(write(entry, at(0, "", 1), "A"), 1);
  struct Case {
    const char* what;
    KytAPIFieldReference reference;
    int result;
    int status;
  };
  const Case cases[] = {
      {"data area 0", at(0, "1"), 0, DDataElementField::dataAreaRange},
      {"beyond the option's data areas", at(3, "1"), 0, DDataElementField::dataAreaRange},
      {"subfield 0", at(1, "0"), 0, DDataElementField::subfieldRange},
      {"empty subfield", at(1, ""), 0, DDataElementField::subfieldRange},
      {"beyond the data area's subfields", at(1, "3"), 0, DDataElementField::subfieldRange},
      {"unknown alias", at(1, "Rate"), 0, DDataElementField::subfieldRange},
      {"alias of subfield 2", at(1, "Amount"), 1, 0},
      {"its number", at(1, "2"), 1, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(write(entry, c.reference, "100"), c.result) << c.what;
    EXPECT_EQ(status, c.status) << c.what;
  }
  EXPECT_EQ(read(entry, at(1, "Sum")), HString("100")) << "either alias names subfield 2";
  // The first element is the first subfield held, not subfield 1: the refused writes created
  // nothing, and both accepted ones went to number 2.
  EXPECT_EQ(field.dataAreas().firstElement().subfields().firstElement().number(), 2);

  // A write refuses these same two references as out of range.
  for (const KytAPIFieldReference& whole : {at(0, "1"), at(1, "0")}) {
    report.clear();
    status = 0;
    EXPECT_EQ(field.query(status, whole, report, entry), 1)
        << "a query takes the whole field or data area";
    EXPECT_EQ(status, 0);
  }
}

// A subfield named by digits is the number they read, leading zeros and all; digits with
// anything else, or a number beyond the subfields, name none.
TEST_F(FieldElementTest, ASubfieldNamedByDigitsIsTheNumberTheyRead) {
  const CMessageMessageField* entry = readEntry("AK");
  ASSERT_NE(entry, nullptr) << error_;
  // The subfield each name writes, 0 where it names none.
  const std::vector<std::pair<const char*, int>> named{
      {"02", 2}, {"0000000001", 1}, {"000000000002", 2}, {"2a", 0},
      {"+2", 0}, {"12345678901", 0}, {"4294967298", 0}};
  for (const auto& [subfield, number] : named) {
    // Each name starts from an empty field, or a subfield left by the name before could pass for
    // this one's. The reset also drops the letter, so it is written again.
    field = DDataElementField();
    ASSERT_EQ(write(entry, at(0, "", 1), "A"), 1);
    EXPECT_EQ(write(entry, at(1, subfield), "100"), number ? 1 : 0) << subfield;
    EXPECT_EQ(status, number ? 0 : int(DDataElementField::subfieldRange)) << subfield;
    const DDataAreaList& areas = field.dataAreas();
    // A refused name leaves no data area, so there is no first element to ask and 0 stands for
    // none.
    EXPECT_EQ(areas.isEmpty() ? 0 : areas.firstElement().subfields().firstElement().number(),
              number)
        << subfield;
  }
}

} // namespace
