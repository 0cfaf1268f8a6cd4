// The sample tables, compiled from their sources, load through the system's definition readers:
// the character sets, the field catalogue and the customer credit transfer with every field the
// built-in rules read.
#include "../Compiler.h"

#include <kytcheck/CodeWordTable.h>

#include <kytdefs/DefinitionLinks.h>
#include <kytdefs/FieldCategoryList.h>
#include <kytdefs/Message.h>
#include <kytdefs/MessageIndex.h>
#include <kytdefs/MessageList.h>

#include <kytprim/CharacterSetCategory.h>
#include <kytprim/ClientRules.h>
#include <kytprim/Environment.h>
#include <kytprim/SortedData.h>

#include <testkit/TempDir.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace tablegen;

namespace {

CCharacterSetCategoryList* theCharacterSets = nullptr;
CFieldCategoryList* theFieldCategories = nullptr;
CCodeWordTableCategoryList* theCodeWords = nullptr;

class SampleTablesTest : public ::testing::Test {
protected:
  SampleTablesTest() : block_(1 << 22) {
    SEnvironment(block_.data(), block_.size());
    const char* source = std::getenv("KYT_TEST_SOURCE_DIR");
    std::vector<std::string> files;
    for (const char* f :
         {"application.yaml", "charsets.yaml", "codewords.yaml", "determination.yaml",
          "fields.yaml", "headers.yaml", "swiftc1.yaml", "swiftc9.yaml"})
      files.push_back(
          (std::filesystem::path(source ? source : ".") / "sample/tables" / f).string());
    for (const CompiledTable& t : compileTables(loadSources(files)))
      std::ofstream(tables_.file(t.fileName), std::ios::binary) << t.text.std();

    HString charsetRecord = "0000001500001008CHARSETS";
    int position = 1;
    theCharacterSets = new CCharacterSetCategoryList;
    charsetsLoaded_ = theCharacterSets->extractData(charsetRecord, position, error_, rules_);
    theFieldCategories = new CFieldCategoryList;
    definitionLinks().characterSetCategories =
        [](DClientRules&) -> const CCharacterSetCategoryList* { return theCharacterSets; };
    definitionLinks().fieldCategories = [](DClientRules&) { return theFieldCategories; };
    theCodeWords = new CCodeWordTableCategoryList;
    codeWordCategoriesLink() = [](DClientRules&) { return theCodeWords; };
  }
  ~SampleTablesTest() override {
    definitionLinks() = defaultDefinitionLinks();
    codeWordCategoriesLink() = [](DClientRules&) -> CCodeWordTableCategoryList* { return nullptr; };
    SEnvironment().clear();
  }

