// The layout list, its element factory and the alias copy of a layout.
#include <kytdefs/DefinitionNetworks.h>
#include <kytdefs/MessageControl.h>
#include <kytdefs/MessageImbeddedMessage.h>
#include <kytdefs/MessageMessageField.h>
#include <kytdefs/MessageScreenField.h>
#include <kytdefs/MessageScreenImbeddedMessage.h>
#include <kytdefs/MessageScreenNetCond.h>
#include <kytdefs/MessageScreenRS.h>
#include <kytdefs/MessageScreenSequence.h>
#include <kytdefs/MessageWalk.h>

#include <kytcheck/CheckContext.h>
#include <kytdefs/MessageSequenceEntries.h>

#include <kytprim/BufferPair.h>
#include <kytprim/ClientRules.h>
#include <kytprim/KytAPIFieldReference.h>
#include <kytprim/RuleText.h>

namespace {

// The tag is the index into this table, so the row order is part of the contract with the tag
// constants. The codes are not in numeric order: "512" is tag 0 and "511" is tag 4. Moving a row
// would give existing tags another kind.
constexpr MessageControlKind kinds[] = {
    {"512", 1, true}, {"513", 2, true},  {"514", 3, true},  {"515", 4, true}, {"511", 0, true},
    {"516", 8, true}, {"524", 6, false}, {"525", 7, false}, {"522", 1, true}, {"523", 2, true},
    {"526", 3, true}, {"527", 4, true},  {"521", 0, true},  {"528", 8, true}, {"542", 1, true},
    {"543", 2, true}, {"546", 3, true},  {"547", 4, true},  {"541", 0, true}, {"544", 5, false},
    {"545", 8, true}, {"548", 9, false},
};
// Stops the build when a tag is added without its row; messageControlKind and messageControlTagAt
// index the table up to this count.
static_assert(std::size(kinds) == messageControlTagCount);

// Stands in for a tag outside the table, so that messageControlKind can return a reference in that
// case too.
constexpr MessageControlKind noKind{"", 0, false};

// The readers of the definitions' own kinds by tag; a field entry is read by createFieldEntry,
// the network layout's kinds by the network rules.
constexpr MessageControlEntryReader entryReaders[] = {
    &readMessageControlEntry<CMessageMessageBeginRS>,
    &readMessageControlEntry<CMessageMessageEndRS>,
    &readMessageControlEntry<CMessageMessageBeginSequence>,
    &readMessageControlEntry<CMessageMessageEndSequence>,
    nullptr,
    &readMessageControlEntry<CMessageMessageImbeddedMessage>,
    &readMessageControlEntry<CMessageScreenNetCond>,
    &readMessageControlEntry<CMessageScreenNetLabel>,
    &readMessageControlEntry<CMessageScreenBeginRS>,
    &readMessageControlEntry<CMessageScreenEndRS>,
    &readMessageControlEntry<CMessageScreenBeginSequence>,
    &readMessageControlEntry<CMessageScreenEndSequence>,
    &readMessageControlEntry<CMessageScreenField>,
    &readMessageControlEntry<CMessageScreenImbeddedMessage>,
};
// The 14 slots cover tags 0 to 13, so the first network tag has to be 14.
// CMessageControlPointer::extractData sends tags from netBeginRSTag upwards elsewhere and indexes
// this array with the rest; a missing slot would let it read past the end.
static_assert(std::size(entryReaders) == netBeginRSTag);

// A field entry is shared only between items of the same text whose field definitions are the
// same: its key carries their address text.
int createFieldEntry(CMessageControlPointer& pointer, HString& text, int& position, HString& error,
                     DClientRules& rules) {
  // The address text is worked out before an entry is made, so a failure here returns 0 with
  // nothing registered and the pointer's entry untouched.
  HString addresses;
  if (!CMessageMessageField::getFieldAddresses(text, position, error, rules, addresses)) return 0;
  if (void* shared =
          rules.address(SharedKindName::messageMessageField, text, position, addresses)) {
    pointer.setPointer(shared);
    return 1;
  }
  HString itemText = takeSharedRuleText(text, position);
  auto* entry = new CMessageMessageField;
  // The addresses go into the registration beside the item text. registeredFieldItem later gets
  // both back from the entry's pointer alone and splits them apart.
  rules.setAddress(SharedKindName::messageControl, itemText, entry, addresses);
  pointer.setPointer(entry);
  return entry->extractData(text, position, error, rules, addresses);
}

// The item a field entry was read from (five-digit length and record) and its address text.
void registeredFieldItem(const CMessageControlPointer& pointer, DClientRules& rules, HString& item,
                         HString& addresses) {
  // Starts from the object's address, so it works only for an entry that was registered through
  // setAddress. The entry itself does not hand out its source text here.
  HString key = rules.getDumpedRuleForAddress(SharedKindName::messageControl, pointer.entry());
  // Positions count from 1. With the digits 00012 the item takes positions 1 to 17, five digits
  // plus twelve characters, and the address text starts at 18. The digits stay in the item because
  // createFieldEntry expects them in front of the record.
  int length = readDecimal(key, 1, 5);
  item = key.subString(1, std::size_t(5 + length));
  addresses = key.subString(std::size_t(6 + length));
}

} // namespace

