// The multi-line edit over four lines of 35: the line rule in typing, pasting and cutting, power
// typing from the last line, the lines written, heights of ten and eleven lines, the line count
// of the data, a stored value beyond the control's limit and the retype of all lines.
#include "LeafFixture.h"

#include <kytscreen/DControlMultiLineEdit.h>
#include <kytscreen/DFontMetrics.h>

#include <kytprim/DRetype.h>

#include <haldenui/HClipboard.h>

#include <QPlainTextEdit>

#include <functional>

namespace fieldtest {
namespace {

using Lines = std::function<void(DScreenMultiLineEdit*)>;

// QTest sends its events to a Qt widget, so the helpers below need the one behind the control.
QWidget* editWidget(DScreenMultiLineEdit* e) { return e->control()->widget(); }
// Sends real key events, which pass the line rule; text set through the control's setText does
// not.
void typeText(DScreenMultiLineEdit* e, const char* keys) { QTest::keyClicks(editWidget(e), keys); }
void press(DScreenMultiLineEdit* e, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
  QTest::keyClick(editWidget(e), k, m);
}
// Text positions count a line break as two characters, CR and LF, so the length of the text is the
// position after its last character.
void toEnd(DScreenMultiLineEdit* e) { e->control()->setCursorPosition(e->control()->text().length()); }
// The entry expected in boxes for an error message, with the values inserted into its text.
std::string box(int number, std::vector<HString> inserts = {}) {
  return "! " + text(number, inserts).std();
}
// Exactly as long as a line of SW59 may be; one more character breaks the rule.
const std::string full(35, 'X');

class MultiLineEditTest : public LeafTest {
protected:
  DScreenMultiLineEdit* lines(const char* name = "SW59") const {
    return kindIn<DScreenMultiLineEdit>(name);
  }
  // The lines stored one data area each.
  void store(const std::vector<const char*>& values) {
    int area = 1;
    for (const char* v : values) write(reference("SW59", area++), v);
  }
};

TEST(LineRuleTest, LinesAndLengthsOfTexts) {
  struct Case {
    const char* text;
    bool fits;
    bool tooMany;
    int written;
  };
  // One character over the limit of 35. It must outlive the cases, which keep only a pointer to
  // its characters.
  const std::string wide(36, 'W');
  const Case cases[] = {
      {"", true, false, 0},
      {"A", true, false, 1},
      {"A\r\nB\r\nC\r\nD", true, false, 4},
      {"A\r\nB\r\nC\r\nD\r\nE", false, true, 5},
      // A final break starts a line for the rule but writes none.
      {"A\r\nB\r\nC\r\n", true, false, 3},
      {"A\r\nB\r\nC\r\nD\r\n", false, true, 4},
      {"\r\n", true, false, 1},
      {wide.c_str(), false, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    bool tooMany = false;
    // tooMany tells the two failures apart: five lines set it, while a single line of 36 does not
    // fit either but leaves it false.
    EXPECT_EQ(fitsLineRule(c.text, 4, 35, &tooMany), c.fits);
    EXPECT_EQ(tooMany, c.tooMany);
    // Counted apart from the rule: "A\r\nB\r\nC\r\nD\r\n" has five lines for the rule and is
    // refused, yet would write four. A lone break writes one, empty, line.
    EXPECT_EQ(writtenLineCount(c.text), c.written);
  }
}

struct LineCase {
  const char* title;
  // Stored one line per data area before the view is built.
  std::vector<const char*> start;
  Lines keys;
  // The control's text before Tab is pressed, and the tree's lines after it. They differ where the
  // text ends in a break: "A\r\n" is shown, "A" is written.
  std::string shown;
  std::string written;
  std::vector<std::string> boxes;
};

TEST_F(MultiLineEditTest, TheLineRuleHoldsInTypingPastingAndCutting) {
  const LineCase cases[] = {
      {"enter on the fourth line does nothing", {"A", "B", "C", "D"},
       [](DScreenMultiLineEdit* e) {
         toEnd(e);
         press(e, Qt::Key_Return);
         // Since Enter was ignored, the E lands behind the D on the same line.
         typeText(e, "E");
       },
       "A\r\nB\r\nC\r\nDE", "A\r\nB\r\nC\r\nDE", {}},
      {"enter on an earlier line starts the next", {"A", "B"},
       [](DScreenMultiLineEdit* e) {
         toEnd(e);
         press(e, Qt::Key_Return);
         typeText(e, "C");
       },
       "A\r\nB\r\nC", "A\r\nB\r\nC", {}},
      {"a full line takes no 36th character", {full.c_str(), "B"},
       [](DScreenMultiLineEdit* e) {
         // Position 35 is the end of the first line, where Z is refused. The C typed on the short
         // second line shows that only the full line is closed.
         e->control()->setCursorPosition(35);
         typeText(e, "Z");
         toEnd(e);
         typeText(e, "C");
       },
       full + "\r\nBC", full + "\r\nBC", {}},
      {"a full last line takes none either", {"A", full.c_str()},
       [](DScreenMultiLineEdit* e) {
         toEnd(e);
         typeText(e, "Z");
       },
       "A\r\n" + full, "A\r\n" + full, {}},
      {"a paste of too many lines is undone", {"A"},
       [](DScreenMultiLineEdit* e) {
         // Enter has already made two lines, so four pasted ones would give five. Only the paste
         // is undone; the break typed before it stays.
         HClipboard().setText("1\r\n2\r\n3\r\n4");
         toEnd(e);
         press(e, Qt::Key_Return);
         press(e, Qt::Key_V, Qt::ControlModifier);
       },
       "A\r\n", "A", {box(2261)}},
      {"a paste of a line too long is undone", {"A"},
       [](DScreenMultiLineEdit* e) {
         // The A and 35 pasted characters would make a line of 36, which has a message of its own.
         HClipboard().setText(full.c_str());
         toEnd(e);
         press(e, Qt::Key_V, Qt::ControlModifier);
       },
       "A", "A", {box(2263)}},
      {"a paste that fits is written", {"A"},
       [](DScreenMultiLineEdit* e) {
         HClipboard().setText("1\r\n2");
         toEnd(e);
         press(e, Qt::Key_V, Qt::ControlModifier);
       },
       "A1\r\n2", "A1\r\n2", {}},
      {"a cut passes the line rule and is written", {"AB", "CD", "EF"},
       [](DScreenMultiLineEdit* e) {
         // In "AB\r\nCD\r\nEF" the range from 1 up to, but not including, 6 covers "B\r\nCD",
         // which joins the A to the break before EF.
         e->control()->selectRange(HRange(1, 6));
         e->cut();
       },
       "A\r\nEF", "A\r\nEF", {}},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.title);
    boxes.clear();
    create();
    // The data must be there before build, which fills the edit from them.
    store(c.start);
    build();
    DScreenMultiLineEdit* e = lines();
    ASSERT_NE(e, nullptr);
    e->setFocus();
    c.keys(e);
    EXPECT_EQ(e->control()->text().std(), c.shown);
    EXPECT_EQ(boxes, c.boxes);
    // Tab leaves the edit, and only then are the lines compared with the tree.
    press(e, Qt::Key_Tab);
    EXPECT_EQ(linesOf("SW59", 1, 4).std(), c.written);
    // Each case builds its own view, so the edit of this one must not be used after this.
    tree_.deleteView();
  }
}

TEST_F(MultiLineEditTest, PowerTypingMovesOnFromTheLastColumnOfTheLastLineOnly) {
  // Switches power typing on in the profile, before the view is created.
  profile->options[1] = 1;
  create();
  build();
  DScreenMultiLineEdit* e = lines();
  e->setFocus();
  typeText(e, full.c_str());
  EXPECT_EQ(root()->currentControl(), e);
  for (int line = 2; line <= 4; ++line) {
    press(e, Qt::Key_Return);
    typeText(e, line < 4 ? "B" : full.c_str());
  }
  EXPECT_NE(root()->currentControl(), e);
  // No Tab was pressed: moving on by itself has written all four lines.
  EXPECT_EQ(linesOf("SW59", 1, 4).std(), full + "\r\nB\r\nB\r\n" + full);
}

TEST_F(MultiLineEditTest, TenLinesShowWithASpareLineAndElevenScroll) {
  create();
  build();
  const long characterHeight = long(root()->fontMetrics()->characterHeight());
  struct Case {
    const char* field;
    int lines;
    Qt::ScrollBarPolicy scroll;
  };
  for (const Case& c : {Case{"SW70", 10, Qt::ScrollBarAlwaysOff},
                        Case{"SW77", 11, Qt::ScrollBarAsNeeded},
                        Case{"SW59", 4, Qt::ScrollBarAlwaysOff}}) {
    SCOPED_TRACE(c.field);
    DScreenMultiLineEdit* e = lines(c.field);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->maximumLines(), c.lines);
    auto* edit = qobject_cast<QPlainTextEdit*>(editWidget(e));
    ASSERT_NE(edit, nullptr);
    // One spare line up to a height of eleven: 4 lines get 5 and 10 get 11, but 11 also get 11.
    // With no spare line left, that edit may show a scroll bar.
    EXPECT_EQ(edit->height(), std::min(c.lines + 1, 11) * characterHeight);
    EXPECT_EQ(edit->verticalScrollBarPolicy(), c.scroll);
    // Without wrapping, a line on the screen is a line of the data. Tab must change the focus and
    // not enter a character, which the other tests rely on to leave the edit.
    EXPECT_EQ(edit->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_TRUE(edit->tabChangesFocus());
  }
}

TEST_F(MultiLineEditTest, MoreLinesThanTheDataHoldAreRefusedWithTheAllowedCount) {
  create();
  store({"A"});
  build();
  DScreenMultiLineEdit* e = lines();
  ASSERT_EQ(e->coveredItems(), 4);
  e->setFocus();
  // Set directly, the five lines get past the rule that stops them in typing and pasting, so the
  // check in readData has to catch them.
  e->control()->setText("1\r\n2\r\n3\r\n4\r\n5");
  // Marks the text as changed, as typing would, so that readData has something to take over.
  e->control()->setChangedFlag();
  int rebuilt = 0;
  EXPECT_EQ(e->readData(rebuilt, 1), 0);
  EXPECT_EQ(boxes, (std::vector<std::string>{box(2109, {"4"})}));
  // The refused text is cleared, not replaced by the stored line, and the tree keeps its A.
  EXPECT_EQ(e->control()->text(), "");
  EXPECT_EQ(linesOf("SW59", 1, 4), "A");
}

TEST_F(MultiLineEditTest, AStoredValueBeyondTheLimitIsNotShown) {
  create();
  store({"ABCDEF", "GH"});
  build();
  DScreenMultiLineEdit* e = lines();
  EXPECT_EQ(e->control()->text(), "ABCDEF\r\nGH");
  // The joined value has 6 + 2 + 2 = 10 characters with its break, so a limit of 8 is too small
  // and 10 just fits.
  e->control()->setLimit(8);
  // A marker that shows whether the refused fill has touched the control.
  e->control()->setText("OLD");
  HString error;
  EXPECT_EQ(e->fillControl(error), 0);
  EXPECT_EQ(error, text(2214, {"8"}));
  EXPECT_EQ(e->control()->text(), "OLD");
  e->control()->setLimit(10);
  EXPECT_EQ(e->fillControl(error), 1);
  EXPECT_EQ(e->control()->text(), "ABCDEF\r\nGH");
}

TEST_F(MultiLineEditTest, ARetypeMatchRemovesTheEntriesOfEveryLine) {
  create();
  store({"LINE1", "LINE2", "LINE3"});
  build(3);
  DScreenMultiLineEdit* e = lines();
  ASSERT_EQ(e->retypeRequired(), 1);
  EXPECT_EQ(e->control()->text(), "");
  const DRetypeList* retypes = tree_.retypeList();
  // Every stored line has its own entry in the retype list, although one edit covers them all.
  for (int area = 1; area <= 3; ++area) EXPECT_NE(retypes->positionOf(reference("SW59", area)), 0);
  e->setFocus();
  typeText(e, "LINE1");
  press(e, Qt::Key_Return);
  typeText(e, "LINE2");
  press(e, Qt::Key_Return);
  // One wrong line spoils the whole retype: a single box appears and all three lines must be typed
  // again.
  typeText(e, "LINEX");
  press(e, Qt::Key_Tab);
  EXPECT_EQ(boxes, (std::vector<std::string>{box(2152)}));
  EXPECT_EQ(e->control()->text(), "");
  boxes.clear();
  e->setFocus();
  typeText(e, "LINE1");
  press(e, Qt::Key_Return);
  typeText(e, "LINE2");
  press(e, Qt::Key_Return);
  typeText(e, "LINE3");
  press(e, Qt::Key_Tab);
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(e->retypeRequired(), 0);
  EXPECT_TRUE(e->control()->isReadOnly());
  // After the match the edit is locked and shows the full value.
  EXPECT_EQ(e->control()->text(), "LINE1\r\nLINE2\r\nLINE3");
  // Goes on to area 4, which holds no data, to show that no entry is left for any line the edit
  // covers.
  for (int area = 1; area <= 4; ++area) EXPECT_EQ(retypes->positionOf(reference("SW59", area)), 0);
}

} // namespace
} // namespace fieldtest
