#include "DataTreeMechanisms.h"

#include <kytdata/DDataElements.h>
#include <kytdata/DMessage.h>

#include <kytdefs/DataArea.h>
#include <kytdefs/Field.h>
#include <kytdefs/MessageMessageField.h>
#include <kytdefs/Subfield.h>
#include <kytprim/BufferList.h>

#include <cctype>
#include <optional>
#include <string_view>

namespace {

int maximumDataAreas(const CMessageMessageField* entry, const HString& option) {
  return entry ? entry->getMaximumDataAreas(option) : 0;
}

// The data area rules of the letter, with the data areas it allows into maximum: one lookup.
const CDataAreaList* dataAreaRules(const CMessageMessageField* entry, const HString& option,
                                   int& maximum) {
  maximum = 0;
  const CField* field = entry ? entry->getFieldRule(option, maximum) : nullptr;
  return field ? field->dataAreaList() : nullptr;
}

KytAPIFieldReference firstSubfield(KytAPIFieldReference reference) {
  reference.setDataArea(1);
  reference.setSubfield("1");
  return reference;
}

// The same for the reads, queries and writes of a letter: the data area and subfield lists look
// at those two numbers alone, so one reference serves every field without a copy per call.
const KytAPIFieldReference& firstSubfieldOfAny() {
  static const KytAPIFieldReference first = firstSubfield(KytAPIFieldReference());
  return first;
}

int exitNumber(const CMessageMessageField* entry) {
  return entry ? entry->automaticFillForCreateExitNumber() : 0;
}

HString exitControlData(const CMessageMessageField* entry) {
  return entry ? entry->automaticFillForCreateExitControlData() : HString();
}

int areaCount(const DDataAreaList& areas) { return static_cast<int>(areas.numberOfElements()); }

// The field's automatic fill for create; its control data is built only for a call.
int fill(const CMessageMessageField* entry, int& guard, DMessage* dataMessage,
         const KytAPIFieldReference& reference, int operation, const CMessage* definition,
         int before, int after, bool* called = nullptr) {
  if (called) *called = false;
  // A part mapping from network text runs no fill: its parts' writes need not ask the entry.
  if (dataMessage && dataMessage->mappingFromNetActive()) return 1;
  if (!datatree::automaticFillDue(exitNumber(entry), guard, dataMessage)) return 1;
  return datatree::automaticFill(exitNumber(entry), exitControlData(entry), guard, dataMessage,
                                 reference, operation, 3, definition, before, after, called);
}

} // namespace

bool DDataElementField::gated(const CMessageMessageField* entry) const {
  return entry && !entry->optionListView().empty() && !entry->withoutOptionAllowed() &&
         option_.isEmpty();
}

DDataElementField::LetterRules DDataElementField::letterRules(
    const CMessageMessageField* entry) const {
  LetterRules rules;
  rules.dataAreas = dataAreaRules(entry, option_, rules.maximumDataAreas);
  return rules;
}

void DDataElementField::commonStart(KytAPIMessageManipulationReport& report,
                                    const LetterRules& rules) const {
  report.setOption(option_);
  report.setMaximumDataAreas(rules.maximumDataAreas);
  if (!option_.isEmpty()) report.setOptionPresent(1);
}

const CDataAreaList* DDataElementField::commonStart(KytAPIMessageManipulationReport& report,
                                                    const CMessageMessageField* entry) const {
  const LetterRules rules = letterRules(entry);
  commonStart(report, rules);
  return rules.dataAreas;
}

