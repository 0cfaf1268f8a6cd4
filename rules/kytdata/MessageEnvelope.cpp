// Reading the envelope table and finding envelopes by identifier.
#include <kytdata/MessageEnvelope.h>
#include <kytdata/Rules.h>

#include "RulesTexts.h"

#include <kytdefs/Message.h>

#include <kytprim/ClientRules.h>
#include <kytprim/Literals.h>
#include <kytprim/RecordKind.h>
#include <kytprim/RuleText.h>
#include <kytprim/TableFile.h>

#include <fstream>
#include <iterator>

namespace {

const TableKind& envelopeTable() { return *tableKind(1); }

// A category names a file of the tables directory and nothing else.
bool isPlainName(const HString& category) {
  return !category.includes("/") && !category.includes("..");
}

} // namespace

int CMessageEnvelope::extractKey(HString& table, int& position, HString&, DClientRules& rules) {
  if (!skipRecordCode<CMessageEnvelope>(table, position)) return 0;
  envelopeId_.set(this, rules.extractString(table, position));
  return 1;
}

int CMessageEnvelope::extractData(HString& table, int& position, HString& error,
                                  DClientRules& rules) {
  menuTitle_.set(this, rules.extractString(table, position));
  category_.set(this, rules.extractString(table, position));
  messageType_.set(this, rules.extractString(table, position));
  HString lookupError;
  const CMessage* message =
      rules.rules()->getMessageDef(category(), messageType(), HString(), HString(), lookupError);
  if (!message) {
    error = getErrorMessage("kytmtg", kytmtg::envelopeMessageMissing,
                            {envelopeId(), category(), messageType()});
    return 0;
  }
  if (message->dataEntryAllowed()) {
    error = getErrorMessage("kytmtg", kytmtg::envelopeDataEntry,
                            {envelopeId(), category(), messageType()});
    return 0;
  }
  return 1;
}

int CMessageEnvelopeList::loadTable(const HString& category, HString& error, DClientRules& rules) {
  HString fileName = tableFileName(rules.path(), category, envelopeTable());
  std::ifstream stream;
  if (isPlainName(category)) stream.open(fileName.std(), std::ios::binary);
  if (!stream.is_open()) {
    error = getErrorMessage("kytmtg", kytmtg::envelopeTableOpen, {fileName});
    return 0;
  }
  return get(category, stream, error, rules);
}

int CMessageEnvelopeList::get(const HString& category, std::istream& stream, HString& error,
                              DClientRules& rules) {
  std::string first;
  std::getline(stream, first);
  HString line(std::move(first));
  return getText(category, line, error, rules);
}

int CMessageEnvelopeList::getText(const HString& category, HString& line, HString& error,
                                  DClientRules& rules) {
  int position = 1;
  switch (
      checkTableHeader(envelopeTable(), line, position, category, error, rules.loadedTables())) {
    case TableHeaderResult::ok:
      break;
    case TableHeaderResult::wrongMarker:
      error = getErrorMessage("kytmtg", kytmtg::envelopeTableFormat,
                              {category + envelopeTable().extension});
      return 0;
    case TableHeaderResult::wrongFormatLevel:
    case TableHeaderResult::wrongTableCode:
      return 0;
  }
  allocateElements(readRecordCount(line, position));
  for (CMessageEnvelope& envelope : *this) {
    if (!envelope.extractKey(line, position, error, rules)) return 0;
    if (!envelope.extractData(line, position, error, rules)) return 0;
  }
  return 1;
}

CMessageEnvelope* CMessageEnvelopeList::elementWithKey(const CBuffer& key) {
  KeyedSearchResult r = keyedSearch(count(), [&](int mid) {
    const CBuffer* id = elementAtPosition(mid)->envelopeIdPointer();
    return id ? key.compare(*id) : 1;
  });
  return r.found ? elementAtPosition(r.position) : nullptr;
}

const CMessageEnvelope* CMessageEnvelopeList::elementWithKey(const CBuffer& key) const {
  return const_cast<CMessageEnvelopeList*>(this)->elementWithKey(key);
}

const CMessageEnvelope* CMessageEnvelopeList::definitionOf(const HString& envelopeId) const {
  if (const CMessageEnvelope* exact = elementWithKey(CBuffer(envelopeId)))
    return exact;
  return elementWithKey(CBuffer(envelopeId.upperCased()));
}

int CMessageEnvelopeList::isAnEnvelope(const HString& category, const HString& messageType) const {
  for (const CMessageEnvelope& envelope : *this)
    if (envelope.category() == category && envelope.messageType() == messageType) return 1;
  return 0;
}
