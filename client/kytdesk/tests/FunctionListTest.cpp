// The function list controller: the rules loaded into the shared section and the title lists,
// the window it makes, the tables signature and the customer exit library compared, and its end.
#include "FunctionListFixture.h"

#include <kytdata/MessageProcessing.h>
#include <kytproc/KytAPIWorkingStorage.h>
#include <kytcore/KytAPIException.h>

#include <algorithm>

namespace {

using desktest::BoxAnswerer;
using desktest::FunctionListTest;

// Needs a living controller with its rules loaded: the signature is read from the controller's own
// working storage, and the static cast checks nothing at run time. Tests that want a matching host
// signature can therefore ask for it only after the list is made.
HString sampleSignature(const KytCFunctionList& list) {
  return static_cast<const CMessageProcessing*>(list.workingStorage())->signature();
}

// What the controller announces.
class Heard : public HObserver {
public:
  // The identifier is copied into a string, so count() compares the characters and not the
  // addresses of two literals.
  HObserver& dispatchNotificationEvent(const HNotificationEvent& event) override {
    ids.emplace_back(event.notificationId());
    return *this;
  }
  long count(const char* id) const { return std::count(ids.begin(), ids.end(), std::string(id)); }
  std::vector<std::string> ids;
};

TEST(FunctionListDirectory, TheTablesDirectoryJoinsWithOneSlash) {
  // A slash is added only where the installation does not end in one, so "/opt/kyt/" and
  // "/opt/kyt" give the same directory. "/" gives "/TABLES/" without a doubled slash, the empty
  // name gives the same absolute path, and "rel" stays relative.
  const struct {
    const char* installation;
    const char* directory;
  } cases[] = {{"/opt/kyt/", "/opt/kyt/TABLES/"}, {"/opt/kyt", "/opt/kyt/TABLES/"}, {"/", "/TABLES/"},
               {"", "/TABLES/"}, {"rel", "rel/TABLES/"}};
  for (const auto& c : cases)
    EXPECT_EQ(KytCFunctionList::tablesDirectory(c.installation), c.directory) << c.installation;
}

TEST_F(FunctionListTest, NoInstallationDirectoryGivesNoController) {
  testkit::ScopedEnv none("KYT_DIR", nullptr);
  // Caught by hand, because the content of the error is checked as well as its type. FAIL() leaves
  // the test if make() returns.
  try {
    make();
    FAIL() << "made without KYT_DIR";
  } catch (const HException& error) {
    EXPECT_NE(std::string(error.what()).find("KYT1804"), std::string::npos) << error.what();
    // The message number stands only in the text; the error's own identifier stays 0.
    EXPECT_EQ(error.errorId(), 0u);
    EXPECT_FALSE(error.isRecoverable());
  }
  // The failed construction must leave no shared section behind, or the next controller would
  // start with one.
  EXPECT_EQ(KytAPIWorkingStorage::sharedSection(), nullptr);
}

TEST_F(FunctionListTest, AMissingRulesFileGivesNoController) {
  server_.name = "NOSUCH.QXB";
  try {
    make();
    FAIL() << "made without rules";
  } catch (const HException& error) {
    // rfind with position 0 can match only at the start, so this asks whether the text begins with
    // "KYT1". Any such number will do except KYT1804, which belongs to the missing directory.
    EXPECT_EQ(std::string(error.what()).rfind("KYT1", 0), 0u) << error.what();
    EXPECT_EQ(std::string(error.what()).find("KYT1804"), std::string::npos);
    EXPECT_FALSE(error.isRecoverable());
  }
}

TEST_F(FunctionListTest, TheTitleListsKeepOnlyTheHostsTypes) {
  // One application with two categories and three types in all: 103 in the first, 940 and 950 in
  // the second.
  user_.types = desktest::messageTypesOf("SWIFTFIN", {{"SWIFTC1", {"103"}}, {"SWIFTC9", {"940", "950"}}});
  KytCFunctionList& list = make();
  ASSERT_NE(list.workingStorage(), nullptr);
  EXPECT_EQ(KytAPIWorkingStorage::sharedSection() != nullptr, true);
  // The types of all categories are gathered and sorted, so their order does not matter. The
  // comparison is exact: one type too many from the rules fails it just as a missing one does.
  std::vector<std::string> types;
  for (const DMessageCategory& category : list.applicationList().categoryList())
    for (const DMessageType& type : category.messageList())
      types.push_back(type.messageId().messageType().std());
  std::sort(types.begin(), types.end());
  EXPECT_EQ(types, (std::vector<std::string>{"103", "940", "950"}));
  ASSERT_FALSE(list.applicationList().isEmpty());
}

TEST_F(FunctionListTest, ErrorsGoToTheLogonWindowsBoxUntilTheWindowExists) {
  writeProfile({{"LOCAL", "KYTHOST", "LOCAL", "In process"}});
  BoxAnswerer boxes;
  std::unique_ptr<KytCLogonView> logon = logonView();

  KytCFunctionList& list = make(logon.get());
  EXPECT_EQ(list.messageBox(), logon->messageBox());
  // With no window yet there is no anchor list to hand out; it appears together with the view.
  EXPECT_EQ(list.anchorList(), nullptr);
  KytCFunctionListView& view = opened();
  EXPECT_EQ(list.messageBox(), &view.messageBox());
  EXPECT_NE(list.anchorList(), nullptr);
  // Opening the window starts exactly one retrieval of the functions, which stays unanswered until
  // the test answers it below.
  EXPECT_EQ(user_.retrievals, 1);
  EXPECT_EQ(view.owner(), logon.get());
  EXPECT_TRUE(boxes.texts.empty());
  // The window goes before its owner, once its functions are there and the sign-off confirmed.
  user_.answer(desktest::functionsOf({{"CREATE"}}));
  // The guard turns null when the window is destroyed, so the end can be checked without touching
  // a dead reference.
  HWindow::Guard window = view.guard();
  view.close();
  EXPECT_TRUE(desktest::waitFor([&] { return window.get() == nullptr; }));
  // The only box of the whole test is the sign-off question; neither opening nor filling showed
  // one.
  EXPECT_EQ(boxes.texts.size(), 1u);
  // The controller is a member of the fixture and would outlive the local logon window it was
  // given, so it is ended here first.
  list_.reset();
}

TEST_F(FunctionListTest, TheFirstFillAsksForTheSignatureOnceAndTheWindowIsVisible) {
  make();
  Heard heard;
  // The controller is made and observed before the window is shown, since the announcement comes
  // with the first fill and would otherwise be missed.
  list_->addObserver(heard);
  KytCFunctionListView& view = shown({{"CREATE"}, {"REPAIR", 3}});
  EXPECT_TRUE(view.isVisible());
  EXPECT_EQ(heard.count(KytCFunctionList::visibleId), 1);
  EXPECT_EQ(server_.signatureRequests, 1);
  // A refresh fills again: no second request, no second announcement.
  view.retrieveFunctionList();
  user_.answer(desktest::functionsOf({{"CREATE"}}));
  EXPECT_EQ(server_.signatureRequests, 1);
  EXPECT_EQ(heard.count(KytCFunctionList::visibleId), 1);
  // The observer is local and the controller is not, so it must be taken off before it goes out of
  // scope.
  list_->removeObserver(heard);
}

TEST_F(FunctionListTest, ServersOfTypeCIAndVAreNotAskedForTheirSignature) {
  for (char type : {'C', 'I', 'V'}) {
    SCOPED_TRACE(type);
    server_.serverType = type;
    // The counters live in the fixture's server and run on through the rounds, so each server type
    // starts again at zero.
    server_.signatureRequests = server_.doneCalls = 0;
    // This signature does not match the loaded rules, so a comparison made by mistake would show a
    // box.
    server_.signature = "-empty-";
    BoxAnswerer boxes;
    shown({{"CREATE"}});
    EXPECT_TRUE(list_->isSignatureFree());
    EXPECT_EQ(server_.signatureRequests, 0);
    // An announced signature is not compared.
    server_.notifyObservers(KytAPIServer::tablesSignatureId);
    EXPECT_EQ(server_.doneCalls, 0);
    // Runs what is still queued, so that a box shown late is counted too.
    testkit::processPending();
    EXPECT_TRUE(boxes.texts.empty());
    list_.reset();
  }
}

TEST_F(FunctionListTest, TheHostsSignatureIsComparedWithTheLoadedRules) {
  const struct {
    const char* tables;
    const char* signature;  // null: the rules' own
    // The numbers of the expected boxes in the order in which they must appear; empty means that
    // the comparison is silent.
    std::vector<const char*> boxes;
  } cases[] = {
      {"VOVIVIDU.QXB", nullptr, {}},
      {"VOVIVIDU.QXB", "-empty-", {"KYT1004"}},
      {"VOVIVIDU.QXB", "0123456789ABCDEF", {"KYT1004"}},
      // The library's identification lacks the stem: said, and the signature is still compared.
      {"OTHER.QXB", nullptr, {"KYT1005"}},
      {"OTHER.QXB", "-empty-", {"KYT1005", "KYT1004"}},
      // The stem is matched whatever its case.
      {"vovividu.QXB", nullptr, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.tables) + " " + (c.signature ? c.signature : "(own)"));
    // The rules are loaded under the name the server gives, so the lower-case name needs a file of
    // its own. An existing copy is left as it is.
    if (std::string(c.tables) == "vovividu.QXB")
      std::filesystem::copy_file(dir_.path() / "TABLES" / "VOVIVIDU.QXB", dir_.path() / "TABLES" / c.tables,
                                 std::filesystem::copy_options::skip_existing);
    server_.name = c.tables;
    KytCFunctionListView& view = shown({{"CREATE"}});
    // Set only after the list is shown, because the rules' own signature can be read only once
    // they are loaded.
    server_.signature = c.signature ? HString(c.signature) : sampleSignature(*list_);
    BoxAnswerer boxes;
    server_.notifyObservers(KytAPIServer::tablesSignatureId);
    // Stops the test on a wrong count, as the loop below indexes the texts by the expected number.
    ASSERT_EQ(boxes.texts.size(), c.boxes.size());
    for (std::size_t i = 0; i < c.boxes.size(); ++i)
      EXPECT_NE(boxes.texts[i].find(c.boxes[i]), std::string::npos) << boxes.texts[i];
    // Work goes on.
    EXPECT_TRUE(view.isVisible());
    list_.reset();
    testkit::processPending();
  }
}

