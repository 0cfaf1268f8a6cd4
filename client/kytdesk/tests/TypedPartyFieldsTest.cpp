// What the operator types into the party fields of a new MT 103 is what the message carries: an
// account typed with its slash goes out with one slash, and a receiver typed in shows its
// correspondent's name lines as the operator leaves it, as a message loaded from the host does.
#include "CreatedMessageFixture.h"

#include <kytedit/KytMWTextViewWindow.h>
#include <kytscreen/DScreenExpansion.h>
#include <testkit/Display.h>

#include <QTest>

#include <string>
#include <vector>

namespace {

using desktest::CreatedMessage;
using desktest::waitFor;

// The key pressed where the operator's focus is; on a display through the X server.
void press(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  EXPECT_EQ(testkit::display::pressKey(window, key, modifiers), "") << key;
}

// The message's network text as Ctrl+T shows it, and back to the formatted layout by Ctrl+F.
std::string networkText(KytMWMessageProcessingController& editor) {
  press(*editor.formattedViewAvailable()->widget(), Qt::Key_T, Qt::ControlModifier);
  auto textView = [&]() -> KytMWTextViewWindow* {
    KytMWControllerTextView* view = editor.textViewAvailable();
    auto* window = view ? dynamic_cast<KytMWTextViewWindow*>(&view->frame()) : nullptr;
    return window && window->isVisible() ? window : nullptr;
  };
  if (!waitFor([&] { return textView() != nullptr; })) {
    ADD_FAILURE() << "Ctrl+T gives no network text";
    return "";
  }
  const std::string text = textView()->messageTextArea().text().std();
  press(*textView()->widget(), Qt::Key_F, Qt::ControlModifier);
  EXPECT_TRUE(waitFor([&] {
    return editor.formattedViewAvailable() && editor.formattedViewAvailable()->isVisible() && !textView();
  })) << "Ctrl+F does not return to the formatted layout";
  return text;
}

// Typed over the field's entry and left with Tab, as the operator does; the entry as it shows
// the value then.
DScreenEntryField* typeAndLeave(KytMWMessageProcessingController& editor, const char* field, int n,
                                const char* text) {
  DScreenEntryField* entry = desktest::bodyControlOf<DScreenEntryField>(editor, field, n);
  if (!entry) return nullptr;
  QWidget* typing = desktest::typeOver(*entry, text);
  press(*typing, Qt::Key_Tab);
  return desktest::bodyControlOf<DScreenEntryField>(editor, field, n);
}

TEST_F(CreatedMessage, AnAccountTypedWithItsSlashIsSentWithOneSlash) {
  C& editor = editorFrom(true, "103");
  ASSERT_NE(desktest::typeCustomerTransfer(editor, "ACCOUNTS-1"), nullptr);
  struct Case {
    const char* field;
    const char* typed;
    const char* shown; // in the account's box once the operator left it
    const char* sent;
  };
  // The last case of each field stays in the message that is saved.
  const Case cases[] = {
      {"SW50", "BE00123456789", "/BE00123456789", ":50K:/BE00123456789\r\nJOHN DOE\r\n"},
      {"SW50", "//BE00123456789", "//BE00123456789", ":50K://BE00123456789\r\nJOHN DOE\r\n"},
      {"SW50", "/BE00123456789", "/BE00123456789", ":50K:/BE00123456789\r\nJOHN DOE\r\n"},
      {"SW59", "/DE00987654321", "/DE00987654321", ":59:/DE00987654321\r\nJANE ROE\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + c.typed);
    // The account is the first entry of 59, the second of 50 after its letter.
    const int account = std::string(c.field) == "SW50" ? 1 : 0;
    DScreenEntryField* entry = typeAndLeave(editor, c.field, account, c.typed);
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(waitFor([&] { return entry->control()->text() == c.shown; }, 5000))
        << entry->control()->text().std();
    const std::string text = networkText(editor);
    EXPECT_NE(text.find(c.sent), std::string::npos) << text;
    ASSERT_TRUE(boxes_.texts.empty()) << boxes_.texts.front();
  }
  // The host keeps what the network text showed.
  QTest::keyClick(desktest::bodyEntryOf(editor, "SW20")->control()->widget(), Qt::Key_F2);
  ASSERT_TRUE(waitFor([&] { return function_->activeMessages().isEmpty(); }))
      << (boxes_.texts.empty() ? "no box" : boxes_.texts.back());
  const std::vector<std::string> rows = storedWith("ACCOUNTS-1");
  ASSERT_EQ(rows.size(), 1u);
  for (const char* line : {":50K:/BE00123456789\r\nJOHN DOE\r\n", ":59:/DE00987654321\r\nJANE ROE\r\n"})
    EXPECT_NE(rows[0].find(line), std::string::npos) << line << " in " << rows[0];
}

TEST_F(CreatedMessage, ATypedReceiverShowsItsCorrespondentsNameAsTheOperatorLeavesIt) {
  C& editor = editorFrom(true, "103");
  struct Case {
    const char* typed;
    const char* shown; // the name lines below the header
  };
  const Case cases[] = {
      {"SAMPDEFFXXXX", "SAMPLE BANK GERMANY\r\nFRANKFURT BRANCH"},
      {"SAMPXXXXXXXX", "********* Address not found in\r\n********* SWIFT correspondents file"},
      {"SAMPCHZZXXXX", "SAMPLE BANK SWITZERLAND"},
      // Completed to the terminal address by the field's own exit.
      {"SAMPDEFF", "SAMPLE BANK GERMANY\r\nFRANKFURT BRANCH"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // The receiver is the third entry of the application header.
    ASSERT_NE(typeAndLeave(editor, "SWAH", 2, c.typed), nullptr);
    DScreenExpansion* names = desktest::bodyControlOf<DScreenExpansion>(editor, "SWAH");
    ASSERT_NE(names, nullptr);
    EXPECT_TRUE(waitFor([&] { return names->text().std().rfind(c.shown, 0) == 0; }, 5000))
        << names->text().std();
    // A receiver without an authentication relationship is warned of; the warning is answered.
    boxes_.texts.clear();
  }
  // Typed, a receiver whose relationship is suspended is warned of once; passing through it
  // unchanged asks the host nothing again, and its names stay.
  ASSERT_NE(typeAndLeave(editor, "SWAH", 2, "SAMPCHZZXXXX"), nullptr);
  ASSERT_TRUE(waitFor([&] { return boxes_.texts.size() == 1; }, 5000)) << "no warning";
  boxes_.texts.clear();
  DScreenEntryField* receiver = desktest::bodyControlOf<DScreenEntryField>(editor, "SWAH", 2);
  ASSERT_NE(receiver, nullptr);
  receiver->setFocus();
  press(*receiver->control()->widget(), Qt::Key_Tab);
  EXPECT_FALSE(waitFor([&] { return !boxes_.texts.empty(); }, 1000)) << boxes_.texts.front();
  EXPECT_EQ(desktest::bodyControlOf<DScreenExpansion>(editor, "SWAH")->text().std(),
            "SAMPLE BANK SWITZERLAND");
}

} // namespace
