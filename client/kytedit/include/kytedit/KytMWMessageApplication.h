// One row of the application box of the type selection panel.
#pragma once

#include <kytedit/KytMWSelectionRow.h>

// Pairs an application's identifier with its title for one selection row, both kept as private
// strings that outside code changes through the setters.
class KYT_EXPORT KytMWMessageApplication : public KytMWSelectionRow {
public:
  static const HNotificationId readyId;
  static const HNotificationId applicationIdentifierId;
  static const HNotificationId applicationTitleId;

  // The base gets this class's own ready id, as KytMWMessageCategory passes its own; both strings
  // start empty.
  KytMWMessageApplication() : KytMWSelectionRow(readyId) {}

  // Returns a copy, so changing the result leaves the row as it was.
  virtual HString applicationIdentifier() const { return applicationIdentifier_; }
  virtual KytMWMessageApplication& setApplicationIdentifier(const HString& value);
  virtual HString applicationTitle() const { return applicationTitle_; }
  virtual KytMWMessageApplication& setApplicationTitle(const HString& value);

private:
  HString applicationIdentifier_, applicationTitle_;
};
