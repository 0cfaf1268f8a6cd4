// The screen object of an expansion: a read-only text that the expansion exit or the prompt list
// derives from a field's data, such as the meaning of a code. It never changes data; it takes the
// focus only when nothing after it does, so that its text can be selected and copied.
#pragma once

#include <kytdefs/ScreenObjects.h>

#include <kyt/Export.h>

#include <memory>

class CFieldScreenExpansion;
class DControlEntryField;
class DControlMultiLineEdit;

class KYT_EXPORT DScreenExpansion : public DScreen {
public:
  DScreenExpansion(DScreenMessage* owner, DScreenList* parent, int position,
                   const KytAPIFieldReference& reference, int x, int y, int height, int width,
                   const CFieldScreenExpansion* definition);
  void destroy() override { delete this; }

  int buildExpansionData(HString& error) override;
  int buildView(HWindow* parent, int expanded, HString& error) override;
  int characterKeyPress(HKeyboardEvent& event, HString& text, HWindow* control) override;
  void changeOccurrenceNumber(int messageLevel, int rsLevel, int increment) override;
  void clearView() override;
  void clearViewData() override;
  void copy() override;
  void enableDisableClipBoardOperations(KytMWMessageProcessingNotification* notification) override;
  int mouseClicked(HMouseClickEvent& event) override;
  void setFocus() override;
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
  int virtualKeyPress(HKeyboardEvent& event) override;

  // One of the two exists once built: the line for a definition of one line, else the text.
  DControlEntryField* lineControl() const { return lineControl_.get(); }
  DControlMultiLineEdit* textControl() const { return textControl_.get(); }
  const CFieldScreenExpansion* definition() const { return definition_; }
  HString text() const;

private:
  ~DScreenExpansion() override;
  HWindow* control() const;

  const CFieldScreenExpansion* definition_;
  std::unique_ptr<DControlEntryField> lineControl_;
  std::unique_ptr<DControlMultiLineEdit> textControl_;
};
