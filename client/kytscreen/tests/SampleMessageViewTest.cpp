// The sample installation's MT 103 read through the processing object and shown by the part's
// data tree in a frame's view port through the real root screen: the default layout builds, the
// root is as large as its top list and its canvases as many cells of the font, and the first
// entry field takes the focus.
#include "SampleFixture.h"

#include <kytscreen/DControlEntryField.h>
#include <kytscreen/DFontMetrics.h>
#include <kytscreen/DScreenEntryField.h>

#include <algorithm>

namespace sampletest {
namespace {

TEST_F(SampleMessageTest, TheCustomerTransferIsShownInTheViewPort) {
  EXPECT_EQ(root->layoutId(), "SCREEN");
  DScreenList* top = root->rootList();
  ASSERT_GT(top->numberOfElements(), 20u);
  int height = 0, width = 0;
  for (unsigned long i = 1; i <= top->numberOfElements(); ++i) {
    height += top->elementAtPosition(i)->height();
    width = std::max(width, top->elementAtPosition(i)->width());
  }
  EXPECT_EQ(root->height(), height);
  EXPECT_EQ(root->width(), width);
  const DFontMetrics& m = *root->fontMetrics();
  EXPECT_GT(m.characterWidth(), 0u);
  const HSize size(long(width) * long(m.characterWidth()), long(height) * long(m.lineHeight()));
  EXPECT_EQ(root->messageCanvas()->size(), size);
  EXPECT_EQ(root->outerCanvas()->size(), size);
  EXPECT_EQ(port->viewWindow(), root->outerCanvas());
  EXPECT_EQ(port->viewWindowSize(), size);
  // The outer canvas and the message canvas took the first two ids.
  EXPECT_EQ(root->outerCanvas()->id(), 1000u);
  EXPECT_EQ(root->messageCanvas()->id(), 1001u);
  auto* first = dynamic_cast<DScreenEntryField*>(root->currentControl());
  ASSERT_NE(first, nullptr);

  tree->deleteView();
  EXPECT_EQ(port->viewWindow(), nullptr);
}

} // namespace
} // namespace sampletest
