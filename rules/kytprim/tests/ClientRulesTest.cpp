// The loading context: what it keeps for the readers, the address maps of the shareable kinds and
// the sharing protocol that builds a repeated sub-rule once.
#include "LoadingContextFixture.h"

#include <kytprim/IntegerList.h>
#include <kytprim/PreviousRule.h>
#include <kytprim/RuleText.h>

#include <testkit/RuleRecordBuilder.h>

#include <gtest/gtest.h>

using testkit::RuleRecordBuilder;

namespace {

// Record code 013, the count and the values, with five digits for each number. {1, 2} gives
// "013000020000100002", 18 characters, the length the position sums in the tests below are built
// on.
RuleRecordBuilder integerList(const std::vector<int>& values) {
  RuleRecordBuilder r("013");
  r.integer(static_cast<int>(values.size()));
  for (int v : values) r.integer(v);
  return r;
}

// The kinds that each select a map of their own.
const char* const ownMapKinds[] = {
    "IdStringList",
    "IdBufferPairList",
    "IdCheck",
    "IdCheckList",
    "IdCrossCheckRuleList",
    "IdDataArea",
    "IdDataAreaList",
    "IdDataAreaNet",
    "IdDataStringExpressionList",
    "IdExpression",
    "IdExpressionList",
    "IdFieldScreen",
    "IdFieldScreenList",
    "IdIntegerList",
    "IdMessageControl",
    "IdMessageLevelList",
    "IdNetworkIdList",
    "IdPromptList",
    "IdRelatedExpansionControlList",
    "IdSeparation",
    "IdSeparationList",
    "IdSubfield",
    "IdSubfieldList",
    "IdSubfieldNet",
};
// Ties the list to the number of maps, so a map added to the context stops the build until its
// kind is listed and tested here.
static_assert(std::size(ownMapKinds) == DClientRules::addressMapCount);

} // namespace

class ClientRulesTest : public LoadingContextTest {};

TEST_F(ClientRulesTest, KeepsWhatItWasGivenAndWhatTheReadersSet) {
  EXPECT_EQ(rules_.path(), HString(tables_.path().string()));
  EXPECT_EQ(rules_.errorGroups(), &errorGroups_);
  EXPECT_EQ(rules_.errorGroupsCorrespondingFileName(), &errorGroupFiles_);
  EXPECT_EQ(rules_.exitReport(), &exitReport_);
  EXPECT_EQ(rules_.overrideErrorMessageReport(), &overrideReport_);
  EXPECT_EQ(rules_.codewordUsageReport(), &codewordUsageReport_);
  EXPECT_EQ(rules_.fieldUnusedReport(), &fieldUnusedReport_);
  EXPECT_EQ(rules_.codewordUnusedReport(), &codewordUnusedReport_);
  EXPECT_EQ(rules_.defaultUnusedReport(), &defaultUnusedReport_);
  EXPECT_EQ(rules_.characterSetUnusedReport(), &characterSetUnusedReport_);
  EXPECT_EQ(rules_.rules(), rootRules_);

  // Each pair of setter and getter is called through member pointers. All strings are set, from
  // "value1" to "value9", before the first is read back, so two setters writing to the same member
  // would show.
  struct {
    void (DClientRules::*set)(const HString&);
    HString (DClientRules::*get)() const;
  } strings[] = {
      {&DClientRules::setApplication, &DClientRules::application},
      {&DClientRules::setCodeWordCategory, &DClientRules::codeWordCategory},
      {&DClientRules::setFieldCategory, &DClientRules::fieldCategory},
      {&DClientRules::setMessageCategory, &DClientRules::messageCategory},
      {&DClientRules::setMessageType, &DClientRules::messageType},
      {&DClientRules::setVersion, &DClientRules::version},
      {&DClientRules::setRelease, &DClientRules::release},
      {&DClientRules::setFieldName, &DClientRules::fieldName},
      {&DClientRules::setOption, &DClientRules::option},
  };
  for (auto& s : strings) EXPECT_TRUE((rules_.*s.get)().isEmpty());
  int n = 0;
  for (auto& s : strings) (rules_.*s.set)(HString("value") + HString(++n));
  n = 0;
  for (auto& s : strings)
    EXPECT_EQ((rules_.*s.get)(), HString("value") + HString(++n)) << "each string is its own";

  // Entering the same table twice leaves one entry.
  rules_.loadedTables().insert("7CHARSET1STAMP0000001");
  rules_.loadedTables().insert("7CHARSET1STAMP0000001");
  EXPECT_EQ(rules_.loadedTables().size(), 1u);
  rules_.loadingMessageCategories().addAsLast("SWIFTC1");
  EXPECT_EQ(rules_.loadingMessageCategories().lastElement(), "SWIFTC1");
  EXPECT_TRUE(rules_.loadingFieldCategories().isEmpty());
}