TEST_F(FunctionListTest, AnErrorOfTheSignatureRequestIsShownAndWorkGoesOn) {
  server_.requestFailure = [] { throw KytAPIException("signature", 1217, HException::recoverable, 0, ""); };
  // Must exist before the list is shown: the request goes out with the first fill, and its failure
  // is told there.
  BoxAnswerer boxes;
  KytCFunctionListView& view = shown({{"CREATE"}});
  EXPECT_EQ(boxes.texts.size(), 1u);
  EXPECT_TRUE(view.isVisible());
}

TEST_F(FunctionListTest, ClosingWithoutOpenFunctionsRequestsTheSignOff) {
  make();
  Heard heard;
  list_->addObserver(heard);
  KytCFunctionListView& view = shown({{"CREATE"}});
  // The close is posted and not called, so it is handled only when events run; hence the wait on
  // the next line.
  KytCPostHandler::postNotification(view, view, KytCFunctionListView::closeFunctionListId);
  ASSERT_TRUE(desktest::waitFor([&] { return list_->isTerminationRequested(); }));
  EXPECT_EQ(heard.count(KytCFunctionList::functionListViewCloseFunctionList), 1);
  EXPECT_EQ(heard.count(KytCFunctionList::TerminationRequestedValueTrueEvent), 1);
  list_->removeObserver(heard);
}

