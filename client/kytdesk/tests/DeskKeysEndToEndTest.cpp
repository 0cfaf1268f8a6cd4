// The desktop by the keyboard after sign-on, signed on as SAMPLE through the logon window against
// the real local server; in the label display the keys go through the X server: the function
// list takes Enter at once, and the message list takes the keys again once an editor has closed.
#include "CreatedMessageFixture.h"

#include <kytdesk/KytCFunction.h>
#include <kytdesk/KytCFunctionListView.h>
#include <kytdesk/KytCFunctionView.h>

#include <kytedit/KytMWFormattedViewWindow.h>
#include <testkit/Display.h>
#include <testkit/WindowTest.h>

#include <QApplication>
#include <QTreeView>

#include <string>

namespace {

using desktest::waitFor;
using V = KytCFunctionView;
using W = KytMWFormattedViewWindow;
using FunctionRow = KytCFunctionListViewContainerFunctionListCnrObj;

class DeskKeys : public desktest::UserActionsEndToEnd {
protected:
  // The container's list has the keyboard focus in its window.
  static bool focusedIn(HCnrCtl& container) {
    QWidget* focus = container.treeView()->window()->focusWidget();
    return focus && (focus == container.treeView() || container.treeView()->isAncestorOf(focus));
  }
  static std::string textOf(const HCnrObj* object, std::size_t column) {
    return object ? object->text(column).std() : std::string("(none)");
  }
};

// Signed on, the function list has the focus on its first row: Enter opens that function.
TEST_F(DeskKeys, AfterSignOnEnterOpensTheFirstFunction) {
  KytCFunctionListView& window = *functionListView();
  KytCFunctionListContainer& functions = window.functionContainer();
  ASSERT_TRUE(waitFor([&] { return focusedIn(functions) && functions.cursoredObject() != nullptr; }, 5000))
      << "the function list has no focus on a row";
  EXPECT_EQ(functions.treeView()->currentIndex().row(), 0);
  const std::string first = textOf(functions.cursoredObject(), FunctionRow::idColumn);
  EXPECT_EQ(testkit::display::pressKey(*window.widget(), Qt::Key_Return), "");
  EXPECT_TRUE(waitFor([&] { return idle(first.c_str()); })) << first << " did not open by Enter";
  EXPECT_EQ(functionList()->activeFunctionCount(), 1u);
}

// An editor closed by Cancel gives the focus back to the message list's row it was opened from,
// one closed by Accept (its message gone on to VERIFY) to the list: Down moves on in the list
// and the filter keeps its text.
TEST_F(DeskKeys, AfterAnEditorClosesDownMovesInTheListAndTheFilterStays) {
  KytCFunction& repair = open("REPAIR");
  V& view = *repair.functionView();
  KytCMessageListContainer& list = view.messageListContainer();
  QTreeView* rows = list.treeView();
  const struct {
    const char* name;
    unsigned long button;
    bool staysListed;
  } ways[] = {{"Cancel", W::cancelMessageButton, true}, {"Accept", W::acceptButton, false}};
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    ASSERT_GE(list.shownObjectCount(), 3u);
    // The first row shown, so that Down has a row to go to.
    rows->setCurrentIndex(rows->model()->index(0, 0));
    HCnrObj* from = list.cursoredObject();
    ASSERT_NE(from, nullptr);
    list.deselectAll();
    list.select(from);
    testkit::processPending();
    const HString filter = view.filterComboBox().text();
    ASSERT_TRUE(view.actionButton(V::editButton).isEnabled());
    view.actionButton(V::editButton).click();
    ASSERT_TRUE(waitFor([&] { return editorUp(repair) != nullptr && idle("REPAIR"); }))
        << (boxes_.texts.empty() ? "" : boxes_.texts.front());
    W& body = *editorUp(repair)->formattedViewAvailable();
    ASSERT_TRUE(waitFor([&] { return body.isVisible(); }, 5000));
    ASSERT_TRUE(body.pushButton(way.button).isVisible());
    body.pushButton(way.button).click();
    ASSERT_TRUE(waitFor([&] { return repair.activeMessages().isEmpty() && idle("REPAIR"); }))
        << (boxes_.texts.empty() ? "" : boxes_.texts.front());

    EXPECT_TRUE(waitFor(
        [&] { return focusedIn(list) && list.cursoredObject() && (!way.staysListed || list.cursoredObject() == from); },
        5000))
        << "the focus is not on the list's row: "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
    const int at = rows->currentIndex().row();
    ASSERT_LT(at + 1, rows->model()->rowCount()) << "no row below the cursor";
    EXPECT_EQ(testkit::display::pressKey(*view.widget(), Qt::Key_Down), "");
    EXPECT_TRUE(waitFor([&] { return rows->currentIndex().row() == at + 1; }, 5000))
        << "Down did not move in the list: row " << rows->currentIndex().row();
    EXPECT_EQ(view.filterComboBox().text(), filter);
    EXPECT_GE(list.shownObjectCount(), 2u) << view.statusText().text().std();
  }
  EXPECT_TRUE(boxes_.texts.empty()) << boxes_.texts.front();
}

} // namespace
