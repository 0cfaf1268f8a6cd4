// Network ids: lookups by halving, rule kinds, alias groups and the faults of the table.
#include "FieldRecords.h"
#include "NetFixture.h"

#include <kytnet/DataAreaNet.h>
#include <kytnet/NetworkId.h>

#include <kytprim/RecordRegistry.h>

namespace {

using namespace nettest;

// The smallest complete subfield rule: not fixed, so an empty shared separation list takes the
// place of the fixed-length values. The order of the values must match what the subfield rule
// reader expects, even for those left empty.
RuleRecordBuilder subfieldRule(const HString& start) {
  RuleRecordBuilder b("011");
  b.text(start).text("").raw("3").boolean(false);
  b.shared(RuleRecordBuilder("100").integer(0));
  b.boolean(false).record(checkList()).text("").record(condition({})).integer(0).lines({});
  return b;
}

// Kind 2 is the subfield rule. The defaults let a table row give just the id; the start separator
// serves to tell one rule from another.
struct Id {
  HString id;
  int kind = 2;
  bool alias = false;
  HString start = "/";
};

// Ids are written in the order given, without sorting, so a case can produce a table that is out
// of order. In a group the first member is the one that brings the rule.
RuleRecordBuilder idList(const std::vector<Id>& ids,
                         const std::vector<std::vector<HString>>& groups) {
  RuleRecordBuilder r("531");
  r.integer(static_cast<int>(ids.size()));
  for (const Id& id : ids) {
    r.code("530").text(id.id).integer(id.kind).boolean(id.alias);
    // An alias has no rule record of its own, and kinds other than 2 get none here. Writing one
    // anyway would shift everything that follows in the record.
    if (!id.alias && id.kind == 2) r.record(subfieldRule(id.start));
  }
  r.integer(static_cast<int>(groups.size()));
  for (const auto& group : groups) {
    r.code("532").integer(static_cast<int>(group.size()));
    for (const HString& member : group) r.text(member);
  }
  return r;
}

class NetworkIdTest : public NetTest {};

TEST_F(NetworkIdTest, LookupsFindEveryIdAndNothingElse) {
  const struct {
    const char* name;
    // Sizes 0 to 5 cover even and odd splits of the halving search as well as the empty list.
    std::vector<Id> ids;
  } lists[] = {
      {"empty", {}},
      {"one", {{"B"}}},
      {"three", {{"B"}, {"D"}, {"F"}}},
      {"four", {{"B"}, {"D"}, {"F"}, {"H"}}},
      {"five", {{"B"}, {"D"}, {"F"}, {"H"}, {"J"}}},
  };
  for (const auto& l : lists) {
    SCOPED_TRACE(l.name);
    CNetworkIdList* list = read<CNetworkIdList>(idList(l.ids, {}));
    ASSERT_NE(list, nullptr);
    for (const Id& id : l.ids) {
      EXPECT_EQ(list->containsElementWithKey(id.id), 1) << id.id.std();
      ASSERT_NE(list->elementWithKey(id.id), nullptr);
      EXPECT_EQ(list->elementWithKey(id.id)->id(), id.id);
      ASSERT_NE(list->elementWithKey(id.id)->subfieldNet(), nullptr);
    }
    // These fall before, between and behind the ids of the lists. "BB" begins like "B" and sorts
    // right behind it, so a comparison of the first character alone would find it wrongly.
    for (const char* missing : {"A", "C", "E", "G", "I", "K", "", "BB"}) {
      EXPECT_EQ(list->containsElementWithKey(missing), 0) << missing;
      EXPECT_EQ(list->elementWithKey(missing), nullptr) << missing;
    }
  }
}

TEST_F(NetworkIdTest, AliasesShareTheRuleObject) {
  // The ids have to be sorted, so "ALIAS" is read before "MAIN" has a rule. The link can be made
  // once the groups behind the ids are known.
  CNetworkIdList* list = read<CNetworkIdList>(idList(
      {{"ALIAS", 2, true}, {"MAIN", 2, false, ":"}, {"OTHER", 2, true}, {"ZONE", 2, false, ";"}},
      {{"MAIN", "ALIAS", "OTHER"}, {"ZONE"}}));
  ASSERT_NE(list, nullptr);
  const CSubfieldNet* main = list->elementWithKey("MAIN")->subfieldNet();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->startSeparator(), HString(":"));
  // The pointers are compared: an alias answers the very same rule object, not an equal copy.
  EXPECT_EQ(list->elementWithKey("ALIAS")->subfieldNet(), main);
  EXPECT_EQ(list->elementWithKey("OTHER")->subfieldNet(), main);
  EXPECT_EQ(list->elementWithKey("ZONE")->subfieldNet()->startSeparator(), HString(";"))
      << "a group of one changes nothing";
}

