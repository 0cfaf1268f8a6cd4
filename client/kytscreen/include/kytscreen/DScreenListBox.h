// The screen object of a list box definition: the data item takes one of the definition's
// values, chosen in a list or, when the definition asks for it, in a drop-down list. Each value
// pairs the text stored in the message with the text shown. A choice is written at once.
#pragma once

#include <kytscreen/DScreenFieldControl.h>

#include <kyt/Export.h>

#include <memory>

class CFieldScreenListBox;
class DControlComboBox;
class DControlListBox;
class DScreenField;
class HWindow;
class KytAPIMessageManipulationReport;

class KYT_EXPORT DScreenListBox : public DScreenFieldControl {
public:
  // The most lines a drop-down list opens to.
  static constexpr int maximumOpenLines = 10;

  DScreenListBox(DScreenMessage* owner, DScreenList* parent, int position,
                 const KytAPIFieldReference& reference, int x, int y, int height, int width,
                 const CFieldScreenListBox* definition, int readOnly, int retypeRequired,
                 int mandatory);
  void destroy() override { delete this; }

  int buildView(HWindow* parent, int expanded, HString& error) override;
  void clearView() override;
  void clearViewData() override;
  void enableDisableClipBoardOperations(KytMWMessageProcessingNotification* notification) override;
  int fillControl(HString& error) override;
  int readData(int& rebuilt, int final) override;
  int selected(HControlEvent& event) override;
  int setFocusToControlByReference(const KytAPIFieldReference& reference, int expansionPosition,
                                   const CMessageIndexImbeddedInSequenceList* index,
                                   int messageLevels, int indexEntries, int rsLevels,
                                   HSequence<int>& candidateLines, int& column, int& line,
                                   int focusInside, int acceptReadOnly) override;
  int virtualKeyPress(HKeyboardEvent& event) override;

  DControlListBox* listControl() const { return listControl_.get(); }
  DControlComboBox* comboControl() const { return comboControl_.get(); }
  const CFieldScreenListBox* definition() const { return definition_; }
  int retypeRequired() const { return retypeRequired_; }
  // The position of the value selected, from 1; 0 for none.
  int selectedPosition() const;

protected:
  HWindow* focusWindow() const override { return control(); }

private:
  ~DScreenListBox() override;
  HWindow* control() const;
  bool dropDown() const;
  int valueCount() const;
  HString storedValue(int position) const;
  // position from 1, 0 for none; the selection event it raises is ignored.
  void selectQuietly(int position);
  // What a selection does once it is this object's own; selecting_ is cleared by the caller.
  int takeSelection();
  int verifyRetype(const HString& chosen);

  const CFieldScreenListBox* definition_;
  std::unique_ptr<DControlListBox> listControl_;
  std::unique_ptr<DControlComboBox> comboControl_;
  int retypeRequired_;
  int mandatory_;
  int selecting_ = 0;
};
