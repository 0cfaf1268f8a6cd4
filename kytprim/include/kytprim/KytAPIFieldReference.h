// The message levels of a field reference: all the rule primitives need of the field reference of
// the message processing layer, which owns the class and gives it its other members.
#pragma once

#include <halden/HSequence.h>
#include <kyt/Export.h>

class KYT_EXPORT KytAPIFieldReference {
public:
  // One imbedded-message level: the message's position and the occurrence numbers of the
  // repeatable sequences that enclose it at that level.
  class KYT_EXPORT MessageLevel {
  public:
    int position() const { return position_; }
    void setPosition(int position) { position_ = position; }
    HSequence<int>& RSLevel() { return rsLevel_; }
    const HSequence<int>& RSLevel() const { return rsLevel_; }
    bool operator==(const MessageLevel& other) const;

  private:
    int position_ = 0;
    HSequence<int> rsLevel_;
  };

  // The levels, outermost first.
  using MessageLevelList = HSequence<MessageLevel>;
};
