// The field entry of a message layout: its definitions resolved from the field table, the
// definition of an option, and the validations of its screen definitions.
#include "FieldRecords.h"

#include <kytdefs/FieldCategoryList.h>
#include <kytdefs/MessageMessageField.h>

#include <kytprim/BufferPair.h>

namespace {

// Values of one entry record; a case names just the members it changes. The defaults give field
// SW32 of category SWIFTF at position 1, with withoutOption false and options empty, so a case
// sets at least one of these two to have a definition to resolve. Designated initializers must
// follow the member order, so moving a member here breaks the cases that name it.
struct EntrySpec {
  HString category{"SWIFTF"};
  HString name{"SW32"};
  int position = 1;
  bool withoutOption = false;
  HString options{};
  HString emptyOption{};
  bool optional = false;
  bool retype = false;
  int fillExit = 0;
};

// The chained calls append value after value, so their order is the layout of the record and has
// to match what extractData reads. The one DEFAULTS/GROUP pair makes defaultSettingRules count 1,
// and the line FILL is read back with a carriage return and line feed.
RuleRecordBuilder fieldEntry(const EntrySpec& e) {
  RuleRecordBuilder record("511");
  record.text(e.category).text(e.name).integer(e.position).boolean(e.withoutOption).text(e.options).text(e.emptyOption);
  record.text("unused").boolean(e.optional).boolean(e.retype).shared(pairList({{"DEFAULTS", "GROUP"}}));
  record.integer(e.fillExit).lines({"FILL"}).integer(0).boolean(false);
  // The entry is embedded in an outer record; positions 1 and 6, used by the tests, count in that
  // outer text.
  return RuleRecordBuilder().shared(record);
}

class MessageMessageFieldTest : public DefinitionsTest {
protected:
  MessageMessageFieldTest() {
    categories_ = new CFieldCategoryList;
    // The hook's lambda captures nothing and reaches the list through this static. Each new
    // fixture points it to its own list, so categories loaded by one test do not serve the next.
    theCategories = categories_;
    definitionLinks().fieldCategories = [](DClientRules&) { return theCategories; };
    // These two names have to reappear in the error texts checked by
    // MissingDefinitionsAndOptionScreens.
    rules_.setMessageCategory("SWIFTC1");
    rules_.setMessageType("103");
    // SW32 without option (area 1), A (area 2), B (area 3); SW33 only with options, SW34 has an
    // option control in its screen definition.
    std::vector<KeySpec> keys{{.name = "SW32"},
                              {.name = "SW32", .option = "A"},
                              {.name = "SW32", .option = "B"},
                              {.name = "SW33", .option = "A"},
                              {.name = "SW34"}};
    std::vector<RuleRecordBuilder> entries;
    // The number of data areas identifies a definition: entry i gets i + 1, so SW32 has 1, SW32 A
    // has 2, SW32 B has 3 and SW33 A has 4. The option tests compare these counts instead of
    // pointers.
    for (int i = 0; i < 4; ++i) entries.push_back(definitionEntry(keys[std::size_t(i)], fieldData({{.last = i + 1}})));
    entries.push_back(definitionEntry(
        keys[4], fieldData({{}}, false, screenIdList({{.layout = "SCREEN", .screens = screenList({textEdit({.itemKind = '0'})})}}))));
    // The file's base name is the category that an entry names; OTHER.FDT below follows the same
    // rule.
    writeTable("SWIFTF.FDT", fieldTable(keys, entries));
  }
  // Resolves and reads the entry as the layout list does; null when either step fails.
  CMessageMessageField* readEntry(const EntrySpec& spec) {
    text_ = fieldEntry(spec);
    // Case loops call this repeatedly on one fixture; a message left from an earlier case could
    // satisfy the search for an error number.
    error_ = HString();
    HString addresses;
    if (!CMessageMessageField::getFieldAddresses(text_, 1, error_, rules_, addresses)) return nullptr;
    // Set anew for each read, because extractData moves position_ to one past the end of the text.
    position_ = 6;
    auto* entry = new CMessageMessageField;
    return entry->extractData(text_, position_, error_, rules_, addresses) ? entry : nullptr;
  }
  // A null definition counts as 0 areas, so an expected 0 means that none was found.
  static int areas(const CField* field) { return field ? field->getMaximumDataAreas() : 0; }

