// A controller whose operations of the later parts record that they ran, and recording windows
// for the selection dialog and the text view, all writing into one log.
#pragma once

#include <kytedit/KytMWMessageProcessingController.h>

#include <haldenui/HFrameWindow.h>
#include <haldenui/HWindowSystem.h>
#include <kytsvc/KytCProfile.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kytedit_test {

using Log = std::vector<std::string>;

// The overridden operations only write a log entry and do not call the base class. A test can thus
// see that and in which order the remaining controller code calls them, without their effects.
class RecordingController : public KytMWMessageProcessingController {
public:
  RecordingController(Log& log, const KytMWWindowMakers& windows) : KytMWMessageProcessingController(windows), log_(log) {}
  void returnToCaller() override { log_.push_back("returnToCaller"); }
  void buildFormattedView(const HString& part) override {
    log_.push_back("buildFormattedView " + std::string(part.c_str()));
  }
  void buildEnvelopesFormattedView() override { log_.push_back("buildEnvelopesFormattedView"); }
  void closeCurrentView() override { log_.push_back("closeCurrentView"); }
  void handleMinimizeEvents(HFrameWindow* window) override {
    // A null window is logged as 0, so the entry shows whether a window was passed.
    log_.push_back("handleMinimizeEvents " + std::to_string(window ? window->id() : 0));
  }
  void finishCreateFromGivenTemplate() override { log_.push_back("finishCreateFromGivenTemplate"); }
  void setMessageProcessingAPIMessagePartWindow(const HString& part, HFrameWindow* window) override {
    log_.push_back("register " + std::string(part.c_str()) + " " + std::to_string(window ? window->id() : 0));
  }
  // Fixed values, so the entries in which the text view logs its type, category and home LT can be
  // foretold.
  HString messageType() const override { return "103"; }
  HString messageCategory() const override { return "1"; }
  HString messageHomeLT() const override { return "BANKDEFFXXX"; }

private:
  // A reference to the fixture's log, which must outlive the controller.
  Log& log_;
};

// The parts both recording windows share: the frame and the calls of the controller.
template <typename Interface> class RecordingWindow : public HFrameWindow, public Interface {
public:
  // With destroying on close switched off, closing the frame leaves the object alive. The "delete"
  // entry therefore marks an explicit deletion and tells it apart from a mere close.
  RecordingWindow(Log& log, unsigned long id, HWindow* parent, HWindow* owner)
      : HFrameWindow(id, parent, owner), log_(log) {
    setDestroyOnClose(false);
    log_.push_back("create " + std::to_string(id));
  }
  ~RecordingWindow() override { log_.push_back("delete " + std::to_string(id())); }
  HFrameWindow& frame() override { return *this; }
  RecordingWindow& initializePart() override {
    log_.push_back("initializePart");
    return *this;
  }
  // The three setters keep their pointers instead of logging, so tests compare the members; these
  // calls leave no trace in the order of the log.
  void setMessageProcessingController(KytMWMessageProcessingController* c) override { controller = c; }
  void setProfile(KytCProfile* p) override { profile = p; }
  void setProfileForFunction(KytCProfileForFunction* p) override { profileForFunction = p; }
  void initializeWindow() override { log_.push_back("initializeWindow"); }

  // Null until the controller has set them, and not owned by the window.
  KytMWMessageProcessingController* controller = nullptr;
  KytCProfile* profile = nullptr;
  KytCProfileForFunction* profileForFunction = nullptr;

protected:
  Log& log_;
};

class RecordingSelectionDialog : public RecordingWindow<KytMWControllerSelectionDialog> {
public:
  using RecordingWindow::RecordingWindow;
  void setTitleText(const HString& text) override { log_.push_back("setTitleText " + std::string(text.c_str())); }
  void addOrRemoveInfoArea() override { log_.push_back("addOrRemoveInfoArea"); }
  void enableUserActionProcessing(int on) override {
    log_.push_back("enableUserActionProcessing " + std::to_string(on));
  }
  // No event loop runs: the call returns at once, or as soon as onModal has. The entry is written
  // first, so whatever onModal causes stands after it in the log.
  void runModally() override {
    log_.push_back("runModally");
    if (onModal)
      onModal();
  }
  void clearBasePart() override { log_.push_back("clearBasePart"); }

