// The title a message box carries: its own where it is given one, else its owner's, never the
// program's name that the window manager would show for an empty one.
#include "WindowFixture.h"

#include <haldenui/HMessageBox.h>

#include <QDialog>
#include <QFontMetrics>

TEST_F(WindowTest, MessageBoxCarriesItsOwnTitleElseItsOwnersWindowTitle) {
  frame->setTitle("CREATE - Message list");
  struct Case {
    const char* name;
    const char* title;  // null: none set
    bool owned;
    QString shown;
  };
  const Case cases[] = {{"own title", "Confirm sign off:", true, "Confirm sign off:"},
                        {"no title, owned", nullptr, true, "CREATE - Message list"},
                        {"empty title, owned", "", true, "CREATE - Message list"},
                        {"no title, no owner", nullptr, false, ""}};
  activate();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HMessageBox box(c.owned ? frame.get() : nullptr);
    if (c.title)
      box.setTitle(c.title);
    QString seen = "(not shown)";
    testkit::whenModal([&](QWidget* modal) {
      seen = modal->windowTitle();
      modal->close();
    });
    box.show("KYT1402W Sign off?", HMessageBox::okButton);
    EXPECT_EQ(seen, c.shown);
  }
}

// A box with a short text is as wide as its long title, which the window manager would otherwise
// shorten in the middle.
TEST_F(WindowTest, MessageBoxIsAsWideAsItsTitle) {
  activate();
  HMessageBox box(frame.get());
  box.setTitle("Message processed: CREATE - Message list of the function");
  int width = 0, needed = 0;
  testkit::whenModal([&](QWidget* modal) {
    QFont bold = modal->font();
    bold.setBold(true);
    needed = QFontMetrics(bold).horizontalAdvance(modal->windowTitle());
    width = modal->width();
    modal->close();
  });
  box.show("Saved.", HMessageBox::okButton);
  EXPECT_GT(needed, 0);
  EXPECT_GE(width, needed);
}
