// The imbedded message entry: reading it, determining the type of its data, and checking,
// defaulting, deleting and retyping the imbedded message through its own definition.
#include <kytdefs/Message.h>
#include <kytdefs/MessageControl.h>
#include <kytdefs/MessageIndex.h>
#include <kytdefs/MessageSequenceEntries.h>
#include <kytdefs/MessageImbeddedMessage.h>
#include <kytdefs/MessageList.h>
#include <kytdefs/MessageWalk.h>

#include <kytcheck/CheckContext.h>
#include <kytcheck/CheckList.h>
#include <kytcheck/CheckMessageAccess.h>

#include <kytprim/ClientRules.h>
#include <kytprim/DataStringExpression.h>
#include <kytprim/Literals.h>
#include <kytprim/RuleExits.h>
#include <kytprim/RuleText.h>
#include <kytprim/SortedData.h>

#include <kytprim/DRelatedData.h>
#include <kytprim/KytAPIMPMessageError.h>
#include <kytprim/KytAPIMessageManipulationReport.h>

#include <cstdio>

namespace {

constexpr int determineImbeddedMessageIdLiteral = 389;

// The layout element that the index gives for (number, name) in the definition at levels.
const CMessageControlPointer* indexedElement(const CheckContext& context,
                                             const KytAPIFieldReference::MessageLevelList& levels,
                                             const HString& name, int number) {
  const CMessage* definition = context.access.messageRule(context.message, levels);
  if (!definition || !definition->messageList()) return nullptr;
  // The index is asked with number and name together, since the number alone does not tell which
  // sort of item is meant.
  const CMessageIndex* entry = definition->indexEntry({number, name});
  if (!entry) return nullptr;
  const CMessageControlList& layout = *definition->messageList();
  // Index positions count from 1. In a layout of 12 elements 1 to 12 are usable; anything else is
  // treated as not found.
  if (entry->position() < 1 || entry->position() > layout.count()) return nullptr;
  const CMessageControlPointer* element = layout.elementAtPosition(entry->position());
  // An element without an entry is withheld too, so callers can use the entry for its tag without
  // another null test.
  return element->entry() ? element : nullptr;
}

} // namespace

HString definitionImbeddedMessageText(const CheckContext& context,
                                      const KytAPIFieldReference& item) {
  const CMessageControlPointer* element =
      indexedElement(context, item.messageLevel(), "message", item.position());
  // The tag is tested before the typed access, because the index could lead to an element of
  // another sort. The caller gets an empty text if there is nothing to name.
  if (!element || element->tag() != messageImbeddedMessageTag) return HString();
  return element->messageImbeddedMessage()->messageStringForMessages();
}

HString definitionStretchText(const CheckContext& context, const KytAPIFieldReference& reference,
                              const HString& name, int number, bool& overridden) {
  // Set first, so that the early returns leave a defined value.
  overridden = false;
  const CMessageControlPointer* element =
      indexedElement(context, reference.messageLevel(), name, number);
  if (!element) return HString();
  if (element->tag() == messageBeginRSTag) {
    // The caller learns through overridden whether the definition carries its own number text. The
    // sequence case below works the same way.
    overridden = !element->messageBeginRS()->overrideSequenceNumberString().isEmpty();
    return element->messageBeginRS()->sequenceStringForMessages();
  }
  if (element->tag() == messageBeginSequenceTag) {
    overridden = !element->messageBeginSequence()->overrideSequenceNumberString().isEmpty();
    return element->messageBeginSequence()->sequenceStringForMessages();
  }
  return HString();
}

namespace {

template <class Rule>
int readShared(ArenaRef<const Rule>& member, const void* holder, HString& text, int& position,
               HString& error, DClientRules& rules) {
  Rule* rule = nullptr;
  const int read = extractSharedRule(rule, text, position, error, rules);
  // The member is set even after a failed read, so that the entry holds whatever was read.
  member.set(holder, rule);
  return read;
}

int queryMessage(const CheckContext& context, const KytAPIFieldReference& item) {
  KytAPIMessageManipulationReport report;
  // A failed query tells of no imbedded message.
  if (!context.access.queryItem(context.message, item, report)) return 0;
  return report.messagePresent();
}

// Returns the whole message list of the first category with this name, or null if there is none.
const CMessageList* categoryMessages(const CMessageCategoryList& categories,
                                     const HString& category) {
  for (int i = 1; i <= categories.count(); ++i) {
    const CMessageCategory* element = categories.elementAtPosition(i);
    if (element->category() == category) return element->messageList();
  }
  return nullptr;
}

} // namespace