// Registers an entry that does not depend on field definitions. The kind and the address argument
// must stay the same as in the lookup in CMessageControlPointer::extractData, otherwise a later
// item with the same text would not find this entry.
void registerMessageControlEntry(CMessageControlPointer& pointer, void* entry, HString& text,
                                 int& position, DClientRules& rules) {
  HString itemText = takeSharedRuleText(text, position);
  rules.setAddress(SharedKindName::messageControl, itemText, entry, HString());
  pointer.setPointer(entry);
}

// Accepts any int, including the -1 that messageControlTagAt returns for an unknown code.
const MessageControlKind& messageControlKind(int tag) {
  if (tag < 0 || tag >= messageControlTagCount) return noKind;
  return kinds[tag];
}

// Compares the three characters at the position with the codes in table order and returns the
// index of the match: "514" gives 2, "548" gives 21. A code that is not in the table gives -1.
int messageControlTagAt(const HString& text, int position) {
  HString code = fieldCharacters(text, position, 3);
  for (int tag = 0; tag < messageControlTagCount; ++tag)
    if (code.view() == kinds[tag].code) return tag;
  return -1;
}

// Reads one item of a layout into this slot. The item starts with five length digits, so its kind
// code is found at position + 5. An unknown code returns 0 before the tag or the entry is changed.
int CMessageControlPointer::extractData(HString& text, int& position, HString& error,
                                        DClientRules& rules) {
  int tag = messageControlTagAt(text, position + 5);
  if (tag < 0) return 0;
  setTag(tag);
  // Field entries must leave here, before the general lookup: that lookup carries no address text,
  // and the field slot in entryReaders is a null pointer that must not be called.
  if (tag == messageFieldTag) return createFieldEntry(*this, text, position, error, rules);
  if (void* shared = rules.address(SharedKindName::messageControl, text, position, HString())) {
    setPointer(shared);
    return 1;
  }
  // This test has to come before the array access, since entryReaders ends just below
  // netBeginRSTag.
  if (tag >= netBeginRSTag) return readNetworkLayoutEntry(tag, *this, text, position, error, rules);
  return entryReaders[tag](*this, text, position, error, rules);
}

// Fills this slot from the slot with the same 1-based index in the source list. The tag is copied
// first, so the slot has the right kind even when the source has no entry.
int CMessageControlPointer::buildMessageFromAliasWithCorrectFieldAddresses(
    HString& error, DClientRules& rules, const CMessageControlList* source, int index) {
  const CMessageControlPointer* from = source->elementAtPosition(index);
  setTag(from->tag());
  // A field entry is rebuilt with the alias's field definitions; every other entry is the source's.
  if (from->tag() != messageFieldTag || !from->entry()) {
    // The object is shared, not copied: both lists then point to the same entry, so changing it
    // through one layout would change the other as well.
    setPointer(from->entry());
    return 1;
  }
  HString item, oldAddresses;
  // Only the item text is used from here on. The old addresses are dropped, because
  // createFieldEntry works them out again from the rules passed in.
  registeredFieldItem(*from, rules, item, oldAddresses);
  int position = 1;
  return createFieldEntry(*this, item, position, error, rules);
}

