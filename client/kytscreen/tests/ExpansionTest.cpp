// The expansion of a coded subfield, its definition read from records: a grey read-only line
// whose text can be copied, Tab without read or check, a failing exit that fails the build, the
// last-resort focus and the text rebuilt by a final read of its field.
#include "LeafFixture.h"

#include <kytscreen/DControlEntryField.h>
#include <kytscreen/DControlMultiLineEdit.h>

#include <kytdefs/FieldScreen.h>

#include <kytdata/DMessage.h>
#include <kytdata/DMessageCheckAccess.h>
#include <kytprim/RuleExits.h>

#include <testkit/StorageRuleExits.h>

#include <haldenui/HClipboard.h>

namespace fieldtest {
namespace {

// The exit's meanings of the charge codes; "BAD" fails it.
int chargeMeaning(const HString& value, HSequence<HString>& lines, HString& error) {
  if (value == "BAD") {
    error = "No meaning for BAD";
    return 0;
  }
  if (value == "SHA") lines.addAsLast("Shared");
  if (value == "OUR") {
    lines.addAsLast("Ordering customer");
    lines.addAsLast("pays");
  }
  return 1;
}

// The expansion exit gives the meanings; the other exits are the rules storage's.
class ChargeExits : public testkit::StorageRuleExits {
public:
  int answerExpansion(int, const HString&, KytAPIMessageProcessing*, const HString&,
                      const HString& value, const KytAPIFieldReference&, HSequence<HString>& lines,
                      HString& error) const override {
    return chargeMeaning(value, lines, error);
  }
};

// The data tree's own access, with the charge exits for its rules.
class ChargeAccess : public DMessageCheckAccess {
public:
  const RuleExits& ruleExits(const DMessage*) override { return exits_; }

private:
  ChargeExits exits_;
};

class ExpansionTest : public LeafTest {
protected:
  // The part is read through the charge access.
  void SetUp() override {
    tree_ = DMessage(rulesStorageExits(), access_);
    LeafTest::SetUp();
  }
  DScreenExpansion* expansion(const char* name, int height, int expectedBuild = 1) {
    const auto* definition = definitions.read<CFieldScreenExpansion>(expansionRecord(9, height));
    return plant(name,
                 new DScreenExpansion(root(), field(name)->children(), int(nextPosition(name)),
                                      reference(name), 30, 0, height, 20, definition),
                 expectedBuild);
  }

  ChargeAccess access_;
};

TEST_F(ExpansionTest, OneLineIsAGreyReadOnlyFieldWhoseTextCanBeCopied) {
  create();
  write(reference("SW20"), "SHA");
  build();
  DScreenExpansion* e = expansion("SW20", 1);
  ASSERT_NE(e->lineControl(), nullptr);
  EXPECT_EQ(e->textControl(), nullptr);
  EXPECT_EQ(e->text(), "Shared");
  EXPECT_TRUE(e->lineControl()->isReadOnly());
  EXPECT_EQ(e->lineControl()->backgroundColor(), HColor::fromSystem(HColor::dialogBackground));
  e->setFocus();
  QTest::keyClicks(e->lineControl()->widget(), "X");
  EXPECT_EQ(e->text(), "Shared");
  EXPECT_EQ(stored(reference("SW20")), "SHA");
  e->lineControl()->selectRange(HRange(0, 6));
  windows_.observer.ids.clear();
  e->enableDisableClipBoardOperations(&windows_.notification);
  HClipboard().setText("");
  e->copy();
  EXPECT_EQ(HClipboard().text(), "Shared");
  // Lines of more than one show in a read-only text.
  write(reference("SW20"), "OUR");
  DScreenExpansion* lines = expansion("SW20", 3);
  ASSERT_NE(lines->textControl(), nullptr);
  EXPECT_TRUE(lines->textControl()->isReadOnly());
  EXPECT_EQ(lines->text(), "Ordering customer\r\npays");
}

TEST_F(ExpansionTest, TabMovesOnWithoutReadingOrChecking) {
  create();
  build();
  DScreenExpansion* e = expansion("SW20", 1);
  e->setFocus();
  QTest::keyClick(e->lineControl()->widget(), Qt::Key_Tab);
  EXPECT_EQ(focusedName(), "SW59/1");
  e->setFocus();
  QTest::keyClick(e->lineControl()->widget(), Qt::Key_Backtab);
  EXPECT_EQ(focusedName(), "SW20/1");
  EXPECT_NE(root()->currentControl(), e);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(ExpansionTest, AFailingExitFailsTheBuildWithItsText) {
  create();
  write(reference("SW20"), "BAD");
  build();
  expansion("SW20", 1, 0);
  EXPECT_EQ(lastBuildError, "No meaning for BAD");
  HString error;
  EXPECT_EQ(field("SW20")->children()->buildView(field("SW20")->canvas(), 0, error), 0);
  EXPECT_EQ(error, "No meaning for BAD");
}

TEST_F(ExpansionTest, AWalkThatAcceptsReadOnlyControlsHandsTheFocusOn) {
  create();
  build();
  DScreenExpansion* e = expansion("SW20", 1);
  entry("SW20")->setFocus();
  int found = 0;
  EXPECT_EQ(root()->setFocusToNextControl(found, 0, 0, 1), 1);
  EXPECT_EQ(focusedName(), "SW59/1");
  EXPECT_NE(root()->currentControl(), e);
  // Found by its reference and its place in the list.
  EXPECT_EQ(root()->setFocusByReference(reference("SW20"), 0, 1, e->position()), 1);
  EXPECT_EQ(root()->currentControl(), e);
}

TEST_F(ExpansionTest, AFinalReadOfItsFieldRebuildsItsText) {
  create();
  build();
  const auto* definition = definitions.read<CFieldScreenTextEdit>(textEditRecord(16, 1));
  auto* typed = plant(
      "SW20", new DScreenEntryField(root(), field("SW20")->children(), int(nextPosition("SW20")),
                                    reference("SW20"), 0, 0, 1, 16, definition, 0, 0, 0, ""));
  DScreenExpansion* e = expansion("SW20", 1);
  EXPECT_EQ(e->text(), "");
  typed->setFocus();
  QTest::keyClicks(typed->control()->widget(), "SHA");
  EXPECT_EQ(e->text(), "");
  QTest::keyClick(typed->control()->widget(), Qt::Key_Tab);
  EXPECT_EQ(stored(reference("SW20")), "SHA");
  EXPECT_EQ(e->text(), "Shared");
  EXPECT_TRUE(boxes.empty());
}

} // namespace
} // namespace fieldtest