  // What the user does while the dialog runs.
  std::function<void()> onModal;
};

class RecordingTextView : public RecordingWindow<KytMWControllerTextView> {
public:
  using RecordingWindow::RecordingWindow;
  void setMessageType(const HString& v) override { log_.push_back("setMessageType " + std::string(v.c_str())); }
  void setMessageCategory(const HString& v) override {
    log_.push_back("setMessageCategory " + std::string(v.c_str()));
  }
  void setMessageHomeLT(const HString& v) override { log_.push_back("setMessageHomeLT " + std::string(v.c_str())); }
  // Logged without looking at any error, so the entry proves the call and not that an error was
  // there.
  void checkErrorMessage() override { log_.push_back("checkErrorMessage"); }
};

// The controllers of the fixture make the recording selection dialog and text view, or whatever
// a test puts in selectionMaker and textViewMaker.
class ControllerTest : public ::testing::Test {
protected:
  ControllerTest() {
    // Notes the parent and owner that the controller passes. Both lists grow together, so equal
    // indexes belong to the same window.
    selectionMaker = [this](unsigned long id, HWindow* parent, HWindow* owner) -> KytMWControllerWindow* {
      parents.push_back(parent);
      owners.push_back(owner);
      return new RecordingSelectionDialog(log, id, parent, owner);
    };
    textViewMaker = [this](unsigned long id, HWindow* parent, HWindow* owner) -> KytMWControllerWindow* {
      parents.push_back(parent);
      owners.push_back(owner);
      return new RecordingTextView(log, id, parent, owner);
    };
    // Goes through the member at the time of the call instead of copying the maker. A test can
    // therefore exchange selectionMaker or textViewMaker even after the controller has been made
    // with these windows.
    windows.selectMessageType = [this](unsigned long id, HWindow* parent, HWindow* owner) {
      return selectionMaker(id, parent, owner);
    };
    windows.textView = [this](unsigned long id, HWindow* parent, HWindow* owner) {
      return textViewMaker(id, parent, owner);
    };
    // Both frames are members of the fixture, so closing one must not delete it.
    owner.setDestroyOnClose(false);
    dialogOwner.setDestroyOnClose(false);
    profile.enableNotification();
  }
  // A controller as the desktop sets it up.
  std::unique_ptr<RecordingController> started() {
    // The caller owns the controller and has to let go of it before the fixture ends, because it
    // refers to the log, the profiles and the owner windows by address.
    auto controller = std::make_unique<RecordingController>(log, windows);
    controller->initializePart();
    controller->setProfile(&profile);
    controller->setProfileForFunction(&forFunction);
    controller->setOwningWindow(&owner);
    controller->setOwningWindowOfSelectMessageTypeDialog(&dialogOwner);
    controller->setTitleObjectText("Message 103");
    // The entries of the set-up are dropped, so a test's log begins with its own first call.
    log.clear();
    return controller;
  }

  // Declared first and so destroyed last, after the other members of the fixture.
  Log log;
  std::vector<HWindow*> parents, owners;
  HFrameWindow owner{100, HWindowSystem::desktopWindow(), nullptr};
  HFrameWindow dialogOwner{101, HWindowSystem::desktopWindow(), nullptr};
  KytCProfile profile{nullptr, nullptr};
  KytCProfileForFunction forFunction;
  KytMWControllerWindowMaker selectionMaker, textViewMaker;
  // What the fixture's controllers are made with.
  KytMWWindowMakers windows;
};

} // namespace kytedit_test
