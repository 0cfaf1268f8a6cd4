// The screen object of a one-line text edit: the field's option letter (kind 0) or one data item
// of it in an entry field. Here keystrokes become message data: typed characters are checked and
// upper-cased, custom keys type their texts or move the focus, a full field moves on by itself
// (power typing), the value goes to the data tree through the field object, the edit exit runs
// on it, and a retyped value is verified. A static text is the label of a literal.
#pragma once

#include <kytscreen/DScreenFieldControl.h>
#include <kytscreen/DScreenProfile.h>

#include <kytdefs/ScreenObjects.h>

#include <haldenui/HColor.h>

#include <kyt/Export.h>

#include <memory>

class CFieldScreenTextEdit;
class DControlEntryField;
class DScreenField;
class HStaticText;
class KytAPIMessageManipulationReport;

class KYT_EXPORT DScreenStaticText : public DScreen {
public:
  DScreenStaticText(DScreenMessage* owner, DScreenList* parent, int position,
                    const KytAPIFieldReference& reference, int x, int y, int height, int width,
                    const HString& text, const HColor& color, int alignment);
  void destroy() override { delete this; }
  int buildView(HWindow* parent, int expanded, HString& error) override;
  void clearView() override;

  const HString& text() const { return text_; }
  HStaticText* control() const { return control_.get(); }

private:
  ~DScreenStaticText() override;
  HString text_;
  HColor color_;
  int alignment_;
  std::unique_ptr<HStaticText> control_;
};

class KYT_EXPORT DScreenEntryField : public DScreenFieldControl {
public:
  DScreenEntryField(DScreenMessage* owner, DScreenList* parent, int position,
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
  void setFocusToOption() override;
  int setFocusToControlByReference(const KytAPIFieldReference& reference, int expansionPosition,
                                   const CMessageIndexImbeddedInSequenceList* index,
                                   int messageLevels, int indexEntries, int rsLevels,
                                   HSequence<int>& candidateLines, int& column, int& line,
                                   int focusInside, int acceptReadOnly) override;
  void setOption(const HString& option) override;
  void updateControlWithPromptData(const HString& value) override;
  int virtualKeyPress(HKeyboardEvent& event) override;

  // Opens the prompt of the data, when it has one.
  void prompt();
  // The option letter's tab checks the field unless the option fills itself.
  void tabFromControl(int how) override;

  DControlEntryField* control() const { return control_.get(); }
  const CFieldScreenTextEdit* definition() const { return definition_; }
  int retypeRequired() const { return retypeRequired_; }
  int mandatory() const { return mandatory_; }
  int readPending() const { return readPending_; }

protected:
  HWindow* focusWindow() const override;

private:
  ~DScreenEntryField() override;
  int kind() const;
  // The edit exit in direction 0 (edit) or 1 (de-edit): 1, or 0 with the text.
  int runEditExit(int direction, HString& value, HString& error, int& refill, int& rebuild) const;
  int verifyRetype(const HString& text);
  // Writes the option letter; with power typing the focus then moves on: moveOn 0 never, 1 when
  // the letter was written, 2 always.
  void writeOption(const HString& letter, int moveOn);
  void insertKeyText(const HString& text);

  const CFieldScreenTextEdit* definition_;
  std::unique_ptr<DControlEntryField> control_;
  int retypeRequired_;
  int promptOnMouseUp_ = 0;
  int mandatory_;
  int readPending_ = 0;
  HString literal_;
};
