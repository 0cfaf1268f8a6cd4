// The text view's search over its network text (start at the top, the bottom or the cursor,
// both directions, case, repeated from the cursor) and the top line that brings the hit into
// sight.
#include <kytedit/KytMWTextViewSearch.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One search of a sequence: where the cursor stands before it, and what it must answer.
struct Step {
  unsigned long cursor;
  std::string searched;
  char start;
  long direction;
  long ignoreCase;
  long hit;
  long lastFound;
};

struct SearchCase {
  const char* name;
  std::string text;
  std::vector<Step> steps;
};

const std::string mt103 = ":20:CRED1\r\n:23B:CRED\r\n:32A:cred\r\n";

TEST(TextViewSearchTest, FindsByStartDirectionAndCase) {
  const std::vector<SearchCase> cases = {
      {"from the top forward", mt103, {{30, "CRED", 'T', 1, 0, 4, 4}}},
      {"from the top forward, cursor beyond the text", mt103, {{200, "CRED", 'T', 1, 0, -1, -1}}},
      {"from the bottom backward, exact case", mt103, {{0, "CRED", 'B', 0, 0, 16, 16}}},
      {"from the bottom backward, ignoring case", mt103, {{0, "CRED", 'B', 0, 1, 27, 27}}},
      {"forward from the bottom finds nothing", mt103, {{5, "CRED", 'B', 1, 1, -1, -1}}},
      {"backward from the top finds nothing", mt103, {{5, "CRED", 'T', 0, 1, -1, -1}}},
      {"an empty text to find", mt103, {{0, "", 'T', 1, 1, -1, -1}}},
      {"an empty message", "", {{0, "CRED", 'T', 1, 1, -1, 0}, {0, "CRED", 'C', 1, 1, -1, 0}}},
      {"mixed case only with ignore case", mt103,
       {{0, "cReD", 'T', 1, 1, 4, 4}, {0, "cReD", 'T', 1, 0, -1, 0}}},
      {"repeated forward from the cursor finds the next", mt103,
       {{0, "CRED", 'C', 1, 1, 4, 4}, {4, "CRED", 'C', 1, 1, 16, 16}, {16, "CRED", 'C', 1, 1, 27, 27},
        {27, "CRED", 'C', 1, 1, -1, 27}}},
      {"forward after backward finds the hit under the cursor again", mt103,
       {{27, "CRED", 'C', 0, 1, 27, 27}, {27, "CRED", 'C', 1, 1, 27, 27}}},
      {"backward from the cursor finds the hit at the cursor, then the one before", mt103,
       {{16, "CRED", 'C', 0, 1, 16, 16}, {16, "CRED", 'C', 0, 1, 4, 4}, {4, "CRED", 'C', 0, 1, -1, 4}}},
      {"a hit across a line end counts CR LF as two", mt103, {{0, "1\r\n:", 'T', 1, 0, 8, 8}}},
  };
  for (const SearchCase& c : cases) {
    SCOPED_TRACE(c.name);
    KytMWTextViewSearch search;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      SCOPED_TRACE(i);
      const Step& s = c.steps[i];
      EXPECT_EQ(search.find(c.text, s.cursor, s.searched, s.start, s.direction, s.ignoreCase), s.hit);
      EXPECT_EQ(search.lastFoundPosition(), s.lastFound);
    }
  }
}

TEST(TextViewSearchTest, KeepsTheDirectionOfTheLastSearchButNotOfOneThatCouldNotStart) {
  KytMWTextViewSearch search;
  EXPECT_EQ(search.lastSearchDirection(), 1);
  search.find(mt103, 0, "CRED", 'B', 0, 1);
  EXPECT_EQ(search.lastSearchDirection(), 0);
  search.find(mt103, 0, "CRED", 'B', 1, 1);
  EXPECT_EQ(search.lastSearchDirection(), 0);
  search.find(mt103, 0, "XYZ", 'T', 1, 1);
  EXPECT_EQ(search.lastSearchDirection(), 1);
}

TEST(TextViewSearchTest, TopLineBringsTheCursorLineIntoSight) {
  struct Case {
    unsigned long lines, visible, top, cursor, expected;
  };
  const Case cases[] = {
      {10, 10, 3, 9, 3},   // everything fits: nothing moves
      {10, 12, 0, 9, 0},
      {40, 10, 0, 5, 0},   // in sight
      {40, 10, 0, 9, 0},
      {40, 10, 0, 10, 10}, // just below
      {40, 10, 0, 20, 20},
      {40, 10, 0, 30, 30}, // below, at the start of the last page
      {40, 10, 0, 31, 31},
      {40, 10, 0, 35, 31}, // below, within the last page
      {40, 10, 0, 39, 31},
      {40, 10, 20, 19, 19}, // above, below the first page
      {40, 10, 20, 11, 11},
      {40, 10, 20, 10, 0}, // above, within the first page
      {40, 10, 20, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lines << " " << c.visible << " " << c.top << " " << c.cursor);
    EXPECT_EQ(kytMWTextViewTopLine(c.lines, c.visible, c.top, c.cursor), c.expected);
  }
}

} // namespace
