// The run-time data of one message part. Only what the data areas and subfields below a field
// use of it is here so far: the change flag, the activity flags of nested calls, and the
// re-check that a change of a subfield deciding imbedded message types must pass.
#pragma once

#include <kyt/Export.h>

class KYT_EXPORT DMessage {
public:
  DMessage() = default;
  DMessage(const DMessage& other) { *this = other; }
  DMessage& operator=(const DMessage& other);
  virtual ~DMessage() = default;

  int hasChanged() const { return hasChanged_; }
  void setHasChanged(int changed) { hasChanged_ = changed; }
  int defaultSettingActive() const { return defaultSettingActive_; }
  void setDefaultSettingActive(int active) { defaultSettingActive_ = active; }
  int mappingFromNetActive() const { return mappingFromNetActive_; }
  void setMappingFromNetActive(int active) { mappingFromNetActive_ = active; }

  // 1 when the imbedded messages whose type a change decides may keep or lose their data as
  // eraseChangedImbeddedMessages allows, 0 when the change must be taken back.
  virtual int recheckImbeddedTypes(int eraseChangedImbeddedMessages);

private:
  int hasChanged_ = 0;
  int defaultSettingActive_ = 0;
  int mappingFromNetActive_ = 0;
};
