// Where the view scrolls to show a newly focused control: the rule as one table of the view's
// first line and lines, the candidate lines, the mode and the control's line and height.
#include <kytscreen/DScrollRule.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ScrollRuleTest, TheLineThatGoesToTheTop) {
  struct Case {
    const char* name;
    int first, lines;
    std::vector<int> candidates;
    int mode, line, height;
    int expected; // -1: no scrolling
  } const cases[] = {
      {"fully visible", 10, 20, {}, 0, 15, 2, -1},
      {"first line visible, the rest below", 10, 20, {}, 0, 29, 3, -1},
      {"first line at the top", 10, 20, {}, 2, 10, 1, -1},
      {"in the first page", 10, 20, {}, 0, 5, 1, 0},
      {"mode 0 without candidates: its own line", 10, 20, {}, 0, 35, 2, 35},
      {"mode 1: the page above", 40, 20, {}, 1, 35, 2, 20},
      {"mode 1, no page above: the first candidate that shows it", 10, 20, {30, 20}, 1, 35, 2,
       30},
      {"mode 2: the last candidate", 10, 20, {30, 20}, 2, 35, 2, 20},
      {"mode 2, the last candidate too high: its own line", 10, 20, {20, 5}, 2, 35, 2, 35},
      {"mode 2 without candidates", 10, 20, {}, 2, 35, 2, 35},
      {"mode 0, no candidate shows it", 10, 20, {1, 2}, 0, 35, 2, 35},
      {"mode 1, the page above too short: a candidate", 60, 20, {50}, 1, 35, 30, 50},
      {"another mode is mode 0", 10, 20, {18, 30}, 7, 35, 2, 18},
      {"an empty view", 0, 0, {}, 0, 3, 1, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HSequence<int> candidates;
    for (int v : c.candidates) candidates.add(v);
    DScrollRequest request;
    request.firstVisible = c.first;
    request.visibleLines = c.lines;
    request.mode = c.mode;
    request.line = c.line;
    request.height = c.height;
    EXPECT_EQ(scrollLineFor(request, candidates), c.expected);
  }
}

} // namespace
