// Field entries in message layouts read from a message table: resolved through the field table,
// shared between identical items with the same definitions, and indexed.
#include "FieldRecords.h"
#include "MessageTableFixture.h"

#include <kytdefs/FieldCategoryList.h>
#include <kytdefs/MessageControl.h>
#include <kytdefs/MessageIndex.h>
#include <kytdefs/MessageMessageField.h>
#include <kytdefs/ReferenceWalk.h>

#include <kytprim/BufferPair.h>
#include <kytprim/KytAPIMPMessageError.h>

namespace mr = messagerecords;

namespace {

// The record is read by position, so the order and number of these values must stay as they are.
// The flag after the position is true when no options are given and false when a list such as "A"
// follows. The defaults are pairs whose second string is the group that the layout walk hands on.
RuleRecordBuilder layoutField(const HString& category, const HString& name, int position,
                              const HString& options = "",
                              const std::vector<std::pair<HString, HString>>& defaults = {}) {
  RuleRecordBuilder record("511");
  record.text(category)
      .text(name)
      .integer(position)
      .boolean(options.isEmpty())
      .text(options)
      .text("")
      .text("")
      .boolean(false);
  record.boolean(false)
      .shared(mr::pairRecords(defaults))
      .integer(0)
      .lines({})
      .integer(0)
      .boolean(false);
  return record;
}

class MessageFieldLayoutTest : public DefinitionsTest {
protected:
  // The two field definitions carry no message category or type, so they are generic and serve any
  // message. They differ in their data, which keeps SW20 and SW21 apart. The constructor only
  // writes the field table; a test that needs other definitions can write SWIFTF.FDT again as long
  // as it does so before its first load.
  MessageFieldLayoutTest() {
    fields_ = new CFieldCategoryList;
    theFields = fields_;
    rules_.setFieldCategories(theFields);
    rules_.setApplication("APP");
    messages_ = new CMessageCategoryList;
    std::vector<KeySpec> keys{{.name = "SW20"}, {.name = "SW21"}};
    writeTable("SWIFTF.FDT",
               fieldTable(keys, {definitionEntry(keys[0], fieldData({{.last = 1}})),
                                 definitionEntry(keys[1], fieldData({{.last = 2}}))}));
  }
  // The index and the layout are built side by side and have to agree: the last number of an index
  // entry is the place of the field in the layout, counted from 1. For SW20 and SW21 these are 1
  // and 2.
  static mr::OwnDefinition withFields(const std::vector<HString>& names) {
    mr::OwnDefinition d;
    std::vector<mr::IndexEntry> index;
    std::vector<RuleRecordBuilder> entries;
    for (std::size_t i = 0; i < names.size(); ++i) {
      index.push_back({1, names[i], static_cast<int>(i) + 1});
      entries.push_back(layoutField("SWIFTF", names[i], 1));
    }
    d.index = mr::index(index);
    d.layout = mr::layout(entries);
    return d;
  }
  // Gives 1 when the table and everything it refers to could be loaded and 0 otherwise. The error
  // text is cleared first, so it belongs to this load alone.
  int load(const HString& category) {
    error_ = HString();
    return messages_->loadTable(category, error_, rules_);
  }

  // Static, so it outlives a single test; each test builds the fixture again and points it at its
  // own new list.
  static inline CFieldCategoryList* theFields = nullptr;
  CFieldCategoryList* fields_;
  CMessageCategoryList* messages_;
};

} // namespace

TEST_F(MessageFieldLayoutTest, IdenticalFieldItemsShareOneEntry) {
  writeTable(
      "SW.MDT",
      mr::messageTable({mr::key("103"), mr::key("202")},
                       {mr::dataEntry(mr::key("103"), mr::ownData(withFields({"SW20", "SW21"}))),
                        mr::dataEntry(mr::key("202"), mr::ownData(withFields({"SW20"})))}));
  ASSERT_EQ(load("SW"), 1) << error_;
  HString error;
  const CMessage* m103 = messages_->getMessageDef("SW", "103", "", "", error);
  const CMessage* m202 = messages_->getMessageDef("SW", "202", "", "", error);
  ASSERT_TRUE(m103 && m202);
  const CMessageControlPointer* first = m103->messageList()->elementAtPosition(1);
  EXPECT_EQ(first->tag(), messageFieldTag);
  EXPECT_EQ(first->position(), 1);
  ASSERT_NE(first->messageField(), nullptr);
  EXPECT_EQ(first->messageField()->fieldName(), "SW20");
  EXPECT_NE(first->messageField()->fieldRule(), nullptr);
  // The same pointer in two messages shows that the item of 202 was not built a second time. The
  // next check makes sure that sharing depends on the content, as SW21 gets an entry of its own.
  EXPECT_EQ(m202->messageList()->elementAtPosition(1)->messageField(), first->messageField());
  EXPECT_NE(m103->messageList()->elementAtPosition(2)->messageField(), first->messageField());
  EXPECT_EQ(m103->messageList()->areAllFieldsAddressesCorrect(rules_), 1);
}

