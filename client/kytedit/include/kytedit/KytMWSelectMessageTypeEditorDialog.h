// The message type selection dialog as the editor controller makes it through its selection
// factory: it hands the controller's calls to the dialog, and the dialog's to the controller,
// adding the chosen application that the dialog does not pass on.
#pragma once

#include <kytedit/KytMWControllerWindow.h>
#include <kytedit/KytMWSelectMessageTypeController.h>

#include <memory>

class HWindow;
class KytMWSelectMessageTypeDialog;

class KYT_EXPORT KytMWSelectMessageTypeEditorDialog : public KytMWControllerSelectionDialog,
                                                      public KytMWSelectMessageTypeController {
public:
  // The dialog with its default frame and style; it knows the controller once it is given one.
  KytMWSelectMessageTypeEditorDialog(unsigned long id, HWindow* parent, HWindow* owner);
  ~KytMWSelectMessageTypeEditorDialog() override;

  KytMWSelectMessageTypeDialog& dialog() const { return *dialog_; }

  // What the controller asks of its selection dialog.
  HFrameWindow& frame() override;
  KytMWSelectMessageTypeEditorDialog& initializePart() override;
  void setMessageProcessingController(KytMWMessageProcessingController* controller) override;
  void setProfile(KytCProfile* profile) override;
  void setProfileForFunction(KytCProfileForFunction* profile) override;
  void initializeWindow() override;
  // The dialog makes its title from the controller's object text itself.
  void setTitleText(const HString& text) override;
  void addOrRemoveInfoArea() override;
  void enableUserActionProcessing(int enable) override;
  void runModally() override;
  void clearBasePart() override;

  // What the dialog asks of the controller.
  HStandardNotifier& controllerNotifier() override;
  HNotificationId messageTypeSelectedEvent() const override;
  HNotificationId titleObjectTextEvent() const override;
  HString titleObjectText() const override;
  KytMWTemplateList* templateList() const override;
  KytAPIServer* server() const override;
  int createFromGivenMessageType(const HString& category, const HString& messageType, const HString& text1,
                                 const HString& text2) override;
  void createFromGivenTemplate(const HString& templateId, const HString& functionId, const HString& text1,
                               const HString& text2) override;
  void enableSelectMessageTypeClosed(int closed) override;
  void setSelectMessageTypeAvailable(KytMWSelectMessageTypeDialog* dialog) override;

private:
  std::unique_ptr<KytMWSelectMessageTypeDialog> dialog_;
  KytMWMessageProcessingController* controller_ = nullptr;
};