TEST_F(FunctionListTest, TheEndReleasesTheSectionAndTheWindowOutlivesIt) {
  KytCFunctionListView& view = shown({{"CREATE"}});
  ASSERT_NE(KytAPIWorkingStorage::sharedSection(), nullptr);
  HWindow::Guard window = view.guard();
  list_.reset();
  EXPECT_EQ(KytAPIWorkingStorage::sharedSection(), nullptr);
  // The window is on its own now; it goes when it closes.
  ASSERT_NE(window.get(), nullptr);
  BoxAnswerer boxes;
  view.closePushButton().click();
  ASSERT_TRUE(desktest::waitFor([&] { return window.get() == nullptr; }));
}

// A failed server check, and a customer exit library that cannot be found, end the client.
TEST_F(FunctionListTest, AFailedServerCheckEndsTheClient) {
  // The child process starts the test program afresh instead of carrying on from a bare fork,
  // which matters where other threads may be running.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The block runs in the child process. Reaching its end without an exit fails the test, and so
  // does any exit code but 0.
  EXPECT_EXIT(
      {
        BoxAnswerer boxes;
        shown({{"CREATE"}});
        server_.doneFailure = [] { throw KytAPIServerError("check", 1217, HException::recoverable, 0, ""); };
        server_.notifyObservers(KytAPIServer::doneId);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(FunctionListTest, APluginDirectoryWithoutTheCustomerLibraryEndsTheClient) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The directory exists but holds nothing, so the library is looked for and not found. The exit
  // with 3 or 4 is reached only if the client carries on, and its code tells whether a box with a
  // KYT number was seen.
  testkit::TempDir empty;
  EXPECT_EXIT(
      {
        testkit::ScopedEnv nowhere("KYT_PLUGIN_DIR", empty.path().c_str());
        BoxAnswerer boxes;
        shown({{"CREATE"}});
        server_.signature = "-empty-";
        server_.notifyObservers(KytAPIServer::tablesSignatureId);
        std::_Exit(boxes.saw("KYT") ? 3 : 4);
      },
      ::testing::ExitedWithCode(0), "");
}

} // namespace
