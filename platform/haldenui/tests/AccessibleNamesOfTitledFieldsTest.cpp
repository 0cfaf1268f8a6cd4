// A field that starts on the line under its title, as the formatted editor lays out a field's
// parts and its multi-line text, goes by that whole title; the scrolled view goes by its window's
// title.
#include "WindowFixture.h"

#include <haldenui/HEntryField.h>
#include <haldenui/HMultiLineEdit.h>
#include <haldenui/HStaticControls.h>

#include <QLabel>

namespace {

HRectangle at(long x, long y, long width, long height) { return HRectangle(HPoint(x, y), HSize(width, height)); }

} // namespace

TEST_F(WindowTest, FieldsUnderATitleAreNamedByTheWholeTitleRow) {
  // Each field in its own block, as the editor builds them.
  HCanvas bic(200, canvas.get(), canvas.get(), at(0, 0, 400, 70));
  HCanvas text(300, canvas.get(), canvas.get(), at(0, 80, 600, 130));
  canvas->addToCell(&bic, 1, 1).addToCell(&text, 1, 2);
  canvas->setRowHeight(1, 70).setRowHeight(2, 130).setColumnWidth(1, 600);

  // The parts are made before the title, so no label stands in front of them.
  HEntryField bank(204, &bic, &bic, at(220, 36, 41, 28));
  HEntryField branch(205, &bic, &bic, at(308, 36, 33, 28));
  HStaticText tag(201, &bic, &bic, at(0, 4, 16, 16));
  tag.setText("52");
  HStaticText title(202, &bic, &bic, at(40, 4, 176, 16));
  title.setText("Ordering institution");
  HStaticText higher(203, &bic, &bic, at(0, 0, 8, 2));  // a row above the title's: not the nearest
  higher.setText("x");
  HStaticText after(206, &bic, &bic, at(360, 4, 30, 16));  // starts right of both fields
  after.setText("later");

  HStaticText header(301, &text, &text, at(0, 4, 184, 16));
  header.setText("AH Application header");
  HMultiLineEdit lines(302, &text, &text, at(216, 36, 288, 80));
  // A label beside the field still wins over the row above.
  HStaticText beside(303, &text, &text, at(0, 120, 100, 16));
  beside.setText("~Narrative:");
  HEntryField narrative(304, &text, &text, at(216, 118, 100, 20));
  activate();

  struct Case {
    HWindow* field;
    const char* name;
  };
  for (const Case& c : {Case{&bank, "52 Ordering institution"}, Case{&branch, "52 Ordering institution"},
                        Case{&lines, "AH Application header"}, Case{&narrative, "Narrative"}})
    EXPECT_EQ(c.field->widget()->accessibleName().toStdString(), c.name) << c.field->id();
  // The title's labels have no mnemonic to lend: they stay without buddy.
  EXPECT_EQ(static_cast<QLabel*>(title.widget())->buddy(), nullptr);
}

TEST_F(WindowTest, ScrolledViewIsNamedByItsWindowsTitleAndFollowsIt) {
  frame->setTitle("Create - MT103 Single customer credit transfer");
  HViewPort port(6, canvas.get(), canvas.get());
  canvas->addToCell(&port, 1, 1);
  canvas->setColumnWidth(1, 10, true).setRowHeight(1, 10, true);
  HCanvas view(7, &port, &port);
  activate();
  QWidget* area = port.widget();
  EXPECT_EQ(area->accessibleName().toStdString(), "Create - MT103 Single customer credit transfer");
  frame->setTitle("Modify - MT202 General financial institution transfer");
  EXPECT_EQ(area->accessibleName().toStdString(), "Modify - MT202 General financial institution transfer");
  // Shown again it does not follow twice, and keeps the title's name.
  port.hide();
  port.show();
  EXPECT_EQ(area->accessibleName().toStdString(), "Modify - MT202 General financial institution transfer");
}