int CMessageMessageImbeddedMessage::extractData(HString& text, int& position, HString& error,
                                                DClientRules& rules) {
  if (!skipRecordCode<CMessageMessageImbeddedMessage>(text, position)) return 0;
  determinationByExit_.set(getInteger(text, position));
  position_.set(getInteger(text, position));
  // The record has two forms: a related data list with four expressions, or an exit number with
  // its control data. The flags after them are common to both.
  if (determinationByExit() == 0) {
    if (!readShared(relatedList_, this, text, position, error, rules)) return 0;
    // The order of the members is the order of the expressions in the record; swapping two would
    // read one into the other.
    for (ArenaRef<const CDataStringExpressionList>* expression :
         {&category_, &type_, &version_, &release_}) {
      getLLString(text, position); // the expression's text, for the table's readers only
      if (!readShared(*expression, this, text, position, error, rules)) return 0;
    }
  } else {
    exitNumber_.set(getInteger(text, position));
    exitControlData_.set(this, rules.extractMultiLineString(text, position));
    if (DSortedDataList* report = rules.exitReport()) {
      char number[16];
      // Five digits with leading zeros, so exit 7 is reported as 00007. The buffer has room for
      // any int.
      std::snprintf(number, sizeof number, "%05d", determinationExitNumber());
      DSortedData line(0);
      line.setKey1(getLiteral(determineImbeddedMessageIdLiteral));
      line.setKey2(number);
      report->add(line);
    }
  }
  optional_.set(getBoolean(text, position));
  mandatoryFieldsBecomeOptional_.set(getBoolean(text, position));
  noCrossFieldChecks_.set(getBoolean(text, position));
  retypeExcluded_.set(getBoolean(text, position));
  override_.set(this, rules.extractString(text, position));
  // This last number is not used, but reading it leaves position at the end of the record.
  getInteger(text, position);
  return 1;
}

// The override text wins over the number: an entry at position 3 is called "3" in messages, or
// "7a" if that is its override.
HString CMessageMessageImbeddedMessage::messageStringForMessages() const {
  HString text = overrideMessageNumberString();
  return text.isEmpty() ? HString(position()) : text;
}

HString CMessageMessageImbeddedMessage::depthError() const {
  return getErrorMessage("kytmp", kytmp::imbeddedMessagesTooDeep,
                         {HString(maximumImbeddedMessageDepth), messageStringForMessages()});
}

KytAPIFieldReference CMessageMessageImbeddedMessage::nestedReference(
    const KytAPIFieldReference& reference) const {
  KytAPIFieldReference nested;
  // The nested reference points inside the imbedded message: the levels of the surrounding one
  // plus a level for this entry. With two levels outside it has three, and this count is what the
  // depth limit is tested against.
  nested.messageLevel() = reference.messageLevel();
  KytAPIFieldReference::MessageLevel level;
  level.setPosition(position());
  // The repetition of the surrounding groups moves into the new level, so that imbedded messages
  // in different repetitions are told apart.
  level.RSLevel() = reference.RSLevel();
  nested.messageLevel().add(level);
  return nested;
}

KytAPIFieldReference CMessageMessageImbeddedMessage::itemReference(
    const KytAPIFieldReference& reference) const {
  // Names the imbedded message as an item of the surrounding message, not its content. This form
  // serves queries, erasing and determination, while nestedReference leads inside.
  KytAPIFieldReference item(reference);
  item.setName("message");
  item.setPosition(position());
  item.setOption(0);
  item.setDataArea(0);
  item.setSubfield("0");
  return item;
}

