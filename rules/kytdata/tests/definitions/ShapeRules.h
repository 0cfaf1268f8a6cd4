// The loaded rules of a message shape of the test kit: its field and message tables built from
// records, loaded into an arena of their own, with the rule exits that determine the imbedded
// message types from the shape.
#pragma once

#include "../TreeExitScript.h"
#include "FieldRecords.h"
#include "MessageTableFixture.h"

#include <kytdata/DMessage.h>
#include <kytdata/Rules.h>

#include <kytdefs/FieldCategoryList.h>
#include <kytdefs/MessageIndex.h>

#include <testkit/MessageShape.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace testkit {

namespace shaperules {

namespace mr = messagerecords;

inline constexpr const char* fieldCategory = "SWIFTF";

inline RuleRecordBuilder layoutField(const MessageShape::Item& item, const HString& emptyOption) {
  return mr::fieldEntry({.name = HString(item.name),
                         .position = item.position,
                         .options = HString(item.options),
                         .emptyOption = emptyOption,
                         .category = fieldCategory,
                         .withoutOption = item.emptyOptionAllowed});
}

inline int maximumFor(const MessageShape::Item& item, const std::string& option) {
  auto found = item.maximumDataAreas.find(option);
  return found == item.maximumDataAreas.end() ? 1 : found->second;
}

// The letter whose rule serves a field that may hold data without a letter.
inline HString emptyOptionOf(const MessageShape::Item& item) {
  if (!item.emptyOptionAllowed || item.options.empty()) return "";
  for (char letter : item.options)
    if (maximumFor(item, std::string(1, letter)) == maximumFor(item, ""))
      return std::string(1, letter);
  return std::string(1, item.options.front());
}

inline DataAreaSpec areasOf(const MessageShape::Item& item, int maximum) {
  DataAreaSpec areas{.first = 1, .last = maximum};
  areas.subfields.assign(static_cast<std::size_t>(item.maximumSubfields), SubfieldSpec{});
  for (const auto& [alias, number] : item.aliases)
    areas.subfields[static_cast<std::size_t>(number - 1)].aliases.push_back(HString(alias));
  return areas;
}

// The layout entry of an imbedded message, its type determined by an exit of its own number.
inline RuleRecordBuilder imbeddedEntry(int position, int exitNumber) {
  RuleRecordBuilder r("516");
  r.integer(1).integer(position).integer(exitNumber).lines({});
  r.boolean(false).boolean(false).boolean(false).boolean(false);
  return r.text("").integer(0);
}

// The tables of a shape and of the shapes imbedded in it.
struct ShapeTables {
  static constexpr int firstImbeddedExit = 7;
  std::vector<KeySpec> fieldKeys;
  std::vector<RuleRecordBuilder> fieldEntries;
  // By message type, as the table holds its keys in order.
  std::map<std::string, std::pair<RuleRecordBuilder, RuleRecordBuilder>> messages;
  // The determination exit of each imbedded message entry, by number: the type it holds.
  std::map<int, std::string> imbeddedTypes;
  // Each message gets an empty screen layout "SCREEN", for the tests that build views.
  bool withScreen = false;

  void addFields(const MessageShape::Item& item) {
    if (item.options.empty()) {
      fieldKeys.push_back({.name = HString(item.name)});
      fieldEntries.push_back(
          definitionEntry(fieldKeys.back(), fieldData({areasOf(item, maximumFor(item, ""))})));
      return;
    }
    // A field that may stand without a letter has a definition of its own for that.
    if (item.emptyOptionAllowed) {
      fieldKeys.push_back({.name = HString(item.name)});
      fieldEntries.push_back(
          definitionEntry(fieldKeys.back(), fieldData({areasOf(item, maximumFor(item, ""))})));
    }
    for (char letter : item.options) {
      const std::string option(1, letter);
      fieldKeys.push_back({.name = HString(item.name), .option = HString(option)});
      fieldEntries.push_back(
          definitionEntry(fieldKeys.back(), fieldData({areasOf(item, maximumFor(item, option))})));
    }
  }

