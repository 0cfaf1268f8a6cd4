// The behaviour every message tree owes the layers above it, as a parameterised test suite: a
// test program includes this header once and instantiates the suite with a maker of its tree,
// the fake one and the real one alike:
//   INSTANTIATE_TEST_SUITE_P(Fake, MessageTreeContract, ::testing::Values(MessageTreeMaker{...}));
#pragma once

#include <testkit/MessageShape.h>
#include <testkit/MessageTree.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace testkit {

// Checks one set of behaviours against whatever MessageTree a maker supplies. Each test starts on
// a fresh tree built on contractShape(), addresses it with references from contractReference() and
// underLevel(), and compares the return value, the status and the report. The fixture keeps status
// and report as shared state that the next access overwrites, so an expectation has to stand
// directly behind the call it judges. Tables of refusals go through runCall(), which picks the
// access by enumerator. The expected numbers come from the items and bounds of contractShape(), so
// a change there has to be carried into the tests.
struct MessageTreeMaker {
  std::string name;
  // A tree created on the shape; a null shape asks for a tree that has no definition yet.
  std::function<std::unique_ptr<MessageTree>(std::shared_ptr<const MessageShape>)> make;
};

// GoogleTest prints a test's parameter through this operator, which it finds by argument-dependent
// lookup. It therefore has to stay in the namespace of MessageTreeMaker; otherwise a failure would
// show the raw bytes of the struct.
inline std::ostream& operator<<(std::ostream& out, const MessageTreeMaker& maker) {
  return out << maker.name;
}

// The message of the contract: a plain field, a field with option letters, a mandatory sequence,
// a repeatable sequence (at most 3) with a subfield-aliased field, a nested repeatable sequence
// (at most 2) and an imbedded message, an imbedded message at the top, and a field whose options
// may be left out.
inline std::shared_ptr<const MessageShape> contractShape() {
  using S = MessageShape;
  // The two imbedded definitions carry different message types, so that messageRule() can show
  // which one governs: IMB1 for the message at the top, IMB2 for the one inside the repeatable
  // sequence.
  auto imbeddedTop = std::make_shared<S>();
  imbeddedTop->messageType = "IMB1";
  imbeddedTop->items.push_back(S::field("21"));
  auto imbeddedInRS = std::make_shared<S>();
  imbeddedInRS->messageType = "IMB2";
  imbeddedInRS->items.push_back(S::field("72"));

  auto shape = std::make_shared<S>();
  shape->category = "SWIFTC1";
  shape->messageType = "103";
  shape->version = "01";
  shape->release = "02";
  auto& items = shape->items;
  // The trailing numbers are indexes into items, and the parent arguments below refer to them. An
  // item inserted in the middle shifts all later indexes. Field 71, for example, has parent 6,
  // whose parent is 4, so it needs two occurrence numbers.
  items.push_back(S::field("20")); // 0
  S::Item party = S::field("50");
  party.options = "AK";
  // The limit depends on the letter: data area 3 is refused under A but accepted under K. The
  // entry for no letter does not by itself permit data without one, because emptyOptionAllowed
  // stays false for this field.
  party.maximumDataAreas = {{"A", 2}, {"K", 4}, {"", 4}};
  items.push_back(party);                              // 1
  // A plain sequence adds no occurrence number. Field 23 inside it is addressed without RS levels,
  // just like a field at the top.
  items.push_back(S::sequence(1, -1, true));           // 2
  items.push_back(S::field("23", 1, 2));               // 3
  items.push_back(S::repeatableSequence(1, -1, 1, 3)); // 4
  S::Item amount = S::field("32", 1, 4);
  // Aliases and numbers name the same subfields: what is written to "Amount" is read back from
  // "2". Subfield "3" lies beyond this limit.
  amount.maximumSubfields = 2;
  amount.aliases = {{"Currency", 1}, {"Amount", 2}};
  items.push_back(amount);                            // 5
  // Positions count items of the same name over the whole definition, not per enclosing item, so
  // the nested repeatable sequence is number 2 although it is the only one inside number 1.
  items.push_back(S::repeatableSequence(2, 4, 0, 2)); // 6
  items.push_back(S::field("71", 1, 6));              // 7
  items.push_back(S::message(1, -1, imbeddedTop));    // 8
  items.push_back(S::message(2, 4, imbeddedInRS));    // 9
  S::Item beneficiary = S::field("59");
  beneficiary.options = "AF";
  beneficiary.emptyOptionAllowed = true;
  beneficiary.maximumDataAreas = {{"", 5}, {"A", 2}, {"F", 5}};
  items.push_back(beneficiary); // 10
  return shape;
}