  std::vector<char> block_;
  testkit::TempDir tables_;
  DSortedDataList exitReport_, overrideReport_, usageReport_, fieldUnusedReport_,
      codewordUnusedReport_, defaultUnusedReport_, characterSetUnusedReport_;
  DClientRules rules_{HString(tables_.path().string()),
                      nullptr,
                      nullptr,
                      &exitReport_,
                      &overrideReport_,
                      &usageReport_,
                      &fieldUnusedReport_,
                      &codewordUnusedReport_,
                      &defaultUnusedReport_,
                      &characterSetUnusedReport_,
                      nullptr};
  HString error_;
  int charsetsLoaded_ = 0;
};

TEST_F(SampleTablesTest, FieldCatalogueLoadsWithEveryDefinition) {
  ASSERT_EQ(charsetsLoaded_, 1) << error_;
  rules_.setFieldCategory("SWIFTF");
  ASSERT_EQ(theFieldCategories->loadTable("SWIFTF", error_, rules_), 1) << error_;
  struct Case {
    const char* name;
    const char* option;
  } fields[] = {{"SWBH", ""},  {"SWAH", ""},  {"SW119", ""}, {"SW20", ""},  {"SW13", "C"},
                {"SW23", "B"}, {"SW23", "E"}, {"SW32", "A"}, {"SW50", "A"}, {"SW50", "F"},
                {"SW50", "K"}, {"SW57", "D"}, {"SW59", ""},  {"SW59", "A"}, {"SW59", "F"},
                {"SW71", "A"}, {"SW72", ""},  {"SW77", "B"}};
  for (const Case& f : fields) {
    DFieldKey key;
    key.fieldName = f.name;
    key.option = f.option;
    EXPECT_NE(theFieldCategories->getFieldDef(rules_, "SWIFTF", key.view()), nullptr)
        << f.name << f.option;
  }
}

TEST_F(SampleTablesTest, CustomerCreditTransferLoadsWithTheFieldsTheRulesRead) {
  ASSERT_EQ(charsetsLoaded_, 1) << error_;
  CMessageCategoryList* categories = new CMessageCategoryList;
  rules_.setApplication("SWIFTFIN");
  ASSERT_EQ(categories->loadTable("SWIFTC1", error_, rules_), 1) << error_;
  const CMessage* mt103 = categories->getMessageDef("SWIFTC1", "103", "", "", error_);
  ASSERT_NE(mt103, nullptr) << error_;
  ASSERT_NE(mt103->indexList(), nullptr);
  // Position 1 of each at the top level: the headers, the reference, the validation flag that the
  // field 72 rule reads, and the value date and currency of field 32.
  for (const char* name : {"SWBH", "SWAH", "SW119", "SW20", "SW32", "SW50", "SW59", "SW71", "SW72"})
    EXPECT_NE(mt103->indexList()->elementWithKey({1, name}), nullptr) << name;
  EXPECT_EQ(mt103->indexList()->elementWithKey({2, "SW32"}), nullptr);
}

// The statements: field 61 in repeatable sequence 1, the balances at the top level (the balance
// rule reads all three at position 1), field 86 in the statement line and after it.
TEST_F(SampleTablesTest, StatementsLoadWithTheStatementLineInRepeatableSequenceOne) {
  ASSERT_EQ(charsetsLoaded_, 1) << error_;
  rules_.setFieldCategory("SWIFTF");
  ASSERT_EQ(theFieldCategories->loadTable("SWIFTF", error_, rules_), 1) << error_;
  CMessageCategoryList* categories = new CMessageCategoryList;
  rules_.setApplication("SWIFTFIN");
  ASSERT_EQ(categories->loadTable("SWIFTC9", error_, rules_), 1) << error_;
  struct Entry {
    int position;
    const char* name;
    std::vector<int> rs; // the enclosing repeatable sequences, outermost first
  };
  const Entry statement[] = {{1, "SWBH", {}}, {1, "SWAH", {}}, {1, "SW20", {}},  {1, "SW25", {}},
                             {1, "SW28", {}}, {1, "SW60", {}}, {1, "SW61", {1}}, {1, "SW62", {}},
                             {1, "SW64", {}}, {1, "SW65", {2}}};
  const Entry interim[] = {{1, "SW20", {}},  {1, "SW28", {}}, {1, "SW34", {}},
                           {2, "SW34", {}},  {1, "SW13", {}}, {1, "SW61", {1}},
                           {1, "SW86", {1}}, {2, "SW86", {}}, {1, "SW90", {}}};
  const std::pair<const char*, std::vector<Entry>> types[] = {
      {"940", {std::begin(statement), std::end(statement)}},
      {"942", {std::begin(interim), std::end(interim)}},
      {"950", {std::begin(statement), std::end(statement)}}};
  for (const auto& [type, entries] : types) {
    const CMessage* def = categories->getMessageDef("SWIFTC9", type, "", "", error_);
    ASSERT_NE(def, nullptr) << type << ": " << error_;
    ASSERT_NE(def->indexList(), nullptr) << type;
    for (const Entry& e : entries) {
      const CMessageIndex* found = def->indexList()->elementWithKey({e.position, e.name});
      ASSERT_NE(found, nullptr) << type << " " << e.name << " " << e.position;
      HSequence<int> rs = found->getRSNumbers();
      std::vector<int> numbers;
      for (std::size_t i = 1; i <= rs.numberOfElements(); ++i)
        numbers.push_back(rs.elementAtPosition(i));
      EXPECT_EQ(numbers, e.rs) << type << " " << e.name << " " << e.position;
    }
    EXPECT_NE(def->indexList()->elementWithKey({1, "rs"}), nullptr) << type;
  }
  // 950 has no field 86 and 940 no second field 34.
  const CMessage* mt950 = categories->getMessageDef("SWIFTC9", "950", "", "", error_);
  EXPECT_EQ(mt950->indexList()->elementWithKey({1, "SW86"}), nullptr);
  const CMessage* mt940 = categories->getMessageDef("SWIFTC9", "940", "", "", error_);
  EXPECT_EQ(mt940->indexList()->elementWithKey({1, "SW34"}), nullptr);
  EXPECT_NE(mt940->indexList()->elementWithKey({2, "SW86"}), nullptr);
}

} // namespace
