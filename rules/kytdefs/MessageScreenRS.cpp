// The repeatable sequence brackets of a screen layout: read, view, one more occurrence, print.
#include "ScreenWalk.h"

#include <kytdefs/Message.h>
#include <kytdefs/MessageControl.h>
#include <kytdefs/MessageScreenRS.h>
#include <kytdefs/MessageSequenceEntries.h>
#include <kytdefs/ScreenObjects.h>

#include <kytcheck/CheckContext.h>
#include <kytcheck/CheckMessageAccess.h>

#include <kytprim/ClientRules.h>
#include <kytprim/Helpers.h>
#include <kytprim/KytAPIFieldReference.h>
#include <kytprim/Literals.h>

#include <kytprim/KytAPIMessageManipulationReport.h>

#include <algorithm>
#include <vector>

namespace {

const HString rsName("rs");
constexpr int minimumRSWidth = 60;

// Shared by the begin and the end entry, which both find the message's sequence through their own
// position. The tag is tested before the element is read as a begin entry.
const CMessageMessageBeginRS* beginRSAt(const CMessage& message, int position, HString& error) {
  const CMessageControlPointer* element =
      screenwalk::layoutElement(message, rsName, position, error);
  if (!element) return nullptr;
  if (element->tag() == messageBeginRSTag && element->entry()) return element->messageBeginRS();
  error = getErrorMessage("kytmp", kytmp::screenLayoutEntryMissing, {rsName, HString(position)});
  return nullptr;
}

HString numbers(const HSequence<int>& levels) {
  return asString(std::vector<int>(levels.begin(), levels.end()));
}

// The last number belongs to the innermost open sequence, so {3,1} is a first occurrence and {1,2}
// is not. No open level counts as the first.
bool firstOccurrence(const HSequence<int>& levels) {
  return levels.isEmpty() || levels.lastElement() <= 1;
}

// The occurrences print walks: the stored ones, raised to the minimum unless only data is
// printed, never more than the maximum.
int printedOccurrences(const KytAPIMessageManipulationReport& report,
                       const CMessageMessageBeginRS& entry, int onlyFieldsWithData) {
  // With minimum 1 and maximum 5, none stored gives 1, or 0 if only data is printed, and 7 stored
  // gives 5. The begin and the end entry both use this count, so they agree on whether to print
  // and where to stop.
  int n = report.numberOfOccurrences();
  if (n < entry.minimumOccurrences() && !onlyFieldsWithData) n = entry.minimumOccurrences();
  if (n > entry.maximumOccurrences()) n = entry.maximumOccurrences();
  return n;
}

} // namespace

int CMessageScreenBeginRS::extractData(HString& text, int& position, HString&,
                                       DClientRules& rules) {
  if (!skipRecordCode<CMessageScreenBeginRS>(text, position)) return 0;
  position_.set(getInteger(text, position));
  endIndex_.set(getInteger(text, position));
  title_.set(this, rules.extractString(text, position));
  occurrenceTitleMode_.set(getInteger(text, position));
  flag_.set(getBoolean(text, position));
  // Read and dropped, to move position past this part of the record.
  getBoolean(text, position);
  return 1;
}

const CMessageMessageBeginRS* CMessageScreenBeginRS::messageBeginRS(const CMessage& message,
                                                                    HString& error) const {
  return beginRSAt(message, position(), error);
}

HString CMessageScreenBeginRS::buildTitle(const CMessageMessageBeginRS& entry) const {
  return screenwalk::title(kytmp::rsScreenTitle, {entry.sequenceStringForMessages(), title()});
}

// The mode decides how often a heading appears: 0 to 2 head each occurrence with its numbers, 3
// and 4 head the first one without numbers, and 5 gives the first one the bare title. Other modes
// give an empty string.
HString CMessageScreenBeginRS::buildBeginOccurrenceTitle(const CMessageMessageBeginRS& entry,
                                                         const HSequence<int>& levels) const {
  HString sequence = entry.sequenceStringForMessages();
  switch (occurrenceTitleMode()) {
    case 0:
    case 1:
    case 2:
      return screenwalk::title(kytmp::rsOccurrenceStart, {sequence, numbers(levels), title()});
    case 3:
    case 4:
      return firstOccurrence(levels) ? screenwalk::title(kytmp::rsStart, {sequence, title()})
                                     : HString();
    case 5:
      return firstOccurrence(levels) ? title() : HString();
    default:
      return HString();
  }
}

// Mode 0 closes an occurrence with its numbers, 1 and 3 give an end line without numbers, and the
// rest give none. When the line is printed is decided by the end entry's print.
HString CMessageScreenBeginRS::buildEndOccurrenceTitle(const CMessageMessageBeginRS& entry,
                                                       const HSequence<int>& levels) const {
  HString sequence = entry.sequenceStringForMessages();
  switch (occurrenceTitleMode()) {
    case 0:
      return screenwalk::title(kytmp::rsOccurrenceEnd, {sequence, numbers(levels)});
    case 1:
    case 3:
      return screenwalk::title(kytmp::rsEnd, {sequence});
    default:
      return HString();
  }
}

