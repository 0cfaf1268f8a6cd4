// The whole sample MT 103 on the formatted screen: its header, trailer and system trailer
// sequences and the repeatable sequence of field 71F in list and in page mode. Typing a charge
// into the empty occurrence makes the occurrence in the data and the next empty one on screen,
// and the message maps back with it; the exit keys leave the occurrence and the sequence; Tab
// walks every control in layout order and wraps.
#include "SampleFixture.h"
#include "StubKinds.h"


#include <kytscreen/DControlEntryField.h>
#include <kytscreen/DControlSelections.h>
#include <kytscreen/DScreenEntryField.h>
#include <kytscreen/DScreenField.h>
#include <kytscreen/DScreenImbeddedMessage.h>
#include <kytscreen/DScreenOccurrence.h>
#include <kytscreen/DScreenRepeatableSequence.h>
#include <kytscreen/DScreenSequence.h>

#include <kytdefs/FieldScreen.h>
#include <kytprim/KytAPIMessageManipulationReport.h>

#include <QTest>

#include <set>

namespace sampletest {
namespace {

// Every object of the list in layout order, structures before what they hold.
void walkTree(DScreenList* list, std::vector<DScreen*>& all) {
  // A null list counts as empty. Each object is added before its children, and an object of none
  // of the four kinds below is a leaf. A new kind that holds children must be added both here and
  // in isStructure, or the expected Tab order would list the holder and miss its contents.
  for (unsigned long i = 1; list && i <= list->numberOfElements(); ++i) {
    DScreen* object = list->elementAtPosition(i);
    all.push_back(object);
    if (auto* f = dynamic_cast<DScreenField*>(object)) walkTree(f->children(), all);
    else if (auto* b = dynamic_cast<DScreenBlock*>(object)) walkTree(b->children(), all);
    else if (auto* rs = dynamic_cast<DScreenRepeatableSequence*>(object))
      walkTree(rs->occurrences(), all);
    else if (auto* o = dynamic_cast<DScreenOccurrence*>(object)) walkTree(o->children(), all);
  }
}

// True for the same four kinds that walkTree descends into; what remains are the controls that can
// take part in the Tab order.
bool isStructure(DScreen* object) {
  return dynamic_cast<DScreenField*>(object) || dynamic_cast<DScreenBlock*>(object) ||
         dynamic_cast<DScreenRepeatableSequence*>(object) ||
         dynamic_cast<DScreenOccurrence*>(object);
}

class SampleStructuresTest : public SampleMessageTest {
protected:
  void SetUp() override {
    // The view built here does not use the profile below, so a test has to call rebuild before it
    // relies on the exit keys or a mode.
    SampleMessageTest::SetUp();
    answer = [this](const HString& text, bool) {
      boxes.push_back(text.std());
      return 0;
    };
    DScreenCustomKey exitOccurrence{'E', false, true, true};
    DScreenCustomKey exitSequence{'S', false, true, true};
    // The tests press these as Ctrl+Alt+E and Ctrl+Alt+S.
    profile.keys["KeyExitOcc"] = exitOccurrence;
    profile.keys["KeyExitRS"] = exitSequence;
  }
  // Builds the view anew in list mode (1) or page mode (0). Pointers to screen objects taken
  // before the call must be fetched again, but the message data stay, including charges typed
  // earlier.
  void rebuild(int listMode) {
    profile.options[2] = listMode;
    // The lambda that makes the root captures nothing, so it reaches the fixture through this
    // static pointer, which must be set before buildView calls it.
    current = this;
    screens_ =
        ScreenMessageMaker{&setScreenFont, [](const ScreenMessageSetup& setup) -> DScreenMessage* {
                             // The root gets its own copy of the profile; a later change to the
                             // fixture's profile takes effect only at the next rebuild.
                             return new DScreenMessageRoot(
                                 setup, std::make_unique<screentest::StubProfile>(
                                            current->profile));
                           }, answering()};
    tree->deleteView();
    tree->buildView(screens_, frame.get(), port.get(), ids, &notification, nullptr, "", 2, &font,
                    nullptr, 0, 1);
    root = dynamic_cast<DScreenMessageRoot*>(tree->screenMessage());
    ASSERT_NE(root, nullptr);
  }
  // Finds the sequence by a part of its title among the root's direct children, and gives null
  // when it is not there.
  DScreenRepeatableSequence* charges() const {
    for (unsigned long i = 1; i <= root->rootList()->numberOfElements(); ++i)
      if (auto* rs = dynamic_cast<DScreenRepeatableSequence*>(root->rootList()->elementAtPosition(i)))
        if (rs->title().includes("Sender's charges")) return rs;
    return nullptr;
  }
  // The data entry fields of the 71F of an occurrence: currency, then amount.
  static std::vector<DScreenEntryField*> chargeFields(DScreenOccurrence* o) {
    // The fields lie below the occurrence at more than one level, so the whole subtree is walked.
    // Option letters (kind 0) and read-only entries are left out.
    std::vector<DScreenEntryField*> found;
    std::vector<DScreen*> all;
    walkTree(o->children(), all);
    for (DScreen* object : all)
      if (auto* e = dynamic_cast<DScreenEntryField*>(object))
        if (e->definition()->itemKind() != 0 && !e->readOnly()) found.push_back(e);
    return found;
  }
  HString network() {
    HString text, error;
    EXPECT_EQ(processing_->mapMessagePartToNet("KytMPBody", "", text, error, nullptr), 1) << error;
    return text;
  }
  // Counts the occurrences in the message data. The screen holds one more, the empty one at the
  // end: after the first charge this gives 1 while the screen shows 2.
  int chargesInData() {
    KytAPIFieldReference rs;
    rs.setName("rs");
    rs.setPosition(1);
    int status = 0;
    KytAPIMessageManipulationReport report;
    body->messageData()->query(status, rs, report);
    return report.numberOfOccurrences();
  }
  // Meant for an empty occurrence, as nothing is selected or cleared before typing. The Tab out of
  // the amount completes the charge. An ASSERT that fails here ends only this helper.
  void typeCharge(DScreenOccurrence* o, const char* currency, const char* amount) {
    std::vector<DScreenEntryField*> fields = chargeFields(o);
    ASSERT_EQ(fields.size(), 2u);
    fields[0]->setFocus();
    QTest::keyClicks(fields[0]->control()->widget(), currency);
    QTest::keyClick(fields[0]->control()->widget(), Qt::Key_Tab);
    // The first Tab must go from the currency to the amount of the same occurrence.
    ASSERT_EQ(root->currentControl(), fields[1]);
    QTest::keyClicks(fields[1]->control()->widget(), amount);
    QTest::keyClick(fields[1]->control()->widget(), Qt::Key_Tab);
  }

