// The user profile: every user and workstation setting of the client, each an attribute that
// announces its changes, kept in a profile file that the registry value "Profile path" names.
// The file holds one sign-on section ("!Signon!"), read before the user signs on, and one user
// section per destination and user. When the file has no usable place the profile asks the user
// for one with the profile location dialog.
#pragma once

#include <kytsvc/KytCProfileCustomColor.h>
#include <kytsvc/KytCProfileCustomKey.h>
#include <kytsvc/KytCProfileForFunction.h>

#include <haldenui/HFont.h>
#include <haldenui/HFrameWindow.h>
#include <haldenui/HGeometry.h>
#include <haldenui/HToolBar.h>
#include <loomkit/HKzDataTypePart.h>
#include <loomkit/HKzVariable.h>

#include <halden/HString.h>

#include <cstdint>
#include <map>
#include <memory>

class HException;
class HPrintSpooler;
class HWindow;
class KytAPIProfile;
class KytCMessageBox;
class KytCProfile;
class KytCProfileLocationView;
class KytCProfileView;

// Makes the profile location dialog for the profile that its profile variable points to.
class KYT_EXPORT KytCProfileProfileLocationViewFactoryFactory : public HKzFactoryPart {
public:
  static const HNotificationId readyId;
  static const HNotificationId newObjectCreatedId;

  explicit KytCProfileProfileLocationViewFactoryFactory(unsigned long windowId);
  KytCProfileProfileLocationViewFactoryFactory& setProfileVariable(
      HKzVariablePartPointer<KytCProfile*>* profile);
  unsigned long windowId() const { return windowId_; }
  // The dialog, announced with newObjectCreatedId; it deletes itself when it closes.
  KytCProfileLocationView* create();

private:
  unsigned long windowId_;
  HKzVariablePartPointer<KytCProfile*>* profile_ = nullptr;
};

// Makes the settings notebook for the profile that its profile variable points to, owned by the
// owner window variable's target, in the local mode that the indicator variable's target tells.
class KYT_EXPORT KytCProfileProfileViewFactoryFactory : public HKzFactoryPart {
public:
  static const HNotificationId readyId;
  static const HNotificationId newObjectCreatedId;

  // spooler: what the notebook's printer page asks; null for the system's.
  explicit KytCProfileProfileViewFactoryFactory(unsigned long windowId, HPrintSpooler* spooler = nullptr);
  KytCProfileProfileViewFactoryFactory& setProfileVariable(HKzVariablePartPointer<KytCProfile*>* profile);
  KytCProfileProfileViewFactoryFactory& setOwnerVariable(HKzVariablePartPointer<HWindow*>* owner);
  KytCProfileProfileViewFactoryFactory& setLocalIndicatorVariable(
      HKzVariablePartPointer<HKzBooleanPart*>* localIndicator);
  unsigned long windowId() const { return windowId_; }
  // The notebook, announced with newObjectCreatedId; it deletes itself when it closes.
  KytCProfileView* create();

private:
  unsigned long windowId_;
  HKzVariablePartPointer<KytCProfile*>* profile_ = nullptr;
  HKzVariablePartPointer<HWindow*>* owner_ = nullptr;
  HKzVariablePartPointer<HKzBooleanPart*>* localIndicator_ = nullptr;
  HPrintSpooler* spooler_;
};

