// Editing the sample MT 103 end to end: the reference typed into its entry field reaches the
// part's data and its network text, an emptied mandatory field is reported when left and by the
// part's check, and typing an option letter over data asks first.
#include "SampleFixture.h"
#include "ScreenFinders.h"

#include <kytscreen/DControlEntryField.h>
#include <kytscreen/DScreenEntryField.h>
#include <kytscreen/DScreenField.h>

#include <kytdefs/FieldScreen.h>
#include <kytprim/KytAPIMPMessageError.h>
#include <kytprim/KytAPIMessageManipulationReport.h>
#include <kytprim/Literals.h>

#include <QTest>

#include <deque>

namespace sampletest {
namespace {

class SampleMessageEditTest : public SampleMessageTest {
protected:
  void SetUp() override {
    SampleMessageTest::SetUp();
    // Each box takes the next queued answer. With the queue empty the answer is 1, so a test that
    // needs Cancel must queue a 0 before the keys that raise the box.
    answer = [this](const HString& text, bool warning) {
      boxes.push_back((warning ? "? " : "! ") + text.std());
      if (answers.empty()) return 1;
      const int a = answers.front();
      answers.pop_front();
      return a;
    };
  }
  DScreenField* field(const char* name) const { return topField(root, name); }
  // Kind 1 is an entry for data, kind 0 the entry of the option letter.
  DScreenEntryField* entry(const char* name, int kind = 1) const {
    return entryOf(field(name), kind);
  }
  // Reads from the body's data, not from the screen. With option 0 it takes subfield 1 of data
  // area 1, with option 1 the letter in area 0: once the letter of SW50 is changed, read("SW50",
  // 1) gives "A". The status is not looked at, so a failed read is not told apart from an empty
  // value.
  HString read(const char* name, int option = 0) const {
    KytAPIFieldReference r;
    r.setName(name);
    r.setPosition(1);
    r.setOption(option);
    r.setDataArea(option ? 0 : 1);
    r.setSubfield(HString(option ? "0" : "1"));
    int status = 0;
    KytAPIMessageManipulationReport report;
    HString value;
    body->read(status, r, report, value);
    return value;
  }
  // Replaces the whole text as a user would and leaves the field, since the checks on leaving run
  // only when the focus moves.
  void retype(DScreenEntryField* e, const char* text) {
    e->setFocus();
    e->control()->selectRange(HRange(0, long(e->control()->text().length())));
    QWidget* w = e->control()->widget();
    // Typing over the selection replaces it, but an empty text sends no key at all, so Backspace
    // has to delete the selection.
    if (*text) QTest::keyClicks(w, text);
    else QTest::keyClick(w, Qt::Key_Backspace);
    QTest::keyClick(w, Qt::Key_Tab);
  }
  std::vector<std::string> boxes;
  std::deque<int> answers;
};

TEST_F(SampleMessageEditTest, TheTypedReferenceReachesTheNetworkText) {
  DScreenField* sw20 = field("SW20");
  ASSERT_NE(sw20, nullptr);
  std::vector<std::string> texts;
  for (unsigned long i = 1; i <= sw20->children()->numberOfElements(); ++i)
    if (auto* t = dynamic_cast<DScreenStaticText*>(sw20->children()->elementAtPosition(i)))
      texts.push_back(t->control()->text().std());
  EXPECT_EQ(texts, (std::vector<std::string>{"20 Sender's reference"}));
  DScreenEntryField* e = entry("SW20");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->control()->text(), "REF-0001");

  retype(e, "NEWREF-7");
  EXPECT_EQ(read("SW20"), "NEWREF-7");
  // Tab has moved the focus on, which shows that the new value was accepted.
  EXPECT_NE(root->currentControl(), e);
  KytAPIMPMessageErrorList errors;
  EXPECT_EQ(processing_->checkMessagePart("KytMPBody", errors, nullptr), 1);
  EXPECT_EQ(errors.numberOfElements(), 0u);
  HString text, error;
  ASSERT_EQ(processing_->mapMessagePartToNet("KytMPBody", "", text, error, nullptr), 1) << error;
  EXPECT_TRUE(text.includes(":20:NEWREF-7\r\n")) << text;
  EXPECT_TRUE(boxes.empty());
}

TEST_F(SampleMessageEditTest, AnEmptiedMandatoryFieldIsReportedWhenLeft) {
  DScreenEntryField* e = entry("SW20");
  ASSERT_NE(e, nullptr);
  answers = {0};  // Cancel: take the field as it is
  retype(e, "");
  EXPECT_EQ(read("SW20"), "");
  // Exactly one box, and the prefix checked next shows that it was a warning.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].substr(0, 2), "? ");
  // After Cancel the field lets go of the focus although it is empty; the part check below still
  // reports it.
  EXPECT_NE(root->currentControl(), e);
  KytAPIMPMessageErrorList errors;
  EXPECT_EQ(processing_->checkMessagePart("KytMPBody", errors, nullptr), 0);
  bool named = false;
  for (const KytAPIMPMessageError& found : errors)
    named = named || found.fieldReference().name() == "SW20";
  EXPECT_TRUE(named);
}

TEST_F(SampleMessageEditTest, TypingTheOptionLetterOverDataAsksFirst) {
  DScreenEntryField* option = entry("SW50", 0);
  ASSERT_NE(option, nullptr);
  EXPECT_EQ(option->control()->text(), "K");
  ASSERT_EQ(read("SW50"), "12345678");
  option->setFocus();
  // 1 accepts the change, at the cost of the field's present data.
  answers = {1};
  // The key is a small letter; the data and the entry both end up with a capital A.
  QTest::keyClick(option->control()->widget(), 'a');
  EXPECT_EQ(boxes, (std::vector<std::string>{"? " + getErrorMessage("kytmp", 2105).std()}));
  EXPECT_EQ(read("SW50", 1), "A");
  // The account belonged to option K, so the accepted change leaves subfield 1 empty.
  EXPECT_EQ(read("SW50"), "");
  // The entry is looked up again through the root; the pointer taken before the change is no
  // longer used.
  ASSERT_NE(entry("SW50", 0), nullptr);
  EXPECT_EQ(entry("SW50", 0)->control()->text(), "A");
}

} // namespace
} // namespace sampletest
