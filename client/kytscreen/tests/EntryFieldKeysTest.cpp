// The entry field's keys, typed into the real controls: one table of key sequences for the
// edge cases of typing, moving on and pasting, and the retype verification.
#include "FieldFixture.h"

#include <kytprim/DRetype.h>

#include <haldenui/HClipboard.h>

#include <algorithm>
#include <functional>

namespace fieldtest {
namespace {

using Keys = std::function<void(DScreenEntryField*)>;

// One row of the table: the field and its content before the build, the keys, and what has to be
// seen afterwards. kind picks the area of the field, 0 for the name with its option letter and 1
// for the data, and the same digit stands behind the slash in focus.
struct KeyCase {
  const char* title;
  const char* field;
  int kind;
  // An empty string means that nothing is written before the build.
  const char* start;  // stored before the build
  Keys keys;
  const char* shown;    // the control's text afterwards
  const char* focus;    // name/data area of the current control afterwards
  // The message boxes expected, in order; an empty list also demands that none appeared.
  std::vector<std::string> boxes;
  // Last and with a default, so that a row names it just where power typing is on.
  int powerTyping = 0;
};

void typeText(DScreenEntryField* e, const char* keys) { QTest::keyClicks(e->control()->widget(), keys); }
void press(DScreenEntryField* e, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
  QTest::keyClick(e->control()->widget(), k, m);
}
// The form in which the fixture records a message box: "! " and then the message text with its
// inserts.
std::string box(int number, std::vector<HString> inserts = {}) {
  return "! " + text(number, inserts).std();
}

class EntryFieldKeysTest : public FieldTest {
protected:
  void SetUp() override {
    FieldTest::SetUp();
    // The profile has to exist before create and build, which the tests call themselves after
    // changing it.
    profile = std::make_unique<FieldProfile>();
  }
};

// Each row gets a fresh message and view. The result is checked in four places: the control's
// text, the focus, the message boxes and the stored value.
TEST_F(EntryFieldKeysTest, KeySequences) {
  const KeyCase cases[] = {
      {"typed characters are written as they come", "SW72", 1, "",
       [](DScreenEntryField* e) { typeText(e, "AB1"); }, "AB1", "SW72/1", {}},
      {"a full field takes no more", "SW72", 1, "ABCDEFGH",
       [](DScreenEntryField* e) {
         // The caret goes behind the eighth character, so the two letters are an insertion; they
         // are dropped without a message box.
         press(e, Qt::Key_End);
         typeText(e, "IJ");
       },
       "ABCDEFGH", "SW72/1", {}},
      {"overtype inside a full field replaces", "SW72", 1, "ABCDEFGH",
       [](DScreenEntryField* e) {
         press(e, Qt::Key_Home);
         // Insert switches to overtype. The 'Z' takes the place of the 'A', so the length stays at
         // eight and the full field accepts it.
         press(e, Qt::Key_Insert);
         typeText(e, "Z");
       },
       "ZBCDEFGH", "SW72/1", {}},
      {"a selection in a full field is replaced", "SW72", 1, "ABCDEFGH",
       [](DScreenEntryField* e) {
         // The selection covers all eight characters, so replacing it makes room for the new one.
         e->control()->selectRange(HRange(0, 8));
         typeText(e, "Q");
       },
       "Q", "SW72/1", {}},
      {"enter, up and down do nothing", "SW72", 1, "AB",
       [](DScreenEntryField* e) {
         press(e, Qt::Key_Return);
         press(e, Qt::Key_Up);
         press(e, Qt::Key_Down);
       },
       "AB", "SW72/1", {}},
      {"tab moves on, wrapping to the first", "SW72", 1, "",
       [](DScreenEntryField* e) { press(e, Qt::Key_Tab); }, "", "SW20/1", {}},
      {"a read-only field types nothing but tab still moves", "SW23", 0, "",
       [](DScreenEntryField* e) {
         // The 'X' leaves the shown "B" as it is. Tab then goes from the name area to the data
         // area of the same field, SW23/0 to SW23/1.
         typeText(e, "X");
         press(e, Qt::Key_Tab);
       },
       "B", "SW23/1", {}},
      {"ctrl+home goes to the first control", "SW72", 1, "",
       [](DScreenEntryField* e) { press(e, Qt::Key_Home, Qt::ControlModifier); }, "", "SW20/1",
       {}},
      {"ctrl+end goes to the last control", "SW20", 1, "REF",
       [](DScreenEntryField* e) { press(e, Qt::Key_End, Qt::ControlModifier); }, "REF", "SW72/1",
       {}},
      {"power typing moves on from the last position", "SW20", 1, "",
       [](DScreenEntryField* e) { typeText(e, "ABCDEFGHIJKLMNOP"); }, "ABCDEFGHIJKLMNOP",
       "SW23/1", {}, 1},
      {"power typing moves on from an option letter", "SW50", 0, "",
       [](DScreenEntryField* e) { typeText(e, "k"); }, "K", "SW50/1", {}, 1},
      {"an option letter outside the list is refused", "SW50", 0, "",
       [](DScreenEntryField* e) { typeText(e, "z"); }, "", "SW50/0", {box(2102, {"AK"})}},
      {"a blank in an option field stands for any option", "SW50", 0, "",
       [](DScreenEntryField* e) { typeText(e, " "); }, "", "SW50/0", {box(2102, {"AK"})}},
      {"backspace behind the letter erases it", "SW50", 0, "K",
       [](DScreenEntryField* e) {
         // The caret has to stand behind the letter for Backspace, and before it for Delete in the
         // next row.
         press(e, Qt::Key_End);
         press(e, Qt::Key_Backspace);
       },
       "", "SW50/0", {}},
      {"delete before the letter erases it", "SW50", 0, "K",
       [](DScreenEntryField* e) {
         press(e, Qt::Key_Home);
         press(e, Qt::Key_Delete);
       },
       "", "SW50/0", {}},
      {"a paste too long is undone", "SW72", 1, "AB",
       [](DScreenEntryField* e) {
         // 2 + 9 = 11 characters against a limit of eight. The paste is taken back as a whole and
         // not cut to the six that would fit.
         HClipboard().setText("123456789");
         press(e, Qt::Key_End);
         press(e, Qt::Key_V, Qt::ControlModifier);
       },
       "AB", "SW72/1", {box(2206)}},
      {"a paste with a line break is undone", "SW72", 1, "AB",
       [](DScreenEntryField* e) {
         // Here the length is no obstacle, 2 + 4 = 6 characters; the line break alone causes the
         // refusal, with the same message.
         HClipboard().setText("1\r\n2");
         press(e, Qt::Key_V, Qt::ControlModifier);
       },
       "AB", "SW72/1", {box(2206)}},
      {"a paste that fits is written", "SW72", 1, "AB",
       [](DScreenEntryField* e) {
         // 2 + 3 = 5 characters fit, and with the caret at the end they go behind "AB".
         HClipboard().setText("123");
         press(e, Qt::Key_End);
         press(e, Qt::Key_V, Qt::ControlModifier);
       },
       "AB123", "SW72/1", {}},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.title);
    // Set before create and build, so the new screen starts with the row's option. It is assigned
    // in every round, because the profile is shared and would keep the 1 of an earlier row.
    profile->options[1] = c.powerTyping;
    boxes.clear();
    create();
    if (*c.start) {
      // The option letter is stored under a reference of its own, different from that of the
      // field's data, so the kind decides where the start value goes.
      if (c.kind == 0) write(reference(c.field, 0, "0", 1), c.start);
      else write(reference(c.field), c.start);
    }
    build();
    DScreenEntryField* e = entry(c.field, c.kind);
    ASSERT_NE(e, nullptr);
    e->setFocus();
    c.keys(e);
    // Fetched again, because the keys may have made the screen rebuild itself and e may then point
    // to an object that is gone.
    DScreenEntryField* after = entry(c.field, c.kind);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->control()->text(), c.shown);
    EXPECT_EQ(focusedName(), c.focus);
    EXPECT_EQ(boxes, c.boxes);
    if (c.kind == 1) {
      // A read-only field must still hold what was stored before the keys; otherwise the stored
      // value has to match the text on the screen.
      EXPECT_EQ(stored(reference(c.field)), after->readOnly() ? c.start : c.shown);
    } else {
      // SW23 shows the letter "B" although nothing is stored for it, so its stored value is
      // expected to be empty.
      EXPECT_EQ(stored(reference(c.field, 0, "0", 1)), c.field == std::string("SW23") ? "" : c.shown);
    }
    tree_.deleteView();
  }
}

