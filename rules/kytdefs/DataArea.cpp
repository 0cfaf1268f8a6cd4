// Reading data area definitions.
#include <kytdefs/DataArea.h>
#include <kytcheck/CheckContext.h>
#include <kytcheck/CheckMessageAccess.h>
#include <kytdefs/DefinitionNetworks.h>
#include <kytdefs/Subfield.h>

#include <kytprim/ClientRules.h>
#include <kytprim/KytAPIFieldReference.h>
#include <kytprim/Literals.h>
#include <kytprim/RuleText.h>

#include <kytprim/DRetype.h>
#include <kytprim/KytAPIMPMessageError.h>
#include <kytprim/KytAPIMessageManipulationReport.h>

#include <algorithm>

// Reads the fields in the order the record holds them, with position carried from one read to the
// next, so a read left out or moved shifts all that follow. Both lists are stored before their
// result is tested.
int CDataArea::extractData(HString& text, int& position, HString& error, DClientRules& rules) {
  if (!skipRecordCode<CDataArea>(text, position)) return 0;
  firstDataArea_.set(getInteger(text, position));
  lastDataArea_.set(getInteger(text, position));
  char d = fieldCharacters(text, position, 1).view()[0];
  ++position;
  // A status character that is no digit counts as 0.
  status_.set(d >= '0' && d <= '9' ? d - '0' : 0);
  CNetworkIdList* networks = nullptr;
  int read = extractNetworkIdList(networks, text, position, error, rules);
  networkIdList_.set(this, networks);
  if (!read) return 0;
  CSubfieldList* subfields = nullptr;
  read = extractSharedRule(subfields, text, position, error, rules);
  subfieldList_.set(this, subfields);
  return read;
}

int CDataAreaEntry::extractData(HString& text, int& position, HString& error, DClientRules& rules) {
  getInteger(text, position); // the entry's length, not used
  return CDataArea::extractData(text, position, error, rules);
}

// The first entry whose range holds the number wins, so the order of entries matters where ranges
// overlap. Null means that no entry covers it.
const CDataArea* CDataAreaList::definitionFor(int number) const {
  for (const CDataAreaEntry& area : *this)
    if (area.isDefinitionFor(number)) return &area;
  return nullptr;
}

int CDataArea::checkControl(const KytAPIFieldReference& reference, int multiLine, int last,
                            const CheckContext& context, HString& error,
                            const KytAPIMessageManipulationReport& report,
                            const HString& text) const {
  // An absent area may pass without looking at its subfields. One that is optional at the end
  // passes only behind the last data area: with 2 as the last, area 3 passes, while area 1 goes on
  // to the subfield check.
  if (!report.dataAreaPresent()) {
    if (status() == dataAreaOptional) return 1;
    if (status() == dataAreaOptionalAtEnd && reference.dataArea() > report.lastDataArea()) return 1;
  }
  const CSubfieldList* subfields = subfieldList();
  if (!subfields) {
    error = getErrorMessage("kytmp", kytmp::subfieldInvalid);
    return 0;
  }
  return subfields->checkControl(reference, multiLine, last, context, error, report, text);
}

