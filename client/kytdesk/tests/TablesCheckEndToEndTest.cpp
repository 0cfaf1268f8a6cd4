// A host that cannot check its own message tables (its server.conf names a tables file that is not
// there) refuses the tables signature: the client says that the tables check failed, with the
// host's reason, and works on over the connection that is still up. The stop of the client would
// end the process, so the scenario runs in a child that reports what it saw and leaves with a
// code of its own.
#include "FunctionListEndToEnd.h"

#include <kytcore/KytAPIException.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

namespace {

using desktest::BoxAnswerer;
using desktest::FunctionListEndToEnd;
using desktest::FunctionListTest;

constexpr int workedOn = 7;

TEST_F(FunctionListEndToEnd, AHostWithoutItsTablesFileNamesTheTablesCheckAndTheClientWorksOn) {
  std::ofstream(kit_.file("server/server.conf"), std::ios::app) << "tables_name=MISSING.QXB\n";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        BoxAnswerer boxes;
        signOnAsSample(boxes);
        // Time for a stop that would follow the box.
        desktest::waitFor([] { return false; }, 500);
        for (const std::string& text : boxes.texts)
          std::fprintf(stderr, "box [%s]\n", text.c_str());
        KytCFunctionListView* window = functionListView();
        const bool up = window && window->isVisible() && view_->clientBase()->server().attached() &&
                        view_->clientBase()->user()->signedOn();
        std::fprintf(stderr, "client %s\n", up ? "works on" : "gone");
        std::fflush(nullptr);
        // The child's fixture is never destroyed: its installation goes here.
        std::error_code ignored;
        std::filesystem::remove_all(kit_.path(), ignored);
        std::_Exit(up && boxes.texts.size() == 1 ? workedOn : 1);
      },
      ::testing::ExitedWithCode(workedOn),
      "box \\[KYT1816W The host could not check its message tables.*MISSING.QXB.*\\]\nclient works on");
}

// Whichever completion collects the refused reply, the server's done or its signature, the box
// names the tables check and the client works on; the refusal is collected once. A stop would
// end the process: the cases run in a child.
TEST_F(FunctionListTest, ARefusedTablesSignatureIsTheTablesCheckWhicheverCompletionCollectsIt) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        int worked = 0;
        for (const char* completion : {KytAPIServer::doneId, KytAPIServer::tablesSignatureId}) {
          make();
          BoxAnswerer boxes;
          KytCFunctionListView& view = shown({{"CREATE"}});
          bool collected = false;
          server_.doneFailure = [&collected] {
            if (std::exchange(collected, true))
              return;
            throw KytAPIServerError("tables", KytAPIServerError::ChkTabFailure, HException::recoverable, 501,
                                    "KYT0551E: The signature of the rule tables cannot be had.");
          };
          server_.notifyObservers(completion);
          server_.notifyObservers(completion == KytAPIServer::doneId ? KytAPIServer::tablesSignatureId
                                                                      : KytAPIServer::doneId);
          testkit::processPending();
          for (const std::string& text : boxes.texts)
            std::fprintf(stderr, "%s: box [%s]\n", completion, text.c_str());
          if (boxes.texts.size() == 1 && view.isVisible())
            ++worked;
          server_.doneFailure = nullptr;
          list_.reset();
        }
        std::fflush(nullptr);
        std::_Exit(worked == 2 ? workedOn : 1);
      },
      ::testing::ExitedWithCode(workedOn),
      "KytAPIServer::done: box \\[KYT1816W The host could not check its message tables, so the client works on "
      "without comparing them with the loaded ones. The host says: KYT0551E: The signature of the rule "
      "tables cannot be had.\\]\n.*KytAPIServer::tablesSignature: box \\[KYT1816W The host could not check");
}

} // namespace
