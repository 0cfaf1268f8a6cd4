// A customer transfer through the network layout of the generated sample rules file: network
// text into the data tree and back, byte for byte, and what is refused.
#include "SampleStatement.h"

#include <kytdata/DMessage.h>
#include <kytdata/DMessageNetServices.h>
#include <kytdata/MessageProcessing.h>

#include <kytdefs/Message.h>

#include <kytprim/KytAPIFieldReference.h>
#include <kytprim/KytAPIMessageManipulationReport.h>

#include <kytdata/KytMAPI.h>

#include <kytnet/DataAreaNet.h>
#include <kytnet/NetMapping.h>

#include <kytprim/ClientRules.h>
#include <kytprim/Environment.h>
#include <kytprim/SortedData.h>

#include <testkit/CheckRecords.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

// Each test loads the generated rules file afresh into storage_. header_ points at the start of
// that buffer, so storage_ must not be resized or moved after SetUp. The trees take their rules
// through header_, and a fatal failure in SetUp keeps the test body from running while header_ is
// still null.
class SampleMessageNet : public ::testing::Test {
protected:
  void SetUp() override {
    const char* build = std::getenv("KYT_TEST_BUILD_DIR");
    std::filesystem::path tables =
        std::filesystem::path(build ? build : ".") /
        "share/kyt/sample/TABLES";
    std::error_code ec;
    // The error_code overload reports a missing file through ec instead of throwing, so the
    // assertion below can name the path it expected.
    auto size = std::filesystem::file_size(tables / "VOVIVIDU.QXB", ec);
    ASSERT_FALSE(ec) << "the build writes " << (tables / "VOVIVIDU.QXB").string();
    // The buffer is 56 bytes larger than the file, and initializeWorkingStorage is told the
    // enlarged size, not the file's.
    storage_.resize(size + 56);
    HString error;
    ASSERT_EQ(
        KytMAPI::initializeWorkingStorage(storage_.data(), long(storage_.size()),
                                          HString(tables.string()), "", "VOVIVIDU.QXB", error),
        1)
        << error;
    header_ = reinterpret_cast<CMessageProcessing*>(storage_.data());
  }
  // This runs while storage_ still exists, since the fixture's members are destroyed only after
  // TearDown.
  void TearDown() override { SEnvironment().clear(); }

  // A new message of the type, its text mapped in: 1, or 0 with the error.
  int mapIn(DMessage& tree, const char* category, const char* type, const std::string& text,
            HString& error) {
    tree.setRules(header_->rules());
    if (!tree.createMessage(category, type, "", "", error)) return 0;
    KytAPIFieldReference reference;
    // The cursor counts from 1, so a text of 10 characters is used up when it stands at 11. A
    // mapping that succeeds but stops earlier is turned into a failure below, which keeps trailing
    // text from passing unnoticed.
    int cursor = 1;
    int mapped = tree.message()->mapFromNet("SWIFT", HString(text), cursor,
                                            *netMappingServicesOver(tree), reference, error);
    if (mapped && cursor != static_cast<int>(text.size()) + 1) {
      error = HString("text left at " + std::to_string(cursor));
      return 0;
    }
    return mapped;
  }

  // Reads the field at position 1, outside any repeatable sequence. A failed read returns its
  // status in parentheses, so a failing comparison shows the reason and not just an empty value.
  static std::string value(const DMessage& tree, const char* name, int dataArea,
                           const char* subfield) {
    KytAPIFieldReference reference;
    reference.setName(name);
    reference.setPosition(1);
    reference.setDataArea(dataArea);
    reference.setSubfield(subfield);
    // The option flag asks for the field's letter: with data area 0 and subfield 0, SW32 gives A
    // for the line :32A:. Only the first character of the subfield is tested.
    if (*subfield == '0') reference.setOption(1);
    KytAPIMessageManipulationReport report;
    int status = 0;
    HString data;
    if (!tree.read(status, reference, report, data, 0, 0))
      return "(status " + std::to_string(status) + ")";
    return data.std();
  }

  std::vector<char> storage_;
  CMessageProcessing* header_ = nullptr;
};

// Every field on one line: the ordering and beneficiary customers by their identifier code.
const std::string singleLineMt103 =
    "{1:F01BANKBEBBAXXX0000000000}{2:I103BANKDEFFXXXXN}{4:\r\n"
    ":20:REF-0001\r\n"
    ":23B:CRED\r\n"
    ":32A:240115EUR1234,56\r\n"
    ":50A:BANKBEBB\r\n"
    ":59A:BANKDEFF\r\n"
    ":71A:SHA\r\n"
    "-}";

TEST_F(SampleMessageNet, Mt103MapsIntoTheTreeAndBackByteForByte) {
  DMessage tree;
  HString error;
  ASSERT_EQ(mapIn(tree, "SWIFTC1", "103", singleLineMt103, error), 1) << error;
  EXPECT_EQ(value(tree, "SW20", 1, "1"), "REF-0001");
  EXPECT_EQ(value(tree, "SW32", 0, "0"), "A");
  EXPECT_EQ(value(tree, "SW50", 0, "0"), "A");
  EXPECT_EQ(value(tree, "SW59", 0, "0"), "A");
  // The 103 comes from the header block {2:I103BANKDEFFXXXXN}, where it follows the leading I.
  EXPECT_EQ(value(tree, "SWAH", 1, "2"), "103");
  HString back;
  KytAPIFieldReference reference;
  ASSERT_EQ(
      tree.message()->mapToNet("SWIFT", back, *netMappingServicesOver(tree), reference, error), 1)
      << error;
  EXPECT_EQ(back.std(), singleLineMt103);
}

