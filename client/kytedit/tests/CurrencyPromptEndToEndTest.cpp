// The currency prompt of the sample MT 103 in the real formatted editor, against the real server
// program over the loop-back connection with the sample seed: the prompt key on a currency lists
// the host's currencies with their names, and the one chosen is written into the field.
#include "SignedOnKythost.h"
#include "SampleEditorFixture.h"
#include "../../kytscreen/tests/ScreenFinders.h"

#include <kytedit/KytMWFormattedViewWindow.h>
#include <kytedit/KytMWPromptDialog.h>

#include <kytscreen/DControlEntryField.h>

#include <haldenui/HButtons.h>
#include <haldenui/HCnrCtl.h>
#include <haldenui/HWindowSystem.h>
#include <kytsvc/KytCProfileForFunction.h>

#include <testkit/EndedAnchorList.h>
#include <testkit/WindowTest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using kytedit_test::sampleMessage;

// The fixture takes the sample message from its text to a formatted view, and the test then works
// only on that view. Members are destroyed in reverse order, so the controller declared last goes
// before the window, profiles, queue and message it was given by pointer.
class CurrencyPromptKythost : public kytedit_test::SignedOnKythost {
protected:
  void SetUp() override {
    SignedOnKythost::SetUp();
    // An ASSERT that fails in the base set-up returns only from that function, so the failure has
    // to be checked again here.
    if (HasFatalFailure()) return;
    ASSERT_TRUE(sample_.loadError().isEmpty()) << sample_.loadError();
    const std::string text = sampleMessage();
    ASSERT_FALSE(text.empty());
    host_ = KytAPIMessage(HString(text), HString(), KytAPIItemList(), "SWIFTFIN", "SWIFTC1", "103");
    // The frame is a member of the fixture, so closing it must not delete it.
    owner_.setDestroyOnClose(false);
    profile_.enableNotification();
    controller_ = std::make_unique<kytedit_test::StartedController>();
    controller_->initializePart();
    controller_->setProfile(&profile_);
    controller_->setProfileForFunction(&forFunction_);
    controller_->setOwningWindow(&owner_);
    queue_.add("KytMQEdit");
    controller_->setQueueRelatedData(&queue_);
    controller_->setMessage(&host_);
    auto* processing =
        new KytAPIMessageProcessing(sample_.storage(), server_.get(), user_.get(), &anchors_);
    processing->setQueueRelatedData(&queue_);
    controller_->adopt(processing);
    controller_->setRequestType(KytMAPI::RequestEdit);
    // The profiles, owner, queue, message, processing and request type are all in place before the
    // mapping; a result other than 1 ends the set-up with the controller's own text.
    ASSERT_EQ(controller_->mapMessageFromNet(nullptr), 1) << controller_->formattingErrorMessage();
    controller_->enableOpenFormattedView(1);
    ASSERT_NE(controller_->formattedViewAvailable(), nullptr);
  }
  void TearDown() override {
    // The controller goes first, while everything it points to still exists. TearDown also runs
    // after a failed SetUp, when the pointer may be null, and reset() accepts that.
    controller_.reset();
    anchors_.terminateAnchorList();
    testkit::processPending();
    SignedOnKythost::TearDown();
  }
  // The entry of the value date's currency: the field's data entry of subfield 2.
  DScreenEntryField* currencyEntry() {
    KytMAPI* body = controller_->messagePartData("KytMPBody");
    // A missing body or a root of another type leaves root null, then field null, and the loop
    // below does not run, so the caller gets nullptr.
    auto* root =
        body ? dynamic_cast<DScreenMessageRoot*>(body->messageData()->screenMessage()) : nullptr;
    DScreenField* field = root ? topField(root, "SW32") : nullptr;
    for (unsigned long i = 1; field && i <= field->children()->numberOfElements(); ++i)
      if (auto* e = dynamic_cast<DScreenEntryField*>(field->children()->elementAtPosition(i)))
        if (e->definition()->itemKind() != 0 && e->fieldReference().subfield() == "2") return e;
    return nullptr;
  }

  SamplePart sample_;
  testkit::EndedAnchorList anchors_;
  HFrameWindow owner_{100, HWindowSystem::desktopWindow(), nullptr};
  KytCProfile profile_{nullptr, nullptr};
  KytCProfileForFunction forFunction_;
  HSet<HString> queue_;
  KytAPIMessage host_{"", "", KytAPIItemList(), "", "", ""};
  std::unique_ptr<kytedit_test::StartedController> controller_;
};

TEST_F(CurrencyPromptKythost, ThePromptOfACurrencyListsTheHostsCurrenciesAndWritesTheChosenOne) {
  DScreenEntryField* entry = currencyEntry();
  ASSERT_NE(entry, nullptr);
  // The sample starts with EUR, so a JPY found at the end can only have come from the prompt.
  ASSERT_EQ(entry->control()->text(), "EUR");
  entry->setFocus();
  std::vector<std::string> listed;
  // The callback is set up before prompt() because the dialog is modal. The second function picks
  // out the activity window, which the first could not handle: its cast to the prompt dialog would
  // give null.
  testkit::whenModal(
      [&](QWidget* modal) {
        auto* dialog = dynamic_cast<KytMWPromptDialog*>(HWindow::windowFor(modal));
        ASSERT_NE(dialog, nullptr);
        HCnrObj* chosen = nullptr;
        for (HCnrObj* object : dialog->list().objects()) {
          listed.push_back(object->text(0).std() + "|" + object->text(1).std());
          if (object->text(0) == "JPY") chosen = object;
        }
        ASSERT_NE(chosen, nullptr);
        dialog->list().select(chosen);
        dialog->okButton().click();
      },
      [](QWidget* modal) {
        return dynamic_cast<KytMuxActivityWindow*>(HWindow::windowFor(modal)) != nullptr;
      });
  entry->prompt();
  testkit::processPending();
  // The host knows the currencies of ISO 4217, each listed with its name in the order of codes.
  EXPECT_GT(listed.size(), 150u);
  // Each row starts with its code, as in "JPY|Yen", so sorting the joined strings checks the order
  // of the codes.
  EXPECT_TRUE(std::is_sorted(listed.begin(), listed.end()));
  for (const char* known : {"CHF|Swiss franc", "EUR|Euro", "GBP|Pound sterling", "JPY|Yen", "USD|US dollar"})
    EXPECT_NE(std::find(listed.begin(), listed.end(), known), listed.end()) << known;
  // The entry is looked up afresh, so the check does not depend on the old pointer outliving the
  // write.
  DScreenEntryField* after = currencyEntry();
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after->control()->text(), "JPY");
}

} // namespace
