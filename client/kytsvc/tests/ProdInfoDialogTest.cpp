// The product information box: built from its resources, centred on the desktop, closed by its
// button with 554, other commands left to the frame, and help requests without error messages.
#include <kytsvc/KytCProdInfoDialog.h>

#include <haldenui/HResourceId.h>
#include <haldenui/HWindowSystem.h>

#include <testkit/WindowTest.h>

#include <gtest/gtest.h>

#include <QPushButton>

#include <cstdlib>

#include "NoModalBox.h"

namespace {

// Opens the dialog once over a frame to read its texts and geometry, then modally to watch its
// button end it, and last asks for help on it. Each test makes a dialog of its own, so no state
// passes between them.
TEST(ProdInfoDialogTest, ItIsLaidOutFromItsResourcesAndCentredOnTheDesktop) {
  HFrameWindow owner(100, HWindowSystem::desktopWindow(), nullptr, HRectangle(HPoint(0, 0), HSize(200, 100)));
  // The frame lives on the stack, so closing it must not delete it.
  owner.setDestroyOnClose(false);
  KytCProdInfoDialog dialog(&owner);
  EXPECT_EQ(dialog.title(), HResourceId(553).string());
  EXPECT_EQ(dialog.title(), "Product information") << "the delivered resource library holds it";
  const unsigned long lineResources[] = {540, 541, 542, 543, 544, 551, 552};
  for (std::size_t i = 0; i < 7; ++i) {
    SCOPED_TRACE(lineResources[i]);
    EXPECT_EQ(dialog.line(i).text(), HResourceId(lineResources[i]).string());
    EXPECT_FALSE(dialog.line(i).text().includes("kytresus#"));
  }
  EXPECT_TRUE(dialog.bitmap().hasBitmap());
  EXPECT_EQ(dialog.button().text(), "OK");
  EXPECT_TRUE(dialog.button().isDefault());
  EXPECT_EQ(dialog.button().id(), 554u);
  EXPECT_EQ(dialog.owner(), &owner);
  EXPECT_EQ(dialog.canvas().columnWidth(1), 10u);
  EXPECT_FALSE(dialog.canvas().isColumnExpandable(1));
  for (unsigned long row : {1ul, 3ul, 5ul, 7ul, 11ul, 19ul, 22ul})
    EXPECT_EQ(dialog.canvas().rowHeight(row), 10u) << "spacing row " << row;
  for (unsigned long row : {2ul, 4ul, 10ul, 20ul, 23ul})
    EXPECT_EQ(dialog.canvas().rowHeight(row), 0u) << "row " << row << " holds a window";

  // Centred means twice the left edge plus the width equals the desktop width. An odd remainder
  // cannot be split evenly, hence the tolerance of 1: on a width of 800, a box 301 wide at 249
  // gives 498 + 301 - 800 = -1.
  const HRectangle desktop = HWindowSystem::desktopWindow()->rect();
  const HRectangle placed = dialog.rect();
  EXPECT_LE(placed.size().width(), desktop.size().width());
  EXPECT_LE(placed.size().height(), desktop.size().height());
  EXPECT_GE(placed.size().width(), dialog.canvas().widget()->sizeHint().width());
  EXPECT_LE(std::labs(2 * placed.topLeft().x() + placed.size().width() - desktop.size().width()), 1);
  EXPECT_LE(std::labs(2 * placed.topLeft().y() + placed.size().height() - desktop.size().height()), 1);
}

TEST(ProdInfoDialogTest, ItsButtonDismissesItWith554AndOtherCommandsGoToTheFrame) {
  KytCProdInfoDialog dialog(nullptr);
  // Command 100 is not the button's 554, so false here means the dialog left it unhandled.
  HCommandEvent other(100, HCommandEvent::pushButton, &dialog);
  EXPECT_FALSE(dialog.sendEvent(other));
  EXPECT_FALSE(dialog.isModal());

  // The click has to be arranged before showModally, which returns only when the dialog is closed.
  // The button is found by its id written as its object name.
  testkit::whenModal([](QWidget* modal) { modal->findChild<QPushButton*>("554")->click(); });
  EXPECT_EQ(dialog.showModally(), 554u);
  EXPECT_EQ(dialog.result(), 554u);
  EXPECT_FALSE(dialog.isVisible());
}

TEST(ProdInfoDialogTest, HelpInItProducesNoErrorMessage) {
  KytCProdInfoDialog dialog(nullptr);
  EXPECT_EQ(HHelpWindow::helpWindowFor(&dialog)->associatedFrame(), &dialog);
  EXPECT_FALSE(kytsvctest::showsModalBox([&] { HHelpWindow::helpWindowFor(&dialog)->show(HHelpWindow::general); }));
}

} // namespace
