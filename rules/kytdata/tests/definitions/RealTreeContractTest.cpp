// The real data tree passes the contract every message tree owes: each test builds the field and
// message tables of the contract's message shape, loads them, and runs the suite on a DMessage
// that follows the loaded definition. Imbedded message types are determined from the shape.
#include "ShapeRules.h"

#include <kytdata/DDataList.h>
#include <kytdata/DMessage.h>

#include <kytdefs/FieldCategoryList.h>
#include <kytdefs/MessageIndex.h>

#include <testkit/MessageTreeContract.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using testkit::MessageShape;
using testkit::ShapeRules;

namespace {

// A DMessage seen as a message tree of the test kit.
class RealMessageTree : public testkit::MessageTree {
public:
  // The members are initialised in declaration order, so rules_ is taken over first and message_
  // can then be made from it. With null rules the message is a default-constructed DMessage that
  // follows no definition.
  explicit RealMessageTree(std::unique_ptr<ShapeRules> rules)
      : rules_(std::move(rules)), message_(rules_ ? rules_->makeMessage() : DMessage()) {}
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
  // The message tree interface answers with the type as text, while the message hands out a
  // definition pointer. The pointer may be null, for example at a level whose type cannot be
  // determined, and that becomes an empty string.
  HString messageRule(const KytAPIFieldReference::MessageLevelList& levels) const override {
    const CMessage* definition = message_.messageRule(levels);
    return definition ? definition->messageType() : HString();
  }
  int hasChanged() const override { return message_.hasChanged(); }
  int defaultSettingActive() const override { return message_.defaultSettingActive(); }
  void setDefaultSettingActive(int active) override { message_.setDefaultSettingActive(active); }
  int mappingFromNetActive() const override { return message_.mappingFromNetActive(); }
  int requestType() const override { return message_.operation(); }

private:
  // Keep this above message_: the constructor calls makeMessage() on it, and with reverse
  // destruction the message goes before the rules it was made from.
  std::unique_ptr<ShapeRules> rules_;
  DMessage message_;
};

// Pairs the name used in the test names with a factory that builds a fresh tree on each call, so
// no data passes from one tree to the next. A null shape asks for a message without a definition.
testkit::MessageTreeMaker realTree() {
  return {"DMessage", [](std::shared_ptr<const MessageShape> shape) {
            std::unique_ptr<testkit::MessageTree> tree = std::make_unique<RealMessageTree>(
                shape ? std::make_unique<ShapeRules>(*shape) : nullptr);
            // The local variable has the base class type, so the lambda's deduced return type is a
            // unique_ptr to MessageTree and not to the class of this file.
            return tree;
          }};
}

} // namespace