// With multiLine 1 the text is cut into lines, one for each data area from the reference's up to
// last. Otherwise the whole text belongs to the reference's own area.
int CDataAreaList::checkControl(const KytAPIFieldReference& reference, int multiLine, int last,
                                const CheckContext& context, HString& error,
                                const KytAPIMessageManipulationReport& report,
                                const HString& text) const {
  // Sets the error itself when no definition covers the number, so callers only test for null and
  // return 0.
  auto definition = [&](int number) {
    const CDataArea* area = definitionFor(number);
    if (!area) error = getErrorMessage("kytmp", kytmp::subfieldInvalid);
    return area;
  };
  if (multiLine != 1) {
    const CDataArea* area = definition(reference.dataArea());
    return area ? area->checkControl(reference, multiLine, last, context, error, report, text) : 0;
  }
  KytAPIFieldReference copy = reference;
  std::string_view v = text.view();
  std::size_t start = 0;
  // A data area behind the text's last line is absent, whatever the data held before.
  KytAPIMessageManipulationReport absent = report;
  absent.setDataAreaPresent(0);
  absent.setSubfieldPresent(0);
  // No line has been seen yet, so the last area starts one before the first and rises with each
  // line found.
  absent.setLastDataArea(reference.dataArea() - 1);
  for (int d = reference.dataArea(); d <= last; ++d) {
    HString line;
    // For "A\r\nB" from area 2 up to 4, area 2 gets "A", area 3 gets "B" and area 4 is missing. An
    // empty text still counts as one empty line for the first area, and a closing line break opens
    // no further line.
    const bool missing = start >= v.size() && !(d == reference.dataArea() && v.empty());
    if (!missing) {
      std::size_t end = v.find("\r\n", start);
      if (end == std::string_view::npos) end = v.size();
      line = HString(v.substr(start, end - start));
      // After the last line this lands behind the end of the text, which marks the following areas
      // as missing.
      start = end + 2;
    }
    // The text's last line is now the last data area present.
    if (!missing) absent.setLastDataArea(d);
    copy.setDataArea(d);
    const CDataArea* area = definition(d);
    if (!area) return 0;
    // Each line is now the text of a single area, hence multiLine and last are 0. Only missing
    // lines are judged by the changed report; the others get the caller's.
    if (!area->checkControl(copy, 0, 0, context, error, missing ? absent : report, line)) {
      if (missing && !v.empty())
        error = getErrorMessage("kytmp", kytmp::lineMissing,
                                {HString(d - reference.dataArea() + 1)});
      return 0;
    }
  }
  return 1;
}

int CDataArea::checkDataArea(KytAPIFieldReference& reference, KytAPIMPMessageErrorList& errors,
                             const CheckContext& context) const {
  const CSubfieldList* subfields = subfieldList();
  const bool optional = status() == dataAreaOptional || status() == dataAreaOptionalAtEnd;
  // Every query starts from a new report; this one only keeps its room.
  KytAPIMessageManipulationReport report;
  for (int d = firstDataArea(); d <= lastDataArea(); ++d) {
    reference.setDataArea(d);
    // Option and subfield are set again for each area, because the subfield check receives the
    // same changeable reference.
    reference.setOption(0);
    reference.setSubfield(HString('1'));
    // Only an optional area asks what the field holds: a query changes nothing, no exit sees it.
    bool present = false;
    if (optional) {
      context.access.queryItem(context.message, reference, report);
      // Areas behind the last one are absent too, so the rest of this range needs no check. The
      // result is 1, and the list goes on with its next entry.
      if (d > report.lastDataArea()) return 1;
      present = report.dataAreaPresent() != 0;
    }
    // Up to the last data area, one that is optional at the end is checked like a mandatory one,
    // even when the query did not find it present.
    bool check = status() == dataAreaMandatory || status() == dataAreaOptionalAtEnd ||
                 (status() == dataAreaOptional && present);
    if (!check || !subfields) continue;
    if (!subfields->checkDataArea(reference, errors, context)) return 0;
  }
  return 1;
}

int CDataAreaList::checkField(KytAPIFieldReference& reference, KytAPIMPMessageErrorList& errors,
                              const CheckContext& context) const {
  for (const CDataAreaEntry& area : *this)
    if (!area.checkDataArea(reference, errors, context)) return 0;
  return 1;
}

void CDataArea::buildRetypeDataList(const CheckContext& context, KytAPIFieldReference& reference,
                                    DRetypeList& retypes) const {
  const CSubfieldList* subfields = subfieldList();
  if (!subfields) return;
  reference.setOption(0);
  // This query serves only to learn the field's last data area; the loop below then sets the area
  // it works on.
  reference.setDataArea(1);
  reference.setSubfield(HString("0"));
  KytAPIMessageManipulationReport report;
  context.access.queryItem(context.message, reference, report);
  // A definition for areas 1 to 35 on a field holding 3 visits 1 to 3. One starting at 4 visits
  // none.
  int highest = std::min(lastDataArea(), report.lastDataArea());
  for (int d = firstDataArea(); d <= highest; ++d) {
    reference.setDataArea(d);
    subfields->buildRetypeDataList(context, reference, retypes);
  }
}

void CDataAreaList::buildRetypeDataList(const CheckContext& context,
                                        KytAPIFieldReference& reference,
                                        DRetypeList& retypes) const {
  // An entry with subfields sets option, data area and subfield itself, so it does not depend on
  // where the entry before left the reference.
  for (const CDataAreaEntry& area : *this) area.buildRetypeDataList(context, reference, retypes);
}