// Compares the addresses registered with the field entry against those the rules give now for the
// same item text. Entries of other kinds and empty slots count as correct; a field whose addresses
// can no longer be worked out counts as incorrect.
int CMessageControlPointer::hasCorrectFieldAddresses(DClientRules& rules) const {
  if (tag() != messageFieldTag || !entry()) return 1;
  HString item, addresses, now, error;
  registeredFieldItem(*this, rules, item, addresses);
  if (!CMessageMessageField::getFieldAddresses(item, 1, error, rules, now)) return 0;
  return now == addresses ? 1 : 0;
}

// This accessor and the ones below cast without looking at the tag. The caller must have checked
// that the tag fits, and must test for a missing entry before using the result.
const CMessageMessageField* CMessageControlPointer::messageField() const {
  return static_cast<const CMessageMessageField*>(entry());
}

const CMessageMessageImbeddedMessage* CMessageControlPointer::messageImbeddedMessage() const {
  return static_cast<const CMessageMessageImbeddedMessage*>(entry());
}

const CMessageMessageBeginRS* CMessageControlPointer::messageBeginRS() const {
  return static_cast<const CMessageMessageBeginRS*>(entry());
}
const CMessageMessageEndRS* CMessageControlPointer::messageEndRS() const {
  return static_cast<const CMessageMessageEndRS*>(entry());
}
const CMessageMessageBeginSequence* CMessageControlPointer::messageBeginSequence() const {
  return static_cast<const CMessageMessageBeginSequence*>(entry());
}
const CMessageMessageEndSequence* CMessageControlPointer::messageEndSequence() const {
  return static_cast<const CMessageMessageEndSequence*>(entry());
}

int CMessageControlPointer::controlType() const { return messageControlKind(tag()).controlType; }

// Gives the entry's own position, not its index in the list. The result is 0 for an empty slot and
// for screen and network kinds, so 0 does not tell these cases apart.
int CMessageControlPointer::position() const {
  if (!entry()) return 0;
  switch (tag()) {
    case messageBeginRSTag:
      return messageBeginRS()->position();
    case messageEndRSTag:
      return messageEndRS()->position();
    case messageBeginSequenceTag:
      return messageBeginSequence()->position();
    case messageEndSequenceTag:
      return messageEndSequence()->position();
    case messageFieldTag:
      return messageField()->position();
    case messageImbeddedMessageTag:
      return messageImbeddedMessage()->position();
    default:
      return 0;
  }
}

// The slots lie in memory directly behind the list object, and positions start at 1: position 1 is
// at offset sizeof(list), position 3 two slots further. There is no range check, so the caller
// must keep to 1 to count(). Copying the list object alone would not bring its slots along.
CMessageControlPointer* CMessageControlList::elementAtPosition(int position) {
  return reinterpret_cast<CMessageControlPointer*>(reinterpret_cast<char*>(this) + sizeof(*this) +
                                                   std::size_t(position - 1) *
                                                       sizeof(CMessageControlPointer));
}

const CMessageControlPointer* CMessageControlList::elementAtPosition(int position) const {
  return const_cast<CMessageControlList*>(this)->elementAtPosition(position);
}

// The address passed on is where elementAtPosition expects slot 1. Both calculations must change
// together if the layout in memory ever changes.
void CMessageControlList::allocateElements(int n) {
  allocateArenaSlots<CMessageControlPointer>(n, reinterpret_cast<char*>(this) + sizeof(*this));
  count_.set(n);
}