namespace {

// The data area and subfield of reference checked against the rules; alias is the number an
// alias names (0 when the subfield is a number or empty), so the caller copies the reference only
// to rename it. Where the caller asks, read is the subfield's number, an alias's included, so the
// levels below need not read it again.
int checkDataAreaAndSubfield(int& status, const CDataAreaList* dataAreaRules,
                             const KytAPIFieldReference& reference, int allowWhole, int& alias,
                             int* read = nullptr) {
  alias = 0;
  const int d = reference.dataArea();
  if (d == 0 && allowWhole) return 1;
  if (d < 1 || !dataAreaRules || d > dataAreaRules->getMaximumDataAreas()) {
    status = DDataElementField::dataAreaRange;
    return 0;
  }
  const CDataArea* area = dataAreaRules->definitionFor(d);
  const CSubfieldList* subfields = area ? area->subfieldList() : nullptr;
  const int count = subfields ? subfields->count() : 0;
  const HString& subfield = reference.subfield();
  // One pass tells a number from an alias and reads the number.
  const std::string_view text = subfield.view();
  constexpr std::size_t plainDigits = 9;
  std::size_t at = 0;
  int number = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
    if (at < plainDigits) number = number * 10 + (text[at] - '0');
  if (at < text.size()) {
    for (int n = 1; n <= count; ++n) {
      const CBufferList* aliases = subfields->elementAtPosition(n)->aliasList();
      for (int a = 1; aliases && a <= aliases->count(); ++a)
        if (aliases->elementAtPosition(a) == subfield) {
          alias = n;
          if (read) *read = n;
          return 1;
        }
    }
    status = DDataElementField::subfieldRange;
    return 0;
  }
  const int n = text.size() > plainDigits ? subfield.asInt() : number;
  if (n == 0 && allowWhole) return 1;
  if (n < 1 || n > count) {
    status = DDataElementField::subfieldRange;
    return 0;
  }
  if (read) *read = n;
  return 1;
}

// A copy of the reference with the alias made a number. Out of line: a read or query of a
// numbered subfield, which is nearly every one, then makes no room for a copy.
[[gnu::noinline]] KytAPIFieldReference withSubfieldNumber(const KytAPIFieldReference& reference,
                                                          int alias) {
  KytAPIFieldReference renamed = reference;
  renamed.setSubfield(HString(alias));
  return renamed;
}

// The caller's reference, or a copy of it with the alias made a number.
const KytAPIFieldReference& numbered(const KytAPIFieldReference& reference, int alias,
                                     std::optional<KytAPIFieldReference>& renamed) {
  if (!alias) return reference;
  renamed.emplace(withSubfieldNumber(reference, alias));
  return *renamed;
}

} // namespace

int DDataElementField::convertSubfieldAliasCheckDataareaAndSubfieldNumber(
    int& status, const CDataAreaList* dataAreaRules, KytAPIFieldReference& reference,
    int allowWhole) {
  int alias = 0;
  if (!checkDataAreaAndSubfield(status, dataAreaRules, reference, allowWhole, alias)) return 0;
  if (alias) reference.setSubfield(HString(alias));
  return 1;
}

int DDataElementField::read(int& status, const KytAPIFieldReference& reference,
                            KytAPIMessageManipulationReport& report, HString& data, int mode,
                            int modeValue, const CMessageMessageField* entry) const {
  return read(status, reference, report, data, mode, modeValue, entry, letterRules(entry));
}

int DDataElementField::read(int& status, const KytAPIFieldReference& reference,
                            KytAPIMessageManipulationReport& report, HString& data, int mode,
                            int modeValue, const CMessageMessageField* entry,
                            const LetterRules& rules) const {
  commonStart(report, rules);
  if (reference.option() == 1) {
    data = option_;
    dataAreas_.query(status, firstSubfieldOfAny(), report);
    return 1;
  }
  if (gated(entry)) return 1;
  int alias = 0;
  int subfield = 0;
  if (!checkDataAreaAndSubfield(status, rules.dataAreas, reference, 0, alias, &subfield)) return 0;
  // An alias is read by the number it names: the reference below names only the data area.
  return dataAreas_.read(status, reference, report, data, mode, modeValue, subfield);
}

int DDataElementField::query(int& status, const KytAPIFieldReference& reference,
                             KytAPIMessageManipulationReport& report,
                             const CMessageMessageField* entry) const {
  return query(status, reference, report, entry, letterRules(entry));
}

int DDataElementField::query(int& status, const KytAPIFieldReference& reference,
                             KytAPIMessageManipulationReport& report,
                             const CMessageMessageField* entry, const LetterRules& rules) const {
  const KytAPIFieldReference& asked = reference.option() == 1 ? firstSubfieldOfAny() : reference;
  commonStart(report, rules);
  if (gated(entry)) return 1;
  int alias = 0;
  if (!checkDataAreaAndSubfield(status, rules.dataAreas, asked, 1, alias)) return 0;
  if (!alias) return dataAreas_.query(status, asked, report);
  return dataAreas_.query(status, withSubfieldNumber(asked, alias), report);
}

int DDataElementField::write(int& status, const KytAPIFieldReference& reference,
                             KytAPIMessageManipulationReport& report, const HString& data, int mode,
                             int modeValue, int& imbeddedTypesChanged, const CMessage* definition,
                             const CMessageMessageField* entry, DMessage* dataMessage,
                             int eraseChangedImbeddedMessages) {
  if (reference.option() == 1) {
    dataTreeChanged(DataTreeChange::write);
    report.setOption(option_);
    const char first = data.isEmpty() ? ' ' : data.view().front();
    const HString letter(
        std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(first)))));
    if (!entry || entry->optionListView().find(letter.view()) == std::string_view::npos) {
      status = optionNotAllowed;
      return 0;
    }
    if (!(letter == option_)) {
      if (!dataAreas_.isEmpty()) {
        status = optionChangeWithData;
        return 0;
      }
      option_ = letter;
      report.setOptionWritten(1);
      if (dataMessage) dataMessage->setHasChanged(1);
      fill(entry, automaticFillActive_, dataMessage, reference, 1, definition, 0, 0);
    }
    report.setOption(option_);
    report.setMaximumDataAreas(maximumDataAreas(entry, option_));
    report.setOptionPresent(1);
    dataAreas_.query(status, firstSubfieldOfAny(), report);
    return 1;
  }
  return write(status, reference, report, data, mode, modeValue, imbeddedTypesChanged, definition,
               entry, dataMessage, eraseChangedImbeddedMessages, letterRules(entry));
}

