// The real data tree passes the contract every message tree owes: each test builds the field and
// message tables of the contract's message shape, loads them, and runs the suite on a DMessage
// that follows the loaded definition. Imbedded message types are determined from the shape.
#include "FieldRecords.h"
#include "MessageTableFixture.h"

#include <kytdata/DDataList.h>
#include <kytdata/DMessage.h>
#include <kytdata/DataTreeLinks.h>

#include <kytdefs/FieldCategoryList.h>
#include <kytdefs/MessageIndex.h>

#include <testkit/MessageTreeContract.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace mr = messagerecords;
using testkit::MessageShape;

namespace {

// The layout entries name this category and the field table is written under it, so the two must
// agree for a field's definition to be found.
constexpr const char* fieldCategory = "SWIFTF";

RuleRecordBuilder layoutField(const MessageShape::Item& item, const HString& emptyOption) {
  return mr::fieldEntry({.name = HString(item.name),
                         .position = item.position,
                         .options = HString(item.options),
                         .emptyOption = emptyOption,
                         .category = fieldCategory});
}

// The number of data areas for an option letter, or for no letter when option is empty. An option
// without an entry of its own has one.
int maximumFor(const MessageShape::Item& item, const std::string& option) {
  auto found = item.maximumDataAreas.find(option);
  return found == item.maximumDataAreas.end() ? 1 : found->second;
}

// The letter whose rule serves a field that may hold data without a letter.
HString emptyOptionOf(const MessageShape::Item& item) {
  if (!item.emptyOptionAllowed || item.options.empty()) return "";
  // Prefers a letter with as many data areas as the field has without a letter. With options AK
  // and maxima of 4 for no letter and for K, A counts as 1 and is passed over, so K is taken. When
  // no letter matches, the first one serves.
  for (char letter : item.options)
    if (maximumFor(item, std::string(1, letter)) == maximumFor(item, ""))
      return std::string(1, letter);
  return std::string(1, item.options.front());
}

DataAreaSpec areasOf(const MessageShape::Item& item, int maximum) {
  // One specification covers all data areas from 1 to the maximum, so each of them has the same
  // subfields and aliases.
  DataAreaSpec areas{.first = 1, .last = maximum};
  areas.subfields.assign(static_cast<std::size_t>(item.maximumSubfields), SubfieldSpec{});
  // Subfield numbers count from 1 and the vector from 0: the alias Amount for subfield 2 goes to
  // element 1. A number must lie between 1 and maximumSubfields. Several aliases may name the same
  // subfield.
  for (const auto& [alias, number] : item.aliases)
    areas.subfields[static_cast<std::size_t>(number - 1)].aliases.push_back(HString(alias));
  return areas;
}

// The tables of a shape and of the shapes imbedded in it.
struct ShapeTables {
  // Keys and entries run in parallel: entry i belongs to key i. Whoever reorders one must reorder
  // the other the same way.
  std::vector<KeySpec> fieldKeys;
  std::vector<RuleRecordBuilder> fieldEntries;
  // By message type, as the table holds its keys in order.
  std::map<std::string, std::pair<RuleRecordBuilder, RuleRecordBuilder>> messages;
  // (message type, layout position) of each imbedded message entry: the type it holds.
  std::map<std::pair<std::string, int>, std::string> imbeddedTypes;

  // A field with options gets one key and one entry per letter, each with that letter's number of
  // data areas; a field without options gets a single key with no option.
  void addFields(const MessageShape::Item& item) {
    if (item.options.empty()) {
      fieldKeys.push_back({.name = HString(item.name)});
      fieldEntries.push_back(
          definitionEntry(fieldKeys.back(), fieldData({areasOf(item, maximumFor(item, ""))})));
      return;
    }
    for (char letter : item.options) {
      const std::string option(1, letter);
      fieldKeys.push_back({.name = HString(item.name), .option = HString(option)});
      fieldEntries.push_back(
          definitionEntry(fieldKeys.back(), fieldData({areasOf(item, maximumFor(item, option))})));
    }
  }

