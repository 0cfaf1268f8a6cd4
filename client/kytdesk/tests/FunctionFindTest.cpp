// The find dialog on its own: the key fields the chosen functions share, the criterion and its
// duplicates, the buttons, the wildcard rule of the server type and what Find hands back.
#include "FunctionListFixture.h"

#include <kytdesk/KytCFunctionFind.h>

#include <haldenui/HMessageBox.h>
#include <haldenui/HResourceId.h>

#include <string>
#include <vector>

namespace {

using desktest::StandInServer;

// A key field as a test states it: the id by which functions are compared and the text the dialog
// lists.
struct Key {
  const char* id;
  const char* info;
};

// Builds a function entry from its key fields, all with the same three operators. The function's
// text is derived from the id, such as "REPAIR text".
KytAPIFunctionListEntry functionWith(const char* id, std::initializer_list<Key> keys) {
  KytAPIListOfKeyFields fields;
  KytAPIItemList operators;
  for (const char* word : {"=", "<>", ">="})
    operators.add(HString(word));
  for (const Key& k : keys)
    fields.add(KytAPIKeyField(k.id, k.info, operators));
  return KytAPIFunctionListEntry(id, 0, HString(id) + " text", "", KytAPIItemList(), fields, KytAPIItemList());
}

// Holds the parts the dialog reads from and writes to, which therefore have to outlive it.
// TearDown closes the dialog and waits until it is gone before the members are destroyed.
class FunctionFind : public ::testing::Test {
protected:
  // Tests also call this themselves between two dialogs. A second run finds the guard null and
  // skips the close.
  void TearDown() override {
    if (auto* frame = static_cast<HFrameWindow*>(window_.get()))
      frame->close();
    desktest::waitFor([&] { return window_.get() == nullptr; });
    testkit::processPending();
  }
  // Sets the dialog up in order: functions, search items and result parts are handed over before
  // initializePart, then it is shown. The reference is good only until the dialog closes;
  // afterwards window_ is null.
  KytCFunctionFind& open(std::initializer_list<KytAPIFunctionListEntry> functions) {
    KytAPIListOfFunctionEntries list;
    for (const KytAPIFunctionListEntry& f : functions)
      list.add(f);
    auto* dialog = new KytCFunctionFind(&server_, 12700, HWindowSystem::desktopWindow(), nullptr);
    // The guard turns null when the window is destroyed, which is how the tests see that the
    // dialog has closed itself.
    window_ = dialog->guard();
    dialog->setSelectedFunctions(list);
    dialog->setAPISearchItems(&items_);
    dialog->setExecuteFind(&executeFind_);
    dialog->setFunctionDescription(&description_);
    dialog->enableNotification();
    dialog->initializePart();
    dialog->show();
    return *dialog;
  }
  static std::vector<std::string> lines(HListBox& list) {
    std::vector<std::string> texts;
    for (unsigned long i = 0; i < list.count(); ++i)
      texts.push_back(list.itemText(i).std());
    return texts;
  }
  // Key field, operator and value chosen as the operator would.
  static void choose(KytCFunctionFind& find, unsigned long key, const char* operation, const char* value) {
    find.keyFieldListBox().deselectAll();
    // The key field comes first because the operators listed are those of the selected key field.
    // An operator that is not listed leaves the operator selection as it was.
    find.keyFieldListBox().select(key);
    for (unsigned long i = 0; i < find.operatorListBox().count(); ++i)
      if (find.operatorListBox().itemText(i) == operation)
        find.operatorListBox().select(i);
    find.valueEntry().setText(value);
  }
  static void add(KytCFunctionFind& find, unsigned long key, const char* operation, const char* value) {
    choose(find, key, operation, value);
    // A fatal check leaves only this helper, so callers wrap the call in ASSERT_NO_FATAL_FAILURE
    // to stop the test too.
    ASSERT_TRUE(find.addPushButton().isEnabled()) << value;
    find.addPushButton().click();
  }

