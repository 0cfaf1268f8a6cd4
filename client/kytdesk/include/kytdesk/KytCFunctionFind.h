// The find dialog of the function list: the operator builds a search over the chosen functions
// from the key fields they all offer (key field, operator, value and wildcards), and Find hands
// the search items and a description back to the function list, which opens the results as a
// function of their own. The dialog sends nothing to the host.
#pragma once

#include <haldenui/HButtons.h>
#include <haldenui/HCanvas.h>
#include <haldenui/HEntryField.h>
#include <haldenui/HFlyOverHelp.h>
#include <haldenui/HFrameWindow.h>
#include <haldenui/HHelpWindow.h>
#include <haldenui/HListControls.h>
#include <haldenui/HStaticControls.h>
#include <kytconn/KytAPIServer.h>
#include <kytcore/KytAPIFunctionListEntry.h>
#include <kytcore/KytAPIKeyField.h>
#include <kytcore/KytAPIKeySearch.h>
#include <kytsvc/KytCFrameHandler.h>
#include <kytsvc/KytCMessageBox.h>
#include <kytsvc/KytCPostHandler.h>
#include <kytsvc/KytCProfile.h>
#include <loomkit/HKzDataTypePart.h>
#include <loomkit/HKzVariable.h>

#include <map>
#include <memory>
#include <vector>

// Gathers key searches in a list the dialog owns and passes the outcome out through objects that
// its caller supplies. The constructor takes only the server and the window data; the chosen
// functions, the item list, the execute-find flag, the description and the profile come in through
// setters, so a caller has to connect them after construction and before the dialog runs. The
// string generator works on behalf of one dialog and keeps a plain pointer back to it, so neither
// is of use without the other's lifetime in mind.
class KytCFunctionFind;

// The lines of the find argument list: key field text, operator and value, two blanks apart.
class KYT_EXPORT KytCStringGeneratorForKytAPIKeySearch {
public:
  // Only the address is stored here, so a dialog may pass itself while it is still being
  // constructed. Without an argument the generator belongs to no dialog and the pointer is null.
  explicit KytCStringGeneratorForKytAPIKeySearch(const KytCFunctionFind* dialog = nullptr) : dialog_(dialog) {}
  HString stringFor(const KytAPIKeySearch& item) const;

private:
  // Not owned: the generator must not be used once the dialog has been destroyed.
  const KytCFunctionFind* dialog_;
};

class KYT_EXPORT KytCFunctionFind : public HFrameWindow, public HObserver {
public:
  static const HNotificationId readyId;
  static const HNotificationId selectedFunctionsId;
  static const HNotificationId APISearchItemsId;
  static const HNotificationId executeFindId;
  static const HNotificationId functionDescriptionId;
  static const HNotificationId ProfileId;
  static const HNotificationId ServerId;
  static const HNotificationId deferSetFocusId;
  static constexpr const char* classId = "KytCFunctionFind";
  static constexpr unsigned long frameHelpId = 1500;
  static constexpr unsigned long viewPortId = 32776;
  static constexpr unsigned long noCommonKeyText = 1519;
  // The numbers run from 1 to 24 with no gap or repeat, and they do not follow the order of
  // declaration of the controls: descriptionLabel is 24 although descriptionField is 16. A new
  // control takes the next free number, 25.
  enum Offset : unsigned long {
    infoArea = 1, canvas = 2, keyFieldList = 3, operatorList = 4, valueField = 5, singleField = 6,
    multipleField = 7, keyFieldLabel = 8, valueLabel = 9, updateButton = 10, addButton = 11, argumentList = 12,
    selectAllButton = 13, deselectAllButton = 14, removeButton = 15, descriptionField = 16, argumentLabel = 17,
    singleLabel = 18, multipleLabel = 19, buttonRow = 20, findButton = 21, cancelButton = 22, helpButton = 23,
    descriptionLabel = 24
  };
  // What a search is described as when the operator gives no description.
  static constexpr const char* defaultDescription = "Find Results";

  KytCFunctionFind(KytAPIServer* server, unsigned long id, HWindow* parent, HWindow* owner,
                   const HRectangle& rect = defaultFramingSpec(), const HStyle& style = defaultStyle(),
                   const char* title = nullptr);
  ~KytCFunctionFind() override;

  static HRectangle defaultFramingSpec();
  static HStyle defaultStyle();
  static HString defaultTitle();

  virtual KytCFunctionFind& initializePart();
  virtual KytCFunctionFind& processFindAction();
  virtual KytCFunctionFind& processAddFindAction();
  virtual KytCFunctionFind& fillCollections();
  virtual KytCFunctionFind& updatePushButtons();
  virtual KytCFunctionFind& updateKeyFieldOperators();
  virtual KytCFunctionFind& addOrRemoveInfoArea();
  virtual KytCFunctionFind& handleSizeChanged();
  virtual KytCFunctionFind& removeSelectedFindArguments();
  virtual KytCFunctionFind& processUpdateFindAction();
  virtual KytCFunctionFind& fillCriterion();