  // Turns the shape, whose items name their parent by index, into the flat layout and the index of
  // a message definition. Fields met on the way go to the field tables, and imbedded shapes are
  // collected and added as messages of their own at the end.
  void addMessage(const MessageShape& shape) {
    std::vector<RuleRecordBuilder> layout;
    std::vector<mr::IndexEntry> index;
    std::vector<const MessageShape*> imbedded;
    // Lists the sequences around an item from the outermost to the innermost, since each outer one
    // found on the way up is put in front. The flag is true for a repeatable sequence. A field in
    // repeatable sequence 2 within repeatable sequence 1 gives (true, 1), (true, 2).
    auto enclosing = [&](const MessageShape::Item& item) {
      std::vector<std::pair<bool, int>> list;
      for (int at = item.parent; at >= 0; at = shape.items[static_cast<std::size_t>(at)].parent) {
        const MessageShape::Item& outer = shape.items[static_cast<std::size_t>(at)];
        list.insert(list.begin(),
                    {outer.kind == MessageShape::Kind::repeatableSequence, outer.position});
      }
      return list;
    };
    // Adds one item and, for a sequence, everything in it. It is a std::function because it calls
    // itself for the children.
    std::function<void(int)> emit = [&](int at) {
      const MessageShape::Item& item = shape.items[static_cast<std::size_t>(at)];
      // Layout positions count from 1, so this is the position the entry pushed next will have. It
      // must be taken before anything is pushed.
      const int position = static_cast<int>(layout.size()) + 1;
      index.push_back({item.position, HString(item.name), position, enclosing(item)});
      switch (item.kind) {
        case MessageShape::Kind::field:
          addFields(item);
          layout.push_back(layoutField(item, emptyOptionOf(item)));
          return;
        case MessageShape::Kind::message:
          // The determination link is asked with the outer message and a layout position, so the
          // type is filed under the same pair.
          imbeddedTypes[{shape.messageType, position}] = item.imbedded->messageType;
          imbedded.push_back(item.imbedded.get());
          layout.push_back(RuleRecordBuilder("544").text("{4:"));
          return;
        case MessageShape::Kind::sequence:
        case MessageShape::Kind::repeatableSequence:
          break;
      }
      // Holds the place of the begin entry, which needs the position of its end and can be written
      // only after the children. For a sequence at position 3 with two fields, the fields take 4
      // and 5, end becomes 6, and the begin entry then goes to element 2.
      layout.emplace_back();
      for (int child = 0; child < static_cast<int>(shape.items.size()); ++child)
        if (shape.items[static_cast<std::size_t>(child)].parent == at) emit(child);
      // Taken before the end entry is pushed, so it is the position that entry gets.
      const int end = static_cast<int>(layout.size()) + 1;
      if (item.kind == MessageShape::Kind::repeatableSequence) {
        layout[static_cast<std::size_t>(position - 1)] =
            mr::beginRS({item.position, end, item.minimumOccurrences, item.maximumOccurrences});
        // The end of a repeatable sequence also names the layout position of its beginning; the
        // end of a plain sequence names only its number.
        layout.push_back(mr::endRS(item.position, position));
      } else {
        layout[static_cast<std::size_t>(position - 1)] =
            mr::beginSequence({item.position, end, 0, 0, "", 0, !item.mandatory});
        layout.push_back(mr::endSequence(item.position));
      }
    };
    // Starts only at items without a parent. The others are reached through their sequence, and
    // starting at them too would put them into the layout twice.
    for (int at = 0; at < static_cast<int>(shape.items.size()); ++at)
      if (shape.items[static_cast<std::size_t>(at)].parent < 0) emit(at);
    // The layout was built in nesting order, while the index is ordered by item number and, for
    // equal numbers, by name. Each index entry carries its layout position, so sorting does not
    // break the link.
    std::sort(index.begin(), index.end(), [](const mr::IndexEntry& a, const mr::IndexEntry& b) {
      return a.number != b.number ? a.number < b.number : a.name.view() < b.name.view();
    });
    mr::OwnDefinition d;
    d.index = mr::index(index);
    d.layout = mr::layout(layout);
    RuleRecordBuilder key =
        mr::key(HString(shape.messageType), HString(shape.version), HString(shape.release));
    // The same key record goes into the table's key list and into the data entry. A type that is
    // already in the map keeps its first records.
    messages.emplace(shape.messageType, std::make_pair(key, mr::dataEntry(key, mr::ownData(d))));
    // Adds the imbedded messages in the same way, to whatever depth they are nested.
    for (const MessageShape* inner : imbedded) addMessage(*inner);
  }
};

// The loaded rules of one shape, in an arena of their own, with the links that determine the
// imbedded message types from the shape.
class ShapeRules : public DefinitionsTest {
public:
  // Builds the tables of the shape, writes them as files, loads them and then points the tree
  // links at the result. The order matters: the files must be there before loadTable, and the
  // definition is looked up in what was loaded.
  explicit ShapeRules(const MessageShape& shape) : DefinitionsTest(1 << 20) {
    // The link functions below capture nothing and find their rules through this pointer. Only one
    // ShapeRules can therefore be in use at a time.
    current = this;
    savedTreeLinks_ = dataTreeLinks();
    fields_ = new CFieldCategoryList;
    definitionLinks().fieldCategories = [](DClientRules&) { return current->fields_; };
    rules_.setApplication("APP");
    messages_ = new CMessageCategoryList;
    // Fills the field and message tables for the shape and all shapes imbedded in it, so
    // everything written below comes from this call.
    tables_.addMessage(shape);
    // The field table holds its keys in order.
    std::vector<std::size_t> order(tables_.fieldKeys.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Sorts indexes instead of the records, so that keys and entries can be picked in the same
    // order afterwards. Keys go by name and then by option, so 50A comes before 50K.
    std::sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
      const KeySpec& x = tables_.fieldKeys[a];
      const KeySpec& y = tables_.fieldKeys[b];
      return x.name.view() != y.name.view() ? x.name.view() < y.name.view()
                                            : x.option.view() < y.option.view();
    });
    std::vector<KeySpec> keys;
    std::vector<RuleRecordBuilder> entries;
    for (std::size_t i : order) {
      keys.push_back(tables_.fieldKeys[i]);
      entries.push_back(tables_.fieldEntries[i]);
    }
    writeTable(std::string(fieldCategory) + ".FDT", fieldTable(keys, entries));
    std::vector<RuleRecordBuilder> messageKeys;
    std::vector<RuleRecordBuilder> messageEntries;
    // The map is already ordered by message type, so keys and entries come out in table order
    // without sorting.
    for (const auto& [type, records] : tables_.messages) {
      messageKeys.push_back(records.first);
      messageEntries.push_back(records.second);
    }
    // Imbedded messages are written into the table of the outer shape's category, which is why the
    // determination link answers with that category for them too.
    writeTable(shape.category + ".MDT", mr::messageTable(messageKeys, messageEntries));
    HString error;
    loaded_ = messages_->loadTable(HString(shape.category), error, rules_);
    EXPECT_EQ(loaded_, 1) << error;
    category_ = HString(shape.category);
    // Stays null when the message is not found. The expectation below records the failure but does
    // not leave the constructor, so users of the rules must check the pointer.
    definition = messages_->getMessageDef(category_, HString(shape.messageType),
                                          HString(shape.version), HString(shape.release), error);
    EXPECT_NE(definition, nullptr) << error;
    DataTreeLinks& links = dataTreeLinks();
    // Looks the type up by the outer message's type and the layout position, and returns 0 when
    // that position holds no imbedded message. The data of the tree plays no part in the answer.
    links.determineImbeddedMessageType =
        [](const CMessage& outer, int position, const KytAPIFieldReference&, const DMessage*,
           HString& category, HString& type, HString& version, HString& release, HString&) {
          auto found = current->tables_.imbeddedTypes.find({outer.messageType().std(), position});
          if (found == current->tables_.imbeddedTypes.end()) return 0;
          category = current->category_;
          type = HString(found->second);
          // Version and release are given as empty, and a read of the imbedded message's version
          // then yields an empty text.
          version = HString();
          release = HString();
          return 1;
        };
    // Definitions come from the tables loaded here, for the outer message as well as for the
    // imbedded ones.
    links.findMessageDefinition = [](const DMessage*, const HString& category, const HString& type,
                                     const HString& version, const HString& release,
                                     HString& error) {
      return current->messages_->getMessageDef(category, type, version, release, error);
    };
  }
  ~ShapeRules() override {
    // Undoes the links set by the constructor and also any that a test replaced afterwards.
    dataTreeLinks() = savedTreeLinks_;
    current = nullptr;
  }
  // The base is a test fixture whose test body is pure virtual. This class is created as a plain
  // object, so it needs an empty one.
  void TestBody() override {}

