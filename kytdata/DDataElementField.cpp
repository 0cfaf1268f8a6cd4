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

namespace {

const CDataAreaList* dataAreaRules(const CMessageMessageField* entry, const HString& option) {
  const CField* field = entry ? entry->getFieldRule(option) : nullptr;
  return field ? field->dataAreaList() : nullptr;
}

int maximumDataAreas(const CMessageMessageField* entry, const HString& option) {
  return entry ? entry->getMaximumDataAreas(option) : 0;
}

KytAPIFieldReference firstSubfield(KytAPIFieldReference reference) {
  reference.setDataArea(1);
  reference.setSubfield("1");
  return reference;
}

// The same for the reads and queries of a letter: the data area and subfield lists look at those
// two numbers alone, so one reference serves every field without a copy per call.
const KytAPIFieldReference& firstSubfieldOfAny() {
  static const KytAPIFieldReference first = firstSubfield(KytAPIFieldReference());
  return first;
}

bool allDigits(const HString& text) { return text.indexOfAnyBut("0123456789") == 0; }

int exitNumber(const CMessageMessageField* entry) {
  return entry ? entry->automaticFillForCreateExitNumber() : 0;
}

HString exitControlData(const CMessageMessageField* entry) {
  return entry ? entry->automaticFillForCreateExitControlData() : HString();
}

int areaCount(const DDataAreaList& areas) { return static_cast<int>(areas.numberOfElements()); }

} // namespace

bool DDataElementField::gated(const CMessageMessageField* entry) const {
  return entry && !entry->optionListView().empty() && !entry->withoutOptionAllowed() &&
         option_.isEmpty();
}

const CField* DDataElementField::commonStart(KytAPIMessageManipulationReport& report,
                                             const CMessageMessageField* entry) const {
  report.setOption(option_);
  // The definition is found once for the report and the data areas both.
  const CField* rule = entry ? entry->getFieldRule(option_) : nullptr;
  report.setMaximumDataAreas(entry ? entry->getMaximumDataAreas(option_, rule) : 0);
  if (!option_.isEmpty()) report.setOptionPresent(1);
  return rule;
}

