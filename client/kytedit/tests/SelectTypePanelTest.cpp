// The type selection panel over small title lists: the stored positions and their fall back,
// "<ALL_CAT>" and its merge, the operator's choices, the display text and the focus flags.
#include <kytedit/KytMWSelectTypeBasePart.h>

#include <kytprim/Literals.h>
#include <testkit/RecordingObserver.h>
#include <testkit/TitleListBuilder.h>
#include <testkit/WindowTest.h>

#include <haldenui/HFrameWindow.h>
#include <haldenui/HListControls.h>
#include <haldenui/HResourceId.h>
#include <haldenui/HWindowSystem.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// In key order: EMPTY without categories, FIN with C2 (101, 103, 202) and C1 (103, 940), TLX
// with one category T.
DMessageApplicationList titles() {
  return testkit::titleList(
      {{"FIN", "Network", {"C2", "C1"}}, {"TLX", "Telex", {"T"}}, {"EMPTY", "Nothing", {}}},
      {{"C1", "Cash", {{"103", "Cash transfer"}, {"940", "Statement"}}},
       {"C2", "Payments", {{"202", "Cover"}, {"103", "Transfer"}, {"101", "Request"}}},
       {"T", "Telex", {{"TLXTYPE12345", "Long"}, {"TLX", "Telex message"}}}});
}

class SelectTypePanelTest : public ::testing::Test {
protected:
  void SetUp() override {
    panel_ = std::make_unique<KytMWSelectTypeBasePart>(500, HWindowSystem::desktopWindow(),
                                                       HWindowSystem::desktopWindow());
    panel_->addObserver(observer_);
    panel_->initializePart();
    observer_.clear();
  }
  void fill(long application, long category, long type) {
    panel_->setApplicationPosition(application);
    panel_->setCategoryPosition(category);
    panel_->setMessageTypePosition(type);
    observer_.clear();
    panel_->update(&list_);
  }
  std::vector<long> stored() const {
    return {panel_->applicationPosition(), panel_->categoryPosition(), panel_->messageTypePosition()};
  }
  static long selected(const HComboBox& box) {
    return box.selection() == HBaseComboBox::notFound ? 0 : long(box.selection()) + 1;
  }
  std::vector<long> shown() const {
    return {selected(panel_->applicationBox()), selected(panel_->categoryBox()),
            selected(panel_->messageTypeBox())};
  }
  std::vector<std::string> categoryIds() const {
    std::vector<std::string> ids;
    for (const auto& row : panel_->categories()) ids.push_back(row->categoryIdentifier().std());
    return ids;
  }
  // "identifier/owning category" of each message type row.
  std::vector<std::string> typeRows() const {
    std::vector<std::string> rows;
    for (const auto& row : panel_->messageTypes())
      rows.push_back(row->messageTypeIdentifier().std() + "/" + row->owningCategory().std());
    return rows;
  }
  void choose(HComboBox& box, unsigned long position) {
    box.select(position - 1);
    testkit::processPending();
  }

  DMessageApplicationList list_ = titles();
  testkit::RecordingObserver observer_;
  std::unique_ptr<KytMWSelectTypeBasePart> panel_;
};