// Reads the header in a fixed order: record code, reserved character, a boolean, release character
// and element count. Then the elements follow, and the first one that cannot be read ends the work
// with 0.
int CMessageControlList::extractData(HString& text, int& position, HString& error,
                                     DClientRules& rules) {
  if (!skipRecordCode<CMessageControlList>(text, position)) return 0;
  position += 1; // reserved
  // The value is not used; the call is there to move the position past it, so that the release
  // character is read from the right place.
  getBoolean(text, position);
  HString releaseCharacter = getLLString(text, position);
  allocateElements(readRecordCount(text, position));
  releaseCharacter_.set(this, rules.getString(releaseCharacter));
  for (int i = 1; i <= count(); ++i)
    if (!elementAtPosition(i)->extractData(text, position, error, rules)) return 0;
  // The check has to wait until all slots are filled, because begin entries refer to end entries
  // further on in the list.
  return bracketsMatch();
}

// Checks that begin and end entries refer to each other's places, so that later walks can rely on
// these positions. An empty list passes.
int CMessageControlList::bracketsMatch() const {
  // A position outside 1 to count() gives -1, which equals no tag. A wild end or begin position
  // therefore fails the comparison instead of reaching beyond the slots.
  auto tagAt = [this](int p) { return p >= 1 && p <= count() ? elementAtPosition(p)->tag() : -1; };
  for (int p = 1; p <= count(); ++p) {
    const CMessageControlPointer* element = elementAtPosition(p);
    const int tag = element->tag();
    // A begin or end entry without its object (a damaged image) brackets nothing.
    if ((tag == messageBeginRSTag || tag == messageEndRSTag || tag == messageBeginSequenceTag ||
         tag == messageEndSequenceTag) &&
        !element->entry())
      return 0;
    switch (tag) {
      case messageBeginRSTag: {
        int end = element->messageBeginRS()->endPosition();
        // A begin at 2 that names 5 as its end needs an end entry at 5 that names 2 in return. The
        // end's object is tested here as well, since the loop has not reached that slot yet and
        // its position is about to be read.
        if (end <= p || tagAt(end) != messageEndRSTag || !elementAtPosition(end)->entry() ||
            elementAtPosition(end)->messageEndRS()->beginPosition() != p)
          return 0;
        break;
      }
      case messageEndRSTag: {
        int begin = element->messageEndRS()->beginPosition();
        // The begin must lie earlier in the list, so its own entry has already passed this loop.
        if (begin >= p || tagAt(begin) != messageBeginRSTag) return 0;
        break;
      }
      case messageBeginSequenceTag: {
        int end = element->messageBeginSequence()->endPosition();
        if (end <= p || tagAt(end) != messageEndSequenceTag) return 0;
        break;
      }
      default:
        break;
    }
  }
  return 1;
}

// Builds this list slot by slot from the source, which must already be filled. The release
// character is shared by pointer, and the count is taken over before the loop, which runs on this
// list's own count. A field that cannot be rebuilt ends the work with 0.
int CMessageControlList::buildMessageFromAliasWithCorrectFieldAddresses(
    HString& error, DClientRules& rules, const CMessageControlList* source) {
  releaseCharacter_.set(this, source->releaseCharacterPointer());
  allocateElements(source->count());
  for (int i = 1; i <= count(); ++i)
    if (!elementAtPosition(i)->buildMessageFromAliasWithCorrectFieldAddresses(error, rules, source,
                                                                              i))
      return 0;
  return 1;
}

// Elements that are not fields report 1, so only a field entry can make this answer negative.
int CMessageControlList::areAllFieldsAddressesCorrect(DClientRules& rules) const {
  return walk(1, count(), [&](const CMessageControlPointer& element, int&) {
    return element.hasCorrectFieldAddresses(rules);
  });
}

int CMessageControlList::validateField(const HString& category, const CMessage& message,
                                       HString& error, const HString& layoutId) const {
  // Only screen and network field entries validate.
  return walk(1, count(), [&](const CMessageControlPointer& element, int&) {
    // An empty slot passes as valid; the test must stay ahead of the tag branches, since the
    // screen branch calls into the object.
    if (!element.entry()) return 1;
    if (element.tag() == screenFieldTag)
      return static_cast<const CMessageScreenField*>(element.entry())
          ->validateField(category, message, error, layoutId);
    if (element.tag() == netFieldTag)
      return validateNetworkLayoutField(element, category, message, error, layoutId);
    return 1;
  });
}

