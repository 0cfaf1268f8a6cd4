// Field definition tables: loading on demand with base fields and aliases, the lookup with its
// fallbacks, the field unused report, and each load error with its inserts.
#include "FieldRecords.h"

#include <kytdefs/DataArea.h>
#include <kytdefs/FieldCategoryList.h>
#include <kytdefs/ScreenId.h>
#include <kytdefs/Subfield.h>

#include <kytprim/BufferList.h>
#include <kytprim/RecordRegistry.h>
#include <kytprim/KytAPIMPMessageError.h>
#include <kytprim/KytAPIMessageManipulationReport.h>
#include <kytprim/Literals.h>
#include <kytprim/DataStringExpressionSources.h>

#include <cstdlib>
#include <fstream>

#include <filesystem>

namespace {

// Fixture for the tests below: one field category list, attached to the rules that the loads and
// lookups run with. A test writes .FDT files, loads a category by its name and then asks for
// fields by key. Text from a failed load ends up in error_, which many assertions print.
class FieldTableTest : public DefinitionsTest {
protected:
  FieldTableTest() {
    categories_ = new CFieldCategoryList;
    theCategories = categories_;
    rules_.setFieldCategories(theCategories);
    // These values come back as inserts of the load errors. Loading the absent category MISSING
    // gives 9181 with SWIFTC1, 103, SW20 and SWIFTF, so that text names the category set here and
    // not the one passed to loadTable.
    rules_.setMessageCategory("SWIFTC1");
    rules_.setMessageType("103");
    rules_.setFieldName("SW20");
    rules_.setFieldCategory("SWIFTF");
  }
  // Returns the result of loadTable, 1 for a loaded category and 0 for a failed one. The text is
  // cleared first, so that error_ describes this load alone.
  int load(const char* category) {
    error_ = HString();
    return categories_->loadTable(category, error_, rules_);
  }
  // Copies seven parts of the KeySpec into the key. firstFlag is not among them, so a lookup that
  // gives one still finds its field by the other parts.
  const CField* lookup(const char* category, const KeySpec& k) {
    DFieldKey key;
    key.fieldName = k.name;
    key.option = k.option;
    key.messageCategory = k.category;
    key.messageType = k.type;
    key.version = k.version;
    key.release = k.release;
    key.variant = k.variant;
    return categories_->getFieldDef(rules_, category, key.view());
  }
  // True when each part occurs somewhere in error_. The order of the parts does not matter, and an
  // empty list is true.
  bool errorHas(const std::vector<const char*>& parts) const {
    for (const char* p : parts)
      if (error_.view().find(p) == std::string_view::npos) return false;
    return true;
  }

  // The same object as theCategories, which the constructor hands to rules_. A base category that
  // a load pulls in can therefore be counted and looked up here.
  CFieldCategoryList* categories_ = nullptr;
  static inline CFieldCategoryList* theCategories = nullptr;
};

} // namespace

// Only SWIFTF is requested. BASE is read on the way, because the entry SW21 refers to a base field
// in it.
TEST_F(FieldTableTest, CategoryLoadsOnceWithBaseFieldsAndAliases) {
  // Four data areas here against two in SW20 let the maximum show which definition a field got,
  // and the separate stamp keeps the two tables apart in loadedTables.
  writeTable("BASE.FDT", fieldTable({{.name = "SW21"}},
                                    {definitionEntry({.name = "SW21"}, fieldData({{.last = 4}}))},
                                    "STAMPBASE001"));
  writeTable(
      "SWIFTF.FDT",
      fieldTable({{.name = "SW20"},
                  {.name = "SW21"},
                  {.name = "SW22"},
                  {.name = "SW23", .firstFlag = ' '}},
                 {definitionEntry({.name = "SW20"}, fieldData({{.last = 2}}, true),
                                  {{.name = "SW22"}, {.name = "SW23", .firstFlag = ' '}}),
                  definitionEntry({.name = "SW21"}, baseFieldData("BASE", {.name = "SW21"}))}));
  ASSERT_EQ(load("SWIFTF"), 1) << error_;
  const CField* own = lookup("SWIFTF", {.name = "SW20"});
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->getMaximumDataAreas(), 2);
  EXPECT_EQ(own->dataRequired(), 1);
  ASSERT_NE(own->screenIdList(), nullptr);
  EXPECT_EQ(own->screenIdList()->count(), 1);
  for (const char* alias : {"SW22", "SW23"}) {
    SCOPED_TRACE(alias);
    const CField* aliased = lookup("SWIFTF", {.name = alias});
    ASSERT_NE(aliased, nullptr);
    EXPECT_EQ(aliased->fieldName(), alias);
    // These compare pointers: an alias shares the lists of the field it stands for and has no copy
    // of them, while its name stays its own.
    EXPECT_EQ(aliased->dataAreaList(), own->dataAreaList());
    EXPECT_EQ(aliased->screenIdList(), own->screenIdList());
    EXPECT_EQ(aliased->dataRequired(), 1);
  }
  const CField* based = lookup("SWIFTF", {.name = "SW21"});
  ASSERT_NE(based, nullptr);
  EXPECT_EQ(based->getMaximumDataAreas(), 4);
  // A field with a base field shares the data area list of that base field, so both categories
  // refer to one object.
  EXPECT_EQ(based->dataAreaList(), lookup("BASE", {.name = "SW21"})->dataAreaList());
  // The key holds the category padded with blanks to eight characters, then the twelve characters
  // of the table's stamp.
  EXPECT_EQ(rules_.loadedTables().count("3SWIFTF  STAMP0000001"), 1u);
  EXPECT_EQ(rules_.loadedTables().count("3SWIFTF  STAMPBASE001"),
            1u); // named by the category being read
  // A category is listed here while it is being read, and must be gone afterwards. The same list
  // being empty is checked after failed loads too.
  EXPECT_EQ(rules_.loadingFieldCategories().numberOfElements(), 0u);
  // The fixture sets no option, so reading the entries must not leave one behind in the rules.
  EXPECT_TRUE(rules_.option().isEmpty());

  // Without its file, SWIFTF can only come from the list. The second load still returns 1, and the
  // count stays at 2, for SWIFTF and BASE.
  std::filesystem::remove(tables_.file("SWIFTF.FDT"));
  EXPECT_EQ(load("SWIFTF"), 1);
  EXPECT_EQ(categories_->count(), 2);
}

