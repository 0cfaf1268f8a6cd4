/*
 * Keeps subfields ordered by number and reads, writes and erases them singly or, in the
 * subfieldLines mode, as text with one line per number. The list finds, creates or removes the
 * subfield and fills the report, while the subfield's own write stores the value. A written value
 * that affects an imbedded message's type, and any removal by erase, is applied first, then put to
 * the message's recheck and undone with status 15 if refused.
 */
#include <kytdata/DDataSubfield.h>

#include <kytdata/DMessage.h>
#include <kytdefs/DataArea.h>
#include <kytdefs/Subfield.h>

#include <algorithm>

namespace DDataLines {

// Goes back in whole \r\n pairs: for "a\r\n\r\n" k runs 4, 2, 0 and "a" is left. Empty text starts
// with k at -1, which the max turns into length 0.
void trimTrailingLineBreaks(HString& data) {
  const std::string text(data.view());
  long k = static_cast<long>(text.size()) - 1;
  while (k > 1 && text[static_cast<std::size_t>(k - 1)] == '\r' &&
         text[static_cast<std::size_t>(k)] == '\n')
    k -= 2;
  data = HString(text.substr(0, static_cast<std::size_t>(std::max(k + 1, 0L))));
}

// Positions count from 1, and indexOf answers 0 when no further break follows. For "ab\r\ncd" the
// first call returns "ab" and sets at to 5; the second returns "cd" and sets at to 7, one past the
// end, which stops the caller's loop.
HString nextLine(const HString& data, std::size_t& at) {
  HString::Position end = data.indexOf("\r\n", at);
  if (end == 0) {
    HString line = data.subString(at);
    at = data.length() + 1;
    return line;
  }
  HString line = data.subString(at, end - at);
  at = end + 2;
  return line;
}

} // namespace DDataLines

namespace {

const CSubfield* subfieldRule(const CDataAreaList* dataAreaRules, int dataArea, int subfield) {
  if (dataAreaRules == nullptr) return nullptr;
  const CDataArea* area = dataAreaRules->definitionFor(dataArea);
  if (area == nullptr || area->subfieldList() == nullptr) return nullptr;
  const CSubfieldList* list = area->subfieldList();
  // The subfield number serves as the position in the rule list, so it has to lie between 1 and
  // the count.
  if (subfield < 1 || subfield > list->count()) return nullptr;
  return list->elementAtPosition(subfield);
}

std::size_t subfieldRoom(const CDataAreaList* dataAreaRules, int dataArea) {
  constexpr int most = 16;
  const CDataArea* area = dataAreaRules ? dataAreaRules->definitionFor(dataArea) : nullptr;
  const CSubfieldList* list = area ? area->subfieldList() : nullptr;
  // Only a first reservation, not a limit on the subfields: no rules give 1, and a rule list of 40
  // gives 16.
  return static_cast<std::size_t>(std::clamp(list ? list->count() : 1, 1, most));
}

int recheck(DMessage* dataMessage, int eraseChangedImbeddedMessages) {
  // Without a message there is nothing to recheck, which counts as accepted.
  return dataMessage == nullptr ? 1
                                : dataMessage->recheckImbeddedTypes(eraseChangedImbeddedMessages);
}

void markChanged(DMessage* dataMessage) {
  if (dataMessage != nullptr) dataMessage->setHasChanged(1);
}

constexpr int imbeddedTypeRefused = 15;

} // namespace

int DDataSubfield::read(int&, const KytAPIFieldReference&, KytAPIMessageManipulationReport&,
                        HString& data) const {
  data = value_;
  return 1;
}

int DDataSubfield::write(int& status, const KytAPIFieldReference& reference,
                         KytAPIMessageManipulationReport&, const HString& data,
                         int& imbeddedTypesChanged, const CDataAreaList* dataAreaRules,
                         DMessage* dataMessage, int eraseChangedImbeddedMessages) {
  const CSubfield* rule = subfieldRule(dataAreaRules, reference.dataArea(), number_);
  if (rule == nullptr || !rule->affectsImbeddedMessageType()) {
    // Nothing can refuse the value: the old one need not be kept.
    if (value_ == data) return 1;
    value_ = data;
    markChanged(dataMessage);
    return 1;
  }
  HString old = value_;
  // The recheck is handed only the message, so the new value must already be in place when it
  // runs.
  value_ = data;
  if (!recheck(dataMessage, eraseChangedImbeddedMessages)) {
    value_ = old;
    status = imbeddedTypeRefused;
    return 0;
  }
  // Set even when the value is the same as before; DMessage::writeData takes it as the sign to run
  // the layout's default settings again, except while mapping from the net.
  imbeddedTypesChanged = 1;
  if (!(value_ == old)) markChanged(dataMessage);
  return 1;
}

DDataSubfieldList& DDataSubfieldList::operator=(const DDataSubfieldList& other) {
  // Without this test removeAll would empty the source before the loop copies it.
  if (this == &other) return *this;
  removeAll();
  for (const DDataSubfield& s : other) add(s);
  return *this;
}

int DDataSubfieldList::query(int&, const KytAPIFieldReference& reference,
                             KytAPIMessageManipulationReport& report) const {
  statusReport(report);
  const int n = reference.subfield().asInt();
  if (n == 0) return 1;
  if (containsElementWithKey(n)) report.setSubfieldPresent(1);
  return 1;
}