  void addMessage(const MessageShape& shape) {
    std::vector<RuleRecordBuilder> layout;
    std::vector<mr::IndexEntry> index;
    std::vector<const MessageShape*> imbedded;
    auto enclosing = [&](const MessageShape::Item& item) {
      std::vector<std::pair<bool, int>> list;
      for (int at = item.parent; at >= 0; at = shape.items[static_cast<std::size_t>(at)].parent) {
        const MessageShape::Item& outer = shape.items[static_cast<std::size_t>(at)];
        list.insert(list.begin(),
                    {outer.kind == MessageShape::Kind::repeatableSequence, outer.position});
      }
      return list;
    };
    std::function<void(int)> emitItem = [&](int at) {
      const MessageShape::Item& item = shape.items[static_cast<std::size_t>(at)];
      const int position = static_cast<int>(layout.size()) + 1;
      index.push_back({item.position, HString(item.name), position, enclosing(item)});
      switch (item.kind) {
        case MessageShape::Kind::field:
          addFields(item);
          layout.push_back(layoutField(item, emptyOptionOf(item)));
          return;
        case MessageShape::Kind::message: {
          const int exitNumber = firstImbeddedExit + static_cast<int>(imbeddedTypes.size());
          imbeddedTypes[exitNumber] = item.imbedded->messageType;
          imbedded.push_back(item.imbedded.get());
          layout.push_back(imbeddedEntry(item.position, exitNumber));
          return;
        }
        case MessageShape::Kind::sequence:
        case MessageShape::Kind::repeatableSequence:
          break;
      }
      layout.emplace_back();
      for (int child = 0; child < static_cast<int>(shape.items.size()); ++child)
        if (shape.items[static_cast<std::size_t>(child)].parent == at) emitItem(child);
      const int end = static_cast<int>(layout.size()) + 1;
      if (item.kind == MessageShape::Kind::repeatableSequence) {
        layout[static_cast<std::size_t>(position - 1)] =
            mr::beginRS({item.position, end, item.minimumOccurrences, item.maximumOccurrences});
        layout.push_back(mr::endRS(item.position, position));
      } else {
        layout[static_cast<std::size_t>(position - 1)] =
            mr::beginSequence({item.position, end, 0, 0, "", 0, !item.mandatory});
        layout.push_back(mr::endSequence(item.position));
      }
    };
    for (int at = 0; at < static_cast<int>(shape.items.size()); ++at)
      if (shape.items[static_cast<std::size_t>(at)].parent < 0) emitItem(at);
    std::sort(index.begin(), index.end(), [](const mr::IndexEntry& a, const mr::IndexEntry& b) {
      return a.number != b.number ? a.number < b.number : a.name.view() < b.name.view();
    });
    mr::OwnDefinition d;
    d.index = mr::index(index);
    d.layout = mr::layout(layout);
    if (withScreen) d.screens = screenIdList({{.layout = "SCREEN", .kind = '1'}});
    RuleRecordBuilder key =
        mr::key(HString(shape.messageType), HString(shape.version), HString(shape.release));
    messages.emplace(shape.messageType, std::make_pair(key, mr::dataEntry(key, mr::ownData(d))));
    for (const MessageShape* inner : imbedded) addMessage(*inner);
  }
};

} // namespace shaperules

// The exits of the parts over a shape's rules: an imbedded message's type by its entry's exit
// number; with determinable cleared no type is determined. The other exits are the rules
// storage's own.
class ShapeExits : public testkit::StorageRuleExits {
public:
  explicit ShapeExits(const shaperules::ShapeTables& tables, const HString& category)
      : tables_(tables), category_(category) {}
  bool determinable = true;

  int answerDetermineImbeddedMessageId(int exitNumber, const HString&, KytAPIMessageProcessing*,
                                       const HString&, const KytAPIFieldReference&,
                                       HString& category, HString& messageType, HString& version,
                                       HString& release, HString&) const override {
    auto found = tables_.imbeddedTypes.find(exitNumber);
    if (!determinable || found == tables_.imbeddedTypes.end()) return 2;
    category = category_;
    messageType = HString(found->second);
    version = HString();
    release = HString();
    return 1;
  }

private:
  const shaperules::ShapeTables& tables_;
  const HString& category_;
};

// The loaded rules of one shape, in an arena of their own, with the exits that determine the
// imbedded message types from the shape; makeMessage gives a part over them.
class ShapeRules : public DefinitionsTest {
public:
  explicit ShapeRules(const MessageShape& shape, bool withScreen = false)
      : DefinitionsTest(1 << 20) {
    tables_.withScreen = withScreen;
    fields_ = new CFieldCategoryList;
    rules_.setFieldCategories(fields_);
    rules_.setApplication("APP");
    messages_ = new CMessageCategoryList;
    tables_.addMessage(shape);
    // The field table holds its keys in order.
    std::vector<std::size_t> order(tables_.fieldKeys.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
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
    writeTable(std::string(shaperules::fieldCategory) + ".FDT", fieldTable(keys, entries));
    std::vector<RuleRecordBuilder> messageKeys;
    std::vector<RuleRecordBuilder> messageEntries;
    for (const auto& [type, records] : tables_.messages) {
      messageKeys.push_back(records.first);
      messageEntries.push_back(records.second);
    }
    writeTable(shape.category + ".MDT", messagerecords::messageTable(messageKeys, messageEntries));
    HString error;
    loaded_ = messages_->loadTable(HString(shape.category), error, rules_);
    EXPECT_EQ(loaded_, 1) << error;
    category_ = HString(shape.category);
    definition = messages_->getMessageDef(category_, HString(shape.messageType),
                                          HString(shape.version), HString(shape.release), error);
    EXPECT_NE(definition, nullptr) << error;
    root_ = new CRules;
    root_->setMessageCategoryList(messages_);
  }
  void TestBody() override {}

  const HString& category() const { return category_; }
  const CMessage* definition = nullptr;
  ShapeExits& exits() { return exits_; }
  // A part that follows the shape's definition, its imbedded types determined from the shape.
  DMessage makeMessage() {
    DMessage message(exits_);
    message.setRules(root_);
    if (definition) message.useDefinition(category_, definition);
    return message;
  }

private:
  shaperules::ShapeTables tables_;
  CFieldCategoryList* fields_ = nullptr;
  CMessageCategoryList* messages_ = nullptr;
  HString category_;
  int loaded_ = 0;
  CRules* root_ = nullptr;
  ShapeExits exits_{tables_, category_};
};

} // namespace testkit