TEST_F(MessageFieldLayoutTest, FieldMissingFromTheIndexFailsTheLoad) {
  mr::OwnDefinition d = withFields({"SW20"});
  // The layout keeps its field while the index is emptied, so the two no longer agree. The load
  // fails and names the application and the table, not the field.
  d.index = mr::index({});
  writeTable("SW.MDT",
             mr::messageTable({mr::key("103")}, {mr::dataEntry(mr::key("103"), mr::ownData(d))}));
  EXPECT_EQ(load("SW"), 0);
  EXPECT_EQ(error_, getErrorMessage("kytmtg", 9180, {"APP", "SW"}));
}

TEST_F(MessageFieldLayoutTest, FieldWithoutDefinitionFailsWithTheFieldText) {
  writeTable("SW.MDT",
             mr::messageTable({mr::key("103")},
                              {mr::dataEntry(mr::key("103"), mr::ownData(withFields({"SW99"})))}));
  EXPECT_EQ(load("SW"), 0);
  // Here index and layout agree, but the field table has no SW99. The text names the message and
  // the field, so the fault can be found without searching the table.
  EXPECT_EQ(error_, getErrorMessage("kytmtg", 9183, {"SW", "103", "SW99", "SWIFTF"}));
}

TEST_F(MessageFieldLayoutTest, BaseMessageLayoutIsRebuiltWhereItsFieldsResolveOtherwise) {
  // SW20 has a definition of its own for message type 950 of USER; 940 of BASE takes the generic.
  std::vector<KeySpec> keys{{.name = "SW20"}, {.name = "SW20", .category = "USER", .type = "950"}};
  writeTable("SWIFTF.FDT", fieldTable(keys, {definitionEntry(keys[0], fieldData({{.last = 1}})),
                                             definitionEntry(keys[1], fieldData({{.last = 3}}))}));
  // The layout has three entries: the start of the sequence, the field and the end of the
  // sequence. The index therefore puts "sequence" at 1 and the field at 2.
  auto layoutOf = [](const HString& field) {
    mr::OwnDefinition d;
    d.index = mr::index({{1, field, 2}, {1, "sequence", 1}});
    d.layout = mr::layout(
        {mr::beginSequence({1, 3}), layoutField("SWIFTF", field, 1), mr::endSequence(1)});
    return d;
  };
  writeTable("BASE.MDT",
             mr::messageTable({mr::key("940")},
                              {mr::dataEntry(mr::key("940"), mr::ownData(layoutOf("SW20")))}));
  // Message 950 has no layout of its own and takes that of 940 in BASE, while 960 brings the same
  // item texts itself. This separates the two questions tested below: when a layout must be
  // rebuilt and when an entry may be shared.
  writeTable(
      "USER.MDT",
      mr::messageTable(
          {mr::key("950"), mr::key("960")},
          {mr::dataEntry(mr::key("950"), mr::baseData("Own field", true, "BASE", mr::key("940"))),
           mr::dataEntry(mr::key("960"), mr::ownData(layoutOf("SW20")))}));
  // Loading USER also brings in BASE, which 950 refers to; the test asks for message 940 without
  // loading that table itself.
  ASSERT_EQ(load("USER"), 1) << error_;
  HString error;
  const CMessageControlList* base =
      messages_->getMessageDef("BASE", "940", "", "", error)->messageList();
  const CMessageControlList* derived =
      messages_->getMessageDef("USER", "950", "", "", error)->messageList();
  // The layout of 940 cannot be used as it is, because SW20 means another definition for type 950
  // of USER. A new list is made, but only the field entry in it is new; the entries for the start
  // and end of the sequence are those of the base.
  ASSERT_NE(derived, base);
  ASSERT_EQ(derived->count(), 3);
  EXPECT_EQ(derived->elementAtPosition(1)->entry(), base->elementAtPosition(1)->entry());
  EXPECT_EQ(derived->elementAtPosition(3)->entry(), base->elementAtPosition(3)->entry());
  const CMessageMessageField* own = derived->elementAtPosition(2)->messageField();
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own, base->elementAtPosition(2)->messageField());
  EXPECT_NE(own->fieldRule(), base->elementAtPosition(2)->messageField()->fieldRule());
  EXPECT_EQ(own->fieldName(), "SW20");
  // Message 960 of USER takes the generic definition, as 940 does: the same item text with the
  // same definitions is the same entry.
  const CMessageControlList* other =
      messages_->getMessageDef("USER", "960", "", "", error)->messageList();
  // The entry is shared although the two messages come from different tables, since both the item
  // text and the resolved definition are the same.
  EXPECT_EQ(other->elementAtPosition(2)->messageField(),
            base->elementAtPosition(2)->messageField());
}