// Each case loads a small table of its own and asks for one key. Entry n is given n data areas, so
// the maximum of the field found tells which entry the lookup chose.
TEST_F(FieldTableTest, LookupFallbacks) {
  struct Case {
    const char* name;
    std::vector<KeySpec> table;
    KeySpec request;
    int expected; // position in the table, 0 for none
  };
  // A request for category 1 and type 103 prefers an entry with both, then one with the category
  // alone, then one with neither. An entry for 103 from version 3.0 is too high for a request of
  // 2.1, which falls back to the generic entry of 1.0. An option has no such fallback: asking for
  // option A finds nothing when only the entry without option exists.
  const Case cases[] = {
      {"specific version too high: generic",
       {{.name = "20", .version = "1", .release = "0"},
        {.name = "20", .category = "1", .type = "103", .version = "3", .release = "0"}},
       {.name = "20", .category = "1", .type = "103", .version = "2", .release = "1"},
       1},
      {"specific version fits",
       {{.name = "20"}, {.name = "20", .category = "1", .type = "103", .version = "2"}},
       {.name = "20", .category = "1", .type = "103", .version = "2", .release = "1"},
       2},
      {"category without type",
       {{.name = "20"},
        {.name = "20", .category = "1"},
        {.name = "20", .category = "1", .type = "202"}},
       {.name = "20", .category = "1", .type = "103"},
       2},
      {"option is never replaced", {{.name = "20"}}, {.name = "20", .option = "A"}, 0},
      {"only the option asked for",
       {{.name = "20"}, {.name = "20", .option = "A"}},
       {.name = "20", .option = "A"},
       2},
      {"variant 3 takes variant 0",
       {{.name = "20", .category = "1", .type = "103"},
        {.name = "20", .category = "1", .type = "103", .variant = 2}},
       {.name = "20", .category = "1", .type = "103", .variant = 3},
       1},
      {"variant asked for",
       {{.name = "20"}, {.name = "20", .variant = 2}},
       {.name = "20", .variant = 2},
       2},
      {"version 10 takes 9 first",
       {{.name = "20", .version = "10"}, {.name = "20", .version = "9"}},
       {.name = "20", .version = "10"},
       2},
      {"no such field", {{.name = "20"}, {.name = "22"}}, {.name = "21"}, 0},
      {"last of several names",
       {{.name = "10"}, {.name = "20"}, {.name = "30"}},
       {.name = "30"},
       3},
      {"empty table", {}, {.name = "20"}, 0},
  };
  // Numbers the categories CAT1, CAT2 and so on. A loaded category is not read again, so a
  // repeated name would test the table of an earlier case.
  int tableNumber = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string category = "CAT" + std::to_string(++tableNumber);
    std::vector<RuleRecordBuilder> entries;
    // The size is taken before the entry is added: the first entry gets .last = 1, the second 2.
    // Counting from 1 leaves 0 free to mean that no field was found.
    for (const KeySpec& k : c.table)
      entries.push_back(definitionEntry(k, fieldData({{.last = int(entries.size()) + 1}})));
    writeTable(category + ".FDT", fieldTable(c.table, entries));
    rules_.setFieldCategory(HString(category));
    ASSERT_EQ(load(category.c_str()), 1) << error_;
    const CField* found = lookup(category.c_str(), c.request);
    EXPECT_EQ(found ? found->getMaximumDataAreas() : 0, c.expected);
  }
}

// Loading puts each field of the table into the report, and a lookup that finds a field takes it
// out. What remains are the fields that were never asked for.
TEST_F(FieldTableTest, FieldUnusedReport) {
  writeTable("SWIFTF.FDT", fieldTable({{.name = "SW20"}, {.name = "SW21"}},
                                      {definitionEntry({.name = "SW20"}, fieldData({{}})),
                                       definitionEntry({.name = "SW21"}, fieldData({{}}))}));
  ASSERT_EQ(load("SWIFTF"), 1) << error_;
  ASSERT_EQ(fieldUnusedReport_.numberOfElements(), 2u);
  EXPECT_EQ(fieldUnusedReport_.elementAtPosition(1).key1(), "SWIFTF");
  EXPECT_EQ(fieldUnusedReport_.elementAtPosition(1).key2(),
            HString("00710004SW20" + std::string(20, '0')));
  ASSERT_NE(lookup("SWIFTF", {.name = "SW20"}), nullptr);
  // The second lookup meets a field already taken out of the report. It must still find the field
  // and leave the entry of SW21 alone.
  ASSERT_NE(lookup("SWIFTF", {.name = "SW20"}), nullptr);
  ASSERT_EQ(fieldUnusedReport_.numberOfElements(), 1u);
  EXPECT_EQ(fieldUnusedReport_.elementAtPosition(1).key2(),
            HString("00710004SW21" + std::string(20, '0')));
}

