// The layout list, its element factory and the alias copy of a layout.
#include <kytdefs/MessageControl.h>
#include <kytdefs/MessageSequenceEntries.h>

#include <kytprim/ClientRules.h>
#include <kytprim/RuleText.h>

namespace {

// A row's index is its tag: messageControlTagAt returns the index and messageControlKind looks it
// up again, so the rows must stay in the order of the tag constants. Code 514 is found at index 2,
// which gives tag 2 and control type 3. Several codes may share a control type, as 512, 522 and
// 542 share 1.
constexpr MessageControlKind kinds[] = {
    {"512", 1, true}, {"513", 2, true}, {"514", 3, true}, {"515", 4, true}, {"511", 0, true},  {"516", 8, true},
    {"524", 6, false}, {"525", 7, false}, {"522", 1, true}, {"523", 2, true}, {"526", 3, true}, {"527", 4, true},
    {"521", 0, true},  {"528", 8, true},  {"542", 1, true}, {"543", 2, true}, {"546", 3, true}, {"547", 4, true},
    {"541", 0, true},  {"544", 5, false}, {"545", 8, true}, {"548", 9, false},
};
// Catches a missing or extra row, but not two rows that changed places.
static_assert(std::size(kinds) == messageControlTagCount);

// Answers for tags outside the table, so that callers get control type 0 instead of a read past
// its end.
constexpr MessageControlKind noKind{"", 0, false};

// A new entry is registered before it reads, so that a later identical item links to it.
template <class Entry>
int createEntry(CMessageControlPointer& pointer, const HString& itemText, HString& text, int& position,
                HString& error, DClientRules& rules) {
  // The entry is also linked to the pointer before it reads. If the read fails it stays registered
  // and linked, so the 0 must reach the caller and end the load.
  auto* entry = new Entry;
  rules.setAddress(SharedKindName::messageControl, itemText, entry, HString());
  pointer.setPointer(entry);
  return entry->extractData(text, position, error, rules);
}

} // namespace

// The result refers to a constant with static lifetime, so it may be kept.
const MessageControlKind& messageControlKind(int tag) {
  if (tag < 0 || tag >= messageControlTagCount) return noKind;
  return kinds[tag];
}

// Finds the tag of the three-character code at a position without moving it; -1 means that no row
// has that code.
int messageControlTagAt(const HString& text, int position) {
  HString code = fieldCharacters(text, position, 3);
  for (int tag = 0; tag < messageControlTagCount; ++tag)
    if (code.view() == kinds[tag].code) return tag;
  return -1;
}

// Chooses the entry's class from its code, then links to an identical item already read or creates
// a new entry. An unknown code fails before the element is changed.
int CMessageControlPointer::extractData(HString& text, int& position, HString& error, DClientRules& rules) {
  // The code stands behind the five characters that precede a shared item's text: for an item at
  // 21 it is read from 26 to 28. It is needed before the lookup, because a found entry comes back
  // untyped.
  int tag = messageControlTagAt(text, position + 5);
  if (tag < 0) return 0;
  setTag(tag);
  // Relies on the order of the tags: every tag up to messageEndSequenceTag must be one of the four
  // brackets, because the switch below takes whatever is left as an end of sequence.
  if (tag > messageEndSequenceTag) {
    // The entries of the field, imbedded message, screen and network kinds are read by their own
    // classes; until a kind has one, its item is passed over whole and the element has no entry.
    HString itemText = takeSharedRuleText(text, position);
    position += static_cast<int>(itemText.length());
    return 1;
  }
  // The item's text opens with its code, so an identical text means the same class, and the
  // untyped pointer fits the tag set above.
  if (void* shared = rules.address(SharedKindName::messageControl, text, position, HString())) {
    setPointer(shared);
    return 1;
  }
  HString itemText = takeSharedRuleText(text, position);
  switch (tag) {
  case messageBeginRSTag:
    return createEntry<CMessageMessageBeginRS>(*this, itemText, text, position, error, rules);
  case messageEndRSTag:
    return createEntry<CMessageMessageEndRS>(*this, itemText, text, position, error, rules);
  case messageBeginSequenceTag:
    return createEntry<CMessageMessageBeginSequence>(*this, itemText, text, position, error, rules);
  // Only messageEndSequenceTag gets here; larger tags have returned already.
  default:
    return createEntry<CMessageMessageEndSequence>(*this, itemText, text, position, error, rules);
  }
}