// The identify checks of a network rule read the data tree that the mapping fills: a data area
// that is there once the message holds its reference field.
TEST_F(SampleMessageNet, IdentifyChecksReadTheTreeBeingMapped) {
  DMessage filled;
  HString error;
  ASSERT_EQ(mapIn(filled, "SWIFTC1", "103", singleLineMt103, error), 1) << error;
  // This tree gets the same rules and message type as the filled one but no text, so what differs
  // is the data, SW20 included.
  DMessage empty;
  empty.setRules(header_->rules());
  ASSERT_EQ(empty.createMessage("SWIFTC1", "103", "", "", error), 1) << error;

  // The rule is read into an arena of its own; the trees go on reading the loaded rules.
  std::vector<char> block(1 << 16);
  SEnvironment(block.data(), block.size());
  HSequence<HString> groups, groupFiles;
  DSortedDataList reports[7];
  DClientRules rules(HString("."), &groups, &groupFiles, &reports[0], &reports[1], &reports[2],
                     &reports[3], &reports[4], &reports[5], &reports[6], nullptr);
  testkit::checks::Common present;
  present.id = "REF";
  present.source = testkit::checks::fieldPresentSource;
  present.level = 1;
  present.fieldName = "SW20";
  present.fieldPosition = 1;
  // The condition at the end of the record refers to the check by its id, so the REF there and
  // present.id must stay equal.
  testkit::RuleRecordBuilder record =
      testkit::RuleRecordBuilder("003")
          .text("")
          .text("")
          .boolean(false)
          .raw("1")
          .boolean(false)
          .shared(testkit::checks::checkListRecord(
              {testkit::checks::kindRecord("130", present).boolean(false)}))
          .text("")
          .shared(testkit::checks::conditionRecord({"REF"}));
  HString text = record;
  int position = 1;
  auto* area = new CDataAreaNet;
  ASSERT_EQ(area->extractData(text, position, error, rules), 1) << error;

  // One area is asked against both trees, so a changed answer can only come from the tree: 0 where
  // SW20 is filled, 1 where it is absent.
  for (auto [tree, expected] : {std::pair{&filled, 0}, std::pair{&empty, 1}}) {
    SCOPED_TRACE(expected == 0 ? "the tree holds the field" : "the tree is empty");
    std::unique_ptr<NetMappingServices> services = netMappingServicesOver(*tree);
    ASSERT_NE(services, nullptr);
    KytAPIFieldReference reference;
    // The reference names SW72, the field whose second data area is in question, while the check
    // itself looks at SW20.
    reference.setName("SW72");
    reference.setPosition(1);
    reference.setDataArea(2);
    int cursor = 1;
    // Clearing the text keeps an error of the first tree out of the second tree's failure output.
    error = HString();
    EXPECT_EQ(area->isDataAreaPresent("X", cursor, *services, reference, error), expected) << error;
    // Asking whether the area is present must not consume network text.
    EXPECT_EQ(cursor, 1);
  }
  // The environment was set over block, a local buffer, so it is cleared before block goes out of
  // scope.
  SEnvironment().clear();
}

TEST_F(SampleMessageNet, Mt103IsRefusedWhereAMandatoryFieldOrTheEndIsMissing) {
  struct Case {
    const char* name;
    std::string text;
    const char* error;
  };
  std::string withoutBeneficiary = singleLineMt103;
  // The line :59A:BANKDEFF with its line break is 5 + 8 + 2 = 15 characters, so the whole line
  // goes and the neighbouring fields stay intact.
  withoutBeneficiary.erase(withoutBeneficiary.find(":59A:"), 15);
  // Only the closing -} is cut; the line break before it stays.
  std::string withoutEnd = singleLineMt103.substr(0, singleLineMt103.size() - 2);
  const Case cases[] = {
      {"beneficiary missing", withoutBeneficiary, "SW59"},
      {"end of the text block missing", withoutEnd, "-}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DMessage tree;
    HString error;
    EXPECT_EQ(mapIn(tree, "SWIFTC1", "103", c.text, error), 0);
    EXPECT_NE(error.std().find(c.error), std::string::npos) << error;
  }
}

TEST_F(SampleMessageNet, Mt940StatementLinesMapAsOccurrencesAndBack) {
  DMessage tree;
  HString error;
  ASSERT_EQ(mapIn(tree, "SWIFTC9", "940", sampleStatementOfTwoLines, error), 1) << error;
  KytAPIFieldReference second;
  second.setName("SW61");
  second.setPosition(1);
  // Level 2 picks the second :61: line, whose date is 240116. The first line holds 240115, so
  // reading the wrong occurrence would fail the comparison.
  second.RSLevel().add(2);
  second.setDataArea(1);
  second.setSubfield("1");
  KytAPIMessageManipulationReport report;
  int status = 0;
  HString date;
  ASSERT_EQ(tree.read(status, second, report, date, 0, 0), 1) << status;
  EXPECT_EQ(date, "240116");
  HString back;
  KytAPIFieldReference reference;
  ASSERT_EQ(
      tree.message()->mapToNet("SWIFT", back, *netMappingServicesOver(tree), reference, error), 1)
      << error;
  EXPECT_EQ(back.std(), sampleStatementOfTwoLines);
}

} // namespace
