// The root screen of one message part on the window toolkit: it owns the tree of screen objects,
// the two canvases that carry their windows (the outer one in the window's view port, the
// message canvas inside it), the font metrics and the objects replaced while their controls were
// busy; it keeps the current control and tells the window's notification part which commands
// apply, and it starts the focus walks and scrolls the focused control into view.
#pragma once

#include <kytscreen/DScreenProfile.h>

#include <kytdefs/ScreenObjects.h>

#include <kytdata/DMessageView.h>

#include <kyt/Export.h>

#include <memory>

class HFont;
class HViewPort;
struct DScreenLazyViews;

class KYT_EXPORT DScreenMessageRoot : public DScreenMessage {
public:
  // profile reads the window's profile; without one the options are the profile's defaults and
  // no custom key is set.
  explicit DScreenMessageRoot(const ScreenMessageSetup& setup,
                              std::unique_ptr<DScreenProfile> profile = nullptr);
  DScreenMessageRoot(const DScreenMessageRoot&) = delete;
  DScreenMessageRoot& operator=(const DScreenMessageRoot&) = delete;

  void destroy() override { delete this; }

  int buildMessage(int expanded, HString& error, KytAPIFieldReference focus) override;
  // The window argument is not used: the message canvas is always the parent.
  int buildView(HWindow* window, int expanded, HString& error) override;
  void changeSize() override;
  int checkData(HString& error) override;
  void clearView() override;
  void collapseAll() override;
  void copy() override;
  void cut() override;
  void expandAll() override;
  int fillControl(HString& error) override;
  void paste() override;
  int readData(int& rebuilt, int final) override;
  int readOnly() override;
  void redetermineMessageTypeForImbeddedMessages(HString& error) override;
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

  DScreen* currentControl() const override { return currentControl_; }
  void setCurrentControl(DScreen* control) override;
  int setFocusByReference(const KytAPIFieldReference& reference, int mode, int focusInside,
                          int expansionPosition) override;
  void setFocusToFirst() override;
  void top() override;
  void bottom() override;
  int characterKeyPressOnANoneCharacterControl(HKeyboardEvent& event, HString& text,
                                               HWindow* control,
                                               const KytAPIFieldReference& reference) override;
  void saveOldListsDueToRebuildMessage(DScreenList* list, HCanvas* canvas) override;
  void saveOldListsDueToOptionChanged(DScreenList* list, HCanvas* canvas) override;
  void saveOldOccurrenceDueToOccurrenceErased(DScreen* occurrence) override;
  int makeReadCheckOnMouseUp() const override { return readCheckOnMouseUp_; }
  void setMakeReadCheckOnMouseUp(int flag) override { readCheckOnMouseUp_ = flag; }

  DMessage* dataMessage() const override { return tree_; }
  CheckContext checkContext() const override;
  HFrameWindow* frameWindow() const override { return frame_; }
  // Empty: the root's message boxes are shown.
  const ScreenBoxAnswerer& boxAnswerer() const { return answerBox_; }
  unsigned long& controlIdCounter() const override { return nextWindowId_; }
  KytMWMessageProcessingNotification* notification() const override { return notification_; }
  HFlyOverHelpHandler* flyOverHelpHandler() const override { return flyOverHelp_; }
  const DScreenProfile* profile() const override { return profile_.get(); }
  DFontMetrics* fontMetrics() const override { return metrics_.get(); }
  int customizableOptionForAutomaticOptionFill() const override { return automaticOptionFill_; }
  int customizableOptionForPowerTyping() const override { return powerTyping_; }
  int customizableOptionForRSDisplay() const override { return rsDisplay_; }
  int customizableOptionForScreenControlCheck() const override { return screenControlCheck_; }

