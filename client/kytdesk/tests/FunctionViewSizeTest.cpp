// The function window's size: it shows at the width asked for and takes a new one, however soon
// the host's list answers, and its status line is no taller than its text.
#include "FunctionViewFixture.h"

#include <haldenui/HFont.h>

namespace desktest {
namespace {

using View = KytCFunctionView;

class FunctionViewSize : public FunctionViewTest {
protected:
  void closeView() {
    if (auto* frame = static_cast<View*>(window_.get())) {
      frame->enableClosing(1);
      frame->close();
    }
    ASSERT_TRUE(waitFor([this] { return window_.get() == nullptr; }));
    testkit::processPending();
    // The next window starts on a list not yet initiated.
    list_.answerRelease();
  }
  // Rounds of the event loop: a window that widens itself would do it on one of them.
  static void turns() {
    for (int turn = 0; turn < 8; ++turn)
      testkit::processPending();
  }
};

TEST_F(FunctionViewSize, TheWindowShowsAtTheWidthAskedForAndTakesANewOneHoweverSoonTheListAnswers) {
  // More words than one row of buttons holds: the first row has two decks.
  words({"Display", "Edit", "Delete", "Print", "MoveTo", "Create", "Template"});
  messages(3);
  const HRectangle asked(HPoint(120, 60), HSize(760, 420));
  struct Case {
    const char* name;
    bool atOnce;
  };
  for (const Case& c : {Case{"answered within the request", true}, Case{"answered later", false}}) {
    SCOPED_TRACE(c.name);
    list_.atOnce = c.atOnce;
    pff_->setFvPos(asked);
    View& view = open();
    turns();
    EXPECT_EQ(view.size().width(), asked.width());
    // The status text is longer than its line here: it wraps within the line's height rather than
    // being cut off at its end.
    const auto* label = static_cast<const QLabel*>(view.statusText().widget());
    EXPECT_GT(label->fontMetrics().horizontalAdvance(label->text()), label->width()) << "longer than the line";
    EXPECT_TRUE(label->wordWrap());
    const QRect wrapped = label->fontMetrics().boundingRect(QRect(0, 0, label->width(), 1000), Qt::TextWordWrap,
                                                            label->text());
    EXPECT_LE(wrapped.height(), label->height()) << "the wrapped text fits the line's height";
    view.moveSizeTo(HRectangle(HPoint(100, 50), HSize(900, 400)));
    turns();
    EXPECT_EQ(view.size().width(), 900);

    const HStaticText& status = view.statusText();
    const HFont font = status.font();
    const auto atNineTenths = static_cast<unsigned long>(view.canvas().size().width() * 9 / 10);
    const auto height = static_cast<long>(font.textLines(status.text().c_str(), atNineTenths) * font.maxCharHeight());
    EXPECT_LE(status.minimumSize().height(), height);
    EXPECT_LE(status.size().height(), height + 2) << "its row is no taller than its text";
    closeView();
  }
}

} // namespace
} // namespace desktest