// A reference to (name, position) with these occurrence numbers, data area 1 and subfield "1".
inline KytAPIFieldReference contractReference(const char* name, int position = 1,
                                              std::vector<int> rs = {}, int dataArea = 1,
                                              const char* subfield = "1") {
  // The option flag is left alone, so the reference addresses data; a caller that means the option
  // letter sets it afterwards. Occurrence numbers run from the outermost inwards: {2, 1} for field
  // 71 is nested occurrence 1 within outer occurrence 2.
  KytAPIFieldReference r;
  r.setName(name);
  r.setPosition(position);
  for (int n : rs) r.RSLevel().add(n);
  r.setDataArea(dataArea);
  r.setSubfield(subfield);
  return r;
}

// Works on its own copy and returns it with one more message level. Name and position then belong
// to the imbedded definition: field 72 under level 2 with {2} is the field 72 of imbedded message
// 2 in occurrence 2 of the repeatable sequence.
inline KytAPIFieldReference underLevel(KytAPIFieldReference r, int position,
                                       std::vector<int> rs = {}) {
  KytAPIFieldReference::MessageLevel level;
  level.setPosition(position);
  for (int n : rs) level.RSLevel().add(n);
  r.messageLevel().add(level);
  return r;
}

class MessageTreeContract : public ::testing::TestWithParam<MessageTreeMaker> {
protected:
  // GoogleTest constructs a new fixture for each test, so no data carries over from one test to
  // another. The maker must not return null here, since the helpers use the tree unchecked.
  void SetUp() override { tree = GetParam().make(contractShape()); }

  int write(const KytAPIFieldReference& r, const char* value) {
    report.clear();
    return tree->write(status, r, report, value, 0, 0, 0);
  }
  // With the option flag set, the written value is the letter itself rather than field data. The
  // reference is taken by value, so the caller's one keeps addressing data.
  int writeOption(KytAPIFieldReference r, const char* letter) {
    r.setOption(1);
    return write(r, letter);
  }
  // Returns the data and leaves the tree's return value in result. The preset text makes a read
  // that never touches its output differ from one that delivers an empty value.
  HString read(const KytAPIFieldReference& r) {
    HString data = "stale";
    result = tree->read(status, r, report, data, 0, 0);
    return data;
  }
  // Unlike write(), this does not clear the report first, so a test can fill the report beforehand
  // and see whether the tree clears it.
  int query(const KytAPIFieldReference& r) { return tree->query(status, r, report); }
  int erase(const KytAPIFieldReference& r) { return tree->erase(status, r, report, 0, 0, 0); }
  int insert(const KytAPIFieldReference& r) { return tree->insertOccurrence(status, r, report); }

  std::unique_ptr<MessageTree> tree;
  KytAPIMessageManipulationReport report;
  // Neither -1 is an answer the interface describes, so a status or result that was never set does
  // not pass for a real one.
  int status = -1;
  int result = -1;
};

enum class ContractCall { read, write, query, erase, insert };

struct RefusalCase {
  const char* what;
  ContractCall call;
  KytAPIFieldReference reference;
  int status;
};

// Lets a table row choose its access. Data read is dropped and a write uses a fixed non-empty
// value, so callers can judge only the return value, the status and the report.
inline int runCall(MessageTree& tree, ContractCall call, const KytAPIFieldReference& r, int& status,
                   KytAPIMessageManipulationReport& report) {
  HString data;
  switch (call) {
    case ContractCall::read:
      return tree.read(status, r, report, data, 0, 0);
    case ContractCall::write:
      return tree.write(status, r, report, "X", 0, 0, 0);
    case ContractCall::query:
      return tree.query(status, r, report);
    case ContractCall::erase:
      return tree.erase(status, r, report, 0, 0, 0);
    case ContractCall::insert:
      return tree.insertOccurrence(status, r, report);
  }
  // All five enumerators return above. For any other value, -1 matches neither the 0 nor the 1
  // that the tests expect.
  return -1;
}

