// F1 on a field of the body window, offscreen, over the sample MT 103 in edit: each kind of field
// control shows its own panel of the editor's help library, not the window's panel and not the
// box of a missing panel.
#include "SampleEditorFixture.h"
#include "../../kytsvc/tests/NoModalBox.h"

#include <kytedit/KytMWFormattedViewWindow.h>

#include <kytscreen/DControlEntryField.h>
#include <kytscreen/DControlMultiLineEdit.h>
#include <kytscreen/DControlSelections.h>
#include <kytscreen/DScreenEntryField.h>
#include <kytscreen/DScreenExpansion.h>
#include <kytscreen/DScreenHelp.h>

#include <kytdefs/FieldScreen.h>

#include <haldenui/HHelpWindow.h>

#include <testkit/WindowTest.h>

#include <QApplication>
#include <QTest>

#include <map>
#include <string>

using namespace kytedit_test;

namespace {

class FormattedViewFieldHelp : public SampleEditorTest {
protected:
  void SetUp() override {
    SampleEditorTest::SetUp();
    if (HasFatalFailure())
      return;
    window = openForEdit();
    ASSERT_TRUE(window && window->isVisible());
  }
  KytMWFormattedViewWindow* window = nullptr;
};

// The panel a field control's kind should name, 0 for a control that is no field's.
unsigned long expectedPanel(HWindow& control) {
  using namespace screenhelp;
  if (auto* entry = dynamic_cast<DControlEntryField*>(&control)) {
    if (dynamic_cast<DScreenExpansion*>(entry->screen()))
      return expansionHelp;
    auto* field = dynamic_cast<DScreenEntryField*>(entry->screen());
    if (!field)
      return 0;
    return field->definition() && field->definition()->itemKind() == 0 ? optionLetterHelp : entryFieldHelp;
  }
  if (auto* lines = dynamic_cast<DControlMultiLineEdit*>(&control))
    return dynamic_cast<DScreenExpansion*>(lines->screen()) ? expansionHelp : multiLineHelp;
  if (dynamic_cast<DControlComboBox*>(&control) || dynamic_cast<DControlListBox*>(&control))
    return listBoxHelp;
  return 0;
}

TEST_F(FormattedViewFieldHelp, F1OnAFieldShowsThePanelOfItsKind) {
  HHelpWindow* help = window->helpWindow();
  ASSERT_NE(help, nullptr);
  // The first shown control of each kind of the sample's screen.
  std::map<unsigned long, HWindow*> firstOfKind;
  for (QWidget* widget : window->widget()->findChildren<QWidget*>()) {
    HWindow* control = HWindow::windowFor(widget);
    if (!control || control->widget() != widget || !widget->isVisibleTo(window->widget()))
      continue;
    if (const unsigned long panel = expectedPanel(*control))
      firstOfKind.emplace(panel, control);
  }
  using namespace screenhelp;
  const struct {
    unsigned long panel;
    const char* title;
  } kinds[] = {{entryFieldHelp, "Entry field"},
               {optionLetterHelp, "Option letter"},
               {multiLineHelp, "Multi-line field"},
               {listBoxHelp, "List field"},
               {expansionHelp, "Description"}};
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.title);
    auto found = firstOfKind.find(kind.panel);
    if (found == firstOfKind.end()) {
      ADD_FAILURE() << "the sample's screen shows no control of this kind";
      continue;
    }
    HWindow& control = *found->second;
    // The help window shown last has taken the activation from the editor.
    help->hide();
    QWidget* top = window->widget()->window();
    top->activateWindow();
    QApplication::setActiveWindow(top);
    testkit::processPending();
    control.setFocus();
    testkit::processPending();
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    ASSERT_EQ(HWindow::windowFor(focus), &control);
    EXPECT_FALSE(kytsvctest::showsModalBox([&] { QTest::keyClick(focus, Qt::Key_F1); }));
    EXPECT_TRUE(help->isShowing());
    EXPECT_EQ(help->shownPanel(), kind.panel);
    EXPECT_NE(help->shownPanel(), window->helpId());
    EXPECT_TRUE(help->shownText().startsWith(kind.title)) << help->shownText().std();
  }
  help->hide();
  testkit::processPending();
}

} // namespace
