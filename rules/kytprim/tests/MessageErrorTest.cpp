// Checking errors: when the item's name is shown, the printed form, sizes, the dialog's row and
// the customer form.
#include <kytprim/KytAPIMPMessageError.h>
#include <kytprim/KytMWCheckingErrorMessage.h>

#include <testkit/RecordingObserver.h>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Sets just the name and position 1. The remaining parts keep their defaults, so two references
// made from the same name compare equal, which the self-assignment test relies on.
KytAPIFieldReference named(const char* name) {
  KytAPIFieldReference r;
  r.setName(name);
  r.setPosition(1);
  return r;
}

// The constructor may clear the display flag it is given but does not set it: "rs" passed 1 reads
// back 0, while "20" passed 0 stays 0. A digit or capital in front keeps the flag, so "32a" and
// "Msg" stay at 1, and so does an empty name.
TEST(MessageError, ALowerCaseNameForcesDisplayOff) {
  struct Case {
    const char* name;
    int display;
    int expected;
  };
  const Case cases[] = {
      {"message", 1, 0}, {"rs", 1, 0},  {"sequence", 1, 0}, {"20", 1, 1},      {"20", 0, 0},
      {"32a", 1, 1},     {"Msg", 1, 1}, {"", 1, 1},         {"message", 0, 0},
  };
  for (const Case& c : cases) {
    KytAPIMPMessageError error(named(c.name), "text", c.display);
    EXPECT_EQ(error.displayFieldReference(), c.expected) << c.name << " passed " << c.display;
  }
  KytAPIMPMessageError error(named("rs"), "text", 1);
  // The lower-case rule belongs to the constructor alone. The setter stores 1 even for "rs" and
  // returns the error itself, so the getter can be chained.
  EXPECT_EQ(error.setDisplayFieldReference(1).displayFieldReference(), 1);
  HString out;
  error.print(out);
  // One blank, the name padded to eight, one blank, then the text: "rs" is followed by six blanks
  // of padding and the separator.
  EXPECT_EQ(out, HString(" rs       text\r\n"));
}

// A line is 1 + 8 + 1 characters plus the text, so "20" with "text" measures 14. A ten-character
// name is not cut but pushes the text right, giving 16. With the flag off, ten blanks take the
// name's place and the texts stay aligned.
TEST(MessageError, PrintPadsTheNameToEightAndMeasuresTheLine) {
  struct Case {
    const char* name;
    int display;
    const char* text;
    const char* line;
  };
  const Case cases[] = {
      {"20", 1, "text", " 20       text\r\n"},
      {"ABCDEFGH", 1, "text", " ABCDEFGH text\r\n"},
      {"ABCDEFGHIJ", 1, "text", " ABCDEFGHIJ text\r\n"},
      {"20", 0, "text", "          text\r\n"},
      {"20", 1, "", " 20       \r\n"},
  };
  for (const Case& c : cases) {
    KytAPIMPMessageError error(named(c.name), c.text, c.display);
    // Starting from a filled string shows that print appends and leaves the caller's earlier
    // output in place.
    HString out = "before";
    error.print(out);
    EXPECT_EQ(out, HString("before") + c.line) << c.name;
    int width = 0;
    error.setDocumentWidth(width);
    // The two characters taken off are the carriage return and line feed, which do not count
    // towards the width.
    EXPECT_EQ(width, static_cast<int>(std::strlen(c.line)) - 2) << c.name;
    // The width is an in-out maximum: the caller starts it at 0 and passes it through each error
    // in turn, and a shorter line leaves it alone.
    int wide = 500;
    error.setDocumentWidth(wide);
    EXPECT_EQ(wide, 500) << "width is only raised";
  }
}

TEST(MessageErrorList, PrintsTheCountLineAndOneLinePerError) {
  KytAPIMPMessageErrorList list;
  HString out = "kept";
  // An empty list prints nothing at all, not even a count line of zero.
  list.print(out);
  EXPECT_EQ(out, HString("kept"));

  list.add(KytAPIMPMessageError(named("20"), "text", 1));
  out = "";
  list.print(out);
  EXPECT_EQ(out, HString("\r\nNumber of errors = 1\r\n 20       text\r\n"));

  // Two routes to a hidden name: "message" loses its flag in the constructor, "59" is passed 0.
  // Both lines then start with ten blanks.
  list.add(KytAPIMPMessageError(named("message"), "whole message", 1));
  list.add(KytAPIMPMessageError(named("59"), "third", 0));
  out = "";
  list.print(out);
  EXPECT_EQ(out, HString("\r\nNumber of errors = 3\r\n 20       text\r\n          whole "
                         "message\r\n          third\r\n"));
}

TEST(MessageErrorList, DocumentSizeCountsErrorsAndTakesTheWidestLine) {
  KytAPIMPMessageErrorList list;
  // Unlike the width of a single error, the list's sizes are overwritten, so the sevens must
  // become 0 for an empty list.
  int lines = 7, width = 7;
  list.setDocumentSize(lines, width);
  EXPECT_EQ(lines, 0);
  EXPECT_EQ(width, 0);
  list.add(KytAPIMPMessageError(named("20"), "abcde", 1));
  list.add(KytAPIMPMessageError(named("ABCDEFGH"), "abcdefghijkl", 1));
  list.setDocumentSize(lines, width);
  // Counts the error lines only; the blank line and the count line that print puts in front are
  // not included.
  EXPECT_EQ(lines, 2);
  // The second error is the widest: 1 + 8 + 1 + 12 = 22, against 15 for the first.
  EXPECT_EQ(width, 22);
}

