// The manipulation report: what clear resets, what merge combines, and the customer form.
#include <kytprim/KytAPIMessageManipulationReport.h>

#include <kytprim/CustomerForms.h>

#include <gtest/gtest.h>

#include <iterator>

namespace {

using Report = KytAPIMessageManipulationReport;

// Describes one integer member by its getter and setter, so that a test can run the same check
// over all of them in a loop. The flag merged says whether merge takes the member over from the
// other report, customer whether the customer form carries it.
struct IntMember {
  const char* name;
  int (Report::*get)() const;
  void (Report::*set)(int);
  bool merged;
  bool customer;
};

// The getter's name serves both as the text shown on a failure and as the member pointer, so the
// two cannot drift apart.
#define MEMBER2(n, S, merged, customer) \
  { #n, &Report::n, &Report::S, merged, customer }
// A new integer member needs a row here to be covered by the loops below. The order matters too,
// since filled() hands out its values by it.
const IntMember intMembers[] = {
    MEMBER2(messagePresent, setMessagePresent, false, true),
    MEMBER2(sequencePresent, setSequencePresent, false, true),
    MEMBER2(occurrencePresent, setOccurrencePresent, false, true),
    MEMBER2(fieldPresent, setFieldPresent, false, true),
    MEMBER2(optionPresent, setOptionPresent, false, true),
    MEMBER2(dataPresent, setDataPresent, false, true),
    MEMBER2(dataAreaPresent, setDataAreaPresent, false, true),
    MEMBER2(subfieldPresent, setSubfieldPresent, false, true),
    MEMBER2(dataAreaCreated, setDataAreaCreated, true, true),
    MEMBER2(dataAreaErased, setDataAreaErased, true, true),
    MEMBER2(firstDataAreaCreated, setFirstDataAreaCreated, true, true),
    MEMBER2(fieldCreated, setFieldCreated, true, true),
    MEMBER2(fieldErased, setFieldErased, true, true),
    MEMBER2(lastOccurrenceCreated, setLastOccurrenceCreated, true, true),
    MEMBER2(lastOccurrenceErased, setLastOccurrenceErased, true, true),
    MEMBER2(occurrenceCreated, setOccurrenceCreated, true, true),
    MEMBER2(occurrenceErased, setOccurrenceErased, true, true),
    MEMBER2(optionWritten, setOptionWritten, true, true),
    MEMBER2(optionErased, setOptionErased, true, true),
    MEMBER2(subfieldCreated, setSubfieldCreated, true, true),
    MEMBER2(subfieldErased, setSubfieldErased, true, true),
    MEMBER2(sequenceMandatory, setSequenceMandatory, false, true),
    MEMBER2(numberOfOccurrences, setNumberOfOccurrences, false, true),
    MEMBER2(minimumOccurrences, setMinimumOccurrences, false, true),
    MEMBER2(maximumOccurrences, setMaximumOccurrences, false, true),
    MEMBER2(lastDataArea, setLastDataArea, false, true),
    MEMBER2(lastSubfield, setLastSubfield, false, true),
    MEMBER2(maximumDataAreas, setMaximumDataAreas, false, true),
    MEMBER2(defaultSettingPerformed, setDefaultSettingPerformed, true, false),
    MEMBER2(defaultSettingFailed, setDefaultSettingFailed, true, false),
    MEMBER2(defaultSettingRebuild, setDefaultSettingRebuild, true, false),
};
#undef MEMBER2

// Every member set to a value other than its new one.
Report filled() {
  Report r;
  int value = 2;
  // The values run from 2 to 32 over the 31 rows, all different, so a copy that confuses two
  // members is noticed. None of them equals 0 or -1, the values of a cleared report, and
  // maximumDataAreas gets 29.
  for (const IntMember& m : intMembers) (r.*m.set)(value++);
  HSequence<int> numbers;
  numbers.add(1);
  numbers.add(3);
  r.setRSNumbers(numbers);
  r.setOption("A");
  r.setOptionList("AK");
  r.setDefaultSettingErrorText("failed");
  return r;
}

TEST(ManipulationReport, ANewReportIsCleared) {
  Report r;
  // The maximum number of data areas is the one integer that starts at -1; all others start at 0.
  for (const IntMember& m : intMembers)
    EXPECT_EQ((r.*m.get)(), m.get == &Report::maximumDataAreas ? -1 : 0) << m.name;
  EXPECT_TRUE(r.RSNumbers().isEmpty());
  EXPECT_TRUE(r.option().isEmpty());
  EXPECT_TRUE(r.optionList().isEmpty());
  EXPECT_TRUE(r.defaultSettingErrorText().isEmpty());
}

TEST(ManipulationReport, ClearKeepsTheOptionListAndResetsEverythingElse) {
  Report r = filled();
  r.clear();
  for (const IntMember& m : intMembers)
    EXPECT_EQ((r.*m.get)(), m.get == &Report::maximumDataAreas ? -1 : 0) << m.name;
  EXPECT_TRUE(r.RSNumbers().isEmpty());
  EXPECT_TRUE(r.option().isEmpty());
  EXPECT_TRUE(r.defaultSettingErrorText().isEmpty());
  // The option list is the one member that clear leaves alone, so a report used again still has
  // the list of before unless the caller sets it.
  EXPECT_EQ(r.optionList(), HString("AK"));
}

TEST(ManipulationReport, MergeOrsTheChangeFlagsAndKeepsTheStatusOfTheTarget) {
  for (const IntMember& m : intMembers) {
    Report target;
    Report other;
    (other.*m.set)(1);
    target.merge(other);
    // Each member is tried alone. A merged one arrives as 1; any other leaves the target at its
    // initial value, which is -1 for maximumDataAreas and 0 for the rest.
    int expected = m.merged ? 1 : (m.get == &Report::maximumDataAreas ? -1 : 0);
    EXPECT_EQ((target.*m.get)(), expected) << m.name << " set only in the merged report";

    // The opposite direction: merging an empty report must not take back what the target already
    // has. This holds for the status members too, so maximumDataAreas stays 1 although the other
    // report has -1.
    Report flagged;
    (flagged.*m.set)(1);
    flagged.merge(Report());
    EXPECT_EQ((flagged.*m.get)(), 1) << m.name << " set only in the target";
  }
  Report target;
  target.setOptionList("AK");
  // With everything set in the other report, its sequence numbers and option still do not reach
  // the target, and the target's own option list stays.
  Report other = filled();
  target.merge(other);
  EXPECT_TRUE(target.RSNumbers().isEmpty());
  EXPECT_TRUE(target.option().isEmpty());
  EXPECT_EQ(target.optionList(), HString("AK"));
}

TEST(ManipulationReport, MergeKeepsTheFirstFailureText) {
  // The text follows the failure flags: it is taken over only when the other report has failed and
  // the target has not. After several merges the text is therefore that of the earliest failure,
  // while the flag only says that there was one.
  struct Case {
    const char* what;
    int targetFailed;
    const char* targetText;
    int otherFailed;
    const char* otherText;
    const char* expected;
  };
  const Case cases[] = {
      {"a failure merged into none takes its text", 0, "", 1, "second", "second"},
      {"two failures keep the first text", 1, "first", 1, "second", "first"},
      {"no failure merged keeps the text", 1, "first", 0, "second", "first"},
      {"text without failure flag is not taken", 0, "", 0, "second", ""},
  };
  for (const Case& c : cases) {
    Report target, other;
    target.setDefaultSettingFailed(c.targetFailed);
    target.setDefaultSettingErrorText(c.targetText);
    other.setDefaultSettingFailed(c.otherFailed);
    other.setDefaultSettingErrorText(c.otherText);
    target.merge(other);
    EXPECT_EQ(target.defaultSettingErrorText(), HString(c.expected)) << c.what;
    EXPECT_EQ(target.defaultSettingFailed(), c.targetFailed || c.otherFailed) << c.what;
  }
}

TEST(ManipulationReport, AssignmentCopiesEveryMemberAndSurvivesSelfAssignment) {
  Report source = filled();
  Report target;
  target = source;
  // Copy construction is checked beside assignment, since a member forgotten in one of them would
  // not show in the other.
  Report copied(source);
  for (const IntMember& m : intMembers) {
    EXPECT_EQ((target.*m.get)(), (source.*m.get)()) << m.name;
    EXPECT_EQ((copied.*m.get)(), (source.*m.get)()) << m.name;
  }
  EXPECT_TRUE(target.RSNumbers() == source.RSNumbers());
  EXPECT_EQ(target.defaultSettingErrorText(), HString("failed"));

  // Source and target are one object here. The two sequence numbers must survive, which they would
  // not if the list were emptied before it is copied.
  Report& alias = target;
  target = alias;
  EXPECT_EQ(target.RSNumbers().numberOfElements(), 2u);
  EXPECT_EQ(target.optionList(), HString("AK"));
  // Hands the report its own numbers back. The setter must still end with both of them, while an
  // empty sequence, as in the next call, does clear the list.
  target.setRSNumbers(target.RSNumbers());
  EXPECT_EQ(target.RSNumbers().numberOfElements(), 2u);
  target.setRSNumbers(HSequence<int>());
  EXPECT_TRUE(target.RSNumbers().isEmpty());
}

TEST(ManipulationReport, CustomerMappingCarriesTheFirst31MembersOnly) {
  Report source = filled();
  // The form carries the 28 integer members marked for it together with the sequence numbers, the
  // option and the option list, 31 in all. The members on default settings stay behind.
  KytAPICustomerMessageProcessing::MessageReport customer = source.mapReportToCustomer();
  EXPECT_EQ(customer.messagePresent, source.messagePresent());
  EXPECT_EQ(customer.maximumDataAreas, source.maximumDataAreas());
  EXPECT_EQ(customer.optionList, HString("AK"));

  Report back;
  // These two are set beforehand to show that reading a form leaves them untouched. The source has
  // 31 in the failed flag and another text, so a member carried over by mistake would replace the
  // 1 or "kept".
  back.setDefaultSettingFailed(1);
  back.setDefaultSettingErrorText("kept");
  EXPECT_EQ(&back.mapReportFromCustomer(customer), &back);
  for (const IntMember& m : intMembers) {
    if (!m.customer) continue;
    EXPECT_EQ((back.*m.get)(), (source.*m.get)()) << m.name;
  }
  EXPECT_TRUE(back.RSNumbers() == source.RSNumbers());
  EXPECT_EQ(back.option(), HString("A"));
  EXPECT_EQ(back.defaultSettingPerformed(), 0);
  EXPECT_EQ(back.defaultSettingFailed(), 1);
  EXPECT_EQ(back.defaultSettingRebuild(), 0);
  EXPECT_EQ(back.defaultSettingErrorText(), HString("kept"));

  KytAPICustomerMessageProcessing::MessageReport cleared = Report().mapReportToCustomer();
  // The -1 of a cleared report must arrive in the form, and a form that was never written starts
  // with the same value, so the two look alike to a customer.
  EXPECT_EQ(cleared.maximumDataAreas, -1);
  EXPECT_EQ(KytAPICustomerMessageProcessing::MessageReport().maximumDataAreas, -1);
}

// A form kept for the next call is written over: nothing of the report before may show through.
TEST(ManipulationReport, ACustomerFormWrittenOverKeepsNothingOfTheReportBefore) {
  Report longOptions = filled();
  longOptions.setOption("an option longer than a short string");
  longOptions.setOptionList("an option list longer than a short string");
  // One form, as a thread keeps it, through every change from one kind of report to another.
  const Report reports[] = {longOptions, Report(), filled(), longOptions, filled(), Report()};
  KytAPICustomerMessageProcessing::MessageReport customer;
  for (std::size_t i = 0; i < std::size(reports); ++i) {
    assignCustomerForm(reports[i], customer);
    // Read into a new report each time, so that a value found there can only have come from the
    // form and not from an earlier round.
    Report back;
    back.mapReportFromCustomer(customer);
    for (const IntMember& m : intMembers) {
      // Members the form does not carry keep their initial value in the new report and would
      // differ from those of a filled one, so they are passed over.
      if (!m.customer) continue;
      EXPECT_EQ((back.*m.get)(), (reports[i].*m.get)()) << m.name << " of report " << i;
    }
    EXPECT_TRUE(back.RSNumbers() == reports[i].RSNumbers()) << i;
    EXPECT_EQ(back.option(), reports[i].option()) << i;
    EXPECT_EQ(back.optionList(), reports[i].optionList()) << i;
  }
}

} // namespace
