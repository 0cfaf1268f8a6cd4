// Reading the qualifier sources: every fault is refused at its place in the source, and the
// data that the lookups walk in order is kept in the order the key lists give.
#include "QualifierSources.h"
#include "MessageTypes.h"
#include "Notation.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <map>
#include <optional>
#include <stdexcept>

namespace qualgen {

using tablegen::SourceDocument;
using tablegen::SourcePosition;
using tablegen::SourceValue;

namespace {

constexpr int unbounded = 32767;

std::string where(const SourcePosition& p) {
  return p.file + ":" + std::to_string(p.line) + ":" + std::to_string(p.column);
}

// A misspelt key would otherwise leave its value out without a word.
void onlyKeys(const SourceValue& map, std::initializer_list<const char*> known) {
  for (const auto& [key, value] : map.entries()) {
    std::string name = key.text().std();
    if (std::find(known.begin(), known.end(), name) != known.end()) continue;
    std::string list;
    for (const char* k : known) list += (list.empty() ? "" : ", ") + std::string(k);
    key.fail("no key \"" + name + "\" here (" + list + ")");
  }
}

int flagOf(const SourceValue& map, const char* key) {
  SourceValue v = map.optional(key);
  if (v.isNull()) return 0;
  int value = v.integer();
  if (value != 0 && value != 1) v.fail(std::string(key) + " is 0 or 1");
  return value;
}

bool isOptionLetter(char c) { return c >= 'A' && c <= 'V' && c != 'I' && c != 'O'; }

std::string optionsOf(const SourceValue& v) {
  std::string options = v.text().std();
  for (char c : options)
    if (!isOptionLetter(c))
      v.fail("\"" + options + "\": letter options are A to V without I and O");
  return options;
}

std::size_t typeIndexOf(const SourceValue& v) {
  std::string type = v.text().std();
  auto found = std::find(qualifierMessageTypes.begin(), qualifierMessageTypes.end(), type);
  if (found == qualifierMessageTypes.end())
    v.fail("\"" + type + "\" is not one of the 59 message types with qualifier tables");
  return static_cast<std::size_t>(found - qualifierMessageTypes.begin());
}

std::string tableNameOf(const SourceValue& v) {
  std::string name = v.text().std();
  bool plain = !name.empty() && name.size() <= 40;
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.'))
      plain = false;
  if (!plain) v.fail("a table name has 1 to 40 letters, digits, \"_\", \"-\" or \".\"");
  return name;
}

CodeWordTest readTest(const SourceValue& v) {
  onlyKeys(v, {"option", "subfield", "testDSSNotPresent", "testDSSEquals", "codeWords",
               "codeWordMustBe3NumericNonZero", "codeWordMustBe4NumericNonZero",
               "UNSor3NumericNonZero"});
  CodeWordTest test;
  SourceValue option = v.optional("option");
  if (option.isNull()) v.fail("a code-word test names its letter option");
  test.option = option.text().std();
  if (test.option.size() != 1 || !isOptionLetter(test.option[0]))
    option.fail("a test's option is one letter, A to V without I and O");
  SourceValue subfield = v["subfield"];
  test.subfield = subfield.integer();
  if (test.subfield < 1 || test.subfield > 4) subfield.fail("a test's subfield is 1 to 4");
  test.testDSSNotPresent = flagOf(v, "testDSSNotPresent");
  test.testDSSEquals = v.textOr("testDSSEquals", "").std();
  if (SourceValue words = v.optional("codeWords"); !words.isNull()) {
    for (const SourceValue& w : words.items()) {
      std::string word = w.text().std();
      if (word.empty()) w.fail("a code word is not empty");
      test.codeWords.push_back(word);
    }
  }
  test.codeWordMustBe3NumericNonZero = flagOf(v, "codeWordMustBe3NumericNonZero");
  test.codeWordMustBe4NumericNonZero = flagOf(v, "codeWordMustBe4NumericNonZero");
  test.UNSor3NumericNonZero = flagOf(v, "UNSor3NumericNonZero");
  return test;
}

std::vector<CodeWordTest> readTests(const SourceValue& list) {
  std::vector<CodeWordTest> tests;
  if (list.isNull()) return tests;
  for (const SourceValue& t : list.items()) tests.push_back(readTest(t));
  return tests;
}

QualifierEntry readEntry(const SourceValue& v) {
  onlyKeys(v, {"qualifier", "options", "tests"});
  QualifierEntry entry;
  SourceValue qualifier = v["qualifier"];
  entry.qualifier = qualifier.text().std();
  if (entry.qualifier.size() != 4)
    qualifier.fail("\"" + entry.qualifier + "\": a qualifier has four characters");
  if (SourceValue options = v.optional("options"); !options.isNull())
    entry.options = optionsOf(options);
  entry.tests = readTests(v.optional("tests"));
  return entry;
}

QualifierGroup readGroup(const SourceValue& v) {
  onlyKeys(v, {"occurrences", "entries"});
  QualifierGroup group;
  SourceValue occurrences = v["occurrences"];
  std::vector<SourceValue> bounds = occurrences.items();
  if (bounds.size() != 2) occurrences.fail("occurrences are [minimum, maximum]");
  group.minimumOccurrences = bounds[0].integer();
  group.maximumOccurrences = bounds[1].integer();
  if (group.maximumOccurrences < 1 || group.maximumOccurrences > unbounded)
    bounds[1].fail("a maximum is 1 to 32767 (32767: unbounded)");
  if (group.minimumOccurrences < 0 || group.minimumOccurrences > group.maximumOccurrences)
    bounds[0].fail("a minimum is 0 to the maximum");
  SourceValue entries = v["entries"];
  for (const SourceValue& e : entries.items()) group.entries.push_back(readEntry(e));
  if (group.entries.empty()) entries.fail("a group has at least one entry");
  return group;
}

QualifierTable readTable(const SourceValue& v) {
  onlyKeys(v, {"name", "checkInMessage", "tests", "groups"});
  QualifierTable table;
  table.name = tableNameOf(v["name"]);
  SourceValue check = v["checkInMessage"];
  table.checkInMessage = check.integer();
  if (table.checkInMessage != 0 && table.checkInMessage != 1)
    check.fail("checkInMessage is 0 or 1");
  table.tests = readTests(v.optional("tests"));
  SourceValue groups = v["groups"];
  for (const SourceValue& g : groups.items()) table.groups.push_back(readGroup(g));
  if (table.groups.empty()) groups.fail("a table has at least one group");
  if (table.checkInMessage == 0 && table.groups.size() != 1)
    groups.fail("a table with checkInMessage 0 has exactly one group, not " +
                std::to_string(table.groups.size()));
  return table;
}

// Each position of a field follows the one before it, from 1.
void checkPositions(const SourceValue& at, const std::vector<FieldKey>& keys) {
  std::map<std::string, int> seen;
  for (const FieldKey& key : keys) {
    int& last = seen[key.fieldName];
    if (key.position != last + 1)
      at.fail("\"" + keyText(key) + "\": the positions of " + key.fieldName +
              " run from 1 without gaps or repeats, and " + std::to_string(last + 1) +
              " comes next");
    last = key.position;
  }
}

// A list with one entry for each of the 59 types, in lookup order.
template <class F>
void eachTypeInOrder(const SourceValue& doc, F&& take) {
  SourceValue list = doc["types"];
  std::vector<SourceValue> items = list.items();
  for (std::size_t i = 0; i < items.size(); ++i) {
    SourceValue type = items[i]["type"];
    std::size_t index = typeIndexOf(type);
    if (i >= qualifierMessageTypes.size() || index != i)
      type.fail("\"" + type.text().std() + "\" stands out of place: the 59 types come once each, " +
                "in lookup order" +
                (i < qualifierMessageTypes.size()
                     ? ", and " + std::string(qualifierMessageTypes[i]) + " comes here"
                     : ""));
    take(index, items[i]);
  }
  if (items.size() < qualifierMessageTypes.size())
    list.fail("the list ends before " + std::string(qualifierMessageTypes[items.size()]) +
              ": all 59 types are given");
}

class Reader {
public:
  QualifierSources read(const std::vector<SourceDocument>& documents);

private:
  void readKeys(const SourceValue& doc);
  void readBlocks(const SourceValue& doc);
  void readTables(const SourceValue& doc);
  void readFieldTables(const SourceValue& type, const SourceValue& list);
  // Once per kind: the second document of a kind names where the first stood.
  void once(std::optional<SourcePosition>& seen, const SourceValue& kind);

