// Field references: equality against same-field, assignment, and the customer form.
#include <kytprim/KytAPIFieldReference.h>

#include <kytprim/CustomerForms.h>

#include <gtest/gtest.h>

#include <functional>

namespace {

using Level = KytAPIFieldReference::MessageLevel;

// RSLevel() hands out the level's own list, so the numbers added here are part of the level that
// is returned. An empty rs, as in level(1, {}), gives a level that has a position but no
// repeatable-sequence levels.
Level level(int position, std::initializer_list<int> rs) {
  Level l;
  l.setPosition(position);
  for (int n : rs) l.RSLevel().add(n);
  return l;
}

// A field 50 in the second occurrence of a repeatable sequence, inside an imbedded message.
KytAPIFieldReference sample() {
  KytAPIFieldReference r;
  // The level of the imbedded message and the reference itself each have their own list of
  // sequence levels, and both hold the single value 2. The rows of the table below change one list
  // at a time, so a comparison that skips either of them is noticed.
  r.messageLevel().add(level(1, {2}));
  r.RSLevel().add(2);
  r.setName("50");
  r.setPosition(1);
  r.setDataArea(1);
  r.setSubfield("1");
  return r;
}

// One row of the table: change turns a second sample into the variant, and the two flags are the
// results expected of operator== and isSameFieldAs. Equality is the stricter of the two, so a row
// with equal set also has sameField set. Option, data area and subfield may differ within the same
// field; position, name and levels may not.
struct ComparisonCase {
  const char* what;
  std::function<void(KytAPIFieldReference&)> change;
  bool equal;
  bool sameField;
};

TEST(FieldReference, EqualityAndSameFieldOverATableOfChanges) {
  const ComparisonCase cases[] = {
      {"unchanged", [](KytAPIFieldReference&) {}, true, true},
      {"option letter of the same field", [](KytAPIFieldReference& r) { r.setOption(1); }, false,
       true},
      {"another data area", [](KytAPIFieldReference& r) { r.setDataArea(2); }, false, true},
      {"another subfield", [](KytAPIFieldReference& r) { r.setSubfield("2"); }, false, true},
      {"subfield alias against number", [](KytAPIFieldReference& r) { r.setSubfield("Currency"); },
       false, true},
      {"another position", [](KytAPIFieldReference& r) { r.setPosition(2); }, false, false},
      {"name differs in case only", [](KytAPIFieldReference& r) { r.setName("50a"); }, false,
       false},
      {"another RS occurrence", [](KytAPIFieldReference& r) { r.RSLevel().setToPosition(1, 3); },
       false, false},
      {"one more RS level", [](KytAPIFieldReference& r) { r.RSLevel().add(1); }, false, false},
      {"RS levels of the message level differ",
       [](KytAPIFieldReference& r) {
         // The sample holds 2 here. Writing 1 over it keeps both lists at the same length, so only
         // a comparison of the values inside the message level can tell the references apart.
         r.messageLevel().elementAtPosition(1).RSLevel().setToPosition(1, 1);
       },
       false, false},
      {"message level at another position",
       [](KytAPIFieldReference& r) { r.messageLevel().elementAtPosition(1).setPosition(2); }, false,
       false},
      {"one more message level",
       [](KytAPIFieldReference& r) { r.messageLevel().add(level(1, {})); }, false, false},
      {"no message level", [](KytAPIFieldReference& r) { r.messageLevel().removeAll(); }, false,
       false},
  };
  for (const ComparisonCase& c : cases) {
    // Both references are built anew for each row, so that a change made by one row cannot reach
    // the next. Only b is changed; a stays the plain sample.
    KytAPIFieldReference a = sample();
    KytAPIFieldReference b = sample();
    c.change(b);
    // Each comparison runs in both directions. One that walked only the levels of its left side
    // could miss the additional level of "one more RS level" when the shorter reference stands on
    // the left.
    EXPECT_EQ(a == b, c.equal) << c.what;
    EXPECT_EQ(b == a, c.equal) << c.what;
    EXPECT_EQ(a.isSameFieldAs(b), c.sameField) << c.what;
    EXPECT_EQ(b.isSameFieldAs(a), c.sameField) << c.what;
  }
}

TEST(FieldReference, NewReferencesAreEqualAndNamesAreCaseSensitive) {
  KytAPIFieldReference a, b;
  EXPECT_TRUE(a == b);
  EXPECT_TRUE(a.isSameFieldAs(b));
  EXPECT_EQ(a.position(), 0);
  EXPECT_EQ(a.option(), 0);
  EXPECT_EQ(a.dataArea(), 0);
  EXPECT_TRUE(a.name().isEmpty());
  EXPECT_TRUE(a.subfield().isEmpty());
  // The names differ only in the case of the first letter, with all other members still at their
  // initial values. That is enough to make both comparisons fail, so names must be given in the
  // exact case.
  a.setName("message");
  b.setName("Message");
  EXPECT_FALSE(a == b);
  EXPECT_FALSE(a.isSameFieldAs(b));
}

TEST(FieldReference, LevelListsOfDifferentLengthDiffer) {
  KytAPIFieldReference::MessageLevelList two, three;
  two.add(level(1, {1}));
  two.add(level(2, {}));
  // The shorter list is an exact beginning of the longer one: the first two levels agree and only
  // the third is additional. The result therefore depends on the number of levels being compared
  // as well as their contents.
  three = two;
  three.add(level(1, {}));
  EXPECT_FALSE(two == three);
  EXPECT_FALSE(three == two);
  EXPECT_TRUE(KytAPIFieldReference::MessageLevelList() == KytAPIFieldReference::MessageLevelList());
}

TEST(FieldReference, AssignmentReplacesEveryLevelOfTheTarget) {
  KytAPIFieldReference target;
  // The target starts with two message levels and two sequence levels, more than the source has.
  // Appending would leave three of each, and overwriting from the front would leave a second one
  // behind; only a full replacement ends with one.
  target.messageLevel().add(level(4, {1, 2}));
  target.messageLevel().add(level(5, {}));
  target.RSLevel().add(9);
  target.RSLevel().add(8);
  KytAPIFieldReference source = sample();
  target = source;
  EXPECT_TRUE(target == source);
  EXPECT_EQ(target.messageLevel().numberOfElements(), 1u);
  EXPECT_EQ(target.RSLevel().numberOfElements(), 1u);
}

TEST(FieldReference, SelfAssignmentKeepsTheValue) {
  KytAPIFieldReference r = sample();
  // The reference names the same object, so source and target of the assignment are one. An
  // assignment that emptied its target before copying would lose the levels here.
  KytAPIFieldReference& alias = r;
  r = alias;
  EXPECT_TRUE(r == sample());

  // The member lists and the single level have assignments of their own, which can be called
  // without going through the reference. Each one is therefore assigned to itself separately.
  KytAPIFieldReference::MessageLevelList levels = sample().messageLevel();
  KytAPIFieldReference::MessageLevelList& levelsAlias = levels;
  levels = levelsAlias;
  EXPECT_TRUE(levels == sample().messageLevel());

  Level one = level(3, {1, 2});
  Level& oneAlias = one;
  one = oneAlias;
  EXPECT_TRUE(one == level(3, {1, 2}));

  KytAPIFieldReferenceList list;
  // The two elements differ, so the checks below notice a lost element by the count and a
  // disturbed order by the value at position 1.
  list.add(sample());
  list.add(KytAPIFieldReference());
  KytAPIFieldReferenceList& listAlias = list;
  list = listAlias;
  ASSERT_EQ(list.numberOfElements(), 2u);
  EXPECT_TRUE(list.elementAtPosition(1) == sample());
}

TEST(FieldReference, ListAssignmentEmptiesTheTargetFirst) {
  KytAPIFieldReferenceList source, target;
  source.add(sample());
  // Two elements in the target against one in the source: the count of 1 afterwards shows that
  // neither old element is kept, where appending would give 3.
  target.add(KytAPIFieldReference());
  target.add(KytAPIFieldReference());
  target = source;
  ASSERT_EQ(target.numberOfElements(), 1u);
  EXPECT_TRUE(target.elementAtPosition(1) == sample());
}

TEST(FieldReference, RSLevelsOfALevelAndOfTheReferenceAreSeparate) {
  KytAPIFieldReference r;
  r.messageLevel().add(level(1, {}));
  r.RSLevel().add(7);
  // The 7 went into the list of the reference and must not appear in that of its message level.
  // Adding 3 to the level then tests the other direction: the reference still counts one value.
  EXPECT_TRUE(r.messageLevel().elementAtPosition(1).RSLevel().isEmpty());
  r.messageLevel().elementAtPosition(1).RSLevel().add(3);
  EXPECT_EQ(r.RSLevel().numberOfElements(), 1u);
}

TEST(FieldReference, CustomerMappingRoundTripsAndAppendsLevels) {
  const KytAPIFieldReference references[] = {KytAPIFieldReference(), sample()};
  for (const KytAPIFieldReference& original : references) {
    KytAPICustomerMessageProcessing::FieldReference customer =
        original.mapFieldReferenceToCustomer();
    KytAPIFieldReference back;
    // The mapping returns the object it was called on, so calls can be chained. The round trip
    // gives equality only because back is new and has no levels before the call.
    EXPECT_TRUE(&back.mapFieldReferenceFromCustomer(customer) == &back);
    EXPECT_TRUE(back == original);
  }

  KytAPIFieldReference original = sample();
  // The sample leaves the option at 0, which is also its initial value. Setting it to 1 makes a
  // forgotten copy of this member visible in the form.
  original.setOption(1);
  KytAPICustomerMessageProcessing::FieldReference customer = original.mapFieldReferenceToCustomer();
  ASSERT_EQ(customer.messageLevel.numberOfElements(), 1u);
  EXPECT_EQ(customer.messageLevel.elementAtPosition(1).position, 1);
  EXPECT_EQ(customer.messageLevel.elementAtPosition(1).RSLevel.elementAtPosition(1), 2);
  EXPECT_EQ(customer.name, HString("50"));
  EXPECT_EQ(customer.option, 1);
  EXPECT_EQ(customer.dataArea, 1);
  EXPECT_EQ(customer.subfield, HString("1"));

  KytAPIFieldReference onto;
  // Reading a form into a reference that already has levels appends to them: message level 7 stays
  // first and the one from the form follows, and the sequence levels become 5, 2. Name and the
  // like are replaced. A caller that wants just the contents of the form must start from a
  // reference without levels.
  onto.messageLevel().add(level(7, {}));
  onto.RSLevel().add(5);
  onto.mapFieldReferenceFromCustomer(customer);
  ASSERT_EQ(onto.messageLevel().numberOfElements(), 2u);
  EXPECT_EQ(onto.messageLevel().elementAtPosition(1).position(), 7);
  EXPECT_TRUE(onto.messageLevel().elementAtPosition(2) == level(1, {2}));
  ASSERT_EQ(onto.RSLevel().numberOfElements(), 2u);
  EXPECT_EQ(onto.RSLevel().elementAtPosition(1), 5);
  EXPECT_EQ(onto.RSLevel().elementAtPosition(2), 2);
  EXPECT_EQ(onto.name(), HString("50"));
}

// A form kept for the next call is written over: nothing of the reference before may show through.
TEST(FieldReference, ACustomerFormWrittenOverKeepsNothingOfTheReferenceBefore) {
  KytAPIFieldReference deep = sample();
  // With three message levels, two sequence levels and long texts, this reference leaves the most
  // behind in a form. Writing any of the others over it must shorten the lists at both depths and
  // replace the texts.
  deep.messageLevel().add(level(3, {4, 5}));
  deep.messageLevel().add(level(6, {7}));
  deep.RSLevel().add(9);
  deep.setName("a field name longer than a short string");
  deep.setOption(2);
  deep.setSubfield("a subfield name longer than a short string");
  KytAPIFieldReference shallow = sample();
  // The message level remains but its own list is empty. After the sample this keeps the number of
  // message levels at one, so the inner list has to be emptied although the outer one does not
  // change its length.
  shallow.messageLevel().elementAtPosition(1).RSLevel().removeAll();
  const KytAPIFieldReference references[] = {KytAPIFieldReference(), sample(), deep, shallow};
  // Four references give sixteen ordered pairs, among them each reference written over itself. The
  // order matters, as going from many levels to few is a different case from the way back.
  for (const KytAPIFieldReference& before : references)
    for (const KytAPIFieldReference& now : references) {
      KytAPICustomerMessageProcessing::FieldReference customer;
      assignCustomerForm(before, customer);
      assignCustomerForm(now, customer);
      // A new reference is needed for each pair, because reading the form appends levels and would
      // otherwise mix those of several pairs.
      KytAPIFieldReference back;
      back.mapFieldReferenceFromCustomer(customer);
      EXPECT_TRUE(back == now) << before.name() << " then " << now.name();
    }
}

} // namespace
