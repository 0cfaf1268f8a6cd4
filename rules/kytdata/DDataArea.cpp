/*
 * Keeps a field's data areas in order of their numbers and reads, queries, writes and erases them.
 * A request addresses either one area or, in the dataAreaLines mode, a run of areas treated as
 * lines of one text, from the reference's area up to modeValue. Methods return 1 on success, which
 * includes finding nothing, and 0 on refusal, while the report tells what was present, created or
 * erased. An erase that removes whole areas has the message recheck its imbedded types and puts
 * the areas back if that is refused.
 */
#include <kytdata/DDataArea.h>

#include <kytdata/DMessage.h>
#include <kytdefs/DataArea.h>

#include <algorithm>

namespace {

constexpr int imbeddedTypeRefused = 15;

// Room for the data areas the rules allow, up to a few: a field's areas are written one after
// the other, and growing one by one moves the areas written before.
std::size_t dataAreaRoom(const CDataAreaList* dataAreaRules) {
  // This bounds only the room reserved, not the areas allowed: no rules give 1, a maximum of 3
  // gives 3 and a maximum of 50 gives 8.
  constexpr int most = 8;
  return static_cast<std::size_t>(
      std::clamp(dataAreaRules ? dataAreaRules->getMaximumDataAreas() : 1, 1, most));
}

} // namespace

DDataAreaList& DDataAreaList::operator=(const DDataAreaList& other) {
  if (this == &other) return *this;
  removeAll();
  for (const DDataArea& a : other) add(a);
  return *this;
}

// An empty list leaves the data present flag as it was, so the methods that may have just emptied
// the list clear it themselves.
void DDataAreaList::statusReport(KytAPIMessageManipulationReport& report) const {
  if (isEmpty()) {
    report.setLastDataArea(0);
    return;
  }
  report.setDataPresent(1);
  report.setLastDataArea(lastNumber());
}

// The reference returned lasts only until the next insert or removal, since either may move the
// areas.
DDataArea& DDataAreaList::ensure(int number, KytAPIMessageManipulationReport& report) {
  // One search finds the area or the place for it.
  const std::size_t at = lowerBound(number);
  if (at == elements_.size() || elements_[at].number() != number) {
    elements_.insert(elements_.begin() + static_cast<std::ptrdiff_t>(at), DDataArea(number));
    report.setDataAreaCreated(1);
    if (numberOfElements() == 1) report.setFirstDataAreaCreated(1);
  }
  return elements_[at];
}

int DDataAreaList::query(int& status, const KytAPIFieldReference& reference,
                         KytAPIMessageManipulationReport& report) const {
  statusReport(report);
  const int d = reference.dataArea();
  // One search: the reads of a check ask for present areas over and over.
  const std::size_t at = d == 0 ? elements_.size() : find(d);
  if (at == elements_.size()) return 1;
  report.setDataAreaPresent(1);
  return elements_[at].query(status, reference, report);
}

int DDataAreaList::read(int& status, const KytAPIFieldReference& reference,
                        KytAPIMessageManipulationReport& report, HString& data, int mode,
                        int modeValue, int subfield) const {
  statusReport(report);
  const int d = reference.dataArea();
  if (mode != DDataLines::dataAreaLines) {
    const std::size_t at = find(d);
    if (at == elements_.size()) return 1;
    report.setDataAreaPresent(1);
    return elements_[at].read(status, reference, report, data, mode, modeValue, subfield);
  }
  if (isEmpty() || d > lastNumber()) return 1;
  KytAPIFieldReference line = reference;
  // Each area gives one line, and a missing one gives an empty line so that later lines keep their
  // numbers. With areas 1 and 3 holding A and C, a read from 1 up to 5 gives A, an empty line and
  // C. The text is appended to what data already holds.
  for (int i = d; i <= lastNumber() && i <= modeValue; ++i) {
    if (containsElementWithKey(i)) {
      line.setDataArea(i);
      HString text;
      if (!elementWithKey(i).read(status, line, report, text, 0, 0, subfield)) return 0;
      data += text;
    }
    data += "\r\n";
  }
  DDataLines::trimTrailingLineBreaks(data);
  return 1;
}

// Erases what the reference names in one area and drops the area once it is empty, telling so
// through removed. A missing area counts as success. Reporting the removal is left to the caller.
int DDataAreaList::eraseLine(int& status, const KytAPIFieldReference& reference,
                             KytAPIMessageManipulationReport& report, int number,
                             DMessage* dataMessage, int eraseChangedImbeddedMessages,
                             bool& removed) {
  removed = false;
  if (!containsElementWithKey(number)) return 1;
  KytAPIFieldReference line = reference;
  line.setDataArea(number);
  if (!elementWithKey(number).erase(status, line, report, 0, 0, dataMessage,
                                    eraseChangedImbeddedMessages))
    return 0;
  if (elementWithKey(number).isEmpty()) {
    removeElementWithKey(number);
    removed = true;
  }
  return 1;
}