// Uses a tree of its own, made without a shape, beside the one from SetUp(). Insert gets "rs"
// because on a field it has a refusal of its own, status 12, which could hide the missing
// definition.
TEST_P(MessageTreeContract, EveryAccessWithoutDefinitionAnswers13) {
  std::unique_ptr<MessageTree> empty = GetParam().make(nullptr);
  for (ContractCall call : {ContractCall::read, ContractCall::write, ContractCall::query,
                            ContractCall::erase, ContractCall::insert}) {
    // Set anew for each call, so that a 13 left by the previous access cannot satisfy the check.
    int st = -1;
    KytAPIMessageManipulationReport r;
    EXPECT_EQ(
        runCall(*empty, call, contractReference(call == ContractCall::insert ? "rs" : "20"), st, r),
        0);
    EXPECT_EQ(st, 13) << static_cast<int>(call);
  }
}

// Status 3 stands for a name and position that are not in the index or that the access does not
// take, 4 for a wrong count of RS levels, 1 for an unknown message level, 2 for a wrong count of
// RS levels on a message level, and 12 for an insert on something other than "rs". Field 71 lies
// in two repeatable sequences, so {1} is one number short and gives 4.
TEST_P(MessageTreeContract, ReferencesThatDoNotFitTheIndexAreRefused) {
  const RefusalCase cases[] = {
      {"field not in the index", ContractCall::read, contractReference("99"), 3},
      {"second field 20 not in the index", ContractCall::query, contractReference("20", 2), 3},
      {"write to message", ContractCall::write, contractReference("message"), 3},
      {"write to rs", ContractCall::write, contractReference("rs", 1, {1}), 3},
      {"write to sequence", ContractCall::write, contractReference("sequence"), 3},
      {"write to category", ContractCall::write, contractReference("category"), 3},
      {"read of rs", ContractCall::read, contractReference("rs", 1, {1}), 3},
      {"read of sequence", ContractCall::read, contractReference("sequence"), 3},
      {"query of category", ContractCall::query, contractReference("category"), 3},
      {"erase of release", ContractCall::erase, contractReference("release"), 3},
      {"query of an imbedded message not in the index", ContractCall::query,
       contractReference("message", 7), 3},
      {"field in a repeatable sequence without its level", ContractCall::read,
       contractReference("32"), 4},
      {"field at the top with a level", ContractCall::write, contractReference("20", 1, {1}), 4},
      {"field in one repeatable sequence with two levels", ContractCall::query,
       contractReference("32", 1, {1, 1}), 4},
      {"rs at the top with two levels", ContractCall::query, contractReference("rs", 1, {1, 1}), 4},
      {"nested field with one level", ContractCall::write, contractReference("71", 1, {1}), 4},
      {"message level not in the index", ContractCall::read, underLevel(contractReference("21"), 5),
       1},
      {"message level without its RS level", ContractCall::write,
       underLevel(contractReference("72"), 2), 2},
      {"top message level with an RS level", ContractCall::query,
       underLevel(contractReference("21"), 1, {1}), 2},
      {"insert on a field", ContractCall::insert, contractReference("20"), 12},
      {"insert on a sequence", ContractCall::insert, contractReference("sequence"), 12},
  };
  for (const RefusalCase& c : cases) {
    report.clear();
    EXPECT_EQ(runCall(*tree, c.call, c.reference, status, report), 0) << c.what;
    EXPECT_EQ(status, c.status) << c.what;
  }
}

// Here the count of levels is right and a number is out of range: 6 for the reference's own
// numbers, 5 for those of a message level. Each number is held against its own bound: in {1, 3}
// the 3 would fit the outer maximum of 3 but exceeds the nested maximum of 2.
TEST_P(MessageTreeContract, OccurrenceNumbersOutsideTheBoundsAreRefused) {
  const RefusalCase cases[] = {
      {"occurrence 0", ContractCall::write, contractReference("32", 1, {0}), 6},
      {"occurrence above the maximum", ContractCall::write, contractReference("32", 1, {4}), 6},
      {"nested occurrence above its maximum", ContractCall::write,
       contractReference("71", 1, {1, 3}), 6},
      {"message level occurrence above the maximum", ContractCall::write,
       underLevel(contractReference("72"), 2, {4}), 5},
      {"message level occurrence 0", ContractCall::write,
       underLevel(contractReference("72"), 2, {0}), 5},
  };
  for (const RefusalCase& c : cases) {
    report.clear();
    EXPECT_EQ(runCall(*tree, c.call, c.reference, status, report), 0) << c.what;
    EXPECT_EQ(status, c.status) << c.what;
  }
}