  const HString& category() const { return category_; }
  const CMessage* definition = nullptr;

private:
  static inline ShapeRules* current = nullptr;
  ShapeTables tables_;
  DataTreeLinks savedTreeLinks_;
  CFieldCategoryList* fields_ = nullptr;
  CMessageCategoryList* messages_ = nullptr;
  HString category_;
  int loaded_ = 0;
};

// A DMessage seen as a message tree of the test kit.
class RealMessageTree : public testkit::MessageTree {
public:
  explicit RealMessageTree(std::unique_ptr<ShapeRules> rules) : rules_(std::move(rules)) {
    // Checks the member, since the parameter has been moved from. Without rules or without a
    // loaded definition the message stays as constructed, which is how the contract gets a tree
    // that has no definition.
    if (rules_ && rules_->definition)
      message_.useDefinition(rules_->category(), rules_->definition);
  }
  int read(int& status, const KytAPIFieldReference& reference,
           KytAPIMessageManipulationReport& report, HString& data, int mode,
           int modeValue) const override {
    return message_.read(status, reference, report, data, mode, modeValue);
  }
  int write(int& status, const KytAPIFieldReference& reference,
            KytAPIMessageManipulationReport& report, const HString& data, int mode, int modeValue,
            int eraseChangedImbeddedMessages) override {
    return message_.write(status, reference, report, data, mode, modeValue,
                          eraseChangedImbeddedMessages);
  }
  int query(int& status, const KytAPIFieldReference& reference,
            KytAPIMessageManipulationReport& report) const override {
    return message_.query(status, reference, report);
  }
  int erase(int& status, const KytAPIFieldReference& reference,
            KytAPIMessageManipulationReport& report, int mode, int modeValue,
            int eraseChangedImbeddedMessages) override {
    return message_.erase(status, reference, report, mode, modeValue, eraseChangedImbeddedMessages);
  }
  int insertOccurrence(int& status, const KytAPIFieldReference& reference,
                       KytAPIMessageManipulationReport& report) override {
    return message_.insertOccurrence(status, reference, report);
  }
  int getRSNumbers(const KytAPIFieldReference& reference, HSequence<int>& numbers) const override {
    return message_.getRSNumbers(reference, numbers);
  }
  HString messageRule(const KytAPIFieldReference::MessageLevelList& levels) const override {
    // The tree interface answers with the message type as text, so a missing definition becomes an
    // empty string.
    const CMessage* definition = message_.messageRule(levels);
    return definition ? definition->messageType() : HString();
  }
  int hasChanged() const override { return message_.hasChanged(); }
  int defaultSettingActive() const override { return message_.defaultSettingActive(); }
  void setDefaultSettingActive(int active) override { message_.setDefaultSettingActive(active); }
  int mappingFromNetActive() const override { return message_.mappingFromNetActive(); }
  int requestType() const override { return message_.operation(); }

private:
  // Declared before message_ so that it is destroyed after it: the message points to a definition
  // that belongs to these rules.
  std::unique_ptr<ShapeRules> rules_;
  DMessage message_;
};

