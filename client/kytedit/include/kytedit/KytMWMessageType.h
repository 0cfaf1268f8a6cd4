// One row of the message type box of the type selection panel: a message type, or a template
// of the displayable template list, with the category it belongs to.
#pragma once

#include <kytedit/KytMWSelectionRow.h>

class KYT_EXPORT KytMWMessageType : public KytMWSelectionRow {
public:
  static const HNotificationId readyId;
  static const HNotificationId messageTypeIdentifierId;
  static const HNotificationId messageTypeTitleId;
  static const HNotificationId owningCategoryId;

  KytMWMessageType() : KytMWSelectionRow(readyId) {}

  virtual HString messageTypeIdentifier() const { return messageTypeIdentifier_; }
  virtual KytMWMessageType& setMessageTypeIdentifier(const HString& value);
  virtual HString messageTypeTitle() const { return messageTypeTitle_; }
  virtual KytMWMessageType& setMessageTypeTitle(const HString& value);
  virtual HString owningCategory() const { return owningCategory_; }
  virtual KytMWMessageType& setOwningCategory(const HString& value);

private:
  HString messageTypeIdentifier_, messageTypeTitle_, owningCategory_;
};
