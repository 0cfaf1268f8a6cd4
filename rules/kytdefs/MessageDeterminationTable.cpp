// The determination table file (".DMT"): one line holding the header and the rule records.
#include <kytdefs/MessageDetermination.h>

#include "DeterminationTexts.h"

#include <kytprim/ClientRules.h>
#include <kytprim/Literals.h>
#include <kytprim/RecordKind.h>
#include <kytprim/TableFile.h>

namespace {

// The one place that picks the table kind, so the file name, the header check and the error text
// agree. The entry is dereferenced untested and must exist.
const TableKind& determinationTable() { return *tableKind(5); }

HString formatError(const HString& name) {
  return getErrorMessage("kytmtg", kytmtg::determinationTableFormat,
                         {name + determinationTable().extension});
}

// A table name names a file of the table directory and nothing else.
bool isPlainName(const HString& name) { return !name.includes("/") && !name.includes(".."); }

} // namespace

int CMessageDeterminationList::loadTable(const HString& name, HString& error, DClientRules& rules) {
  HString fileName = tableFileName(rules.path(), name, determinationTable());
  HString line;
  // The name is tested before the file is opened; the order of the two conditions matters. A
  // refused name and an unreadable file give the same error.
  if (!isPlainName(name) || !readTableLine(fileName, line)) {
    error = getErrorMessage("kytmtg", kytmtg::determinationTableOpen, {fileName});
    return 0;
  }
  return get(name, line, error, rules);
}

int CMessageDeterminationList::get(const HString& name, HString& line, HString& error,
                                   DClientRules& rules) {
  // Positions in the line count from 1. The header check moves position on to the rule count.
  int position = 1;
  switch (
      checkTableHeader(determinationTable(), line, position, name, error, rules.loadedTables())) {
    case TableHeaderResult::ok:
      break;
    case TableHeaderResult::wrongFormatLevel:
      // The error stays as checkTableHeader left it; the other two cases set the format error
      // here.
      return 0;
    case TableHeaderResult::wrongMarker:
    case TableHeaderResult::wrongTableCode:
      error = formatError(name);
      return 0;
  }
  allocateElements(readRecordCount(line, position));
  for (CMessageDeterminationPointer& rule : *this) {
    // A rule that cannot be read fails the table, and its own error text is replaced by the format
    // error naming the file.
    if (rule.extractData(line, position, error, rules)) continue;
    error = formatError(name);
    return 0;
  }
  return 1;
}
