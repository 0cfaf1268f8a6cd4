// The selection window and the reference-data lookups under the activity window, against the
// real server program over the loop-back connection with the sample seed, host completions
// raised on the window thread as the desktop has them.
#include "SignedOnKythost.h"
#include "../../kytrulex/tests/ReferenceDataFixture.h"

#include <kytedit/KytEditMessageWindows.h>
#include <kytedit/KytMuxActivityWindow.h>
#include <kytedit/KytMuxPromptCorrespondentWindow.h>

#include <kytrulex/KytMReferenceData.h>

#include <kytprim/KytAPICustomerMessageProcessing.h>
#include <kytproc/KytAPIMPUserExitAnchorList.h>

#include <haldenui/HButtons.h>
#include <haldenui/HListControls.h>
#include <haldenui/HWindowSystem.h>
#include <kytconn/KytAPIServer.h>
#include <kytconn/KytAPIUser.h>

#include <testkit/WindowTest.h>

#include <QApplication>
#include <QEvent>

namespace {

class CorrespondentKythost : public kytedit_test::SignedOnKythost {
protected:
  void SetUp() override {
    // The base of the direct base is called here, because the server's configuration has to be
    // written between this step and signOn(). Calling SignedOnKythost::SetUp() would leave no
    // place for it.
    kytconn_test::KythostTest::SetUp();
    // A fatal failure in a called function ends just that function, so it has to be asked for here
    // before the setup goes on; the same holds after signOn().
    if (HasFatalFailure()) return;
    // The reference-data exits of the sample, registered before the server starts.
    std::ofstream(dir_.path() / "server" / "server.conf")
        << "exit_directory = " << std::getenv("KYT_TEST_BUILD_DIR")
        << "/share/kyt/sample/server/exits\nexit_library=qorclux\nexit_library=qor2lux\n";
    signOn();
    if (HasFatalFailure()) return;
    processing_.server_ = server_.get();
    owner_ = std::make_unique<HFrameWindow>(100, HWindowSystem::desktopWindow(), nullptr,
                                            HRectangle(HPoint(100, 100), HPoint(500, 300)));
    // The smart pointer owns the window. If closing it deleted it too, the reset in TearDown()
    // would delete it a second time.
    owner_->setDestroyOnClose(false);
    owner_->show();
  }
  void TearDown() override {
    owner_.reset();
    // The anchor list is ended while the server connection still stands, since the base class
    // takes that down in the next step.
    anchors_.terminateAnchorList();
    SignedOnKythost::TearDown();
  }
  // Counts the activity windows that come up while the body runs: every show is seen, however
  // soon the local server's answer closes the window again.
  int activityWindowsDuring(const std::function<void()>& body) {
    struct ShowCounter : QObject {
      int seen = 0;
      // Counts at the moment of the show event, so a window that is gone before the body returns
      // is still seen. Child widgets are left out by isWindow(). Returning false lets each event
      // go on to its receiver.
      bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Show)
          if (auto* widget = qobject_cast<QWidget*>(object); widget && widget->isWindow())
            if (dynamic_cast<KytMuxActivityWindow*>(HWindow::windowFor(widget)))
              ++seen;
        return false;
      }
    } counter;
    // A filter on the application object sees the events of every object in the window thread, so
    // the body need not hand out the window it opens. It is removed again before the count is
    // returned.
    qApp->installEventFilter(&counter);
    body();
    qApp->removeEventFilter(&counter);
    return counter.seen;
  }

  rulex_test::Processing processing_;
  KytAPIMPUserExitAnchorList anchors_;
  std::unique_ptr<HFrameWindow> owner_;
};

TEST_F(CorrespondentKythost, TheSelectionWindowListsTheSeedsBicsAndOkHandsOneBack) {
  // The lower-case "samp" finds the seed's upper-case BICs, so this also covers the conversion of
  // what the operator typed.
  HString partial = "samp", selected, error;
  KytMuxPromptCorrespondentWindow window(&partial, &selected, &error, server_.get(), &processing_.processing(), 0,
                                         HWindowSystem::desktopWindow(), owner_.get());
  std::vector<std::string> listed;
  const int activity = activityWindowsDuring([&] {
    window.enableNotification();
    window.initializePart();
    window.setFocus();
    // Has to be registered before showModally(), which does not return until the window ends. The
    // action reads the list, picks index 1, the second entry, and clicks OK, which lets the modal
    // run return.
    kytedit_test::whenModalBox([&](QWidget* modal) {
      ASSERT_EQ(HWindow::windowFor(modal), &window);
      for (unsigned long i = 0; i < window.correspondentList().count(); ++i)
        listed.push_back(window.correspondentList().itemText(i).std());
      window.correspondentList().select(1);
      window.okButton().click();
    });
    window.showModally();
  });
  // The one request for the list brings up one activity window; neither selecting an entry nor OK
  // asks the server again.
  EXPECT_EQ(activity, 1);
  EXPECT_EQ(listed, (std::vector<std::string>{"SAMPBEBBXXX", "SAMPCHZZXXX", "SAMPDEFFXXX"}));
  EXPECT_TRUE(error.isEmpty()) << error.std();
  EXPECT_EQ(selected, HString("SAMPCHZZXXX"));
}

TEST_F(CorrespondentKythost, LookupsWithAnOwnerRunUnderTheActivityWindow) {
  // The runner gives lookups the owner for their activity window. It is handed over twice: through
  // the processing object for calls made from there, and directly to getElement().
  KytEditActivityWindowRunner runner(owner_.get());
  processing_.window_ = &runner;
  HString errorText;
  KytMCorrespondent* bank = nullptr;
  EXPECT_EQ(activityWindowsDuring([&] {
              // The anchor list is passed along as well, and the result is a plain pointer the
              // test does not delete. One activity window shows that the lookup went to the
              // server.
              bank = correspondentListOf(anchors_).getElement("SAMPBEBBXXX", server_.get(), errorText, &anchors_,
                                                              processing_.handle(), &runner, 0);
            }),
            1);
  ASSERT_NE(bank, nullptr) << errorText.std();
  EXPECT_EQ(bank->isOk(), 1);

  KytAPICustomerMessageProcessing view(const_cast<KytAPIMessageProcessing*>(&processing_.handle()));
  HString output;
  EXPECT_EQ(activityWindowsDuring([&] {
              // The same server exit is called directly, without the anchor list. The code SAMPD
              // narrows the three sample BICs to SAMPDEFFXXX, so the reply is a single entry
              // closed by the byte FF.
              view.executeUserExitOnServer("qor2lux", "AccessBicCodes", ":REQTYP:LIST:CODE:SAMPD", output,
                                           "Listing");
            }),
            1);
  EXPECT_EQ(output.std(), ":RC:00:ADDRESS::BIC:SAMPDEFFXXX:NAME:SAMPLE BANK GERMANY"
                          ":BRANCH:FRANKFURT:CITY:FRANKFURT AM MAIN\xFF");
}

} // namespace
