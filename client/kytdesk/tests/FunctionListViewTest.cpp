// The function list window over a scripted user: fill, filter, sort, status line, buttons,
// activity counters and user actions.
#include "FunctionListFixture.h"

#include <kytdesk/KytCKeyboardHandler.h>

#include <haldenui/HEvent.h>
#include <haldenui/HResourceId.h>
#include <kytcore/KytAPIException.h>

#include <QKeyEvent>

#include <algorithm>

namespace {

using desktest::BoxAnswerer;
using desktest::Function;
using desktest::FunctionListTest;
using Filter = KytCFunctionListView::KytCFunctionListContainerFilter;

// Gives the identifiers in the container's own order, so it serves for checks of sorting as well
// as of filtering.
std::vector<std::string> shownIds(KytCFunctionListView& view) {
  std::vector<std::string> ids;
  for (HCnrObj* object : view.functionContainer().objects())
    if (!object->isHidden())
      ids.push_back(object->text(KytCFunctionListViewContainerFunctionListCnrObj::idColumn).std());
  return ids;
}

// Reads the sequence behind the container and does not look at what the filter has hidden. With
// all functions shown it must agree with shownIds().
std::vector<std::string> sequenceIds(const KytCFunctionListView& view) {
  std::vector<std::string> ids;
  for (const KytCFunctionListEntry* entry : view.functionListSequence())
    ids.push_back(entry->id().std());
  return ids;
}

// Chooses the list entry, or types the text when entry is -1, and runs the filter as the box does.
void filterBy(KytCFunctionListView& view, long entry, const char* typed = "") {
  // Entry 0 is a real entry of the box, so -1 marks typed text. The selection is taken off before
  // the text is set, which leaves the pattern as the box's only content.
  HComboBox& box = view.filterComboBox();
  if (entry >= 0) {
    box.select(static_cast<unsigned long>(entry));
  } else {
    box.deselectAll();
    box.setText(typed);
  }
  view.filterFunctionListContainer(view.functionContainer(), box, view.functionListFilterCounter());
}

// Keeps the number carried by each user action and passes over the view's other notifications.
class Actions : public HObserver {
public:
  HObserver& dispatchNotificationEvent(const HNotificationEvent& event) override {
    if (event.notificationId() == KytCFunctionListView::userActionId)
      seen.push_back(static_cast<int>(event.eventData().asLong()));
    return *this;
  }
  std::vector<int> seen;
};

// Each row gives the identifier, the number of messages, the permitted actions and whether there
// are key fields. The rows cover the edges of the filter: counts of zero, functions without
// actions, one lower-case name, and "Find" beside "Find Results 1".
const std::initializer_list<Function> twelve = {
    {"AUTHOR", 2, {"Display"}},       {"CREATE", 0, {"Display", "Edit", "Create"}},
    {"Find Results 1", 4, {"Display"}}, {"OUTBOX", 0, {"Display"}},
    {"REPAIR", 3, {"Display", "Edit", "CorrectInc"}, true},
    {"RETYPE", 1, {"Retype"}},        {"ROUTE", 0, {}},
    {"SMCREATE", 0, {"Create"}},      {"VERIFY", 1, {"Display", "Retype"}, true},
    {"alpha", 0, {}},                 {"Find", 0, {}},
    {"XREF", 5, {"Edit"}}};

TEST_F(FunctionListTest, TheFilterShowsTheFunctionsOfTheChosenEntryOrTypedPattern) {
  KytCFunctionListView& view = shown(twelve);
  // REPAIR is open.
  for (HCnrObj* object : view.functionContainer().objects())
    if (object->text(KytCFunctionListViewContainerFunctionListCnrObj::idColumn) == "REPAIR")
      view.functionContainer().setInUse(object);
  // Entries 4 to 8 choose by permitted action: Display, Edit, Create, CorrectInc and Retype. Typed
  // patterns cover the whole name: "R*" takes names that begin with R, while "?R*" needs exactly
  // one character before it, as in CREATE and XREF. The empty pattern shows everything. The
  // expected names stand in byte order, so "alpha" comes last.
  const struct {
    long entry;
    const char* typed;
    std::vector<std::string> shown;
  } cases[] = {
      {Filter::all, "", {"AUTHOR", "CREATE", "Find", "Find Results 1", "OUTBOX", "REPAIR", "RETYPE", "ROUTE",
                         "SMCREATE", "VERIFY", "XREF", "alpha"}},
      {Filter::allActive, "", {"REPAIR"}},
      {Filter::allFilled, "", {"AUTHOR", "Find Results 1", "REPAIR", "RETYPE", "VERIFY", "XREF"}},
      // "Find" is shorter than the prefix: padded with blanks it does not begin with it.
      {Filter::allResults, "", {"Find Results 1"}},
      {4, "", {"AUTHOR", "CREATE", "Find Results 1", "OUTBOX", "REPAIR", "VERIFY"}},
      {5, "", {"CREATE", "REPAIR", "XREF"}},
      {6, "", {"CREATE", "SMCREATE"}},
      {7, "", {"REPAIR"}},
      {8, "", {"RETYPE", "VERIFY"}},
      {-1, "R*", {"REPAIR", "RETYPE", "ROUTE"}},
      {-1, "?R*", {"CREATE", "XREF"}},
      {-1, "", {"AUTHOR", "CREATE", "Find", "Find Results 1", "OUTBOX", "REPAIR", "RETYPE", "ROUTE", "SMCREATE",
                "VERIFY", "XREF", "alpha"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.entry << " " << c.typed);
    filterBy(view, c.entry, c.typed);
    std::vector<std::string> shown = shownIds(view);
    // Only the set of names matters here, so the order in the container is taken out of the
    // comparison.
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, c.shown);
    // The counter holds the number of hidden functions: "R*" shows 3 of 12 and leaves 9. The cases
    // run one after another on the same view, so this also proves that each run counts anew
    // instead of adding to the last.
    EXPECT_EQ(view.functionListFilterCounter().value(), static_cast<short>(12 - c.shown.size()));
  }
  // The words are indexed like the entries of the box: 7 is CorrectInc here and in the table
  // above.
  EXPECT_STREQ(Filter::word(3), "<All results>");
  EXPECT_STREQ(Filter::word(7), "CorrectInc");
}

TEST_F(FunctionListTest, TheStatusLineCountsAllAndShownAndKeepsAnErrorText) {
  KytCFunctionListView& view = shown(twelve);
  filterBy(view, 4);  // Display: 6 shown
  filterBy(view, 2);  // filled: 6 shown
  // Seven names contain a capital E: CREATE, REPAIR, RETYPE, ROUTE, SMCREATE, VERIFY and XREF.
  // "Find Results 1" has only a small one and is left out, so the pattern heeds case. The two
  // earlier runs both show 6, so a status line left over from them would be noticed.
  filterBy(view, -1, "*E*");
  // The status line begins its counts with the refresh time, so the time is read from its own
  // field and not guessed.
  const std::string time = view.refreshTime().text().std();
  ASSERT_FALSE(time.empty());
  std::string status = view.statusText().text().std();
  EXPECT_NE(status.find("KYT1401"), std::string::npos) << status;
  EXPECT_NE(status.find(time + ": 12, 7 of them"), std::string::npos) << status;
  // An error text stays through later filter runs; the next retrieval replaces it.
  view.buildStatusLine(HString("The host\r\nfailed"));
  // Carriage return and line feed each become a blank, which keeps the text on one line and
  // explains the two blanks.
  EXPECT_EQ(view.statusText().text(), "The host  failed");
  filterBy(view, Filter::all);
  EXPECT_EQ(view.statusText().text(), "The host  failed");
  view.retrieveFunctionList();
  // While the answer is awaited the line shows the fetching text; the counts come back only with
  // the answer.
  EXPECT_NE(view.statusText().text().std().find("KYT1403"), std::string::npos);
  user_.answer(desktest::functionsOf({{"A"}, {"B"}}));
  // The filter still stands on all functions, so both new ones are shown.
  EXPECT_NE(view.statusText().text().std().find(": 2, 2 of them"), std::string::npos) << view.statusText().text().std();
}

TEST_F(FunctionListTest, TheSequenceIsInByteOrderAndDescendingOrderSurvivesARefill) {
  KytCFunctionListView& view = opened();
  // Set before the answer arrives, because the first fill sorts by this value.
  view.sortDescendingValue().setValue(true);  // the value true means ascending
  user_.answer(desktest::functionsOf({{"beta"}, {"Alpha"}, {"BETA"}, {"alpha"}}));
  // In byte order the capitals come before the small letters, so "BETA" stands before "alpha".
  EXPECT_EQ(sequenceIds(view), (std::vector<std::string>{"Alpha", "BETA", "alpha", "beta"}));
  EXPECT_EQ(shownIds(view), sequenceIds(view));
  view.sortDescendingValue().setValue(false);
  // The sequence is sorted by this call; the value set above is what the refill further down goes
  // by.
  view.sortFunctionListSequence(false);
  EXPECT_EQ(sequenceIds(view), (std::vector<std::string>{"beta", "alpha", "BETA", "Alpha"}));
  view.retrieveFunctionList();
  user_.answer(desktest::functionsOf({{"beta"}, {"Alpha"}, {"Gamma"}}));
  // Descending by bytes: the small b is highest, then G, then A. The answer came in another order,
  // so the refill did sort.
  EXPECT_EQ(sequenceIds(view), (std::vector<std::string>{"beta", "Gamma", "Alpha"}));
  EXPECT_EQ(shownIds(view), sequenceIds(view));
  // The comparison itself stays ascending whatever order the view shows: "Alpha" at index 2 is
  // less than "beta" at index 0.
  EXPECT_LT(KytCFunctionListView::sequenceCompareAscending(view.functionListSequence()[2],
                                                           view.functionListSequence()[0]), 0);
}

TEST_F(FunctionListTest, SelectAllTakesOnlyShownFunctionsAndDeselectAllClearsHiddenOnes) {
  KytCFunctionListView& view = shown(twelve);
  KytCFunctionListContainer& container = view.functionContainer();
  filterBy(view, -1, "R*");
  view.processSelectAllFunctionListContainer();
  // REPAIR, RETYPE and ROUTE; the nine hidden functions are not selected.
  EXPECT_EQ(container.selectedObjects().size(), 3u);
  // A hidden function selected before the filter ran stays cleared by every filter run.
  filterBy(view, Filter::all);
  EXPECT_TRUE(container.selectedObjects().empty());
  container.selectAll();
  // All twelve were selected. The run clears them all, including the three that stay shown.
  filterBy(view, -1, "R*");
  EXPECT_TRUE(container.selectedObjects().empty());
  filterBy(view, Filter::all);
  container.selectAll();
  view.processDeselectAllFunctionListContainer();
  EXPECT_TRUE(container.selectedObjects().empty());
}

TEST_F(FunctionListTest, TheFindButtonNeedsKeyFieldsInEverySelectedFunction) {
  KytCFunctionListView& view = shown(twelve);
  KytCFunctionListContainer& container = view.functionContainer();
  EXPECT_FALSE(view.openPushButton().isEnabled());
  EXPECT_FALSE(view.findPushButton().isEnabled());
  // Gives null for an unknown identifier. The cast gives both returns the same type, which the
  // lambda needs to deduce its result.
  auto byId = [&](const char* id) {
    for (HCnrObj* object : container.objects())
      if (object->text(KytCFunctionListViewContainerFunctionListCnrObj::idColumn) == id)
        return object;
    return static_cast<HCnrObj*>(nullptr);
  };
  container.select(byId("REPAIR"));
  // The test selects through the container directly, so it brings the buttons up to date itself.
  view.updatePushButtons();
  EXPECT_TRUE(view.openPushButton().isEnabled());
  EXPECT_TRUE(view.findPushButton().isEnabled());
  // REPAIR stays selected. CREATE has no key fields, and one such function among those selected is
  // enough to disable Find, while Open needs only a selection.
  container.select(byId("CREATE"));
  view.updatePushButtons();
  EXPECT_TRUE(view.openPushButton().isEnabled());
  EXPECT_FALSE(view.findPushButton().isEnabled());
}

TEST_F(FunctionListTest, EveryUserActionIsAnnouncedAlsoWhenRepeated) {
  KytCFunctionListView& view = shown(twelve);
  Actions actions;
  view.addObserver(actions);
  view.setUserAction(KytCFunctionListView::CloseAll);
  view.setUserAction(KytCFunctionListView::CloseAll);
  EXPECT_FALSE(view.useSelection());
  // Without a selection the button is disabled and a click would do nothing, so it is enabled by
  // hand.
  view.openPushButton().enable();
  // Nothing is selected: the button's action opens nothing, and the controller clears the flag.
  view.openPushButton().click();
  EXPECT_FALSE(view.useSelection());
  EXPECT_EQ(list_->activeFunctionCount(), 0u);
  // The controller goes: Enter on a function here would open it over the stand-in server.
  list_.reset();
  view.functionContainer().setCursor(view.functionContainer().objects().front());
  view.functionContainer().enterCursored();
  // 6 twice for the repeated CloseAll, 2 for the button and 1 for Enter on the cursored function.
  // The view keeps the last one as its current action.
  EXPECT_EQ(actions.seen, (std::vector<int>{6, 6, 2, 1}));
  EXPECT_EQ(view.userAction(), KytCFunctionListView::OpenFunction);
  view.removeObserver(actions);
}

TEST_F(FunctionListTest, NestedActivityEndsOnlyWithTheLastRequest) {
  KytCFunctionListView& view = opened();
  // The retrieval is under way.
  EXPECT_FALSE(view.isEnabled());
  // The animation follows the critical counter alone, while the window is enabled only when both
  // counters are at zero. The open retrieval counts as one critical activity, the call below makes
  // it two, and the answer takes it back to one.
  EXPECT_TRUE(view.isAnimating());
  view.indicateApiNormalActive();
  view.indicateApiCriticalActive();
  user_.answer(desktest::functionsOf({{"CREATE"}}));
  EXPECT_EQ(view.criticalActivity(), 1);
  EXPECT_TRUE(view.isAnimating());
  EXPECT_FALSE(view.isEnabled());
  view.indicateApiCriticalInactive();
  // The last critical request has ended and the animation with it, but one normal request still
  // keeps the window disabled.
  EXPECT_FALSE(view.isAnimating());
  EXPECT_FALSE(view.isEnabled());
  view.indicateApiNormalInactive();
  EXPECT_TRUE(view.isEnabled());
  EXPECT_EQ(view.normalActivity(), 0);
}

TEST_F(FunctionListTest, AFailedRetrievalIsShownAndKeepsTheFetchingText) {
  // Must be set before the window opens, since opening is what starts the retrieval.
  user_.retrieveFailure = [] { throw KytAPIException("retrieve", 1218, HException::recoverable, 0, ""); };
  BoxAnswerer boxes;
  KytCFunctionListView& view = opened();
  EXPECT_EQ(boxes.texts.size(), 1u);
  EXPECT_NE(view.statusText().text().std().find("KYT1403"), std::string::npos);
  // The failure gives back the activity that the retrieval had counted; otherwise the window would
  // stay disabled for good.
  EXPECT_EQ(view.criticalActivity(), 0);
  EXPECT_TRUE(view.isEnabled());
  EXPECT_FALSE(view.isVisible());
  // A list the host sends after all fills the window and shows it.
  user_.answer(desktest::functionsOf({{"REPAIR"}}));
  EXPECT_TRUE(view.isVisible());
  EXPECT_EQ(shownIds(view), std::vector<std::string>{"REPAIR"});
}

TEST_F(FunctionListTest, AUserWithoutFunctionsIsToldAndTheWindowCloses) {
  BoxAnswerer boxes;
  // Only the guard is kept, because the window is destroyed during the test and a reference to it
  // would dangle.
  HWindow::Guard window = opened().guard();
  user_.answer(KytAPIListOfFunctionEntries());
  ASSERT_TRUE(desktest::waitFor([&] { return window.get() == nullptr; }));
  // One box in all: a sign-off question would have been the second.
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_NE(boxes.texts[0].find("KYT1235"), std::string::npos) << boxes.texts[0];
  // No sign-off question, and the controller heard of the close before the window went.
  EXPECT_TRUE(list_->isCloseRequested());
  EXPECT_TRUE(list_->isTerminationRequested());
  // The controller must let go of its pointer when the window is destroyed from the other side.
  EXPECT_EQ(list_->functionListView(), nullptr);
  // The signature is requested with the first fill, which an empty list does not reach.
  EXPECT_EQ(server_.signatureRequests, 0);
}

TEST(FunctionListEntry, TheIconFollowsTheInUseFlagAndTheResultsPrefix) {
  // Not in use gives 601 whatever the name. In use gives 602 for names with the results prefix and
  // 600 otherwise. The prefix is matched by case, so "FIND RESULTS 2" gets 600, and so does
  // "Find", which is too short for it.
  const struct {
    const char* id;
    bool inUse;
    unsigned long icon;
  } cases[] = {{"REPAIR", false, 601}, {"REPAIR", true, 600}, {"Find Results 2", true, 602},
               {"Find Results 2", false, 601}, {"FIND RESULTS 2", true, 600}, {"Find", true, 600}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    KytCFunctionListEntry entry(KytAPIFunctionListEntry(c.id, 0, "", "", KytAPIItemList(), KytAPIListOfKeyFields(),
                                                        KytAPIItemList()));
    EXPECT_FALSE(entry.isInUse());
    // Copied before the flag is set, so the copy shows the icon of a function that is not in use.
    KytCFunctionListEntry copy(entry);
    EXPECT_EQ(copy.iconNumber(), 601u);
    entry.enableInUse(c.inUse);
    EXPECT_EQ(entry.iconNumber(), c.icon);
    EXPECT_TRUE(entry.icon().isValid());
  }
}

TEST(FunctionListKeys, PlainCharactersStopAndAltOrCtrlGoOn) {
  KytCKeyboardHandler handler;
  const struct {
    bool ctrl, alt, consumed;
  } cases[] = {{false, false, true}, {true, false, false}, {false, true, false}};
  // Key and text are the same in each case, so the modifiers alone decide. True means that the
  // handler keeps the key to itself; false lets it go on.
  for (const auto& c : cases) {
    const Qt::KeyboardModifiers modifiers =
        (c.ctrl ? Qt::ControlModifier : Qt::NoModifier) | (c.alt ? Qt::AltModifier : Qt::NoModifier);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, modifiers, "a");
    HKeyboardEvent event(nullptr, &key, nullptr);
    EXPECT_EQ(handler.characterKeyPress(event), c.consumed);
  }
}

} // namespace
