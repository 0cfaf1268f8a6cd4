// The sample MT 103 opened for edit: the ordering customer's name lines and the beneficiary's
// lines in multi-line edits, the bank operation code in a drop-down list of its code words; what
// is typed or chosen reaches the network text, and emptied lines are reported by the part check.
#include "SampleFixture.h"
#include "ScreenFinders.h"

#include <kytscreen/DControlEntryField.h>
#include <kytscreen/DControlMultiLineEdit.h>
#include <kytscreen/DControlSelections.h>
#include <kytscreen/DScreenListBox.h>
#include <kytscreen/DScreenMultiLineEdit.h>

#include <kytprim/KytAPIMPMessageError.h>

#include <haldenui/HStaticControls.h>

#include <QComboBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>

namespace sampletest {
namespace {

class SampleLinesAndListsTest : public SampleMessageTest {
protected:
  // The answerer is set after the base has built the view, so a box raised during the build still
  // fails the test.
  void SetUp() override {
    SampleMessageTest::SetUp();
    // Warnings are answered Cancel: the data stay as typed.
    answer = [this](const HString& text, bool warning) {
      // A warning is recorded with "? " in front, other boxes with "! ".
      shown.push_back((warning ? "? " : "! ") + text.std());
      return 0;
    };
  }
  // Returns the first direct child of the wanted class. A field that is not on the screen and a
  // field without such a child both give null, so callers assert on the result. The lists count
  // from 1.
  template <class Kind> Kind* kindIn(const char* name) const {
    const DScreenField* f = topField(root, name);
    for (unsigned long i = 1; f && i <= f->children()->numberOfElements(); ++i)
      if (auto* k = dynamic_cast<Kind*>(f->children()->elementAtPosition(i))) return k;
    return nullptr;
  }
  HString networkText() {
    HString text, error;
    // EXPECT is used because an ASSERT cannot stand in a function that returns a value; after a
    // failure the text is returned as it is.
    EXPECT_EQ(processing_->mapMessagePartToNet("KytMPBody", "", text, error, nullptr), 1) << error;
    return text;
  }
  // Puts the cursor behind the last character, so that the keys that follow add to the text
  // instead of splitting it.
  static void atEnd(DScreenMultiLineEdit* e) {
    e->setFocus();
    e->control()->setCursorPosition(e->control()->text().length());
  }
  std::vector<std::string> shown;
};

TEST_F(SampleLinesAndListsTest, TheOrderingCustomersNameLinesAreEditedAndMapBack) {
  DScreenEntryField* account = entryOf(topField(root, "SW50"), 1);
  DScreenMultiLineEdit* name = kindIn<DScreenMultiLineEdit>("SW50");
  ASSERT_NE(account, nullptr);
  ASSERT_NE(name, nullptr);
  // The box shows the slash the network text puts before the account; it is not data.
  EXPECT_EQ(account->control()->text(), "/12345678");
  EXPECT_EQ(name->control()->text(), "JOHN DOE");
  EXPECT_EQ(name->maximumLines(), 4);

  QWidget* w = name->control()->widget();
  atEnd(name);
  // Return opens a new line inside the edit, whereas Tab leaves it. The data are read only after
  // the Tab.
  QTest::keyClick(w, Qt::Key_Return);
  QTest::keyClicks(w, "1 MAIN STREET");
  QTest::keyClick(w, Qt::Key_Tab);
  EXPECT_NE(root->currentControl(), name);
  EXPECT_TRUE(networkText().includes(":50K:/12345678\r\nJOHN DOE\r\n1 MAIN STREET\r\n"))
      << networkText();

  // Four lines are all the field has.
  atEnd(name);
  // The edit already holds two lines. CITY becomes the third and COUNTRY the fourth; the Return
  // before FIFTH has no line left to open, so it is dropped and the letters run on as
  // COUNTRYFIFTH.
  for (const char* line : {"CITY", "COUNTRY", "FIFTH"}) {
    QTest::keyClick(w, Qt::Key_Return);
    QTest::keyClicks(w, line);
  }
  EXPECT_EQ(name->control()->text(), "JOHN DOE\r\n1 MAIN STREET\r\nCITY\r\nCOUNTRYFIFTH");
  // The surplus Return is refused silently, without a box.
  EXPECT_TRUE(shown.empty());
}

TEST_F(SampleLinesAndListsTest, TheBankOperationCodeIsChosenFromItsWords) {
  DScreenListBox* code = kindIn<DScreenListBox>("SW23");
  ASSERT_NE(code, nullptr);
  ASSERT_NE(code->comboControl(), nullptr);
  std::vector<std::string> words;
  // The combo control counts its items from 0, while selectedPosition of the list box counts from
  // 1.
  for (unsigned long i = 0; i < code->comboControl()->count(); ++i)
    words.push_back(code->comboControl()->itemText(i).std());
  EXPECT_EQ(words, (std::vector<std::string>{"Credit transfer", "Test message",
                                             "Payment through a service", "Priority payment",
                                             "Standard payment"}));
  EXPECT_EQ(code->selectedPosition(), 1);
  // Index 3 is "Priority payment", so the position becomes 4 and the code written is SPRI. No Tab
  // follows: the selection alone has to reach the data.
  code->comboControl()->select(3);
  EXPECT_EQ(code->selectedPosition(), 4);
  EXPECT_TRUE(networkText().includes(":23B:SPRI\r\n")) << networkText();
  EXPECT_TRUE(shown.empty());
}

// Where a control lies in the field's canvas, and the part of it that the canvas shows.
QRect shownPart(const QWidget* w) {
  // A widget's geometry is given in its parent's coordinates, as is the parent's own rect, so the
  // two can be intersected directly. The widget must have a parent.
  return w->geometry().intersected(w->parentWidget()->rect());
}

TEST_F(SampleLinesAndListsTest, TheChosenWordShowsWholeInItsClosedList) {
  struct Case {
    const char* field;
    const char* shown;
  };
  for (const Case& c : {Case{"SW23", "Credit transfer"}, Case{"SW71", "Shared"}}) {
    SCOPED_TRACE(c.field);
    DScreenListBox* code = kindIn<DScreenListBox>(c.field);
    ASSERT_NE(code, nullptr);
    ASSERT_NE(code->comboControl(), nullptr);
    auto* box = qobject_cast<QComboBox*>(code->comboControl()->widget());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->currentText().toStdString(), c.shown);
    // The text's field lies inside what the field's line shows and holds the whole word.
    QStyleOptionComboBox option;
    // Takes over the box's size, state and font, from which the style computes its parts.
    option.initFrom(box);
    // The style returns this rectangle relative to the box. It is moved by the box's position
    // before the comparison, because shownPart works in the parent's coordinates.
    const QRect text =
        box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
    EXPECT_TRUE(shownPart(box).contains(text.translated(box->pos()))) << text.height();
    // Lying within the visible part is not enough: the rectangle must also be as wide as the word
    // in the box's own font.
    EXPECT_GE(text.width(), box->fontMetrics().horizontalAdvance(box->currentText()));
  }
}

TEST_F(SampleLinesAndListsTest, TheTagStandsClearOfTheOptionLetter) {
  int fields = 0;
  for (const char* name : {"SW13", "SW23", "SW32", "SW33", "SW50", "SW71", "SW77"}) {
    const DScreenField* f = topField(root, name);
    // A field the sample does not show is skipped; the count after the loop keeps the test from
    // passing with too few fields compared.
    if (!f) continue;
    SCOPED_TRACE(name);
    const DScreenEntryField* letter = entryOf(f, 0);
    const DScreenStaticText* tag = nullptr;
    // The loop stops at the first static text, which is taken as the tag.
    for (unsigned long i = 1; !tag && i <= f->children()->numberOfElements(); ++i)
      tag = dynamic_cast<const DScreenStaticText*>(f->children()->elementAtPosition(i));
    ASSERT_NE(letter, nullptr);
    ASSERT_NE(tag, nullptr);
    const QWidget* label = tag->control()->widget();
    const QWidget* edit = letter->control()->widget();
    // This check belongs with the next one: a label cut too narrow for its text would stay clear
    // of the letter and still be unreadable.
    EXPECT_GE(label->width(),
              label->fontMetrics().horizontalAdvance(QString::fromUtf8(tag->control()->text().c_str())));
    // Both geometries are relative to the parent widget, so the comparison holds for widgets that
    // share one.
    EXPECT_FALSE(label->geometry().intersects(edit->geometry()))
        << label->geometry().right() << " " << edit->geometry().left();
    ++fields;
  }
  EXPECT_GE(fields, 5);
}

TEST_F(SampleLinesAndListsTest, EmptiedBeneficiaryLinesAreReportedByThePartCheck) {
  DScreenMultiLineEdit* lines = kindIn<DScreenMultiLineEdit>("SW59");
  ASSERT_NE(lines, nullptr);
  EXPECT_EQ(lines->control()->text(), "JANE ROE");
  lines->setFocus();
  // With the whole text selected, a single Backspace empties all lines; the Tab then leaves the
  // edit.
  lines->control()->selectRange(HRange(0, long(lines->control()->text().length())));
  QWidget* w = lines->control()->widget();
  QTest::keyClick(w, Qt::Key_Backspace);
  QTest::keyClick(w, Qt::Key_Tab);
  EXPECT_EQ(lines->control()->text(), "");
  KytAPIMPMessageErrorList errors;
  // The check returns 0 when it finds errors and 1 when there are none.
  EXPECT_EQ(processing_->checkMessagePart("KytMPBody", errors, nullptr), 0);
  // One error naming the field is enough; others may stand beside it in the list.
  bool named = false;
  for (const KytAPIMPMessageError& found : errors)
    named = named || found.fieldReference().name() == "SW59";
  EXPECT_TRUE(named);
}

} // namespace
} // namespace sampletest