TEST_F(FieldTableTest, LoadErrorsWithTheirInserts) {
  RuleRecordBuilder good = definitionEntry({.name = "SW20"}, fieldData({{}}));
  HString goodTable = fieldTable({{.name = "SW20"}}, {good});
  HString wrongCode = goodTable;
  // Offsets count from 0 into the text built by fieldTable: the table's record code is at 28 and
  // that of its key record at 36, three characters each. A change to the layout in front of them
  // moves both.
  wrongCode.std().replace(28, 3, "009");
  HString wrongKeyCode = goodTable;
  wrongKeyCode.std().replace(36, 3, "006");
  // Groups and their files are two lists matched by position. GROUP is the only group known here,
  // which makes OTHER in the last case unknown.
  errorGroups_.add("GROUP");
  errorGroupFiles_.add("kytgroup");
  struct Case {
    const char* name;
    const char* category;
    // An empty table means that no file is written. The empty file case therefore holds one blank,
    // so that its file does exist.
    HString table;
    std::vector<const char*> error;
    // Whether the load got far enough to enter the table in loadedTables before it failed. An
    // absent file, an empty one and a wrong format level fail earlier; a wrong record code or a
    // bad entry fails after it.
    bool entryRecorded;
  };
  // The three base errors differ in how far the search came: 9199 when the base category is itself
  // being loaded, as SELF naming SELF, 9197 when it cannot be loaded, and 9198 when it loads but
  // lacks the field. Without the first, a category that refers to itself would have no end to its
  // loading.
  const Case cases[] = {
      {"no file", "MISSING", HString(), {"9181", "SWIFTC1", "103", "SW20", "SWIFTF"}, false},
      {"a category that leaves the directory", "../SWIFTF", HString(), {"9181"}, false},
      {"empty file", "EMPTY", HString(" "), {"9182", "SWIFTC1", "103", "SW20", "SWIFTF"}, false},
      {"format level 10",
       "LEVEL",
       fieldTable({{.name = "SW20"}}, {good}, "STAMP0000001", 10),
       {"9178", "SWIFTF.FDT", "11"},
       false},
      {"table code", "CODE", wrongCode, {"9182"}, true},
      {"key record code", "KEY", wrongKeyCode, {"9182"}, true},
      {"entry key not among the keys",
       "NOKEY",
       fieldTable({{.name = "SW20"}}, {definitionEntry({.name = "SW99"}, fieldData({{}}))}),
       {"9182", "SW20"},
       true},
      {"data area list code",
       "AREAS",
       fieldTable({{.name = "SW20"}},
                  {definitionEntry({.name = "SW20"}, RuleRecordBuilder().boolean(false).shared(
                                                         RuleRecordBuilder("003").integer(0)))}),
       {"9182"},
       true},
      {"base category being loaded",
       "SELF",
       fieldTable({{.name = "SW20"}},
                  {definitionEntry({.name = "SW20"}, baseFieldData("SELF", {.name = "SW20"}))}),
       {"9199", "SWIFTF", "SW20", "SELF"},
       true},
      {"base category missing",
       "NOBASE",
       fieldTable({{.name = "SW20"}},
                  {definitionEntry({.name = "SW20"}, baseFieldData("GONE", {.name = "SW20"}))}),
       {"9197", "SWIFTF", "SW20", "GONE"},
       true},
      {"base field missing",
       "NOFIELD",
       fieldTable({{.name = "SW20"}},
                  {definitionEntry({.name = "SW20"}, baseFieldData("BASE", {.name = "SW77"}))}),
       {"9198", "SWIFTF", "SW20", "SW77", "BASE"},
       true},
      {"unknown error group",
       "GROUPS",
       fieldTable({{.name = "SW20", .option = "A"}},
                  {definitionEntry({.name = "SW20", .option = "A"},
                                   fieldData({{.subfields = {{.errorGroup = "OTHER"}}}}))}),
       {"9388", "SWIFTF", "SW20 A", "OTHER"},
       true},
  };
  // BASE loads and has SW21 but not SW77, which brings the NOFIELD case to 9198 instead of 9197.
  // It has the default stamp, as NOFIELD has, and is entered under the category being read, so
  // both tables give one key and the size stays 1.
  writeTable("BASE.FDT",
             fieldTable({{.name = "SW21"}}, {definitionEntry({.name = "SW21"}, fieldData({{}}))}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.table.isEmpty()) writeTable(std::string(c.category) + ".FDT", c.table);
    // Set again for each case, so that the inserts expecting SW20 do not depend on the field an
    // earlier load worked on.
    rules_.setFieldName("SW20");
    // The size checked below must count the table of this case alone.
    rules_.loadedTables().clear();
    EXPECT_EQ(load(c.category), 0);
    EXPECT_TRUE(errorHas(c.error)) << error_;
    EXPECT_EQ(rules_.loadedTables().size(), c.entryRecorded ? 1u : 0u);
    // A failed category must not stay in the list, or a later request would be answered with a
    // half-read table.
    EXPECT_FALSE(categories_->containsElementWithKey(std::string_view(c.category)));
    // Holds for failures too, the SELF case included: a name left behind would make a later
    // reference to it look like a category still being loaded.
    EXPECT_EQ(rules_.loadingFieldCategories().numberOfElements(), 0u);
  }
  // A failed category is read again on the next request.
  writeTable("MISSING.FDT", goodTable);
  EXPECT_EQ(load("MISSING"), 1) << error_;
}