TEST_F(ClientRulesTest, StringsArePooledAcrossTheLoad) {
  HString text = RuleRecordBuilder().text("ABC").text("ABC").lines({"one", "two"}).str();
  int position = 1;
  CBuffer* first = rules_.extractString(text, position);
  CBuffer* second = rules_.extractString(text, position);
  EXPECT_EQ(first, second);
  // Strings read from the rule text and strings asked for directly come from the same pool, so
  // equal texts can be compared by pointer.
  EXPECT_EQ(rules_.getString("ABC"), first);
  CBuffer* lines = rules_.extractMultiLineString(text, position);
  EXPECT_EQ(HString(*lines), "one\r\ntwo\r\n");
  EXPECT_EQ(position, int(text.length()) + 1);
}

// The first occurrence of a sub-rule is read in place and registered before its record; a later
// occurrence of the same text is resolved to that object and its field skipped.
TEST_F(ClientRulesTest, SharingProtocolBuildsARepeatedSubRuleOnce) {
  RuleRecordBuilder list = integerList({1, 2});
  // Each shared field is a five-digit length followed by the record. The first two are identical,
  // while the third differs only in its content, which is enough to make it a rule of its own.
  HString text = RuleRecordBuilder().shared(list).shared(list).shared(integerList({3})).str();
  HString error;
  int position = 1;

  CIntegerList* first = nullptr;
  ASSERT_EQ(extractSharedRule(first, "IdIntegerList", text, position, error, rules_), 1);
  EXPECT_EQ(position, 5 + 18 + 1);
  ASSERT_EQ(first->count(), 2);
  EXPECT_EQ(reinterpret_cast<char*>(first), block_.data())
      << "the list is the first thing in the arena";
  // The registered key includes the length field, "00018" ahead of the 18 characters of the
  // record.
  EXPECT_EQ(rules_.getDumpedRuleForAddress("IdIntegerList", first), "00018013000020000100002");

  // Taken after the first build, so any allocation for the repeated rule would change it.
  std::uint32_t before = used();
  CIntegerList* second = nullptr;
  ASSERT_EQ(extractSharedRule(second, "IdIntegerList", text, position, error, rules_), 1);
  EXPECT_EQ(second, first);
  // Each of the two fields takes 5 + 18 = 23 characters, so the next one starts at 47.
  EXPECT_EQ(position, 2 * (5 + 18) + 1) << "the whole field is skipped";
  EXPECT_EQ(used(), before) << "nothing is built for a repeated sub-rule";

  CIntegerList* third = nullptr;
  ASSERT_EQ(extractSharedRule(third, "IdIntegerList", text, position, error, rules_), 1);
  EXPECT_NE(third, first);
  EXPECT_EQ(third->asString(), "3");
  EXPECT_EQ(position, int(text.length()) + 1);
  EXPECT_TRUE(error.isEmpty());
}