TEST(MessageErrorList, AssignmentAndSelfAssignment) {
  KytAPIMPMessageErrorList source, target;
  source.add(KytAPIMPMessageError(named("20"), "one", 1));
  target.add(KytAPIMPMessageError(named("21"), "old", 1));
  target.add(KytAPIMPMessageError(named("22"), "old", 1));
  // The target starts with more elements than the source, so an assignment that appended or left a
  // tail would show in the count.
  target = source;
  ASSERT_EQ(target.numberOfElements(), 1u);
  EXPECT_EQ(target.elementAtPosition(1).errorMessage(), HString("one"));
  // The alias lets the list be assigned to itself without compilers warning about it. An
  // assignment that emptied the target before copying would leave 0 elements here.
  KytAPIMPMessageErrorList& alias = target;
  target = alias;
  ASSERT_EQ(target.numberOfElements(), 1u);
  KytAPIMPMessageError error(named("20"), "one", 1);
  KytAPIMPMessageError& errorAlias = error;
  error = errorAlias;
  EXPECT_EQ(error.errorMessage(), HString("one"));
  EXPECT_TRUE(error.fieldReference() == named("20"));
}

TEST(MessageError, BuildViewFillsTheRowAndAnnouncesOnlyChanges) {
  KytMWCheckingErrorMessage row;
  testkit::RecordingObserver observer;
  row.addObserver(observer);
  row.initializePart();
  // Initializing the part announces readiness and no attribute; the events are then cleared so
  // that the next checks see only what buildView causes.
  EXPECT_EQ(observer.ids, std::vector<std::string>{KytMWCheckingErrorMessage::readyId.text()});
  observer.clear();

  KytAPIMPMessageError(named("20"), "text", 1).buildView(&row);
  EXPECT_EQ(row.fieldName(), HString("20"));
  EXPECT_EQ(row.errorMessage(), HString("text"));
  // Order matters here: the field name is announced before the error text.
  EXPECT_EQ(observer.ids, (std::vector<std::string>{KytMWCheckingErrorMessage::fieldNameId.text(),
                                                    KytMWCheckingErrorMessage::errorMessageId.text()}));
  EXPECT_TRUE(observer.allAttributeEventsWithoutData);

  observer.clear();
  // The text equals the one already in the row, so only the name is announced. The row gets an
  // empty name, not the ten blanks that print would write.
  KytAPIMPMessageError(named("ABCDEFGHIJ"), "text", 0).buildView(&row);
  EXPECT_TRUE(row.fieldName().isEmpty()) << "no name shown, and none padded";
  EXPECT_EQ(observer.ids, std::vector<std::string>{KytMWCheckingErrorMessage::fieldNameId.text()});

  // A batch run has no dialog.
  KytAPIMPMessageError(named("20"), "text", 1).buildView(nullptr);
}

TEST(MessageErrorList, CustomerMappingRoundTripsAndAppends) {
  KytAPIMPMessageErrorList list;
  KytAPIFieldReference deep = named("32");
  // Fills the parts that named leaves at their defaults, so the comparison after the round trip
  // would notice a mapping that drops a level, the data area or the subfield.
  deep.RSLevel().add(2);
  deep.setDataArea(1);
  deep.setSubfield("Amount");
  list.add(KytAPIMPMessageError(deep, "first", 1));
  list.add(KytAPIMPMessageError(named("rs"), "second", 1));
  list.add(KytAPIMPMessageError(named("20"), "third", 0));

  KytAPICustomerMessageProcessing::MessageErrorList customer = list.mapMessageErrorListToCustomer();
  ASSERT_EQ(customer.numberOfElements(), 3u);
  EXPECT_EQ(customer.elementAtPosition(1).fieldReference.subfield, HString("Amount"));

  KytAPIMPMessageErrorList back;
  // The mapping returns the list it was called on, not a copy.
  EXPECT_EQ(&back.mapMessageErrorListFromCustomer(customer), &back);
  ASSERT_EQ(back.numberOfElements(), 3u);
  for (std::size_t i = 1; i <= 3; ++i) {
    EXPECT_TRUE(back.elementAtPosition(i).fieldReference() ==
                list.elementAtPosition(i).fieldReference())
        << i;
    EXPECT_EQ(back.elementAtPosition(i).errorMessage(), list.elementAtPosition(i).errorMessage())
        << i;
    EXPECT_EQ(back.elementAtPosition(i).displayFieldReference(),
              list.elementAtPosition(i).displayFieldReference())
        << i;
  }

  // From the customer no lower-case rule applies: the customer's flag stands.
  KytAPICustomerMessageProcessing::MessageError shown;
  shown.fieldReference.name = "rs";
  shown.displayFieldReference = 1;
  KytAPICustomerMessageProcessing::MessageErrorList one;
  one.add(shown);
  // Mapping into a filled list appends: the three earlier errors keep positions 1 to 3 and the new
  // one becomes 4. A caller that wants only the customer's errors must start with an empty list.
  back.mapMessageErrorListFromCustomer(one);
  ASSERT_EQ(back.numberOfElements(), 4u);
  EXPECT_EQ(back.elementAtPosition(1).errorMessage(), HString("first"));
  EXPECT_EQ(back.elementAtPosition(4).displayFieldReference(), 1);
}

} // namespace
