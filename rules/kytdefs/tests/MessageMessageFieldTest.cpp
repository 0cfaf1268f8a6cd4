// The field entry of a message layout: its definitions resolved from the field table, the
// definition of an option, and the validations of its screen definitions.
#include "FieldRecords.h"

#include <kytdefs/FieldCategoryList.h>
#include <kytdefs/MessageMessageField.h>

#include <kytprim/BufferPair.h>
#include <kytprim/DRetype.h>
#include <kytprim/KytAPIMPMessageError.h>
#include <kytprim/KytAPIMessageManipulationReport.h>
#include <kytprim/RulesLoadCount.h>

namespace {

// The defaults give a mandatory SW32 that allows neither an option nor its absence, so each case
// states only what it changes. The cases use designated initialisers, which must follow the
// declaration order: moving a member here breaks their compilation.
struct EntrySpec {
  HString category{"SWIFTF"};
  HString name{"SW32"};
  int position = 1;
  bool withoutOption = false;
  HString options{};
  // The letter whose definition also serves when the option asked for is empty or not in the list.
  HString emptyOption{};
  bool optional = false;
  bool retype = false;
  int fillExit = 0;
};

// Writes the values in the order in which the entry reads them, so a change of the order here must
// match extractData. The record is wrapped as a shared item, the form that both getFieldAddresses
// and extractData are given.
RuleRecordBuilder fieldEntry(const EntrySpec& e) {
  RuleRecordBuilder record("511");
  record.text(e.category)
      .text(e.name)
      .integer(e.position)
      .boolean(e.withoutOption)
      .text(e.options)
      .text(e.emptyOption);
  record.text("unused")
      .boolean(e.optional)
      .boolean(e.retype)
      .shared(pairList({{"DEFAULTS", "GROUP"}}));
  // The single line "FILL" comes back from the entry with a line end, as "FILL\r\n".
  record.integer(e.fillExit).lines({"FILL"}).integer(0).boolean(false);
  return RuleRecordBuilder().shared(record);
}

// Sets up rules with a category list and a small field table, then reads field entries against
// them. Reading takes two steps: getFieldAddresses looks up the definitions an entry needs and
// writes their addresses as text, and extractData takes that text together with the record. Most
// tests go through readEntry, which joins both steps.
class MessageMessageFieldTest : public DefinitionsTest {
protected:
  MessageMessageFieldTest() {
    categories_ = new CFieldCategoryList;
    theCategories = categories_;
    rules_.setFieldCategories(theCategories);
    // Category and type are part of the lookup of a definition, and the error texts for missing
    // definitions must name them.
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
    // Definition i gets i + 1 data areas, so the number of areas tells the tests which definition
    // they were given: 1 without option, 2 for A, 3 for B.
    for (int i = 0; i < 4; ++i)
      entries.push_back(definitionEntry(keys[std::size_t(i)], fieldData({{.last = i + 1}})));
    entries.push_back(definitionEntry(
        keys[4],
        fieldData({{}}, false,
                  screenIdList({{.layout = "SCREEN",
                                 .screens = screenList({textEdit({.itemKind = '0'})})}}))));
    writeTable("SWIFTF.FDT", fieldTable(keys, entries));
  }
  // Resolves and reads the entry as the layout list does; null when either step fails.
  CMessageMessageField* readEntry(const EntrySpec& spec) {
    text_ = fieldEntry(spec);
    error_ = HString();
    HString addresses;
    if (!CMessageMessageField::getFieldAddresses(text_, 1, error_, rules_, addresses))
      return nullptr;
    // The first step reads the shared item from its start at 1, whereas extractData starts inside
    // it, at position 6.
    position_ = 6;
    auto* entry = new CMessageMessageField;
    return entry->extractData(text_, position_, error_, rules_, addresses) ? entry : nullptr;
  }
  // Reduces a definition to its number of data areas. Null becomes 0, which none of the SW32
  // definitions has, so 0 can stand for "no definition" in the tables of cases.
  static int areas(const CField* field) { return field ? field->getMaximumDataAreas() : 0; }

  CFieldCategoryList* categories_ = nullptr;
  static inline CFieldCategoryList* theCategories = nullptr;
};

} // namespace

