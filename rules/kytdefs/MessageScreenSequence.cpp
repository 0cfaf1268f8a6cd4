// The sequence brackets of a screen layout: read, view and print.
#include "ScreenWalk.h"

#include <kytdefs/Message.h>
#include <kytdefs/MessageControl.h>
#include <kytdefs/MessageScreenSequence.h>
#include <kytdefs/MessageSequenceEntries.h>
#include <kytdefs/ScreenObjects.h>

#include <kytcheck/CheckContext.h>
#include <kytcheck/CheckMessageAccess.h>

#include <kytprim/ClientRules.h>
#include <kytprim/KytAPIFieldReference.h>
#include <kytprim/Literals.h>

#include <kytprim/KytAPIMessageManipulationReport.h>

namespace {

const HString sequenceName("sequence");

// Points the caller's own reference at the sequence before querying, so the reference still
// addresses this sequence after the call, whatever the answer was.
bool sequencePresent(const CheckContext& context, KytAPIFieldReference& reference, int position) {
  screenwalk::address(reference, sequenceName, position);
  KytAPIMessageManipulationReport report;
  screenwalk::query(context, reference, report);
  return report.sequencePresent() != 0;
}

} // namespace

int CMessageScreenBeginSequence::extractData(HString& text, int& position, HString&,
                                             DClientRules& rules) {
  if (!skipRecordCode<CMessageScreenBeginSequence>(text, position)) return 0;
  position_.set(getInteger(text, position));
  endIndex_.set(getInteger(text, position));
  title_.set(this, rules.extractString(text, position));
  titleMode_.set(getInteger(text, position));
  flag_.set(getBoolean(text, position));
  // This boolean is read and dropped; without the call, position would stop short of the record's
  // end and whatever is read next would start on it.
  getBoolean(text, position);
  return 1;
}

// Finds the message layout's entry for the position this screen entry names. The element must
// carry the begin sequence tag and hold an entry before it is taken as one; any other element
// gives null with an error that names the sequence and position. Callers treat null as failure.
const CMessageMessageBeginSequence* CMessageScreenBeginSequence::messageBeginSequence(
    const CMessage& message, HString& error) const {
  const CMessageControlPointer* element =
      screenwalk::layoutElement(message, sequenceName, position(), error);
  if (!element) return nullptr;
  if (element->tag() == messageBeginSequenceTag && element->entry())
    return element->messageBeginSequence();
  error = getErrorMessage("kytmp", kytmp::screenLayoutEntryMissing,
                          {sequenceName, HString(position())});
  return nullptr;
}

HString CMessageScreenBeginSequence::buildTitle(const CMessageMessageBeginSequence& entry) const {
  return screenwalk::title(kytmp::sequenceScreenTitle,
                           {entry.sequenceStringForMessages(), title()});
}

// The title mode picks the opening line: 0 and 1 give the start text with sequence number and
// title, 2 gives the title alone, and any other value gives an empty string.
HString CMessageScreenBeginSequence::buildBeginTitle(
    const CMessageMessageBeginSequence& entry) const {
  switch (titleMode()) {
    case 0:
    case 1:
      return screenwalk::title(kytmp::sequenceStart, {entry.sequenceStringForMessages(), title()});
    case 2:
      return title();
    default:
      return HString();
  }
}

// Only mode 0 closes with a line of its own, so a sequence in mode 1 prints the same start text as
// mode 0 but gets an empty end title.
HString CMessageScreenBeginSequence::buildEndTitle(
    const CMessageMessageBeginSequence& entry) const {
  if (titleMode() != 0) return HString();
  return screenwalk::title(kytmp::sequenceEnd, {entry.sequenceStringForMessages()});
}