// Flags: getter is + Name, setter enable + Name, event name + "Id".
#define KYTC_PROFILE_FLAGS(X)                                                                    \
  X(ShowTitleServer, showTitleServer)                                                            \
  X(ShowTitleUserid, showTitleUserid)                                                            \
  X(ShowFlyoverShort, showFlyoverShort)                                                          \
  X(ShowFlyoverLong, showFlyoverLong)                                                            \
  X(SortAscending, sortAscending)                                                                \
  X(ClientEuiTrace, clientEuiTrace)                                                              \
  X(MpEuiTrace, mpEuiTrace)                                                                      \
  X(ApiTrace, apiTrace)                                                                          \
  X(DataStreamTrace, dataStreamTrace)                                                            \
  X(ServerTrace, serverTrace)                                                                    \
  X(ShowToolbarGraphic, showToolbarGraphic)                                                      \
  X(ShowToolbarText, showToolbarText)                                                            \
  X(SaveSettings, saveSettings)                                                                  \
  X(PrinterOption, printerOption)                                                                \
  X(ConfirmOnOKLeave, confirmOnOKLeave)                                                          \
  X(ConfirmOnOKRestore, confirmOnOKRestore)                                                      \
  X(ConfirmOnCancelLeave, confirmOnCancelLeave)                                                  \
  X(PopUpCheckingErrorsOnAccept, popUpCheckingErrorsOnAccept)                                    \
  X(PopUpCheckingErrorsOnRouteToTelex, popUpCheckingErrorsOnRouteToTelex)                        \
  X(DisplayOnlyFieldsWithDataMsgAuthorize, displayOnlyFieldsWithDataMsgAuthorize)                \
  X(DisplayOnlyFieldsWithDataMsgCreate, displayOnlyFieldsWithDataMsgCreate)                      \
  X(DisplayOnlyFieldsWithDataMsgDispatch, displayOnlyFieldsWithDataMsgDispatch)                  \
  X(DisplayOnlyFieldsWithDataMsgDisplay, displayOnlyFieldsWithDataMsgDisplay)                    \
  X(DisplayOnlyFieldsWithDataMsgEdit, displayOnlyFieldsWithDataMsgEdit)                          \
  X(DisplayOnlyFieldsWithDataMsgRetype, displayOnlyFieldsWithDataMsgRetype)                      \
  X(DisplayOnlyFieldsWithDataTmpDisplay, displayOnlyFieldsWithDataTmpDisplay)                    \
  X(DisplayOnlyFieldsWithDataTmpEdit, displayOnlyFieldsWithDataTmpEdit)                          \
  X(DisplayCollapsedMsgAuthorize, displayCollapsedMsgAuthorize)                                  \
  X(DisplayCollapsedMsgCreate, displayCollapsedMsgCreate)                                        \
  X(DisplayCollapsedMsgDispatch, displayCollapsedMsgDispatch)                                    \
  X(DisplayCollapsedMsgDisplay, displayCollapsedMsgDisplay)                                      \
  X(DisplayCollapsedMsgEdit, displayCollapsedMsgEdit)                                            \
  X(DisplayCollapsedMsgRetype, displayCollapsedMsgRetype)                                        \
  X(DisplayCollapsedTmpDisplay, displayCollapsedTmpDisplay)                                      \
  X(DisplayCollapsedTmpEdit, displayCollapsedTmpEdit)

// Other attributes: type, getter, setter set + Name, event getter + "Id".
#define KYTC_PROFILE_VALUES(X)                                                                   \
  X(long, printLinesPerPage, PrintLinesPerPage)                                                  \
  X(HString, profilePrefix, ProfilePrefix)                                                       \
  X(HRectangle, flvPos, FlvPos)                                                                  \
  X(HString, defaultUserid, DefaultUserid)                                                       \
  X(long, defaultServerIndex, DefaultServerIndex)                                                \
  X(HString, defaultCnvSecurityUserid, DefaultCnvSecurityUserid)                                 \
  X(HFont, mpMonoFont, MpMonoFont)                                                               \
  X(HFont, standardFont, StandardFont)                                                           \
  X(HFont, statusFont, StatusFont)                                                               \
  X(HString, filterText, FilterText)                                                             \
  X(HFont, standardMonoFont, StandardMonoFont)                                                   \
  X(HToolBar::ButtonView, toolBarButtonView, ToolBarButtonView)                                  \
  X(HRectangle, ffPos, FfPos)                                                                    \
  X(HToolBar::Location, toolbarLocation, ToolbarLocation)                                        \
  X(HFont, printerFont, PrinterFont)                                                             \
  X(HRectangle, setPos, SetPos)                                                                  \
  X(HString, traceFile, TraceFile)                                                               \
  X(HString, printerQueue, PrinterQueue)                                                         \
  X(HString, printerProperties, PrinterProperties)                                               \
  X(HString, printerPrintedFileName, PrinterPrintedFileName)                                     \
  X(KytCProfile::CustomizableOptionForAutomaticOptionFill, optionForAutomaticOptionFill,         \
    OptionForAutomaticOptionFill)                                                                \
  X(KytCProfile::CustomizableOptionForPowerTyping, optionForPowerTyping, OptionForPowerTyping)   \
  X(KytCProfile::CustomizableOptionForRSDisplay, optionForRSDisplay, OptionForRSDisplay)         \
  X(KytCProfile::CustomizableOptionForScreenControlCheck, optionForScreenControlCheck,           \
    OptionForScreenControlCheck)

