// A framed block of the formatted screen whose children never change in number: the header line
// with its expand button and title, and the children in an inner canvas below it. Sequences and
// imbedded messages are blocks; they differ in their name in references, their size rule, the
// mandatory-field rules and the way the walk by reference enters them.
#pragma once

#include <kytscreen/DScreenStructureFrame.h>

#include <kytdefs/ScreenObjects.h>

#include <kyt/Export.h>

#include <memory>

class KYT_EXPORT DScreenBlock : public DScreen {
public:
  DScreenBlock(DScreenMessage* owner, DScreenList* parent, int position,
               const KytAPIFieldReference& reference, int y, int height, int width,
               DScreenList* children, const HString& title);
  void destroy() override { delete this; }

  int buildView(HWindow* parent, int expanded, HString& error) override;
  void changeSize() override;
  int characterKeyPress(HKeyboardEvent& event, HString& text, HWindow* control) override;
  void changeOccurrenceNumber(int messageLevel, int rsLevel, int increment) override;
  void clearView() override;
  void collapse(int withFocus) override;
  void collapseAll() override;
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
  int setFocusToLastControl(int& found, int scroll, int enterCollapsed) override;
  int setFocusToNextControl(int& found, int scroll, int enterCollapsed,
                            int acceptReadOnly) override;
  int setFocusToNextControlAfterOccurrence(int& found, int& left) override;
  int setFocusToNextControlAfterRS(int& found, int& left) override;
  int virtualKeyPress(HKeyboardEvent& event) override;

  DScreenList* children() const { return children_.get(); }
  int isExpanded() const { return expanded_; }
  const HString& title() const { return title_; }
  const DScreenStructureFrame& frame() const { return frame_; }
  HCanvas* innerCanvas() const { return innerCanvas_.get(); }

protected:
  ~DScreenBlock() override;
  // "sequence" or "message": the pseudo field that names the block in references.
  virtual const char* blockName() const = 0;
  // Whether the block can open and close at all.
  virtual bool canOpen() const { return true; }
  // The size the children give the block.
  virtual void sizeOfChildren(int& height, int& width) const;
  // The inner canvas follows the message's width.
  virtual bool innerFollowsMessageWidth() const { return true; }
  DScreen* above() const { return parentList_ ? parentList_->owner() : nullptr; }
  // The reference names this block: its name, position and message levels.
  bool names(const KytAPIFieldReference& reference) const;
  // The block opens and its first control takes the focus: a reference named the block.
  int openAndFocusFirst();
  void placeInnerCanvas();
  // Sets the new size, tells the structure around, places the windows and moves what follows.
  void resize(int height, int width);

  std::unique_ptr<DScreenList> children_;
  HString title_;
  DScreenStructureFrame frame_;
  std::unique_ptr<HCanvas> innerCanvas_;
  int savedHeight_ = 0;
  int expanded_ = 1;
};

// Whether two references lie at the same message levels (the positions of their levels).
KYT_EXPORT bool sameMessageLevels(const KytAPIFieldReference& a, const KytAPIFieldReference& b);