int CMessageScreenBeginSequence::buildView(const CheckContext& context, const CMessage* message,
                                           DScreenList* list, KytAPIFieldReference& reference,
                                           const CMessageControlList* layout, int& index,
                                           HString& error) const {
  const CMessageMessageBeginSequence* entry = messageBeginSequence(*message, error);
  if (!entry) return 0;
  if (context.access.onlyFieldsWithData(context.message) &&
      !sequencePresent(context, reference, position()))
    return 1;
  DScreenMessage* screen = list->screenMessage();
  DScreenList* children = screen->newScreenList(list->imbeddedLevel() + 1);
  int height = 0, width = 0;
  // The inner entries begin one behind this bracket, as starting at index itself would meet the
  // same begin entry again. Their extent comes back in height and width, which size the sequence's
  // screen object below.
  if (!screenwalk::buildInner(context, message, children, reference, layout, index + 1, endIndex(),
                              height, width, error)) {
    // No sequence object has been made for the child list yet, so a failed build has to free it
    // here.
    delete children;
    return 0;
  }
  int y = screenwalk::nextLine(list);
  // The reference is shared with the inner entries built just before, so it is set to this
  // sequence again before the screen object is made from it.
  reference.setName(sequenceName);
  reference.setPosition(position());
  // The object is made larger than its contents by one line and three columns: inner entries 4
  // high and 20 wide give an object 5 high and 23 wide.
  DScreen* object =
      screen->newScreenSequence(list, screenwalk::nextPosition(list), reference, y, height + 1,
                                width + 3, message, this, children, buildTitle(*entry));
  screenwalk::append(list, object, children);
  // The stretch up to the end entry has been built into the child list, so index moves there to
  // keep those entries from being built again in the outer list.
  index = endIndex();
  return 1;
}

// Prints just the opening line and leaves index alone when the sequence is shown, so the entries
// inside are left to the caller's walk. The closing line comes from the end entry's print.
int CMessageScreenBeginSequence::print(HString& out, const CheckContext& context,
                                       const CMessage& message, KytAPIFieldReference& reference,
                                       HString& error, int onlyFieldsWithData, const HString&,
                                       const CMessageControlList*, int& index) const {
  if (onlyFieldsWithData && !sequencePresent(context, reference, position())) {
    // An absent sequence is passed over as a whole by moving index to its end entry, and that
    // counts as success.
    index = endIndex();
    return 1;
  }
  const CMessageMessageBeginSequence* entry = messageBeginSequence(message, error);
  if (!entry) return 0;
  screenwalk::appendLine(out, buildBeginTitle(*entry));
  return 1;
}

int CMessageScreenEndSequence::extractData(HString& text, int& position, HString&, DClientRules&) {
  if (!skipRecordCode<CMessageScreenEndSequence>(text, position)) return 0;
  position_.set(getInteger(text, position));
  beginIndex_.set(getInteger(text, position));
  return 1;
}

// The end entry holds no title or mode itself, so it goes back through beginIndex to its begin
// entry and lets that one find the message entry and build the closing line.
int CMessageScreenEndSequence::print(HString& out, const CheckContext&, const CMessage& message,
                                     KytAPIFieldReference&, HString& error, int, const HString&,
                                     const CMessageControlList* layout, int&) const {
  int at = beginIndex();
  // beginIndex comes from the rule text and is checked before use. The range test must stand
  // first, since the later tests fetch the element: in a layout of 12 entries, 0 and 13 are
  // refused without a lookup. The tag test must precede the use as a begin sequence.
  if (at < 1 || at > layout->count() ||
      layout->elementAtPosition(at)->tag() != screenBeginSequenceTag ||
      !layout->elementAtPosition(at)->entry()) {
    error = getErrorMessage("kytmp", kytmp::screenLayoutEntryMissing,
                            {sequenceName, HString(position())});
    return 0;
  }
  const CMessageScreenBeginSequence* begin = layout->elementAtPosition(at)->screenBeginSequence();
  const CMessageMessageBeginSequence* entry = begin->messageBeginSequence(message, error);
  if (!entry) return 0;
  screenwalk::appendLine(out, begin->buildEndTitle(*entry));
  return 1;
}