class KYT_EXPORT KytCProfile : public HKzPart, public HObserver {
public:
  using CustomKey = KytCProfileCustomKey;
  using CustomKeys = KytCProfileCustomKeys;
  using CustomKeyString = KytCProfileCustomKeyString;
  using CustomKeyStrings = KytCProfileCustomKeyStrings;
  using CustomColor = KytCProfileCustomColor;
  using CustomColors = KytCProfileCustomColors;
  // The formatted screen's options, by number (it gives them their meaning).
  using CustomizableOptionForAutomaticOptionFill = std::uint8_t;
  using CustomizableOptionForPowerTyping = std::uint8_t;
  using CustomizableOptionForRSDisplay = std::uint8_t;
  using CustomizableOptionForScreenControlCheck = std::uint8_t;
  // The per-function settings by exact function ID, in byte-wise order; the profile owns them.
  using ProfilesForFunctions = std::map<HString, std::unique_ptr<KytCProfileForFunction>>;

  static constexpr const char* classId = "KytCProfile";
  static constexpr const char* signonSection = "!Signon!";
  static constexpr unsigned long locationWindowId = 14700;
  static constexpr unsigned long viewWindowId = 12100;

  static const HNotificationId readyId;
  static const HNotificationId showEvent;
  static const HNotificationId OwningWindow;
  static const HNotificationId UserText;
  static const HNotificationId ServerApplicationText;
  static const HNotificationId TerminationRequested;
  static const HNotificationId LocalIndicator;

  // init runs here: the attributes hold their defaults from now on.
  // spooler: what the settings notebook's printer page asks; null for the system's.
  KytCProfile(HWindow* owner, HKzBooleanPart* localIndicator, HPrintSpooler* spooler = nullptr);
  ~KytCProfile() override;
  KytCProfile(const KytCProfile&) = delete;
  // Copies the settings through the setters, so that each change is announced and the trace
  // switches act; the per-function settings, the file name and the parts stay.
  KytCProfile& operator=(const KytCProfile& other);

  KytCProfile& initializePart() override;
  virtual void init();
  virtual void term();

#define KYTC_DECLARE_FLAG(Name, name)                                                            \
  virtual long is##Name() const;                                                                 \
  virtual KytCProfile& enable##Name(long on = 1);                                                \
  static const HNotificationId name##Id;
#define KYTC_DECLARE_VALUE(Type, name, Name)                                                     \
  virtual Type name() const;                                                                     \
  virtual KytCProfile& set##Name(const Type& value);                                             \
  static const HNotificationId name##Id;
  KYTC_PROFILE_FLAGS(KYTC_DECLARE_FLAG)
  KYTC_PROFILE_VALUES(KYTC_DECLARE_VALUE)
#undef KYTC_DECLARE_FLAG
#undef KYTC_DECLARE_VALUE

  // Same face, size and properties.
  static bool isFontEqual(const HFont& a, const HFont& b);

  virtual KytCProfile& save(int all);
  // Raises showEvent, which opens the settings notebook.
  virtual KytCProfile& show();
  virtual KytCProfile& getProfile();
  virtual KytCProfile& getSignonProfile();
  virtual KytCProfile& putSignonProfile();
  // Owned by the profile; made with its defaults for an ID it does not hold yet.
  virtual KytCProfileForFunction* getProfileForFunction(const HString& id);
  virtual KytCProfile& putStandardProfile(int all);
  virtual KytCProfile& putProfile(int all);

  virtual HColor customFgColorWithKey(const HString& name);
  virtual HColor customBgColorWithKey(const HString& name);
  virtual CustomKeyStrings& customKeyStrings();
  virtual CustomKeys& customKeys();
  virtual CustomKey customKeyWithKey(const HString& name);
  CustomColors& customColors();