TEST_F(NetworkIdTest, OtherKindsReadNoRule) {
  CNetworkIdList* list = read<CNetworkIdList>(idList({{"A", 7}, {"B", 2}}, {}));
  ASSERT_NE(list, nullptr);
  EXPECT_FALSE(list->elementWithKey("A")->hasRule());
  EXPECT_EQ(list->elementWithKey("A")->subfieldNet(), nullptr);
  // The id behind the one without a rule is still read correctly, which shows that the reader took
  // nothing for kind 7.
  EXPECT_EQ(list->elementAtPosition(2)->ruleKind(), 2);
}

TEST_F(NetworkIdTest, DataAreaRulesAreReadByTheirOwnKind) {
  // "A" brings the rule passed in, and "B" is its alias through one group of two, so a single
  // record shows both the reading and the sharing for kind 1.
  auto ids = [](const RuleRecordBuilder& rule) {
    RuleRecordBuilder r("531");
    r.integer(2).code("530").text("A").integer(1).boolean(false).record(rule);
    r.code("530")
        .text("B")
        .integer(1)
        .boolean(true)
        .integer(1)
        .code("532")
        .integer(2)
        .text("A")
        .text("B");
    return r;
  };
  CNetworkIdList* list = read<CNetworkIdList>(ids(areaRule({.start = ";"})));
  ASSERT_NE(list, nullptr);
  ASSERT_NE(list->elementWithKey("A")->dataAreaNet(), nullptr);
  EXPECT_EQ(list->elementWithKey("A")->dataAreaNet()->startOfDataAreaSeparator(), HString(";"));
  EXPECT_EQ(list->elementWithKey("B")->dataAreaNet(), list->elementWithKey("A")->dataAreaNet());
  EXPECT_EQ(list->elementWithKey("A")->subfieldNet(), nullptr) << "read by its own kind only";

  read<CNetworkIdList>(ids(RuleRecordBuilder("004")), 0);
  EXPECT_TRUE(error_.isEmpty()) << "a damaged rule fails the record for its holder to report";
}

TEST_F(NetworkIdTest, TableFaultsAreLoadErrors) {
  const struct {
    const char* name;
    RuleRecordBuilder record;
    const char* error;
  } cases[] = {
      {"ids out of order", idList({{"B"}, {"A"}}, {}), "E9412 A B"},
      {"the same id twice", idList({{"B"}, {"B"}}, {}), "E9412 B B"},
      {"group names a missing id first", idList({{"A"}, {"B", 2, true}}, {{"X", "B"}}), "E9413 X"},
      {"group names a missing alias", idList({{"A"}}, {{"A", "X"}}), "E9413 X"},
      {"alias in no group", idList({{"A"}, {"B", 2, true}}, {}), "E9414 B"},
      {"alias of an alias without rule", idList({{"A", 2, true}, {"B", 2, true}}, {{"A", "B"}}),
       "E9414 A"},
      {"wrong list code", RuleRecordBuilder("530"), ""},
      {"wrong id code", RuleRecordBuilder("531").integer(1).code("533").text("A"), ""},
      {"wrong group code", RuleRecordBuilder("531").integer(0).integer(1).code("533").integer(0),
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    read<CNetworkIdList>(c.record, 0);
    EXPECT_EQ(error_, HString(c.error));
  }
}

TEST_F(NetworkIdTest, FailingRuleRecordFailsTheList) {
  RuleRecordBuilder r("531");
  // The rule should start with code 011. The list fails as a whole instead of keeping an id whose
  // rule could not be read.
  r.integer(1).code("530").text("A").integer(2).boolean(false).code("012");
  read<CNetworkIdList>(r, 0);
}

} // namespace

namespace {

// The kinds are looked up by name at run time, so this shows that their registration is linked in
// and spelled as expected.
TEST(NetRecordKinds, TheRegistryReadsTheNetworkRules) {
  for (const char* name : {"CSeparationList", "CSubfieldNet", "CNetworkIdList"})
    EXPECT_NE(findRecordKind(name), nullptr) << name;
}

} // namespace