TEST_P(MessageTreeContract, FieldWritesFollowTheOptionAndTheBounds) {
  EXPECT_EQ(write(contractReference("50"), "data"), 0);
  EXPECT_EQ(status, 11) << "data before the option letter";
  // Field 59 permits data without a letter, and data area 5 is just the limit its shape sets for
  // that case.
  EXPECT_EQ(write(contractReference("59", 1, {}, 5), "no letter needed"), 1);
  EXPECT_EQ(read(contractReference("59", 1, {}, 5)), HString("no letter needed"));
  EXPECT_EQ(writeOption(contractReference("50"), "B"), 0);
  EXPECT_EQ(status, 10) << "letter not in the option list";
  ASSERT_EQ(writeOption(contractReference("50"), "A"), 1);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(report.optionWritten(), 1);
  EXPECT_EQ(report.fieldCreated(), 1);
  // From here on the limits are those of letter A, written just above. The data that goes into
  // area 2 next is also what makes the change to K and the erasing of the letter fail with status
  // 9.
  EXPECT_EQ(write(contractReference("50", 1, {}, 3), "x"), 0);
  EXPECT_EQ(status, 7) << "option A has two data areas";
  EXPECT_EQ(write(contractReference("50", 1, {}, 0), "x"), 0);
  EXPECT_EQ(status, 7) << "data area 0";
  ASSERT_EQ(write(contractReference("50", 1, {}, 2), "line two"), 1);
  EXPECT_EQ(writeOption(contractReference("50"), "K"), 0);
  EXPECT_EQ(status, 9) << "option change while data exists";
  EXPECT_EQ(write(contractReference("32", 1, {1}, 1, "Rate"), "x"), 0);
  EXPECT_EQ(status, 8) << "unknown alias";
  EXPECT_EQ(write(contractReference("32", 1, {1}, 1, "3"), "x"), 0);
  EXPECT_EQ(status, 8) << "subfield beyond the field's subfields";

  KytAPIFieldReference option = contractReference("50");
  option.setOption(1);
  EXPECT_EQ(erase(option), 0);
  EXPECT_EQ(status, 9) << "the letter goes only from a field without data";
  // Data still exists, yet repeating the present letter is no option change: it is accepted and
  // reported as nothing written.
  ASSERT_EQ(writeOption(contractReference("50"), "A"), 1) << "the same letter again";
  EXPECT_EQ(report.optionWritten(), 0);
}

TEST_P(MessageTreeContract, AReadAddressesOneSubfieldOfOneDataArea) {
  ASSERT_EQ(write(contractReference("20"), "REF"), 1);
  const RefusalCase cases[] = {
      {"data area 0", ContractCall::read, contractReference("20", 1, {}, 0), 7},
      {"subfield 0", ContractCall::read, contractReference("20", 1, {}, 1, "0"), 8},
      {"empty subfield", ContractCall::read, contractReference("20", 1, {}, 1, ""), 8},
  };
  for (const RefusalCase& c : cases) {
    report.clear();
    EXPECT_EQ(runCall(*tree, c.call, c.reference, status, report), 0) << c.what;
    EXPECT_EQ(status, c.status) << c.what;
    // The same reference that a read refuses is good enough for a query, which reports on the
    // field. The query overwrites status, so the read's status has to be checked before it.
    EXPECT_EQ(query(c.reference), 1) << c.what << ": a query takes it";
    EXPECT_EQ(status, 0) << c.what;
    EXPECT_EQ(report.fieldPresent(), 1) << c.what;
  }
}

TEST_P(MessageTreeContract, WriteThenReadReportsWhatWasCreatedAndFound) {
  ASSERT_EQ(write(contractReference("20"), "REF1"), 1);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(report.fieldCreated(), 1);
  EXPECT_EQ(report.firstDataAreaCreated(), 1);
  EXPECT_EQ(report.dataAreaCreated(), 1);
  EXPECT_EQ(report.subfieldCreated(), 1);
  EXPECT_EQ(tree->hasChanged(), 1);

  // Replacing a value creates nothing, so the creation flags of the first write must be gone from
  // the report.
  ASSERT_EQ(write(contractReference("20"), "REF2"), 1);
  EXPECT_EQ(report.fieldCreated(), 0);
  EXPECT_EQ(report.dataAreaCreated(), 0);
  EXPECT_EQ(report.subfieldCreated(), 0);

  EXPECT_EQ(read(contractReference("20")), HString("REF2"));
  EXPECT_EQ(result, 1);
  EXPECT_EQ(report.fieldPresent(), 1);
  EXPECT_EQ(report.subfieldPresent(), 1);
  EXPECT_EQ(report.lastDataArea(), 1);
  EXPECT_EQ(report.lastSubfield(), 1);
  // The shape lists no maximum for field 20, and a field without an entry counts as having one
  // data area.
  EXPECT_EQ(report.maximumDataAreas(), 1);

  ASSERT_EQ(writeOption(contractReference("50"), "K"), 1);
  // Letter K allows four data areas, and area 3 can be written while 1 and 2 are empty. The last
  // data area reported further down is therefore the highest number, 3, not the count of filled
  // ones.
  ASSERT_EQ(write(contractReference("50", 1, {}, 3), "third line"), 1);
  KytAPIFieldReference option = contractReference("50");
  option.setOption(1);
  EXPECT_EQ(read(option), HString("K"));
  EXPECT_EQ(report.optionPresent(), 1);
  EXPECT_EQ(report.option(), HString("K"));
  EXPECT_EQ(report.optionList(), HString("AK"));
  EXPECT_EQ(read(contractReference("50", 1, {}, 3)), HString("third line"));
  EXPECT_EQ(report.lastDataArea(), 3);

  ASSERT_EQ(write(contractReference("32", 1, {1}, 1, "Amount"), "100,"), 1);
  EXPECT_EQ(read(contractReference("32", 1, {1}, 1, "2")), HString("100,"));
  EXPECT_EQ(report.RSNumbers().numberOfElements(), 1u);
  EXPECT_EQ(report.minimumOccurrences(), 1);
  EXPECT_EQ(report.maximumOccurrences(), 3);
}