namespace testkit {

// The macro pastes the suite name into identifiers, so it has to be written without a qualifier;
// that is why the namespace of the suite is reopened here.
INSTANTIATE_TEST_SUITE_P(Real, MessageTreeContract, ::testing::Values(realTree()),
                         [](const ::testing::TestParamInfo<MessageTreeMaker>& info) {
                           // The returned text becomes part of a test name, so a maker's name may
                           // hold letters, digits and underscores but no blanks or punctuation.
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
  ImbeddedMessageTest() : rules(*contractShape()) {}
  // The data starts as "stale" so that a read which leaves its argument alone cannot pass for one
  // that answers with an empty value. Status, result and report stay in the fixture for the checks
  // that follow.
  HString read(const KytAPIFieldReference& r) {
    HString data = "stale";
    result = message.read(status, r, report, data, 0, 0);
    return data;
  }
  int write(const KytAPIFieldReference& r, const char* data) {
    return message.write(status, r, report, data, 0, 0, 0);
  }
  // Declared before message, whose initialiser calls makeMessage() on it; swapping the two would
  // use rules before it is constructed.
  ShapeRules rules;
  DMessage message = rules.makeMessage();
  KytAPIMessageManipulationReport report;
  int status = -1;
  int result = -1;
};

TEST_F(ImbeddedMessageTest, WithoutDataTheTypeIsTheOneTheDataDeterminesNow) {
  struct Case {
    const char* name;
    const char* value;
  };
  // The level below position 1 holds no data yet, so the three pseudo fields are answered from the
  // type determined at the time of the read. The version is empty, but the read still succeeds.
  for (Case c : {Case{"message", "IMB1"}, Case{"category", "SWIFTC1"}, Case{"version", ""}}) {
    EXPECT_EQ(read(underLevel(contractReference(c.name), 1)), HString(c.value)) << c.name;
    EXPECT_EQ(result, 1);
  }
  ASSERT_EQ(message.query(status, underLevel(contractReference("21"), 1), report), 1);
  EXPECT_EQ(report.fieldPresent(), 0);
  EXPECT_EQ(report.maximumDataAreas(), 1) << "the basic information of the determined definition";
  // Field 99 is not in the determined definition, so the query fails with status 3, whereas field
  // 21 is known there and merely reported as not present.
  EXPECT_EQ(message.query(status, underLevel(contractReference("99"), 1), report), 0);
  EXPECT_EQ(status, 3) << "validated against the determined definition";
  EXPECT_TRUE(message.dataList()->isEmpty()) << "reads and queries create nothing";
}

TEST_F(ImbeddedMessageTest, AWriteCreatesTheImbeddedMessageOfTheDeterminedType) {
  ASSERT_EQ(write(underLevel(contractReference("21"), 1), "inner"), 1) << status;
  EXPECT_EQ(report.fieldCreated(), 1);
  EXPECT_EQ(read(underLevel(contractReference("message"), 1)), HString("IMB1"));
  EXPECT_EQ(read(underLevel(contractReference("category"), 1)), HString("SWIFTC1"));
  // The first write settled the type as IMB1. Field 72 belongs to a different imbedded definition,
  // so being known elsewhere in the shape does not help it.
  EXPECT_EQ(write(underLevel(contractReference("72"), 1), "x"), 0);
  EXPECT_EQ(status, 3) << "a field of another imbedded message's definition";
}

TEST_F(ImbeddedMessageTest, NoTypeToDetermineRefusesTheWriteWith14AndCreatesNothing) {
  rules.exits().determinable = false;
  EXPECT_EQ(write(underLevel(contractReference("21"), 1), "inner"), 0);
  EXPECT_EQ(status, 14);
  // This imbedded message lies in occurrence 2 of a repeatable sequence. The occurrence would have
  // to be created on the way, so the check for an empty tree below also shows that the way there
  // was not left behind.
  EXPECT_EQ(write(underLevel(contractReference("72"), 2, {2}), "deep"), 0);
  EXPECT_EQ(status, 14);
  EXPECT_TRUE(message.dataList()->isEmpty()) << "not even the occurrence it would lie in";
  EXPECT_EQ(read(underLevel(contractReference("message"), 1)), HString(""));
  EXPECT_EQ(result, 1);
  // The rule of the level is null for the same reason: without a determined type there is no
  // definition to give.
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
  // A known alias becomes its subfield number, so Amount turns into 2. A number and an empty
  // subfield pass through unchanged and count as success, while the unknown alias Rate gives 0 and
  // keeps its text.
  for (Case c : {Case{"Amount", 1, "2"}, Case{"Currency", 1, "1"}, Case{"7", 1, "7"},
                 Case{"", 1, ""}, Case{"Rate", 0, "Rate"}}) {
    KytAPIFieldReference r = contractReference("32", 1, {1}, 1, c.subfield);
    EXPECT_EQ(message.convertSubfieldAlias(r), c.result) << c.subfield;
    EXPECT_EQ(r.subfield(), HString(c.after)) << c.subfield;
  }
  KytAPIFieldReference unknown = contractReference("99", 1, {}, 1, "Amount");
  EXPECT_EQ(message.convertSubfieldAlias(unknown), 0);

  // Field 71 lies in a repeatable sequence inside another one, which makes two enclosing
  // sequences. The end entry of the nested one is itself enclosed just by the outer one, hence a
  // count of 1 below.
  const CMessageIndexImbeddedInSequenceList* enclosing =
      message.getImbeddedInSequenceList(contractReference("71", 1, {1, 1}));
  ASSERT_NE(enclosing, nullptr);
  EXPECT_EQ(enclosing->count(), 2);
  EXPECT_EQ(message.getImbeddedInSequenceList(contractReference("end-rs", 2))->count(), 1);
  // The count is taken within the imbedded message's own definition. The occurrence the imbedded
  // message lies in belongs to the outer message and is not counted.
  const CMessageIndexImbeddedInSequenceList* inner =
      message.getImbeddedInSequenceList(underLevel(contractReference("72"), 2, {1}));
  ASSERT_NE(inner, nullptr) << "from the imbedded message's determined definition";
  EXPECT_EQ(inner->count(), 0);
}

} // namespace
