// A message imbedded in another on the formatted screen: a framed block titled with the imbedded
// message's type, holding the objects of that type's own screen layout. The type comes from the
// data; when they change it, the block is built again for the new type. Without a type the block
// takes no room.
#pragma once

#include <kytscreen/DScreenBlock.h>

class CMessage;
class CMessageScreenImbeddedMessage;

class KYT_EXPORT DScreenImbeddedMessage : public DScreenBlock {
public:
  // imbedded is null while the type is not known; the object sizes itself from the children.
  DScreenImbeddedMessage(DScreenMessage* owner, DScreenList* parent, int position,
                         const KytAPIFieldReference& reference, int y, const CMessage* message,
                         const CMessageScreenImbeddedMessage* entry, const CMessage* imbedded,
                         DScreenList* children);

  int buildView(HWindow* parent, int expanded, HString& error) override;
  int currentControlMustBeFilled(int occurrence) const override;
  int higherImbeddedMessageHasMandatoryFieldsBecomeOptional() const override;
  void redetermineMessageTypeForImbeddedMessages(HString& error) override;
  int setFocusToControlByReference(const KytAPIFieldReference& reference, int expansionPosition,
                                   const CMessageIndexImbeddedInSequenceList* index,
                                   int messageLevels, int indexEntries, int rsLevels,
                                   HSequence<int>& candidateLines, int& column, int& line,
                                   int focusInside, int acceptReadOnly) override;

  const CMessage* imbeddedMessage() const { return imbedded_; }

protected:
  const char* blockName() const override { return "message"; }
  bool canOpen() const override { return imbedded_ != nullptr; }
  void sizeOfChildren(int& height, int& width) const override;
  bool innerFollowsMessageWidth() const override { return false; }

private:
  // The message layout's entry of the imbedded message; null when the index holds none.
  const class CMessageMessageImbeddedMessage* layoutEntry() const;
  // The reference of the imbedded message's own level.
  KytAPIFieldReference insideReference() const;
  // Whether the reference lies inside this imbedded message.
  bool holds(const KytAPIFieldReference& reference) const;
  // The children and windows of the old type go to the root, since a control among them may
  // still be running; the block is built again for the new type.
  void replaceChildren(const CMessage* definition, std::unique_ptr<DScreenList> children,
                       HString& error);

  const CMessage* message_;
  const CMessageScreenImbeddedMessage* screenImbeddedMessage_;
  const CMessage* imbedded_;
};