  QualifierSources sources_;
  std::optional<SourcePosition> keys_, blocks_;
  std::map<std::string, std::pair<int, SourcePosition>> tableByName_;
  std::map<std::size_t, SourcePosition> fieldTablesOf_;
};

void Reader::once(std::optional<SourcePosition>& seen, const SourceValue& kind) {
  if (seen)
    kind.fail("a second document of kind \"" + kind.text().std() + "\"; the first is at " +
              where(*seen));
  seen = kind.position();
}

void Reader::readKeys(const SourceValue& doc) {
  onlyKeys(doc, {"kind", "types"});
  once(keys_, doc["kind"]);
  eachTypeInOrder(doc, [&](std::size_t index, const SourceValue& item) {
    onlyKeys(item, {"type", "fieldTables", "keys"});
    SourceValue keys = item["keys"];
    std::vector<FieldKey> list =
        keys.failOn<std::invalid_argument>([&] { return parseKeyList(keys.text().std()); });
    checkPositions(keys, list);
    SourceValue count = item["fieldTables"];
    if (count.integer() != static_cast<int>(list.size()))
      count.fail("the key list holds " + std::to_string(list.size()) + " field tables, not " +
                 std::to_string(count.integer()));
    sources_.types[index].keys = std::move(list);
  });
}

void Reader::readBlocks(const SourceValue& doc) {
  onlyKeys(doc, {"kind", "types"});
  once(blocks_, doc["kind"]);
  eachTypeInOrder(doc, [&](std::size_t index, const SourceValue& item) {
    onlyKeys(item, {"type", "length", "blocks"});
    SourceValue blocks = item["blocks"];
    std::vector<std::string> names =
        blocks.failOn<std::invalid_argument>([&] { return expandBlockList(blocks.text().std()); });
    int length = item["length"].integer();
    if (length != static_cast<int>(names.size()))
      blocks.fail("the block list expands to " + std::to_string(names.size()) + " names, not " +
                  std::to_string(length));
    sources_.types[index].blocks = std::move(names);
  });
}

void Reader::readTables(const SourceValue& doc) {
  SourceValue tables = doc.optional("tables");
  if (tables.isNull()) return;
  for (const SourceValue& t : tables.items()) {
    QualifierTable table = readTable(t);
    auto [at, added] = tableByName_.try_emplace(
        table.name, static_cast<int>(sources_.tables.size()), t["name"].position());
    if (!added)
      t["name"].fail("the table \"" + table.name + "\" is defined already at " +
                     where(at->second.second));
    sources_.tables.push_back(std::move(table));
  }
}

void Reader::readFieldTables(const SourceValue& type, const SourceValue& list) {
  std::size_t index = typeIndexOf(type);
  auto [given, added] = fieldTablesOf_.try_emplace(index, type.position());
  if (!added)
    type.fail("the field tables of " + type.text().std() + " are given already at " +
              where(given->second));
  MessageType& messageType = sources_.types[index];
  std::vector<bool> taken(messageType.keys.size(), false);
  std::size_t next = 0; // the field tables come in key-list order
  for (const SourceValue& item : list.items()) {
    onlyKeys(item, {"key", "table"});
    SourceValue keyValue = item["key"];
    FieldKey key =
        keyValue.failOn<std::invalid_argument>([&] { return parseKey(keyValue.text().std()); });
    auto found = std::find(messageType.keys.begin(), messageType.keys.end(), key);
    if (found == messageType.keys.end())
      keyValue.fail("\"" + keyText(key) + "\" is not in the key list of " + messageType.type);
    std::size_t at = static_cast<std::size_t>(found - messageType.keys.begin());
    if (taken[at]) keyValue.fail("\"" + keyText(key) + "\" is given twice");
    if (at < next)
      keyValue.fail("\"" + keyText(key) + "\" is out of the key list's order: it comes before \"" +
                    keyText(messageType.keys[next - 1]) + "\"");
    SourceValue tableValue = item["table"];
    auto table = tableByName_.find(tableValue.text().std());
    if (table == tableByName_.end())
      tableValue.fail("no table \"" + tableValue.text().std() + "\"");
    taken[at] = true;
    next = at + 1;
    messageType.fieldTables.push_back({key, table->second.first});
  }
}

QualifierSources Reader::read(const std::vector<SourceDocument>& documents) {
  for (std::string_view type : qualifierMessageTypes)
    sources_.types.push_back({std::string(type), {}, {}, {}});
  std::vector<SourceValue> qualifiers;
  for (const SourceDocument& d : documents) {
    SourceValue doc(d.file, d.root);
    SourceValue kind = doc["kind"];
    std::string name = kind.text().std();
    if (name == "keys") {
      readKeys(doc);
    } else if (name == "blocks") {
      readBlocks(doc);
    } else if (name == "qualifiers") {
      onlyKeys(doc, {"kind", "tables", "fields"});
      readTables(doc);
      qualifiers.push_back(doc);
    } else {
      kind.fail("no qualifier source kind \"" + name + "\" (keys, blocks, qualifiers)");
    }
  }
  if (!keys_) throw std::runtime_error("no key lists: a document of kind \"keys\" is missing");
  if (!blocks_)
    throw std::runtime_error("no block lists: a document of kind \"blocks\" is missing");
  // Tables are named across files, so the field tables are read once every table is known.
  for (const SourceValue& doc : qualifiers) {
    SourceValue fields = doc.optional("fields");
    if (fields.isNull()) continue;
    for (const auto& [type, list] : fields.entries()) readFieldTables(type, list);
  }
  return std::move(sources_);
}

} // namespace

QualifierSources readQualifierSources(const std::vector<SourceDocument>& documents) {
  return Reader().read(documents);
}

} // namespace qualgen
