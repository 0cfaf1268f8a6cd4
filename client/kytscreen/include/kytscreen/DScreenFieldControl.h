// What the editable controls of a field's screen list (entry field, multi-line edit, list box)
// share: they read their item and check it through their field, pass occurrence changes to it,
// take the focus in the walks, and are found by the reference of their item.
#pragma once

#include <kytdefs/ScreenObjects.h>

#include <kyt/Export.h>

#include <functional>

class CFieldScreenTextEdit;
class DScreenField;
class HTextControl;
class HWindow;
class KytAPIMessageManipulationReport;

class KYT_EXPORT DScreenFieldControl : public DScreen {
public:
  DScreenFieldControl(DScreenMessage* owner, DScreenList* parent, int position,
                      const KytAPIFieldReference& reference, int x, int y, int height, int width,
                      int readOnly);

  int checkData(HString& error) override;
  void changeOccurrenceNumber(int messageLevel, int rsLevel, int increment) override;
  void dataErasedByDeleteDialog(const KytAPIFieldReference& reference, int passUp,
                                int inside) override;
  int insertOccurrence(const KytAPIFieldReference& reference, HString& error) override;
  void setFocus() override;
  int setFocusToLastControl(int& found, int scroll, int enterCollapsed) override;
  int setFocusToNextControl(int& found, int scroll, int enterCollapsed,
                            int acceptReadOnly) override;
  int setFocusToNextControlAfterOccurrence(int& found, int& left) override;
  int setFocusToNextControlAfterRS(int& found, int& left) override;

  // 0 next control, 1 previous, 2 out of the occurrence, 3 out of the repeatable sequence; the
  // root's read and check first.
  virtual void tabFromControl(int how);

protected:
  // The window that takes the focus; null before the build.
  virtual HWindow* focusWindow() const = 0;
  // The read and the check of several items as lines: format 2 subfields, 1 data areas, up to
  // the last; 0 and 0 for one item.
  virtual int itemFormat() const { return 0; }
  virtual int lastItem() const { return 0; }

  DScreenField* field() const;
  HString readValue(KytAPIMessageManipulationReport& report) const;
  // The reference names this item, or no data area, or any subfield of its data area ("0").
  bool namesItem(const KytAPIFieldReference& reference) const;
  // The focus found by reference: taken, and the running column and line moved. 1.
  int focusFound(int& column, int& line);
  // Shift+Delete and Ctrl or Shift+Insert do nothing; then the navigation keys. 1 consumed.
  int textControlKeys(HKeyboardEvent& event, HWindow* control);
  // The edit exit of a text edit (none: 1) in direction 0 (edit) or 1 (de-edit).
  int runTextEditExit(const CFieldScreenTextEdit* definition, int direction, HString& value,
                      HString& error, int& refill, int& rebuild) const;
  // The definition's check of a typed character: 0 accepted (the control types it), 1 refused
  // with its box.
  int refuseCharacter(const CFieldScreenTextEdit* definition, HString& character);
  // The colours, font and fly-over help of a text edit's control.
  void dressTextControl(HWindow& control, const CFieldScreenTextEdit* definition, int mandatory);
  // The retype verification of a typed text against the stored value: 1 verified, or nothing to
  // verify; 0 refused with the box shown. removeEntries takes the verified entries out of the
  // retype list (position is this item's); verified makes the control read-only.
  int verifyRetypedText(HTextControl& control, const CFieldScreenTextEdit& definition,
                        const HString& text, const std::function<void(int position)>& removeEntries,
                        const std::function<void()>& verified);
  // Power typing's move once the cursor stands behind the last column: the read and the check
  // first.
  void moveOnFromFullControl();

  // The option letter that stands for no option of the field, taken at the build.
  HString emptyOption_;
};