  CFieldCategoryList* categories_ = nullptr;
  static inline CFieldCategoryList* theCategories = nullptr;
};

} // namespace

TEST_F(MessageMessageFieldTest, RecordAndItsDefinitions) {
  CMessageMessageField* entry =
      readEntry({.position = 1, .withoutOption = true, .options = "AB", .emptyOption = "B", .optional = true,
                 .retype = true, .fillExit = 3});
  ASSERT_NE(entry, nullptr) << error_;
  // The whole text must be consumed: a value appended to the record but not read would leave the
  // position short.
  EXPECT_EQ(position_, int(text_.length()) + 1);
  EXPECT_EQ(entry->fieldName(), "SW32");
  EXPECT_EQ(entry->optionList(), "AB");
  EXPECT_EQ(entry->emptyOption(), "B");
  EXPECT_EQ(entry->optional(), 1);
  EXPECT_EQ(entry->retype(), 1);
  EXPECT_EQ(entry->withoutOptionAllowed(), 1);
  EXPECT_EQ(entry->automaticFillForCreateExitNumber(), 3);
  EXPECT_EQ(entry->automaticFillForCreateExitControlData(), "FILL\r\n");
  ASSERT_NE(entry->defaultSettingRules(), nullptr);
  EXPECT_EQ(entry->defaultSettingRules()->count(), 1);
  EXPECT_EQ(areas(entry->fieldRule()), 1);
  // Options AB give one definition each, in the order of the letters; positions count from 1, so
  // position 2 is B.
  ASSERT_EQ(entry->fieldRuleList()->count(), 2);
  EXPECT_EQ(entry->fieldRuleList()->elementAtPosition(2)->option(), "B");
  // Reading an entry must not leave its category or field name behind in the rules shared with
  // later reads.
  EXPECT_TRUE(rules_.fieldCategory().isEmpty());
  EXPECT_TRUE(rules_.fieldName().isEmpty());
  // Every definition found leaves the unused report; SW33 and SW34 stay.
  EXPECT_EQ(fieldUnusedReport_.numberOfElements(), 2u);
}