  static inline SampleStructuresTest* current = nullptr;
  screentest::StubProfile profile;
  std::vector<std::string> boxes;
};

TEST_F(SampleStructuresTest, TheWholeMessageIsShownWithItsStructures) {
  rebuild(1);
  std::vector<std::string> structures;
  for (unsigned long i = 1; i <= root->rootList()->numberOfElements(); ++i) {
    DScreen* object = root->rootList()->elementAtPosition(i);
    if (auto* s = dynamic_cast<DScreenSequence*>(object)) structures.push_back(s->title().std());
    if (auto* rs = dynamic_cast<DScreenRepeatableSequence*>(object))
      structures.push_back(rs->title().std());
  }
  // Checked with ASSERT because the lines below index the vector.
  ASSERT_EQ(structures.size(), 5u);
  EXPECT_NE(structures[0].find("User header"), std::string::npos) << structures[0];
  EXPECT_NE(structures[1].find("Instruction codes"), std::string::npos) << structures[1];
  EXPECT_NE(structures[2].find("Sender's charges"), std::string::npos) << structures[2];
  EXPECT_NE(structures[3].find("Trailer"), std::string::npos) << structures[3];
  EXPECT_NE(structures[4].find("System trailer"), std::string::npos) << structures[4];
  DScreenRepeatableSequence* rs = charges();
  // The sample has no charge yet, but the sequence still offers one empty occurrence to type into.
  ASSERT_EQ(rs->occurrences()->numberOfElements(), 1u);
  EXPECT_EQ(rs->occurrence(1)->occurrenceTitle()->text(), "Occurrence 1");
}

TEST_F(SampleStructuresTest, AChargeTypedInListModeMakesTheOccurrenceAndTheNextEmptyOne) {
  rebuild(1);
  DScreenRepeatableSequence* rs = charges();
  ASSERT_NE(rs, nullptr);
  // Taken before typing, so that the growth can be measured.
  const int rootHeight = root->height();
  typeCharge(rs->occurrence(1), "EUR", "12,5");
  EXPECT_EQ(chargesInData(), 1);
  ASSERT_EQ(rs->occurrences()->numberOfElements(), 2u);
  EXPECT_EQ(rs->occurrence(2)->occurrenceTitle()->text(), "Occurrence 2");
  // The root grows by exactly the height of the new empty occurrence; the first one keeps its
  // height.
  EXPECT_EQ(root->height(), rootHeight + rs->occurrence(2)->height());
  // The charge must follow directly on 71A, which pins its place in the message as well as its
  // text.
  EXPECT_TRUE(network().includes(":71A:SHA\r\n:71F:EUR12,5\r\n"));
  EXPECT_TRUE(boxes.empty()) << boxes.front();
}

TEST_F(SampleStructuresTest, AChargeTypedInPageModeCountsInTheData) {
  rebuild(0);
  DScreenRepeatableSequence* rs = charges();
  ASSERT_NE(rs, nullptr);
  // The label counts occurrences in the data, so it starts at 0 although an empty page is already
  // shown.
  EXPECT_EQ(rs->countLabel()->text(), "of 0");
  typeCharge(rs->occurrence(1), "USD", "3,");
  EXPECT_EQ(chargesInData(), 1);
  ASSERT_EQ(rs->occurrences()->numberOfElements(), 2u);
  EXPECT_EQ(rs->countLabel()->text(), "of 1");
  // The spin button also covers the empty page: one charge in the data gives the range 1 to 2.
  EXPECT_EQ(rs->occurrenceSpin()->range(), HRange(1, 2));
  // Tab left the amount for the new empty occurrence: its page is shown.
  EXPECT_EQ(rs->currentPage(), 2);
  // In page mode both occurrences exist on screen, but only the canvas of the current page is
  // visible.
  EXPECT_FALSE(rs->occurrence(1)->canvas()->isVisible());
  EXPECT_TRUE(rs->occurrence(2)->canvas()->isVisible());
  EXPECT_TRUE(network().includes(":71F:USD3,\r\n"));
}

TEST_F(SampleStructuresTest, TheExitKeysLeaveTheOccurrenceAndTheSequence) {
  // Both passes work on the same message. The list mode pass finds one empty occurrence and types
  // a charge; the page mode pass then finds two occurrences and skips the typing.
  for (int listMode : {1, 0}) {
    SCOPED_TRACE(listMode ? "list mode" : "page mode");
    rebuild(listMode);
    DScreenRepeatableSequence* rs = charges();
    if (rs->occurrences()->numberOfElements() < 2) typeCharge(rs->occurrence(1), "EUR", "1,");
    ASSERT_EQ(rs->occurrences()->numberOfElements(), 2u);
    // Element 1 is the amount, after the currency.
    DScreenEntryField* amount = chargeFields(rs->occurrence(1))[1];
    amount->setFocus();
    QTest::keyClick(amount->control()->widget(), 'e', Qt::ControlModifier | Qt::AltModifier);
    // Leaving the first occurrence leads to the first data field of the next one, not to the field
    // that follows on screen within the same occurrence.
    EXPECT_EQ(root->currentControl(), chargeFields(rs->occurrence(2))[0]);
    if (!listMode) {
      // The key also has to turn the page, or the focus would sit on a hidden canvas.
      EXPECT_EQ(rs->currentPage(), 2);
    }
    auto* inSecond = dynamic_cast<DScreenEntryField*>(root->currentControl());
    ASSERT_NE(inSecond, nullptr);
    QTest::keyClick(inSecond->control()->widget(), 's', Qt::ControlModifier | Qt::AltModifier);
    DScreen* after = root->currentControl();
    ASSERT_NE(after, nullptr);
    // An empty level means that the field lies in no repeatable sequence, so the focus has left
    // the occurrences altogether.
    EXPECT_TRUE(after->fieldReference().RSLevel().isEmpty());
    // 71G follows the sequence of 71F.
    EXPECT_EQ(after->fieldReference().name(), "SW71");
    // The name alone does not prove this, since 71F and 71G are both SW71; the higher position
    // shows that the focus moved forward.
    EXPECT_GT(after->fieldReference().position(), amount->fieldReference().position());
  }
}

TEST_F(SampleStructuresTest, TabWalksEveryControlInLayoutOrderAndWraps) {
  rebuild(1);
  std::vector<DScreen*> all, expected;
  walkTree(root->rootList(), all);
  // Only controls that are not structures and not read-only are expected to take the focus.
  for (DScreen* object : all)
    if (!isStructure(object) && !object->readOnly())
      expected.push_back(object);
  ASSERT_GT(expected.size(), 10u);
  root->setFocusToFirst();
  std::vector<DScreen*> walked{root->currentControl()};
  // With N controls the Nth step returns to the first one and ends the loop. The bound of N + 1
  // steps stops a walk that never comes back.
  for (std::size_t step = 0; step <= expected.size(); ++step) {
    DScreen* from = root->currentControl();
    ASSERT_NE(from, nullptr);
    // Entry fields get a real Tab key; for other controls the root is asked directly for the next
    // one.
    if (auto* e = dynamic_cast<DScreenEntryField*>(from)) {
      QTest::keyClick(e->control()->widget(), Qt::Key_Tab);
    } else {
      int found = 0;
      root->setFocusToNextControl(found, 1, 1, 0);
    }
    // The return to the start is not recorded, so the list holds the first control once and can be
    // compared with the expected one as it is.
    if (root->currentControl() == walked.front()) break;
    walked.push_back(root->currentControl());
  }
  EXPECT_EQ(root->currentControl(), walked.front());
  EXPECT_EQ(walked, expected);
}

} // namespace
} // namespace sampletest