TEST_P(MessageTreeContract, ReadsOfAbsentDataAndOfTheMessageItself) {
  EXPECT_EQ(read(contractReference("20")), HString(""));
  EXPECT_EQ(result, 1);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(report.fieldPresent(), 0);
  struct Case {
    const char* name;
    int position;
    const char* value;
  };
  // These names answer from the definition, and the odd positions 9 and 5 show that a read ignores
  // the position for them. A query takes "message" as an imbedded message instead, and there the
  // position counts.
  const Case cases[] = {{"category", 1, "SWIFTC1"},
                        {"message", 1, "103"},
                        {"message", 9, "103"},
                        {"version", 1, "01"},
                        {"release", 5, "02"}};
  for (const Case& c : cases) {
    EXPECT_EQ(read(contractReference(c.name, c.position)), HString(c.value)) << c.name;
    EXPECT_EQ(result, 1) << c.name;
    EXPECT_EQ(status, 0) << c.name;
  }
}

// The number of occurrences is the highest one holding data. Writing 3 first gives 3 at once;
// writing 1 afterwards creates an occurrence but not the last one, and 2 stays a gap that is
// counted though not present.
TEST_P(MessageTreeContract, OccurrencesWithoutDataAreGapsAndTheLastOneCounts) {
  ASSERT_EQ(write(contractReference("32", 1, {3}), "EUR"), 1);
  EXPECT_EQ(report.occurrenceCreated(), 1);
  EXPECT_EQ(report.lastOccurrenceCreated(), 1);
  EXPECT_EQ(report.numberOfOccurrences(), 3);
  ASSERT_EQ(write(contractReference("32", 1, {1}), "USD"), 1);
  EXPECT_EQ(report.occurrenceCreated(), 1);
  EXPECT_EQ(report.lastOccurrenceCreated(), 0);

  ASSERT_EQ(query(contractReference("rs", 1)), 1);
  EXPECT_EQ(report.sequencePresent(), 1);
  EXPECT_EQ(report.numberOfOccurrences(), 3);
  struct Case {
    int occurrence;
    int present;
  };
  for (Case c : {Case{1, 1}, Case{2, 0}, Case{3, 1}}) {
    ASSERT_EQ(query(contractReference("rs", 1, {c.occurrence})), 1);
    EXPECT_EQ(report.occurrencePresent(), c.present) << c.occurrence;
    EXPECT_EQ(report.numberOfOccurrences(), 3) << c.occurrence;
  }
  // The nested sequence is asked about as a whole: {1} names the enclosing occurrence, and its own
  // occurrence number is left out.
  ASSERT_EQ(query(contractReference("rs", 2, {1})), 1);
  EXPECT_EQ(report.sequencePresent(), 0) << "the nested repeatable sequence holds nothing";
  EXPECT_EQ(report.numberOfOccurrences(), 0);
}

