// The message levels of a field reference: all the rule primitives need of the field reference of
// the message processing layer, which owns the class and gives it its other members.
#pragma once

#include <halden/HSequence.h>
#include <halden/HString.h>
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

  MessageLevelList& messageLevel() { return messageLevel_; }
  const MessageLevelList& messageLevel() const { return messageLevel_; }
  // The occurrence numbers of the enclosing repeatable sequences, outermost first.
  HSequence<int>& RSLevel() { return rsLevel_; }
  const HSequence<int>& RSLevel() const { return rsLevel_; }
  // A field name, or one of the names "rs", "end-rs", "sequence", "message", "category",
  // "version", "release".
  const HString& name() const { return name_; }
  void setName(const HString& name) { name_ = name; }
  int position() const { return position_; }
  void setPosition(int position) { position_ = position; }
  // 1 addresses the field's option, 0 its data.
  int option() const { return option_; }
  void setOption(int option) { option_ = option; }
  int dataArea() const { return dataArea_; }
  void setDataArea(int dataArea) { dataArea_ = dataArea; }
  // A subfield number in decimal, or an alias name.
  const HString& subfield() const { return subfield_; }
  void setSubfield(const HString& subfield) { subfield_ = subfield; }

private:
  MessageLevelList messageLevel_;
  HSequence<int> rsLevel_;
  HString name_;
  int position_ = 0;
  int option_ = 0;
  int dataArea_ = 0;
  HString subfield_;
};

// Field references in the order they were appended.
class KYT_EXPORT KytAPIFieldReferenceList : public HSequence<KytAPIFieldReference> {};
