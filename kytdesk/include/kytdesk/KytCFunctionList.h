// The desktop's controller after sign-on: it loads the connection's rules into the shared rules
// section, keeps the title lists of the message types the host allows the user, opens the
// function list window, compares the host's tables signature and the customer exit library with
// the loaded rules, and asks for the sign-off once the window is to close.
#pragma once

#include <kytdesk/KytCBaseFactories.h>
#include <kytdesk/KytCFunctionListView.h>
#include <kytdesk/KytCServerDescription.h>

#include <kytdata/MessageTitleList.h>
#include <loomkit/HKzDataTypePart.h>
#include <loomkit/HKzVariable.h>
#include <loomkit/HObserver.h>

#include <memory>
#include <vector>

class HException;
class HFrameWindow;
class KytAPIMPUserExitAnchorList;
class KytCFunctionList;
class KytCMessageBox;

// Makes the function list window with the controller's user, server, owning window and profile.
class KYT_EXPORT KytCFunctionListFunctionListViewFactoryFactory : public HStandardNotifier {
public:
  static const HNotificationId newObjectCreatedId;
  static constexpr unsigned long windowId = 12400;
  static constexpr unsigned long helpId = 1300;

  // Reads the controller's user, server, owning window and profile when it creates.
  explicit KytCFunctionListFunctionListViewFactoryFactory(KytCFunctionList& self) : self_(self) {}
  // The window (it deletes itself with its frame), announced with it as data.
  KytCFunctionListView* create();

private:
  KytCFunctionList& self_;
};

class KYT_EXPORT KytCFunctionList : public HKzPart, public HObserver {
public:
  static const HNotificationId readyId;
  static const HNotificationId ProfileId;
  static const HNotificationId ServerId;
  static const HNotificationId UserId;
  static const HNotificationId OwningWindowId;
  static const HNotificationId activeFunctionsId;
  static const HNotificationId TerminationRequestedValueTrueEvent;
  static const HNotificationId functionListViewCloseFunctionList;
  static const HNotificationId ServerDescriptionId;
  static const HNotificationId visibleId;
  static constexpr const char* classId = "KytCFunctionList";
  // The customer exit library's identification entry.
  static constexpr const char* libraryIdEntry = "KytXUserGetLibraryId";

  // Loads the rules (init); an exception leaves no controller.
  KytCFunctionList(KytAPIUser* user, KytAPIServer* server, KytCProfile* profile, HFrameWindow* owningWindow);
  ~KytCFunctionList() override;
  KytCFunctionList(const KytCFunctionList&) = delete;
  KytCFunctionList& operator=(const KytCFunctionList&) = delete;

  // The client base's function list factory makes this controller from now on.
  static void install();
  // The tables directory under the installation directory given.
  static HString tablesDirectory(const HString& installation);

  KytCFunctionList& initializePart() override;
  virtual KytCServerDescription ServerDescription() const { return description_; }
  virtual KytCFunctionList& setServerDescription(const KytCServerDescription& description);
  virtual KytCFunctionList& processUserAction();
  virtual KytCFunctionList& processActiveFunctionsModified();
  virtual KytCFunctionList& initiateCheckTableSignature();
  virtual KytCFunctionList& initializeEnvironment();
  virtual KytCFunctionList& handleCheckTableSignatureComplete();
  virtual KytCFunctionList& handleCheckServerComplete();
  virtual KytCFunctionList& handleFunctionListViewVisible();
  virtual KytCFunctionList& init();
  virtual KytCFunctionList& term();
  virtual KytCFunctionList& initializeWorkingStorage();

  void* workingStorage() const { return workingStorage_; }
  const DMessageApplicationList& applicationList() const { return applications_; }
  KytAPIMPUserExitAnchorList* anchorList() const { return anchors_.get(); }
  KytCFunctionListView* functionListView() const { return view_.target(); }
  KytCMessageBox* messageBox() const { return messageBox_.target(); }
  bool isSignatureFree() const { return signatureFree_; }
  bool isTerminationRequested() const { return terminationRequested_.value(); }
  bool isCloseRequested() const { return closeRequested_.value(); }
  std::size_t activeFunctionCount() const { return activeFunctions_.size(); }
  KytAPIServer* server() const { return server_.target(); }
  KytAPIUser* user() const { return user_.target(); }
  KytCProfile* profile() const { return profile_.target(); }
  HFrameWindow* owningWindow() const { return owningWindow_.target(); }
  unsigned long instanceNumber() const { return instanceNumber_; }

  // The window is ending: the controller forgets it.
  void functionListViewEnded(KytCFunctionListView* view);

  HObserver& dispatchNotificationEvent(const HNotificationEvent& event) override;

private:
  // Shows the error in the message box; a communication error ends the application.
  void showSignatureError(const std::exception_ptr& error, bool stopOnAny);

  HKzVariablePartPointer<KytCProfile*> profile_;
  HKzVariablePartPointer<KytAPIServer*> server_;
  HKzVariablePartPointer<KytAPIUser*> user_;
  HKzVariablePartPointer<HFrameWindow*> owningWindow_;
  KytCFunctionListFunctionListViewFactoryFactory viewFactory_;
  HKzVariablePartPointer<KytCFunctionListView*> view_;
  // The opened functions; opening them comes with the function windows.
  std::vector<std::unique_ptr<HStandardNotifier>> activeFunctions_;
  HKzBooleanPart terminationRequested_;
  HKzBooleanPart closeRequested_;
  HKzVariableClassPointer<KytCMessageBox*> messageBox_;
  std::unique_ptr<KytCMessageBox> ownMessageBox_;
  void* workingStorage_ = nullptr;
  DMessageApplicationList applications_;
  std::unique_ptr<KytAPIMPUserExitAnchorList> anchors_;
  unsigned long instanceNumber_ = 0;
  bool signatureFree_ = false;
  bool termed_ = false;
  KytCServerDescription description_;
  static unsigned long classCounter_;
};
