// The imbedded message entry of a screen layout: read, view and print of the imbedded message's
// own screen layout.
#include "ScreenWalk.h"

#include <kytdefs/Message.h>
#include <kytdefs/MessageControl.h>
#include <kytdefs/MessageImbeddedMessage.h>
#include <kytdefs/MessageList.h>
#include <kytdefs/MessageScreenImbeddedMessage.h>
#include <kytdefs/ScreenId.h>
#include <kytdefs/ScreenObjects.h>

#include <kytcheck/CheckContext.h>
#include <kytcheck/CheckMessageAccess.h>

#include <kytprim/ClientRules.h>
#include <kytprim/KytAPIFieldReference.h>
#include <kytprim/Literals.h>

namespace {

// Serves both as the name looked up in the message layout and as the name set in the reference, so
// the two have to stay the same.
const HString messageName("message");
constexpr int imbeddedStartLiteral = 1049;
constexpr int imbeddedEndLiteral = 1050;

// The reference of the imbedded message's own layout: one message level deeper, at the entry's
// position, carrying the outer occurrence numbers; nothing else set.
KytAPIFieldReference imbeddedReference(const KytAPIFieldReference& outer, int position) {
  KytAPIFieldReference inner;
  // Copied before the new level is added, so the outer reference keeps its own levels.
  inner.messageLevel() = outer.messageLevel();
  KytAPIFieldReference::MessageLevel level;
  level.setPosition(position);
  // The occurrence numbers move into the new level, and the inner reference starts with none of
  // its own. At position 7 inside occurrence 2, the added level holds position 7 and {2}, and
  // sequences inside the imbedded message count afresh.
  level.RSLevel() = outer.RSLevel();
  inner.messageLevel().add(level);
  return inner;
}

} // namespace

int CMessageScreenImbeddedMessage::extractData(HString& text, int& position, HString&,
                                               DClientRules& rules) {
  if (!skipRecordCode<CMessageScreenImbeddedMessage>(text, position)) return 0;
  position_.set(getInteger(text, position));
  // The id is read in either case; imbeddedLayout decides by this flag whether it is used.
  useDefaultLayout_.set(getBoolean(text, position));
  id_.set(this, rules.extractString(text, position));
  return 1;
}

// Hands back the element rather than its entry, so a caller has to test messageImbeddedMessage()
// for null itself, as determine does.
const CMessageControlPointer* CMessageScreenImbeddedMessage::messageImbeddedMessage(
    const CMessage& message, HString& error) const {
  const CMessageControlPointer* element =
      screenwalk::layoutElement(message, messageName, position(), error);
  if (!element) return nullptr;
  // The element may have no entry yet: only the type determination looks into it.
  if (element->tag() == messageImbeddedMessageTag) return element;
  error =
      getErrorMessage("kytmp", kytmp::screenLayoutEntryMissing, {messageName, HString(position())});
  return nullptr;
}

namespace {

// What determine passes on to view and print. A null definition after a successful determine means
// that the message type has no definition, and reference is meant for use inside the imbedded
// message, not for the entry itself.
struct Determined {
  const CMessage* definition = nullptr;
  KytAPIFieldReference reference;
};

// The first steps of view and print: the type from the data, its definition (none is no error)
// and the imbedded reference.
int determine(const CMessageScreenImbeddedMessage& entry, const CMessage& message,
              KytAPIFieldReference& reference, const CheckContext& context, Determined& result,
              HString& error) {
  const CMessageControlPointer* element = entry.messageImbeddedMessage(message, error);
  if (!element) return 0;
  // The type determination gets the reference with this name and position. They stay set after the
  // return, and buildView creates its screen object with them.
  reference.setName(messageName);
  reference.setPosition(entry.position());
  const CMessageMessageImbeddedMessage* imbedded = element->messageImbeddedMessage();
  if (!imbedded) return 0;
  // An undetermined type leaves the four strings as the determination left them: no definition
  // is found and the imbedded message shows empty.
  HString category, messageType, version, release;
  if (!imbedded->determineImbeddedMessageType(reference, context, category, messageType, version,
                                              release, error))
    return 0;
  result.definition = nullptr;
  // A missing category list counts like a type that is not found: definition stays null and the
  // result is still 1.
  if (const CMessageCategoryList* categories = context.access.messageCategories(context.message)) {
    // The lookup's text is dropped because having no definition is not an error here, and a text
    // left in error could be taken for one.
    HString discarded;
    result.definition =
        categories->getMessageDef(category, messageType, version, release, discarded);
  }
  // Built last, from the outer reference with its current occurrence numbers.
  result.reference = imbeddedReference(reference, entry.position());
  return 1;
}

// The screen layout of the imbedded message for its layout id: null with the lookup's text, or
// with 2124.
const CMessageControlList* imbeddedLayout(const CMessageScreenImbeddedMessage& entry,
                                          const Determined& found, const CheckContext& context,
                                          HString& layoutId, HString& error) {
  // Needs a definition, so buildView and print test for null before they call. The chosen id also
  // goes back to the caller, and print hands it on to the layout.
  layoutId = entry.useDefaultLayout() ? found.definition->defaultLayout() : entry.id();
  const CScreenIdList* ids = found.definition->screenIdList();
  // Cleared so that a text found after the lookup is known to come from the lookup.
  error = HString();
  const CScreenId* chosen =
      ids ? ids->getScreenDefinition(layoutId, found.reference, context, error) : nullptr;
  // A definition that is found but has no message screen list is treated as a missing layout.
  const CMessageControlList* layout = chosen ? chosen->messageScreenList() : nullptr;
  if (layout) return layout;
  // A text from the lookup says more than the general one and is kept.
  if (error.isEmpty())
    error = getErrorMessage("kytmp", kytmp::imbeddedScreenLayoutMissing, {layoutId});
  return nullptr;
}

} // namespace

