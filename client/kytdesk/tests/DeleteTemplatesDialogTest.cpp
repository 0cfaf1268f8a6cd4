// The delete-templates dialog: what indexSet holds after Delete, Cancel, Help, Enter and the
// frame's close, the button states as the selection changes, the information area following the
// profile, and the placement over the template window.
#include <kytdesk/KytCDeleteTemplatesDialog.h>

#include <haldenui/HWindowSystem.h>
#include <testkit/WindowTest.h>

#include <gtest/gtest.h>

#include <QTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A dialog is filled from the front of this array, so its four names are also the upper limit for
// the number of items a test may ask for.
const char* const kTemplates[] = {"PAYEUR", "TLXADV", "COVER", "SPARE"};

class DeleteTemplatesDialog : public ::testing::Test {
protected:
  void SetUp() override {
    // The frame's centre is 300 + 600/2 = 600 across and 200 + 500/2 = 450 down, the point the
    // placement test expects, so the two must change together.
    owner_ = std::make_unique<HFrameWindow>(13300, HWindowSystem::desktopWindow(), nullptr,
                                            HRectangle(HPoint(300, 200), HSize(600, 500)));
    // Each test starts with the long flyover text off; the information area test relies on that
    // for its first check.
    profile_.enableNotification();
    profile_.enableShowFlyoverLong(0);
  }

  // Created as the template window's factory creates it.
  std::unique_ptr<KytCDeleteTemplatesDialog> dialog(std::size_t items = 4) {
    // The dialog gets plain pointers to the fixture's frame and profile. Each test keeps its
    // dialog in a local, which is gone before those members are destroyed.
    auto d = std::make_unique<KytCDeleteTemplatesDialog>(KytCDeleteTemplatesDialog::windowId,
                                                         HWindowSystem::desktopWindow(), owner_.get());
    d->setTitleObjectText("Delete Templates");
    d->setProfile(&profile_);
    d->enableNotification();
    d->initializePart();
    for (std::size_t i = 0; i < items; ++i)
      d->deleteTemplatesListBox().addAsLast(kTemplates[i]);
    return d;
  }

  // Shows the dialog modally and acts on it once it is up; the modal loop must end.
  static void runModally(KytCDeleteTemplatesDialog& d, std::function<void()> act) {
    // The action has to be registered before showModally, which returns only once the dialog has
    // ended. An action that does not close the dialog would leave the test waiting there.
    testkit::whenModal([&](QWidget*) { act(); });
    d.showModally();
    EXPECT_FALSE(d.isShowing());
  }

  std::unique_ptr<HFrameWindow> owner_;
  KytCProfile profile_{nullptr, nullptr};
};

} // namespace

// The positions come in list order, whichever item was selected first.
TEST_F(DeleteTemplatesDialog, DeleteRecordsTheSelectedPositionsInListOrder) {
  struct Case {
    std::vector<unsigned long> selectInOrder;
    std::vector<long> want;
  };
  // Selection counts items from 0 but indexSet counts from 1: selecting 2 and then 0 gives {1, 3},
  // and the last of the four items, 3, gives {4}.
  const Case cases[] = {{{0, 2}, {1, 3}}, {{2, 0}, {1, 3}}, {{3}, {4}}, {{3, 1, 0, 2}, {1, 2, 3, 4}}};
  for (const Case& c : cases) {
    // A new dialog for each case keeps selections and recorded positions from carrying over.
    auto d = dialog();
    runModally(*d, [&] {
      for (unsigned long item : c.selectInOrder)
        d->deleteTemplatesListBox().select(item);
      d->deleteButton().click();
    });
    // The result is read after the modal loop has ended, so the positions must survive the closing
    // of the window.
    EXPECT_EQ(d->indexSet(), c.want);
  }
}

TEST_F(DeleteTemplatesDialog, EveryOtherWayOutLeavesTheSetEmpty) {
  struct Way {
    const char* name;
    std::function<void(KytCDeleteTemplatesDialog&)> leave;
  };
  const Way ways[] = {
      {"Cancel", [](KytCDeleteTemplatesDialog& d) { d.cancelButton().click(); }},
      {"Help then close",
       [](KytCDeleteTemplatesDialog& d) {
         // Help alone must not fill the set, and the close that follows is what ends the modal
         // loop.
         d.helpButton().click();
         d.close();
       }},
      {"frame close", [](KytCDeleteTemplatesDialog& d) { d.closeRequested(); }},
      // Enter in the list presses the default button, Cancel, not Delete.
      {"Enter", [](KytCDeleteTemplatesDialog& d) {
         QTest::keyClick(d.deleteTemplatesListBox().widget(), Qt::Key_Return);
       }}};
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    auto d = dialog();
    EXPECT_TRUE(d->cancelButton().isDefault());
    EXPECT_FALSE(d->deleteButton().isDefault());
    runModally(*d, [&] {
      // Two items are selected before leaving; without a selection an empty set would prove
      // nothing.
      d->deleteTemplatesListBox().select(0).select(2);
      way.leave(*d);
    });
    EXPECT_TRUE(d->indexSet().empty());
  }
}

