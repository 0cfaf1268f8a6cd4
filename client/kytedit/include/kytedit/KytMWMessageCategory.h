// One row of the category box of the type selection panel; the identifier "<ALL_CAT>" stands
// for all categories of the selected application.
#pragma once

#include <kytedit/KytMWSelectionRow.h>

class KYT_EXPORT KytMWMessageCategory : public KytMWSelectionRow {
public:
  static const HNotificationId readyId;
  static const HNotificationId categoryIdentifierId;
  static const HNotificationId categoryTitleId;
  static const char* const allCategories;

  KytMWMessageCategory() : KytMWSelectionRow(readyId) {}

  virtual HString categoryIdentifier() const { return categoryIdentifier_; }
  virtual KytMWMessageCategory& setCategoryIdentifier(const HString& value);
  virtual HString categoryTitle() const { return categoryTitle_; }
  virtual KytMWMessageCategory& setCategoryTitle(const HString& value);

private:
  HString categoryIdentifier_, categoryTitle_;
};
