// The walks of a message layout over the real data tree of a part: the walk's address is a field
// reference, the part's query answers it, checking errors go to the caller's list and default
// setting rules run through the rules' default setting groups, written by the part's own write.
#pragma once

#include <kytdefs/ReferenceWalk.h>

#include <kytprim/KytAPIFieldReference.h>
#include <kytprim/KytAPIMPMessageError.h>

#include <kyt/Export.h>

class CBufferPairList;
class CMessageList;
class DMessage;

class KYT_EXPORT DMessageWalk : public ReferenceWalk {
public:
  // The walk starts at start (copied); errors go to errors.
  DMessageWalk(DMessage& message, KytAPIMPMessageErrorList& errors,
               const KytAPIFieldReference& start = KytAPIFieldReference(),
               int mandatoryDataFlag = 0);
  // The reference the walk addresses now.
  const KytAPIFieldReference& reference() const { return address_; }
  // Whether a default setting of the walk asked for a new view, and whether one was applied.
  int rebuild() const { return rebuild_; }
  int performed() const { return performed_; }

private:
  KytAPIFieldReference address_;
  int rebuild_ = 0;
  int performed_ = 0;
};

// Applies the default setting groups that the pairs name at the reference of the part: 1, or 0
// with the error text set. rebuild comes back set when a setting asked for a new view.
KYT_EXPORT int applyDefaultSettingGroups(DMessage& message, const CBufferPairList& pairs,
                                         const KytAPIFieldReference& reference, HString& error,
                                         int& rebuild, int& performed);

// The message list of the category among the part's rules; null when it is not loaded.
KYT_EXPORT const CMessageList* categoryMessageList(const DMessage& message,
                                                   const HString& category);