// Builds the whole sequence in one call: each occurrence gets its own list of the entries between
// the brackets, and all occurrences go under one sequence object. The index then moves to the end
// entry, as the inner entries are done.
int CMessageScreenBeginRS::buildView(const CheckContext& context, const CMessage* message,
                                     DScreenList* list, KytAPIFieldReference& reference,
                                     const CMessageControlList* layout, int& index,
                                     HString& error) const {
  screenwalk::address(reference, rsName, position());
  KytAPIMessageManipulationReport report;
  screenwalk::query(context, reference, report);
  if (context.access.onlyFieldsWithData(context.message) && !report.sequencePresent()) return 1;
  const CMessageMessageBeginRS* entry = messageBeginRS(*message, error);
  if (!entry) return 0;
  // At least one occurrence is shown: with none stored and a minimum of 0, n becomes 1 and the
  // operator sees an empty one.
  int n = std::max(report.numberOfOccurrences(), entry->minimumOccurrences());
  if (n == 0) n = 1;

  DScreenMessage* screen = list->screenMessage();
  const int display = screen->customizableOptionForRSDisplay() ? 1 : 0;
  DScreenList* occurrences = screen->newScreenList(list->imbeddedLevel() + 1);
  int totalHeight = 0, totalWidth = 0;
  int line = display ? 1 : 2;
  for (int k = 1; k <= n; ++k) {
    // The occurrence number is open while the inner entries are built and must be taken off again
    // on each way out of the loop body, or later entries would be addressed one level too deep.
    reference.RSLevel().add(k);
    DScreenList* children = screen->newScreenList(list->imbeddedLevel() + 1);
    int height = 0, width = 0;
    if (!screenwalk::buildInner(context, message, children, reference, layout, index + 1,
                                endIndex(), height, width, error)) {
      // Neither list has an object yet that holds it, so both are deleted here. Occurrences that
      // were already built are in the second one.
      delete children;
      delete occurrences;
      reference.RSLevel().removeLast();
      return 0;
    }
    if (display) height += 1;
    // Stacked occurrences add up, while for those sharing one place the first sets the size. Two
    // with inner height 4 give 5 + 5 + 1 = 11 with the display option and 4 + 2 = 6 without.
    if (k == 1 || display) {
      totalHeight += height;
      totalWidth = std::max(totalWidth, width);
    }
    DScreen* occurrence =
        screen->newScreenOccurrence(occurrences, screenwalk::nextPosition(occurrences), reference,
                                    line, height, width, children);
    if (display) line += height;
    // An empty occurrence follows the stored ones where the operator may add one.
    if (k == 1 && report.numberOfOccurrences() == n && n < entry->maximumOccurrences() &&
        !occurrence->readOnly() && context.access.requestType(context.message) != retypeRequest)
      ++n;
    screenwalk::append(occurrences, occurrence, children);
    reference.RSLevel().removeLast();
  }
  totalHeight += display ? 1 : 2;
  // An inner width of 50 gives 53 and is raised to 60; 70 gives 73.
  totalWidth = std::max(totalWidth + 3, minimumRSWidth);
  int y = screenwalk::nextLine(list);
  // Addressed afresh after the inner entries were built, so that the object is created for the
  // sequence itself.
  screenwalk::address(reference, rsName, position());
  DScreen* object = screen->newScreenRepeatableSequence(
      list, screenwalk::nextPosition(list), reference, y, totalHeight, totalWidth, message, this,
      occurrences, layout, index, buildTitle(*entry));
  screenwalk::append(list, object, occurrences);
  // Moved after the object was created, because the object is given the index of the begin entry.
  index = endIndex();
  reference.setName(HString("end-rs"));
  return 1;
}

// Builds one more occurrence for a sequence already on the screen, with the same inner walk as
// buildView. The reference comes by value, so the added number does not reach the caller and need
// not be removed.
int CMessageScreenBeginRS::buildOccurrence(const OccurrenceBuild& build,
                                           KytAPIFieldReference reference, int occurrence,
                                           HWindow* window, HString& error) const {
  DScreenList* occurrences = build.occurrences;
  DScreenMessage* screen = build.screen;
  reference.RSLevel().add(occurrence);
  DScreenList* children = screen->newScreenList(build.list->imbeddedLevel() + 1);
  int height = 0, width = 0;
  if (!screenwalk::buildInner(screen->checkContext(), build.message, children, reference,
                              build.layout, build.beginIndex + 1, endIndex(), height, width,
                              error)) {
    delete children;
    return 0;
  }
  int line = 2;
  if (screen->customizableOptionForRSDisplay()) {
    height += 1;
    line = 1;
    // Adds up the heights of the occurrences before this one. For the third, after heights 5 and
    // 6, the line is 1 + 5 + 6 = 12. Positions without an object are passed over.
    for (int k = 1; k < occurrence; ++k)
      if (const DScreen* before = occurrences->elementAtPosition(static_cast<unsigned long>(k)))
        line += before->height();
  }
  DScreen* object =
      screen->newScreenOccurrence(occurrences, static_cast<unsigned long>(occurrence), reference,
                                  line, height, width, children);
  // Placed by its number, not at the end, so the position in the list matches the occurrence
  // number in the reference.
  occurrences->addAtPosition(static_cast<unsigned long>(occurrence), object);
  children->setOwner(object);
  // The new object is in the list before its window part is built, and it stays there if that
  // fails.
  return object->buildView(window, 1, error);
}

