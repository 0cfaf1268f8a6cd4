/*
 * Exercises reading, writing and erasing on a DDataAreaList with no rules behind it, comparing the
 * list with plain nested maps. The fixture's helpers clear the shared report, call the list with
 * the mode and mode value of the test, and leave the outcome in the report, status and result
 * fields for the assertions that follow. Mode 0 addresses one place, mode 1 runs over data areas
 * and mode 2 over the subfields of one area. The message handed to writes and erases carries the
 * changed flag and the default setting, and can refuse an erase.
 */
#include <kytdata/DDataArea.h>
#include <kytdata/DMessage.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

namespace {

// A message whose imbedded-type re-check can be told to refuse.
class RefusingMessage : public DMessage {
public:
  // Returning 0 makes an erase on the list fail with status 15 and put back what it removed;
  // returning 1 lets it stand.
  int recheckImbeddedTypes(int) override {
    ++rechecks;
    return refuse ? 0 : 1;
  }
  bool refuse = false;
  int rechecks = 0;
};

// Field name and position are the same for all tests, so only the data area and subfield decide
// what a call touches. Subfield "0" stands for the whole data area in a single erase.
KytAPIFieldReference at(int dataArea, const char* subfield) {
  KytAPIFieldReference r;
  r.setName("20");
  r.setPosition(1);
  r.setDataArea(dataArea);
  r.setSubfield(subfield);
  return r;
}

// Data areas by number, subfields by number.
using Contents = std::map<int, std::map<int, std::string>>;

// An area gets its entry only once a subfield is found in it, so an area left without subfields
// looks the same here as a missing one. Tests that care about the difference look at the report or
// isEmpty().
Contents contentsOf(const DDataAreaList& list) {
  Contents out;
  for (const DDataArea& area : list)
    for (const DDataSubfield& s : area.subfields())
      out[area.number()][s.number()] = std::string(s.value().view());
  return out;
}

class DataAreaTest : public ::testing::Test {
protected:
  // Sets up through single writes, in ascending order of area and subfield because the maps are
  // sorted. An ASSERT failing here leaves only this function, not the test that called it.
  void fill(const Contents& contents) {
    for (const auto& [area, subfields] : contents)
      for (const auto& [number, value] : subfields)
        ASSERT_EQ(write(at(area, std::to_string(number).c_str()), value.c_str(), 0, 0), 1);
    // The setup writes mark the message as changed; without this reset a test could not tell its
    // own change from them.
    message.setHasChanged(0);
  }
  int write(const KytAPIFieldReference& r, const char* data, int mode, int modeValue) {
    // Report flags must describe the last call only. The status is not cleared here, so it keeps
    // its value until a call or the test sets it.
    report.clear();
    int changed = 0;
    return areas.write(status, r, report, data, mode, modeValue, changed, nullptr, &message, 0);
  }
  // The return value is the text read; the list's return code goes to result, which starts at -1
  // so that it matches neither success nor failure before a read.
  HString read(const KytAPIFieldReference& r, int mode, int modeValue) {
    report.clear();
    HString data;
    result = areas.read(status, r, report, data, mode, modeValue);
    return data;
  }
  int erase(const KytAPIFieldReference& r, int mode, int modeValue) {
    report.clear();
    return areas.erase(status, r, report, mode, modeValue, &message, 0);
  }