  KytCFunctionFind& setSelectedFunctions(const KytAPIListOfFunctionEntries& functions);
  // The list stays the caller's property and is kept as a pointer, so it must live as long as the
  // dialog may use it. The same holds for the flag and the description below.
  KytCFunctionFind& setAPISearchItems(KytAPIListOfKeySearchItems* items);
  KytCFunctionFind& setExecuteFind(HKzBooleanPart* flag);
  KytCFunctionFind& setFunctionDescription(HKzStringPart* description);
  KytCFunctionFind& setProfile(KytCProfile* profile);

  // The key field of the id among those offered, or none.
  const KytAPIKeyField* keyField(const HString& id) const;
  const std::vector<KytAPIKeyField>& keyFields() const { return keyFields_; }
  // The const protects the vector, not the searches: a caller can still change a search through
  // its unique_ptr, but must not delete it. A pointer taken from here ends when its element is
  // removed.
  const std::vector<std::unique_ptr<KytAPIKeySearch>>& findArguments() const { return arguments_; }
  bool hasRestrictedWildcards() const { return restricted_; }

  HListBox& keyFieldListBox() { return keyList_; }
  HListBox& operatorListBox() { return operatorList_; }
  HListBox& findArgumentListBox() { return argumentList_; }
  HEntryField& valueEntry() { return value_; }
  HEntryField& singleWildcardEntry() { return single_; }
  HEntryField& multipleWildcardEntry() { return multiple_; }
  HEntryField& descriptionEntry() { return description_; }
  HPushButton& updatePushButton() { return update_; }
  HPushButton& addPushButton() { return add_; }
  HPushButton& selectAllPushButton() { return selectAll_; }
  HPushButton& deselectAllPushButton() { return deselectAll_; }
  HPushButton& removePushButton() { return remove_; }
  HPushButton& findPushButton() { return find_; }
  HPushButton& cancelPushButton() { return cancel_; }
  // Dereferences the unique_ptr, so it may be called only while a message box exists.
  KytCMessageBox& messageBox() { return *messageBox_; }
  HFlyOverHelpHandler& flyOverHelp() { return flyOver_; }

  HObserver& dispatchNotificationEvent(const HNotificationEvent& event) override;

private:
  // Holds the entries by value, so a criterion already taken does not change when the operator
  // types on. It counts as incomplete until complete is set.
  struct Criterion {
    HString id, operation, value, single, multiple;
    bool complete = false;
  };
  void init();
  void term();
  // This and the duplicate check are const, so asking about the current entries cannot alter the
  // argument list itself.
  Criterion criterion() const;
  bool duplicates(const Criterion& criterion) const;
  void showArguments();
  void setButton(HPushButton& button, bool enabled);
  void postFocus();

  // Members are destroyed in reverse order of declaration, so both handlers outlive the controls
  // declared after them. Keep them first.
  KytCFrameHandler frameHandler_;
  KytCPostHandler postHandler_;
  HKzVariablePartPointer<KytAPIServer*> server_;
  HKzVariablePartPointer<KytCProfile*> profile_;
  KytAPIListOfFunctionEntries selected_;
  // Null until its setter runs, as are the flag and the description below; being plain pointers,
  // none of the three is deleted with the dialog.
  KytAPIListOfKeySearchItems* searchItems_ = nullptr;
  HKzBooleanPart* executeFind_ = nullptr;
  HKzStringPart* functionDescription_ = nullptr;
  HViewPort viewPort_;
  HMultiCellCanvas canvas_;
  HListBox keyList_;
  HListBox operatorList_;
  HEntryField value_;
  HEntryField single_;
  HEntryField multiple_;
  HStaticText keyLabel_;
  HStaticText valueLabel_;
  HPushButton update_;
  HPushButton add_;
  HListBox argumentList_;
  HPushButton selectAll_;
  HPushButton deselectAll_;
  HPushButton remove_;
  HEntryField description_;
  HStaticText argumentLabel_;
  HStaticText singleLabel_;
  HStaticText multipleLabel_;
  HSetCanvas buttons_;
  HPushButton find_;
  HPushButton cancel_;
  HPushButton help_;
  HStaticText descriptionLabel_;
  HKzInfoArea info_;
  HFlyOverHelpHandler flyOver_;
  HHelpWindow helpWindow_;
  std::unique_ptr<KytCMessageBox> messageBox_;
  // Owns the searches: erasing an element deletes its search. The unique_ptr elements also make
  // the dialog impossible to copy, which keeps the generator's pointer from referring to another
  // dialog.
  std::vector<std::unique_ptr<KytAPIKeySearch>> arguments_;
  std::vector<KytAPIKeyField> keyFields_;
  // Holds one number for each key field id; inserting an id a second time adds no second entry.
  std::map<HString, std::size_t> keyFieldSet_;
  KytCStringGeneratorForKytAPIKeySearch lines_;
  bool restricted_ = false;
  bool termed_ = false;
  unsigned long instanceNumber_ = 0;
  // Shared by all dialogs of the class, unlike the instance number above, which each dialog has
  // for itself.
  static unsigned long classCounter_;
};
