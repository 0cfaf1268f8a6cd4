// The desktop's controller after sign-on: it loads the connection's rules into the shared rules
// section, keeps the title lists of the message types the host allows the user, opens the
// function list window, compares the host's tables signature and the customer exit library with
// the loaded rules, and asks for the sign-off once the window is to close.
#pragma once

#include <kytdesk/KytCActiveFunction.h>
#include <kytdesk/KytCBaseFactories.h>
#include <kytdesk/KytCFunctionListView.h>
#include <kytdesk/KytCServerDescription.h>

#include <kytcore/KytAPIFunctionListEntry.h>
#include <kytcore/KytAPIKeySearch.h>
#include <kytdata/MessageTitleList.h>
#include <loomkit/HKzDataTypePart.h>
#include <loomkit/HKzVariable.h>
#include <loomkit/HObserver.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class HException;
class HFrameWindow;
class KytAPIMPUserExitAnchorList;
class KytCFunction;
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

// Makes the controller of an opened function from the controller's function entries, key search
// items, id, description and execute-find flag.
class KYT_EXPORT KytCFunctionListFunctionFactoryFactory : public HStandardNotifier {
public:
  static const HNotificationId newObjectCreatedId;
  explicit KytCFunctionListFunctionFactoryFactory(KytCFunctionList& self) : self_(self) {}
  KytCFunction* create();

private:
  KytCFunctionList& self_;
};

// Makes the active function of the function just made, under the controller's function id.
class KYT_EXPORT KytCFunctionListActiveFunctionFactoryFactory : public HStandardNotifier {
public:
  static const HNotificationId newObjectCreatedId;
  explicit KytCFunctionListActiveFunctionFactoryFactory(KytCFunctionList& self) : self_(self) {}
  KytCActiveFunction* create();

private:
  KytCFunctionList& self_;
};

class KytCFunctionFind;

// Makes the find dialog over the controller's function entries, with its key search items,
// description and execute-find flag; the controller then runs it modally.
class KYT_EXPORT KytCFunctionListFunctionFindFactoryFactory : public HStandardNotifier {
public:
  static const HNotificationId newObjectCreatedId;
  static constexpr unsigned long windowId = 12700;
  static constexpr unsigned long helpId = 1500;
  explicit KytCFunctionListFunctionFindFactoryFactory(KytCFunctionList& self) : self_(self) {}
  KytCFunctionFind* create();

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

  // The tables directory under the installation directory given.
  static HString tablesDirectory(const HString& installation);

  KytCFunctionList& initializePart() override;
  virtual KytCServerDescription ServerDescription() const { return description_; }
  virtual KytCFunctionList& setServerDescription(const KytCServerDescription& description);
  virtual KytCFunctionList& processUserAction();
  virtual KytCFunctionList& processActiveFunctionsModified();
  // An opened, valid function of the entry's id is brought forward: true.
  virtual bool isFunctionStarted(const KytAPIFunctionListEntry* entry);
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
  KytCActiveFunctionSequence& activeFunctions() { return activeFunctions_; }
  const KytAPIListOfFunctionEntries& functionEntries() const { return functionEntries_; }
  KytAPIListOfKeySearchItems& keySearchItems() { return keySearchItems_; }
  HKzStringPart& functionIdPart() { return functionId_; }
  HKzStringPart& functionDescriptionPart() { return functionDescription_; }
  HKzBooleanPart& executeFindPart() { return executeFind_; }
  unsigned long findCounter() const { return findCounter_; }
  KytCFunction* function() const { return function_.target(); }
  KytAPIServer* server() const { return server_.target(); }
  KytAPIUser* user() const { return user_.target(); }
  KytCProfile* profile() const { return profile_.target(); }
  HFrameWindow* owningWindow() const { return owningWindow_.target(); }
  unsigned long instanceNumber() const { return instanceNumber_; }

  // The window is ending: the controller forgets it.
  void functionListViewEnded(KytCFunctionListView* view);

  HObserver& dispatchNotificationEvent(const HNotificationEvent& event) override;

private:
  friend class KytCFunctionListFunctionFactoryFactory;
  friend class KytCFunctionListActiveFunctionFactoryFactory;
  friend class KytCFunctionListFunctionFindFactoryFactory;
  // Shows the error in the message box; a communication error ends the application, a refused
  // tables signature never does.
  void showSignatureError(const std::exception_ptr& error, bool stopOnAny);
  // Shows the error of opening a function; a communication error ends the application.
  void showOpenError(const std::exception_ptr& error);
  // The container objects an action applies to.
  std::vector<HCnrObj*> chosenFunctions(std::uint8_t action);
  void openFunctions(const std::vector<HCnrObj*>& chosen);
  void findInFunctions(const std::vector<HCnrObj*>& chosen);
  // The new find dialog takes the focus and runs modally; it sets the key search items, the
  // description and the execute-find flag.
  void runFindDialog(KytCFunctionFind* dialog);
  // Makes the function and its active function from the parts as they are, and hands it the
  // shared rules objects.
  void startFunction();
  void eachChosenActive(const std::vector<HCnrObj*>& chosen, const std::function<void(KytCActiveFunction&)>& act);
  // Deletes the active function and takes it out of the sequence.
  void removeActiveFunction(KytCActiveFunction* active);

  HKzVariablePartPointer<KytCProfile*> profile_;
  HKzVariablePartPointer<KytAPIServer*> server_;
  HKzVariablePartPointer<KytAPIUser*> user_;
  HKzVariablePartPointer<HFrameWindow*> owningWindow_;
  KytCFunctionListFunctionListViewFactoryFactory viewFactory_;
  HKzVariablePartPointer<KytCFunctionListView*> view_;
  KytCFunctionListFunctionFactoryFactory functionFactory_;
  HKzVariablePartPointer<KytCFunction*> function_;
  KytCFunctionListActiveFunctionFactoryFactory activeFunctionFactory_;
  KytCFunctionListFunctionFindFactoryFactory findFactory_;
  // The opened functions, owned.
  KytCActiveFunctionSequence activeFunctions_;
  KytAPIListOfFunctionEntries functionEntries_;
  KytAPIListOfKeySearchItems keySearchItems_;
  HKzStringPart functionId_;
  HKzStringPart functionDescription_;
  HKzBooleanPart executeFind_;
  unsigned long findCounter_ = 0;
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