// Builds the inner layout into a list of its own and appends one object that holds it. If there is
// no definition, the object is still appended, with an empty list.
int CMessageScreenImbeddedMessage::buildView(const CheckContext& context, const CMessage* message,
                                             DScreenList* list, KytAPIFieldReference& reference,
                                             const CMessageControlList*, int&,
                                             HString& error) const {
  Determined found;
  if (!determine(*this, *message, reference, context, found, error)) return 0;
  DScreenMessage* screen = list->screenMessage();
  // One level deeper than the surrounding list, matching the extra message level in the inner
  // reference.
  DScreenList* children = screen->newScreenList(list->imbeddedLevel() + 1);
  if (found.definition) {
    HString layoutId;
    const CMessageControlList* layout = imbeddedLayout(*this, found, context, layoutId, error);
    // The inner layout is built with the inner definition and the inner reference. On failure the
    // list belongs to no object yet and is deleted here.
    if (!layout ||
        !layout->buildView(context, found.definition, children, found.reference, error)) {
      delete children;
      return 0;
    }
  }
  // The object gets the outer reference, which addresses the imbedded message as an entry of the
  // surrounding message.
  DScreen* object = screen->newScreenImbeddedMessage(list, screenwalk::nextPosition(list),
                                                     reference, screenwalk::nextLine(list), message,
                                                     this, found.definition, children);
  screenwalk::append(list, object, children);
  return 1;
}

// The first half of buildView on its own, up to the definition and without any layout. The caller
// has to look at both outcomes: 0 is a failure, while 1 with a null definition means there is
// nothing to lay out. The reference is left addressing this entry.
int CMessageScreenImbeddedMessage::determineDefinition(const CheckContext& context,
                                                       const CMessage& message,
                                                       KytAPIFieldReference& reference,
                                                       const CMessage*& definition,
                                                       HString& error) const {
  Determined found;
  // Cleared first, so the caller also finds null after a failure.
  definition = nullptr;
  if (!determine(*this, message, reference, context, found, error)) return 0;
  definition = found.definition;
  return 1;
}

// The second half of buildView, for a definition that is already known and must not be null. The
// reference passed as inside has to be one for the inner message, like the one determine makes. On
// failure children is not deleted here and stays with the caller.
int CMessageScreenImbeddedMessage::buildImbeddedLayout(const CheckContext& context,
                                                       const CMessage* definition,
                                                       DScreenList* children,
                                                       KytAPIFieldReference& inside,
                                                       HString& error) const {
  Determined found;
  found.definition = definition;
  // The layout lookup works on this copy, while the build below uses the caller's reference
  // itself.
  found.reference = inside;
  HString layoutId;
  const CMessageControlList* layout = imbeddedLayout(*this, found, context, layoutId, error);
  return layout && layout->buildView(context, definition, children, inside, error);
}

int CMessageScreenImbeddedMessage::print(HString& out, const CheckContext& context,
                                         const CMessage& message, KytAPIFieldReference& reference,
                                         HString& error, int onlyFieldsWithData, const HString&,
                                         const CMessageControlList*, int&) const {
  Determined found;
  if (!determine(*this, message, reference, context, found, error)) return 0;
  // Without a definition nothing is printed, not even the start and end lines, and the walk goes
  // on.
  if (!found.definition) return 1;
  HString layoutId;
  const CMessageControlList* layout = imbeddedLayout(*this, found, context, layoutId, error);
  if (!layout) return 0;
  HString type = found.definition->messageType();
  HString opening = getLiteral(imbeddedStartLiteral) + "(" + type + ")";
  // For type 103 with the title "Transfer" the opening line is the start literal followed by
  // "(103) : Transfer"; without a title it ends after the bracket.
  if (!found.definition->messageTitle().isEmpty())
    opening += HString(" : ") + found.definition->messageTitle();
  screenwalk::appendLine(out, opening);
  // The inner print gets the definition in place of the outer message. If it fails, out keeps the
  // opening line and whatever was printed up to then.
  if (!layout->print(out, context, *found.definition, found.reference, error, onlyFieldsWithData,
                     layoutId))
    return 0;
  screenwalk::appendLine(out, getLiteral(imbeddedEndLiteral) + "(" + type + ")");
  return 1;
}
