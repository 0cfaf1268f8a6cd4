// Reading data area definitions.
#include <kytdefs/DataArea.h>
#include <kytdefs/DefinitionLinks.h>
#include <kytdefs/Subfield.h>

#include <kytprim/ClientRules.h>
#include <kytprim/RuleText.h>

// Each field is read in record order and moves position on, so no read may be dropped or swapped.
int CDataArea::extractData(HString& text, int& position, HString& error, DClientRules& rules) {
  if (!skipRecordCode<CDataArea>(text, position)) return 0;
  firstDataArea_.set(getInteger(text, position));
  lastDataArea_.set(getInteger(text, position));
  char d = fieldCharacters(text, position, 1).view()[0];
  ++position;
  // A digit becomes its value and any other character becomes 0, so '2' gives 2 and a blank gives
  // 0.
  status_.set(d >= '0' && d <= '9' ? d - '0' : 0);
  CNetworkIdList* networks = nullptr;
  int read = definitionLinks().extractNetworkIdList(networks, text, position, error, rules);
  // The list is linked before the result is tested, so a failed read still leaves the record
  // holding whatever was returned.
  networkIdList_.set(this, networks);
  if (!read) return 0;
  CSubfieldList* subfields = nullptr;
  read = extractSharedRule(subfields, text, position, error, rules);
  subfieldList_.set(this, subfields);
  return read;
}

int CDataAreaEntry::extractData(HString& text, int& position, HString& error, DClientRules& rules) {
  // Called only to move position past the field.
  getInteger(text, position); // the entry's length, not used
  return CDataArea::extractData(text, position, error, rules);
}

// A linear search in list order: where two areas cover the number the earlier one wins, and null
// means that none does.
const CDataArea* CDataAreaList::definitionFor(int number) const {
  for (const CDataAreaEntry& area : *this)
    if (area.isDefinitionFor(number)) return &area;
  return nullptr;
}