TEST_P(MessageTreeContract, InsertRenumbersFromTheTopAndStopsAtTheMaximum) {
  ASSERT_EQ(write(contractReference("32", 1, {1}), "a"), 1);
  ASSERT_EQ(write(contractReference("32", 1, {2}), "b"), 1);
  // Occurrences 1 and 2 hold a and b. The insert at 1 leaves 1 empty and moves them to 2 and 3,
  // which is the maximum, so the next insert changes nothing although occurrence 1 is empty.
  ASSERT_EQ(insert(contractReference("rs", 1, {1})), 1);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(report.occurrenceCreated(), 1);
  EXPECT_EQ(report.numberOfOccurrences(), 3);
  EXPECT_EQ(read(contractReference("32", 1, {1})), HString(""));
  EXPECT_EQ(read(contractReference("32", 1, {2})), HString("a"));
  EXPECT_EQ(read(contractReference("32", 1, {3})), HString("b"));

  ASSERT_EQ(insert(contractReference("rs", 1, {1})), 1)
      << "at the maximum the insert is no failure";
  EXPECT_EQ(status, 0);
  EXPECT_EQ(report.occurrenceCreated(), 0);
  EXPECT_EQ(read(contractReference("32", 1, {3})), HString("b"));

  ASSERT_EQ(insert(contractReference("rs", 2, {1, 1})), 1) << "a repeatable sequence without data";
  EXPECT_EQ(report.occurrenceCreated(), 0);
}

TEST_P(MessageTreeContract, ErasingAWholeOccurrenceRenumbersAndEmptyingOneDoesNot) {
  for (int k : {1, 2, 3})
    ASSERT_EQ(write(contractReference("32", 1, {k}), std::to_string(k).c_str()), 1);
  // Erasing through "rs" removes the occurrence itself, so the later ones move up: 1, 2, 3 becomes
  // 2, 3.
  ASSERT_EQ(erase(contractReference("rs", 1, {1})), 1);
  EXPECT_EQ(report.occurrenceErased(), 1);
  EXPECT_EQ(report.lastOccurrenceErased(), 0);
  EXPECT_EQ(read(contractReference("32", 1, {1})), HString("2"));
  EXPECT_EQ(read(contractReference("32", 1, {2})), HString("3"));
  EXPECT_EQ(read(contractReference("32", 1, {3})), HString(""));

  ASSERT_EQ(write(contractReference("32", 1, {3}), "again"), 1);
  // Data area 0 with subfield "0" stands for the whole field in an erase. Occurrence 2 becomes a
  // gap, and the value in 3 keeps its number because the occurrence was emptied from inside.
  ASSERT_EQ(erase(contractReference("32", 1, {2}, 0, "0")), 1)
      << "empties occurrence 2 from inside";
  EXPECT_EQ(report.fieldErased(), 1);
  EXPECT_EQ(report.occurrenceErased(), 1);
  EXPECT_EQ(report.lastOccurrenceErased(), 0);
  EXPECT_EQ(read(contractReference("32", 1, {3})), HString("again")) << "no renumbering";
  ASSERT_EQ(erase(contractReference("32", 1, {3}, 0, "0")), 1);
  EXPECT_EQ(report.lastOccurrenceErased(), 1);
  ASSERT_EQ(query(contractReference("rs", 1)), 1);
  // Occurrence 2 was already empty when 3 lost its data, so the count drops from 3 to 1, not to 2.
  EXPECT_EQ(report.numberOfOccurrences(), 1);

  ASSERT_EQ(erase(contractReference("rs", 1, {3})), 1) << "beyond the last occurrence";
  EXPECT_EQ(report.occurrenceErased(), 0);
  EXPECT_EQ(read(contractReference("32", 1, {1})), HString("2"));
  EXPECT_EQ(erase(contractReference("rs", 1, {0})), 0);
  EXPECT_EQ(status, 6);
}