TEST_F(MessageMessageFieldTest, DefinitionOfAnOption) {
  struct Case {
    const char* name;
    EntrySpec spec;
    std::vector<std::pair<const char*, int>> rules; // option asked, data areas of the definition
    std::vector<std::pair<const char*, int>> maximum;
  };
  // Expected areas 1, 2 and 3 stand for the definition without option, A and B. With options AB
  // and empty option B, A finds 2, while the empty option and the unlisted C both fall back to B
  // and give 3. Without an empty option the fallback is the definition without option, or null,
  // shown as 0. getMaximumDataAreas differs: for the empty option it gives -1 when A and B are
  // both possible, but 2 when A is the single option.
  const Case cases[] = {
      {"options with an empty option",
       {.options = "AB", .emptyOption = "B"},
       {{"A", 2}, {"", 3}, {"C", 3}},
       {{"", -1}, {"A", 2}}},
      {"options without an empty option, none without option", {.options = "AB"}, {{"", 0}, {"B", 3}}, {}},
      {"options and a definition without option", {.withoutOption = true, .options = "AB"}, {{"", 1}, {"C", 1}}, {}},
      {"single option", {.options = "A", .emptyOption = "A"}, {{"", 2}}, {{"", 2}}},
      {"no options", {.withoutOption = true}, {{"", 1}, {"A", 1}}, {{"", 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CMessageMessageField* entry = readEntry(c.spec);
    // A null entry ends the test here, since the loops below dereference it.
    ASSERT_NE(entry, nullptr) << error_;
    for (const auto& [option, expected] : c.rules) EXPECT_EQ(areas(entry->getFieldRule(option)), expected) << option;
    for (const auto& [option, expected] : c.maximum) EXPECT_EQ(entry->getMaximumDataAreas(option), expected) << option;
  }
}

TEST_F(MessageMessageFieldTest, MissingDefinitionsAndOptionScreens) {
  struct Case {
    const char* name;
    EntrySpec spec;
    const char* number;
  };
  // SW33 is defined only for A, and SW32 has no C, so both lookups give 9183. SW34 is found, but
  // its screen holds an option control while the entry lists no options, which gives 9020. An
  // empty number means that the entry must be read.
  const Case cases[] = {
      {"no definition without option", {.name = "SW33", .withoutOption = true, .options = "A"}, "9183"},
      {"no definition of an option", {.options = "AC"}, "9183"},
      {"no definition at the position", {.position = 2, .withoutOption = true}, ""},
      {"option control without options", {.name = "SW34", .withoutOption = true}, "9020"},
      {"unknown category", {.category = "NONE", .withoutOption = true}, "9181"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CMessageMessageField* entry = readEntry(c.spec);
    if (!*c.number) {
      // A definition of variant 0 serves every position without one of its own.
      EXPECT_NE(entry, nullptr) << error_;
      continue;
    }
    EXPECT_EQ(entry, nullptr);
    EXPECT_NE(error_.view().find(c.number), std::string_view::npos) << error_;
    // For the unknown category only the number is checked; the other errors must also name the
    // message category, message type, field and field category.
    if (std::string_view(c.number) != "9181") {
      EXPECT_NE(error_.view().find("SWIFTC1"), std::string_view::npos) << error_;
      EXPECT_NE(error_.view().find("103"), std::string_view::npos) << error_;
      EXPECT_NE(error_.view().find(c.spec.name.view()), std::string_view::npos) << error_;
      EXPECT_NE(error_.view().find("SWIFTF"), std::string_view::npos) << error_;
    }
  }
  HString addresses;
  // A record that starts with 512 instead of 511 is refused before any definition is looked up.
  text_ = RuleRecordBuilder().shared(RuleRecordBuilder("512"));
  EXPECT_EQ(CMessageMessageField::getFieldAddresses(text_, 1, error_, rules_, addresses), 0);
}

TEST_F(MessageMessageFieldTest, ForgedAddressesAreRefused) {
  text_ = fieldEntry({.withoutOption = true});
  // extractData gets these directly, without getFieldAddresses: a number with a trailing letter,
  // an empty text, and a number that no lookup handed out. It must return 0 for each.
  for (const char* address : {"12x", "", "99999"}) {
    SCOPED_TRACE(address);
    position_ = 6;
    auto* entry = new CMessageMessageField;
    EXPECT_EQ(entry->extractData(text_, position_, error_, rules_, dumpLLString(address)), 0);
  }
}

TEST_F(MessageMessageFieldTest, ScreenDefinitionOfEveryOption) {
  // Only SW32 without option and SW32 A have screens of their own here: B is read from a table
  // whose definitions of B serve another layout id.
  writeTable("OTHER.FDT",
             fieldTable({{.name = "SW32"}, {.name = "SW32", .option = "A"}, {.name = "SW32", .option = "B"}},
                        {definitionEntry({.name = "SW32"}, fieldData({{}})),
                         definitionEntry({.name = "SW32", .option = "A"}, fieldData({{}})),
                         definitionEntry({.name = "SW32", .option = "B"},
                                         fieldData({{}}, false, screenIdList({{.layout = "PRINT"}})))}));
  struct Case {
    const char* name;
    EntrySpec spec;
    const char* layout;
    const char* error; // empty: valid
  };
  // With options, each one needs the layout: AB with SCREEN fails at B, which has only PRINT, and
  // AB with PRINT fails at A. Both give 9225, while an entry without options gives 9224.
  const Case cases[] = {
      {"no options, layout present", {.category = "OTHER", .withoutOption = true}, "SCREEN", ""},
      {"no options, layout absent", {.category = "OTHER", .withoutOption = true}, "PRINT", "9224"},
      {"the last option without the layout", {.category = "OTHER", .options = "AB"}, "SCREEN", "9225"},
      {"the first option without the layout", {.category = "OTHER", .options = "AB"}, "PRINT", "9225"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CMessageMessageField* entry = readEntry(c.spec);
    ASSERT_NE(entry, nullptr) << error_;
    HString error;
    EXPECT_EQ(entry->validateFieldHasScreenDefinition("SWIFTC1", "103", "MSGSCREEN", c.layout, error),
              *c.error ? 0 : 1);
    // An empty text is found in any string, so for valid rows this line passes whatever the error
    // holds.
    EXPECT_NE(error.view().find(c.error), std::string_view::npos) << error;
    if (*c.error) {
      EXPECT_NE(error.view().find(c.layout), std::string_view::npos) << error;
    }
  }
}