// Fills one element of the copy from the element at the same place in the source. Entries are
// linked and not duplicated, so both lists refer to the same objects.
int CMessageControlPointer::buildMessageFromAliasWithCorrectFieldAddresses(HString&, DClientRules&,
                                                                            const CMessageControlList* source,
                                                                            int index) {
  const CMessageControlPointer* from = source->elementAtPosition(index);
  setTag(from->tag());
  // A field entry is rebuilt for the alias's field definitions by the field entry itself; every
  // other entry is the source's.
  if (from->tag() != messageFieldTag) setPointer(from->entry());
  return 1;
}

// This accessor and the three below cast without looking at the tag, so the caller must have
// tested it. An element without an entry gives null.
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

// Gives the position stored in the entry's own record, not the element's index in the list.
// Elements without an entry, and those that are not brackets, give 0.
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
  default:
    return 0;
  }
}

// The elements lie in memory directly behind the list object, with no pointer to them. Position 1
// starts at sizeof(*this) and position 2 one element later. The range is not tested, so callers
// must keep to 1 through count().
CMessageControlPointer* CMessageControlList::elementAtPosition(int position) {
  return reinterpret_cast<CMessageControlPointer*>(reinterpret_cast<char*>(this) + sizeof(*this) +
                                                   std::size_t(position - 1) * sizeof(CMessageControlPointer));
}

const CMessageControlPointer* CMessageControlList::elementAtPosition(int position) const {
  // Casting const away only reuses the address calculation; nothing is written, and the result is
  // const again.
  return const_cast<CMessageControlList*>(this)->elementAtPosition(position);
}

// The slots must begin right behind the list, at the address passed here. Nothing else may be
// allocated there between creating the list and this call, or elementAtPosition would compute
// wrong addresses.
void CMessageControlList::allocateElements(int n) {
  allocateArenaSlots<CMessageControlPointer>(n, reinterpret_cast<char*>(this) + sizeof(*this));
  count_.set(n);
}

// Reads the header, makes room for the counted elements, then reads them in order. The load
// succeeds only if the brackets fit together as well.
int CMessageControlList::extractData(HString& text, int& position, HString& error, DClientRules& rules) {
  if (!skipRecordCode<CMessageControlList>(text, position)) return 0;
  position += 1; // reserved
  // Read only to move past the field.
  getBoolean(text, position);
  // Held as a local string until the elements have their slots, because rules.getString may
  // allocate and the space behind the list must still be free.
  HString releaseCharacter = getLLString(text, position);
  allocateElements(readRecordCount(text, position));
  releaseCharacter_.set(this, rules.getString(releaseCharacter));
  for (int i = 1; i <= count(); ++i)
    if (!elementAtPosition(i)->extractData(text, position, error, rules)) return 0;
  // Possible only now, since a begin entry is compared with an end entry further on.
  return bracketsMatch();
}

// Tests that brackets name each other by element index. With a repeatable begin at 2 naming end 5,
// element 5 must be a repeatable end that names 2. By this point every bracket element has an
// entry, because reading one without getting an entry fails the load.
int CMessageControlList::bracketsMatch() const {
  // Gives -1 for an index outside the list, so a position taken from the text is proved valid
  // before elementAtPosition uses it.
  auto tagAt = [this](int p) { return p >= 1 && p <= count() ? elementAtPosition(p)->tag() : -1; };
  for (int p = 1; p <= count(); ++p) {
    const CMessageControlPointer* element = elementAtPosition(p);
    switch (element->tag()) {
    case messageBeginRSTag: {
      int end = element->messageBeginRS()->endPosition();
      // The order of the tests matters: the end entry may be looked at only once the tag has shown
      // that it exists and is of that class.
      if (end <= p || tagAt(end) != messageEndRSTag || elementAtPosition(end)->messageEndRS()->beginPosition() != p)
        return 0;
      break;
    }
    case messageEndRSTag: {
      int begin = element->messageEndRS()->beginPosition();
      if (begin >= p || tagAt(begin) != messageBeginRSTag) return 0;
      break;
    }
    case messageBeginSequenceTag: {
      int end = element->messageBeginSequence()->endPosition();
      // Only the begin side is compared, because the end entry of a plain sequence keeps no begin
      // position that is used.
      if (end <= p || tagAt(end) != messageEndSequenceTag) return 0;
      break;
    }
    default:
      break;
    }
  }
  return 1;
}