testkit::MessageTreeMaker realTree() {
  return {"DMessage", [](std::shared_ptr<const MessageShape> shape) {
            // A null shape gives a tree without rules. The variable has the interface's pointer
            // type so that the lambda returns that type and not the derived one.
            std::unique_ptr<testkit::MessageTree> tree = std::make_unique<RealMessageTree>(
                shape ? std::make_unique<ShapeRules>(*shape) : nullptr);
            return tree;
          }};
}

} // namespace

namespace testkit {

// The parameter's name ends the test names, as in Real/MessageTreeContract.Name/DMessage, so it
// may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Real, MessageTreeContract, ::testing::Values(realTree()),
                         [](const ::testing::TestParamInfo<MessageTreeMaker>& info) {
                           return info.param.name;
                         });

} // namespace testkit

namespace {

using testkit::contractReference;
using testkit::contractShape;
using testkit::underLevel;

// Imbedded messages of the contract's message over the real tree: their types determined while
// they hold no data, their creation and the refusal when no type can be determined.
class ImbeddedMessageTest : public ::testing::Test {
protected:
  // The rules must be built first, as they load the definition the message is given here. The
  // member order below ensures that, and that the message goes before its rules.
  ImbeddedMessageTest() : rules(*contractShape()) {
    message.useDefinition(rules.category(), rules.definition);
  }
  HString read(const KytAPIFieldReference& r) {
    // Starts with a text that no field holds, so that an empty result proves the read has set the
    // data.
    HString data = "stale";
    result = message.read(status, r, report, data, 0, 0);
    return data;
  }
  int write(const KytAPIFieldReference& r, const char* data) {
    return message.write(status, r, report, data, 0, 0, 0);
  }
  ShapeRules rules;
  DMessage message;
  KytAPIMessageManipulationReport report;
  int status = -1;
  int result = -1;
};

TEST_F(ImbeddedMessageTest, WithoutDataTheTypeIsTheOneTheDataDeterminesNow) {
  struct Case {
    const char* name;
    const char* value;
  };
  // These names ask for the imbedded message's own attributes at level 1 instead of a field in it.
  for (Case c : {Case{"message", "IMB1"}, Case{"category", "SWIFTC1"}, Case{"version", ""}}) {
    EXPECT_EQ(read(underLevel(contractReference(c.name), 1)), HString(c.value)) << c.name;
    EXPECT_EQ(result, 1);
  }
  // The query succeeds for a field the definition knows even though it holds no data; field 99
  // below is unknown to the definition and fails with status 3.
  ASSERT_EQ(message.query(status, underLevel(contractReference("21"), 1), report), 1);
  EXPECT_EQ(report.fieldPresent(), 0);
  EXPECT_EQ(report.maximumDataAreas(), 1) << "the basic information of the determined definition";
  EXPECT_EQ(message.query(status, underLevel(contractReference("99"), 1), report), 0);
  EXPECT_EQ(status, 3) << "validated against the determined definition";
  EXPECT_TRUE(message.dataList()->isEmpty()) << "reads and queries create nothing";
}

TEST_F(ImbeddedMessageTest, AWriteCreatesTheImbeddedMessageOfTheDeterminedType) {
  // The first write below the level has to make the imbedded message itself, and its type can then
  // be read back from the tree.
  ASSERT_EQ(write(underLevel(contractReference("21"), 1), "inner"), 1) << status;
  EXPECT_EQ(report.fieldCreated(), 1);
  EXPECT_EQ(read(underLevel(contractReference("message"), 1)), HString("IMB1"));
  EXPECT_EQ(read(underLevel(contractReference("category"), 1)), HString("SWIFTC1"));
  EXPECT_EQ(write(underLevel(contractReference("72"), 1), "x"), 0);
  EXPECT_EQ(status, 3) << "a field of another imbedded message's definition";
}

TEST_F(ImbeddedMessageTest, NoTypeToDetermineRefusesTheWriteWith14AndCreatesNothing) {
  // Replaces only the determination, after the fixture has set its links. The destructor of the
  // rules restores them all.
  dataTreeLinks().determineImbeddedMessageType =
      [](const CMessage&, int, const KytAPIFieldReference&, const DMessage*, HString&, HString&,
         HString&, HString&, HString&) { return 0; };
  EXPECT_EQ(write(underLevel(contractReference("21"), 1), "inner"), 0);
  EXPECT_EQ(status, 14);
  // This imbedded message lies in the second occurrence of a repeatable sequence. The type must be
  // determined before that occurrence is made, or the refused write would leave it behind.
  EXPECT_EQ(write(underLevel(contractReference("72"), 2, {2}), "deep"), 0);
  EXPECT_EQ(status, 14);
  EXPECT_TRUE(message.dataList()->isEmpty()) << "not even the occurrence it would lie in";
  // Unlike the write, the read does not fail when no type can be determined: it returns 1 with an
  // empty text.
  EXPECT_EQ(read(underLevel(contractReference("message"), 1)), HString(""));
  EXPECT_EQ(result, 1);
  EXPECT_EQ(message.messageRule(underLevel(KytAPIFieldReference(), 1).messageLevel()), nullptr);
}

} // namespace