  // Each factory makes the screen object of its kind.
  DScreen* newScreenField(DScreenList* parent, unsigned long position,
                          const KytAPIFieldReference& reference, int y, int height, int width,
                          const CMessage* message, const CMessageScreenField* entry,
                          DScreenList* children, const CBufferList* literals) override;
  DScreen* newScreenSequence(DScreenList* parent, unsigned long position,
                             const KytAPIFieldReference& reference, int y, int height, int width,
                             const CMessage* message, const CMessageScreenBeginSequence* entry,
                             DScreenList* children, const HString& title) override;
  DScreen* newScreenRepeatableSequence(DScreenList* parent, unsigned long position,
                                       const KytAPIFieldReference& reference, int y, int height,
                                       int width, const CMessage* message,
                                       const CMessageScreenBeginRS* entry, DScreenList* occurrences,
                                       const CMessageControlList* layout, int beginIndex,
                                       const HString& title) override;
  DScreen* newScreenOccurrence(DScreenList* parent, unsigned long position,
                               const KytAPIFieldReference& reference, int y, int height, int width,
                               DScreenList* children) override;
  DScreen* newScreenImbeddedMessage(DScreenList* parent, unsigned long position,
                                    const KytAPIFieldReference& reference, int y,
                                    const CMessage* message,
                                    const CMessageScreenImbeddedMessage* entry,
                                    const CMessage* imbedded, DScreenList* children) override;
  DScreen* newStaticText(DScreenList* parent, unsigned long number,
                         const KytAPIFieldReference& reference, int x, int y, int height, int width,
                         const HString& text, int colour, int alignment) override;
  DScreen* newEntryField(DScreenList* parent, unsigned long number,
                         const KytAPIFieldReference& reference, int x, int y, int height, int width,
                         const CFieldScreenTextEdit* definition, int readOnly, int retype,
                         int mandatory, const HString& initialText) override;
  DScreen* newMultiLineEdit(DScreenList* parent, unsigned long number,
                            const KytAPIFieldReference& reference, int x, int y, int height,
                            int width, const CFieldScreenTextEdit* definition, int readOnly,
                            int retype, int mandatory, const HString& initialText) override;
  DScreen* newListBox(DScreenList* parent, unsigned long number,
                      const KytAPIFieldReference& reference, int x, int y, int height, int width,
                      const CFieldScreenListBox* definition, int readOnly, int retype,
                      int mandatory) override;
  DScreen* newExpansion(DScreenList* parent, unsigned long number,
                        const KytAPIFieldReference& reference, int x, int y, int height, int width,
                        const CFieldScreenExpansion* definition) override;

  // The top list of the tree and the two canvases, for the editor and its tests.
  DScreenList* rootList() const { return rootList_.get(); }
  HCanvas* messageCanvas() const { return messageCanvas_.get(); }
  HCanvas* outerCanvas() const { return outerCanvas_.get(); }
  HViewPort* viewPort() const { return viewPort_; }
  const HString& layoutId() const { return layoutId_; }

  // While the whole part is built, the occurrences far down a long statement leave their windows
  // to be built when they come into sight or a walk enters them.
  bool defersOccurrenceViews() const { return deferOccurrenceViews_; }
  std::weak_ptr<DScreenLazyViews> lazyViews();
  // Builds the waiting occurrences near the part shown: at once, or once the events in hand are
  // through.
  void buildShownOccurrences();
  void buildShownOccurrencesLater();

protected:
  ~DScreenMessageRoot() override;

private:
  // Sizes both canvases and the view port's view window to width by height cells.
  void sizeCanvases(int width, int height);
  void scrollToLine(long line);
  void openOrClose(bool close);
  int exitWalkContinuation(int walked, int& found, int& left);

  DMessage* tree_;
  HString layoutId_;
  const CMessage* message_;
  const CMessageControlList* layout_;
  std::unique_ptr<DScreenList> rootList_;
  std::unique_ptr<HCanvas> messageCanvas_;
  std::unique_ptr<HCanvas> outerCanvas_;
  HFrameWindow* frame_;
  HViewPort* viewPort_;
  unsigned long& nextWindowId_;
  KytMWMessageProcessingNotification* notification_;
  HFlyOverHelpHandler* flyOverHelp_;
  ScreenBoxAnswerer answerBox_;
  std::unique_ptr<DScreenProfile> profile_;
  std::unique_ptr<DFontMetrics> metrics_;
  DScreen* currentControl_ = nullptr;
  int readCheckOnMouseUp_ = 0;
  std::unique_ptr<DScreenList> savedListAfterRebuild_;
  std::unique_ptr<HCanvas> savedCanvasAfterRebuild_;
  DScreenPtr savedOccurrence_;
  std::unique_ptr<DScreenList> savedListAfterOptionChange_;
  std::unique_ptr<HCanvas> savedCanvasAfterOptionChange_;
  unsigned char automaticOptionFill_ = 1;
  unsigned char powerTyping_ = 0;
  unsigned char rsDisplay_ = 0;
  unsigned char screenControlCheck_ = 0;
  std::shared_ptr<DScreenLazyViews> lazyViews_;
  bool deferOccurrenceViews_ = false;
};

// The view port shows the part in the editor font.
KYT_EXPORT void setScreenFont(HViewPort* viewPort, HFont* font);
// The formatted editor's maker of a part's view: its roots, in the editor font.
KYT_EXPORT const ScreenMessageMaker& rootScreenMaker();
