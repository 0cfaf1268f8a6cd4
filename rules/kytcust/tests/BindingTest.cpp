// The binding of the customer exit library: loaded once and identified in the trace, looked up by
// name on every call, released on request; a missing library, exit or identification gives no
// entry, the reason in the error text and a logged exception, and is tried again next time.
#include "CustomerExitFixture.h"

#include <kytcust/CustomerExits.h>

#include <kytprim/Literals.h>

#include <testkit/RecordingTrace.h>
#include <testkit/TempDir.h>

#include <halden/HException.h>

#include <algorithm>

using namespace kytcust_test;

namespace {

const std::string loadedTrace =
    "Customer exit library kytcust loaded: CUSTOMER:default TYPE:client TABLE:VOVIVIDU "
    "VERSION:??.??";
const std::string releasedTrace =
    "Customer exit library kytcust released: CUSTOMER:default TYPE:client TABLE:VOVIVIDU "
    "VERSION:??.??";

std::string bindingText(const char* exitName) {
  return getErrorMessage("kytmpap_", 1006, {"kytcust", exitName}).std();
}

bool loggedFromTheBinding(const testkit::RecordingTrace& log, const std::string& text) {
  std::vector<std::string> pieces = log.pieces();
  auto located = std::find(
      pieces.begin(), pieces.end(),
      "HException exception thrown.\n   function: customerUserExitEntryPoint(const HString&,"
      "HString&,Boolean)\n   file: kytmexec\n   line: 108");
  return located != pieces.end() &&
         std::find(located, pieces.end(), "      " + text) != pieces.end();
}

class BindingTest : public CustomerExitTest {};

TEST_F(BindingTest, LoadsOnceAndTracesTheIdentificationPerLoad) {
  HString error;
  // Nothing loaded: the release does nothing and writes nothing.
  EXPECT_EQ(customerUserExitEntryPoint("", error, 1), nullptr);
  EXPECT_TRUE(traced().empty());

  EXPECT_NE(customerUserExitEntryPoint(customer_exit::edit, error, 0), nullptr);
  EXPECT_NE(customerUserExitEntryPoint(customer_exit::prompt, error, 0), nullptr);
  EXPECT_EQ(traced(), std::vector<std::string>{loadedTrace});

  EXPECT_EQ(customerUserExitEntryPoint(customer_exit::edit, error, 1), nullptr);
  EXPECT_NE(customerUserExitEntryPoint(customer_exit::edit, error, 0), nullptr);
  EXPECT_EQ(traced(), (std::vector<std::string>{loadedTrace, releasedTrace, loadedTrace}));
  EXPECT_TRUE(error.isEmpty());
}

TEST_F(BindingTest, MissingLibraryGivesNoEntryAndIsTriedAgain) {
  testkit::RecordingTrace log;
  testkit::TempDir empty;
  useLibraryIn(empty.path().string());
  for (int attempt = 1; attempt <= 2; ++attempt) {
    HString error = "before";
    EXPECT_EQ(customerUserExitEntryPoint(customer_exit::edit, error, 0), nullptr);
    std::string expected = bindingText(customer_exit::edit);
    ASSERT_EQ(error.std().substr(0, expected.size()), expected) << attempt;
    EXPECT_NE(error.std().find(empty.path().string() + "/kytcust.so"), std::string::npos)
        << error.std();
    EXPECT_TRUE(loggedFromTheBinding(log, error.std())) << attempt;
  }
  EXPECT_GE(log.exceptionsLogged(), 2);
  EXPECT_TRUE(traced().empty());

  // Once the library is there, the next call loads it.
  useStandIn("full");
  HString error;
  EXPECT_NE(customerUserExitEntryPoint(customer_exit::edit, error, 0), nullptr);
  EXPECT_TRUE(error.isEmpty());
  EXPECT_EQ(traced(),
            std::vector<std::string>{"Customer exit library kytcust loaded: CUSTOMER:stand-in "
                                     "TYPE:client TABLE:TESTS VERSION:01.00"});
}

TEST_F(BindingTest, MissingExitGivesNoEntryWhileTheOthersAreFound) {
  testkit::RecordingTrace log;
  useStandIn("partial");
  for (const char* missing :
       {customer_exit::edit, customer_exit::edit, customer_exit::messageProcessingCompleted}) {
    HString error;
    EXPECT_EQ(customerUserExitEntryPoint(missing, error, 0), nullptr) << missing;
    std::string expected = bindingText(missing);
    EXPECT_EQ(error.std().substr(0, expected.size()), expected);
    EXPECT_GT(error.std().size(), expected.size()) << "the loader's own text follows";
    EXPECT_TRUE(loggedFromTheBinding(log, error.std())) << missing;
  }
  HString error = "untouched";
  EXPECT_NE(customerUserExitEntryPoint(customer_exit::comparison, error, 0), nullptr);
  EXPECT_EQ(error.std(), "untouched");
  // Loaded once, however often an exit was missing.
  EXPECT_EQ(
      std::count_if(traced().begin(), traced().end(),
                    [](const std::string& t) { return t.find("loaded") != std::string::npos; }),
      1);
}

TEST_F(BindingTest, AReleaseForgetsTheEntriesOfTheLibraryItReleased) {
  HString error;
  EXPECT_NE(customerUserExitEntryPoint(customer_exit::edit, error, 0), nullptr);
  EXPECT_NE(customerUserExitEntryPoint(customer_exit::edit, error, 0), nullptr);
  EXPECT_EQ(customerUserExitEntryPoint("", error, 1), nullptr);
  // The library loaded next lacks the exit: the entry of the released one is not handed out.
  useStandIn("partial");
  EXPECT_EQ(customerUserExitEntryPoint(customer_exit::edit, error, 0), nullptr);
  const std::string expected = bindingText(customer_exit::edit);
  EXPECT_EQ(error.std().substr(0, expected.size()), expected);
  HString found;
  EXPECT_NE(customerUserExitEntryPoint(customer_exit::comparison, found, 0), nullptr);
  EXPECT_TRUE(found.isEmpty());
}

// Such a library stays loaded for the rest of the process once a release was refused, so the
// test runs in a child.
TEST_F(BindingTest, LibraryWithoutIdentificationGivesNoEntryAtAll) {
  useStandIn("noid");
  EXPECT_EXIT(
      {
        int failed = 0;
        for (const char* name :
             {customer_exit::comparison, customer_exit::read, customer_exit::comparison}) {
          HString error;
          std::string expected = bindingText(name);
          if (customerUserExitEntryPoint(name, error, 0) != nullptr) failed |= 1;
          if (error.std().substr(0, expected.size()) != expected) failed |= 2;
        }
        if (!traced().empty()) failed |= 4;
        // Releasing it needs the identification too: the failure goes to the caller, and the
        // library stays as it was.
        HString unused;
        try {
          customerUserExitEntryPoint("", unused, 1);
          failed |= 8;
        } catch (const HAccessError&) {
        }
        HString error;
        if (customerUserExitEntryPoint(customer_exit::read, error, 0) != nullptr || error.isEmpty())
          failed |= 16;
        std::exit(failed);
      },
      ::testing::ExitedWithCode(0), "");
}

} // namespace
