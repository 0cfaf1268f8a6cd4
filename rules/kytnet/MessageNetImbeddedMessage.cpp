// The imbedded message entry of a network layout. The nested walk shares the cursor and the
// services of the outer one and addresses the imbedded message's data by one message level
// more; nesting stops at the depth limit that the message checks also hold, so that table data
// naming a message inside itself cannot exhaust the stack.
#include "NetLoading.h"

#include <kytnet/MappingContext.h>
#include <kytnet/MessageNetImbeddedMessage.h>
#include <kytnet/NetLayoutWalk.h>
#include <kytnet/NetMapping.h>

#include <kytdefs/Message.h>
#include <kytdefs/MessageControl.h>
#include <kytdefs/MessageImbeddedMessage.h>
#include <kytdefs/MessageIndex.h>

#include <kytprim/KytAPIMessageManipulationReport.h>

#include <kytprim/Literals.h>
#include <kytprim/RuleText.h>

using kytnet::beginsWith;
using kytnet::converted;
using kytnet::mappingError;
using kytnet::number;

namespace {

// The name under which a message's index lists its imbedded messages, together with the position.
// The lookup in the layout and the presence query both use it.
const HString messageName("message");

// Copies the outer levels and adds one for the imbedded message, which also takes over the outer
// repetition level. From a reference with one level, position 3 gives two levels, the last at
// position 3. The outer reference stays as it is, so entries after this one are still addressed in
// the outer message.
KytAPIFieldReference nestedReference(const KytAPIFieldReference& reference, int position) {
  KytAPIFieldReference nested;
  nested.messageLevel() = reference.messageLevel();
  KytAPIFieldReference::MessageLevel level;
  level.setPosition(position);
  level.RSLevel() = reference.RSLevel();
  nested.messageLevel().add(level);
  return nested;
}

// Asked after the new level was added, so a reference with exactly the maximum number of levels
// passes and one more is refused.
bool tooDeep(const KytAPIFieldReference& nested) {
  return static_cast<int>(nested.messageLevel().numberOfElements()) > maximumImbeddedMessageDepth;
}

// Falls back to the position so that an error can still name the message when the layout has no
// entry for it.
HString messageText(const CMessageMessageImbeddedMessage* entry, int position) {
  return entry ? entry->messageStringForMessages() : number(position);
}

// Moves the cursor by the decoded length, as a stored escape can be longer than what it stands
// for. At cursor 5 a separator decoded to two characters leaves 7. On a mismatch the cursor stays
// put, so the caller's error gives the place where the separator was expected.
bool take(const HString& text, int& cursor, const HString& stored) {
  HString s = converted(stored);
  if (!beginsWith(text, cursor, s)) return false;
  cursor += static_cast<int>(s.length());
  return true;
}

} // namespace

int CMessageNetImbeddedMessage::extractData(HString& text, int& position, HString& error,
                                            DClientRules& rules) {
  // Each read below moves the position on, so their order is the record's layout and cannot be
  // changed alone.
  if (!skipRecordCode<CMessageNetImbeddedMessage>(text, position)) return 0;
  position_.set(getInteger(text, position));
  useDefaultNetwork_.set(getBoolean(text, position));
  setIdPointer(rules.extractString(text, position));
  setStartSeparatorPointer(rules.extractString(text, position));
  setEndSeparatorPointer(rules.extractString(text, position));
  presence_.set(kytnet::getDigit(text, position));
  int read = kytnet::extractIdentifyCondition(*this, text, position, error, rules);
  return read;
}

const CMessageMessageImbeddedMessage* CMessageNetImbeddedMessage::messageImbeddedMessage(
    const CMessage& message) const {
  const CMessageIndex* entry = message.indexEntry(DataKeyValue{position(), messageName});
  const CMessageControlList* layout = message.messageList();
  // Index positions count from 1: with four layout entries, 1 to 4 are valid. The null tests must
  // come first, since the range test uses both pointers.
  if (!entry || !layout || entry->position() < 1 || entry->position() > layout->count())
    return nullptr;
  const CMessageControlPointer* element = layout->elementAtPosition(entry->position());
  // The tag is checked before the entry is taken as an imbedded message, because the list holds
  // other kinds of entries too.
  return element->tag() == messageImbeddedMessageTag && element->entry()
             ? element->messageImbeddedMessage()
             : nullptr;
}

// Callers return 0 on a null layout without setting an error of their own, so the text has to come
// from networkLayout().
const CMessageControlList* CMessageNetImbeddedMessage::nestedLayout(const CMessage& definition,
                                                                    HString& error) const {
  HString network = useDefaultNetwork() ? definition.defaultNetwork() : id();
  return definition.networkLayout(network, error);
}

