// The modal dialog in which the operator picks one host queue from a list: the target of a move
// or the queue of a host printout. On OK the chosen name goes into the caller's text part, then
// its position into the caller's number part, and the dialog closes; Cancel writes nothing, and
// the text part keeps the empty value the dialog gave it on opening. The caller deletes the
// dialog after its modal show.
#pragma once

#include <haldenui/HListControls.h>
#include <haldenui/HTextControl.h>
#include <kytcore/KytAPIItemList.h>
#include <kytdesk/KytCDialogParts.h>

class KYT_EXPORT KytCSelectQueueView : public HFrameWindow, public HObserver {
public:
  static constexpr const char* classId = "KytCSelectQueueView";
  static constexpr unsigned long canvasId = 32776;
  // The window ids of the dialog opened from the function window and from the editor.
  static constexpr unsigned long functionWindowId = 14100;
  static constexpr unsigned long editorWindowId = 14400;
  static constexpr unsigned long frameHelpId = 2900;
  enum Offset : unsigned long { listOffset = 1, buttonsOffset = 2, okOffset = 3, cancelOffset = 4, helpOffset = 5,
                                promptOffset = 6 };
  static const HNotificationId readyId;
  static const HNotificationId QueuesId;
  static const HNotificationId SelectQueueViewTitleViewTextId;
  static const HNotificationId SelectedQueueId;
  static const HNotificationId ProfileId;
  static const HNotificationId SelectionIndexId;

  KytCSelectQueueView(KytAPIItemList* queues, unsigned long id, HWindow* parent, HWindow* owner,
                      const HRectangle& rect = defaultFramingSpec(), const Style& style = defaultStyle(),
                      const char* title = nullptr);
  ~KytCSelectQueueView() override;
  KytCSelectQueueView(const KytCSelectQueueView&) = delete;
  KytCSelectQueueView& operator=(const KytCSelectQueueView&) = delete;

  static HRectangle defaultFramingSpec();
  static HStyle defaultStyle();
  // Whether a dialog is open now.
  static bool isActive() { return class_.active != 0; }

  // Observes its parts, makes the connections and raises readyId, which lays the dialog out,
  // fills the list, empties the caller's text part, focuses the list and preselects the position.
  virtual KytCSelectQueueView& initializePart();
  virtual KytCSelectQueueView& initializeView();
  virtual KytCSelectQueueView& addOrRemoveInfoArea();
  virtual KytCSelectQueueView& handleDefaultPushButton();

  KytCSelectQueueView& setSelectedQueue(HKzStringPart* part);
  KytCSelectQueueView& setSelectionIndex(HKzLongPart* part);
  KytCSelectQueueView& setProfile(KytCProfile* profile);
  KytCSelectQueueView& setTitleText(const HString& text);
  // The caller's own prompt; an empty one keeps the dialog's.
  KytCSelectQueueView& setPromptText(const HString& text);
  const HString& titleText() const { return title_.objectText(); }

  HListBox& queueList() { return list_; }
  HPushButton& okButton() { return buttons_.ok; }
  HPushButton& cancelButton() { return buttons_.cancel; }
  HPushButton& helpButton() { return buttons_.help; }
  HStaticText& prompt() { return prompt_; }
  HKzInfoArea& infoArea() { return infoArea_; }
  HKzFlyText& flyText() { return flyText_; }
  HHelpWindow& helpWindow() { return helpWindow_; }
  KytCMessageBox& messageBox() { return messageBox_; }
  unsigned long instanceNumber() const { return life_.instanceNumber(); }

  HObserver& dispatchNotificationEvent(const HNotificationEvent& event) override;

protected:
  virtual KytCSelectQueueView& init();
  virtual KytCSelectQueueView& term();
  virtual void makeConnections();

private:
  std::unique_ptr<HKzConnectionList> connections_;
  HMultiCellCanvas canvas_;
  HListBox list_;
  KytCDialogButtonBar buttons_;
  HStaticText prompt_;
  HKzInfoArea infoArea_;
  HKzFlyText flyText_;
  HTitle title_;
  HKzVariableClassPointer<KytAPIItemList*> queues_;
  KytCMessageBox messageBox_;
  HKzVariablePartPointer<HKzStringPart*> selectedQueue_;
  HKzStringPart selectedText_;
  HKzVariableClassPointer<HFlyOverHelpHandler*> flyOverHandler_;
  HKzVariablePartPointer<KytCProfile*> profile_;
  HKzVariablePartPointer<HKzLongPart*> selectionIndex_;
  HHelpWindow helpWindow_;
  KytCFrameHandler frameHandler_;
  KytCPostHandler postHandler_;
  KytCDialogLife life_;
  static KytCDialogLife::Class class_;
};
