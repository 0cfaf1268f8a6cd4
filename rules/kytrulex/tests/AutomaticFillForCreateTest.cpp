// The automatic fill while creating: block markers and a leading field 15 over the fixture's
// layout, the only qualifier of a generic field over the compiled qualifier tables, and the
// exits and element kinds that do nothing.
#include "CreateFillFixture.h"

#include <kytrulex/CreateFunctionExits.h>

#include <kytprim/Literals.h>

#include <string>
#include <vector>

namespace {

using namespace rulex_test;

// Queries report the highest subfield of data area 1 as set.
class FillProcessing : public RecordingProcessing {
public:
  // The base call runs first because this override then replaces the last subfield it may have put
  // in the report. The base's return value is dropped, so a query on this fake succeeds even where
  // the base would report failure.
  int queryMessageData(int& reasonCode, const HString& part, KytAPIFieldReference& reference,
                       KytAPIMessageManipulationReport& report) const override {
    RecordingProcessing::queryMessageData(reasonCode, part, reference, report);
    report.setLastSubfield(highestSubfield);
    return 1;
  }
  // Erases as they were asked for, in order.
  int eraseMessageData(int& reasonCode, const HString& part, KytAPIFieldReference& reference,
                       KytAPIMessageManipulationReport& report) override {
    // The entry is made before the base call, which gets the reference as non-const, so it shows
    // what the exit asked for. The levels are appended to the address, as in "KytMPBody SW16 6 0 0
    // 0 [3]".
    erases.push_back(addressOf(part, reference) + rsLevelsOf(reference.RSLevel()));
    return RecordingProcessing::eraseMessageData(reasonCode, part, reference, report);
  }
  // Stays as set until a test changes it, so the exit 4 test sets it anew before each erase case.
  // At 0 a query reports no subfield.
  int highestSubfield = 0;
  std::vector<std::string> erases;
};

// Each occurrence number is added as one RS level, in the order given. An empty list leaves the
// level list empty, and the block marker test relies on that to tell a plain sequence from an
// occurrence.
KytAPIFieldReference element(const char* name, int position, std::vector<int> occurrences = {}) {
  KytAPIFieldReference r;
  r.setName(name);
  r.setPosition(position);
  for (int n : occurrences) r.RSLevel().add(n);
  return r;
}

// Holds the layout, the recording fake and the error text for one test. The fake collects writes
// and erases over several calls, so a test with more than one step must clear them in between.
class AutomaticFillTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::string error;
    // A null layout is a fatal failure here, so the test body is not run and the exit never gets a
    // null message.
    message_ = createFillMessage(error);
    ASSERT_NE(message_, nullptr) << error;
    fake_.putMessageType("574");
  }
  // Control data and message part are fixed; the tests vary the rest. before and after are the
  // counts around the change: written 1 with 0 to 1 is the fill case, written 0 with a drop to
  // what the exit itself filled is the remove case.
  int fill(int exit, const KytAPIFieldReference& r, int written, int kind, int before, int after) {
    return KytXAutomaticFillForCreateFunction(exit, "", fake_.processing(), "KytMPBody", r, written,
                                              kind, error_, message_, before, after);
  }

  const CMessage* message_ = nullptr;
  FillProcessing fake_;
  HString error_;
};

