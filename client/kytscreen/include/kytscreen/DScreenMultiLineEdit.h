// The screen object of a text edit of several lines: each line one data item, the subfields of a
// data area (kind 2) or consecutive data areas (kind 3), in one multi-line edit. It types, moves
// on, prompts and verifies retyped values as the entry field does; the line rule keeps the text
// within the definition's lines and width, and the lines go to the data tree together.
#pragma once

#include <kytscreen/DScreenFieldControl.h>

#include <kyt/Export.h>

#include <memory>

class CFieldScreenTextEdit;
class DControlMultiLineEdit;
class DScreenField;
class KytAPIMessageManipulationReport;

// The limit of a multi-line edit whose text limit was never set.
inline constexpr unsigned long multiLineEditDefaultLimit = 32767;

// The line rule of a text of CR LF separated lines (a final line break starts one more, empty,
// line): at most lines lines of at most width characters. tooManyLines tells which failed.
KYT_EXPORT bool fitsLineRule(const HString& text, int lines, int width, bool* tooManyLines);
// The number of lines the text writes: a final line break starts no line.
KYT_EXPORT int writtenLineCount(const HString& text);

class KYT_EXPORT DScreenMultiLineEdit : public DScreenFieldControl {
public:
  DScreenMultiLineEdit(DScreenMessage* owner, DScreenList* parent, int position,
                       const KytAPIFieldReference& reference, int x, int y, int height, int width,
                       const CFieldScreenTextEdit* definition, int readOnly, int retypeRequired,
                       int mandatory, const HString& literal);
  void destroy() override { delete this; }

  int buildView(HWindow* parent, int expanded, HString& error) override;
  int characterKeyPress(HKeyboardEvent& event, HString& text, HWindow* control) override;
  void characterKeyPressCompleted() override;
  void clearView() override;
  void clearViewData() override;
  void copy() override;
  void cut() override;
  void enableDisableClipBoardOperations(KytMWMessageProcessingNotification* notification) override;
  int fillControl(HString& error) override;
  int fillPromptList(KytAPICustomerMessageProcessing::PromptList& prompts, HString& error) override;
  void lengthCheck(int source, const HString& before) override;
  int mouseClicked(HMouseClickEvent& event) override;
  void paste() override;
  int readData(int& rebuilt, int final) override;
  int setFocusToControlByReference(const KytAPIFieldReference& reference, int expansionPosition,
                                   const CMessageIndexImbeddedInSequenceList* index,
                                   int messageLevels, int indexEntries, int rsLevels,
                                   HSequence<int>& candidateLines, int& column, int& line,
                                   int focusInside, int acceptReadOnly) override;
  void updateControlWithPromptData(const HString& value) override;
  int virtualKeyPress(HKeyboardEvent& event) override;

  void prompt();

  DControlMultiLineEdit* control() const { return control_.get(); }
  const CFieldScreenTextEdit* definition() const { return definition_; }
  int retypeRequired() const { return retypeRequired_; }
  // The definition's lines and the number of items they cover.
  int maximumLines() const;
  int coveredItems() const;

protected:
  HWindow* focusWindow() const override;
  // 2 for subfields as lines, 1 for data areas; the last item covered.
  int itemFormat() const override;
  int lastItem() const override;

private:
  ~DScreenMultiLineEdit() override;
  int lineWidth() const;
  int runEditExit(int direction, HString& value, HString& error, int& refill, int& rebuild) const;
  int verifyRetype(const HString& text, int final);
  void removeCoveredRetypeEntries();

  const CFieldScreenTextEdit* definition_;
  std::unique_ptr<DControlMultiLineEdit> control_;
  int retypeRequired_;
  int promptOnMouseUp_ = 0;
  int mandatory_;
  HString literal_;
};
