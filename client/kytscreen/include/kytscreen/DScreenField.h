// The screen object of one field of a screen layout: it frames the field's controls in a canvas
// and is where what the user types reaches the data tree. Its controls hand it every value and
// option letter; it writes them, asks the user where the tree needs a confirmation, passes on
// what the write changed (occurrences, other fields, the message's structure) and rebuilds its
// controls when the option letter changes. It also decides when an empty field is missing.
#pragma once

#include <kytdefs/ScreenObjects.h>

#include <kyt/Export.h>

#include <memory>

class CBufferList;
class CMessage;
class CMessageMessageField;
class CMessageScreenField;
class DControlEntryField;
class HCanvas;
class KytAPIMessageManipulationReport;

class KYT_EXPORT DScreenField : public DScreen {
public:
  DScreenField(DScreenMessage* owner, DScreenList* parent, int position,
               const KytAPIFieldReference& reference, int y, int height, int width,
               const CMessage* message, const CMessageScreenField* screenField,
               DScreenList* children, const CBufferList* literals);
  void destroy() override { delete this; }

  int buildView(HWindow* parent, int expanded, HString& error) override;
  void changeSize() override;
  void changeOccurrenceNumber(int messageLevel, int rsLevel, int increment) override;
  void clearView() override;
  void dataErasedByDeleteDialog(const KytAPIFieldReference& reference, int passUp,
                                int inside) override;
  int fillControl(HString& error) override;
  int insertOccurrence(const KytAPIFieldReference& reference, HString& error) override;
  void moveTo() override;
  int readOnly() override;
  int setFocusToControlByReference(const KytAPIFieldReference& reference, int expansionPosition,
                                   const CMessageIndexImbeddedInSequenceList* index,
                                   int messageLevels, int indexEntries, int rsLevels,
                                   HSequence<int>& candidateLines, int& column, int& line,
                                   int focusInside, int acceptReadOnly) override;
  int setFocusToLastControl(int& found, int scroll, int enterCollapsed) override;
  int setFocusToNextControl(int& found, int scroll, int enterCollapsed,
                            int acceptReadOnly) override;
  int setFocusToNextControlAfterOccurrence(int& found, int& left) override;
  int setFocusToNextControlAfterRS(int& found, int& left) override;

  HString getOptionList() const;
  HString getEmptyOption() const;
  int isOptional() const;
  const CMessageMessageField* messageField() const;

  // The mandatory rule: 1 when the value may stand (no error).
  int checkControl(const KytAPIFieldReference& reference, int multiLine, int last,
                   const HString& value, const KytAPIMessageManipulationReport& report,
                   const HString& emptyOption, HString& error) const;
  // 1 done; 0 failed with the text, or cancelled (the flag set, no text). occurrenceHandled is
  // set when the occurrence holding the control left the screen.
  int writeDataToMessage(const KytAPIFieldReference& reference, const HString& value, int format,
                         int last, HString& error, int& occurrenceHandled, int& cancelled);
  // 1 done; 0 refused, cancelled or failed (the user has been told).
  int writeOptionToMessage(const HString& letter, DControlEntryField* optionControl);
  void rebuildFieldView(const HString& option);

  DScreenList* children() const { return children_.get(); }
  const CMessage* message() const { return message_; }
  const CMessageScreenField* screenField() const { return screenField_; }
  HCanvas* canvas() const { return canvas_.get(); }
  int rebuildingView() const { return rebuildingView_; }

protected:
  ~DScreenField() override;
  // The data tree's operations, in one place so that a test can stand in for the tree.
  virtual int writeTree(int& status, const KytAPIFieldReference& reference,
                        KytAPIMessageManipulationReport& report, const HString& value, int format,
                        int last, int confirmed);
  virtual int eraseTree(int& status, const KytAPIFieldReference& reference,
                        KytAPIMessageManipulationReport& report, int format, int last);

private:
  KytAPIFieldReference optionAddress() const;
  HString readOption() const;
  // One write or erase of the value, empty values erased.
  int store(int& status, const KytAPIFieldReference& reference,
            KytAPIMessageManipulationReport& report, const HString& value, int format, int last,
            int confirmed);
  bool automaticFillApplies() const;
  HString writeFailure(int status, const KytAPIFieldReference& reference) const;
  // What a write changed beyond the field: occurrences, other fields, the structure, warnings.
  int passOnChanges(const KytAPIFieldReference& reference,
                    const KytAPIMessageManipulationReport& report, HString& error,
                    int& occurrenceHandled, bool showFailure);
  void rebuildAndFocusOption(const HString& option);
  std::unique_ptr<HCanvas> newCanvas(HWindow* parent);

  const CMessageScreenField* screenField_;
  const CMessage* message_;
  std::unique_ptr<DScreenList> children_;
  const CBufferList* literals_;
  std::unique_ptr<HCanvas> canvas_;
  int rebuildingView_ = 0;
};

// A value made of nothing but line ends is empty.
KYT_EXPORT bool isEmptyValue(const HString& value);
