// A layout: the ordered control entries of a message layout, a screen layout or a network layout.
// Each element is a tag and a self-relative reference to its entry; the tag is the only type
// information, so every per-entry operation is a switch on it.
#pragma once

#include <kytprim/ArenaField.h>
#include <kytprim/Buffer.h>
#include <kytprim/RecordKind.h>

#include <halden/HString.h>
#include <kyt/Export.h>

#include <string_view>

class CMessage;
class CMessageControlList;
class CMessageControlPointer;
class CMessageMessageField;
class CMessageMessageBeginRS;
class CMessageMessageBeginSequence;
class CMessageMessageEndRS;
class CMessageMessageEndSequence;
class CMessageScreenBeginRS;
class CMessageScreenBeginSequence;
class CMessageMessageImbeddedMessage;
class DClientRules;
struct CheckContext;
class DScreenList;
class KytAPIFieldReference;
class MessageWalk;

// The tags, in the order in which the factory tests their record codes.
enum MessageControlTag : int {
  messageBeginRSTag = 0,
  messageEndRSTag,
  messageBeginSequenceTag,
  messageEndSequenceTag,
  messageFieldTag,
  messageImbeddedMessageTag,
  screenNetCondTag,
  screenNetLabelTag,
  screenBeginRSTag,
  screenEndRSTag,
  screenBeginSequenceTag,
  screenEndSequenceTag,
  screenFieldTag,
  screenImbeddedMessageTag,
  netBeginRSTag,
  netEndRSTag,
  netBeginSequenceTag,
  netEndSequenceTag,
  netFieldTag,
  netLiteralTag,
  netImbeddedMessageTag,
  netEditTag,
  messageControlTagCount
};

struct MessageControlKind {
  std::string_view code;
  int controlType;
  // False for the entries whose positions is no member of theirs.
  bool hasPosition;
};

// By tag.
KYT_EXPORT const MessageControlKind& messageControlKind(int tag);
// The tag of the record code at position, or -1.
KYT_EXPORT int messageControlTagAt(const HString& text, int position);

// Reads a new entry: makes the entry in the arena, sets it into pointer and reads the item at
// position (five-digit length, then the record): 1 read, 0 failed with error set.
using MessageControlEntryReader = int (*)(CMessageControlPointer& pointer, HString& text,
                                          int& position, HString& error, DClientRules& rules);
// Sets entry into pointer and registers it under the item at position, so that a later identical
// item links to it instead of reading again; position moves past the item's length, to the record.
KYT_EXPORT void registerMessageControlEntry(CMessageControlPointer& pointer, void* entry,
                                            HString& text, int& position, DClientRules& rules);

// The reader of an entry class with extractData(text, position, error, rules).
template <class Entry>
int readMessageControlEntry(CMessageControlPointer& pointer, HString& text, int& position,
                            HString& error, DClientRules& rules) {
  auto* entry = new Entry;
  registerMessageControlEntry(pointer, entry, text, position, rules);
  return entry->extractData(text, position, error, rules);
}

class KYT_EXPORT CMessageControlPointer : public CArenaObject {
public:
  // The factory: reads the entry item at position (five-digit length, then the entry's record)
  // or links the entry read before from an identical item. 0 without moving for a code of no
  // entry kind, 0 with the entry's text when its record fails.
  int extractData(HString& text, int& position, HString& error, DClientRules& rules);
  // Makes this element the alias copy of element index of source.
  int buildMessageFromAliasWithCorrectFieldAddresses(HString& error, DClientRules& rules,
                                                     const CMessageControlList* source, int index);

  int tag() const { return tag_.get(); }
  void setTag(int tag) { tag_.set(tag); }
  void* entry() const { return entry_.get(this); }
  void setPointer(const void* entry) { entry_.set(this, entry); }

  // The typed accessors do not test the tag: callers choose them by tag or control type.
  const CMessageMessageBeginRS* messageBeginRS() const;
  const CMessageMessageEndRS* messageEndRS() const;
  const CMessageMessageBeginSequence* messageBeginSequence() const;
  const CMessageMessageEndSequence* messageEndSequence() const;
  const CMessageMessageField* messageField() const;
  const CMessageScreenBeginRS* screenBeginRS() const;
  const CMessageScreenBeginSequence* screenBeginSequence() const;
  // The screen walks of a screen layout (their entries' files): 1 go on, 0 with the error text.
  int buildView(const CheckContext& context, const CMessage* message, DScreenList* list,
                KytAPIFieldReference& reference, const CMessageControlList* layout, int& index,
                HString& error) const;
  int print(HString& out, const CheckContext& context, const CMessage& message,
            KytAPIFieldReference& reference, HString& error, int onlyFieldsWithData,
            const HString& layoutId, const CMessageControlList* layout, int& index) const;
  const CMessageMessageImbeddedMessage* messageImbeddedMessage() const;
  // 0 when a field entry's definitions are no longer the ones the loading context gives it.
  int hasCorrectFieldAddresses(DClientRules& rules) const;