TEST_F(EntryFieldKeysTest, KeyStringsAndExitKeysComeFromTheProfile) {
  DScreenCustomKey f2;
  // The key is defined with a capital 'R' and pressed below as 'r' with Ctrl and Alt.
  f2.character = 'R';
  f2.ctrl = true;
  f2.alt = true;
  profile->strings = {{f2, "REF"}};
  DScreenCustomKey exit;
  exit.character = 'E';
  exit.ctrl = true;
  exit.alt = true;
  profile->keys["KeyExitOcc"] = exit;
  create();
  build();
  DScreenEntryField* e = entry("SW72");
  e->setFocus();
  typeText(e, "X");
  QTest::keyClick(e->control()->widget(), 'r', Qt::ControlModifier | Qt::AltModifier);
  EXPECT_EQ(e->control()->text(), "XREF");
  EXPECT_EQ(stored(reference("SW72")), "XREF");
  // A key text that does not fit is taken back with 2240.
  QTest::keyClick(e->control()->widget(), 'r', Qt::ControlModifier | Qt::AltModifier);
  // "XREF" with one more "REF" has 4 + 3 = 7 characters and fits. This further press would make
  // 10, so the text stays at "XREFREF" and one box appears.
  QTest::keyClick(e->control()->widget(), 'r', Qt::ControlModifier | Qt::AltModifier);
  EXPECT_EQ(e->control()->text(), "XREFREF");
  EXPECT_EQ(boxes, (std::vector<std::string>{box(2240)}));
  // The exit key outside a repeatable sequence does nothing.
  QTest::keyClick(e->control()->widget(), 'e', Qt::ControlModifier | Qt::AltModifier);
  EXPECT_EQ(focusedName(), "SW72/1");
  EXPECT_EQ(e->control()->text(), "XREFREF");
}