int DDataElementField::write(int& status, const KytAPIFieldReference& reference,
                             KytAPIMessageManipulationReport& report, const HString& data, int mode,
                             int modeValue, int& imbeddedTypesChanged, const CMessage* definition,
                             const CMessageMessageField* entry, DMessage* dataMessage,
                             int eraseChangedImbeddedMessages, const LetterRules& letter) {
  if (reference.option() == 1)
    return write(status, reference, report, data, mode, modeValue, imbeddedTypesChanged,
                 definition, entry, dataMessage, eraseChangedImbeddedMessages);
  dataTreeChanged(DataTreeChange::write);
  report.setOption(option_);
  if (gated(entry)) {
    status = dataBeforeOption;
    return 0;
  }
  if (!option_.isEmpty()) report.setOptionPresent(1);
  const CDataAreaList* rules = letter.dataAreas;
  report.setMaximumDataAreas(letter.maximumDataAreas);
  int alias = 0;
  int subfield = 0;
  if (!checkDataAreaAndSubfield(status, rules, reference, 0, alias, &subfield)) return 0;
  const auto writeAt = [&](const KytAPIFieldReference& working) {
    const int before = areaCount(dataAreas_);
    if (!dataAreas_.write(status, working, report, data, mode, modeValue, imbeddedTypesChanged,
                          rules, dataMessage, eraseChangedImbeddedMessages, subfield))
      return 0;
    // A refused fill fails the write; the data written stays.
    return fill(entry, automaticFillActive_, dataMessage, working, 1, definition, before,
                areaCount(dataAreas_));
  };
  // Most writes name the subfield by its number: the caller's reference serves as it is.
  if (!alias) return writeAt(reference);
  std::optional<KytAPIFieldReference> renamed;
  return writeAt(numbered(reference, alias, renamed));
}

int DDataElementField::erase(int& status, const KytAPIFieldReference& reference,
                             KytAPIMessageManipulationReport& report, int mode, int modeValue,
                             const CMessage* definition, const CMessageMessageField* entry,
                             DMessage* dataMessage, int eraseChangedImbeddedMessages) {
  dataTreeChanged(DataTreeChange::write);
  KytAPIFieldReference working = reference;
  if (reference.option() == 1) {
    if (!dataAreas_.isEmpty()) {
      status = optionChangeWithData;
      return 0;
    }
    if (!option_.isEmpty()) {
      report.setOptionErased(1);
      if (dataMessage) dataMessage->setHasChanged(1);
      fill(entry, automaticFillActive_, dataMessage, working, 0, definition, 0, 0);
    }
    option_ = HString();
    report.setOption(option_);
    report.setMaximumDataAreas(maximumDataAreas(entry, option_));
    dataAreas_.query(status, firstSubfield(working), report);
    return 1;
  }
  if (reference.dataArea() == 0 && reference.subfield() == "0") {
    // Tell what went, as the erase of the letter or of a data area alone would.
    if (!option_.isEmpty()) report.setOptionErased(1);
    if (!dataAreas_.isEmpty()) report.setDataAreaErased(1);
    option_ = HString();
    dataAreas_.removeAll();
    report.setLastDataArea(0);
    return 1;
  }
  const CDataAreaList* rules = commonStart(report, entry);
  if (gated(entry)) return 1;
  if (!convertSubfieldAliasCheckDataareaAndSubfieldNumber(status, rules, working, 1))
    return 0;
  const int before = areaCount(dataAreas_);
  if (!dataAreas_.erase(status, working, report, mode, modeValue, dataMessage,
                        eraseChangedImbeddedMessages))
    return 0;
  const int after = areaCount(dataAreas_);
  bool called = false;
  const int result = fill(entry, automaticFillActive_, dataMessage, working, 0, definition, before,
                          after, &called);
  if (!called) return 1;
  if (areaCount(dataAreas_) < after) {
    report.setDataAreaErased(1);
    report.setLastDataArea(dataAreas_.lastNumber());
  }
  return result;
}