// An entry can be skipped and an alias can be flagged: in both cases the field is still found by
// its name, but without the lists of a definition.
TEST_F(FieldTableTest, SkippedEntriesAliasFlagsAndSharedDataAreas) {
  writeTable("SWIFTF.FDT",
             fieldTable({{.name = "SW20"},
                         {.name = "SW21"},
                         {.name = "SW22"},
                         {.name = "SW23", .firstFlag = '5'},
                         {.name = "SW24", .firstFlag = '0'}},
                        {definitionEntry({.name = "SW20"}, fieldData({{.last = 3}}),
                                         {{.name = "SW23", .firstFlag = '5'},
                                          {.name = "SW24", .firstFlag = '0'}}),
                         definitionEntry({.name = "SW21"}, fieldData({{.last = 9}}), {}, false),
                         definitionEntry({.name = "SW22"}, fieldData({{.last = 3}}))}));
  ASSERT_EQ(load("SWIFTF"), 1) << error_;
  const CField* sw20 = lookup("SWIFTF", {.name = "SW20"});
  const CField* skipped = lookup("SWIFTF", {.name = "SW21"});
  // SW21 was written with false as its last argument, which marks the entry as skipped. The key
  // stays in the table, so the lookup returns a field whose nine data areas were not taken over.
  ASSERT_NE(skipped, nullptr);
  EXPECT_EQ(skipped->dataAreaList(), nullptr);
  EXPECT_EQ(skipped->screenIdList(), nullptr);
  // SW20 and SW22 are written separately with equal data areas, 1 to 3, and end up with one list
  // object. A change made through one field would show in the other.
  EXPECT_EQ(lookup("SWIFTF", {.name = "SW22"})->dataAreaList(), sw20->dataAreaList());
  // The flag in the table decides, not the one in this request: SW23 stands there with '5' and
  // gets no lists, while SW24 with '0' gets those of SW20.
  EXPECT_EQ(lookup("SWIFTF", {.name = "SW23", .firstFlag = '5'})->dataAreaList(), nullptr);
  EXPECT_EQ(lookup("SWIFTF", {.name = "SW24", .firstFlag = '0'})->dataAreaList(),
            sw20->dataAreaList());
}

TEST_F(FieldTableTest, SubfieldRecordAndItsReports) {
  // FIRST takes position 1 so that GROUP is at position 2 in both lists. A read that did not match
  // the positions would give kytfirst instead of kytgroup.
  errorGroups_.add("FIRST");
  errorGroupFiles_.add("kytfirst");
  errorGroups_.add("GROUP");
  errorGroupFiles_.add("kytgroup");
  int result = 0;
  auto* list = read<CSubfieldList>(subfieldList({{.aliases = {"DATE", "D"},
                                                  .status = '2',
                                                  .imbedded = true,
                                                  .retype = true,
                                                  .checks = {"C=1"},
                                                  .condition = {"C"},
                                                  .errorGroup = "GROUP",
                                                  .errorNumber = 5003,
                                                  .inserts = {"%1"},
                                                  .retypeExit = 11},
                                                 {.status = 'x'}}),
                                   result);
  ASSERT_EQ(result, 1) << error_;
  // Positions count from 1, so one past the length means that the whole text was consumed. A part
  // left unread would shift whatever record follows.
  EXPECT_EQ(position_, int(text_.length()) + 1);
  ASSERT_EQ(list->count(), 2);
  const CSubfield* first = list->elementAtPosition(1);
  EXPECT_EQ(first->aliasList()->count(), 2);
  EXPECT_EQ(first->status(), 2);
  EXPECT_EQ(first->affectsImbeddedMessageType(), 1);
  EXPECT_EQ(first->retype(), 1);
  EXPECT_EQ(first->overrideErrorFile(), "kytgroup");
  EXPECT_EQ(first->overrideErrorNumber(), 5003);
  EXPECT_EQ(first->overrideErrorValues()->count(), 1);
  EXPECT_NE(first->checkList(), nullptr);
  EXPECT_NE(first->relatedList(), nullptr);
  EXPECT_NE(first->checkingExpressionList(), nullptr);
  const CSubfield* second = list->elementAtPosition(2);
  // The status character 'x' is none of '0', '1' or '2' and reads as 0, the status of a mandatory
  // subfield.
  EXPECT_EQ(second->status(), 0);
  EXPECT_TRUE(second->overrideErrorFile().isEmpty());
  // The exit of the subfield's check (testCheckExit) is reported with the subfield's own.
  EXPECT_EQ(exitLines(),
            (std::vector<std::string>{"Cross Field Checking 09120", "Retype Comparison 00011"}));
  // One entry for two subfields: the second has no override and adds nothing to the report.
  ASSERT_EQ(overrideReport_.numberOfElements(), 1u);
  EXPECT_EQ(overrideReport_.elementAtPosition(1).key1(), "GROUP");
  EXPECT_EQ(overrideReport_.elementAtPosition(1).key2(), "5003");
}

TEST_F(FieldTableTest, TwentyFirstCategoryGrowsTheList) {
  // Loading from C21 down to C01 puts each new category in front of those already there, so the
  // list has to insert and not just append. Twenty fit the first capacity; the last load, i = 1,
  // is the twenty-first and raises it to 40.
  for (int i = 21; i >= 1; --i) {
    // The leading zero makes the order of the texts that of the numbers. Without it C10 would sort
    // before C2.
    std::string name = "C" + std::string(i < 10 ? "0" : "") + std::to_string(i);
    writeTable(name + ".FDT", fieldTable({}, {}));
    ASSERT_EQ(load(name.c_str()), 1) << error_;
    EXPECT_EQ(categories_->capacity(), i > 1 ? 20 : 40);
  }
  // The list is ordered by category name and not by time of loading, and the order has survived
  // the growth.
  for (int i = 1; i <= 21; ++i)
    EXPECT_EQ(categories_->elementAtPosition(i)->category(),
              HString("C" + std::string(i < 10 ? "0" : "") + std::to_string(i)));
}