int DDataAreaList::write(int& status, const KytAPIFieldReference& reference,
                         KytAPIMessageManipulationReport& report, const HString& data, int mode,
                         int modeValue, int& imbeddedTypesChanged,
                         const CDataAreaList* dataAreaRules, DMessage* dataMessage,
                         int eraseChangedImbeddedMessages, int subfield) {
  statusReport(report);
  const int d = reference.dataArea();
  if (mode != DDataLines::dataAreaLines) {
    // Reserved only for the first area, before ensure inserts it.
    if (elements_.empty()) elements_.reserve(dataAreaRoom(dataAreaRules));
    DDataArea& area = ensure(d, report);
    // Reported again because ensure may have added an area and raised the last number.
    statusReport(report);
    report.setDataAreaPresent(1);
    return area.write(status, reference, report, data, mode, modeValue, imbeddedTypesChanged,
                      dataAreaRules, dataMessage, eraseChangedImbeddedMessages, subfield);
  }
  KytAPIFieldReference line = reference;
  std::size_t at = 1;
  int i = d;
  bool removed = false;
  for (; !data.isEmpty() && at <= data.length(); ++i) {
    // From area 2 with modeValue 4, three lines fill areas 2, 3 and 4; a fourth is refused, and
    // the lines before it stay written.
    if (i > modeValue) return 0;
    HString text = DDataLines::nextLine(data, at);
    // An empty line erases its area rather than storing empty text, which leaves a gap that a read
    // in lines shows as an empty line again.
    if (text.isEmpty()) {
      if (!eraseLine(status, reference, report, i, dataMessage, eraseChangedImbeddedMessages,
                     removed))
        return 0;
      continue;
    }
    DDataArea& area = ensure(i, report);
    report.setDataAreaPresent(1);
    line.setDataArea(i);
    if (!area.write(status, line, report, text, 0, 0, imbeddedTypesChanged, dataAreaRules,
                    dataMessage, eraseChangedImbeddedMessages, subfield))
      return 0;
  }
  // Areas past the last line given are erased, but none above modeValue. With areas 1 to 5,
  // writing one line from 1 with modeValue 3 erases 2 and 3 and keeps 4 and 5. Empty data erases
  // the whole run.
  for (const int last = std::min(lastNumber(), modeValue); i <= last; ++i)
    if (!eraseLine(status, reference, report, i, dataMessage, eraseChangedImbeddedMessages,
                   removed))
      return 0;
  if (isEmpty()) {
    report.setDataPresent(0);
    report.setLastDataArea(0);
  } else {
    statusReport(report);
  }
  return 1;
}

int DDataAreaList::erase(int& status, const KytAPIFieldReference& reference,
                         KytAPIMessageManipulationReport& report, int mode, int modeValue,
                         DMessage* dataMessage, int eraseChangedImbeddedMessages) {
  statusReport(report);
  const int d = reference.dataArea();
  if (mode == DDataLines::dataAreaLines) {
    if (isEmpty() || d > lastNumber()) return 1;
    // A full copy, because the recheck comes only after the whole run is gone and a refusal must
    // bring back every area.
    DDataAreaList kept = *this;
    bool anyRemoved = false;
    // The end is fixed before the loop, since lastNumber falls as areas are removed.
    for (int i = d, last = std::min(lastNumber(), modeValue); i <= last; ++i) {
      if (!containsElementWithKey(i)) continue;
      bool removed = false;
      if (!eraseLine(status, reference, report, i, dataMessage, eraseChangedImbeddedMessages,
                     removed))
        return 0;
      if (removed)
        anyRemoved = true;
      else
        report.setDataAreaPresent(1);
    }
    if (anyRemoved) {
      if (dataMessage != nullptr &&
          !dataMessage->recheckImbeddedTypes(eraseChangedImbeddedMessages)) {
        *this = kept;
        status = imbeddedTypeRefused;
        return 0;
      }
      report.setDataAreaErased(1);
      if (dataMessage != nullptr) dataMessage->setHasChanged(1);
    }
  } else {
    if (!containsElementWithKey(d)) return 1;
    // Subfield 0 names the whole area; any other goes to the area's own erase, and the area is
    // dropped here if that empties it.
    if (!(reference.subfield() == "0")) {
      if (!elementWithKey(d).erase(status, reference, report, mode, modeValue, dataMessage,
                                   eraseChangedImbeddedMessages))
        return 0;
      if (elementWithKey(d).isEmpty()) {
        removeElementWithKey(d);
        report.setDataAreaErased(1);
      } else {
        report.setDataAreaPresent(1);
      }
    } else {
      // Copied and removed first, so that the recheck sees the message without this area; a
      // refusal adds the copy back.
      DDataArea kept = elementWithKey(d);
      removeElementWithKey(d);
      if (dataMessage != nullptr &&
          !dataMessage->recheckImbeddedTypes(eraseChangedImbeddedMessages)) {
        add(kept);
        status = imbeddedTypeRefused;
        return 0;
      }
      report.setDataAreaErased(1);
      if (dataMessage != nullptr) dataMessage->setHasChanged(1);
    }
  }
  if (isEmpty()) {
    report.setDataPresent(0);
    report.setLastDataArea(0);
  }
  return 1;
}
