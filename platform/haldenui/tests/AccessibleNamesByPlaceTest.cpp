// A control is named by the label on its left in the canvas's layout, whatever order the labels
// and controls were made in (a window may make all its labels first, then all its fields).
#include "WindowFixture.h"

#include <haldenui/HEntryField.h>
#include <haldenui/HStaticControls.h>

#include <QLabel>

TEST_F(WindowTest, ControlsAreNamedByTheLabelOnTheirLeftWhateverTheOrderTheyWereMadeIn) {
  auto* userLabel = add<HStaticText>(90);
  userLabel->setText("~User ID:");
  auto* passwordLabel = add<HStaticText>(91);
  passwordLabel->setText("~Password:");
  auto* user = add<HEntryField>(92);
  auto* hidden = add<HEntryField>(93);  // made between them, never placed
  hidden->hide();
  auto* password = add<HEntryField>(94);
  canvas->addToCell(userLabel, 1, 1).addToCell(user, 2, 1);
  canvas->addToCell(passwordLabel, 1, 2).addToCell(password, 2, 2);
  activate();
  EXPECT_EQ(user->widget()->accessibleName(), "User ID");
  EXPECT_EQ(password->widget()->accessibleName(), "Password");
  EXPECT_EQ(static_cast<QLabel*>(passwordLabel->widget())->buddy(), password->widget());
}