namespace {

// A subfield named in digits as its number (0 when empty), in one pass; -1 for an alias.
int subfieldNumber(const HString& subfield) {
  const std::string_view text = subfield.view();
  if (text.size() > 9) return allDigits(subfield) ? subfield.asInt() : -1;
  int n = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n;
}

// The data area and subfield of reference checked against the rules; alias is the number an
// alias names (0 when the subfield is a number or empty), so the caller copies the reference only
// to rename it.
int checkDataAreaAndSubfield(int& status, const CDataAreaList* dataAreaRules,
                             const KytAPIFieldReference& reference, int allowWhole, int& alias) {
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
  const int n = subfieldNumber(subfield);
  if (n < 0) {
    for (int n = 1; n <= count; ++n) {
      const CBufferList* aliases = subfields->elementAtPosition(n)->aliasList();
      for (int a = 1; aliases && a <= aliases->count(); ++a)
        if (aliases->elementAtPosition(a) == subfield) {
          alias = n;
          return 1;
        }
    }
    status = DDataElementField::subfieldRange;
    return 0;
  }
  if (n == 0 && allowWhole) return 1;
  if (n < 1 || n > count) {
    status = DDataElementField::subfieldRange;
    return 0;
  }
  return 1;
}

// The caller's reference, or a copy of it with the alias made a number.
const KytAPIFieldReference& numbered(const KytAPIFieldReference& reference, int alias,
                                     std::optional<KytAPIFieldReference>& renamed) {
  if (!alias) return reference;
  renamed.emplace(reference);
  renamed->setSubfield(HString(alias));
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
  const CField* rule = commonStart(report, entry);
  if (reference.option() == 1) {
    data = option_;
    dataAreas_.query(status, firstSubfieldOfAny(), report);
    return 1;
  }
  if (gated(entry)) return 1;
  int alias = 0;
  if (!checkDataAreaAndSubfield(status, rule ? rule->dataAreaList() : nullptr, reference, 0,
                                alias))
    return 0;
  std::optional<KytAPIFieldReference> renamed;
  return dataAreas_.read(status, numbered(reference, alias, renamed), report, data, mode,
                         modeValue);
}

int DDataElementField::query(int& status, const KytAPIFieldReference& reference,
                             KytAPIMessageManipulationReport& report,
                             const CMessageMessageField* entry) const {
  const KytAPIFieldReference& asked = reference.option() == 1 ? firstSubfieldOfAny() : reference;
  const CField* rule = commonStart(report, entry);
  if (gated(entry)) return 1;
  int alias = 0;
  if (!checkDataAreaAndSubfield(status, rule ? rule->dataAreaList() : nullptr, asked, 1, alias))
    return 0;
  std::optional<KytAPIFieldReference> renamed;
  return dataAreas_.query(status, numbered(asked, alias, renamed), report);
}

int DDataElementField::write(int& status, const KytAPIFieldReference& reference,
                             KytAPIMessageManipulationReport& report, const HString& data, int mode,
                             int modeValue, int& imbeddedTypesChanged, const CMessage* definition,
                             const CMessageMessageField* entry, DMessage* dataMessage,
                             int eraseChangedImbeddedMessages) {
  report.setOption(option_);
  if (reference.option() == 1) {
    const char first = data.isEmpty() ? ' ' : data.view().front();
    const HString letter(
        std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(first)))));
    if (!entry || !entry->optionList().includes(letter.view())) {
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
      datatree::automaticFill(exitNumber(entry), exitControlData(entry), automaticFillActive_,
                              dataMessage, reference, 1, 3, definition, 0, 0);
    }
    report.setOption(option_);
    report.setMaximumDataAreas(maximumDataAreas(entry, option_));
    report.setOptionPresent(1);
    dataAreas_.query(status, firstSubfield(reference), report);
    return 1;
  }
  if (gated(entry)) {
    status = dataBeforeOption;
    return 0;
  }
  if (!option_.isEmpty()) report.setOptionPresent(1);
  report.setMaximumDataAreas(maximumDataAreas(entry, option_));
  const CDataAreaList* rules = dataAreaRules(entry, option_);
  int alias = 0;
  if (!checkDataAreaAndSubfield(status, rules, reference, 0, alias)) return 0;
  std::optional<KytAPIFieldReference> renamed;
  const KytAPIFieldReference& working = numbered(reference, alias, renamed);
  const int before = areaCount(dataAreas_);
  if (!dataAreas_.write(status, working, report, data, mode, modeValue, imbeddedTypesChanged, rules,
                        dataMessage, eraseChangedImbeddedMessages))
    return 0;
  // A refused fill fails the write; the data written stays.
  return datatree::automaticFill(exitNumber(entry), exitControlData(entry), automaticFillActive_,
                                 dataMessage, working, 1, 3, definition, before,
                                 areaCount(dataAreas_));
}

int DDataElementField::erase(int& status, const KytAPIFieldReference& reference,
                             KytAPIMessageManipulationReport& report, int mode, int modeValue,
                             const CMessage* definition, const CMessageMessageField* entry,
                             DMessage* dataMessage, int eraseChangedImbeddedMessages) {
  KytAPIFieldReference working = reference;
  if (reference.option() == 1) {
    if (!dataAreas_.isEmpty()) {
      status = optionChangeWithData;
      return 0;
    }
    if (!option_.isEmpty()) {
      report.setOptionErased(1);
      if (dataMessage) dataMessage->setHasChanged(1);
      datatree::automaticFill(exitNumber(entry), exitControlData(entry), automaticFillActive_,
                              dataMessage, working, 0, 3, definition, 0, 0);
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
  commonStart(report, entry);
  if (gated(entry)) return 1;
  if (!convertSubfieldAliasCheckDataareaAndSubfieldNumber(status, dataAreaRules(entry, option_),
                                                          working, 1))
    return 0;
  const int before = areaCount(dataAreas_);
  if (!dataAreas_.erase(status, working, report, mode, modeValue, dataMessage,
                        eraseChangedImbeddedMessages))
    return 0;
  const int after = areaCount(dataAreas_);
  bool called = false;
  const int result =
      datatree::automaticFill(exitNumber(entry), exitControlData(entry), automaticFillActive_,
                              dataMessage, working, 0, 3, definition, before, after, &called);
  if (!called) return 1;
  if (areaCount(dataAreas_) < after) {
    report.setDataAreaErased(1);
    report.setLastDataArea(dataAreas_.lastNumber());
  }
  return result;
}
