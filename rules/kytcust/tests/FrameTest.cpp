// The frame of the customer-enabled rule exits, run against the stand-in library: each customer
// exit is called between the two trace records, and its answer (0, 1, 2 or one outside them)
// decides by the rule exit's convention. Then the two rule exits built on it: creation completed
// and read.
#include "CustomerExitFixture.h"

#include <kytrulex/CharacterSetCheck.h>
#include <kytrulex/CreationAndReadExits.h>
#include <kytrulex/CustomerExitFrame.h>

#include <kytprim/KytAPIFieldReference.h>
#include <kytprim/KytAPIMessageManipulationReport.h>

#include <kytprim/Literals.h>

#include <testkit/TempDir.h>

#include <functional>
#include <map>

using namespace kytcust_test;

namespace {

using O = CustomerOutcome;
using C = CustomerConvention;

class FrameTest : public CustomerExitTest {
protected:
  void SetUp() override {
    CustomerExitTest::SetUp();
    useStandIn("full");
  }

  // googletest builds a new fixture for each test, so the related data starts as an empty set
  // every time. Within one test it is shared by all calls.
  FakeProcessing fake_;
};

// Every customer exit that answers, called through the frame with arguments of its own kind.
std::map<std::string, std::function<int(HString&)>> customerCalls(KytAPIMessageProcessing* mp) {
  // Static because the returned functions refer to these objects after this function has returned.
  // They keep what earlier calls wrote, so callers can rely on the answer and the trace records
  // but not on these values.
  static HString s1, s2, s3, s4, value;
  static int n1, n2;
  static CustomerView::FieldReference reference;
  static CustomerView::PromptList prompts;
  static CustomerView::MessageReport report;
  static HSequence<HString> lines;
  static HSet<CustomerView::QueueAttributes> kinds;
  const auto body = CustomerView::body;
  namespace x = customer_exit;
  // Keyed by the customer exit's name, the same text the rows of the rule exit table carry. The
  // functions hold a copy of `mp`, so the processing object must stay alive as long as the map is
  // used.
  return {
      {x::characterSetCheck,
       [](HString& e) {
         // `e` is passed twice: first to the frame, which puts the binding's message there when
         // the exit cannot be found, then as the exit's own error argument.
         return callCustomerExit<decltype(&KytXUserCharacterSetCheck)>(x::characterSetCheck, e, 1,
                                                                       s1, s2, n1, e);
       }},
      {x::comparison,
       [](HString& e) {
         return callCustomerExit<decltype(&KytXUserComparison)>(x::comparison, e, 1, s1, s2, s3, n1,
                                                                e);
       }},
      {x::creationOfAPartCompleted,
       [=](HString& e) {
         return callCustomerExit<decltype(&KytXUserCreationOfAPartCompleted)>(
             x::creationOfAPartCompleted, e, mp, body, s1, s2, s3, s4, e);
       }},
      {x::crossFieldCheck,
       [=](HString& e) {
         return callCustomerExit<decltype(&KytXUserCrossFieldCheck)>(x::crossFieldCheck, e, 1, s1,
                                                                     mp, body, n1, e, reference);
       }},
      {x::defaultSetting,
       [=](HString& e) {
         return callCustomerExit<decltype(&KytXUserDefaultSetting)>(x::defaultSetting, e, 1, s1, mp,
                                                                    body, reference, e, n1);
       }},
      {x::determineImbeddedMessageId,
       [=](HString& e) {
         return callCustomerExit<decltype(&KytXUserDetermineImbeddedMessageId)>(
             x::determineImbeddedMessageId, e, 1, s1, mp, body, reference, s1, s2, s3, s4, e);
       }},
      {x::determineMessageId,
       [](HString&) {
         // This exit has no error argument, but the frame still needs a text for a failed lookup.
         // It gets a local one, and the caller's text stays as it was.
         HString dropped;
         return callCustomerExit<decltype(&KytXUserDetermineMessageId)>(
             x::determineMessageId, dropped, 1, s1, s2, s1, s2, s3, s4);
       }},
      {x::edit,
       [=](HString& e) {
         return callCustomerExit<decltype(&KytXUserEdit)>(x::edit, e, 1, s1, mp, body, 1, value,
                                                          reference, 0, 0, e, n1, n2);
       }},
      {x::expansion,
       [=](HString& e) {
         return callCustomerExit<decltype(&KytXUserExpansion)>(x::expansion, e, 1, s1, mp, body, s2,
                                                               reference, lines, e);
       }},
      {x::mappingOfAPartFromNetCompleted,
       [=](HString& e) {
         return callCustomerExit<decltype(&KytXUserMappingOfAPartFromNetCompleted)>(
             x::mappingOfAPartFromNetCompleted, e, mp, body, s1, s2, s1, s2, s3, s4, e);
       }},
      {x::mappingOfAPartToNetCompleted,
       [=](HString& e) {
         return callCustomerExit<decltype(&KytXUserMappingOfAPartToNetCompleted)>(
             x::mappingOfAPartToNetCompleted, e, mp, body, s1, s2, s1, s2, s3, s4, e);
       }},
      {x::networkEditWhenMappingFromNet,
       [=](HString& e) {
         return callCustomerExit<decltype(&KytXUserNetworkEditWhenMappingFromNet)>(
             x::networkEditWhenMappingFromNet, e, 1, s1, mp, body, s2, s3, n1, reference, e);
       }},
      {x::networkEditWhenMappingToNet,
       [=](HString& e) {
         return callCustomerExit<decltype(&KytXUserNetworkEditWhenMappingToNet)>(
             x::networkEditWhenMappingToNet, e, 1, s1, mp, body, s2, s3, reference, e);
       }},
      {x::prompt,
       [=](HString& e) {
         return callCustomerExit<decltype(&KytXUserPrompt)>(x::prompt, e, 1, s1, mp, body,
                                                            reference, prompts, e);
       }},
      {x::promptUserWindow,
       [=](HString& e) {
         return callCustomerExit<decltype(&KytXUserPromptUserWindow)>(
             x::promptUserWindow, e, 1, s1, mp, body, nullptr, reference, s2, n1, s3, e);
       }},
      {x::read,
       [=](HString& e) {
         // Read answers with a truth value and goes through the other frame function, whose
         // closing record says true or false where the rest say Complete, Incomplete or Failed.
         return callCustomerTruthExit<decltype(&KytXUserRead)>(x::read, e, mp, body, n1, reference,
                                                               report, value);
       }},
      {x::separation,
       [=](HString& e) {
         return callCustomerExit<decltype(&KytXUserSeparation)>(x::separation, e, 1, s1, mp, body,
                                                                s2, s3, n1, n2, e);
       }},
      {x::subfieldCheck,
       [=](HString& e) {
         return callCustomerExit<decltype(&KytXUserSubfieldCheck)>(x::subfieldCheck, e, 1, s1, mp,
                                                                   body, s2, reference, n1, e);
       }},
  };
}

// What each convention makes of the answers 0, 1, 2 and 3.
const std::map<C, std::vector<O>> expectedOutcomes = {
    {C::A, {O::fail, O::done, O::runBuiltIn, O::runBuiltIn}},
    {C::B, {O::fail, O::done, O::noBuiltInRule, O::noBuiltInRule}},
    {C::C, {O::fail, O::done, O::done, O::done}},
    {C::D, {O::fail, O::done, O::runBuiltIn, O::done}},
    {C::E, {O::fail, O::done, O::runBuiltIn, O::passResult}},
    {C::F, {O::fail, O::done, O::done, O::done}},
    {C::G, {O::traceOnly, O::traceOnly, O::traceOnly, O::traceOnly}},
};

// Crosses the answers 0 to 3 with each row of the rule exit table. The decision is checked for
// each row on its own; then the customer exit is really called and its result and records are
// compared.
TEST_F(FrameTest, EveryAnswerOfEveryCustomerExitDecidesByItsConvention) {
  auto calls = customerCalls(fake_.processing());
  std::size_t count = 0;
  const CustomerEnabledRuleExit* rows = customerEnabledRuleExits(count);
  // The expected number is fixed here, so a row added to or dropped from the table shows up at
  // once. ASSERT, because the loop below indexes by this count.
  ASSERT_EQ(count, 19u);
  HString loading;
  // Forces the load now. Otherwise the load record would join those of the first call, and that
  // call would leave three records where exactly two are expected.
  ASSERT_NE(customerUserExitEntryPoint(customer_exit::getLibraryId, loading, 0), nullptr);
  for (int given : {0, 1, 2, 3}) {
    answer(given);
    for (std::size_t i = 0; i < count; ++i) {
      const CustomerEnabledRuleExit& row = rows[i];
      // The position in the list is the answer itself: convention A with answer 2 gives the third
      // entry, `runBuiltIn`. A convention without an entry makes `at` throw.
      std::vector<O> expected = expectedOutcomes.at(row.convention);
      EXPECT_EQ(customerOutcome(row.convention, given), expected[given])
          << row.ruleExit << " answer " << given;
      if (row.convention == C::G) continue; // the message check only traces its answer
      traced().clear();
      HString error;
      ASSERT_TRUE(calls.count(row.customerExit)) << row.customerExit;
      int result = calls[row.customerExit](error);
      EXPECT_EQ(result, given) << row.customerExit;
      // A missing exit also counts as answer 0, so with `given` 0 the result alone cannot tell a
      // refusal from a failed lookup. The binding's message number in the text can.
      EXPECT_EQ(error.std().find("KYT1006"), std::string::npos)
          << row.customerExit << ": " << error.std();
      std::string name = row.customerExit;
      // The record's word follows the answer, not the decision. Under convention D the answer 3 is
      // traced as Failed although its outcome is `done`; under F it is traced as true.
      const char* text = row.convention == C::F ? (given ? "true" : "false")
                         : given == 1           ? "Complete"
                         : given == 2           ? "Incomplete"
                                                : "Failed";
      EXPECT_EQ(traced(),
                (std::vector<std::string>{"Customer exit " + name + " called.",
                                          "Customer exit " + name + " returned: " + text + "."}));
    }
  }
  // Any nonzero truth value is done.
  EXPECT_EQ(customerOutcome(C::F, -1), O::done);
  // Under A only 0 and 1 have a meaning of their own; everything else falls to the built-in rule,
  // however large.
  EXPECT_EQ(customerOutcome(C::A, 255), O::runBuiltIn);
}

// Goes the way a rule exit goes: its name finds the row, the row names the customer exit and the
// convention, and the convention turns the answer into an outcome. KytXEdit gets 3 back and still
// runs its built-in rule, while KytXPrompt takes the same 3 as done.
TEST_F(FrameTest, AnswerThreeAsTheRuleExitsTakeIt) {
  struct Case {
    const char* ruleExit;
    O outcome;
  } const cases[] = {
      {"KytXEdit", O::runBuiltIn},
      {"KytXPrompt", O::done},
      {"KytXDetermineMessageId", O::passResult},
      {"KytXMappingOfAPartToNetCompleted", O::done},
      {"KytXCharacterSetCheck", O::noBuiltInRule},
  };
  auto calls = customerCalls(fake_.processing());
  answer(3);
  for (const Case& c : cases) {
    const CustomerEnabledRuleExit* row = customerEnabledRuleExit(c.ruleExit);
    ASSERT_NE(row, nullptr) << c.ruleExit;
    HString error;
    EXPECT_EQ(customerOutcome(row->convention, calls[row->customerExit](error)), c.outcome)
        << c.ruleExit;
  }
  // A rule exit without a row gives null, so a caller has to check before it uses the convention.
  EXPECT_EQ(customerEnabledRuleExit("KytXSWIFT_Currency"), nullptr);
}

// What the exit writes to `value` must arrive in the caller's own variable, which fails if the
// frame forwards a copy. The field reference must come back with the name it had.
TEST_F(FrameTest, ArgumentsAreTheCallersOwnAndByValueCopiesStayBehind) {
  answer(1);
  HString value = "typed", error;
  int refill = 0, changed = 0;
  CustomerView::FieldReference reference;
  reference.name = "SW32A";
  EXPECT_EQ(callCustomerExit<decltype(&KytXUserEdit)>(
                customer_exit::edit, error, 1, HString(), fake_.processing(), CustomerView::body, 1,
                value, reference, 0, 0, error, refill, changed),
            1);
  EXPECT_EQ(value.std(), "edited by the stand-in");
  EXPECT_EQ(reference.name.std(), "SW32A");
}

// The frame still writes both records when there is no function to call, so the trace looks like
// that of an exit that answered 0. Only the error text gives the reason.
TEST_F(FrameTest, MissingCustomerExitIsAnswerZeroBetweenTheTraces) {
  useStandIn("partial");
  HString value = "typed", error;
  int refill = 0, changed = 0;
  CustomerView::FieldReference reference;
  EXPECT_EQ(callCustomerExit<decltype(&KytXUserEdit)>(
                customer_exit::edit, error, 1, HString(), fake_.processing(), CustomerView::body, 1,
                value, reference, 0, 0, error, refill, changed),
            0);
  // Only the beginning is compared, because the loader's own wording follows the message.
  std::string expected = getErrorMessage("kytmpap_", 1006, {"kytcust", "KytXUserEdit"}).std();
  EXPECT_EQ(error.std().substr(0, expected.size()), expected);
  EXPECT_EQ(value.std(), "typed");
  // The lookup, and with it the load of the new library, comes before the first of the two
  // records. The load record therefore stands ahead of them and is left out by taking the last
  // two.
  std::vector<std::string> frame(traced().end() - 2, traced().end());
  EXPECT_EQ(frame, (std::vector<std::string>{"Customer exit KytXUserEdit called.",
                                             "Customer exit KytXUserEdit returned: Failed."}));
}

TEST_F(FrameTest, CreationCompletedMarksTheTelexEnvelopeOfGeneralTelexMessages) {
  useLibraryIn(std::string(std::getenv("KYT_TEST_BUILD_DIR")) + "/lib/kyt"); // the shipped library
  struct Case {
    const char* category;
    const char* messageType;
    bool marked;
  } const cases[] = {
      {"GENERAL", "TELEXTSN", true},  {"GENERALTLX", "TELEXTSN", true},
      {"GENERA", "TELEXTSN", false},  {"GENERAL", "TELEXTSNX", false},
      {"GENERAL", "TELEX", false},    {"SWIFTFIN", "TELEXTSN", false},
      {"general", "TELEXTSN", false},
  };
  for (const Case& c : cases) {
    // A new object for each row, so every row starts with an empty set and the count of 0 or 1
    // belongs to that row alone.
    FakeProcessing processing;
    HString error;
    EXPECT_EQ(KytXCreationOfAPartCompleted(*processing.processing(), "KytMPBody", c.category,
                                           c.messageType, "1", "0", error),
              1)
        << c.category << " " << c.messageType;
    // Both texts must match in full and in case: GENERA and TELEXTSNX are one letter off and mark
    // nothing, nor does the lower-case general. The rule exit returns 1 either way, so only the
    // set shows the difference.
    EXPECT_EQ(processing.related_->contains("KytMEnvMandenvTelex"), c.marked)
        << c.category << " " << c.messageType;
    EXPECT_EQ(processing.related_->numberOfElements(), c.marked ? 1u : 0u);
    // A set: a second creation adds nothing more.
    KytXCreationOfAPartCompleted(*processing.processing(), "KytMPBody", c.category, c.messageType,
                                 "1", "0", error);
    EXPECT_EQ(processing.related_->numberOfElements(), c.marked ? 1u : 0u);
  }
  FakeProcessing withoutRelatedData;
  // Makes `queueRelatedData` return null. The message would qualify for the mark, but with nowhere
  // to put it the rule exit must still succeed.
  withoutRelatedData.related_.reset();
  HString error;
  EXPECT_EQ(KytXCreationOfAPartCompleted(*withoutRelatedData.processing(), "KytMPBody", "GENERAL",
                                         "TELEXTSN", "1", "0", error),
            1);
}

// Only the answer 2 reaches the built-in rule, so only that row is marked, though all rows pass a
// qualifying message. Answers 1 and 3 both end with result 1 and no mark; 0 returns 0 with the
// customer's error text.
TEST_F(FrameTest, CreationCompletedFollowsTheCustomersAnswer) {
  struct Case {
    int answer;
    int result;
    bool marked;
    // The call names the part KytMPEnv, while the customer exit's text speaks of part 2: the rule
    // exit turns the name into a part number on the way.
    const char* error;
  } const cases[] = {
      {0, 0, false, "refused by the stand-in for part 2"},
      {1, 1, false, ""},
      {2, 1, true, ""},
      {3, 1, false, ""},
  };
  for (const Case& c : cases) {
    answer(c.answer);
    HString error;
    EXPECT_EQ(KytXCreationOfAPartCompleted(*fake_.processing(), "KytMPEnv", "GENERAL", "TELEXTSN",
                                           "1", "0", error),
              c.result)
        << c.answer;
    EXPECT_EQ(fake_.related_->contains("KytMEnvMandenvTelex"), c.marked) << c.answer;
    EXPECT_EQ(error.std(), c.error);
    // The object is shared by the rows. Without this the mark set for answer 2 would still be
    // there when answer 3 is checked.
    fake_.related_->removeAll();
  }

  testkit::TempDir empty;
  // With no library at all the frame answers 0, and the rule exit fails. The built-in rule is not
  // used as a fallback, so the set stays empty.
  useLibraryIn(empty.path().string());
  HString error;
  EXPECT_EQ(KytXCreationOfAPartCompleted(*fake_.processing(), "KytMPBody", "GENERAL", "TELEXTSN",
                                         "1", "0", error),
            0);
  EXPECT_NE(error.std().find("KytXUserCreationOfAPartCompleted"), std::string::npos) << error.std();
  EXPECT_EQ(fake_.related_->numberOfElements(), 0u);
}

// A nonzero answer means the customer has read the field, and its value and return code are passed
// on. With 0, a missing library included, the rule exit returns 0 and leaves both as they were, so
// the read is still open.
TEST_F(FrameTest, ReadTakesTheCustomersValueAndNeverTheReport) {
  struct Case {
    const char* library; // stand-in kind, "" the shipped one, "-" none at all
    int answer;
    int result;
  } const cases[] = {
      {"", 2, 0}, {"full", 0, 0}, {"full", 1, 1}, {"full", 5, 1}, {"partial", 0, 0}, {"-", 1, 0},
  };
  // Declared outside the loop because the row without a library points the plug-in directory at
  // it.
  testkit::TempDir empty;
  for (const Case& c : cases) {
    std::string library = c.library;
    if (library.empty())
      useLibraryIn(std::string(std::getenv("KYT_TEST_BUILD_DIR")) + "/lib/kyt");
    else if (library == "-")
      useLibraryIn(empty.path().string());
    else
      useStandIn(library);
    answer(c.answer);
    KytAPIFieldReference reference;
    reference.setName("SW20");
    KytAPIMessageManipulationReport report;
    int returnCode = 0;
    // A recognisable start value: it survives when the customer exit did not read, and is replaced
    // when it did.
    HString value = "from the data";
    traced().clear();
    // The result is brought down to 0 or 1: the customer's answer 5 comes back as 1.
    EXPECT_EQ(KytXRead(*fake_.processing(), "KytMPBody", returnCode, reference, report, value),
              c.result)
        << c.library << " " << c.answer;
    EXPECT_EQ(report.fieldPresent(), 0) << "the report is the caller's";
    EXPECT_EQ(value.std(), c.result ? "read by the stand-in: SW20" : "from the data");
    EXPECT_EQ(returnCode, c.result ? 7 : 0);
    // A load record may come first, so the number is only a lower bound. It also guards `back`,
    // which must not be called on an empty list.
    ASSERT_GE(traced().size(), 2u);
    EXPECT_EQ(traced().back(), std::string("Customer exit KytXUserRead returned: ") +
                                   (c.result ? "true" : "false") + ".");
  }
}

// Untraced, the shipped read exit, which looks at nothing, is not called; a customer's read exit is
// called at every read and gets this read's reference.
TEST_F(FrameTest, UntracedReadSkipsOnlyTheShippedExit) {
  struct Case {
    const char* library; // stand-in kind, "" the shipped one
    int answer;
    int result;
  } const cases[] = {{"", 1, 0}, {"full", 1, 1}, {"full", 0, 0}, {"partial", 1, 1}};
  for (const Case& c : cases) {
    if (std::string(c.library).empty())
      useLibraryIn(std::string(std::getenv("KYT_TEST_BUILD_DIR")) + "/lib/kyt");
    else
      useStandIn(c.library);
    answer(c.answer);
    // Two fields in a row with the same library: the second read must answer with SW32A, so a
    // reference kept from the first read would be noticed.
    for (const char* field : {"SW20", "SW32A"}) {
      KytAPIFieldReference reference;
      reference.setName(field);
      KytAPIMessageManipulationReport report;
      int returnCode = 0;
      HString value = "from the data";
      // SetUp turned this group on, and the previous round turned it on again, so it has to be
      // switched off before each untraced read.
      KytAPITrace::removeTrace(KytAPITrace::MPAction);
      EXPECT_EQ(KytXRead(*fake_.processing(), "KytMPBody", returnCode, reference, report, value),
                c.result)
          << c.library << " " << field;
      EXPECT_EQ(value.std(), c.result ? std::string("read by the stand-in: ") + field
                                      : std::string("from the data"));
      EXPECT_EQ(returnCode, c.result ? 7 : 0);
      EXPECT_EQ(customerExitsLeftToTheRulesUntraced(), std::string(c.library).empty()) << c.library;
      // Traced again, the shipped exit is called as before, between its two records.
      KytAPITrace::addTrace(KytAPITrace::MPAction);
      // Drops the earlier records, so the last one can only come from the read that follows. That
      // read's result is ignored; only its records count.
      traced().clear();
      KytXRead(*fake_.processing(), "KytMPBody", returnCode, reference, report, value);
      ASSERT_GE(traced().size(), 2u) << c.library;
      EXPECT_NE(traced().back().find("KytXUserRead returned"), std::string::npos);
    }
  }
}

} // namespace