TEST_F(MessageMessageFieldTest, RecordAndItsDefinitions) {
  CMessageMessageField* entry = readEntry({.position = 1,
                                           .withoutOption = true,
                                           .options = "AB",
                                           .emptyOption = "B",
                                           .optional = true,
                                           .retype = true,
                                           .fillExit = 3});
  ASSERT_NE(entry, nullptr) << error_;
  // The whole record must be consumed, including the parts after the default settings that no
  // check below looks at.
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
  // fieldRule() is the definition without option, with its one data area; those of the options are
  // in fieldRuleList(), in the order of the option text, so B is second.
  EXPECT_EQ(areas(entry->fieldRule()), 1);
  ASSERT_EQ(entry->fieldRuleList()->count(), 2);
  EXPECT_EQ(entry->fieldRuleList()->elementAtPosition(2)->option(), "B");
  // The category and name of the field must not stay behind in the rules once the entry is read.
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
  // With B as empty option, both the empty option and the unknown C get B's three areas. Without
  // one, the definition without option steps in if the entry allows it, giving 1; otherwise there
  // is none, giving 0. The maximum for an empty option is -1 where A and B are both possible, and
  // a real count where only one definition exists.
  const Case cases[] = {
      {"options with an empty option",
       {.options = "AB", .emptyOption = "B"},
       {{"A", 2}, {"", 3}, {"C", 3}},
       {{"", -1}, {"A", 2}}},
      {"options without an empty option, none without option",
       {.options = "AB"},
       {{"", 0}, {"B", 3}},
       {}},
      {"options and a definition without option",
       {.withoutOption = true, .options = "AB"},
       {{"", 1}, {"C", 1}},
       {}},
      {"single option", {.options = "A", .emptyOption = "A"}, {{"", 2}}, {{"", 2}}},
      {"no options", {.withoutOption = true}, {{"", 1}, {"A", 1}}, {{"", 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CMessageMessageField* entry = readEntry(c.spec);
    ASSERT_NE(entry, nullptr) << error_;
    for (const auto& [option, expected] : c.rules)
      EXPECT_EQ(areas(entry->getFieldRule(option)), expected) << option;
    for (const auto& [option, expected] : c.maximum)
      EXPECT_EQ(entry->getMaximumDataAreas(option), expected) << option;
  }
}

// The thread keeps the definition it chose for an entry's letter; one chosen under rules that have
// changed since must not be handed out.
TEST_F(MessageMessageFieldTest, DefinitionOfAnOptionFollowsTheRulesItWasChosenUnder) {
  CMessageMessageField* entry = readEntry({.options = "AB", .emptyOption = "B"});
  ASSERT_NE(entry, nullptr) << error_;
  // The second round asks the same questions again after a different letter was asked in between,
  // so an answer kept for one letter must not be given for the other.
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(areas(entry->getFieldRule("A")), 2);
    EXPECT_EQ(areas(entry->getFieldRule("")), 3) << "the empty option's";
  }
  // Letter A now has B's definition, and the rules grew by a string.
  const std::uint64_t before = rulesLoadCount();
  CFieldRulePointerOptionList* list = entry->fieldRuleList();
  list->elementAtPosition(1)->setFieldRule(list->elementAtPosition(2)->fieldRule());
  rules_.getString("a text not held before");
  ASSERT_NE(rulesLoadCount(), before) << "a change of the rules moves the count";
  EXPECT_EQ(areas(entry->getFieldRule("A")), 3);
  // The overload that also delivers the maximum must follow the change too: both the definition
  // and the number are now B's 3, not the former 2.
  int maximum = 0;
  EXPECT_EQ(areas(entry->getFieldRule("A", maximum)), 3);
  EXPECT_EQ(maximum, 3);
}

TEST_F(MessageMessageFieldTest, MissingDefinitionsAndOptionScreens) {
  struct Case {
    const char* name;
    EntrySpec spec;
    // The error number expected in the text; an empty one marks a case in which the entry must be
    // readable.
    const char* number;
  };
  // SW33 has a definition for A but none without option, and SW32 has one for A but none for C, so
  // one missing definition is enough to refuse the entry. SW34 is found, but its screen has an
  // option control while the entry lists no options.
  const Case cases[] = {
      {"no definition without option",
       {.name = "SW33", .withoutOption = true, .options = "A"},
       "9183"},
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
    // For an unknown category only the number is checked; the other errors must also name the
    // message category, the type, the field and the field category.
    if (std::string_view(c.number) != "9181") {
      EXPECT_NE(error_.view().find("SWIFTC1"), std::string_view::npos) << error_;
      EXPECT_NE(error_.view().find("103"), std::string_view::npos) << error_;
      EXPECT_NE(error_.view().find(c.spec.name.view()), std::string_view::npos) << error_;
      EXPECT_NE(error_.view().find("SWIFTF"), std::string_view::npos) << error_;
    }
  }
  HString addresses;
  // A record with another code is already refused by the first step, before any definition is
  // looked up.
  text_ = RuleRecordBuilder().shared(RuleRecordBuilder("512"));
  EXPECT_EQ(CMessageMessageField::getFieldAddresses(text_, 1, error_, rules_, addresses), 0);
}

TEST_F(MessageMessageFieldTest, ForgedAddressesAreRefused) {
  text_ = fieldEntry({.withoutOption = true});
  // The texts fail in different ways: one has a letter after its digits, one has no digits at all,
  // and one is a proper number that still must not be taken for a definition.
  for (const char* address : {"12x", "", "99999"}) {
    SCOPED_TRACE(address);
    position_ = 6;
    // readEntry is bypassed because it would compute proper addresses; here extractData must judge
    // the given text itself.
    auto* entry = new CMessageMessageField;
    EXPECT_EQ(entry->extractData(text_, position_, error_, rules_, dumpLLString(address)), 0);
  }
}

TEST_F(MessageMessageFieldTest, ScreenDefinitionOfEveryOption) {
  // Only SW32 without option and SW32 A have screens of their own here: B is read from a table
  // whose definitions of B serve another layout id.
  writeTable(
      "OTHER.FDT",
      fieldTable(
          {{.name = "SW32"}, {.name = "SW32", .option = "A"}, {.name = "SW32", .option = "B"}},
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
  // An entry without options reports 9224 and one with options 9225. For "AB", SCREEN is present
  // for A and fails only at B, while PRINT already fails at A, so the check must go through the
  // whole list and not stop at its first or last letter.
  const Case cases[] = {
      {"no options, layout present", {.category = "OTHER", .withoutOption = true}, "SCREEN", ""},
      {"no options, layout absent", {.category = "OTHER", .withoutOption = true}, "PRINT", "9224"},
      {"the last option without the layout",
       {.category = "OTHER", .options = "AB"},
       "SCREEN",
       "9225"},
      {"the first option without the layout",
       {.category = "OTHER", .options = "AB"},
       "PRINT",
       "9225"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CMessageMessageField* entry = readEntry(c.spec);
    ASSERT_NE(entry, nullptr) << error_;
    HString error;
    EXPECT_EQ(
        entry->validateFieldHasScreenDefinition("SWIFTC1", "103", "MSGSCREEN", c.layout, error),
        *c.error ? 0 : 1);
    // Searching for an empty text succeeds at once, so for the valid cases this line checks
    // nothing and the return value above decides.
    EXPECT_NE(error.view().find(c.error), std::string_view::npos) << error;
    if (*c.error) {
      EXPECT_NE(error.view().find(c.layout), std::string_view::npos) << error;
    }
  }
}

TEST_F(MessageMessageFieldTest, OptionControl) {
  struct Case {
    const char* name;
    EntrySpec spec;
    const char* value;
    int expected;
  };
  // The empty option depends on the without-option flag alone, a letter on the option list. A
  // refusal must name the allowed letters "AB" along with number 2102.
  const Case cases[] = {
      {"empty option with the without-option flag",
       {.withoutOption = true, .options = "AB"},
       "",
       1},
      {"empty option without the flag", {.options = "AB"}, "", 0},
      {"a letter of the list", {.options = "AB"}, "B", 1},
      {"a letter outside the list", {.options = "AB"}, "C", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CMessageMessageField* entry = readEntry(c.spec);
    ASSERT_NE(entry, nullptr) << error_;
    HString error;
    EXPECT_EQ(entry->checkOptionControl(c.value, error), c.expected);
    if (!c.expected) {
      EXPECT_NE(error.view().find("2102"), std::string_view::npos) << error;
      EXPECT_NE(error.view().find("AB"), std::string_view::npos) << error;
    }
  }
}

TEST_F(MessageMessageFieldTest, SubfieldAliases) {
  // Subfields are numbered from 1 in the order given: DATE belongs to 1, CCY to 2, and AMT to both
  // 2 and 3.
  writeTable("ALIASES.FDT",
             fieldTable({{.name = "SW32", .option = "A"}},
                        {definitionEntry({.name = "SW32", .option = "A"},
                                         fieldData({{.first = 1,
                                                     .last = 2,
                                                     .subfields = {{.aliases = {"DATE"}},
                                                                   {.aliases = {"CCY", "AMT"}},
                                                                   {.aliases = {"AMT"}}}}}))}));
  CMessageMessageField* entry = readEntry({.category = "ALIASES", .options = "A"});
  ASSERT_NE(entry, nullptr) << error_;
  struct Case {
    const char* option;
    int dataArea;
    const char* alias;
    int expected;
  };
  // AMT gives 2 because the first subfield with the alias wins. The result is 0 for an unknown
  // alias, for data areas 0 and 3 outside the range 1 to 2, and for the empty option, which has no
  // definition here.
  const Case cases[] = {
      {"A", 1, "DATE", 1}, {"A", 2, "CCY", 2},  {"A", 1, "AMT", 2}, {"A", 1, "NONE", 0},
      {"A", 0, "DATE", 0}, {"A", 3, "DATE", 0}, {"", 1, "DATE", 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(entry->subfieldOfAlias(c.option, c.dataArea, c.alias), c.expected)
        << c.option << " " << c.dataArea << " " << c.alias;
}

TEST_F(MessageMessageFieldTest, ControlOfAnOptionOrOfData) {
  // Options A and B without a definition without option: data under no option has no rule.
  CMessageMessageField* entry = readEntry({.options = "AB"});
  ASSERT_NE(entry, nullptr) << error_;
  struct Case {
    const char* name;
    // With 1 the text is itself an option letter to be checked; with 0 it is data, judged under
    // the recorded option.
    int option;
    const char* recordedOption;
    int dataArea;
    const char* text;
    int expected;
    const char* error;
  };
  // The same text "anything" passes in data area 3 under B, whose definition has three areas, and
  // fails under no option, because this entry has no definition to judge it by.
  const Case cases[] = {
      {"option control, letter allowed", 1, "", 0, "A", 1, ""},
      {"option control, letter refused", 1, "", 0, "X", 0, "2102"},
      {"data under option B", 0, "B", 3, "anything", 1, ""},
      {"data under no option and no rule", 0, "", 1, "anything", 0, "2102"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KytAPIFieldReference reference;
    reference.setOption(c.option);
    reference.setDataArea(c.dataArea);
    reference.setSubfield("1");
    KytAPIMessageManipulationReport report;
    // The option under which data stands reaches the check through the report, not through the
    // reference.
    report.setOption(c.recordedOption);
    report.setDataAreaPresent(1);
    report.setSubfieldPresent(1);
    HString error;
    EXPECT_EQ(entry->checkControl(reference, 0, 0, context(), error, report, c.text), c.expected);
    EXPECT_NE(error.view().find(c.error), std::string_view::npos) << error;
  }
}

TEST_F(MessageMessageFieldTest, RetypeItemsOfTheFieldsData) {
  // SW40 A: data areas 1 to 3, subfield 1 retyped, subfield 2 not.
  writeTable(
      "RETYPE.FDT",
      fieldTable({{.name = "SW40", .option = "A"}},
                 {definitionEntry(
                     {.name = "SW40", .option = "A"},
                     fieldData({{.first = 1, .last = 3, .subfields = {{.retype = true}, {}}}}))}));
  struct Case {
    const char* name;
    bool retype;
    // The keys are data area/subfield, and "0/0" holds the option letter.
    std::map<std::string, HString> data;
    std::vector<std::string> items; // data area/subfield
  };
  // "2/2" has data but its subfield is not retyped, so only "1/1" and "2/1" remain. In the second
  // case "1/2" is left out for the same reason and "3/1" is the only retyped subfield with data.
  // The third case shows that the entry's own flag comes first: without it the flags of the
  // subfields do not count.
  const Case cases[] = {
      {"retyped subfields with data",
       true,
       {{"0/0", "A"}, {"1/1", "x"}, {"2/1", "y"}, {"2/2", "z"}},
       {"1/1", "2/1"}},
      {"empty subfields are left out", true, {{"0/0", "A"}, {"1/2", "z"}, {"3/1", "w"}}, {"3/1"}},
      {"the field does not take part", false, {{"0/0", "A"}, {"1/1", "x"}}, {}},
      {"the field is absent", true, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CMessageMessageField* entry =
        readEntry({.category = "RETYPE", .name = "SW40", .options = "A", .retype = c.retype});
    ASSERT_NE(entry, nullptr) << error_;
    // Assigning the whole map also removes the values of the case before.
    treeValues = c.data;
    KytAPIFieldReference reference;
    DRetypeList retypes;
    entry->buildRetypeDataList(context(), reference, retypes);
    std::vector<std::string> items;
    for (std::size_t i = 1; i <= retypes.numberOfElements(); ++i) {
      const KytAPIFieldReference& r = retypes.elementAtPosition(i).reference();
      EXPECT_EQ(r.name(), "SW40");
      items.push_back(std::to_string(r.dataArea()) + "/" + r.subfield().std());
    }
    EXPECT_EQ(items, c.items);
  }
}

TEST_F(MessageMessageFieldTest, CheckOfTheFieldInTheMessage) {
  struct Case {
    const char* name;
    EntrySpec spec;
    int absenceAllowed;
    std::map<std::string, HString> data;
    std::vector<std::string> errors;
  };
  // Absence is an error only if the field is mandatory and the caller does not allow it. A missing
  // or unlisted option gives one 2102 and no further error. Under B all three data areas need
  // data: with "1/1" alone, areas 2 and 3 each add a 2113.
  const Case cases[] = {
      {"absent optional field", {.options = "AB", .optional = true}, 0, {}, {}},
      {"absent mandatory field", {.options = "AB"}, 0, {}, {"2112"}},
      {"absent where the part may be absent", {.options = "AB"}, 1, {}, {}},
      {"no option where one is needed", {.options = "AB"}, 0, {{"1/1", "x"}}, {"2102"}},
      {"an option outside the list", {.options = "AB"}, 0, {{"0/0", "C"}, {"1/1", "x"}}, {"2102"}},
      {"two letters are not compared",
       {.withoutOption = true, .options = "AB"},
       0,
       {{"0/0", "AB"}, {"1/1", "x"}},
       {}},
      {"an allowed option",
       {.options = "AB"},
       0,
       {{"0/0", "B"}, {"1/1", "x"}, {"2/1", "y"}, {"3/1", "z"}},
       {}},
      {"an allowed option, data areas empty",
       {.options = "AB"},
       0,
       {{"0/0", "B"}, {"1/1", "x"}},
       {"2113", "2113"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CMessageMessageField* entry = readEntry(c.spec);
    ASSERT_NE(entry, nullptr) << error_;
    treeValues = c.data;
    KytAPIFieldReference reference;
    KytAPIMPMessageErrorList errors;
    entry->checkMessage(reference, errors, context(), c.absenceAllowed);
    std::vector<std::string> found;
    // Keeps the four characters after the first three of each message, its error number. Comparing
    // the lists then checks the number of errors and their order as well.
    for (std::size_t i = 1; i <= errors.numberOfElements(); ++i)
      found.push_back(errors.elementAtPosition(i).errorMessage().std().substr(3, 4));
    EXPECT_EQ(found, c.errors);
  }
}

TEST_F(MessageMessageFieldTest, AddressTextsTellMessageTypesApart) {
  // SW50 has a general definition with one data area and one with two areas for SWIFTC1 103 only,
  // so the area count shows which was chosen.
  writeTable("TYPES.FDT",
             fieldTable({{.name = "SW50"}, {.name = "SW50", .category = "SWIFTC1", .type = "103"}},
                        {definitionEntry({.name = "SW50"}, fieldData({{.last = 1}})),
                         definitionEntry({.name = "SW50", .category = "SWIFTC1", .type = "103"},
                                         fieldData({{.last = 2}}))}));
  text_ = fieldEntry({.category = "TYPES", .name = "SW50", .withoutOption = true});
  HString for103, for202;
  ASSERT_EQ(CMessageMessageField::getFieldAddresses(text_, 1, error_, rules_, for103), 1) << error_;
  // The record text stays the same and only the message type in the rules changes. The address
  // texts must still differ, or the entry of one type would be read with the definitions of the
  // other.
  rules_.setMessageType("202");
  ASSERT_EQ(CMessageMessageField::getFieldAddresses(text_, 1, error_, rules_, for202), 1) << error_;
  EXPECT_NE(for103, for202);
  auto* generic = new CMessageMessageField;
  position_ = 6;
  // Type 202 has no definition of its own, so its address text leads to the general one with a
  // single area.
  ASSERT_EQ(generic->extractData(text_, position_, error_, rules_, for202), 1) << error_;
  EXPECT_EQ(areas(generic->fieldRule()), 1);
}

TEST_F(MessageMessageFieldTest, DefaultSettingOfTheField) {
  struct Case {
    const char* name;
    bool optional;
    int created;
    int skip;
    const char* storedOption; // empty: the field is absent
    bool serviceAnswers;
    int expected;
    bool applied;
  };
  // The service runs for a mandatory field that is absent and for a field just created, even an
  // optional one that already has data. It does not run when the field is present, optional and
  // absent, or skipped; these cases still return 1. If the service fails, the result is 0 and its
  // error text is passed on.
  const Case cases[] = {
      {"mandatory and absent", false, 0, 0, "", true, 1, true},
      {"mandatory and present", false, 0, 0, "A", true, 1, false},
      {"optional and absent", true, 0, 0, "", true, 1, false},
      {"skipped", false, 0, 1, "", true, 1, false},
      {"just created", true, 1, 0, "A", true, 1, true},
      {"the service fails", false, 0, 0, "", false, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Position 2 differs from the 7 in the caller's reference, so the checks can tell that the
    // service was given the entry's own name and position.
    CMessageMessageField* entry =
        readEntry({.position = 2, .options = "AB", .optional = c.optional});
    ASSERT_NE(entry, nullptr) << error_;
    treeValues.clear();
    if (*c.storedOption) treeValues["0/0"] = c.storedOption;
    KytAPIFieldReference reference;
    reference.setName("rs");
    reference.setPosition(7);
    int calls = 0;
    HString appliedAt;
    int appliedPosition = 0;
    // Stands in for the service that applies the defaults: it counts its calls, notes where it was
    // sent, and expects the one pair that fieldEntry writes.
    auto service = [&](const CBufferPairList& pairs, const KytAPIFieldReference& at,
                       HString& error) {
      ++calls;
      appliedAt = at.name();
      appliedPosition = at.position();
      EXPECT_EQ(pairs.count(), 1);
      if (!c.serviceAnswers) error = "group refused";
      return c.serviceAnswers ? 1 : 0;
    };
    HString error;
    EXPECT_EQ(entry->defaultSetting(c.created, c.skip, reference, context(), error, service),
              c.expected);
    EXPECT_EQ(calls, c.applied ? 1 : 0);
    if (c.applied) {
      EXPECT_EQ(appliedAt, "SW32");
      EXPECT_EQ(appliedPosition, 2);
    }
    EXPECT_EQ(reference.name(), "rs") << "the caller's reference stays as it was";
    if (!c.serviceAnswers) {
      EXPECT_EQ(error, "group refused");
    }
  }
}

TEST_F(MessageMessageFieldTest, SubfieldAliasUnderTheStoredOption) {
  writeTable("ALIASES.FDT",
             fieldTable({{.name = "SW32", .option = "A"}},
                        {definitionEntry({.name = "SW32", .option = "A"},
                                         fieldData({{.first = 1,
                                                     .last = 2,
                                                     .subfields = {{.aliases = {"DATE"}},
                                                                   {.aliases = {"CCY", "AMT"}},
                                                                   {.aliases = {"AMT"}}}}}))}));
  CMessageMessageField* entry = readEntry({.category = "ALIASES", .options = "A"});
  ASSERT_NE(entry, nullptr) << error_;
  struct Case {
    // Unlike the direct alias lookup, the conversion gets no option as an argument and finds it in
    // the stored data; when empty, nothing is stored and no alias can be resolved.
    const char* storedOption;
    int dataArea;
    const char* alias;
    int expected;
    const char* subfield;
  };
  // On success the alias in the reference is replaced by the subfield number as text, with AMT
  // becoming "2", the first of its two subfields. On failure the result is 0 and the alias stays
  // as it was.
  const Case cases[] = {
      {"A", 2, "AMT", 1, "2"},     {"A", 1, "DATE", 1, "1"},   {"A", 1, "NONE", 0, "NONE"},
      {"A", 3, "DATE", 0, "DATE"}, {"", 1, "DATE", 0, "DATE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.storedOption) + " " + c.alias);
    // Values are cleared for each case, since the last one needs a field without a stored option.
    treeValues.clear();
    if (*c.storedOption) treeValues["0/0"] = c.storedOption;
    KytAPIFieldReference reference;
    reference.setName("SW32");
    reference.setPosition(1);
    reference.setDataArea(c.dataArea);
    reference.setSubfield(c.alias);
    EXPECT_EQ(entry->convertSubfieldAlias(reference, context()), c.expected);
    EXPECT_EQ(reference.subfield(), c.subfield);
    EXPECT_EQ(reference.dataArea(), c.dataArea);
  }
}