TEST_P(MessageTreeContract, NestedOccurrencesCountAndMoveWithTheirOuterOccurrence) {
  // The outer number 2 is fine and only the nested 3 is too high. All numbers must be checked
  // before anything is created, or an empty outer occurrence would remain.
  EXPECT_EQ(write(contractReference("71", 1, {2, 3}), "x"), 0);
  EXPECT_EQ(status, 6);
  ASSERT_EQ(query(contractReference("rs", 1)), 1);
  EXPECT_EQ(report.sequencePresent(), 0) << "a refused write leaves no occurrence behind";

  ASSERT_EQ(write(contractReference("71", 1, {2, 1}), "x"), 1);
  EXPECT_EQ(report.numberOfOccurrences(), 1) << "of the innermost repeatable sequence";
  ASSERT_EQ(write(contractReference("32", 1, {1}), "a"), 1);
  ASSERT_EQ(query(contractReference("rs", 2, {2})), 1);
  EXPECT_EQ(report.numberOfOccurrences(), 1);
  ASSERT_EQ(query(contractReference("rs", 2, {1})), 1);
  EXPECT_EQ(report.numberOfOccurrences(), 0) << "outer occurrence 1 holds no nested data";

  ASSERT_EQ(insert(contractReference("rs", 2, {2, 1})), 1);
  EXPECT_EQ(report.occurrenceCreated(), 1);
  EXPECT_EQ(read(contractReference("71", 1, {2, 1})), HString(""));
  EXPECT_EQ(read(contractReference("71", 1, {2, 2})), HString("x"));
  ASSERT_EQ(insert(contractReference("rs", 2, {2, 1})), 1) << "the nested maximum is reached";
  EXPECT_EQ(report.occurrenceCreated(), 0);

  // Inserting at the top moves whole occurrences: a goes from 1 to 2, and x from {2, 2} to {3, 2}.
  // The two erases at 1 then remove first the empty occurrence and then the one holding a, which
  // brings x to {1, 2}.
  ASSERT_EQ(insert(contractReference("rs", 1, {1})), 1);
  EXPECT_EQ(read(contractReference("32", 1, {2})), HString("a"));
  EXPECT_EQ(read(contractReference("71", 1, {3, 2})), HString("x")) << "moved with its outer one";
  ASSERT_EQ(erase(contractReference("rs", 1, {1})), 1);
  ASSERT_EQ(erase(contractReference("rs", 1, {1})), 1);
  EXPECT_EQ(read(contractReference("71", 1, {1, 2})), HString("x"));
  ASSERT_EQ(erase(contractReference("rs", 2, {1, 2})), 1);
  EXPECT_EQ(report.occurrenceErased(), 1);
  ASSERT_EQ(query(contractReference("rs", 1)), 1);
  EXPECT_EQ(report.sequencePresent(), 0) << "every level goes with its last data";
}

TEST_P(MessageTreeContract, FieldErasesBySubfieldDataAreaAndWholeField) {
  ASSERT_EQ(writeOption(contractReference("50"), "K"), 1);
  ASSERT_EQ(write(contractReference("50", 1, {}, 1, "1"), "one"), 1);
  ASSERT_EQ(write(contractReference("50", 1, {}, 2, "1"), "two"), 1);

  ASSERT_EQ(erase(contractReference("50", 1, {}, 1, "")), 1);
  EXPECT_EQ(report.subfieldErased() + report.dataAreaErased() + report.fieldErased(), 0)
      << "an empty subfield erases nothing";
  EXPECT_EQ(read(contractReference("50", 1, {}, 1)), HString("one"));

  // Data area 1 held this one subfield and goes with it. The field stays, since data area 2 and
  // the letter are still there.
  ASSERT_EQ(erase(contractReference("50", 1, {}, 1, "1")), 1);
  EXPECT_EQ(report.subfieldErased(), 1);
  EXPECT_EQ(report.dataAreaErased(), 1) << "its last subfield went";
  EXPECT_EQ(report.fieldErased(), 0);

  ASSERT_EQ(erase(contractReference("50", 1, {}, 0, "0")), 1);
  EXPECT_EQ(report.fieldErased(), 1);
  EXPECT_EQ(report.dataAreaErased(), 1);
  EXPECT_EQ(report.optionErased(), 1) << "the whole field, option letter included";
  ASSERT_EQ(query(contractReference("50")), 1);
  EXPECT_EQ(report.fieldPresent(), 0);

  ASSERT_EQ(erase(contractReference("20", 1, {}, 0, "0")), 1) << "nothing to erase is done too";
  EXPECT_EQ(status, 0);
}

// While default settings are active, a write of an empty value, or to a place that already holds
// one, is skipped and still returns 1. Field 23 is empty, so its value goes in.
TEST_P(MessageTreeContract, DefaultSettingsWriteOnlyWhereNothingIs) {
  ASSERT_EQ(write(contractReference("20"), "KEEP"), 1);
  tree->setDefaultSettingActive(1);
  EXPECT_EQ(tree->defaultSettingActive(), 1);
  EXPECT_EQ(write(contractReference("20"), ""), 1);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(write(contractReference("20"), "OTHER"), 1) << "nor overwrite a value that is there";
  // A write to "message" is otherwise refused with status 3; the empty default value is skipped
  // before that check is reached.
  EXPECT_EQ(write(contractReference("message"), ""), 1) << "before any other check";
  EXPECT_EQ(write(contractReference("23"), "SEQ"), 1) << "a value is written as usual";
  tree->setDefaultSettingActive(0);
  EXPECT_EQ(read(contractReference("20")), HString("KEEP"));
  EXPECT_EQ(read(contractReference("23")), HString("SEQ"));
}