  StandInServer server_;
  KytAPIListOfKeySearchItems items_;
  HKzBooleanPart executeFind_;
  HKzStringPart description_;
  HWindow::Guard window_;
};

TEST_F(FunctionFind, TheKeyFieldsOfferedAreThoseEveryChosenFunctionHas) {
  // REPAIR has the ids 0, 1 and 3, VERIFY has 1 and 2, so together they share only 1, the
  // transaction reference.
  const auto repair = functionWith("REPAIR", {{"0", "Message type"}, {"1", "Transaction reference"}, {"3", "Value date"}});
  const auto verify = functionWith("VERIFY", {{"1", "Transaction reference"}, {"2", "Amount"}});
  {
    KytCFunctionFind& find = open({repair});
    EXPECT_EQ(lines(find.keyFieldListBox()),
              (std::vector<std::string>{"Message type", "Transaction reference", "Value date"}));
    find.keyFieldListBox().select(1);
    // The operators were added as =, <>, >= but are listed in character order, where < comes
    // before = and = before >.
    EXPECT_EQ(lines(find.operatorListBox()), (std::vector<std::string>{"<>", "=", ">="}));
    EXPECT_FALSE(find.findPushButton().isEnabled());
    EXPECT_FALSE(executeFind_.value());
    EXPECT_EQ(find.flyOverHelp().shortText(&find.keyFieldListBox()), HResourceId(1401).string());
  }
  // Closes the first dialog by hand; open would otherwise overwrite the guard and lose track of
  // it.
  TearDown();
  KytCFunctionFind& find = open({repair, verify});
  EXPECT_EQ(lines(find.keyFieldListBox()), (std::vector<std::string>{"Transaction reference"}));
}

TEST_F(FunctionFind, FunctionsWithoutACommonKeyFieldAreToldSoAndTheDialogCloses) {
  // Starts as true, so the false expected at the end shows that the dialog itself cleared it.
  executeFind_.setValue(true);
  QString text;
  // The answer is armed before open, because the box can appear while open is still running.
  desktest::answerNextBox(HMessageBox::ok, &text);
  open({functionWith("REPAIR", {{"0", "Message type"}}), functionWith("OUTBOX", {{"1", "Transaction reference"}})});
  EXPECT_TRUE(desktest::waitFor([&] { return window_.get() == nullptr; }));
  EXPECT_NE(text.toStdString().find("KYT1519"), std::string::npos) << text.toStdString();
  EXPECT_FALSE(executeFind_.value());
}

TEST_F(FunctionFind, ArgumentsAreAddedUpdatedAndRemovedWithoutDuplicates) {
  // A search left from an earlier find. Key id 1 is translated to its text in the list, giving
  // "Transaction reference  =  REF0001".
  items_.add(KytAPIKeySearch("1", "REF0001", "=", "", ""));
  KytCFunctionFind& find = open({functionWith("REPAIR", {{"0", "Message type"}, {"1", "Transaction reference"}})});
  // The previous search is there again, each line key field, operator and value.
  EXPECT_EQ(lines(find.findArgumentListBox()), (std::vector<std::string>{"Transaction reference  =  REF0001"}));
  EXPECT_TRUE(find.findPushButton().isEnabled());

  // The same key field, operator and value with other wildcards is no new argument.
  choose(find, 1, "=", "REF0001");
  find.singleWildcardEntry().setText("?");
  // The button states are worked out again explicitly after the fields were set from code.
  find.updatePushButtons();
  EXPECT_FALSE(find.addPushButton().isEnabled());
  ASSERT_NO_FATAL_FAILURE(add(find, 1, "<>", "REF0002"));
  ASSERT_NO_FATAL_FAILURE(add(find, 0, "=", "103"));
  EXPECT_EQ(lines(find.findArgumentListBox()),
            (std::vector<std::string>{"Transaction reference  =  REF0001", "Transaction reference  <>  REF0002",
                                      "Message type  =  103"}));
  // The argument added last, index 2 of three, is the selected one.
  EXPECT_EQ(find.findArgumentListBox().selection(), 2u);

  // Update: not with two lines selected; with one, in its place.
  find.findArgumentListBox().select(0);
  choose(find, 1, ">=", "REF0005");
  find.updatePushButtons();
  EXPECT_FALSE(find.updatePushButton().isEnabled());
  find.findArgumentListBox().deselectAll();
  find.findArgumentListBox().select(1);
  EXPECT_EQ(find.valueEntry().text(), "REF0002");  // the criterion follows the line
  // Chosen again, because selecting the line replaced the criterion with the line's own values.
  choose(find, 1, ">=", "REF0005");
  find.updatePushButtons();
  ASSERT_TRUE(find.updatePushButton().isEnabled());
  find.updatePushButton().click();
  EXPECT_EQ(lines(find.findArgumentListBox())[1], "Transaction reference  >=  REF0005");
  EXPECT_EQ(find.findArguments().size(), 3u);

  // Remove with three lines selected removes all three; Find is then disabled.
  find.selectAllPushButton().click();
  // With every line selected there is nothing more to select, so the button goes off.
  EXPECT_FALSE(find.selectAllPushButton().isEnabled());
  ASSERT_TRUE(find.removePushButton().isEnabled());
  find.removePushButton().click();
  EXPECT_TRUE(find.findArguments().empty());
  EXPECT_EQ(find.findArgumentListBox().count(), 0u);
  EXPECT_FALSE(find.findPushButton().isEnabled());
  EXPECT_FALSE(find.removePushButton().isEnabled());
  EXPECT_FALSE(find.deselectAllPushButton().isEnabled());
}

TEST_F(FunctionFind, FindHandsTheItemsAndTheDescriptionBack) {
  // What the operator types as description and what Find hands back; an empty description becomes
  // "Find Results".
  struct Case {
    const char* description;
    const char* handed;
  } cases[] = {{"", "Find Results"}, {"Payments to check", "Payments to check"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.handed);
    // Find filled this in the round before. If it stayed, the dialog would open with REF0001
    // already listed, and adding it again would be a duplicate with Add disabled.
    items_.removeAll();
    KytCFunctionFind& find = open({functionWith("REPAIR", {{"1", "Transaction reference"}})});
    EXPECT_FALSE(executeFind_.value());
    ASSERT_NO_FATAL_FAILURE(add(find, 0, "=", "REF0001"));
    find.descriptionEntry().setText(c.description);
    find.findPushButton().click();
    EXPECT_TRUE(executeFind_.value());
    EXPECT_EQ(description_.text(), c.handed);
    ASSERT_EQ(items_.numberOfElements(), 1u);
    EXPECT_EQ(items_.begin()->value(), "REF0001");
    EXPECT_EQ(items_.begin()->operation(), "=");
    // The dialog must be gone before the next round, since open reuses the guard.
    EXPECT_TRUE(desktest::waitFor([&] { return window_.get() == nullptr; }));
    // Reset so that the check after the next open does not see this round's result.
    executeFind_.setValue(false);
  }
}

TEST_F(FunctionFind, ServersOfTypesCIAndVHaveFixedWildcards) {
  // N is the counterexample, whose wildcard fields stay open for typing.
  for (char type : {'C', 'I', 'V', 'N'}) {
    SCOPED_TRACE(type);
    // Set before open, so the dialog is created for a server of this type.
    server_.serverType = type;
    KytCFunctionFind& find = open({functionWith("REPAIR", {{"1", "Transaction reference"}})});
    const bool fixed = type != 'N';
    EXPECT_EQ(find.hasRestrictedWildcards(), fixed);
    EXPECT_EQ(find.singleWildcardEntry().isReadOnly(), fixed);
    EXPECT_EQ(find.multipleWildcardEntry().isReadOnly(), fixed);
    if (fixed) {
      EXPECT_EQ(find.singleWildcardEntry().text(), "%");
      EXPECT_EQ(find.multipleWildcardEntry().text(), "*");
      EXPECT_EQ(find.singleWildcardEntry().backgroundColor(), HColor::fromSystem(HColor::dialogBackground));
    }
    TearDown();
  }
}

TEST_F(FunctionFind, ADisabledButtonGivesTheFocusToTheKeyFieldList) {
  items_.add(KytAPIKeySearch("1", "REF0001", "=", "", ""));
  KytCFunctionFind& find = open({functionWith("REPAIR", {{"1", "Transaction reference"}})});
  // A widget can hold the keyboard focus only in the active window, so the focus checks below
  // depend on this.
  ASSERT_TRUE(QTest::qWaitForWindowActive(find.widget()));
  find.findArgumentListBox().select(0);
  // Remove must hold the focus at the moment it becomes disabled. The click takes away the only
  // argument, which disables it and forces the focus elsewhere.
  find.removePushButton().setFocus();
  ASSERT_TRUE(desktest::waitFor([&] { return find.removePushButton().hasFocus(); }));
  find.removePushButton().click();
  EXPECT_FALSE(find.removePushButton().isEnabled());
  EXPECT_TRUE(desktest::waitFor([&] { return find.keyFieldListBox().hasFocus(); }));
}

} // namespace
