// The address of one data item of a message part: imbedded-message levels, repeatable-sequence
// occurrences, the item's name and position, and option, data area and subfield below a field.
// A plain value: it holds no pointer into message data, so it outlives what it addresses.
#pragma once

#include <kytprim/KytAPICustomerMessageProcessing.h>

#include <halden/HSequence.h>
#include <halden/HString.h>
#include <kyt/Export.h>

class KYT_EXPORT KytAPIFieldReference {
public:
  // One imbedded-message level: the message's position and the occurrence numbers of the
  // repeatable sequences that enclose it at that level.
  class KYT_EXPORT MessageLevel {
  public:
    MessageLevel() = default;
    MessageLevel(const MessageLevel&) = default;
    MessageLevel(MessageLevel&&) noexcept = default;
    MessageLevel& operator=(const MessageLevel& other);
    MessageLevel& operator=(MessageLevel&&) noexcept = default;

    int position() const { return position_; }
    void setPosition(int position) { position_ = position; }
    HSequence<int>& RSLevel() { return rsLevel_; }
    const HSequence<int>& RSLevel() const { return rsLevel_; }
    bool operator==(const MessageLevel& other) const;

  private:
    int position_ = 0;
    HSequence<int> rsLevel_;
  };

  // The levels, outermost first; empty for the part's own message.
  class KYT_EXPORT MessageLevelList : public HSequence<MessageLevel> {
  public:
    MessageLevelList() = default;
    MessageLevelList(const MessageLevelList&) = default;
    MessageLevelList(MessageLevelList&&) noexcept = default;
    MessageLevelList& operator=(const MessageLevelList& other);
    MessageLevelList& operator=(MessageLevelList&&) noexcept = default;
  };

  KytAPIFieldReference() = default;
  KytAPIFieldReference(const KytAPIFieldReference&) = default;
  // Moves keep the sorted result lists and the reference lists from copying on every shift.
  KytAPIFieldReference(KytAPIFieldReference&&) noexcept = default;
  KytAPIFieldReference& operator=(const KytAPIFieldReference& other);
  KytAPIFieldReference& operator=(KytAPIFieldReference&&) noexcept = default;

  MessageLevelList& messageLevel() { return messageLevel_; }
  const MessageLevelList& messageLevel() const { return messageLevel_; }
  HSequence<int>& RSLevel() { return rsLevel_; }
  const HSequence<int>& RSLevel() const { return rsLevel_; }
  const HString& name() const { return name_; }
  int position() const { return position_; }
  int option() const { return option_; }
  int dataArea() const { return dataArea_; }
  const HString& subfield() const { return subfield_; }

  void setName(const HString& name) { name_ = name; }
  void setPosition(int position) { position_ = position; }
  void setOption(int option) { option_ = option; }
  void setDataArea(int dataArea) { dataArea_ = dataArea; }
  void setSubfield(HString subfield) { subfield_ = std::move(subfield); }

  // All seven members, names and subfields case-sensitive.
  bool operator==(const KytAPIFieldReference& other) const;
  // Levels, RS levels, name and position: option, data area and subfield are ignored.
  bool isSameFieldAs(const KytAPIFieldReference& other) const;

  KytAPICustomerMessageProcessing::FieldReference mapFieldReferenceToCustomer() const;
  // Appends the customer's levels and RS levels after any already here, so callers apply it to
  // a new reference.
  KytAPIFieldReference& mapFieldReferenceFromCustomer(
      const KytAPICustomerMessageProcessing::FieldReference& customer);

private:
  MessageLevelList messageLevel_;
  HSequence<int> rsLevel_;
  HString name_;
  int position_ = 0;
  int option_ = 0;
  int dataArea_ = 0;
  HString subfield_;
};

class KYT_EXPORT KytAPIFieldReferenceList : public HSequence<KytAPIFieldReference> {
public:
  KytAPIFieldReferenceList() = default;
  KytAPIFieldReferenceList(const KytAPIFieldReferenceList&) = default;
  KytAPIFieldReferenceList(KytAPIFieldReferenceList&&) noexcept = default;
  KytAPIFieldReferenceList& operator=(const KytAPIFieldReferenceList& other);
  KytAPIFieldReferenceList& operator=(KytAPIFieldReferenceList&&) noexcept = default;
};