TEST_P(MessageTreeContract, SequencesAndImbeddedMessagesArePresentOnlyWithData) {
  ASSERT_EQ(query(contractReference("sequence")), 1);
  EXPECT_EQ(report.sequenceMandatory(), 1);
  EXPECT_EQ(report.sequencePresent(), 0);
  ASSERT_EQ(query(contractReference("message")), 1);
  EXPECT_EQ(report.messagePresent(), 0);

  ASSERT_EQ(write(contractReference("23"), "S"), 1);
  ASSERT_EQ(write(underLevel(contractReference("21"), 1), "inner"), 1);
  ASSERT_EQ(write(underLevel(contractReference("72"), 2, {2}), "deep"), 1);
  ASSERT_EQ(query(contractReference("sequence")), 1);
  EXPECT_EQ(report.sequencePresent(), 1);
  ASSERT_EQ(query(contractReference("message")), 1);
  EXPECT_EQ(report.messagePresent(), 1);
  ASSERT_EQ(query(contractReference("message", 2, {2})), 1);
  EXPECT_EQ(report.messagePresent(), 1);
  ASSERT_EQ(query(contractReference("message", 2, {1})), 1);
  EXPECT_EQ(report.messagePresent(), 0);
  EXPECT_EQ(read(underLevel(contractReference("21"), 1)), HString("inner"));
  ASSERT_EQ(query(contractReference("rs", 1)), 1);
  // Field 32 was never written here. The data of field 72, in the imbedded message of occurrence
  // 2, is enough to make the count 2.
  EXPECT_EQ(report.numberOfOccurrences(), 2) << "an imbedded message holds its occurrence";

  ASSERT_EQ(erase(contractReference("message")), 1);
  ASSERT_EQ(query(contractReference("message")), 1);
  EXPECT_EQ(report.messagePresent(), 0);
  EXPECT_EQ(read(underLevel(contractReference("21"), 1)), HString(""));
  EXPECT_EQ(read(underLevel(contractReference("72"), 2, {2})), HString("deep"));
}

TEST_P(MessageTreeContract, RSNumbersAndGoverningDefinitions) {
  struct Case {
    const char* what;
    KytAPIFieldReference reference;
    int result;
    std::vector<int> numbers;
  };
  const Case cases[] = {
      {"top repeatable sequence", contractReference("rs", 1), 1, {}},
      {"nested repeatable sequence", contractReference("rs", 2, {1}), 1, {1}},
      {"no such repeatable sequence", contractReference("rs", 3), 0, {99}},
  };
  for (const Case& c : cases) {
    HSequence<int> numbers;
    // The preset 99 tells two outcomes apart: a successful call replaces the contents, even with
    // an empty list for a sequence at the top, while a failed one leaves 99 in place.
    numbers.add(99);
    EXPECT_EQ(tree->getRSNumbers(c.reference, numbers), c.result) << c.what;
    EXPECT_EQ(std::vector<int>(numbers.begin(), numbers.end()), c.numbers) << c.what;
  }
  // No levels means the message itself, hence 103. Level 6 names no imbedded message, and the
  // answer is then an empty text rather than the outer type.
  EXPECT_EQ(tree->messageRule(KytAPIFieldReference::MessageLevelList()), HString("103"));
  EXPECT_EQ(tree->messageRule(underLevel(KytAPIFieldReference(), 1).messageLevel()),
            HString("IMB1"));
  EXPECT_EQ(tree->messageRule(underLevel(KytAPIFieldReference(), 2, {1}).messageLevel()),
            HString("IMB2"));
  EXPECT_EQ(tree->messageRule(underLevel(KytAPIFieldReference(), 6).messageLevel()), HString(""));
}

TEST_P(MessageTreeContract, EveryAccessClearsTheReportAndTheStatus) {
  // The report and status are filled by hand, and the access that follows must replace both. Its
  // answer still carries this field's own facts, and a mere query must not mark the tree as
  // changed.
  report.setFieldCreated(1);
  report.setOptionList("kept");
  status = 42;
  ASSERT_EQ(query(contractReference("20")), 1);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(report.fieldCreated(), 0);
  EXPECT_EQ(report.maximumDataAreas(), 1);
  EXPECT_EQ(tree->mappingFromNetActive(), 0);
  EXPECT_EQ(tree->hasChanged(), 0);
}

} // namespace testkit