  DDataAreaList areas;
  RefusingMessage message;
  KytAPIMessageManipulationReport report;
  int status = 0;
  int result = -1;
};

TEST_F(DataAreaTest, LineReadsJoinWithCrLfAndDropTrailingBreaks) {
  struct Case {
    const char* what;
    Contents contents;
    KytAPIFieldReference reference;
    int mode;
    int modeValue;
    const char* expected;
  };
  // The mode value is the last number of the range. With B in 2 and D in 4, reading 1 to 3 gives
  // an empty line, B and an empty line; the trailing one is dropped, leaving "\r\nB". An empty
  // range with a later subfield 5 still gives one break, while starting past the last subfield
  // gives an empty text.
  const Case cases[] = {
      {"subfield 2 of 1 to 3", {{1, {{2, "B"}, {4, "D"}}}}, at(1, "1"), 2, 3, "\r\nB"},
      {"none in the range", {{1, {{5, "E"}}}}, at(1, "1"), 2, 3, "\r\n"},
      {"beyond the last subfield", {{1, {{1, "A"}}}}, at(1, "2"), 2, 3, ""},
      {"all subfields", {{1, {{1, "A"}, {2, "B"}}}}, at(1, "1"), 2, 9, "A\r\nB"},
      {"data areas 1 to 3", {{1, {{1, "X"}}}, {3, {{1, "Z"}}}}, at(1, "1"), 1, 3, "X\r\n\r\nZ"},
      {"data areas from 2", {{1, {{1, "X"}}}, {3, {{1, "Z"}}}}, at(2, "1"), 1, 3, "\r\nZ"},
      {"data areas up to the mode value",
       {{1, {{1, "X"}}}, {3, {{1, "Z"}}}},
       at(1, "1"),
       1,
       2,
       "X"},
      {"single subfield", {{2, {{3, "C"}}}}, at(2, "3"), 0, 0, "C"},
  };
  for (const Case& c : cases) {
    // A fresh list for each case, since contents of the case before would otherwise show up in the
    // range.
    areas = DDataAreaList();
    fill(c.contents);
    EXPECT_EQ(read(c.reference, c.mode, c.modeValue), HString(c.expected)) << c.what;
    EXPECT_EQ(result, 1) << c.what;
  }
}

TEST_F(DataAreaTest, LineWritesReplaceTheRangeAndStopAtTheModeValue) {
  struct Case {
    const char* what;
    Contents before;
    KytAPIFieldReference reference;
    const char* data;
    int mode;
    int modeValue;
    int result;
    Contents after;
  };
  // Holds six subfields, so that the sixth shows that a write to 1 to 5 leaves what lies behind
  // the range alone.
  const Contents five = {{1, {{1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}}}};
  // The mode value is a last number, not a count: writing "\r\nX" from subfield 2 with mode value
  // 3 removes 2, sets 3 and keeps 4. A line too many returns 0, but the lines before it stay
  // written. In mode 1 each line goes to the referenced subfield of the next area, so an empty
  // line for area 2 removes its subfield 1 and keeps subfield 2.
  const Case cases[] = {
      {"two lines over five subfields",
       five,
       at(1, "1"),
       "A\r\nB",
       2,
       5,
       1,
       {{1, {{1, "A"}, {2, "B"}, {6, "6"}}}}},
      {"more lines than allowed",
       five,
       at(1, "1"),
       "A\r\nB",
       2,
       1,
       0,
       {{1, {{1, "A"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}}}}},
      {"a final break makes no empty line", {}, at(1, "1"), "A\r\n", 2, 5, 1, {{1, {{1, "A"}}}}},
      {"an empty line removes",
       five,
       at(1, "2"),
       "\r\nX",
       2,
       3,
       1,
       {{1, {{1, "1"}, {3, "X"}, {4, "4"}, {5, "5"}, {6, "6"}}}}},
      {"empty data removes the range",
       five,
       at(1, "5"),
       "",
       2,
       9,
       1,
       {{1, {{1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}}}}},
      {"data area lines",
       {{2, {{1, "old"}}}, {3, {{1, "gone"}}}},
       at(1, "1"),
       "L1\r\nL2",
       1,
       3,
       1,
       {{1, {{1, "L1"}}}, {2, {{1, "L2"}}}}},
      {"data area lines with an empty one",
       {{2, {{1, "old"}, {2, "kept"}}}},
       at(1, "1"),
       "L1\r\n\r\nL3",
       1,
       3,
       1,
       {{1, {{1, "L1"}}}, {2, {{2, "kept"}}}, {3, {{1, "L3"}}}}},
  };
  for (const Case& c : cases) {
    areas = DDataAreaList();
    fill(c.before);
    EXPECT_EQ(write(c.reference, c.data, c.mode, c.modeValue), c.result) << c.what;
    EXPECT_EQ(contentsOf(areas), c.after) << c.what;
  }
}

TEST_F(DataAreaTest, SingleWritesReportWhatTheyCreateAndDefaultsKeepValues) {
  ASSERT_EQ(write(at(2, "1"), "first", 0, 0), 1);
  EXPECT_EQ(report.dataAreaCreated(), 1);
  EXPECT_EQ(report.firstDataAreaCreated(), 1);
  EXPECT_EQ(report.subfieldCreated(), 1);
  EXPECT_EQ(report.lastDataArea(), 2);
  EXPECT_EQ(report.lastSubfield(), 1);
  EXPECT_EQ(message.hasChanged(), 1);
  // Area 1 comes before area 2 but is not the first one created, as the list already held area 2.
  // Unlike an empty line in a line write, an empty single value leaves the subfield present.
  ASSERT_EQ(write(at(1, "1"), "", 0, 0), 1) << "an empty value is stored";
  EXPECT_EQ(report.firstDataAreaCreated(), 0);
  EXPECT_EQ(read(at(1, "1"), 0, 0), HString(""));
  EXPECT_EQ(report.subfieldPresent(), 1);

  message.setDefaultSettingActive(1);
  message.setHasChanged(0);
  ASSERT_EQ(write(at(2, "1"), "default", 0, 0), 1);
  EXPECT_EQ(read(at(2, "1"), 0, 0), HString("first")) << "a default never replaces a value";
  ASSERT_EQ(write(at(2, "2"), "default", 0, 0), 1);
  EXPECT_EQ(read(at(2, "2"), 0, 0), HString("default")) << "but fills a missing subfield";
  EXPECT_EQ(message.hasChanged(), 1);
}

TEST_F(DataAreaTest, ErasesRemoveEmptyAreasAndARefusedRecheckRestores) {
  fill({{1, {{1, "A"}}}, {2, {{1, "B"}, {2, "C"}}}});
  message.refuse = true;
  // The three refused erases take different paths: a whole area, a range of subfields, and one
  // subfield across several areas. Each has to restore its own removals, and the changed flag must
  // stay 0.
  EXPECT_EQ(erase(at(2, "0"), 0, 0), 0);
  EXPECT_EQ(status, 15);
  EXPECT_EQ(erase(at(2, "1"), 2, 9), 0);
  EXPECT_EQ(status, 15);
  EXPECT_EQ(erase(at(1, "1"), 1, 9), 0);
  EXPECT_EQ(status, 15);
  EXPECT_EQ(contentsOf(areas), (Contents{{1, {{1, "A"}}}, {2, {{1, "B"}, {2, "C"}}}}))
      << "all put back";
  EXPECT_EQ(message.hasChanged(), 0);

  message.refuse = false;
  status = 0;
  // Area 2 survives this erase because subfield 2 still holds C; the next one removes the area as
  // a whole.
  ASSERT_EQ(erase(at(2, "1"), 0, 0), 1);
  EXPECT_EQ(report.subfieldErased(), 1);
  EXPECT_EQ(report.dataAreaErased(), 0);
  EXPECT_EQ(report.dataAreaPresent(), 1);
  ASSERT_EQ(erase(at(2, "0"), 0, 0), 1);
  EXPECT_EQ(report.dataAreaErased(), 1);
  ASSERT_EQ(erase(at(1, "0"), 1, 9), 1) << "subfield 0 of each data area is nothing";
  EXPECT_EQ(report.dataAreaErased(), 0);
  ASSERT_EQ(erase(at(1, "1"), 0, 0), 1);
  EXPECT_EQ(report.dataAreaErased(), 1) << "its last subfield went";
  EXPECT_EQ(report.dataPresent(), 0);
  EXPECT_EQ(report.lastDataArea(), 0);
  EXPECT_TRUE(areas.isEmpty());
  EXPECT_EQ(message.hasChanged(), 1);
}

TEST_F(DataAreaTest, AreasInsertedBeforeOthersAndPastTheRoomKeepTheirSubfields) {
  // Without rules the list has room for one area: every later area moves those written before,
  // and areas written out of order move the ones after them. Texts too long to sit inside a
  // string show a move that drops them.
  const std::string longText(40, 'x');
  const Contents expected{{1, {{1, "one " + longText}, {2, "two"}}},
                          {2, {{3, "three " + longText}}},
                          {3, {{1, "four"}}},
                          {5, {{1, "five " + longText}, {4, "six " + longText}}}};
  // Each area is filled by its own call to force this order: 5 first, 1 in front of it, 3 between
  // them, then 2 between 1 and 3.
  for (const int area : {5, 1, 3, 2}) fill({{area, expected.at(area)}});
  EXPECT_EQ(contentsOf(areas), expected);
  const DDataAreaList copy = areas;
  EXPECT_EQ(contentsOf(copy), expected);
  const DDataAreaList moved = std::move(areas);
  EXPECT_EQ(contentsOf(moved), expected);
  EXPECT_EQ(contentsOf(copy), expected) << "the copy shares nothing with the moved list";
}

TEST_F(DataAreaTest, SelfAssignmentKeepsTheValue) {
  fill({{1, {{1, "A"}}}, {3, {{2, "B"}}}});
  // A second name for the same list makes source and target one object; an assignment that emptied
  // its target before copying would lose both areas. The subfield list below is tried the same
  // way, on a copy taken from area 1.
  const DDataAreaList& same = areas;
  areas = same;
  EXPECT_EQ(contentsOf(areas), (Contents{{1, {{1, "A"}}}, {3, {{2, "B"}}}}));
  DDataSubfieldList subfields = areas.firstElement().subfields();
  const DDataSubfieldList& alias = subfields;
  subfields = alias;
  EXPECT_EQ(subfields.numberOfElements(), 1u);
}

} // namespace