// Gives 1 when the message was taken or is optional and absent, 0 with an error set, and 2 when
// the identify condition could not be worked out.
int CMessageNetImbeddedMessage::mapFromNet(const LayoutMappingContext& context, const HString& text,
                                           int& cursor, KytAPIFieldReference& reference,
                                           int&) const {
  NetMappingServices& services = context.services;
  HString& error = context.error;
  const CMessage& message = context.message;
  HString start = converted(startSeparator());
  // For an optional message the identify condition, if there is one, decides alone, and the start
  // separator decides only without it. Once the condition holds, a missing start separator is an
  // error further down, not an absent message.
  if (presence() == 0) {
    if (kytnet::hasElements(identifyExpressionList())) {
      int holds = 0;
      if (!kytnet::identified(identifyList(), *identifyExpressionList(), text, cursor, 1, services,
                              reference, holds, error))
        return 2;
      if (!holds) return 1;
    } else if (!beginsWith(text, cursor, start)) {
      return 1;
    }
  }
  const CMessageMessageImbeddedMessage* entry = messageImbeddedMessage(message);
  HString name = messageText(entry, position());
  if (!take(text, cursor, startSeparator())) {
    error = mappingError(kytmp::imbeddedStartMissing, {number(cursor), name, startSeparator()});
    return 0;
  }
  KytAPIFieldReference nested = nestedReference(reference, position());
  if (tooDeep(nested)) {
    error =
        mappingError(kytmp::imbeddedMessagesTooDeep, {number(maximumImbeddedMessageDepth), name});
    return 0;
  }
  int determined = 1;
  // Gets the outer reference, while the walk below gets the nested one. A null definition with
  // determined still set is no failure: the contents are not walked, and the end separator must
  // follow the start separator directly.
  const CMessage* definition = services.determinedMessage(entry, reference, determined, error);
  if (!determined) return 0;
  if (definition) {
    const CMessageControlList* layout = nestedLayout(*definition, error);
    if (!layout) return 0;
    // Must be chosen as in nestedLayout(), or the contents would be mapped under another network
    // than the one the layout belongs to.
    HString network = useDefaultNetwork() ? definition->defaultNetwork() : id();
    if (!kytnet::walkLayoutFromNet(*layout, network, text, cursor, services, nested, error,
                                   *definition))
      return 0;
  }
  if (!take(text, cursor, endSeparator())) {
    error = mappingError(kytmp::imbeddedEndMissing, {number(cursor), name, endSeparator()});
    return 0;
  }
  return 1;
}

// Appends start separator, contents and end separator in turn. On 0 the text may already hold part
// of these, as nothing is taken back.
int CMessageNetImbeddedMessage::mapToNet(const LayoutMappingContext& context, HString& text,
                                         KytAPIFieldReference& reference, int&) const {
  NetMappingServices& services = context.services;
  HString& error = context.error;
  const CMessage& message = context.message;
  if (presence() == 0) {
    // Overwrites the caller's reference, but not its levels, which are all that nestedReference()
    // takes from it.
    reference.setName(messageName);
    reference.setPosition(position());
    reference.setOption(0);
    reference.setDataArea(0);
    reference.setSubfield(kytnet::wholeItem());
    int status = 0;
    KytAPIMessageManipulationReport report;
    services.query(status, reference, report);
    if (!report.messagePresent()) return 1;
  }
  KytAPIFieldReference nested = nestedReference(reference, position());
  // Tested before anything is appended, so a refusal for depth leaves the text as it was.
  if (tooDeep(nested)) {
    error = mappingError(kytmp::imbeddedMessagesTooDeep,
                         {number(maximumImbeddedMessageDepth),
                          messageText(messageImbeddedMessage(message), position())});
    return 0;
  }
  text += converted(startSeparator());
  // Looked up by the nested levels, so the rule is the imbedded message's and not the outer one's.
  // Without a rule the two separators are written next to each other, the form that reading
  // accepts when it has no definition.
  if (const CMessage* definition = services.messageRule(nested.messageLevel())) {
    const CMessageControlList* layout = nestedLayout(*definition, error);
    if (!layout) return 0;
    HString network = useDefaultNetwork() ? definition->defaultNetwork() : id();
    if (!kytnet::mapLayoutToNet(*layout, network, text, services, nested, error, *definition))
      return 0;
  }
  text += converted(endSeparator());
  return 1;
}