int DDataSubfieldList::read(int& status, const KytAPIFieldReference& reference,
                            KytAPIMessageManipulationReport& report, HString& data, int mode,
                            int modeValue, int number) const {
  statusReport(report);
  const int n = number;
  if (mode != DDataLines::subfieldLines) {
    // One search: the reads of a check ask for present subfields over and over.
    const std::size_t at = find(n);
    // An absent subfield is no failure: the result is 1 and data stays as it came.
    if (at == elements_.size()) return 1;
    report.setSubfieldPresent(1);
    return elements_[at].read(status, reference, report, data);
  }
  if (isEmpty() || n > lastNumber()) return 1;
  // A gap still yields its line break, so a line's place tells its number: 1 = A and 3 = C, read
  // from 1 up to 5, give "A\r\n\r\nC" after the trim. Text is appended, so data must arrive empty,
  // as DMessage::read makes it.
  for (int i = n; i <= lastNumber() && i <= modeValue; ++i) {
    if (containsElementWithKey(i)) {
      report.setSubfieldPresent(1);
      data += elementWithKey(i).value();
    }
    data += "\r\n";
  }
  DDataLines::trimTrailingLineBreaks(data);
  return 1;
}

int DDataSubfieldList::write(int& status, const KytAPIFieldReference& reference,
                             KytAPIMessageManipulationReport& report, const HString& data, int mode,
                             int modeValue, int& imbeddedTypesChanged,
                             const CDataAreaList* dataAreaRules, DMessage* dataMessage,
                             int eraseChangedImbeddedMessages, int number) {
  statusReport(report);
  const int n = number;
  if (mode != DDataLines::subfieldLines) {
    // One search finds the subfield or the place for it.
    const std::size_t at = lowerBound(n);
    if (at == elements_.size() || elements_[at].number() != n) {
      // The first subfield makes room for the subfields the data area may hold.
      if (elements_.empty()) elements_.reserve(subfieldRoom(dataAreaRules, reference.dataArea()));
      elements_.insert(elements_.begin() + static_cast<std::ptrdiff_t>(at), DDataSubfield(n));
      report.setSubfieldCreated(1);
    } else if (dataMessage != nullptr && dataMessage->defaultSettingActive()) {
      // A default setting fills only absent subfields; a value already there is kept.
      return 1;
    }
    report.setSubfieldPresent(1);
    // Reported again because the insert may have changed what the list has to tell.
    statusReport(report);
    return elements_[at].write(status, reference, report, data, imbeddedTypesChanged,
                               dataAreaRules, dataMessage, eraseChangedImbeddedMessages);
  }
  KytAPIFieldReference line = reference;
  std::size_t at = 1;
  int i = n;
  // Each line goes to the next number from n on. A break at the very end adds no empty line, since
  // at then lies past the length.
  for (; !data.isEmpty() && at <= data.length(); ++i) {
    if (i > modeValue) return 0;
    line.setSubfield(HString(i));
    HString text = DDataLines::nextLine(data, at);
    if (text.isEmpty()) {
      // An empty line stands for an absent subfield, the counterpart of the gaps that read writes
      // out.
      removeElementWithKey(i);
      continue;
    }
    if (!containsElementWithKey(i)) {
      add(DDataSubfield(i));
      report.setSubfieldCreated(1);
    }
    if (!elementWithKey(i).write(status, line, report, text, imbeddedTypesChanged, dataAreaRules,
                                 dataMessage, eraseChangedImbeddedMessages))
      return 0;
  }
  // Numbers the text no longer reaches are removed, but none above modeValue: with 1 to 4 present,
  // "X" written from 2 up to 3 sets 2, removes 3 and leaves 4.
  for (const int last = std::min(lastNumber(), modeValue); i <= last; ++i) removeElementWithKey(i);
  statusReport(report);
  return 1;
}

int DDataSubfieldList::erase(int& status, const KytAPIFieldReference& reference,
                             KytAPIMessageManipulationReport& report, int mode, int modeValue,
                             DMessage* dataMessage, int eraseChangedImbeddedMessages) {
  statusReport(report);
  const int n = reference.subfield().asInt();
  if (mode == DDataLines::subfieldLines) {
    if (isEmpty() || n > lastNumber()) return 1;
    // One recheck judges the whole range after the removals, so the whole list is kept for a
    // refusal.
    DDataSubfieldList kept = *this;
    bool removed = false;
    for (int i = n, last = std::min(lastNumber(), modeValue); i <= last; ++i)
      removed |= removeElementWithKey(i);
    if (removed) {
      if (!recheck(dataMessage, eraseChangedImbeddedMessages)) {
        *this = kept;
        status = imbeddedTypeRefused;
        return 0;
      }
      report.setSubfieldErased(1);
      markChanged(dataMessage);
    }
  } else {
    if (!containsElementWithKey(n)) return 1;
    // A copy, not a reference, as the element itself is gone after the removal.
    DDataSubfield kept = elementWithKey(n);
    removeElementWithKey(n);
    // Unlike write, this consults no subfield rule, so the removal of any subfield is rechecked.
    if (!recheck(dataMessage, eraseChangedImbeddedMessages)) {
      add(kept);
      status = imbeddedTypeRefused;
      return 0;
    }
    report.setSubfieldErased(1);
    markChanged(dataMessage);
  }
  statusReport(report);
  return 1;
}