int CMessageControlList::buildMessageFromAliasWithCorrectFieldAddresses(HString& error, DClientRules& rules,
                                                                         const CMessageControlList* source) {
  // Links the source's string instead of making a new one, so nothing is allocated before the
  // elements get their slots.
  releaseCharacter_.set(this, source->releaseCharacterPointer());
  allocateElements(source->count());
  for (int i = 1; i <= count(); ++i)
    if (!elementAtPosition(i)->buildMessageFromAliasWithCorrectFieldAddresses(error, rules, source, i)) return 0;
  return 1;
}

int CMessageControlList::areAllFieldsAddressesCorrect(DClientRules&) const {
  // Only field entries can resolve differently, and they answer for themselves.
  return walk(1, count(), [](const CMessageControlPointer&, int&) { return 1; });
}

// Passes the step on to the entry's class. walkPosition is a reference, so an entry can move the
// walk, for instance past the contents of its bracket. Elements without an entry add nothing.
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
  default:
    return;
  }
}

// Entries return no result here; what they find goes into the MessageWalk, and each step reports
// 1.
void CMessageControlList::checkMessage(MessageWalk& check) const {
  walk(1, count(), [&](const CMessageControlPointer& element, int& position) {
    element.checkMessage(check, this, position);
    return 1;
  });
}

// Only the two repeatable brackets take part; a plain sequence bracket adds nothing of its own.
void CMessageControlPointer::buildRetypeDataList(MessageWalk& walk, const CMessageControlList* list,
                                                 int& walkPosition) const {
  if (!entry()) return;
  if (tag() == messageBeginRSTag) return messageBeginRS()->buildRetypeDataList(walk, list, walkPosition);
  if (tag() == messageEndRSTag) return messageEndRS()->buildRetypeDataList(walk, list, walkPosition);
}

// Only begin brackets carry default settings. Every other element answers 1, the success value, so
// it does not count as a failure.
int CMessageControlPointer::defaultSetting(int mode, MessageWalk& walk, HString& error,
                                           const CMessageControlList* list, int& walkPosition) const {
  if (!entry()) return 1;
  if (tag() == messageBeginRSTag) return messageBeginRS()->defaultSetting(0, mode, walk, error, list, walkPosition);
  if (tag() == messageBeginSequenceTag)
    return messageBeginSequence()->defaultSetting(0, mode, walk, error, list, walkPosition);
  return 1;
}

// As with default settings, the begin brackets do the work and all other elements answer 1.
int CMessageControlPointer::deleteNonEmptyImbeddedMessagesWhoseMessageTypeHasChanged(int flag, MessageWalk& walk,
                                                                                     const CMessageControlList* list,
                                                                                     int& walkPosition) const {
  if (!entry()) return 1;
  if (tag() == messageBeginRSTag)
    return messageBeginRS()->deleteNonEmptyImbeddedMessagesWhoseMessageTypeHasChanged(flag, walk, list, walkPosition);
  if (tag() == messageBeginSequenceTag)
    return messageBeginSequence()->deleteNonEmptyImbeddedMessagesWhoseMessageTypeHasChanged(flag, walk, list,
                                                                                            walkPosition);
  return 1;
}

void CMessageControlList::buildRetypeDataList(MessageWalk& walk) const {
  // The parameter walk hides the member function of that name, so this-> is required here and in
  // the two methods below.
  this->walk(1, count(), [&](const CMessageControlPointer& element, int& position) {
    element.buildRetypeDataList(walk, this, position);
    return 1;
  });
}

// first and last are element indexes, both passed on to the walk, so part of a layout can be run:
// for a bracket from 2 to 7, the contents are 3 to 6.
int CMessageControlList::defaultSetting(int first, int last, int mode, MessageWalk& walk, HString& error) const {
  return this->walk(first, last, [&](const CMessageControlPointer& element, int& position) {
    return element.defaultSetting(mode, walk, error, this, position);
  });
}

int CMessageControlList::deleteNonEmptyImbeddedMessagesWhoseMessageTypeHasChanged(int first, int last, int flag,
                                                                                   MessageWalk& walk) const {
  return this->walk(first, last, [&](const CMessageControlPointer& element, int& position) {
    return element.deleteNonEmptyImbeddedMessagesWhoseMessageTypeHasChanged(flag, walk, this, position);
  });
}
