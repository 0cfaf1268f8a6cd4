// A new message of CREATE left in its function: saved, it is in CREATE's list as the host holds
// it without a refresh, and saved again after an edit, its row shows the new data; Cancel of a
// new message asks before losing what the operator typed, and only then.
#include "CreatedMessageFixture.h"

#include <kytedit/KytMWFormattedViewWindow.h>
#include <kytsvc/KytCProfile.h>

#include <QTest>

#include <string>
#include <vector>

namespace {

using desktest::CreatedMessage;
using desktest::waitFor;
using Cnr = KytCFunctionViewContainerMessageListCnrObj;

// The row of the message with the id, or null.
Cnr* rowOf(KytCFunctionView& view, const std::string& id) {
  for (HCnrObj* o : view.messageListContainer().objects())
    if (auto* row = static_cast<Cnr*>(o); row->messageId().std() == id && !row->entry()->isHidden())
      return row;
  return nullptr;
}

bool showsReference(Cnr* row, const char* reference) {
  for (std::size_t n = 1; row && n <= 5; ++n)
    if (row->info(n) == reference) return true;
  return false;
}

TEST_F(CreatedMessage, ASavedDraftIsInCreatesListWithoutARefreshAndSavedAgainShowsItsNewData) {
  C& editor = editorFrom(false, "PAYEUR");
  typeReference(editor, "DRAFT-1");
  finish(editor, C::Save);
  const std::vector<std::string> rows = storedWith("DRAFT-1");
  ASSERT_EQ(rows.size(), 1u);
  const std::string id = column(rows[0], 0);
  ASSERT_EQ(column(rows[0], 1), "CREATE");
  KytCFunctionView& view = *function_->functionView();
  ASSERT_TRUE(waitFor([&] { return showsReference(rowOf(view, id), "DRAFT-1") && idle("CREATE"); }))
      << "the saved draft is listed";

  // Edited and saved again: the host replaces it in CREATE, and the row follows.
  view.messageListContainer().deselectAll();
  view.messageListContainer().setCursor(rowOf(view, id));
  view.setUserAction(KytCFunctionView::Edit);
  ASSERT_TRUE(waitFor([&] {
    return (editorUp(*function_) != nullptr || !boxes_.texts.empty()) && idle("CREATE");
  }));
  ASSERT_TRUE(boxes_.texts.empty()) << boxes_.texts.front();
  C& again = *editorUp(*function_);
  typeReference(again, "DRAFT-2");
  finish(again, C::Save);
  EXPECT_EQ(column(storedWith("DRAFT-2").at(0), 0), id) << "replaced, not stored anew";
  EXPECT_TRUE(waitFor([&] { return showsReference(rowOf(view, id), "DRAFT-2") && idle("CREATE"); }))
      << "the replaced draft shows its new reference";
  EXPECT_TRUE(boxes_.texts.empty()) << boxes_.texts.front();
}

// The new message made from its type or from a template: untouched it leaves without the
// question; with a reference typed, the question comes, and its yes leaves.
TEST_F(CreatedMessage, CancelAsksOnlyWhenTheOperatorChangedTheNewMessage) {
  const std::string question = "The message has been changed. Leave it and lose the changes?";
  // The editor asks as the operator's settings say; this session has none of its own.
  KytCProfile settings{nullptr, nullptr};
  settings.enableConfirmOnCancelLeave(1);
  for (const bool fromType : {true, false})
    for (const bool typed : {false, true}) {
      SCOPED_TRACE(std::string(fromType ? "from its type" : "from a template") +
                   (typed ? ", typed" : ", untouched"));
      C& editor = fromType ? editorFrom(true, "103") : editorFrom(false, "PAYEUR");
      editor.setProfile(&settings);
      if (typed) typeReference(editor, "TYPED-1");
      boxes_.answer = HMessageBox::yes;
      QTest::mouseClick(editor.formattedViewAvailable()
                            ->pushButton(KytMWFormattedViewWindow::cancelMessageButton)
                            .widget(),
                        Qt::LeftButton);
      ASSERT_TRUE(waitFor([&] { return function_->activeMessages().isEmpty() && idle("CREATE"); }))
          << (boxes_.texts.empty() ? "no box" : boxes_.texts.back());
      EXPECT_EQ(boxes_.texts,
                typed ? std::vector<std::string>{question} : std::vector<std::string>{});
      boxes_.texts.clear();
    }
}

} // namespace