TEST_F(ClientRulesTest, FailingSubRuleStaysRegistered) {
  // The reader expects code 013. The record "01400000" has 8 characters, so the second field
  // starts at 5 + 8 + 1 = 14.
  RuleRecordBuilder wrong = RuleRecordBuilder("014").integer(0);
  HString text = RuleRecordBuilder().shared(wrong).shared(wrong).str();
  HString error;
  int position = 1;
  CIntegerList* list = nullptr;
  EXPECT_EQ(extractSharedRule(list, "IdIntegerList", text, position, error, rules_), 0);
  // The pointer is set although the call failed, so the caller has to test the result and not the
  // pointer.
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(position, 6) << "the failing record is not consumed";
  int second = 5 + 8 + 1;
  // The object is registered before its record is read, which is why a later occurrence finds the
  // unfinished list. Only the failing result tells that the load must stop.
  EXPECT_EQ(rules_.address("IdIntegerList", text, second, ""), list);
}

TEST_F(ClientRulesTest, EveryKindHasAMapOfItsOwn) {
  HString ruleText = integerList({7});
  // Only the addresses of these integers matter, as distinct marks for each kind; nothing is built
  // from the rule text.
  std::vector<int> objects(std::size(ownMapKinds));
  for (std::size_t i = 0; i < objects.size(); ++i)
    rules_.setAddress(ownMapKinds[i], ruleText, &objects[i], "");
  HString text = RuleRecordBuilder().shared(integerList({7})).str();
  // The same text is registered for every kind. If two kinds shared a map, the first entry would
  // stay and the later kind would find the object of the earlier one.
  for (std::size_t i = 0; i < objects.size(); ++i) {
    int position = 1;
    EXPECT_EQ(rules_.address(ownMapKinds[i], text, position, ""), &objects[i]) << ownMapKinds[i];
    EXPECT_EQ(position, int(text.length()) + 1);
    EXPECT_EQ(rules_.getDumpedRuleForAddress(ownMapKinds[i], &objects[i]), text) << ownMapKinds[i];
  }
}

TEST_F(ClientRulesTest, StringListsAreOneKindUnderBothNames) {
  HString text = RuleRecordBuilder().shared(RuleRecordBuilder("015").integer(1).text("A")).str();
  int position = 1;
  int object = 0;
  // The rule is registered without its length field, and the dump returns it with that field,
  // equal to the whole shared text.
  rules_.setAddress("IdHStringList", takeSharedRuleText(text, position), &object, "");
  position = 1;
  EXPECT_EQ(rules_.address("IdStringList", text, position, ""), &object);
  EXPECT_EQ(rules_.getDumpedRuleForAddress("IdStringList", &object), text);
  EXPECT_EQ(rules_.getDumpedRuleForAddress("IdHStringList", &object), text);
}

TEST_F(ClientRulesTest, UnknownKindNeverFindsNorRegisters) {
  RuleRecordBuilder list = integerList({1});
  HString text = RuleRecordBuilder().shared(list).shared(list).str();
  HString error;
  int position = 1;
  CIntegerList* first = nullptr;
  CIntegerList* second = nullptr;
  // A kind without a map still builds its object and moves the position on; it just loses the
  // sharing, so each occurrence takes arena space again. A misspelt kind therefore raises no
  // error.
  ASSERT_EQ(extractSharedRule(first, "IdRSCrossCheckList", text, position, error, rules_), 1);
  ASSERT_EQ(extractSharedRule(second, "IdRSCrossCheckList", text, position, error, rules_), 1);
  EXPECT_NE(first, second) << "every occurrence is built anew";
  EXPECT_EQ(rules_.getDumpedRuleForAddress("IdRSCrossCheckList", first), "");
  position = 1;
  // The rule was not filed under another kind either. A search that finds nothing leaves the
  // position alone, so the caller can go on to read the record in place.
  EXPECT_EQ(rules_.address("IdIntegerList", text, position, ""), nullptr);
  EXPECT_EQ(position, 1);
}