TEST_F(SelectTypePanelTest, StoredPositionsAreSelectedAndThoseBeyondTheRowsFallBackToOne) {
  struct Case {
    const char* name;
    long application, category, type;
    std::vector<long> stored, shown;
  };
  const std::vector<Case> cases = {
      {"all three fit", 2, 3, 2, {2, 3, 2}, {2, 3, 2}},
      {"an application beyond the rows resets all three", 5, 3, 2, {1, 1, 1}, {1, 0, 0}},
      {"a negative application counts as beyond", -1, 2, 2, {1, 1, 1}, {1, 0, 0}},
      {"a category beyond the rows resets category and type", 2, 4, 2, {2, 1, 1}, {2, 1, 1}},
      {"a message type beyond the rows resets the type", 3, 1, 3, {3, 1, 1}, {3, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    panel_->clear();
    fill(c.application, c.category, c.type);
    EXPECT_EQ(stored(), c.stored);
    EXPECT_EQ(shown(), c.shown);
    EXPECT_FALSE(panel_->isUpdating());
  }
}

TEST_F(SelectTypePanelTest, PositionZeroSelectsNoApplicationAndLeavesTheOtherBoxesAlone) {
  fill(2, 2, 1);
  ASSERT_EQ(categoryIds().size(), 3u);
  fill(0, 2, 1);
  EXPECT_EQ(stored(), (std::vector<long>{0, 2, 1}));
  EXPECT_EQ(selected(panel_->applicationBox()), 0);
  EXPECT_EQ(categoryIds().size(), 3u);
  EXPECT_EQ(panel_->applications().size(), 3u);
}

TEST_F(SelectTypePanelTest, AllCategoriesStandsFirstOnlyWithTwoOrMoreCategories) {
  fill(2, 1, 1);
  EXPECT_EQ(categoryIds(), (std::vector<std::string>{"<ALL_CAT>", "C2", "C1"}));
  EXPECT_EQ(panel_->categoryBox().itemText(0), HResourceId(14817, "kytresus").string());
  // The merge: ascending, the later category's 103 in front of the earlier one's.
  EXPECT_EQ(typeRows(),
            (std::vector<std::string>{"101/C2", "103/C1", "103/C2", "202/C2", "940/C1"}));
  fill(3, 1, 1);
  EXPECT_EQ(categoryIds(), std::vector<std::string>{"T"});
  EXPECT_EQ(typeRows(), (std::vector<std::string>{"TLX/T", "TLXTYPE12345/T"}));
  fill(1, 1, 1);
  EXPECT_TRUE(categoryIds().empty());
  EXPECT_TRUE(typeRows().empty());
  EXPECT_EQ(panel_->messageTypeBox().count(), 0u);
}

TEST_F(SelectTypePanelTest, TheOperatorsChangeSelectsTheFirstCategoryAndType) {
  fill(3, 1, 2);
  choose(panel_->applicationBox(), 2);
  EXPECT_EQ(shown(), (std::vector<long>{2, 1, 1}));
  EXPECT_EQ(stored(), (std::vector<long>{2, 1, 2})) << "the type position waits for the save";
  choose(panel_->categoryBox(), 2);
  EXPECT_EQ(typeRows(), (std::vector<std::string>{"101/C2", "103/C2", "202/C2"}));
  EXPECT_EQ(panel_->categoryPosition(), 2);
  choose(panel_->messageTypeBox(), 3);
  EXPECT_EQ(panel_->messageTypePosition(), 2);
  EXPECT_EQ(panel_->selectedMessageType()->messageTypeIdentifier(), "202");
  panel_->saveSelectedPositions();
  EXPECT_EQ(stored(), (std::vector<long>{2, 2, 3}));
}

// The box and the rows stay in step; the stored positions are not the removal's to change.
TEST_F(SelectTypePanelTest, RemovingARowTakesItOutOfTheBoxAndSelectsNone) {
  fill(2, 2, 3);
  const std::vector<long> before = stored();
  for (long outOfRange : {0L, 4L})
    panel_->removeMessageType(outOfRange);
  EXPECT_EQ(typeRows(), (std::vector<std::string>{"101/C2", "103/C2", "202/C2"}));
  panel_->removeMessageType(2);
  EXPECT_EQ(typeRows(), (std::vector<std::string>{"101/C2", "202/C2"}));
  ASSERT_EQ(panel_->messageTypeBox().count(), 2u);
  EXPECT_EQ(panel_->messageTypeBox().itemText(1).std().rfind("202", 0), 0u);
  EXPECT_EQ(panel_->selectedMessageType(), nullptr);
  EXPECT_EQ(stored(), before);
}

TEST_F(SelectTypePanelTest, TheMessageTypeBoxPadsShortIdentifiersToElevenCharacters) {
  fill(3, 1, 1);
  EXPECT_EQ(panel_->messageTypeBox().itemText(0), "TLX        Telex message");
  EXPECT_EQ(panel_->messageTypeBox().itemText(1), "TLXTYPE12345Long");
}

TEST_F(SelectTypePanelTest, AFocusFlagIsSetOnlyByOneAndClearsTheOthers) {
  panel_->enableApplicationHasFocus(1);
  observer_.clear();
  panel_->enableCategoryHasFocus(0);
  EXPECT_TRUE(observer_.ids.empty());
  EXPECT_EQ(panel_->isApplicationHasFocus(), 1);
  panel_->enableCategoryHasFocus(1);
  panel_->enableCategoryHasFocus(1);
  EXPECT_EQ(observer_.ids, (std::vector<std::string>{KytMWSelectTypeBasePart::categoryHasFocusId.text(),
                                                     KytMWSelectTypeBasePart::categoryHasFocusId.text()}));
  EXPECT_EQ(panel_->isApplicationHasFocus(), 0);
  EXPECT_EQ(panel_->isMessageTypeHasFocus(), 0);
  EXPECT_EQ(panel_->isCategoryHasFocus(), 1);
  panel_->resetFocus();
  EXPECT_EQ(panel_->isCategoryHasFocus(), 0);
}

TEST_F(SelectTypePanelTest, SavingWithoutASelectedApplicationKeepsTheStoredPositions) {
  fill(0, 3, 4);
  panel_->saveSelectedPositions();
  EXPECT_EQ(stored(), (std::vector<long>{0, 3, 4}));
  panel_->clear();
  EXPECT_EQ(panel_->applicationBox().count(), 0u);
  EXPECT_TRUE(panel_->applications().empty());
}

TEST_F(SelectTypePanelTest, AListThatDoesNotHoldAnApplicationsCategoryFailsWithTheUpdateText) {
  list_ = testkit::titleList({{"FIN", "Network", {"GONE"}}}, {});
  panel_->setApplicationPosition(1);
  try {
    panel_->update(&list_);
    FAIL() << "no exception";
  } catch (const HException& e) {
    EXPECT_EQ(std::string(e.text()), getErrorMessage("kytmpeu_", 2040, {"2"}).std());
  }
  EXPECT_FALSE(panel_->isUpdating());
}

TEST_F(SelectTypePanelTest, EnterAndSelectionInTheMessageTypeBoxAreRaisedByThePanel) {
  fill(3, 1, 1);
  observer_.clear();
  choose(panel_->messageTypeBox(), 2);
  EXPECT_NE(std::find(observer_.ids.begin(), observer_.ids.end(),
                      KytMWSelectTypeBasePart::messageTypeComboBoxSelection),
            observer_.ids.end());
}

} // namespace