TEST_F(FieldTableTest, InsertMarkersTakeRelatedData) {
  KytAPIFieldReference reference;
  DRelatedDataList related;
  related.add(DRelatedData("1", reference, "EUR"));
  // This text contains a marker itself, which shows whether inserted text is scanned again.
  related.add(DRelatedData("12", reference, "%1 again"));
  related.add(DRelatedData("2", reference, ""));
  struct Case {
    const char* name;
    const char* text;
    const char* expected;
  };
  // A marker takes its longest number: %12 is item 12, not item 1 followed by a 2. The scan goes
  // on behind the inserted text, so the %1 that item 12 brings in stays. In "%2%" the marker
  // becomes the empty text of item 2, and the last percent sign has no digits and is kept.
  const Case cases[] = {
      {"one marker", "currency %1", "currency EUR"},
      {"the longest number", "%12", "%1 again"},
      {"inserted text is not scanned again", "%12 and %1", "%1 again and EUR"},
      {"a marker naming no item stays", "%3 and %1", "%3 and EUR"},
      {"a percent sign without digits stays", "100% of %1", "100% of EUR"},
      {"a marker at the end and an empty item", "%2%", "%"},
      {"no markers", "plain", "plain"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(replaceInsertMarkers(c.text, related), c.expected) << c.name;
}

TEST_F(FieldTableTest, InvalidValueTextOverrideOrDefault) {
  errorGroups_.add("GROUP");
  errorGroupFiles_.add("kytgroup");
  // The stream is a temporary and is closed at the end of this statement, so the file is complete
  // before a message is read from it. Number and text are separated by a tab.
  std::ofstream(tables_.file("kytgroup.msg"))
      << "# test texts\n5003\tKYT5003E: The currency %1 is not allowed in %2.\n";
  const char* oldPath = std::getenv("DPATH");
  // The value is copied because setenv may invalidate what getenv returned. After that oldPath
  // serves only to tell whether the variable was set.
  std::string saved = oldPath ? oldPath : "";
  ::setenv("DPATH", tables_.path().c_str(), 1);
  int result = 0;
  // Markers are resolved in two steps. The insert "%1" takes related item 1 and becomes XYZ, then
  // the %1 of the message takes that first insert and its %2 the literal "field 32A". The second
  // subfield has no override and gets the default message 2101.
  auto* list = read<CSubfieldList>(
      subfieldList(
          {{.errorGroup = "GROUP", .errorNumber = 5003, .inserts = {"%1", "field 32A"}}, {}}),
      result);
  ASSERT_EQ(result, 1) << error_;
  KytAPIFieldReference reference;
  DRelatedDataList related;
  related.add(DRelatedData("1", reference, "XYZ"));
  HString overridden = list->elementAtPosition(1)->invalidValueText(related);
  EXPECT_NE(overridden.view().find("The currency XYZ is not allowed in field 32A."),
            std::string_view::npos)
      << overridden;
  EXPECT_NE(list->elementAtPosition(2)->invalidValueText(related).view().find("2101"),
            std::string_view::npos);
  // A variable that was not set is removed again, since an empty DPATH is not the same as none.
  if (oldPath)
    ::setenv("DPATH", saved.c_str(), 1);
  else
    ::unsetenv("DPATH");
}

TEST_F(FieldTableTest, SubfieldCheckByStatusAndOverride) {
  errorGroups_.add("GROUP");
  errorGroupFiles_.add("kytgroup");
  std::ofstream(tables_.file("kytgroup.msg"))
      << "# test texts\n5003\tKYT5003E: The currency %1 is not allowed.\n";
  const char* oldPath = std::getenv("DPATH");
  std::string saved = oldPath ? oldPath : "";
  ::setenv("DPATH", tables_.path().c_str(), 1);
  // One subfield definition with the state of the message around it: whether the subfield is
  // present and which subfield is the last present one.
  struct Case {
    const char* name;
    SubfieldSpec spec;
    bool present;
    const char* subfield;
    int lastPresent;
    int expected;
    // Part of the expected text. The empty text is found in any text.
    const char* error;
    const char* value = "value"; // what the subfield holds
  };
  // Without a condition the checks have no effect, so C=0 alone passes. An absent subfield of
  // status '1' is not checked and one of '0' is. Status '2' compares positions: with 3 as the last
  // present, subfield 4 is left out, while subfield 2 leaves a gap and is checked. A check that
  // ends in error keeps its own text in place of 2101.
  const Case cases[] = {
      {"no checking expression", {.checks = {"C=0"}}, true, "1", 1, 1, ""},
      {"condition true", {.checks = {"C=1"}, .condition = {"C"}}, true, "1", 1, 1, ""},
      {"condition false without override",
       {.checks = {"C=0"}, .condition = {"C"}},
       true,
       "1",
       1,
       0,
       "2101"},
      {"condition false with override",
       {.checks = {"C=0"},
        .condition = {"C"},
        .errorGroup = "GROUP",
        .errorNumber = 5003,
        .inserts = {"%7"},
        .related = {"@7"}},
       true,
       "1",
       1,
       0,
       "The currency XYZ is not allowed.",
       "XYZ"},
      {"a check in error keeps its text",
       {.checks = {"!own text"}, .condition = {"C"}},
       true,
       "1",
       1,
       0,
       "own text"},
      {"related data in error",
       {.checks = {"C=1"}, .condition = {"C"}, .related = {"!related"}},
       true,
       "1",
       1,
       0,
       "related"},
      {"optional and absent",
       {.status = '1', .checks = {"C=0"}, .condition = {"C"}},
       false,
       "2",
       3,
       1,
       ""},
      {"mandatory and absent is checked",
       {.status = '0', .checks = {"C=0"}, .condition = {"C"}},
       false,
       "2",
       3,
       0,
       "2101"},
      {"optional at the end, after the last present",
       {.status = '2', .checks = {"C=0"}, .condition = {"C"}},
       false,
       "4",
       3,
       1,
       ""},
      {"optional at the end, before the last present",
       {.status = '2', .checks = {"C=0"}, .condition = {"C"}},
       false,
       "2",
       3,
       0,
       "2101"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int result = 0;
    auto* list = read<CSubfieldList>(subfieldList({c.spec}), result);
    ASSERT_EQ(result, 1) << error_;
    KytAPIFieldReference reference;
    // The list holds a single definition, taken at position 1 in each case. The number that status
    // '2' compares with the last present subfield comes from this reference.
    reference.setSubfield(c.subfield);
    KytAPIMessageManipulationReport report;
    report.setSubfieldPresent(c.present ? 1 : 0);
    report.setLastSubfield(c.lastPresent);
    HString error;
    EXPECT_EQ(list->elementAtPosition(1)->checkSubfield(reference, context(), error, report, c.value),
              c.expected);
    EXPECT_NE(error.view().find(c.error), std::string_view::npos) << error;
  }
  if (oldPath)
    ::setenv("DPATH", saved.c_str(), 1);
  else
    ::unsetenv("DPATH");
}

TEST_F(FieldTableTest, MultiLineSubfieldControl) {
  // Subfield 1 and 3 must hold "1", subfield 2 is optional; each check tests that the line it is
  // given contains "1".
  int result = 0;
  auto* list =
      read<CSubfieldList>(subfieldList({{.checks = {"C:1"}, .condition = {"C"}},
                                        {.status = '1', .checks = {"C:1"}, .condition = {"C"}},
                                        {.checks = {"C:1"}, .condition = {"C"}}}),
                          result);
  ASSERT_EQ(result, 1) << error_;
  struct Case {
    const char* name;
    // 0 checks the one subfield the reference names and ignores last. 2 gives each line of the
    // text to the next subfield, from the one named up to last.
    int multiLine;
    const char* from;
    int last;
    const char* text;
    int expected;
  };
  // With from 2 and last 3, the text "1\r\n1" gives its first line to subfield 2 and its second to
  // subfield 3. An empty line still counts as given: "\r\n1" fails at subfield 2 although that one
  // is optional. Subfield 0 and a last beyond the three defined ones are refused.
  const Case cases[] = {
      {"one subfield", 0, "3", 0, "1", 1},
      {"one subfield, invalid", 0, "1", 0, "2", 0},
      {"three lines", 2, "1", 3, "1\r\n1\r\n1", 1},
      {"the third line invalid", 2, "1", 3, "1\r\n1\r\n2", 0},
      {"a line missing of a mandatory subfield", 2, "1", 3, "1\r\n1", 0},
      {"an empty optional line", 2, "2", 3, "\r\n1", 0},
      {"from the second subfield", 2, "2", 3, "1\r\n1", 1},
      {"a subfield the definition lacks", 2, "2", 4, "1\r\n1\r\n1", 0},
      {"subfield 0", 0, "0", 0, "1", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KytAPIFieldReference reference;
    reference.setSubfield(c.from);
    KytAPIMessageManipulationReport report;
    report.setSubfieldPresent(1);
    HString error;
    EXPECT_EQ(list->checkControl(reference, c.multiLine, c.last, context(), error, report, c.text),
              c.expected);
    // The text and the result go together: a failed control has a message and a passed one leaves
    // the text empty.
    EXPECT_EQ(error.isEmpty(), c.expected == 1) << error;
  }
  // A text shorter than the lines the field must hold says so, not that a value is wrong.
  KytAPIFieldReference reference;
  reference.setSubfield("1");
  KytAPIMessageManipulationReport report;
  report.setSubfieldPresent(1);
  HString error;
  EXPECT_EQ(list->checkControl(reference, 2, 3, context(), error, report, "1\r\n1"), 0);
  // The insert 3 is the number of the mandatory subfield for which the two lines leave nothing.
  EXPECT_EQ(error, getErrorMessage("kytmp", 2264, {HString(3)}));
  error = HString();
  // Here the first line is wrong and the third is missing. The wrong value is reported, because
  // the lines are checked in order and the first failure decides.
  EXPECT_EQ(list->checkControl(reference, 2, 3, context(), error, report, "2\r\n1"), 0);
  EXPECT_EQ(error, getErrorMessage("kytmp", 2101));
}

TEST_F(FieldTableTest, MultiLineDataAreaControlThroughTheField) {
  SubfieldSpec mustBeOne{.checks = {"C:1"}, .condition = {"C"}};
  // Data areas 1 and 2 are mandatory, 3 and 4 optional at the end, and each has one subfield that
  // must contain "1".
  writeTable(
      "SWIFTF.FDT",
      fieldTable(
          {{.name = "SW20"}},
          {definitionEntry(
              {.name = "SW20"},
              fieldData({{.first = 1, .last = 2, .status = '0', .subfields = {mustBeOne}},
                         {.first = 3, .last = 4, .status = '2', .subfields = {mustBeOne}}}))}));
  ASSERT_EQ(load("SWIFTF"), 1) << error_;
  const CField* field = lookup("SWIFTF", {.name = "SW20"});
  ASSERT_NE(field, nullptr);
  struct Case {
    const char* name;
    // Here 1 gives the lines of the text to successive data areas, where 2 in the previous test
    // gave them to subfields.
    int multiLine;
    int from;
    int last;
    bool present;
    int lastPresent;
    const char* text;
    int expected;
  };
  // Absent data area 3 fails alone when data area 4 is the last present, since it leaves a gap. In
  // the last case the text ends after two lines, and 3 and 4 are accepted although the report
  // still has 4 as the last: with several lines, the text decides what is there.
  const Case cases[] = {
      {"one data area", 0, 2, 0, true, 2, "1", 1},
      {"four lines", 1, 1, 4, true, 4, "1\r\n1\r\n1\r\n1", 1},
      {"the second line invalid", 1, 1, 4, true, 4, "1\r\n2\r\n1\r\n1", 0},
      {"absent at the end after the last present", 0, 4, 0, false, 3, "", 1},
      {"absent at the end before the last present", 0, 3, 0, false, 4, "", 0},
      {"absent and mandatory", 0, 1, 0, false, 0, "", 0},
      {"a data area the definition lacks", 0, 5, 0, true, 5, "1", 0},
      {"fewer lines than the data holds, the rest optional at the end", 1, 1, 4, true, 4,
       "1\r\n1", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KytAPIFieldReference reference;
    reference.setDataArea(c.from);
    reference.setSubfield("1");
    KytAPIMessageManipulationReport report;
    report.setDataAreaPresent(c.present ? 1 : 0);
    report.setSubfieldPresent(c.present ? 1 : 0);
    report.setLastDataArea(c.lastPresent);
    HString error;
    EXPECT_EQ(field->checkControl(reference, c.multiLine, c.last, context(), error, report, c.text),
              c.expected);
    EXPECT_EQ(error.isEmpty(), c.expected == 1) << error;
  }
  // The data holds four data areas and the text has one line: the second, which the field must
  // hold, is missing.
  KytAPIFieldReference reference;
  reference.setDataArea(1);
  reference.setSubfield("1");
  KytAPIMessageManipulationReport report;
  report.setDataAreaPresent(1);
  report.setSubfieldPresent(1);
  report.setLastDataArea(4);
  HString error;
  EXPECT_EQ(field->checkControl(reference, 1, 4, context(), error, report, "1"), 0);
  EXPECT_EQ(error, getErrorMessage("kytmp", 2264, {HString(2)}));
}

TEST_F(FieldTableTest, ScreenDefinitionOfAField) {
  writeTable("SWIFTF.FDT",
             fieldTable({{.name = "SW20"}},
                        {definitionEntry({.name = "SW20"},
                                         fieldData({{}}, false,
                                                   screenIdList({{.layout = "PRINT",
                                                                  .sorting = "1",
                                                                  .checks = {"!condition failed"},
                                                                  .condition = {"C"}},
                                                                 {.layout = "SCREEN"}})))}));
  ASSERT_EQ(load("SWIFTF"), 1) << error_;
  const CField* field = lookup("SWIFTF", {.name = "SW20"});
  ASSERT_NE(field, nullptr);
  KytAPIFieldReference reference;
  HString error;
  EXPECT_NE(field->screenDefinition("SCREEN", reference, context(), error), nullptr);
  // A layout without a definition gives null and message 2126, with the field and the layout as
  // inserts.
  EXPECT_EQ(field->screenDefinition("OTHER", reference, context(), error), nullptr);
  EXPECT_NE(error.view().find("2126"), std::string_view::npos) << error;
  EXPECT_NE(error.view().find("SW20"), std::string_view::npos) << error;
  EXPECT_NE(error.view().find("OTHER"), std::string_view::npos) << error;
  // The next comparison is for the whole text, so nothing of the 2126 message may remain.
  error = HString();
  // PRINT is defined, but its condition ends in error. The result is null as for an unknown
  // layout; only the text tells the two apart.
  EXPECT_EQ(field->screenDefinition("PRINT", reference, context(), error), nullptr);
  EXPECT_EQ(error, "condition failed");
}

TEST_F(FieldTableTest, FieldCheckByDataAreaStatusAndDataRequired) {
  SubfieldSpec mustBeOne{.checks = {"C:1"}, .condition = {"C"}};
  SubfieldSpec optional{.status = '1', .checks = {"C:1"}, .condition = {"C"}};
  // Builds a table with one field of two data areas. Their status and the required flag vary by
  // case; subfield 1 must contain "1" and subfield 2 is optional, so its absence adds no error.
  auto table = [&](char status, bool required) {
    return fieldTable(
        {{.name = "SW20"}},
        {definitionEntry(
            {.name = "SW20"},
            fieldData(
                {{.first = 1, .last = 2, .status = status, .subfields = {mustBeOne, optional}}},
                required))});
  };
  struct Case {
    const char* name;
    char status;
    bool required;
    // The key is data area and subfield: "2/1" is subfield 1 of data area 2. A subfield not listed
    // is absent.
    std::map<std::string, HString> data;
    int expected;
    std::vector<std::string> errors; // message numbers in order
  };
  // The result and the errors are separate. A required field without data returns 1 and still adds
  // 2200, while a failed subfield check returns 0 with 2101. With status '2', data only in data
  // area 2 makes the absent data area 1 a gap, so it is checked and fails.
  const Case cases[] = {
      {"mandatory, both data areas valid", '0', false, {{"1/1", "1"}, {"2/1", "1"}}, 1, {}},
      {"mandatory, second data area absent", '0', false, {{"1/1", "1"}}, 0, {"2101"}},
      {"optional, second data area absent", '1', false, {{"1/1", "1"}}, 1, {}},
      {"optional at the end, first absent below the second",
       '2',
       false,
       {{"2/1", "1"}},
       0,
       {"2101"}},
      {"an invalid subfield stops", '0', false, {{"1/1", "2"}, {"2/1", "1"}}, 0, {"2101"}},
      {"required field without data", '1', true, {}, 1, {"2200"}},
      {"required field with data", '1', true, {{"1/1", "1"}}, 1, {}},
  };
  int number = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string category = "CHECK" + std::to_string(++number);
    writeTable(category + ".FDT", table(c.status, c.required));
    ASSERT_EQ(load(category.c_str()), 1) << error_;
    const CField* field = lookup(category.c_str(), {.name = "SW20"});
    ASSERT_NE(field, nullptr);
    // Replaces all values of the case before, so an absent subfield is really absent.
    treeValues = c.data;
    KytAPIFieldReference reference;
    reference.setName("SW20");
    KytAPIMPMessageErrorList errors;
    EXPECT_EQ(field->checkField(reference, errors, context()), c.expected);
    std::vector<std::string> found;
    // Positions in the error list count from 1. The message number stands behind a prefix of three
    // letters: from KYT2101E, substr(3, 4) takes 2101.
    for (std::size_t i = 1; i <= errors.numberOfElements(); ++i)
      found.push_back(errors.elementAtPosition(i).errorMessage().std().substr(3, 4));
    EXPECT_EQ(found, c.errors);
  }
}

TEST_F(FieldTableTest, DataAreaWithoutDataAddsItsError) {
  int result = 0;
  // Both subfields are optional, so neither adds an error of its own. The one error reported is
  // for the data area as a whole, and the result is still 1.
  auto* list = read<CSubfieldList>(subfieldList({{.status = '1'}, {.status = '1'}}), result);
  ASSERT_EQ(result, 1) << error_;
  KytAPIFieldReference reference;
  reference.setName("SW20");
  reference.setDataArea(3);
  KytAPIMPMessageErrorList errors;
  EXPECT_EQ(list->checkDataArea(reference, errors, context()), 1);
  ASSERT_EQ(errors.numberOfElements(), 1u);
  HString text = errors.elementAtPosition(1).errorMessage();
  EXPECT_NE(text.view().find("2113"), std::string_view::npos) << text;
  EXPECT_NE(text.view().find("SW20"), std::string_view::npos) << text;
  // The blank matters: a 3 alone would already be found in the message number 2113.
  EXPECT_NE(text.view().find(" 3"), std::string_view::npos) << text;
}

// A data area of more subfields than one digit numbers: each is read and reported at its own
// number.
TEST_F(FieldTableTest, SubfieldsPastTheNinthAreReadAtTheirNumbers) {
  const SubfieldSpec optional{.status = '1', .checks = {"C:1"}, .condition = {"C"}};
  int result = 0;
  // Eleven equal subfields reach the numbers 10 and 11. If only the first digit were used, "1/10"
  // would be taken for subfield 1. The subfields without a value are optional and stay silent.
  auto* list = read<CSubfieldList>(subfieldList(std::vector<SubfieldSpec>(11, optional)), result);
  ASSERT_EQ(result, 1) << error_;
  struct Case {
    const char* name;
    std::map<std::string, HString> data;
    const char* invalid; // the subfield reported, empty for none
  };
  const Case cases[] = {
      {"subfields 9 to 11 valid", {{"1/9", "1"}, {"1/10", "1"}, {"1/11", "1"}}, ""},
      {"subfield 10 invalid", {{"1/10", "2"}, {"1/11", "1"}}, "10"},
      {"subfield 11 invalid", {{"1/10", "1"}, {"1/11", "2"}}, "11"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    treeValues = c.data;
    KytAPIFieldReference reference;
    reference.setName("SW20");
    reference.setDataArea(1);
    KytAPIMPMessageErrorList errors;
    list->checkDataArea(reference, errors, context());
    if (!*c.invalid) {
      EXPECT_TRUE(errors.isEmpty());
      continue;
    }
    ASSERT_EQ(errors.numberOfElements(), 1u);
    // The error must carry the full number: 10 or 11, not 1.
    EXPECT_EQ(errors.elementAtPosition(1).fieldReference().subfield(), HString(c.invalid));
  }
}

// The table is read here through the record registry, found by the name of its kind and not by a
// category, so no file is involved.
TEST_F(FieldTableTest, FieldTableIsARecordKind) {
  const RecordKindEntry* kind = findRecordKind("FieldTable");
  ASSERT_NE(kind, nullptr);
  HString text = fieldTable({{.name = "SW20"}, {.name = "SW21"}},
                            {definitionEntry({.name = "SW20"}, fieldData({{}})),
                             definitionEntry({.name = "SW21"}, fieldData({{}}))});
  int position = 1;
  error_ = HString();
  EXPECT_EQ(kind->read(text, position, error_, rules_), 1) << error_;
  HString broken("Zanto_Field");
  // The first read has moved the position past its record, so it is set back to the start. The
  // text does not begin with a field table and the read must return 0.
  position = 1;
  EXPECT_EQ(kind->read(broken, position, error_, rules_), 0);
}
