// One row of the checking-errors dialog: a notifier part with the attributes fieldName and
// errorMessage. A setter announces its attribute only when the value changes, so the dialog's
// list redraws a row only for what is new.
#pragma once

#include <loomkit/HStandardNotifier.h>

#include <halden/HString.h>
#include <kyt/Export.h>

class KYT_EXPORT KytMWCheckingErrorMessage : public HStandardNotifier {
public:
  static const HNotificationId fieldNameId;
  static const HNotificationId errorMessageId;
  static const HNotificationId readyId;

  KytMWCheckingErrorMessage() = default;
  KytMWCheckingErrorMessage(const KytMWCheckingErrorMessage&) = delete;
  KytMWCheckingErrorMessage& operator=(const KytMWCheckingErrorMessage&) = delete;

  // Announces readyId; the row wires nothing but its own notification.
  virtual KytMWCheckingErrorMessage& initializePart();
  virtual HString errorMessage() const { return errorMessage_; }
  virtual KytMWCheckingErrorMessage& setErrorMessage(const HString& text);
  virtual HString fieldName() const { return fieldName_; }
  virtual KytMWCheckingErrorMessage& setFieldName(const HString& name);

private:
  HString fieldName_;
  HString errorMessage_;
};
