// The text view over a controller that scripts the message and records what the view asks of
// it, with a profile and the texts of the boxes the view shows.
#pragma once

#include "EditorDialogFixture.h"

#include <kytedit/KytMWMessageProcessingController.h>
#include <kytedit/KytMWTextViewWindow.h>

#include <haldenui/HClipboard.h>
#include <haldenui/HMultiLineEdit.h>
#include <kytprim/Literals.h>
#include <kytsvc/KytCProfile.h>
#include <kytsvc/KytCProfileForFunction.h>
#include <loomkit/HStandardNotifier.h>

#include <set>

namespace kytedit_test {

// Tests script this controller through its public fields and read back log, where requests such as
// setBody or lockMessageWindows add one line each in call order. Queries answer from the fields at
// the moment of the call, so a test can change them before the window opens or between two steps.
// Tests compare log with whole sequences, so a new entry or a changed wording here alters their
// expected lists. textViewGone and initializeEnvelopeMenuList leave no entry.
class ScriptedTextViewController : public KytMWTextViewController {
public:
  HStandardNotifier& notifier() override { return notifier_; }
  HString titleObjectText() const override { return "MT 103 REF1"; }
  HString titleViewText() const override { return "Edit"; }
  bool hasKey(const HString& key) const override { return keys.count(key.std()) > 0; }
  HString body() const override { return messageBody; }
  void setBody(const HString& b) override {
    log.push_back("setBody " + b.std());
    messageBody = b;
  }
  bool hasEnvelopes() const override { return envelopes; }
  HString formattingErrorMessage() const override { return error; }
  unsigned long mappingErrorOffset() const override { return errorOffset; }
  // The scripted outcome replaces error on each call: an empty mapFailure clears an earlier error
  // and returns 1, any other text becomes the error and returns 0. A test thus scripts a failure
  // and then a success by changing mapFailure alone.
  int mapBodyFromNet(HFrameWindow*) override {
    log.push_back("mapBodyFromNet");
    error = mapFailure;
    return mapFailure.isEmpty() ? 1 : 0;
  }
  int mapBodyToNet(unsigned long position, HFrameWindow*) override {
    log.push_back("mapBodyToNet " + std::to_string(position));
    return 1;
  }
  void selectBodyLayout(unsigned long position) override { log.push_back("layout " + std::to_string(position)); }
  HString messageType() const override { return type; }
  HString messageCategory() const override { return category; }
  HString messageHomeLT() const override { return homeLT; }
  void setUserAction(int action) override { log.push_back("action " + std::to_string(action)); }
  int isMessageChanged() const override { return changed; }
  int isMessageBodyChanged(HFrameWindow*) override { return bodyChanged; }
  void enableMessageChanged(const HString& part, int c, int byOperator) override {
    log.push_back("changed " + part.std() + " " + std::to_string(c) + " " + std::to_string(byOperator));
  }
  void enableMessageBodyViewClosing(int closing) override { log.push_back("closing " + std::to_string(closing)); }
  int closeDependentWindows() override { return dependentsClose; }
  void lockMessageWindows(int lock) override { log.push_back("lock " + std::to_string(lock)); }
  void enableTextViewClosed(int) override { log.push_back("textViewClosed"); }
  void textViewGone() override {}
  void enableAutomaticPopupOfCommentAfterReject(int on) override { log.push_back("comment " + std::to_string(on)); }
  bool showZantoDataViewWindow() override { return false; }
  void showZantoRelatedData() override { log.push_back("relatedData"); }
  void showEnvelopes() override { log.push_back("envelopes"); }
  void deleteFormattedView() override { log.push_back("deleteFormattedView"); }
  void initializeEnvelopeMenuList() override {}
  std::vector<KytMWTextViewEnvelopeEntry> envelopeMenuList() const override { return entries; }
  bool isEnvelopeActionsEnabled() const override { return envelopeActions; }
  bool containsEnvelope(const HString& id) const override { return contained.count(id.std()) > 0; }
  void addEnvelope(const HString& id) override {
    log.push_back("add " + id.std());
    contained.insert(id.std());
  }
  void removeEnvelope(const HString& id) override {
    log.push_back("remove " + id.std());
    contained.erase(id.std());
  }
  // Follows contained, so addEnvelope and removeEnvelope change this answer without a further step
  // in the test.
  bool hasEnvelopePages() const override { return !contained.empty(); }

  // Notification is switched on from the start, before a window is attached or raise is called.
  ScriptedTextViewController() { notifier_.enableNotification(); }
  void raise(HNotificationId id) { notifier_.notifyObservers(id); }

  std::set<std::string> keys{"KytMQEdit", "KytMActReject"};
  HString messageBody = ":20:REF1\r\n:23B:CRED\r\n";
  // error is what the view finds when it opens; mapFailure becomes error only at the next
  // mapBodyFromNet.
  HString error, mapFailure;
  unsigned long errorOffset = 0;
  HString type = "103", category = "SWIFTC1", homeLT;
  int changed = 0, bodyChanged = 0, dependentsClose = 1;
  bool envelopes = false, envelopeActions = true;
  std::vector<KytMWTextViewEnvelopeEntry> entries;
  std::set<std::string> contained;
  std::vector<std::string> log;

private:
  HStandardNotifier notifier_;
};

class TextViewTest : public DialogOwnerTest {
protected:
  void SetUp() override {
    DialogOwnerTest::SetUp();
    // The clipboard outlives a single test, and the paste item depends on it, so each test starts
    // with it empty.
    HClipboard().empty();
  }
  void TearDown() override {
    // The window goes first, while the controller and the profiles it was given by pointer still
    // exist. A test that deletes the window itself must set window_ to null or open another one,
    // or it would be deleted twice here.
    delete window_;
    window_ = nullptr;
    testkit::processPending();
    DialogOwnerTest::TearDown();
  }
  // The window made, wired and filled as the controller does it.
  KytMWTextViewWindow& open() {
    // An earlier window is not deleted here; the pointer is simply replaced, so a test that opens
    // several deletes each one first.
    window_ = new KytMWTextViewWindow(11200, HWindowSystem::desktopWindow(), owner_.get());
    window_->enable();
    window_->enableNotification();
    window_->initializePart();
    window_->setTextViewController(&controller_);
    window_->setProfile(&profile_);
    window_->setProfileForFunction(&profileForFunction_);
    // Type, category and home LT are recorded at opening. A test that changes controller_.type
    // afterwards makes the two differ, which is what the check on switching back compares.
    window_->setMessageType(controller_.type);
    window_->setMessageCategory(controller_.category);
    window_->setMessageHomeLT(recordedHomeLT_);
    window_->initializeWindow();
    // Fills the text from the controller, and shows the error area if error was set before open.
    window_->checkErrorMessage();
    window_->show();
    testkit::processPending();
    return *window_;
  }
  HMultiLineEdit& text() const { return window_->messageTextArea(); }
  static std::string euText(int number) { return getErrorMessage("kytmpeu_", number).std(); }

  ScriptedTextViewController controller_;
  KytCProfile profile_{nullptr, nullptr};
  KytCProfileForFunction profileForFunction_;
  // Empty unless a test sets it before open; the switch back then accepts whatever home LT the
  // controller reports.
  HString recordedHomeLT_;
  KytMWTextViewWindow* window_ = nullptr;
};

} // namespace kytedit_test