// Unlike buildView this does not print the inner entries: it opens the first occurrence and writes
// its heading. The end entry's print then closes the occurrence and either goes back for the next
// one or finishes.
int CMessageScreenBeginRS::print(HString& out, const CheckContext& context, const CMessage& message,
                                 KytAPIFieldReference& reference, HString& error,
                                 int onlyFieldsWithData, const HString&, const CMessageControlList*,
                                 int& index) const {
  const CMessageMessageBeginRS* entry = messageBeginRS(message, error);
  if (!entry) return 0;
  screenwalk::address(reference, rsName, position());
  KytAPIMessageManipulationReport report;
  screenwalk::query(context, reference, report);
  if (printedOccurrences(report, *entry, onlyFieldsWithData) == 0) {
    // With nothing to print, index goes to the end entry and no level is opened, so the inner
    // entries are skipped.
    index = endIndex();
    reference.setName(HString("end-rs"));
    return 1;
  }
  // Left open on purpose for the inner entries; the end entry's print takes it off.
  reference.RSLevel().add(1);
  screenwalk::appendLine(out, buildBeginOccurrenceTitle(*entry, reference.RSLevel()));
  return 1;
}

int CMessageScreenEndRS::extractData(HString& text, int& position, HString&, DClientRules&) {
  if (!skipRecordCode<CMessageScreenEndRS>(text, position)) return 0;
  position_.set(getInteger(text, position));
  beginIndex_.set(getInteger(text, position));
  return 1;
}

const CMessageMessageBeginRS* CMessageScreenEndRS::messageBeginRS(const CMessage& message,
                                                                  HString& error) const {
  return beginRSAt(message, position(), error);
}

// The loop of the printed sequence. With 2 occurrences the first visit finds current 1, opens 2
// and sends the walk back to the begin entry; the second visit finds 2 and finishes.
int CMessageScreenEndRS::print(HString& out, const CheckContext& context, const CMessage& message,
                               KytAPIFieldReference& reference, HString& error,
                               int onlyFieldsWithData, const HString&,
                               const CMessageControlList* layout, int& index) const {
  int at = beginIndex();
  // The index comes from the loaded record, so it is checked against the layout before the element
  // there is read as a begin entry. The range test has to come first.
  if (at < 1 || at > layout->count() || layout->elementAtPosition(at)->tag() != screenBeginRSTag ||
      !layout->elementAtPosition(at)->entry()) {
    error =
        getErrorMessage("kytmp", kytmp::screenLayoutEntryMissing, {rsName, HString(position())});
    return 0;
  }
  const CMessageScreenBeginRS* begin = layout->elementAtPosition(at)->screenBeginRS();
  const CMessageMessageBeginRS* entry = messageBeginRS(message, error);
  if (!entry) return 0;
  HSequence<int>& levels = reference.RSLevel();
  // Made while the current number is still in the levels, since mode 0 prints it.
  HString endTitle = begin->buildEndOccurrenceTitle(*entry, levels);
  int current = levels.isEmpty() ? 0 : levels.lastElement();
  // The count is asked for the sequence as a whole, so its own number has to go first. With {2,1}
  // current is 1 and the query runs with {2}, counting the occurrences inside the outer second
  // one.
  if (!levels.isEmpty()) levels.removeLast();
  screenwalk::address(reference, rsName, position());
  KytAPIMessageManipulationReport report;
  screenwalk::query(context, reference, report);
  // After the last occurrence the level stays removed, so the entries that follow are addressed
  // outside the sequence.
  if (current >= printedOccurrences(report, *entry, onlyFieldsWithData)) {
    screenwalk::appendLine(out, endTitle);
    reference.setName(HString("end-rs"));
    return 1;
  }
  // Between occurrences just mode 0 has an end line; the end line of modes 1 and 3 comes once,
  // after the last.
  if (begin->occurrenceTitleMode() == 0) screenwalk::appendLine(out, endTitle);
  levels.add(current + 1);
  // The begin entry's own print is not needed for further occurrences: the next number is already
  // open and the heading is written below. Running it again would open another level.
  index = at;
  screenwalk::appendLine(out, begin->buildBeginOccurrenceTitle(*entry, levels));
  return 1;
}