// Message layout entries are registered under one kind with the field address as extra text and
// found under another, which adds the extra text to the key.
TEST_F(ClientRulesTest, ExtraTextSeparatesMessageLayoutEntries) {
  HString ruleText = integerList({5});
  int a = 0, b = 0;
  // The extra text becomes part of the key, so the same rule can be registered twice with
  // different objects. Without it the second call would be ignored, as the first entry of a key
  // stays.
  rules_.setAddress("IdMessageControl", ruleText, &a, "@A");
  rules_.setAddress("IdMessageControl", ruleText, &b, "@B");
  rules_.setAddress("IdMessageMessageField", ruleText, &a, "@C");
  HString text = RuleRecordBuilder().shared(integerList({5})).str();
  int position = 1;
  EXPECT_EQ(rules_.address("IdMessageMessageField", text, position, "@A"), &a);
  position = 1;
  EXPECT_EQ(rules_.address("IdMessageMessageField", text, position, "@B"), &b);
  position = 1;
  EXPECT_EQ(rules_.address("IdMessageMessageField", text, position, "@C"), nullptr)
      << "nothing registers there";
  EXPECT_EQ(position, 1);
  // This kind registers with extra text but searches without it, so entries made with "@A" or "@B"
  // can only be found through IdMessageMessageField.
  EXPECT_EQ(rules_.address("IdMessageControl", text, position, "@A"), nullptr)
      << "extra text not in this key";
  // The extra text follows the rule without a separator, so the dump is the length, the record and
  // "@B".
  EXPECT_EQ(rules_.getDumpedRuleForAddress("IdMessageControl", &b), HString(text) + "@B");
  EXPECT_EQ(rules_.getDumpedRuleForAddress("IdMessageMessageField", &b), "");
}

TEST_F(ClientRulesTest, BlankLengthSearchesTheEmptyKey) {
  int object = 0;
  rules_.setAddress("IdCheck", "", &object, "");
  // Five blanks count as length 0, so the search is for an empty rule, and only the length field
  // is skipped: position 1 becomes 6.
  HString text("     rest");
  int position = 1;
  EXPECT_EQ(rules_.address("IdCheck", text, position, ""), &object);
  EXPECT_EQ(position, 6);
  // A negative length finds nothing and moves nothing; it must not be used to step back in the
  // text.
  HString negative("-0003abc");
  position = 1;
  EXPECT_EQ(rules_.address("IdCheck", negative, position, ""), nullptr);
  EXPECT_EQ(position, 1);
}

TEST_F(ClientRulesTest, FieldPastTheEndReadsAsBlanks) {
  int object = 0;
  rules_.setAddress("IdCheck", "013  ", &object, "");
  // The length says 5 but only "013" is left, so two blanks fill it up to the registered "013  ".
  // The position still moves by the full 5 + 5 to 11, beyond the end of the 8 characters.
  HString text("00005013");
  int position = 1;
  EXPECT_EQ(rules_.address("IdCheck", text, position, ""), &object);
  EXPECT_EQ(position, 11);
}

TEST(PreviousRuleListTest, FirstEntryOfAKeyStaysAndNamesAreEmpty) {
  int first = 0, second = 0;
  DPreviousRuleList map;
  EXPECT_TRUE(map.add(DPreviousRule("00003abc", &first, "")));
  // add() reports a key that is already there with false and keeps the old address, so the object
  // registered first goes on being shared.
  EXPECT_FALSE(map.add(DPreviousRule("00003abc", &second, "other")));
  EXPECT_TRUE(map.add(DPreviousRule("00003abd", &first, "")));
  EXPECT_EQ(map.numberOfElements(), 2u);
  EXPECT_EQ(map.address("00003abc"), &first);
  EXPECT_EQ(map.address("00003abx"), nullptr);
  // An empty name comes back for a known key and a missing one alike, so it cannot be used to test
  // whether a key exists; address() can, as it returns null.
  EXPECT_EQ(map.name("00003abc"), "");
  EXPECT_EQ(map.name("missing"), "");
  // One address may stand under several keys. The reverse search returns the lowest, "00003abc"
  // ahead of "00003abd", and an empty text for an address that was never stored.
  EXPECT_EQ(map.getDumpedRuleForAddress(&first), "00003abc") << "first in key order";
  EXPECT_EQ(map.getDumpedRuleForAddress(&second), "");
  DPreviousRuleList copy(map);
  EXPECT_EQ(copy.address("00003abd"), &first);
}