int CMessageMessageImbeddedMessage::determineImbeddedMessageType(
    const KytAPIFieldReference& reference, const CheckContext& context, HString& category,
    HString& messageType, HString& version, HString& release, HString& error) const {
  if (determinationByExit() != 0) {
    CheckMessageAccess& access = context.access;
    // The exit gets the reference of the item, so that it can tell which imbedded message is
    // meant. Its return code goes back unchanged.
    return access.ruleExits(context.message)
        .determineImbeddedMessageId(determinationExitNumber(), exitControlData(),
                                    access.processing(context.message),
                                    access.partName(context.message), reference, category,
                                    messageType, version, release, error);
  }
  DRelatedDataList related;
  // The related data has to be collected first, because the expressions are evaluated over it. A
  // failure here is the one way this branch returns 0.
  if (const CCheckList* checks = relatedList())
    if (!checks->getRelatedData(HString(), related, reference, context, error)) return 0;
  HString unused;
  // The two arrays run in parallel: expression i fills output i. Both must keep the order
  // category, type, version, release.
  const CDataStringExpressionList* expressions[] = {categoryExpression(), messageTypeExpression(),
                                                    versionExpression(), releaseExpression()};
  HString* outputs[] = {&category, &messageType, &version, &release};
  for (int i = 0; i < 4; ++i)
    if (expressions[i]) expressions[i]->evaluate(*outputs[i], unused, related);
  return 1;
}

const CMessage* CMessageMessageImbeddedMessage::determinedDefinition(
    const KytAPIFieldReference& item, const CheckContext& context, int& determined,
    HString& error) const {
  HString category, messageType, version, release;
  determined =
      determineImbeddedMessageType(item, context, category, messageType, version, release, error);
  // A null result has two meanings, which the caller separates by determined: not 1 means the type
  // could not be determined, 1 means it was but no definition was found.
  if (determined != 1) return nullptr;
  const CMessageCategoryList* categories = context.access.messageCategories(context.message);
  if (!categories) return nullptr;
  HString lookupError;
  return categories->getMessageDef(category, messageType, version, release, lookupError);
}

void CMessageMessageImbeddedMessage::checkMessage(KytAPIFieldReference& reference,
                                                  KytAPIMPMessageErrorList& errors,
                                                  const CheckContext& context,
                                                  int mandatoryDataFlag, int crossFieldFlag,
                                                  const CMessageControlList*, int&) const {
  // Checks go by the definition the message already has at the nested levels; the type is not
  // determined again here.
  KytAPIFieldReference nested = nestedReference(reference);
  const CMessage* definition = context.access.messageRule(context.message, nested.messageLevel());
  if (!definition) {
    if (optional()) return;
    // The caller's reference itself is changed to name the missing message, and it keeps this name
    // and position after the return.
    reference.setName("message");
    reference.setPosition(position());
    errors.add(KytAPIMPMessageError(
        reference,
        getErrorMessage("kytmp", kytmp::imbeddedMessageMissing, {messageStringForMessages()}), 0));
    return;
  }
  // Tested before descending. Imbedded messages can contain further ones, each a level deeper, so
  // this bounds the recursion.
  if (int(nested.messageLevel().numberOfElements()) > maximumImbeddedMessageDepth) {
    errors.add(KytAPIMPMessageError(itemReference(reference), depthError(), 0));
    return;
  }
  definition->checkMessage(nested, errors, context,
                           mandatoryFieldsBecomeOptional() ? 1 : mandatoryDataFlag,
                           noCrossFieldChecks() ? 1 : crossFieldFlag);
}

