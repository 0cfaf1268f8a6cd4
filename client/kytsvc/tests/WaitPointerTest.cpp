// A frame under the wait pointer shows the system's wait cursor and takes no input; reset gives
// it back both.
#include <kytsvc/WaitPointer.h>

#include <haldenui/HCanvas.h>
#include <haldenui/HEntryField.h>
#include <haldenui/HFrameWindow.h>
#include <haldenui/HWindowSystem.h>

#include <gtest/gtest.h>

#include <QWidget>

namespace {

class WaitPointerTest : public ::testing::Test {
protected:
  WaitPointerTest() {
    // The frame is a member of the fixture, whose destructor ends its life, so closing must not
    // delete it.
    frame.setDestroyOnClose(false);
    frame.setClient(&canvas);
    frame.show();
  }

  // Reads the cursor from the Qt widget, so the tests see what is shown.
  Qt::CursorShape cursor() const { return frame.widget()->cursor().shape(); }

  // The declaration order counts: frame, canvas and entry are built in turn, the earlier as parent
  // of the next, and go in reverse.
  HFrameWindow frame{120, HWindowSystem::desktopWindow(), nullptr, HRectangle(HPoint(10, 10), HSize(300, 200))};
  HCanvas canvas{1, &frame, &frame};
  HEntryField entry{11, &canvas, &canvas, HRectangle(HPoint(5, 5), HSize(100, 20))};
};

TEST_F(WaitPointerTest, TheFrameWaitsDisabledAndResetGivesItBack) {
  setPointerToWait(&frame);
  EXPECT_TRUE(frame.isWaitPointer());
  EXPECT_EQ(cursor(), Qt::WaitCursor);
  EXPECT_FALSE(frame.isEnabled());
  // The entry itself was not disabled; Qt reports a widget as disabled while an ancestor is.
  EXPECT_FALSE(entry.widget()->isEnabled()) << "a control of the waiting frame still takes input";

  resetPointer(&frame);
  EXPECT_FALSE(frame.isWaitPointer());
  // A top-level window's default pointer is the arrow.
  EXPECT_EQ(cursor(), Qt::ArrowCursor);
  EXPECT_TRUE(frame.isEnabled());
  EXPECT_TRUE(entry.widget()->isEnabled());
}

TEST_F(WaitPointerTest, ResetEnablesAFrameDisabledBeforeAndANullFrameIsLeftAlone) {
  // The earlier state is not remembered: reset enables the frame regardless.
  frame.disable();
  setPointerToWait(&frame);
  resetPointer(&frame);
  EXPECT_TRUE(frame.isEnabled());
  EXPECT_EQ(cursor(), Qt::ArrowCursor);
  setPointerToWait(nullptr);
  resetPointer(nullptr);
}

} // namespace
