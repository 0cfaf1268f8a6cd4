// The qualifier sources read and checked: the key lists and block lists of the message types,
// the named qualifier tables and, per type, the field tables that name them.
#pragma once

#include "Source.h"

#include <string>
#include <vector>

namespace qualgen {

// One key of a key list: the sequence and the field with its position ("B1" "SW20" 2).
struct FieldKey {
  std::string sequence;
  std::string fieldName;
  int position = 1;
  bool operator==(const FieldKey&) const = default;
};

struct CodeWordTest {
  std::string option;
  int subfield = 0;
  int testDSSNotPresent = 0;
  std::string testDSSEquals;
  std::vector<std::string> codeWords;
  int codeWordMustBe3NumericNonZero = 0;
  int codeWordMustBe4NumericNonZero = 0;
  int UNSor3NumericNonZero = 0;
};

struct QualifierEntry {
  std::string qualifier;
  std::string options;
  std::vector<CodeWordTest> tests;
};

struct QualifierGroup {
  int minimumOccurrences = 0;
  int maximumOccurrences = 0;
  std::vector<QualifierEntry> entries;
};

struct QualifierTable {
  std::string name;
  int checkInMessage = 0;
  std::vector<CodeWordTest> tests;
  std::vector<QualifierGroup> groups;
};

struct FieldTable {
  FieldKey key;
  int table = 0; // index into QualifierSources::tables
};

// A message type in lookup order, with its keys, its block names and the field tables that the
// sources give tables for, in key-list order.
struct MessageType {
  std::string type;
  std::vector<FieldKey> keys;
  std::vector<std::string> blocks;
  std::vector<FieldTable> fieldTables;
};

struct QualifierSources {
  std::vector<MessageType> types;     // the types of the lookup, in its order
  std::vector<QualifierTable> tables; // in the order they are defined
};

// Documents of kind "keys", "blocks" and "qualifiers". Throws SourceError for a fault with its
// position, and std::runtime_error when the key lists or block lists are missing.
QualifierSources readQualifierSources(const std::vector<tablegen::SourceDocument>& documents);

} // namespace qualgen