TEST_F(EntryFieldKeysTest, AClickElsewhereReadsAndChecksTheCurrentControlFirst) {
  create();
  build();
  DScreenEntryField* notes = entry("SW72");
  notes->setFocus();
  typeText(notes, "AB");
  // The click first moves the typed text of the field being left into the message, then the focus
  // goes to the clicked field.
  QTest::mouseClick(entry("SW20")->control()->widget(), Qt::LeftButton);
  EXPECT_EQ(stored(reference("SW72")), "AB");
  EXPECT_EQ(focusedName(), "SW20/1");
  EXPECT_TRUE(boxes.empty());
  // The empty mandatory reference is reported; OK keeps the user there.
  answers = {1};
  // SW20 is current and empty, so leaving it by mouse raises the box; the prepared answer 1 keeps
  // the focus there.
  QTest::mouseClick(entry("SW72")->control()->widget(), Qt::LeftButton);
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_EQ(focusedName(), "SW20/1");
}

TEST_F(EntryFieldKeysTest, FieldColoursFollowMandatoryAndPrompt) {
  // The first colour of the pair is the background and the second the foreground. SW20 is
  // mandatory and takes both, SW72 is not and must not turn yellow.
  profile->colours["FieldColorMand"] = {HColor(HColor::yellow), HColor(HColor::blue)};
  create();
  build();
  EXPECT_EQ(entry("SW20")->control()->backgroundColor(), HColor(HColor::yellow));
  EXPECT_EQ(entry("SW20")->control()->foregroundColor(), HColor(HColor::blue));
  EXPECT_FALSE(entry("SW72")->control()->backgroundColor() == HColor(HColor::yellow));
  // Read-only fields show the dialog background.
  EXPECT_EQ(entry("SW23", 0)->control()->backgroundColor(),
            HColor::fromSystem(HColor::dialogBackground));
}

TEST_F(EntryFieldKeysTest, ARetypedValueIsVerifiedThreeTimesAtMost) {
  // The empty string stands for the round without a wrong entry, in which the right value is typed
  // at once; "REF-9" is entered three times and fails.
  for (const char* wrong : {"", "REF-9"}) {
    SCOPED_TRACE(wrong);
    boxes.clear();
    // The notifications are counted below, so those of the previous round have to go.
    windows_.observer.ids.clear();
    create();
    write(reference("SW20"), "REF-1");
    build(3);
    DScreenEntryField* e = entry("SW20");
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->retypeRequired(), 1);
    // The field starts empty although "REF-1" is stored, so the user has to type the value without
    // seeing it.
    EXPECT_EQ(e->control()->text(), "");
    e->setFocus();
    const int attempts = *wrong ? 3 : 0;
    for (int i = 1; i <= attempts; ++i) {
      typeText(e, wrong);
      // Tab triggers the comparison. On a mismatch the focus stays in the field.
      press(e, Qt::Key_Tab);
      EXPECT_EQ(focusedName(), "SW20/1");
      // After the first and second mismatch the field is emptied for another try; after the third
      // the wrong text stays.
      EXPECT_EQ(e->control()->text(), i < 3 ? "" : wrong);
    }
    if (attempts) {
      // Two boxes invite another try and the third reports the final failure. The notification is
      // sent once, at the end, and the field still counts as not retyped.
      EXPECT_EQ(boxes, (std::vector<std::string>{box(2152), box(2152), box(2151)}));
      EXPECT_EQ(std::count(windows_.observer.ids.begin(), windows_.observer.ids.end(),
                           "KytMWMessageProcessingNotification::retypeFailed"),
                1);
      EXPECT_EQ(e->retypeRequired(), 1);
    } else {
      typeText(e, "REF-1");
      // Typing alone verifies nothing yet.
      EXPECT_EQ(e->readPending(), 1);
      // Leaving the field compares the value. On a match the retype is done and the field turns
      // read-only, with the dialog background and the value in view.
      press(e, Qt::Key_Tab);
      EXPECT_EQ(e->retypeRequired(), 0);
      EXPECT_EQ(e->readOnly(), 1);
      EXPECT_TRUE(e->control()->isReadOnly());
      EXPECT_EQ(e->control()->backgroundColor(), HColor::fromSystem(HColor::dialogBackground));
      EXPECT_EQ(e->control()->text(), "REF-1");
      EXPECT_EQ(tree_.retypeList()->positionOf(reference("SW20")), 0);
      EXPECT_TRUE(boxes.empty());
    }
    // The view is taken down before the next round creates its message.
    tree_.deleteView();
  }
}

} // namespace
} // namespace fieldtest
