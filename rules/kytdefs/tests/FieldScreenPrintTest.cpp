// Printing a field by its screen definition: where each control's text lands on its print line.
#include "ScreenRecords.h"

#include <kytdefs/FieldScreenList.h>

#include <kytdata/DMessage.h>
#include <kytdata/KytMAPI.h>
#include <kytdata/MessageProcessing.h>

#include <kytprim/KytAPIFieldReference.h>
#include <kytproc/KytAPIMPUserExitAnchorList.h>
#include <kytproc/KytAPIMessageProcessing.h>

#include <testkit/ScriptedRuleExits.h>

using FieldScreenPrintTest = DefinitionsTest;

namespace {

CommonSpec at(int column, int width, int printLine) {
  return CommonSpec{.column = column, .printLine = printLine, .width = width};
}

} // namespace

// A literal of 4 characters in a control of width 10 at column 5, and one longer than its width.
TEST_F(FieldScreenPrintTest, LiteralsAreAlignedInTheirWidthOrCut) {
  struct Case {
    const char* name;
    HString text;
    int alignment;
    int width;
    const char* expected;
  };
  const Case cases[] = {
      {"left", "ABCD", 0, 10, "     ABCD\r\n"},
      {"centred", "ABCD", 1, 10, "        ABCD\r\n"},
      {"right", "ABCD", 2, 10, "           ABCD\r\n"},
      {"other alignment is left", "ABCD", 7, 10, "     ABCD\r\n"},
      {"cut to the width", "ABCDEFGH", 1, 3, "     ABC\r\n"},
      {"empty prints nothing", "", 0, 10, ""},
  };
  for (const Case& c : cases) {
    int result = 0;
    auto* list = read<CFieldScreenList>(
        screenList({literal(c.text, c.alignment, at(5, c.width, 1))}), result);
    ASSERT_EQ(result, 1) << c.name << ": " << error_;
    HString out("before\r\n");
    KytAPIFieldReference reference;
    EXPECT_EQ(list->print(out, context(), reference, error_, nullptr, ""), 1) << c.name;
    EXPECT_EQ(out, HString("before\r\n") + HString(c.expected)) << c.name;
  }
}

// Lines come out in line order whatever the control order; unused line numbers leave no empty
// line; a column left of the text already there appends right behind it.
TEST_F(FieldScreenPrintTest, ControlsShareLinesInLineOrder) {
  int result = 0;
  auto* list = read<CFieldScreenList>(screenList({literal("D", 0, at(0, 1, 4)),
                                                  literal("AAAA", 0, at(0, 4, 2)),
                                                  literal("B", 0, at(6, 1, 2)),
                                                  literal("C", 0, at(2, 1, 2))}),
                                      result);
  ASSERT_EQ(result, 1) << error_;
  HString out;
  KytAPIFieldReference reference;
  ASSERT_EQ(list->print(out, context(), reference, error_, nullptr, ""), 1);
  EXPECT_EQ(out, "AAAA  BC\r\nD\r\n");
}

// An option control prints the caller's option text at its column; an empty one prints nothing.
TEST_F(FieldScreenPrintTest, OptionControlPrintsTheCallersOptionText) {
  int result = 0;
  TextEditSpec option{.itemKind = '0', .common = at(3, 1, 1)};
  auto* list = read<CFieldScreenList>(screenList({textEdit(option)}), result);
  ASSERT_EQ(result, 1) << error_;
  KytAPIFieldReference reference;
  HString out;
  ASSERT_EQ(list->print(out, context(), reference, error_, nullptr, "A"), 1);
  EXPECT_EQ(out, "   A\r\n");
  out = HString();
  ASSERT_EQ(list->print(out, context(), reference, error_, nullptr, ""), 1);
  EXPECT_EQ(out, "");
}

// Multi-line data goes to consecutive print lines; a final line end starts no further line.
TEST_F(FieldScreenPrintTest, LinesOfAValueGoToConsecutivePrintLines) {
  int result = 0;
  auto* list = read<CFieldScreenList>(screenList({literal("x", 0, at(0, 1, 9))}), result);
  ASSERT_EQ(result, 1) << error_;
  const CFieldScreen* control = list->elementAtPosition(1)->fieldScreen();
  PrintLines lines;
  control->addLines(lines, "FIRST\r\nSECOND\r\n", 2, 3);
  control->addLines(lines, "", 2, 7);
  ASSERT_EQ(lines.numberOfElements(), 2u);
  EXPECT_EQ(lines.elementWithKey(4).text(), "  FIRST");
  EXPECT_EQ(lines.elementWithKey(5).text(), "  SECOND");
}

// A text edit with an edit exit prints what the part's own edit exit makes of the value; a part
// without a processing object has no exit to ask, and a failing edit prints the stored value.
TEST_F(FieldScreenPrintTest, ATextEditPrintsThroughThePartsEditExit) {
  int result = 0;
  auto* list = read<CFieldScreenList>(
      screenList({textEdit({.editExit = 7, .editControl = {"CTL"}, .common = at(2, 10, 1)})}),
      result);
  ASSERT_EQ(result, 1) << error_;
  auto* header = new CMessageProcessing;
  KytAPIMPUserExitAnchorList anchors;
  static int stands;
  KytAPIMessageProcessing processing(header, reinterpret_cast<KytAPIServer*>(&stands),
                                     reinterpret_cast<KytAPIUser*>(&stands), &anchors);
  struct Case {
    const char* name;
    bool withProcessing;
    int result; // the exit's; done, it makes the value "EDITED"
    const char* printed;
  } cases[] = {
      {"edited", true, 1, "  EDITED\r\n"},
      {"edit failed", true, 0, ""},
      {"no processing object", false, 1, ""},
  };
  for (const Case& c : cases) {
    testkit::ScriptedRuleExits exits;
    testkit::RuleExitAnswer answer;
    answer.result = c.result;
    answer.output = "EDITED";
    answer.errorText = "no edit";
    exits.script("KytXEdit", answer);
    KytMAPI part(header, c.withProcessing ? &processing : nullptr, "KytMPBody", exits);
    KytAPIFieldReference reference;
    reference.setName("SW20");
    HString out;
    ASSERT_EQ(list->print(out, part.messageData()->checkContext(), reference, error_, nullptr, ""),
              1)
        << c.name;
    EXPECT_EQ(out, c.printed) << c.name;
    const std::vector<testkit::RuleExitCall> calls = exits.callsOf("KytXEdit");
    if (!c.withProcessing) {
      EXPECT_TRUE(calls.empty()) << c.name;
      continue;
    }
    ASSERT_EQ(calls.size(), 1u) << c.name;
    EXPECT_EQ(calls[0].number, 7) << c.name;
    EXPECT_EQ(calls[0].controlData, "CTL\r\n") << c.name;
    EXPECT_EQ(calls[0].arguments[0], "0") << c.name; // edited for showing, not de-edited
  }
}
