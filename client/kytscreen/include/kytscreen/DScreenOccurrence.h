// One occurrence of a repeatable sequence on the formatted screen: the objects of the sequence's
// layout entries for one occurrence number, in a canvas of their own. In list mode it is framed
// and labelled with its number; in page mode the repeatable sequence shows one at a time.
// The windows of an occurrence far down a long statement wait until it is shown or a walk enters
// it (buildPendingView): its objects, reference and size are there from the start.
#pragma once

#include <kytdefs/ScreenObjects.h>

#include <kyt/Export.h>

#include <memory>

class HCanvas;
class HOutlineBox;
class HStaticText;
class QWidget;
struct DScreenLazyViews;

class KYT_EXPORT DScreenOccurrence : public DScreen {
public:
  // number is the occurrence number, the object's place in the occurrence list.
  DScreenOccurrence(DScreenMessage* owner, DScreenList* parent, int number,
                    const KytAPIFieldReference& reference, int y, int height, int width,
                    DScreenList* children);
  void destroy() override { delete this; }

  int buildView(HWindow* parent, int expanded, HString& error) override;
  void changeSize() override;
  void changeOccurrenceNumber(int messageLevel, int rsLevel, int increment) override;
  void clearView() override;
  void collapseAll() override;
  int currentControlMustBeFilled(int occurrence) const override;
  void dataErasedByDeleteDialog(const KytAPIFieldReference& reference, int passUp,
                                int inside) override;
  void expandAll() override;
  int fillControl(HString& error) override;
  void hide() override;
  int higherImbeddedMessageHasMandatoryFieldsBecomeOptional() const override;
  int insertOccurrence(const KytAPIFieldReference& reference, HString& error) override;
  void messageWidthChanged() override;
  void moveTo() override;
  int occurrenceCreated(HString& error) override;
  void occurrenceErased(const KytAPIFieldReference& reference, int& handled) override;
  int readOnly() override;
  void redetermineMessageTypeForImbeddedMessages(HString& error) override;
  void show() override;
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

  DScreenList* children() const { return children_.get(); }
  HCanvas* canvas() const { return canvas_.get(); }
  HOutlineBox* outlineBox() const { return outlineBox_.get(); }
  HStaticText* occurrenceTitle() const { return occurrenceTitle_.get(); }
  // "Occurrence " and the number.
  HString label() const;

  // The windows wait to be built.
  bool viewPending() const { return pendingParent_ != nullptr; }
  // Builds the windows that wait: 1, or 0 with the text.
  int buildPendingView(HString& error);
  // The waiting occurrence is shown, or lies within a page of the view port's area.
  bool nearView(QWidget* viewPort) const;

protected:
  ~DScreenOccurrence() override;

private:
  bool listMode() const;
  DScreen* above() const { return parentList_ ? parentList_->owner() : nullptr; }
  // Windows to the occurrence's place and size.
  void place();
  int buildWindows(HWindow* parent, int expanded, HString& error);
  void forgetPendingView();

  std::unique_ptr<DScreenList> children_;
  std::unique_ptr<HCanvas> canvas_;
  std::unique_ptr<HOutlineBox> outlineBox_;
  std::unique_ptr<HStaticText> occurrenceTitle_;
  // The parent window and expanded flag of a build that waits.
  HWindow* pendingParent_ = nullptr;
  int pendingExpanded_ = 1;
  // Whether the repeatable sequence shows it (hide and show before the windows exist).
  bool shown_ = true;
  std::weak_ptr<DScreenLazyViews> lazyViews_;
};