TEST_F(DeleteTemplatesDialog, ButtonsFollowTheSelection) {
  struct Step {
    const char* name;
    std::function<void(KytCDeleteTemplatesDialog&)> act;
    bool remove, selectAll, deselectAll;
  };
  // The steps build on one another in a single dialog, so their order matters: 1, 4, 3 and then 0
  // of the 4 items are selected. Delete and Deselect all need at least one selected item, Select
  // all at least one that is not.
  const Step steps[] = {
      {"one selected", [](KytCDeleteTemplatesDialog& d) { d.deleteTemplatesListBox().select(1); }, true, true, true},
      {"Select all", [](KytCDeleteTemplatesDialog& d) { d.selectAllButton().click(); }, true, false, true},
      {"one deselected", [](KytCDeleteTemplatesDialog& d) { d.deleteTemplatesListBox().select(3, false); }, true,
       true, true},
      {"Deselect all", [](KytCDeleteTemplatesDialog& d) { d.deselectAllButton().click(); }, false, true, false},
  };
  auto d = dialog();
  d->show();
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.act(*d);
    // The states are read straight after the action with no events pumped, so the buttons must
    // follow the selection synchronously.
    EXPECT_EQ(d->deleteButton().isEnabled(), step.remove);
    EXPECT_EQ(d->selectAllButton().isEnabled(), step.selectAll);
    EXPECT_EQ(d->deselectAllButton().isEnabled(), step.deselectAll);
  }
  EXPECT_EQ(d->deleteTemplatesListBox().numberOfSelections(), 0u);
}

TEST_F(DeleteTemplatesDialog, AnEmptyListCanOnlyGiveAnEmptySet) {
  auto d = dialog(0);
  d->show();
  // With no items the selection never changes, so the update is called directly. None selected is
  // also all selected here, which turns off all three buttons.
  d->updatePushButtons();
  EXPECT_FALSE(d->deleteButton().isEnabled());
  EXPECT_FALSE(d->selectAllButton().isEnabled());
  EXPECT_FALSE(d->deselectAllButton().isEnabled());
  // Delete is disabled and cannot be clicked, so its collecting step is called by hand.
  d->prepareListOfTemplates();
  EXPECT_TRUE(d->indexSet().empty());
}

TEST_F(DeleteTemplatesDialog, InformationAreaFollowsTheProfileAtOnce) {
  auto d = dialog();
  EXPECT_FALSE(d->isExtension(&d->infoArea()));
  profile_.enableShowFlyoverLong(1);
  EXPECT_TRUE(d->isExtension(&d->infoArea()));
  // Setting the same value again must leave the area in place rather than toggle it.
  profile_.enableShowFlyoverLong(1);
  EXPECT_TRUE(d->isExtension(&d->infoArea()));
  profile_.enableShowFlyoverLong(0);
  EXPECT_FALSE(d->isExtension(&d->infoArea()));
  // The area remains the target of the long texts even while it is not shown as an extension.
  EXPECT_EQ(d->flyText().longTextControl(), &d->infoArea());
}

TEST_F(DeleteTemplatesDialog, StandsCentredOverTheTemplateWindowWithItsTexts) {
  auto d = dialog();
  const HPoint centre = d->rect().center();
  // The tolerance of 1 allows for the rounding when an odd size is halved.
  EXPECT_NEAR(centre.x(), 600, 1);
  EXPECT_NEAR(centre.y(), 450, 1);
  EXPECT_EQ(d->rect().size().width(), KytCDeleteTemplatesDialog::defaultFramingSpec().size().width());
  // Finding the text at position 0 checks only the start of the title, so more may follow it.
  EXPECT_EQ(d->titleText().std().rfind("Delete Templates", 0), 0u);
  EXPECT_EQ(d->deleteButton().text().std(), "&Delete");
  EXPECT_EQ(d->helpId(), KytCDeleteTemplatesDialog::frameHelpId);
  EXPECT_EQ(d->flyText().flyOverHelpHandler()->longText(&d->deleteButton()).std(),
            "Deletes the selected templates once you confirm");
  EXPECT_TRUE(d->flyText().flyOverHelpHandler()->shortText(&d->deleteButton()).isEmpty());
}
