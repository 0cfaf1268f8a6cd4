// The checking-errors dialog's row as a notifier part.
#include <kytprim/KytMWCheckingErrorMessage.h>

// Holds the field name and error text of one row and tells observers when either changes.
const HNotificationId KytMWCheckingErrorMessage::fieldNameId =
    "KytMWCheckingErrorMessage::fieldName";
const HNotificationId KytMWCheckingErrorMessage::errorMessageId =
    "KytMWCheckingErrorMessage::errorMessage";
const HNotificationId KytMWCheckingErrorMessage::readyId = "KytMWCheckingErrorMessage::readyId";

KytMWCheckingErrorMessage& KytMWCheckingErrorMessage::initializePart() {
  // Notification is switched on before the ready event is raised, so that the event is not sent
  // while it is still off.
  enableNotification();
  notifyObservers(readyId);
  return *this;
}

KytMWCheckingErrorMessage& KytMWCheckingErrorMessage::setErrorMessage(const HString& text) {
  // An equal text ends here, so observers hear of real changes only.
  if (errorMessage_ == text) return *this;
  errorMessage_ = text;
  notifyObservers(errorMessageId);
  return *this;
}

KytMWCheckingErrorMessage& KytMWCheckingErrorMessage::setFieldName(const HString& name) {
  if (fieldName_ == name) return *this;
  fieldName_ = name;
  notifyObservers(fieldNameId);
  return *this;
}