// A fill makes four writes: the letter R and the block name for the opening field, then S and the
// same name for the closing one. Sequence 1 opens at SW16 1 and closes at SW16 4; the nested
// sequence 2 uses SW16 2 and 3 between them. An empty list means the exit must leave the message
// alone.
TEST_F(AutomaticFillTest, BlockMarkersAreFilledWithTheBlockName) {
  struct Case {
    const char* name;
    KytAPIFieldReference reference;
    int kind;
    std::vector<std::string> writes;
  } cases[] = {
      {"a sequence",
       element("sequence", 1),
       create_fill::sequence,
       {"KytMPBody SW16 1 1 1 1 = R", "KytMPBody SW16 1 0 1 1 = GENL", "KytMPBody SW16 4 1 1 1 = S",
        "KytMPBody SW16 4 0 1 1 = GENL"}},
      {"a nested sequence",
       element("sequence", 2),
       create_fill::sequence,
       {"KytMPBody SW16 2 1 1 1 = R", "KytMPBody SW16 2 0 1 1 = LINK", "KytMPBody SW16 3 1 1 1 = S",
        "KytMPBody SW16 3 0 1 1 = LINK"}},
      {"one occurrence keeps its levels",
       element("rs", 1, {2}),
       create_fill::occurrence,
       {"KytMPBody SW16 6 1 1 1 [2] = R", "KytMPBody SW16 6 0 1 1 [2] = ADDRESS",
        "KytMPBody SW16 7 1 1 1 [2] = S", "KytMPBody SW16 7 0 1 1 [2] = ADDRESS"}},
      {"a name with alternatives", element("rs", 2, {1}), create_fill::occurrence, {}},
      {"a closing field of two letters", element("sequence", 6), create_fill::sequence, {}},
      {"an opening entry that is no field", element("sequence", 7), create_fill::sequence, {}},
      {"a sequence the index does not hold", element("sequence", 9), create_fill::sequence, {}},
      {"a repeatable sequence as a whole", element("rs", 1), create_fill::repeatableSequence, {}},
      {"a field", element("SW16", 1), create_fill::field, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fake_.writes.clear();
    // Occurrence levels in the written addresses only where the reference has them.
    fake_.rsNumbers.clear();
    // The key is no address that the cases use. Having an entry at all is what brings levels such
    // as [2] into the recorded addresses.
    if (!c.reference.RSLevel().isEmpty()) fake_.putRSNumbers("unused 0", {1});
    // Cases without writes also expect 1: having nothing to fill is success, not an error.
    EXPECT_EQ(fill(1, c.reference, 1, c.kind, 0, 1), 1);
    EXPECT_EQ(fake_.writes, c.writes);
  }
}

// A drop to 2 means that just the opening and closing markers remain, so both go. The counts
// before, 3 and 5, show that the size of the drop does not matter. For an occurrence the erases
// must keep its level [3], or another occurrence would lose its markers.
TEST_F(AutomaticFillTest, BlockMarkersGoWhenOnlyTheyAreLeft) {
  EXPECT_EQ(fill(1, element("sequence", 1), 0, create_fill::sequence, 3, 2), 1);
  EXPECT_EQ(fake_.erases,
            (std::vector<std::string>{"KytMPBody SW16 1 0 0 0", "KytMPBody SW16 4 0 0 0"}));
  fake_.erases.clear();
  fake_.putRSNumbers("unused 0", {1});
  EXPECT_EQ(fill(1, element("rs", 1, {3}), 0, create_fill::occurrence, 5, 2), 1);
  EXPECT_EQ(fake_.erases,
            (std::vector<std::string>{"KytMPBody SW16 6 0 0 0 [3]", "KytMPBody SW16 7 0 0 0 [3]"}));
}

// Each row misses a condition by a little. For exit 1, 0 to 2 is no first entry, 2 to 2 is no
// drop, and 2 to 1 goes below the two markers. For exit 2, which fills one field, 3 to 2 still
// leaves something besides it.
TEST_F(AutomaticFillTest, CountsOutsideTheFillAndRemoveConditionsChangeNothing) {
  struct Case {
    int exit;
    int written;
    int before;
    int after;
  } cases[] = {
      {1, 1, 1, 2}, {1, 1, 0, 2}, {1, 0, 2, 2}, {1, 0, 4, 3}, {1, 0, 2, 1},
      {2, 1, 1, 2}, {2, 0, 1, 1}, {2, 0, 3, 2}, {2, 1, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.exit << " " << c.written << " " << c.before << " " << c.after);
    // Each exit gets a sequence it does fill at the right counts, so an empty result here can come
    // from the counts alone.
    const int sequence = c.exit == 1 ? 1 : 4;
    EXPECT_EQ(fill(c.exit, element("sequence", sequence), c.written, create_fill::sequence,
                   c.before, c.after),
              1);
    EXPECT_TRUE(fake_.writes.empty());
    EXPECT_TRUE(fake_.erases.empty());
  }
}

// The remove case drops to 1 here, not 2, because this exit fills a single field. Writing targets
// the option letter, while the erase address ends in zeros after the position.
TEST_F(AutomaticFillTest, ALeadingField15GetsItsOnlyOptionLetter) {
  EXPECT_EQ(fill(2, element("sequence", 4), 1, create_fill::sequence, 0, 1), 1);
  EXPECT_EQ(fake_.writes, (std::vector<std::string>{"KytMPBody SW15 1 1 0 0 = A"}));
  EXPECT_EQ(fill(2, element("sequence", 4), 0, create_fill::sequence, 2, 1), 1);
  EXPECT_EQ(fake_.erases, (std::vector<std::string>{"KytMPBody SW15 1 0 0 0"}));
  fake_.writes.clear();
  fake_.erases.clear();
  // Two letters leave the choice to the user; a block marker is no field 15.
  EXPECT_EQ(fill(2, element("sequence", 5), 1, create_fill::sequence, 0, 1), 1);
  EXPECT_EQ(fill(2, element("sequence", 5), 0, create_fill::sequence, 2, 1), 1);
  EXPECT_EQ(fill(2, element("sequence", 1), 1, create_fill::sequence, 0, 1), 1);
  // Same sequence and counts as the successful fill above, so the element kind alone decides.
  EXPECT_EQ(fill(2, element("sequence", 4), 1, create_fill::field, 0, 1), 1);
  EXPECT_EQ(fill(2, element("rs", 1), 1, create_fill::repeatableSequence, 0, 1), 1);
  EXPECT_TRUE(fake_.writes.empty());
  EXPECT_TRUE(fake_.erases.empty());
}

TEST_F(AutomaticFillTest, TheOnlyQualifierOfAGenericField) {
  // Replaces the type put by SetUp, and has to come before the first call so that the exit sees
  // it.
  fake_.putMessageType("502");
  // Filled when the field gets its first data area.
  EXPECT_EQ(fill(4, fieldReference("SW20", 1, "2", 2), 1, create_fill::field, 0, 1), 1);
  EXPECT_EQ(fake_.writes, (std::vector<std::string>{"KytMPBody SW20 1 0 1 1 = SEME"}));
  fake_.writes.clear();
  // Erased when it is all that is left of data area 1, whatever the count before.
  fake_.highestSubfield = 1;
  // The count stays at 1, so the decision rests on the highest subfield the query reports, not on
  // a drop.
  EXPECT_EQ(fill(4, fieldReference("SW20", 1, "2", 2), 0, create_fill::field, 1, 1), 1);
  EXPECT_EQ(fake_.erases, (std::vector<std::string>{"KytMPBody SW20 1 0 1 1"}));
  fake_.erases.clear();
  // A higher subfield keeps it.
  fake_.highestSubfield = 2;
  EXPECT_EQ(fill(4, fieldReference("SW20", 1, "2", 2), 0, create_fill::field, 2, 1), 1);
  EXPECT_TRUE(fake_.erases.empty());
  // Several qualifiers, another element kind, other counts: nothing.
  EXPECT_EQ(fill(4, fieldReference("SW90", 1), 1, create_fill::field, 0, 1), 1);
  EXPECT_EQ(fill(4, fieldReference("SW20", 1), 1, create_fill::sequence, 0, 1), 1);
  EXPECT_EQ(fill(4, fieldReference("SW20", 1), 1, create_fill::field, 1, 2), 1);
  EXPECT_TRUE(fake_.writes.empty());
  EXPECT_TRUE(fake_.erases.empty());
}

TEST_F(AutomaticFillTest, Exit3DoesNothingAndAnUnknownExitFails) {
  EXPECT_EQ(fill(3, element("sequence", 1), 1, create_fill::sequence, 0, 1), 1);
  EXPECT_TRUE(fake_.writes.empty());
  for (int exit : {0, 5, 7}) {
    // Reset on each pass, so that a text left by the previous number cannot satisfy the check.
    error_ = HString();
    EXPECT_EQ(fill(exit, element("sequence", 1), 1, create_fill::sequence, 0, 1), 0);
    EXPECT_EQ(error_, getErrorMessage("kytmp", 2256, {HString(exit)}));
    // The comparison above would also hold if the lookup gave the same substitute text on both
    // sides; the prefix shows that a real catalogue entry was found.
    EXPECT_TRUE(error_.std().rfind("KYT2256", 0) == 0) << error_;
  }
  EXPECT_TRUE(fake_.writes.empty());
}

} // namespace
