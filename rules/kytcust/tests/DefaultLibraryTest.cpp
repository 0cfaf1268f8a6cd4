// The shipped customer exit library, loaded as the rule exits load it: every exit is there under
// its plain name and leaves the decision to the built-in rules, but for comparison exit 1001.
#include "CustomerExitFixture.h"

#include <kytcust/CustomerExits.h>

#include <cstdio>
#include <set>

using namespace kytcust_test;

namespace {

// None of these tests chooses a plug-in directory, so the binding finds the library from the
// environment the test process was started with. The base fixture releases the binding before each
// test, so the first lookup in a test is also a load.
class DefaultLibraryTest : public CustomerExitTest {
protected:
  // Gets the untyped address from the binding and casts it to the function type the caller names.
  // Nothing checks that pairing: the name and the `decltype` must belong to the same exit, since a
  // mismatch still compiles and the call is then undefined.
  template <class Exit>
  Exit entry(const char* name) {
    HString error;
    void* address = customerUserExitEntryPoint(name, error, 0);
    // An ASSERT macro returns without a value and so cannot stand in a function that returns one.
    // The binding's error text is printed beside the name, which tells a missing library from a
    // missing exit.
    EXPECT_NE(address, nullptr) << name << ": " << error.std();
    return reinterpret_cast<Exit>(address);
  }
};

TEST_F(DefaultLibraryTest, EveryExitIsFoundAndAnswersItsDefault) {
  for (const char* name : customer_exit::all) {
    // Preset afresh for each name, so a lookup that succeeds but writes or clears the text is
    // noticed.
    HString error = "untouched";
    EXPECT_NE(customerUserExitEntryPoint(name, error, 0), nullptr) << name;
    EXPECT_EQ(error.std(), "untouched") << name;
  }

  // Its constructor enters the address into the live set and its destructor takes it out, so it
  // has to outlive every call that is given `mp`.
  FakeProcessing fake;
  KytAPIMessageProcessing* mp = fake.processing();
  const auto body = CustomerView::body;
  const HString control = "control";
  // Each argument starts with a value of its own, so a write by an exit shows up in the
  // comparisons after the calls.
  HString text = "text", value = "value", error = "error";
  HString s1 = "1", s2 = "2", s3 = "3", s4 = "4";
  int number = 42, other = 43;
  CustomerView::FieldReference reference;
  reference.name = "SW20";
  CustomerView::PromptList prompts;
  CustomerView::MessageErrorList errors;
  CustomerView::MessageReport report;
  HSequence<HString> lines;
  HSet<CustomerView::QueueAttributes> kinds;

  // Each byte-returning exit answers 2 (not handled).
  struct Case {
    const char* name;
    // The calls capture the locals by reference, and all exits therefore work on the same
    // variables. One block of checks after the loop covers them all, but it does not tell which
    // exit made a change.
    std::function<CustomerExitResult()> call;
  };
  const Case byteExits[] = {
      {customer_exit::characterSetCheck,
       [&] {
         return entry<decltype(&KytXUserCharacterSetCheck)>(customer_exit::characterSetCheck)(
             1, control, text, number, error);
       }},
      {customer_exit::comparison,
       [&] {
         // The number must not be 1001, which this exit decides itself: with 11 it answers 2, with
         // 1001 it would answer 1 and write `number`.
         return entry<decltype(&KytXUserComparison)>(customer_exit::comparison)(11, control, s1, s2,
                                                                                number, error);
       }},
      {customer_exit::creationOfAPartCompleted,
       [&] {
         return entry<decltype(&KytXUserCreationOfAPartCompleted)>(
             customer_exit::creationOfAPartCompleted)(mp, body, s1, s2, s3, s4, error);
       }},
      {customer_exit::crossFieldCheck,
       [&] {
         return entry<decltype(&KytXUserCrossFieldCheck)>(customer_exit::crossFieldCheck)(
             1, control, mp, body, number, error, reference);
       }},
      {customer_exit::defaultSetting,
       [&] {
         return entry<decltype(&KytXUserDefaultSetting)>(customer_exit::defaultSetting)(
             1, control, mp, body, reference, error, number);
       }},
      {customer_exit::determineImbeddedMessageId,
       [&] {
         return entry<decltype(&KytXUserDetermineImbeddedMessageId)>(
             customer_exit::determineImbeddedMessageId)(1, control, mp, body, reference, s1, s2, s3,
                                                        s4, error);
       }},
      {customer_exit::determineMessageId,
       [&] {
         // This signature has no error text, unlike the other exits in the table.
         return entry<decltype(&KytXUserDetermineMessageId)>(customer_exit::determineMessageId)(
             1, control, text, s1, s2, s3, s4);
       }},
      {customer_exit::edit,
       [&] {
         return entry<decltype(&KytXUserEdit)>(customer_exit::edit)(
             1, control, mp, body, 0, value, reference, 0, 0, error, number, other);
       }},
      {customer_exit::expansion,
       [&] {
         return entry<decltype(&KytXUserExpansion)>(customer_exit::expansion)(
             1, control, mp, body, value, reference, lines, error);
       }},
      {customer_exit::mappingOfAPartFromNetCompleted,
       [&] {
         return entry<decltype(&KytXUserMappingOfAPartFromNetCompleted)>(
             customer_exit::mappingOfAPartFromNetCompleted)(mp, body, s1, text, s1, s2, s3, s4,
                                                            error);
       }},
      {customer_exit::mappingOfAPartToNetCompleted,
       [&] {
         return entry<decltype(&KytXUserMappingOfAPartToNetCompleted)>(
             customer_exit::mappingOfAPartToNetCompleted)(mp, body, s1, text, s1, s2, s3, s4,
                                                          error);
       }},
      {customer_exit::networkEditWhenMappingFromNet,
       [&] {
         return entry<decltype(&KytXUserNetworkEditWhenMappingFromNet)>(
             customer_exit::networkEditWhenMappingFromNet)(1, control, mp, body, text, s1, number,
                                                           reference, error);
       }},
      {customer_exit::networkEditWhenMappingToNet,
       [&] {
         return entry<decltype(&KytXUserNetworkEditWhenMappingToNet)>(
             customer_exit::networkEditWhenMappingToNet)(1, control, mp, body, s1, value, reference,
                                                         error);
       }},
      {customer_exit::prompt,
       [&] {
         return entry<decltype(&KytXUserPrompt)>(customer_exit::prompt)(1, control, mp, body,
                                                                        reference, prompts, error);
       }},
      {customer_exit::promptUserWindow,
       [&] {
         return entry<decltype(&KytXUserPromptUserWindow)>(customer_exit::promptUserWindow)(
             1, control, mp, body, nullptr, reference, text, number, value, error);
       }},
      {customer_exit::separation,
       [&] {
         return entry<decltype(&KytXUserSeparation)>(customer_exit::separation)(
             1, control, mp, body, text, s1, number, other, error);
       }},
      {customer_exit::subfieldCheck,
       [&] {
         return entry<decltype(&KytXUserSubfieldCheck)>(customer_exit::subfieldCheck)(
             1, control, mp, body, text, reference, number, error);
       }},
  };
  for (const Case& c : byteExits) EXPECT_EQ(c.call(), customer_exit::notHandled) << c.name;

  // Nothing was touched.
  EXPECT_EQ(number, 42);
  EXPECT_EQ(other, 43);
  EXPECT_EQ(text.std(), "text");
  EXPECT_EQ(value.std(), "value");
  EXPECT_EQ(error.std(), "error");
  // One comparison covers all four: a changed, emptied or lengthened string breaks the sequence
  // 1234.
  EXPECT_EQ(s1.std() + s2.std() + s3.std() + s4.std(), "1234");
  EXPECT_EQ(reference.name.std(), "SW20");
  EXPECT_EQ(prompts.numberOfElements(), 0u);
  EXPECT_EQ(lines.numberOfElements(), 0u);

  // The read exit leaves every read to the data tree; the message check adds nothing.
  EXPECT_EQ(entry<decltype(&KytXUserRead)>(customer_exit::read)(mp, body, number, reference, report,
                                                                value),
            0);
  // `number` went in as the return code and `value` as the value to be read; a read that is not
  // taken over must leave both alone.
  EXPECT_EQ(number, 42);
  EXPECT_EQ(value.std(), "value");
  EXPECT_EQ(entry<decltype(&KytXUserMessageCheck)>(customer_exit::messageCheck)(mp, body, errors),
            2);
  EXPECT_EQ(errors.numberOfElements(), 0u);

  // The completion exit accepts every user action, those without a customer code included.
  for (auto action : {CustomerView::otherAction, CustomerView::accept, CustomerView::localPrint}) {
    // Set anew for each action, so a change made for one action cannot hide in the next round.
    HString bodyText = "{1:F01}";
    EXPECT_EQ(entry<decltype(&KytXUserMessageProcessingCompleted)>(
                  customer_exit::messageProcessingCompleted)(mp, action, kinds, bodyText, error),
              1);
    EXPECT_EQ(bodyText.std(), "{1:F01}");
  }

  auto id = entry<decltype(&KytXUserGetLibraryId)>(customer_exit::getLibraryId);
  EXPECT_EQ(id().std(), "CUSTOMER:default TYPE:client TABLE:VOVIVIDU VERSION:??.??");
  // Two separate calls must agree, so the identification does not vary within one load.
  EXPECT_EQ(id(), id());
}

// Equal means byte for byte: no case folding and no trimming, so BANKBEBB differs from bankbebb
// and from the same text with a trailing blank. Any other number is not handled, even when the
// values match.
TEST_F(DefaultLibraryTest, ComparisonExit1001IsAnExactEqualityTest) {
  // Looked up once for all rows. The address holds only as long as the library stays bound, and
  // nothing releases it before TearDown.
  auto compare = entry<decltype(&KytXUserComparison)>(customer_exit::comparison);
  struct Case {
    int exitNumber;
    const char *value1, *value2;
    CustomerExitResult result;
    int equal; // -1: left as it was
  } const cases[] = {
      {1001, "", "", 1, 1},
      {1001, "BANKBEBB", "BANKBEBB", 1, 1},
      {1001, "BANKBEBB", "bankbebb", 1, 0},
      {1001, "BANKBEBB", "BANKBEBB ", 1, 0},
      {1001, "A", "", 1, 0},
      {11, "same", "same", 2, -1},
      {1000, "same", "same", 2, -1},
  };
  for (const Case& c : cases) {
    // -1 is neither of the two results the exit writes, so it shows whether the exit wrote at all.
    // For 1001 with A and an empty text it becomes 0 with answer 1; for 11 it stays -1 with answer
    // 2.
    int equal = -1;
    HString error = "kept";
    EXPECT_EQ(compare(c.exitNumber, "", c.value1, c.value2, equal, error), c.result)
        << c.exitNumber << " '" << c.value1 << "' '" << c.value2 << "'";
    EXPECT_EQ(equal, c.equal) << c.exitNumber << " '" << c.value1 << "' '" << c.value2 << "'";
    EXPECT_EQ(error.std(), "kept");
  }
}

// The plug-in shows the binding its exits and their marks, nothing else: no class compiled
// into it can stand in for the rules libraries' own.
TEST_F(DefaultLibraryTest, DynamicSymbolTableHoldsTheExitsAlone) {
  // `nm` needs the path of the file itself, so this test reads the build directory and does not go
  // through the binding. The null check comes first because a null pointer must not be appended to
  // a string.
  const char* build = std::getenv("KYT_TEST_BUILD_DIR");
  ASSERT_NE(build, nullptr);
  // `-D` reads the dynamic symbol table, `--defined-only` drops what the library merely imports,
  // and the format leaves one bare name per line.
  std::string command =
      std::string("nm -D --defined-only --format=just-symbols ") + build + "/lib/kyt/kytcust.so";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  // A set makes the comparison independent of the order in which `nm` lists the names.
  std::set<std::string> symbols;
  char line[512];
  while (std::fgets(line, sizeof line, pipe)) {
    // `fgets` keeps the line end, which would make every name differ from the expected one.
    std::string name(line);
    while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
    if (!name.empty()) symbols.insert(name);
  }
  // Closed only after reading to the end, since this also collects the exit status. A failed `nm`
  // is then reported as such, with its command, and not as a list of missing symbols.
  ASSERT_EQ(pclose(pipe), 0) << command;
  // Starts from the plain names and adds a marked name for each exit left to the rules. The edit
  // exit thus accounts for two symbols, the comparison exit for one.
  std::set<std::string> expected(std::begin(customer_exit::all), std::end(customer_exit::all));
  // Every exit but these three leaves everything to the rules, in the form that marks it so.
  for (const char* name : customer_exit::all)
    if (name != customer_exit::getLibraryId && name != customer_exit::comparison &&
        name != customer_exit::messageProcessingCompleted)
      expected.insert(std::string(name) + customer_exit::leftToTheRulesMark);
  // Equality of the sets works both ways: a lost exit or mark fails, and so does any additional
  // exported symbol.
  EXPECT_EQ(symbols, expected);
}

} // namespace
