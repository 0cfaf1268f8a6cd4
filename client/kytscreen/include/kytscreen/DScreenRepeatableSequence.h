// A repeatable sequence on the formatted screen: a framed header with the expand button and the
// title, and one occurrence object per occurrence shown, all at one place with a spin button to
// turn them (page mode) or one below the other (list mode), as the profile says. It keeps the
// number of occurrence objects in step with the data: one more than the data hold while they
// are below the maximum and the screen is editable, at least the minimum.
#pragma once

#include <kytscreen/DScreenStructureFrame.h>

#include <kytdefs/ScreenObjects.h>

#include <kyt/Export.h>

#include <memory>

class CMessage;
class CMessageControlList;
class CMessageMessageBeginRS;
class CMessageScreenBeginRS;
class DControlNumericSpinButton;
class DScreenOccurrence;

class KYT_EXPORT DScreenRepeatableSequence : public DScreen {
public:
  // reference names the sequence ("rs", position) with the occurrence levels around it; the
  // object adds its own level.
  DScreenRepeatableSequence(DScreenMessage* owner, DScreenList* parent, int position,
                            const KytAPIFieldReference& reference, int y, int height, int width,
                            const CMessage* message, const CMessageScreenBeginRS* entry,
                            DScreenList* occurrences, const CMessageControlList* layout,
                            int layoutIndex, const HString& title);
  void destroy() override { delete this; }

  int buildView(HWindow* parent, int expanded, HString& error) override;
  void changeSize() override;
  int characterKeyPress(HKeyboardEvent& event, HString& text, HWindow* control) override;
  void changeOccurrenceNumber(int messageLevel, int rsLevel, int increment) override;
  void clearView() override;
  void collapse(int withFocus) override;
  void collapseAll() override;
  int currentControlMustBeFilled(int occurrence) const override;
  void dataErasedByDeleteDialog(const KytAPIFieldReference& reference, int passUp,
                                int inside) override;
  void expand(int withFocus) override;
  void expandAll() override;
  int fillControl(HString& error) override;
  int higherImbeddedMessageHasMandatoryFieldsBecomeOptional() const override;
  int insertOccurrence(const KytAPIFieldReference& reference, HString& error) override;
  void messageWidthChanged() override;
  int mouseClicked(HMouseClickEvent& event) override;
  void moveTo() override;
  int occurrenceCreated(HString& error) override;
  void occurrenceErased(const KytAPIFieldReference& reference, int& handled) override;
  int readOnly() override;
  void redetermineMessageTypeForImbeddedMessages(HString& error) override;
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
  int spinEnded(HControlEvent& event) override;
  int virtualKeyPress(HKeyboardEvent& event) override;

  // Page mode: the second header line shows the page and the number of occurrences in the data.
  void setOccurrenceTitle();
  void turnToPage(int page);

  // The count rule: how many occurrence objects the data call for now.
  int wantedOccurrences() const;
  int occurrencesInData() const;
  DScreenList* occurrences() const { return occurrences_.get(); }
  DScreenOccurrence* occurrence(int number) const;
  int currentPage() const { return currentPage_; }
  int isExpanded() const { return expanded_; }
  const HString& title() const { return title_; }
  const DScreenStructureFrame& frame() const { return frame_; }
  HStaticText* occurrenceLabel() const { return occurrenceLabel_.get(); }
  DControlNumericSpinButton* occurrenceSpin() const { return occurrenceSpin_.get(); }
  HStaticText* countLabel() const { return countLabel_.get(); }

protected:
  ~DScreenRepeatableSequence() override;

private:
  bool pageMode() const;
  DScreen* above() const { return parentList_ ? parentList_->owner() : nullptr; }
  const CMessageMessageBeginRS* beginEntry() const;
  // The sequence's reference without its own level: what the data tree and the builder take.
  KytAPIFieldReference outerReference() const;
  // The reference addresses this sequence: "rs", its position, its message levels.
  bool concerns(const KytAPIFieldReference& reference) const;
  // The number of this sequence's occurrence that the reference lies in; 0 for none.
  int occurrenceOf(const KytAPIFieldReference& reference) const;
  int buildOccurrence(int number, HString& error);
  void placeSecondLine();
  // The size the occurrences give the sequence, with the minimum width.
  void sizeOfOccurrences(int& height, int& width) const;
  void resize(int height, int width);
  void restack();
  void showPages();
  // The page of the current control, after a walk moved the focus into this sequence.
  void followFocus(const DScreen* before);
  int focusFirstOf(DScreen* object);

  HString title_;
  const CMessage* message_;
  const CMessageScreenBeginRS* screenBeginRS_;
  const CMessageControlList* controlList_;
  int layoutIndex_;
  int savedHeight_ = 0;
  int expanded_ = 1;
  std::unique_ptr<DScreenList> occurrences_;
  DScreenStructureFrame frame_;
  std::unique_ptr<HStaticText> occurrenceLabel_;
  std::unique_ptr<DControlNumericSpinButton> occurrenceSpin_;
  std::unique_ptr<HStaticText> countLabel_;
  int currentPage_ = 0;
};