  // Hands checking to the entry of a repeatable sequence, sequence, field or imbedded message; the
  // field and imbedded message entries check only in a walk with a field reference and errors.
  void checkMessage(MessageWalk& check, const CMessageControlList* list, int& walkPosition) const;
  void buildRetypeDataList(MessageWalk& walk, const CMessageControlList* list,
                           int& walkPosition) const;
  // created: nonzero for the element a write has just created (a repeatable sequence's: the new
  // occurrence's number), whose defaults then run whether or not it held data before.
  int defaultSetting(int mode, MessageWalk& walk, HString& error, const CMessageControlList* list,
                     int& walkPosition, int created = 0) const;
  int deleteNonEmptyImbeddedMessagesWhoseMessageTypeHasChanged(int flag, MessageWalk& walk,
                                                               const CMessageControlList* list,
                                                               int& walkPosition) const;

  // The entry's control type; 0 for a tag outside the table.
  int controlType() const;
  // The position that the entry stores; 0 for the entries that store none.
  int position() const;

private:
  ArenaSigned tag_;
  ArenaReference entry_;
};

class KYT_EXPORT CMessageControlList : public CArenaObject {
public:
  static constexpr RecordCode recordCode{"510"};

  CMessageControlList() { count_.set(0); }
  // Reads a layout record into this list, which must be the last allocation.
  int extractData(HString& text, int& position, HString& error, DClientRules& rules);
  // Fills this empty list, the last allocation, as the alias copy of source.
  int buildMessageFromAliasWithCorrectFieldAddresses(HString& error, DClientRules& rules,
                                                     const CMessageControlList* source);
  // 1 when every field entry still resolves to the field definitions of the loading context.
  int areAllFieldsAddressesCorrect(DClientRules& rules) const;
  // Whether the screen and network field entries name fields with definitions for the layout.
  int validateField(const HString& category, const CMessage& message, HString& error,
                    const HString& layoutId) const;
  // Builds the screen objects of this screen layout into list, and appends its print lines.
  int buildView(const CheckContext& context, const CMessage* message, DScreenList* list,
                KytAPIFieldReference& reference, HString& error) const;
  int print(HString& out, const CheckContext& context, const CMessage& message,
            KytAPIFieldReference& reference, HString& error, int onlyFieldsWithData,
            const HString& layoutId) const;
  // Checks the message along the whole layout; errors go to the check, nothing stops the walk.
  void checkMessage(MessageWalk& check) const;
  // The occurrence levels of the retype walk; the field entries add what is to be keyed again.
  void buildRetypeDataList(MessageWalk& walk) const;
  // Default setting over positions first..last; 0 with the error text at the first failure.
  int defaultSetting(int first, int last, int mode, MessageWalk& walk, HString& error) const;
  // The default settings of the entry at position for the element a write created at the walk's
  // reference (a repeatable sequence's: occurrence, the new occurrence's number, else 0).
  int defaultSettingOfCreatedElement(int position, int occurrence, MessageWalk& walk,
                                     HString& error) const;
  // Whether the entry at position may set anything for an element created there: a field or
  // bracket that names groups (or, a bracket, defaults its stretch), or an imbedded message.
  bool hasDefaultSettingsAt(int position) const;
  int deleteNonEmptyImbeddedMessagesWhoseMessageTypeHasChanged(int first, int last, int flag,
                                                               MessageWalk& walk) const;

  int count() const { return count_.get(); }
  // No bounds test: callers pass 1..count.
  CMessageControlPointer* elementAtPosition(int position);
  const CMessageControlPointer* elementAtPosition(int position) const;
  HString releaseCharacter() const { return releaseCharacter_.text(this); }
  const CBuffer* releaseCharacterPointer() const { return releaseCharacter_.get(this); }
  void setReleaseCharacterPointer(const CBuffer* b) { releaseCharacter_.set(this, b); }

  // The walk of positions first..last: visit(element, position) handles one entry and may move
  // position (the walk goes on at position + 1); a visit giving 0 ends the walk with 0.
  template <class Visit>
  int walk(int first, int last, Visit&& visit) const {
    for (int position = first; position <= last; ++position)
      if (!visit(*elementAtPosition(position), position)) return 0;
    return 1;
  }

  // 1 when every begin and end entry names a partner of its kind where it says.
  int bracketsMatch() const;

private:
  void allocateElements(int n);

  ArenaSigned count_;
  ArenaText releaseCharacter_;
};

static_assert(sizeof(CMessageControlPointer) == 8 && alignof(CMessageControlPointer) == 1);
static_assert(sizeof(CMessageControlList) == 8 && alignof(CMessageControlList) == 1);
