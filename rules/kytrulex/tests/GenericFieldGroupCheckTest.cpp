// The message check of generic fields over the tests' own tables (tests/qualifiers/generic.yaml)
// and the compiled ones: each field's occurrences within each occurrence of its enclosing
// repeatable sequences, the error, its text and where it stands.
#include "RuleExitFixture.h"

#include <kytrulex/DGroupFound.h>
#include <kytrulex/DQualifier.h>
#include <kytrulex/QualifierTableSet.h>

#include <kytprim/Literals.h>

#include <kytprim/KytAPIMPMessageError.h>

#include <string>
#include <vector>

// Each test writes a message's fields into a RecordingProcessing, runs the qualifier check over it
// and compares the collected errors with expected lines. The helpers share one notation:
// putOccurrences turns entries such as "SEME/C" into fake fields with their sequence levels, and
// shown turns the errors back into "address: text" lines. The type, the sequence numbers and the
// occurrences have to be put before the check runs. Most tests use the tests' own table set
// through checked, one uses the compiled tables, and the last exercises the record and set of
// groups found without a message.
extern const DQualifierTableSet kytGenericQualifierTables;

namespace {

using namespace rulex_test;

// The tests' own tables, passed explicitly to qualifier_tables. DQualifier::checkMessage takes no
// table set, so the test of the beneficial owner does not depend on this one.
const DQualifierTableSet& generic = kytGenericQualifierTables;

// The occurrences of a field ("SW20 1") in a repeatable sequence of its own, each written
// "QUALIFIER/letter", within the occurrence of the enclosing sequences that enclosing chooses
// ("2"; empty at the top). rs is the number of the field's own sequence.
void putOccurrences(RecordingProcessing& fake, const std::string& field, int rs,
                    const std::string& enclosing, const std::vector<std::string>& occurrences) {
  // The count is put even when the list is empty, so a sequence with zero occurrences is stated
  // rather than left out.
  fake.putOccurrences(rs, enclosing, static_cast<int>(occurrences.size()));
  for (std::size_t i = 0; i < occurrences.size(); ++i) {
    // Levels count from 1 and the field's own sequence comes last: enclosing "2" with i = 0 gives
    // " [2,1]", while an empty enclosing gives " [1]".
    const std::string levels =
        " [" + (enclosing.empty() ? "" : enclosing + ",") + std::to_string(i + 1) + "]";
    const std::string& occurrence = occurrences[i];
    // With no slash, find returns npos and substr(0, npos) keeps the whole text, so "SEME" puts a
    // qualifier without a letter option. "/C" puts an empty qualifier with letter C.
    const std::size_t slash = occurrence.find('/');
    fake.put("KytMPBody " + field + " 0 1 1" + levels, occurrence.substr(0, slash));
    if (slash != std::string::npos)
      fake.putLetterOption(field + levels, occurrence.substr(slash + 1));
  }
}

// "address: text" of each error, the address as the tests write it with its occurrences.
std::vector<std::string> shown(const KytAPIMPMessageErrorList& errors) {
  // substr(10) drops "KytMPBody " (nine letters and a blank), which leaves addresses such as "SW20
  // 1 0 1 1 [2]". The mark " (hidden)" is added when the reference is not to be displayed, so an
  // expected line without it also asserts that the reference is shown.
  std::vector<std::string> lines;
  for (const KytAPIMPMessageError& error : errors) {
    const KytAPIFieldReference at = error.fieldReference();
    lines.push_back(addressOf("KytMPBody", at).substr(10) + rsLevelsOf(at.RSLevel()) + ": " +
                    error.errorMessage().std() +
                    (error.displayFieldReference() ? "" : " (hidden)"));
  }
  return lines;
}

// Expected texts come from the same message catalogue as the real ones, so the cases pin the
// number and the inserts rather than the wording.
std::string text(int number, const std::vector<HString>& inserts = {}) {
  return getErrorMessage("kytswift", number, inserts).std();
}

// Text 2618 with the location after its prefix.
std::string missing(int group, const std::string& location) {
  // The prefix "KYT2618E:" is nine characters long, so the location goes in right after the colon.
  // It has to bring its own trailing blank, as "Sequence A " does, because none is added here.
  const std::string plain = text(2618, {HString(group)});
  return plain.substr(0, 9) + location + plain.substr(9);
}

std::vector<std::string> checked(RecordingProcessing& fake) {
  KytAPIMPMessageErrorList errors;
  qualifier_tables::checkMessage(generic, fake.processing(), "KytMPBody", errors);
  return shown(errors);
}

// An error for a surplus qualifier stands at the occurrence that goes too far, such as [2] for the
// second SEME. An error for a missing group stands at [1] with zeros for the data area and
// subfield. An occurrence that ends the field also suppresses the missing-group error: XXXX alone
// gives an empty list although group 1 was not found.
TEST(GenericFieldGroupCheck, TheQualifiersOfAFieldInItsOwnSequence) {
  struct Case {
    const char* name;
    const char* type;
    const char* field;
    std::vector<std::string> occurrences;
    std::vector<std::string> expected;
  } cases[] = {
      {"mandatory and optional group", "307", "SW20 1", {"SEME/C", "FXCR/C"}, {}},
      {"the optional group first", "307", "SW20 1", {"FXCR/C", "SEME/C"}, {}},
      {"a group used twice",
       "307",
       "SW20 1",
       {"SEME/C", "SEME/C"},
       {"SW20 1 0 1 1 [2]: " + text(2617, {"SEME", "1"})}},
      {"the mandatory group missing",
       "307",
       "SW20 1",
       {"FXCR/C"},
       {"SW20 1 0 0 0 [1]: " + missing(1, "Sequence A ")}},
      {"no occurrence of the field", "307", "SW20 1", {}, {}},
      {"an unlisted qualifier ends the field", "307", "SW20 1", {"XXXX/C"}, {}},
      {"and stops what would follow", "307", "SW20 1", {"FXCR/C", "XXXX/C", "FXCR/C"}, {}},
      {"a letter its entry lacks ends the field", "307", "SW20 1", {"SEME/A", "SEME/C"}, {}},
      {"no letter option ends the field", "307", "SW20 1", {"SEME"}, {}},
      {"an empty qualifier ends the field", "307", "SW20 1", {"/C", "FXCR/C"}, {}},
      // Two qualifiers of one group.
      {"two of one group",
       "500",
       "SW90 1",
       {"INDC/A", "MRKT/B", "INDC/A"},
       {"SW90 1 0 1 1 [2]: " + text(2661)}},
      {"one of the group twice", "500", "SW90 1", {"INDC/A", "INDC/B", "INDC/A"}, {}},
      // The release and issue dates of 587 and 588 may stand together, at most two.
      {"587 both dates", "587", "SW98 2", {"ISSU/A", "RELD/A"}, {}},
      {"587 a third date",
       "587",
       "SW98 2",
       {"ISSU/A", "RELD/A", "RELD/A"},
       {"SW98 2 0 1 1 [3]: " + text(2617, {"RELD", "2"})}},
      {"588 both dates", "588", "SW98 2", {"RELD/A", "ISSU/A"}, {}},
      {"588 a third date",
       "588",
       "SW98 2",
       {"RELD/A", "ISSU/A", "ISSU/A"},
       {"SW98 2 0 1 1 [3]: " + text(2617, {"ISSU", "2"})}},
      {"the same table at another position",
       "587",
       "SW98 1",
       {"ISSU/A", "RELD/A"},
       {"SW98 1 0 1 1 [2]: " + text(2661)}},
  };
  for (const Case& c : cases) {
    RecordingProcessing fake;
    fake.putMessageType(c.type);
    // Number 7 is the field's only sequence, so nothing encloses it and the levels in the expected
    // addresses have one entry. The same number has to go to putOccurrences, or the counted
    // sequence would not be the reported one.
    fake.putRSNumbers(c.field, {7});
    putOccurrences(fake, c.field, 7, "", c.occurrences);
    EXPECT_EQ(checked(fake), c.expected) << c.name;
  }
}

// Groups are counted afresh in each occurrence of B1: PTYA in occurrences 1 and 2 is no
// repetition, but twice within occurrence 3 is an error at [3,2]. An unlisted qualifier ends only
// its own occurrence, so XXXX in the second leaves the third still checked.
TEST(GenericFieldGroupCheck, TheFieldIsCheckedInEachOccurrenceOfItsEnclosingSequence) {
  struct Case {
    const char* name;
    std::vector<std::vector<std::string>> occurrences; // of SW95 per occurrence of B1
    std::vector<std::string> expected;
  } cases[] = {
      {"each occurrence misses the mandatory group",
       {{"PTYB/P"}, {"PTYB/Q", "XXXX/P"}, {"PTYB/R"}},
       {"SW95 1 0 0 0 [1,1]: " + missing(1, "Sequence B1 occurrence 1 "),
        "SW95 1 0 0 0 [3,1]: " + missing(1, "Sequence B1 occurrence 3 ")}},
      {"three errors, one per occurrence",
       {{"PTYB/P"}, {"PTYB/Q"}, {"PTYB/R"}},
       {"SW95 1 0 0 0 [1,1]: " + missing(1, "Sequence B1 occurrence 1 "),
        "SW95 1 0 0 0 [2,1]: " + missing(1, "Sequence B1 occurrence 2 "),
        "SW95 1 0 0 0 [3,1]: " + missing(1, "Sequence B1 occurrence 3 ")}},
      {"an occurrence without the field",
       {{"PTYB/P"}, {}, {"PTYA/P", "PTYB/P"}},
       {"SW95 1 0 0 0 [1,1]: " + missing(1, "Sequence B1 occurrence 1 ")}},
      {"the groups count per occurrence",
       {{"PTYA/P", "PTYB/P"}, {"PTYB/P", "PTYA/P"}, {"PTYA/P", "PTYA/Q"}},
       {"SW95 1 0 1 1 [3,2]: " + text(2617, {"PTYA", "1"})}},
  };
  for (const Case& c : cases) {
    RecordingProcessing fake;
    fake.putMessageType("307");
    // The numbers run from the outside in: 3 is the enclosing B1 and 4 the field's own sequence.
    // An address [3,1] therefore means the third B1 and the first occurrence of 4 within it.
    fake.putRSNumbers("SW95 1", {3, 4});
    fake.putOccurrences(3, "", static_cast<int>(c.occurrences.size()));
    for (std::size_t o = 0; o < c.occurrences.size(); ++o)
      putOccurrences(fake, "SW95 1", 4, std::to_string(o + 1), c.occurrences[o]);
    EXPECT_EQ(checked(fake), c.expected) << c.name;
  }
}

// The wording is spelled out here because the other tests build their expected text with missing,
// which reads the same catalogue and would follow a change of it.
TEST(GenericFieldGroupCheck, TheTextOfAMissingGroupNamesItsSequence) {
  RecordingProcessing fake;
  fake.putMessageType("307");
  fake.putRSNumbers("SW20 1", {7});
  putOccurrences(fake, "SW20 1", 7, "", {"FXCR/C"});
  KytAPIMPMessageErrorList errors;
  qualifier_tables::checkMessage(generic, fake.processing(), "KytMPBody", errors);
  // This has to be an ASSERT, since firstElement below needs an element to be there.
  ASSERT_EQ(errors.numberOfElements(), 1u);
  EXPECT_EQ(errors.firstElement().errorMessage().std(),
            "KYT2618E:Sequence A has no occurrence of the field with a qualifier of the mandatory "
            "qualifier group 1.");
  EXPECT_EQ(errors.firstElement().displayFieldReference(), 1);
}

TEST(GenericFieldGroupCheck, OnlyTablesForTheMessageCheckAreQueried) {
  RecordingProcessing fake;
  fake.putMessageType("307");
  // The indicators' table serves the subfield checks only: two of its group pass here.
  fake.putRSNumbers("SW22 1", {8});
  // CRTR and APER would be an error if this table were checked for groups, so the empty result has
  // something to prove.
  putOccurrences(fake, "SW22 1", 8, "", {"CRTR/H", "APER/H"});
  EXPECT_EQ(checked(fake), std::vector<std::string>{});
  // The comparison fixes order and repetition: SW20 is queried twice, then SW95 twice, and SW22
  // does not appear. A change that queries more or less often fails here even if the errors stay
  // the same.
  EXPECT_EQ(fake.queries,
            (std::vector<std::string>{"KytMPBody SW20 1 0 0 0", "KytMPBody SW20 1 0 0 0",
                                      "KytMPBody SW95 1 0 0 0", "KytMPBody SW95 1 0 0 0"}));
  // The message type is the single read, so the qualifiers put for SW22 were not looked at either.
  EXPECT_EQ(fake.reads, std::vector<std::string>{"KytMPBody message 0 0 0 0"});
}

TEST(GenericFieldGroupCheck, AReportWithFewerSequencesThanLevelsIsNotReadPast) {
  // A repeatable table whose field the report puts in no sequence: the field is counted as it
  // stands, and at the top of the part no sequence encloses it.
  {
    // SW20 is put without levels and gets no sequence numbers. FXCR alone leaves the mandatory
    // group missing in the first test, where the field has sequence 7, but here no error is
    // expected.
    RecordingProcessing fake;
    fake.putMessageType("307");
    fake.putRSNumbers("SW95 1", {});
    fake.put("KytMPBody SW20 1 0 1 1", "FXCR");
    fake.putLetterOption("SW20 1", "C");
    EXPECT_EQ(checked(fake), std::vector<std::string>{});
    // No query for a sequence's occurrences may be made, because the report gave no number to ask
    // with.
    for (const std::string& query : fake.queries) EXPECT_EQ(query.find(" rs "), std::string::npos);
  }
  // One number for the level chosen: the occurrence chosen is checked once, however many the
  // sequence holds, and the error stands at it.
  struct Case {
    const char* name;
    const char* qualifier;
    std::vector<std::string> expected;
  } cases[] = {
      {"a qualifier of the mandatory group", "PTYA", {}},
      {"the mandatory group missing",
       "PTYB",
       {"SW95 1 0 0 0 [2]: " + missing(1, "Sequence B1 occurrence 2 ")}},
  };
  for (const Case& c : cases) {
    RecordingProcessing fake;
    fake.putMessageType("307");
    fake.putRSNumbers("SW95 1", {3});
    fake.putOccurrences(3, "", 3);
    fake.put("KytMPBody SW95 1 0 1 1 [2]", c.qualifier);
    fake.putLetterOption("SW95 1 [2]", "P");
    int count = 0;
    const DQualifierFieldTable* fields =
        qualifier_tables::connectToMessageTable(generic, "307", count);
    // The index 4 relies on the order of the tables for type 307. The assertion stops the test if
    // that order changes, before another field's qualifier table is used.
    ASSERT_EQ(std::string(fields[4].fieldName), "SW95");
    KytAPIFieldReference reference = fieldReference("SW95", 1, "0", 0);
    // One level and one number: level 2 already chooses the occurrence of sequence 3, which leaves
    // no number for a sequence of the field's own. With {3, 4}, as in the test above, number 4
    // would remain to be walked.
    reference.RSLevel().add(2);
    HSequence<int> numbers;
    numbers.add(3);
    KytAPIMPMessageErrorList errors;
    DQualifier::checkGenericFieldGroup(fake.processing(), "KytMPBody", errors, "B1", reference,
                                       *fields[4].qualifierTable, numbers);
    EXPECT_EQ(shown(errors), c.expected) << c.name;
    // One query at [2] shows that occurrences 1 and 3 were not visited, although sequence 3 was
    // put with three.
    EXPECT_EQ(fake.queries, std::vector<std::string>{"KytMPBody SW95 1 0 0 0 [2]"}) << c.name;
  }
}

TEST(GenericFieldGroupCheck, TheCompiledTablesOfTheBeneficialOwner) {
  struct Case {
    const char* name;
    std::vector<std::string> occurrences;
    std::vector<std::string> expected;
  } cases[] = {
      {"owner type, account and document", {"BENT/F", "ACCL/F", "DOCT/F"}, {}},
      {"owner type and recipient code", {"BENT/F", "RECT/F"}, {"SW22 1 0 1 1 [2]: " + text(2661)}},
      {"no owner", {"ACCL/F"}, {"SW22 1 0 0 0 [1]: " + missing(1, "Sequence B ")}},
      {"the account twice",
       {"BENT/F", "ACCL/F", "ACCL/F"},
       {"SW22 1 0 1 1 [3]: " + text(2617, {"ACCL", "1"})}},
  };
  for (const Case& c : cases) {
    RecordingProcessing fake;
    fake.putMessageType("574");
    fake.putRSNumbers("SW22 1", {5});
    putOccurrences(fake, "SW22 1", 5, "", c.occurrences);
    KytAPIMPMessageErrorList errors;
    // The type is taken from the message, not from the last argument: "ignored" still yields the
    // errors of 574.
    DQualifier::checkMessage(fake.processing(), "KytMPBody", errors, "ignored");
    EXPECT_EQ(shown(errors), c.expected) << c.name;
  }
  // The errors go after those already in the list; a type without tables adds none.
  RecordingProcessing fake;
  fake.putMessageType("103");
  KytAPIMPMessageErrorList errors;
  // An entry put in beforehand shows that the check does not clear the caller's list.
  errors.add(KytAPIMPMessageError(fieldReference("SW20"), "earlier", 1));
  DQualifier::checkMessage(fake.processing(), "KytMPBody", errors, "574");
  EXPECT_EQ(errors.numberOfElements(), 1u);
}

// RELD is added again after the constructor already took it and is still held once, and ISSU sorts
// before it although it was added later.
TEST(GenericFieldGroupCheck, AGroupFoundHoldsEachQualifierOnceInOrder) {
  DGroupFound found(2, "RELD");
  EXPECT_EQ(found.group, 2);
  EXPECT_EQ(found.count, 1);
  found.addQualifier("ISSU");
  found.addQualifier("RELD");
  std::vector<std::string> held;
  for (const HString& q : found.qualifiers) held.push_back(q.std());
  EXPECT_EQ(held, (std::vector<std::string>{"ISSU", "RELD"}));

  found.count = 3;
  DGroupFound copy(found);
  // The target starts with a different group, count and qualifier, so the assignment has to
  // replace all three; a leftover ZZZZ would fail the comparison below.
  DGroupFound other(5, "ZZZZ");
  other = found;
  for (const DGroupFound* record : {&copy, &other}) {
    EXPECT_EQ(record->group, 2);
    EXPECT_EQ(record->count, 3);
    EXPECT_EQ(record->qualifiers, found.qualifiers);
  }

  DGroupFoundSet set(100);
  EXPECT_TRUE(set.add(DGroupFound(2, "RELD")));
  // The group number is the key: a second record for group 2 is refused and the first one stays,
  // so its qualifier is still RELD. Group 1 comes first although it was added last.
  EXPECT_FALSE(set.add(DGroupFound(2, "ISSU")));
  EXPECT_TRUE(set.add(DGroupFound(1, "SEME")));
  EXPECT_EQ(set.firstElement().group, 1);
  EXPECT_EQ(set.elementWithKey(2).qualifiers.firstElement(), "RELD");
}

} // namespace