namespace {

// With no rule to fall back on, the answers 2 and 3 become a failure: result 0 and message 2121
// with the exit number 42 filled in. A plain refusal, answer 0, returns 0 as well but adds no such
// message, so the error text tells them apart.
TEST_F(FrameTest, CharacterSetCheckHasNoBuiltInRule) {
  struct Case {
    int answer;
    int result;
    int valid; // as the stand-in leaves it: untouched
    bool noRule;
  } const cases[] = {{0, 0, 5, false}, {1, 1, 5, false}, {2, 0, 5, true}, {3, 0, 5, true}};
  for (const Case& c : cases) {
    answer(c.answer);
    // 5 is neither 0 nor 1, so a write by the rule exit would show, also when it fails for want of
    // a rule.
    int valid = 5;
    HString error;
    EXPECT_EQ(KytXCharacterSetCheck(42, "control", "text", valid, error), c.result) << c.answer;
    EXPECT_EQ(valid, c.valid);
    EXPECT_EQ(error.std(), c.noRule ? getErrorMessage("kytmp", 2121, {"42"}).std() : "")
        << c.answer;
  }
  // Makes sure the number really appears in the text. Without it, the comparison above would also
  // pass if the message dropped its insert on both sides.
  EXPECT_NE(getErrorMessage("kytmp", 2121, {"42"}).std().find("42"), std::string::npos);
}

} // namespace
