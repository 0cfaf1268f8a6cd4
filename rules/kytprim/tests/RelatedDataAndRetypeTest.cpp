// Related data and the retype list: union by name, lookup by reference, the retype check's errors.
#include <kytprim/DRelatedData.h>
#include <kytprim/DRetype.h>
#include <kytprim/KytAPIMPMessageError.h>

#include <testkit/RecordingCatalogue.h>
#include <testkit/ScopedEnv.h>

#include <gtest/gtest.h>

namespace {

// Every part except the position, fixed at 1, can be varied, so a test can make two references
// that differ in exactly one part.
KytAPIFieldReference field(const char* name, int dataArea, const char* subfield, int option = 0) {
  KytAPIFieldReference r;
  r.setName(name);
  r.setPosition(1);
  r.setDataArea(dataArea);
  r.setSubfield(subfield);
  r.setOption(option);
  return r;
}

// All items share data area 1 and subfield "1"; only the name, which is also the key and the
// field's name, and the value differ.
DRelatedDataList items(std::initializer_list<std::pair<const char*, const char*>> namesAndValues) {
  DRelatedDataList list;
  for (const auto& [name, value] : namesAndValues)
    list.add(DRelatedData(name, field(name, 1, "1"), value));
  return list;
}

TEST(RelatedData, UnionAddsOnlyNamesNotPresent) {
  DRelatedDataList target = items({{"A", "2"}, {"C", "3"}});
  target.unionWith(items({{"A", "1"}, {"B", "1"}, {"D", "4"}}));
  ASSERT_EQ(target.numberOfElements(), 4u);
  // A keeps its own value "2" over the incoming "1", and B lands between A and C: positions follow
  // the names' order, not the order of adding.
  const char* expected[][2] = {{"A", "2"}, {"B", "1"}, {"C", "3"}, {"D", "4"}};
  for (std::size_t i = 1; i <= 4; ++i) {
    EXPECT_EQ(target.elementAtPosition(i).name(), HString(expected[i - 1][0]));
    EXPECT_EQ(target.elementAtPosition(i).value(), HString(expected[i - 1][1]));
  }
  // Every name is already present, so a union with itself adds nothing. It also covers reading
  // from the very list that is being extended.
  target.unionWith(target);
  EXPECT_EQ(target.numberOfElements(), 4u);
}

TEST(RelatedData, AssignmentReplacesTheItemsAndSurvivesSelfAssignment) {
  DRelatedDataList target = items({{"X", "9"}});
  // Assignment replaces where unionWith merges, so X must be gone afterwards.
  target = items({{"A", "1"}, {"B", "2"}});
  ASSERT_EQ(target.numberOfElements(), 2u);
  EXPECT_FALSE(target.containsElementWithKey("X"));
  DRelatedDataList& alias = target;
  target = alias;
  EXPECT_EQ(target.numberOfElements(), 2u);
  EXPECT_EQ(target.elementWithKey("B").value(), HString("2"));

  DRelatedData item("N", field("20", 1, "1"), "v");
  DRelatedData& itemAlias = item;
  item = itemAlias;
  EXPECT_EQ(item.value(), HString("v"));
  EXPECT_TRUE(item.fieldReference() == field("20", 1, "1"));
}

// Positions count from 1, which leaves 0 free to mean that the reference is not in the list.
// Callers must test for 0 before using the result as a position.
TEST(Retype, PositionOfComparesTheWholeReference) {
  DRetypeList list;
  list.add(DRetype(field("20", 1, "1")));
  list.add(DRetype(field("32", 1, "2")));
  // The duplicate is deliberate: the list accepts it, and the search must stop at position 2, not
  // 3.
  list.add(DRetype(field("32", 1, "2")));
  struct Case {
    const char* what;
    KytAPIFieldReference reference;
    int position;
  };
  const Case cases[] = {
      {"first entry", field("20", 1, "1"), 1},
      {"twice in the list: the first", field("32", 1, "2"), 2},
      {"differs in its option", field("20", 1, "1", 1), 0},
      {"differs in its data area", field("20", 2, "1"), 0},
      {"differs in its subfield", field("20", 1, "2"), 0},
      {"not in the list", field("59", 1, "1"), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(list.positionOf(c.reference), c.position) << c.what;
  EXPECT_EQ(DRetypeList().positionOf(field("20", 1, "1")), 0);
}

TEST(Retype, AttemptCountStartsAtZeroAndIsCopied) {
  DRetype entry(field("20", 1, "1"));
  EXPECT_EQ(entry.attemptCount(), 0);
  entry.setAttemptCount(2);
  DRetypeList list;
  list.add(entry);
  DRetypeList copy;
  copy.add(DRetype(field("21", 1, "1")));
  // The copy starts with a different entry, so this shows both that old entries go and that the
  // attempt count of 2 travels with the new one.
  copy = list;
  ASSERT_EQ(copy.numberOfElements(), 1u);
  EXPECT_EQ(copy.elementAtPosition(1).attemptCount(), 2);
  DRetypeList& alias = copy;
  copy = alias;
  ASSERT_EQ(copy.numberOfElements(), 1u);
  DRetype& entryAlias = entry;
  entry = entryAlias;
  EXPECT_EQ(entry.attemptCount(), 2);
  EXPECT_TRUE(entry.reference() == field("20", 1, "1"));
}

TEST(Retype, CheckMessageRaisesOneErrorPerEntryWithDataAreaAndSubfield) {
  // Replaces the message texts with a form that decode can split into catalogue, number and
  // inserts, so the test does not depend on the wording.
  testkit::RecordingCatalogue catalogue({{"kytmp", {2150}}});
  KytAPIMPMessageErrorList errors;
  // An error from an earlier check is already there. checkMessage must append after it, which is
  // why the new errors are looked up from position 2.
  errors.add(KytAPIMPMessageError(field("59", 1, "1"), "earlier", 1));
  DRetypeList().checkMessage(errors);
  EXPECT_EQ(errors.numberOfElements(), 1u) << "an empty list adds nothing";

  DRetypeList list;
  list.add(DRetype(field("32", 2, "Currency")));
  list.add(DRetype(field("20", 1, "1")));
  list.checkMessage(errors);
  ASSERT_EQ(errors.numberOfElements(), 3u);
  struct Expected {
    KytAPIFieldReference reference;
    std::vector<std::string> inserts;
  };
  // The inserts are the data area as text, then the subfield. The field's name is not among them;
  // it reaches the user through the error's reference, which is why the display flag has to be 1.
  const Expected expected[] = {{field("32", 2, "Currency"), {"2", "Currency"}},
                               {field("20", 1, "1"), {"1", "1"}}};
  for (std::size_t i = 0; i < 2; ++i) {
    const KytAPIMPMessageError& error = errors.elementAtPosition(i + 2);
    EXPECT_TRUE(error.fieldReference() == expected[i].reference) << i;
    EXPECT_EQ(error.displayFieldReference(), 1) << i;
    auto raised = testkit::RecordingCatalogue::decode(error.errorMessage().std());
    ASSERT_TRUE(raised) << error.errorMessage().std();
    EXPECT_EQ(*raised, (testkit::RecordingCatalogue::Message{"kytmp", 2150, expected[i].inserts}))
        << i;
  }
}

TEST(Retype, TheInstalledTextNamesTheDataAreaAndSubfield) {
  // Takes DPATH out of play while the test runs, so a setting on the machine does not decide which
  // text is found.
  testkit::ScopedEnv noDpath("DPATH", nullptr);
  DRetypeList list;
  list.add(DRetype(field("32", 2, "Currency")));
  KytAPIMPMessageErrorList errors;
  list.checkMessage(errors);
  ASSERT_EQ(errors.numberOfElements(), 1u);
  HString text = errors.elementAtPosition(1).errorMessage();
  EXPECT_TRUE(text.startsWith("KYT2150E")) << text.std();
  // Checks the two inserts in their final wording, so a text that swapped or dropped one would
  // fail here although the recorded inserts above are right.
  EXPECT_TRUE(text.includes("data area 2, subfield Currency")) << text.std();
}

} // namespace