namespace {

TEST_F(ImbeddedMessageTest, SubfieldAliasesAndEnclosingSequencesFromTheDefinition) {
  struct Case {
    const char* subfield;
    int result;
    const char* after;
  };
  // A known alias is replaced by its subfield number, so Amount becomes 2. A number and an empty
  // subfield pass unchanged. An unknown alias is refused and stays in the reference as it was.
  for (Case c : {Case{"Amount", 1, "2"}, Case{"Currency", 1, "1"}, Case{"7", 1, "7"},
                 Case{"", 1, ""}, Case{"Rate", 0, "Rate"}}) {
    KytAPIFieldReference r = contractReference("32", 1, {1}, 1, c.subfield);
    EXPECT_EQ(message.convertSubfieldAlias(r), c.result) << c.subfield;
    EXPECT_EQ(r.subfield(), HString(c.after)) << c.subfield;
  }
  // Field 99 is not in the definition, so there are no aliases to search and even a name known for
  // another field is refused.
  KytAPIFieldReference unknown = contractReference("99", 1, {}, 1, "Amount");
  EXPECT_EQ(message.convertSubfieldAlias(unknown), 0);

  const CMessageIndexImbeddedInSequenceList* enclosing =
      message.getImbeddedInSequenceList(contractReference("71", 1, {1, 1}));
  ASSERT_NE(enclosing, nullptr);
  // Field 71 lies in two nested sequences, and both are listed.
  EXPECT_EQ(enclosing->count(), 2);
  EXPECT_EQ(message.getImbeddedInSequenceList(contractReference("end-rs", 2))->count(), 1);
  const CMessageIndexImbeddedInSequenceList* inner =
      message.getImbeddedInSequenceList(underLevel(contractReference("72"), 2, {1}));
  ASSERT_NE(inner, nullptr) << "from the imbedded message's determined definition";
  // The list counts only sequences within the imbedded message's own definition. The repeatable
  // sequence of the outer message around it is left out, so the count is 0 while the list itself
  // is not null.
  EXPECT_EQ(inner->count(), 0);
}

} // namespace
