// The table compiler: source documents to the one-line tables, file name and text.
#pragma once

#include "Source.h"

#include <halden/HSequence.h>
#include <halden/HString.h>

#include <string>
#include <vector>

namespace tablegen {

struct CompiledTable {
  std::string fileName;
  HString text;
};

// Each document names its kind: "application", "charsets", "codewords", "defaults",
// "determination", "envelopes", "fields" or "messages".
// Throws SourceError for a fault of the source, with its position.
std::vector<CompiledTable> compileTables(const std::vector<SourceDocument>& documents);

// The error groups that the field documents name ("errorGroup"), each with the text library of
// its texts ("errorTexts"), and those the messages documents declare for their rules
// ("errorGroups": group to text library), as the generation of the rules takes them.
struct ErrorGroups {
  HSequence<HString> names;
  HSequence<HString> files;
};
ErrorGroups errorGroupsOf(const std::vector<SourceDocument>& documents);

// A part of the sources compiles to the same tables as the whole: throws SourceError where a
// document needs one that the sources lack (a messages document the fields of its field
// category, a fields document the code words of its code word category).
void requireSources(const std::vector<SourceDocument>& documents);

// Reads a compiled table back through the system's readers where they exist; an empty text when
// it loads, else the reader's error.
HString readBack(const CompiledTable& table);
// Loads the whole set through the definition readers: its character sets, field tables and,
// when the set holds field tables, its message tables. Empty when all load, else the error.
HString readBackThroughReaders(const std::vector<CompiledTable>& tables,
                               const ErrorGroups& groups = {});

} // namespace tablegen
