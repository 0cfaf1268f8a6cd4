// The help of the field controls: each control names the panel of its kind, and F1 on a read-only
// option letter, which refuses every other key, goes on to the frame's help.
#include "FieldFixture.h"

#include <kytscreen/DScreenHelp.h>

#include <haldenui/HEvent.h>

#include <QKeyEvent>

namespace fieldtest {
namespace {

class FieldHelpTest : public FieldTest {};

TEST_F(FieldHelpTest, EntryFieldsNameThePanelOfTheirKind) {
  create();
  build();
  const struct {
    const char* field;
    int kind;
    unsigned long panel;
  } cases[] = {{"SW20", 1, screenhelp::entryFieldHelp},
               {"SW23", 0, screenhelp::optionLetterHelp},
               {"SW50", 0, screenhelp::optionLetterHelp}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.field) + "/" + std::to_string(c.kind));
    DScreenEntryField* e = entry(c.field, c.kind);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->control()->helpId(), c.panel);
  }
}

TEST_F(FieldHelpTest, F1OnAReadOnlyOptionLetterIsLeftToTheFrame) {
  create();
  build();
  DScreenEntryField* letter = entry("SW23", 0);
  ASSERT_NE(letter, nullptr);
  ASSERT_EQ(letter->readOnly(), 1);
  const struct {
    Qt::Key key;
    int consumed;
  } cases[] = {{Qt::Key_F1, 0}, {Qt::Key_F2, 1}, {Qt::Key_Right, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier);
    HKeyboardEvent event(letter->control(), &press, letter->control()->widget());
    EXPECT_EQ(letter->virtualKeyPress(event), c.consumed);
  }
}

} // namespace
} // namespace fieldtest