// Hands the check to the entry's own kind; kinds without a case have nothing to check. The walk
// position goes along by reference, so a begin, end or embedded message entry is able to move the
// walk to another element.
void CMessageControlPointer::checkMessage(MessageWalk& check, const CMessageControlList* list,
                                          int& walkPosition) const {
  if (!entry()) return;
  switch (tag()) {
    case messageBeginRSTag:
      return messageBeginRS()->checkMessage(check, list, walkPosition);
    case messageEndRSTag:
      return messageEndRS()->checkMessage(check, list, walkPosition);
    case messageBeginSequenceTag:
      return messageBeginSequence()->checkMessage(check, list, walkPosition);
    case messageFieldTag:
      // Both are optional in the walk and are dereferenced in the call, so without either of them
      // the field is passed over silently.
      if (check.fieldReference() && check.errorList())
        messageField()->checkMessage(*check.fieldReference(), *check.errorList(),
                                     check.checkContext(), check.mandatoryDataFlag());
      return;
    case messageImbeddedMessageTag:
      if (check.fieldReference() && check.errorList())
        messageImbeddedMessage()->checkMessage(*check.fieldReference(), *check.errorList(),
                                               check.checkContext(), check.mandatoryDataFlag(),
                                               check.crossFieldFlag(), list, walkPosition);
      return;
    default:
      return;
  }
}

// The check has no result of its own, so the callback returns 1 for each element and a reported
// error does not cut the walk short.
void CMessageControlList::checkMessage(MessageWalk& check) const {
  walk(1, count(), [&](const CMessageControlPointer& element, int& position) {
    element.checkMessage(check, this, position);
    return 1;
  });
}

// Collects retype data for this element. A field is skipped unless the walk carries both a field
// reference and a retype list, as both are dereferenced; the begin, end and embedded message
// entries receive the walk itself.
void CMessageControlPointer::buildRetypeDataList(MessageWalk& walk, const CMessageControlList* list,
                                                 int& walkPosition) const {
  if (!entry()) return;
  if (tag() == messageBeginRSTag)
    return messageBeginRS()->buildRetypeDataList(walk, list, walkPosition);
  if (tag() == messageEndRSTag)
    return messageEndRS()->buildRetypeDataList(walk, list, walkPosition);
  if (tag() == messageImbeddedMessageTag)
    return messageImbeddedMessage()->buildRetypeDataList(walk, walk.checkContext(), walkPosition);
  if (tag() == messageFieldTag) {
    KytAPIFieldReference* reference = walk.fieldReference();
    DRetypeList* retypes = walk.retypeList();
    if (reference && retypes)
      messageField()->buildRetypeDataList(walk.checkContext(), *reference, *retypes);
  }
}

// Returns 1 when there is nothing to set: an empty slot, a kind without defaults, or a field while
// the walk has no field reference. The created value is passed through unchanged to the entry.
int CMessageControlPointer::defaultSetting(int mode, MessageWalk& walk, HString& error,
                                           const CMessageControlList* list, int& walkPosition,
                                           int created) const {
  if (!entry()) return 1;
  if (tag() == messageBeginRSTag)
    return messageBeginRS()->defaultSetting(created, mode, walk, error, list, walkPosition);
  if (tag() == messageBeginSequenceTag)
    return messageBeginSequence()->defaultSetting(created, mode, walk, error, list, walkPosition);
  if (tag() == messageImbeddedMessageTag)
    return messageImbeddedMessage()->defaultSetting(created, mode, walk, walk.checkContext(), error,
                                                    list, walkPosition);
  if (tag() == messageFieldTag) {
    const KytAPIFieldReference* reference = walk.fieldReference();
    if (!reference) return 1;
    // The field decides which rules apply and calls back into the walk to apply them. The callback
    // holds the walk by reference, so it must not be kept beyond this call.
    return messageField()->defaultSetting(
        created, mode, *reference, walk.checkContext(), error,
        [&walk](const CBufferPairList& rules, const KytAPIFieldReference& at, HString& text) {
          return walk.applyDefaultSettingAt(rules, at, text);
        });
  }
  return 1;
}

