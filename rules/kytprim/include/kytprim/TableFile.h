// Definition table files: the kinds with their markers and codes, the file name, the header
// check and the loaded-table entry that every table adds to the tables signature.
#pragma once

#include <halden/HString.h>
#include <kyt/Export.h>

#include <set>

using LoadedTableSet = std::set<HString>; // sorted entries of the tables signature

struct KYT_EXPORT TableKind {
  char digit;            // first character of the loaded-table entry
  const char* extension; // "" where the reader names the file
  const char* marker;
  const char* code;
};

// The kind of digit 0..7, or null.
KYT_EXPORT const TableKind* tableKind(int digit);

// Table directory, "/", category exactly as passed, extension.
KYT_EXPORT HString tableFileName(const HString& directory, const HString& category,
                                 const TableKind& kind);
// The whole table: the first line of the file without its line end; false when it cannot be read.
KYT_EXPORT bool readTableLine(const HString& path, HString& line);
// Kind digit, category cut or blank-filled to 8, the 12-character stamp.
KYT_EXPORT HString loadedTableEntry(const TableKind& kind, const HString& category,
                                    const HString& stamp);

enum class TableHeaderResult { ok, wrongMarker, wrongFormatLevel, wrongTableCode };

// Checks the header of a table in the fixed order; position ends at the body when it is ok.
// A wrong format level sets error to message 9178 of "kytmtg"; the other refusals leave error to
// the kind's reader. The loaded-table entry is added once the format level is right.
KYT_EXPORT TableHeaderResult checkTableHeader(const TableKind& kind, HString& text, int& position,
                                              const HString& category, HString& error,
                                              LoadedTableSet& loadedTables);

inline constexpr int tableFormatLevel = 11;
