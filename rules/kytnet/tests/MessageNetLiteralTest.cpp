// The literal and edit entries of a network layout: escaped literals, the end of the text, the
// edit exit's moves and failures, the exit report, the records.
#include "NetFixture.h"

#include <kytnet/MappingContext.h>
#include <kytnet/MessageNetLiteral.h>

#include <kytdefs/Message.h>
#include <kytdefs/MessageControl.h>

namespace {

using namespace nettest;

// Runs single entries straight through mapFromNet and mapToNet without walking a layout, so the
// index and reference handed in are throwaway values and the outcome shows in the cursor, the text
// and error_.
class NetLiteralTest : public NetTest {
protected:
  int fromNet(const CMessageNetLiteral& literal, const HString& text, int& cursor) {
    KytAPIFieldReference reference;
    int index = 1;
    // The entries report into error_ through context_, so it is emptied first; otherwise a passing
    // call would seem to carry the message of the case before.
    error_ = HString();
    return literal.mapFromNet(context_, text, cursor, reference, index);
  }
  template <class Entry>
  int toNet(const Entry& entry, HString& text) {
    KytAPIFieldReference reference;
    int index = 1;
    error_ = HString();
    return entry.mapToNet(context_, text, reference, index);
  }
  const HString network_ = "N";
  const HString release_ = HString();
  CMessage* message_ = new CMessage;
  CMessageControlList* layout_ = new CMessageControlList;
  // Has to stay below the members it is built from: members are initialised in declaration order,
  // and this one dereferences message_ and layout_.
  const LayoutMappingContext context_{{network_, services_, release_, error_}, *message_, *layout_};
};

TEST_F(NetLiteralTest, LiteralIsPassedWhenReadAndAppendedWhenWritten) {
  struct Case {
    const char* name;
    HString stored;
    const char* text;
    int cursor;
    int result;
    int after;
    const char* error;
  };
  // The cursor counts from 1. The escaped literal stands for four characters, so a match at 3 ends
  // at 7. For "A  " the text has one of the three characters, the two missing ones match as
  // blanks, and the cursor goes to 1 + 3 = 4, past the end of the text. A mismatch leaves the
  // cursor in place.
  const Case cases[] = {
      {"CR LF in escaped form", "\\x0D\\x0A-}", "AB\r\n-}", 3, 1, 7, ""},
      {"empty literal", "", "AB", 2, 1, 2, ""},
      {"not at the cursor", "{4:", "{3:", 1, 0, 1, "E2141 1 {4:"},
      {"longer than the text left", "-}", "A-", 2, 0, 2, "E2141 2 -}"},
      {"missing characters that are blanks", "A  ", "A", 1, 1, 4, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CMessageNetLiteral* literal = read<CMessageNetLiteral>(RuleRecordBuilder("544").text(c.stored));
    ASSERT_NE(literal, nullptr);
    int cursor = c.cursor;
    EXPECT_EQ(fromNet(*literal, HString(c.text), cursor), c.result);
    EXPECT_EQ(cursor, c.after);
    EXPECT_EQ(error_.std(), c.error);
  }
  CMessageNetLiteral* crlf = read<CMessageNetLiteral>(RuleRecordBuilder("544").text("\\x0D\\x0A"));
  HString text = "X";
  EXPECT_EQ(toNet(*crlf, text), 1);
  EXPECT_EQ(text, "X\r\n");
  // A record with another type code is declined with result 0 and no error text, unlike a failure
  // that has a message.
  read<CMessageNetLiteral>(RuleRecordBuilder("548").integer(1).lines({}), 0);
  EXPECT_EQ(error_, "");
}

TEST_F(NetLiteralTest, EditEntryCallsItsExitAndReportsIt) {
  auto record = [](int exit) {
    return RuleRecordBuilder("548").integer(exit).lines({"FIRST", "SECOND"});
  };
  CMessageNetEdit* edit = read<CMessageNetEdit>(record(1));
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->exitNumber(), 1);
  EXPECT_EQ(edit->exitControlData(), "FIRST\r\nSECOND\r\n");
  // Exit 1 is read twice and exit 12 once: three reads, but two report lines.
  read<CMessageNetEdit>(record(1));
  read<CMessageNetEdit>(record(12));
  ASSERT_EQ(exitReport_.numberOfElements(), 2u) << "one line per exit number";
  EXPECT_EQ(exitReport_.elementAtPosition(1).key2(), "00001");

  exits_.script("KytXNetworkEdit", answer(1, "", "", 1, 4));
  int cursor = 2;
  KytAPIFieldReference reference;
  int index = 1;
  EXPECT_EQ(edit->mapFromNet(context_, HString("{1:ABCD}"), cursor, reference, index), 1);
  EXPECT_EQ(cursor, 6) << "the next entry reads where the exit left the cursor";
  ASSERT_EQ(exits_.callsOf("KytXNetworkEdit").size(), 1u);
  EXPECT_EQ(exits_.callsOf("KytXNetworkEdit")[0].controlData, "FIRST\r\nSECOND\r\n");

  exits_.script("KytXNetworkEdit", answer(1, "", "{5:}"));
  HString text = "X";
  EXPECT_EQ(toNet(*edit, text), 1);
  EXPECT_EQ(text, "X{5:}");

  exits_.script("KytXNetworkEdit", answer(0, "exit text"));
  EXPECT_EQ(toNet(*edit, text), 0);
  EXPECT_EQ(error_, "exit text");

  CMessageNetEdit* unknown = read<CMessageNetEdit>(record(12));
  // Services turns result 2 into -1, and the entry makes its own message of that, E2237 when
  // writing and E2236 when reading. The second call bypasses the helpers, so error_ still holds
  // the first message and has to be replaced.
  exits_.setStandingAnswer("KytXNetworkEdit", answer(2));
  EXPECT_EQ(toNet(*unknown, text), 0);
  EXPECT_EQ(error_, "E2237 12");
  cursor = 1;
  EXPECT_EQ(unknown->mapFromNet(context_, HString("X"), cursor, reference, index), 0);
  EXPECT_EQ(error_, "E2236 12");
}

} // namespace