// Only begin entries and embedded messages have work here. Fields, end entries and empty slots
// return 1, which counts as success.
int CMessageControlPointer::deleteNonEmptyImbeddedMessagesWhoseMessageTypeHasChanged(
    int flag, MessageWalk& walk, const CMessageControlList* list, int& walkPosition) const {
  if (!entry()) return 1;
  if (tag() == messageBeginRSTag)
    return messageBeginRS()->deleteNonEmptyImbeddedMessagesWhoseMessageTypeHasChanged(
        flag, walk, list, walkPosition);
  if (tag() == messageBeginSequenceTag)
    return messageBeginSequence()->deleteNonEmptyImbeddedMessagesWhoseMessageTypeHasChanged(
        flag, walk, list, walkPosition);
  if (tag() == messageImbeddedMessageTag)
    return messageImbeddedMessage()->deleteNonEmptyImbeddedMessagesWhoseMessageTypeHasChanged(
        flag, walk, walk.checkContext(), list, walkPosition);
  return 1;
}

void CMessageControlList::buildRetypeDataList(MessageWalk& walk) const {
  // The parameter hides the member function of the same name, so this-> is needed to reach the
  // list's walk.
  this->walk(1, count(), [&](const CMessageControlPointer& element, int& position) {
    element.buildRetypeDataList(walk, this, position);
    return 1;
  });
}

// Positions start at 1 and last is included, as in the calls with 1 and count(); a caller can thus
// limit the work to part of the layout.
int CMessageControlList::defaultSetting(int first, int last, int mode, MessageWalk& walk,
                                        HString& error) const {
  return this->walk(first, last, [&](const CMessageControlPointer& element, int& position) {
    return element.defaultSetting(mode, walk, error, this, position);
  });
}

int CMessageControlList::defaultSettingOfCreatedElement(int position, int occurrence,
                                                        MessageWalk& walk, HString& error) const {
  // A position outside the list is treated as nothing to do, not as an error. The test is needed
  // because elementAtPosition does not check.
  if (position < 1 || position > count()) return 1;
  // A local copy, because only this one element is handled: if the entry moves the position, the
  // caller does not see it.
  int walkPosition = position;
  // Uses mode 0. An occurrence of 3 is passed on as 3, while 0 or a negative value becomes 1, so
  // the entry is told of at least one created occurrence.
  return elementAtPosition(position)->defaultSetting(0, walk, error, this, walkPosition,
                                                     occurrence > 0 ? occurrence : 1);
}

// Tells whether default setting could have an effect at this position, without running it.
// Positions outside the list, empty slots and kinds without defaults give false.
bool CMessageControlList::hasDefaultSettingsAt(int position) const {
  if (position < 1 || position > count()) return false;
  const CMessageControlPointer& element = *elementAtPosition(position);
  if (!element.entry()) return false;
  // A missing rule list and an empty one both mean that there are no rules.
  auto holds = [](const CBufferPairList* rules) { return rules && rules->count() > 0; };
  if (element.tag() == messageFieldTag) return holds(element.messageField()->defaultSettingRules());
  if (element.tag() == messageBeginRSTag)
    return holds(element.messageBeginRS()->defaultSettingRules()) ||
           element.messageBeginRS()->defaultSettingInSequence();
  if (element.tag() == messageBeginSequenceTag)
    return holds(element.messageBeginSequence()->defaultSettingRules()) ||
           element.messageBeginSequence()->defaultSettingInSequence();
  // An embedded message gives true without a look at its contents, so true here means that
  // defaults are possible, not that some exist.
  return element.tag() == messageImbeddedMessageTag;
}

// Runs the deletion over the elements from first to last. The list is passed along with the
// position, so that begin entries and embedded messages can find their place in the layout and
// move the walk.
int CMessageControlList::deleteNonEmptyImbeddedMessagesWhoseMessageTypeHasChanged(
    int first, int last, int flag, MessageWalk& walk) const {
  return this->walk(first, last, [&](const CMessageControlPointer& element, int& position) {
    return element.deleteNonEmptyImbeddedMessagesWhoseMessageTypeHasChanged(flag, walk, this,
                                                                            position);
  });
}
