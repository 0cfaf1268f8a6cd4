// What the message type selection dialog needs of the editor controller that opens it: the
// controller implements it (or hands an adapter) when its selection factory makes the dialog.
#pragma once

#include <halden/HString.h>
#include <kyt/Export.h>
#include <loomkit/HNotificationEvent.h>

class HStandardNotifier;
class KytAPIServer;
class KytMWSelectMessageTypeDialog;
class KytMWTemplateList;

class KYT_EXPORT KytMWSelectMessageTypeController {
public:
  virtual ~KytMWSelectMessageTypeController();

  // The notifier that raises the two events below.
  virtual HStandardNotifier& controllerNotifier() = 0;
  // Raised when the new message was created from the chosen type or template.
  virtual HNotificationId messageTypeSelectedEvent() const = 0;
  virtual HNotificationId titleObjectTextEvent() const = 0;
  virtual HString titleObjectText() const = 0;
  // The function's template list, or null.
  virtual KytMWTemplateList* templateList() const = 0;
  virtual KytAPIServer* server() const = 0;
  // 1 once the message was created; 0 after the controller has shown why not and reset the
  // dialog's user action processing.
  virtual int createFromGivenMessageType(const HString& category, const HString& messageType,
                                         const HString& text1, const HString& text2) = 0;
  virtual void createFromGivenTemplate(const HString& templateId, const HString& functionId,
                                       const HString& text1, const HString& text2) = 0;
  virtual void enableSelectMessageTypeClosed(int closed) = 0;
  virtual void setSelectMessageTypeAvailable(KytMWSelectMessageTypeDialog* dialog) = 0;
};