int CMessageMessageImbeddedMessage::defaultSetting(int created, int mode, MessageWalk& walk,
                                                   const CheckContext& context, HString& error,
                                                   const CMessageControlList*, int&) const {
  const KytAPIFieldReference* walkReference = walk.fieldReference();
  // Without a reference the walk has no place to set defaults at, which is no error.
  if (!walkReference) return 1;
  const KytAPIFieldReference item = itemReference(*walkReference);
  HString category, messageType, version, release;
  HString determinationError;
  // A determination that returns 0 is an error here, unlike in the deletion below, where it leaves
  // the data alone.
  if (!determineImbeddedMessageType(item, context, category, messageType, version, release,
                                    determinationError)) {
    error = determinationError;
    return 0;
  }
  const CMessageCategoryList* categories = context.access.messageCategories(context.message);
  if (!categories) return 1;
  HString lookupError;
  const CMessage* definition =
      categories->getMessageDef(category, messageType, version, release, lookupError);
  // A type that is unknown or not determined gets no default settings.
  if (!definition) return 1;
  KytAPIFieldReference nested = nestedReference(*walkReference);
  if (int(nested.messageLevel().numberOfElements()) > maximumImbeddedMessageDepth) {
    error = depthError();
    return 0;
  }
  std::unique_ptr<MessageWalk> inner = walk.nestedWalk(nested, walk.mandatoryDataFlag());
  if (!inner) return 1;
  // The nested definition gets the messages of its own category, found by the category just
  // determined.
  const CMessageList* messages = categoryMessages(*categories, category);
  // With a mode other than 0, a message that is present gets the pass with 1. One that is absent
  // is skipped if optional; otherwise the pass with 0 comes first and the pass with 1 follows when
  // it succeeds.
  if (mode != 0) {
    if (queryMessage(context, item)) return definition->defaultSetting(1, messages, *inner, error);
    if (optional()) return 1;
    if (!definition->defaultSetting(0, messages, *inner, error)) return 0;
    return definition->defaultSetting(1, messages, *inner, error);
  }
  // In mode 0 defaults are set if the surroundings were just created, even for an optional
  // message. Otherwise they are set just for a required message that is still absent, so existing
  // data is kept.
  if (!created) {
    if (optional()) return 1;
    if (queryMessage(context, item)) return 1;
  }
  return definition->defaultSetting(0, messages, *inner, error);
}

// With flag set this only looks: it returns 0 at a changed type and erases nothing. With flag 0 it
// erases the changed message and returns 1.
int CMessageMessageImbeddedMessage::deleteNonEmptyImbeddedMessagesWhoseMessageTypeHasChanged(
    int flag, MessageWalk& walk, const CheckContext& context, const CMessageControlList*,
    int&) const {
  const KytAPIFieldReference* walkReference = walk.fieldReference();
  if (!walkReference) return 1;
  const KytAPIFieldReference item = itemReference(*walkReference);
  // An absent message has no data that could belong to a former type.
  if (!queryMessage(context, item)) return 1;
  KytAPIFieldReference nested = nestedReference(*walkReference);
  const CMessage* current = context.access.messageRule(context.message, nested.messageLevel());
  int determined = 0;
  HString error;
  const CMessage* now = determinedDefinition(item, context, determined, error);
  // A type that cannot be determined now is no change: the data is never erased for it.
  if (determined != 1) return 1;
  // The definitions are compared by address. If the type was determined but has no definition, now
  // is null, and data that had a definition counts as changed.
  if (now != current) {
    if (flag) return 0;
    int returnCode = 0;
    context.access.erase(context.message, item, returnCode);
    // No descent after erasing, as the nested content went with the message. The erase's return
    // code is not passed on.
    return 1;
  }
  // At this point both definitions are the same; if both are null, there is no layout to walk.
  if (!current) return 1;
  // Deeper levels are not walked: there is nothing below the limit that the walks created.
  if (int(nested.messageLevel().numberOfElements()) > maximumImbeddedMessageDepth) return 1;
  std::unique_ptr<MessageWalk> inner = walk.nestedWalk(nested, walk.mandatoryDataFlag());
  if (!inner) return 1;
  // The type here is unchanged, but messages imbedded further in may have changed. The same flag
  // goes down, so a look-only walk stays one.
  return current->deleteNonEmptyImbeddedMessagesWhoseMessageTypeHasChanged(flag, *inner);
}

void CMessageMessageImbeddedMessage::buildRetypeDataList(MessageWalk& walk,
                                                         const CheckContext& context, int&) const {
  // The exclusion covers the content too: nothing below this entry is walked.
  if (retypeExcluded()) return;
  const KytAPIFieldReference* walkReference = walk.fieldReference();
  if (!walkReference) return;
  KytAPIFieldReference nested = nestedReference(*walkReference);
  const CMessage* definition = context.access.messageRule(context.message, nested.messageLevel());
  if (!definition) return;
  // The same limit as in the other walks, but going too deep ends the walk here without an error,
  // since this function has no way to report one.
  if (int(nested.messageLevel().numberOfElements()) > maximumImbeddedMessageDepth) return;
  std::unique_ptr<MessageWalk> inner = walk.nestedWalk(nested, walk.mandatoryDataFlag());
  // The entry adds nothing itself; the nested definition collects the data through the inner walk.
  if (inner) definition->buildRetypeDataList(*inner);
}
