// The function list window's menus: what the functions and windows pull-downs and the container's
// pop-up offer for the selection, the opened functions and the filter, and what entries do.
#include "FunctionListFixture.h"

#include <haldenui/HResourceId.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTreeView>

#include <string>
#include <vector>

namespace {

using desktest::FunctionListTest;
using View = KytCFunctionListView;

const std::initializer_list<desktest::Function> four = {
    {"AUTHOR", 2, {}, true}, {"CREATE", 0, {}, false}, {"REPAIR", 3, {}, true}, {"VERIFY", 1, {}, true}};

class FunctionListMenus : public FunctionListTest {
protected:
  HCnrObj* object(View& view, const char* id) {
    for (HCnrObj* o : view.functionContainer().objects())
      if (o->text(KytCFunctionListViewContainerFunctionListCnrObj::idColumn) == id)
        return o;
    ADD_FAILURE() << id;
    return nullptr;
  }
  void prepare(View& view, std::initializer_list<const char*> selected, std::initializer_list<const char*> inUse) {
    KytCFunctionListContainer& container = view.functionContainer();
    container.deselectAll();
    for (HCnrObj* o : container.objects())
      container.setInUse(o, false);
    for (const char* id : selected)
      container.select(object(view, id));
    for (const char* id : inUse)
      container.setInUse(object(view, id));
  }
  // The items of the pull-down as it shows now: the offsets of those there, "-" after disabled ones.
  std::vector<std::string> showing(View& view, unsigned long pullDown) {
    HSubmenu* submenu = view.menuBar().submenu(view.id() + pullDown);
    submenu->qmenu()->popup(QPoint(0, 0));
    desktest::waitFor([&] { return submenu->isShowing(); });
    std::vector<std::string> items;
    for (const HMenuItem& item : submenu->items())
      if (!item.isSeparator())
        items.push_back(std::to_string(item.id() - view.id()) + (item.isEnabled() ? "" : "-"));
    // The showing ends: the next one starts from every item again.
    submenu->qmenu()->hide();
    desktest::waitFor([&] { return !submenu->isShowing(); });
    return items;
  }
  // The pop-up asked for over the function (or the empty area): the offsets of its entries.
  std::vector<unsigned long> popUp(View& view, const char* id) {
    QTreeView* tree = view.functionContainer().treeView();
    QPoint at(5, tree->viewport()->height() - 3);
    if (id)
      for (int row = 0; row < tree->model()->rowCount(); ++row) {
        const QModelIndex index = tree->model()->index(row, KytCFunctionListViewContainerFunctionListCnrObj::idColumn);
        if (tree->model()->data(index).toString() == id)
          at = tree->visualRect(index).center();
      }
    view.functionContainer().requestPopUp(HPoint(at.x(), at.y()));
    std::vector<unsigned long> entries;
    for (const HMenuItem& item : view.popUpMenu().items())
      entries.push_back(item.id() - view.id());
    if (QMenu* menu = view.popUpMenu().qmenu())
      menu->hide();
    return entries;
  }
};

TEST_F(FunctionListMenus, TheFunctionsAndWindowsPullDownsFollowTheSelectionAndTheOpenedFunctions) {
  View& view = shown(four);
  view.show();
  const struct {
    const char* name;
    std::initializer_list<const char*> selected;
    std::initializer_list<const char*> inUse;
    std::vector<std::string> functions;
    std::vector<std::string> windows;
  } cases[] = {
      {"nothing selected", {}, {}, {"34-", "35-", "36-"}, {"38-", "39-", "40-"}},
      {"a function with keys", {"REPAIR"}, {}, {"31", "32", "34-", "35-", "36-"}, {"38-", "39-", "40-"}},
      {"one without keys among them", {"REPAIR", "CREATE"}, {}, {"31", "34-", "35-", "36-"}, {"38-", "39-", "40-"}},
      {"an opened one selected", {"AUTHOR", "REPAIR"}, {"REPAIR"}, {"31", "32", "34", "35", "36"}, {"38", "39", "40"}},
      {"opened but not selected", {"AUTHOR"}, {"VERIFY"}, {"31", "32", "34-", "35-", "36-"}, {"38", "39", "40"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    prepare(view, c.selected, c.inUse);
    EXPECT_EQ(showing(view, View::functionsMenu), c.functions);
    EXPECT_EQ(showing(view, View::windowsMenu), c.windows);
  }
  EXPECT_EQ(view.flyOverHelp().shortText(&view.filterComboBox()), HResourceId(1201).string());
  // Opened again with nothing selected, the entries of the last showing are back first.
  prepare(view, {}, {});
  EXPECT_EQ(view.menuBar().submenu(view.id() + View::functionsMenu)->items().size(), 6u);
}

TEST_F(FunctionListMenus, ThePopUpOffersWhatTheObjectOrTheEmptyAreaAllows) {
  View& view = shown(four);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(view.widget()));
  const struct {
    const char* name;
    const char* over;  // none: the empty area
    std::initializer_list<const char*> selected;
    std::initializer_list<const char*> inUse;
    std::vector<unsigned long> entries;
  } cases[] = {
      {"neither opened nor selected", "REPAIR", {}, {}, {45, 46}},
      {"without key fields", "CREATE", {}, {}, {45}},
      {"an opened function", "REPAIR", {}, {"REPAIR"}, {45, 46, 54, 55, 56}},
      {"selected: the selection decides", "AUTHOR", {"AUTHOR", "VERIFY"}, {"VERIFY"}, {45, 46, 54, 55, 56}},
      {"empty area, nothing selected", nullptr, {}, {}, {48}},
      {"empty area with a function opened", nullptr, {}, {"REPAIR"}, {48, 50, 51, 52}},
      {"empty area, one selected", nullptr, {"REPAIR"}, {}, {48, 49}},
      {"empty area, some selected", nullptr, {"REPAIR", "VERIFY"}, {}, {48, 49}},
      {"empty area, all selected", nullptr, {"AUTHOR", "CREATE", "REPAIR", "VERIFY"}, {}, {49}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    prepare(view, c.selected, c.inUse);
    EXPECT_EQ(popUp(view, c.over), c.entries);
    if (c.over) {
      EXPECT_EQ(view.functionContainer().cursoredObject(), object(view, c.over));
    }
  }
  // While the filter hides functions, select all stays offered with every shown one selected.
  view.filterComboBox().setText("*R");
  view.filterFunctionListContainer(view.functionContainer(), view.filterComboBox(), view.functionListFilterCounter());
  ASSERT_EQ(view.functionListFilterCounter().value(), 2);
  view.processSelectAllFunctionListContainer();
  EXPECT_EQ(popUp(view, nullptr), (std::vector<unsigned long>{48, 49}));
}

TEST_F(FunctionListMenus, EntriesSortRefreshAndAnnounceTheirActions) {
  View& view = shown(four);
  struct Actions : HObserver {
    HObserver& dispatchNotificationEvent(const HNotificationEvent& event) override {
      if (event.notificationId() == View::userActionId)
        seen.push_back(static_cast<int>(event.eventData().asLong()));
      return *this;
    }
    std::vector<int> seen;
  } actions;
  list_.reset();  // the actions are only announced here
  view.addObserver(actions);
  for (unsigned long item : {View::minimizeAllItem, View::restoreAllItem, View::settingsItem})
    view.menuBar().chooseItem(view.id() + item);
  view.popUpMenu().chooseItem(view.id() + View::popUpCloseSelected);
  EXPECT_EQ(actions.seen, (std::vector<int>{View::MinimizeAll, View::RestoreAll, View::Settings, View::CloseSelected}));
  EXPECT_FALSE(view.useSelection());
  view.menuBar().chooseItem(view.id() + View::minimizeSelectedItem);
  EXPECT_TRUE(view.useSelection());
  view.removeObserver(actions);

  // Sorting: the order and the check marks.
  view.menuBar().chooseItem(view.id() + View::descendingItem);
  EXPECT_EQ(view.functionListSequence().front()->id(), "VERIFY");
  EXPECT_TRUE(view.menuBar().menuItem(view.id() + View::descendingItem).isChecked());
  EXPECT_FALSE(view.menuBar().menuItem(view.id() + View::ascendingItem).isChecked());
  view.menuBar().chooseItem(view.id() + View::ascendingItem);
  EXPECT_EQ(view.functionListSequence().front()->id(), "AUTHOR");
  EXPECT_TRUE(view.menuBar().menuItem(view.id() + View::ascendingItem).isChecked());

  // Product information shows its dialog modally and leaves the selection alone.
  prepare(view, {"REPAIR"}, {});
  bool shownModally = false;
  testkit::whenModal([&](QWidget* dialog) {
    shownModally = true;
    dialog->close();
  });
  view.menuBar().chooseItem(View::productInformationItem);
  EXPECT_TRUE(shownModally);
  ASSERT_EQ(view.functionContainer().selectedObjects().size(), 1u);
  EXPECT_EQ(view.functionContainer().selectedObjects().front(), object(view, "REPAIR"));

  // F5 refreshes and the filter entry stays chosen.
  view.filterComboBox().select(View::KytCFunctionListContainerFilter::allFilled);
  const int before = user_.retrievals;
  ASSERT_EQ(view.accelerators().size(), 1u);
  EXPECT_EQ(view.accelerators().front().commandId(), view.id() + View::refreshItem);
  view.menuBar().chooseItem(view.id() + View::refreshItem);
  EXPECT_EQ(user_.retrievals, before + 1);
  user_.answer(desktest::functionsOf(four));
  EXPECT_EQ(view.filterComboBox().selection(), static_cast<unsigned long>(View::KytCFunctionListContainerFilter::allFilled));
  EXPECT_EQ(view.functionListFilterCounter().value(), 1);
}

// Keys help shows the keys of the desktop windows, not the error that the libraries give none;
// help on the filter and on a pop-up entry goes to their panels.
TEST_F(FunctionListMenus, KeysHelpAndTheHelpOfTheFilterAndThePopUpEntriesShowTheirPanels) {
  View& view = shown(four);
  HHelpWindow* help = HHelpWindow::helpWindowFor(&view);
  ASSERT_NE(help, nullptr);
  // The help window's errors, kept from the box that would show them.
  struct Errors : HHelpHandler {
    bool handleError(HHelpEvent& event) override {
      texts.push_back(event.errorText().std());
      return true;
    }
    std::vector<std::string> texts;
  } errors;
  errors.handleEventsFor(&view);
  view.menuBar().chooseItem(view.id() + View::keysHelpItem);
  testkit::processPending();
  EXPECT_EQ(errors.texts, std::vector<std::string>{});
  EXPECT_EQ(help->shownPanel(), KytCHelpHandler::keysHelpPanel);
  EXPECT_TRUE(help->shownText().startsWith("Keys of")) << help->shownText().std();

  // Requests the library cannot answer: a pop-up entry's panel, else the filter's, which the
  // handler's window panel is for any control of the window.
  const struct {
    unsigned long subtopic, panel;
  } cases[] = {{View::filterBox, View::filterHelpId}, {View::popUpCloseAll, 1301}, {View::openButton, View::filterHelpId}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.subtopic);
    HHelpEvent request(HHelpEvent::subitemNotFound, &view, view.id(), view.id() + c.subtopic);
    EXPECT_TRUE(view.sendEvent(request));
    EXPECT_EQ(help->shownPanel(), c.panel);
  }
  errors.stopHandlingEventsFor(&view);
  help->hide();
}

} // namespace

namespace {

// F5, which the Refresh entry shows, refreshes wherever the focus is: in the filter's field or in
// the list.
TEST_F(FunctionListMenus, F5RefreshesFromTheFilterAndFromTheList) {
  View& view = shown(four);
  view.show();
  QApplication::setActiveWindow(view.widget());
  auto* filter = qobject_cast<QComboBox*>(view.filterComboBox().widget());
  ASSERT_NE(filter, nullptr);
  QWidget* field = filter->lineEdit();
  if (!field)
    field = filter;
  for (QWidget* focus : {view.widget(), field, static_cast<QWidget*>(view.functionContainer().treeView())}) {
    SCOPED_TRACE(focus->metaObject()->className());
    focus->setFocus();
    const int before = user_.retrievals;
    QTest::keyClick(focus, Qt::Key_F5);
    EXPECT_EQ(user_.retrievals, before + 1);
    user_.answer(desktest::functionsOf(four));
  }
}

} // namespace