  // The parts of the profile.
  HKzStringPart& serverApplicationTextPart() { return serverApplicationText_; }
  HKzStringPart& userTextPart() { return userText_; }
  HKzStringPart& pathTextPart() { return pathText_; }
  HKzBooleanPart& terminationRequestPart() { return terminationRequest_; }
  HKzVariablePartPointer<HWindow*>& owningWindowVariable() { return owningWindow_; }
  HKzVariablePartPointer<HKzBooleanPart*>& localIndicatorVariable() { return localIndicator_; }
  HKzVariablePartPointer<KytCProfile*>& profileVariable();
  // Holds the location dialog while it is open.
  HKzVariablePartPointer<HFrameWindow*>& locationViewVariable() { return locationView_; }
  KytCProfileProfileLocationViewFactoryFactory& locationFactory() { return locationFactory_; }
  // Holds the settings notebook while it is open.
  HKzVariablePartPointer<HFrameWindow*>& viewVariable() { return view_; }
  KytCProfileProfileViewFactoryFactory& viewFactory() { return viewFactory_; }

  bool isTerminationRequested() const { return terminationRequest_.value(); }
  const HString& profileFileName() const { return fileName_; }
  const ProfilesForFunctions& profilesForFunctions() const { return profilesForFunctions_; }
  long profileForFunctionCount() const { return profileForFunctionCount_; }
  long instanceNumber() const { return instanceNumber_; }
  static long classCounter() { return classCounter_; }
  // The user section's name: server application text followed by user text.
  HString userSectionName() const;

  // The file that a registry path names: unchanged when it already ends in the separator, the
  // prefix and ".INI" (in any case), else completed with them.
  static HString profileFileNameFor(const HString& path, const HString& prefix);

  HObserver& dispatchNotificationEvent(const HNotificationEvent& event) override;

  // The keys of the user section with their reading and writing orders.
  struct Keys;

private:
  bool isLocalMode() const;
  void requestTermination();
  void initSettings();
  // Asks the user for a location and makes the answer the file's name and the registry value;
  // false when the user gave none (the termination request is then set).
  bool askForLocation();
  // False when the file could not be opened or a key is missing.
  bool readSignonSection();
  // False when the file could not be opened, created or written.
  bool writeSignonSection();
  void writeSignonKeys(KytAPIProfile& file, bool withUser);
  void readUserSection(KytAPIProfile& file);
  void writeUserSection(KytAPIProfile& file, int all);
  void handOverTraceFile();
  void deriveToolBar();
  void makeConnections();
  void makeTraceConnections();
  void showMessage(unsigned long id, const HString& insert1 = HString());
  void showError(const HException& error);
  template <class T> KytCProfile& change(T& stored, const T& value, HNotificationId id);

  // The parts, in the order they are made.
  KytCProfileProfileViewFactoryFactory viewFactory_;
  HKzVariablePartPointer<HFrameWindow*> view_;
  HKzVariablePartPointer<HWindow*> owningWindow_;
  HKzStringPart serverApplicationText_;
  HKzStringPart userText_;
  // Made in the constructor: the variable's type needs the complete class.
  std::unique_ptr<HKzVariablePartPointer<KytCProfile*>> profileVariable_;
  HKzVariablePartPointer<HFrameWindow*> locationView_;
  KytCProfileProfileLocationViewFactoryFactory locationFactory_;
  HKzStringPart pathText_;
  std::unique_ptr<KytCMessageBox> messageBox_;
  ProfilesForFunctions profilesForFunctions_;
  HKzBooleanPart terminationRequest_;
  HKzVariablePartPointer<HKzBooleanPart*> localIndicator_;

  long instanceNumber_ = 0;
  HString fileName_;
  long profileForFunctionCount_ = 0;
  CustomKeys customKeys_;
  CustomKeyStrings customKeyStrings_;
  CustomColors customColors_;

#define KYTC_FLAG_MEMBER(Name, name) long name##_ = 0;
#define KYTC_VALUE_MEMBER(Type, name, Name) Type name##_{};
  KYTC_PROFILE_FLAGS(KYTC_FLAG_MEMBER)
  KYTC_PROFILE_VALUES(KYTC_VALUE_MEMBER)
#undef KYTC_FLAG_MEMBER
#undef KYTC_VALUE_MEMBER

  static long classCounter_;
};

// The registry value "Profile path". Both raise HAccessError when the key or the value cannot
// be reached.
KYT_EXPORT HString getProfilePathFromRegistry();
KYT_EXPORT void setProfilePathToRegistry(const HString& path);