TEST_F(MessageFieldLayoutTest, LayoutWalkDefaultsAbsentMandatoryFieldsAtTheirOwnReference) {
  mr::OwnDefinition d;
  d.index = mr::index({{1, "SW20", 1}, {1, "SW21", 2}});
  // Each field gets a group of its own, so the recorded text shows whether a group was applied at
  // the right field.
  d.layout = mr::layout({layoutField("SWIFTF", "SW20", 1, "", {{"DS", "G20"}}),
                         layoutField("SWIFTF", "SW21", 1, "", {{"DS", "G21"}})});
  d.defaultSettingInLayout = true;
  writeTable("SW.MDT",
             mr::messageTable({mr::key("103")}, {mr::dataEntry(mr::key("103"), mr::ownData(d))}));
  ASSERT_EQ(load("SW"), 1) << error_;
  HString error;
  const CMessage* message = messages_->getMessageDef("SW", "103", "", "", error);
  ASSERT_NE(message, nullptr) << error;
  struct Case {
    const char* name;
    int mode;
    bool fieldsPresent;
    std::vector<std::string> expected;
  };
  // Mode 0 walks the field entries and applies a group only where the field is absent. The
  // expected texts are in layout order, SW20 before SW21.
  const Case cases[] = {
      {"absent fields get their groups", 0, false, {"SW20 G20", "SW21 G21"}},
      {"present fields get none", 0, true, {}},
      {"a mode other than 0 skips the field entries", 1, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    treeValues.clear();
    // This one value makes both fields count as present, which is why the second case expects no
    // group at all.
    if (c.fieldsPresent) treeValues["1/1"] = "X";
    std::vector<std::string> applied;
    KytAPIFieldReference reference;
    KytAPIMPMessageErrorList errors;
    // The walk calls back for the defaults of an absent field, and the function records the field
    // name from the reference it is given together with the group. "SW20 G20" thus proves that the
    // walk had moved the reference to SW20 before applying. Returning 1 reports success.
    ReferenceWalk walk(
        reference, errors, nullptr, 0,
        [&](const CBufferPairList& pairs, const KytAPIFieldReference& at, HString&) {
          for (int i = 1; i <= pairs.count(); ++i)
            applied.push_back(at.name().std() + " " + pairs.elementAtPosition(i)->string2().std());
          return 1;
        });
    walk.setMessage(context());
    error = HString();
    EXPECT_EQ(message->defaultSetting(c.mode, nullptr, walk, error), 1) << error;
    EXPECT_EQ(applied, c.expected);
  }
}

TEST_F(MessageFieldLayoutTest, SubfieldAliasThroughTheIndex) {
  writeTable(
      "ALIAS.FDT",
      fieldTable({{.name = "SW32", .option = "A"}},
                 {definitionEntry(
                     {.name = "SW32", .option = "A"},
                     fieldData({{.subfields = {{.aliases = {"CCY"}}, {.aliases = {"AMT"}}}}}))}));
  mr::OwnDefinition d;
  d.index = mr::index({{1, "SW32", 1}});
  d.layout = mr::layout({layoutField("ALIAS", "SW32", 1, "A")});
  writeTable("SW.MDT",
             mr::messageTable({mr::key("103")}, {mr::dataEntry(mr::key("103"), mr::ownData(d))}));
  ASSERT_EQ(load("SW"), 1) << error_;
  HString error;
  const CMessage* message = messages_->getMessageDef("SW", "103", "", "", error);
  ASSERT_NE(message, nullptr) << error;
  treeValues.clear();
  // The value is the same option letter that the field definition and the layout item carry.
  treeValues["0/0"] = "A";
  struct Case {
    const char* name;
    int position;
    const char* alias;
    int expected;
    const char* subfield;
  };
  // AMT is the alias of the second subfield, so it becomes "2". At position 2, or for a field that
  // is not in the index, nothing is found: the result is 0 and the alias stays as it was.
  const Case cases[] = {
      {"SW32", 1, "AMT", 1, "2"},
      {"SW32", 2, "AMT", 0, "AMT"},
      {"SW99", 1, "AMT", 0, "AMT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.position));
    // A new reference is needed for each case, because a successful conversion overwrites the
    // subfield in place.
    KytAPIFieldReference reference;
    reference.setName(c.name);
    reference.setPosition(c.position);
    reference.setDataArea(1);
    reference.setSubfield(c.alias);
    EXPECT_EQ(message->convertSubfieldAlias(reference, context()), c.expected);
    EXPECT_EQ(reference.subfield(), c.subfield);
  }
}
