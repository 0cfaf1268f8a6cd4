// The generated source holds only constant-initialised literal data: arrays are emitted
// before the arrays that point at them, and each table once, however many fields share it.
#include "TableSetWriter.h"

#include <cctype>
#include <cstdio>
#include <sstream>
#include <stdexcept>

namespace qualgen {

namespace {

// Turns the read sources into the text of one C++ source. writeTableSet checks the set name, then
// a Writer appends to a single stream from the bottom up: code words, tests, entries, groups and
// tables, then the arrays per message type and last the set itself. A helper that writes an array
// hands back its "name, count" text, which the caller pastes into its own initialiser afterwards.
// Array names come from counters in the Writer, from a table's index or from a message type.
bool isIdentifier(const std::string& s) {
  if (s.empty() || std::isdigit(static_cast<unsigned char>(s[0]))) return false;
  for (char c : s)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
  return true;
}

// A string literal; anything but printable ASCII, quote and backslash as an octal escape.
std::string literal(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') {
      out += static_cast<char>(c);
      continue;
    }
    // Room for the backslash, three digits and the null. An octal escape ends after three digits,
    // so a digit that follows in the text is not drawn in: a quote and then 1 gives \0421.
    char escape[5];
    std::snprintf(escape, sizeof escape, "\\%03o", c);
    out += escape;
  }
  return out + "\"";
}

// "name, count" or "nullptr, 0".
std::string arrayRef(const std::string& name, std::size_t count) {
  return count == 0 ? "nullptr, 0" : name + ", " + std::to_string(count);
}

// Good for one write: the stream and the counters are not reset, so a second call would return the
// first text with the next one after it. It holds a reference, so the sources must outlive it.
class Writer {
public:
  explicit Writer(const QualifierSources& sources) : sources_(sources) {}
  std::string write(const std::string& name);

private:
  std::string tests(const std::vector<CodeWordTest>& list);
  std::string entries(const std::vector<QualifierEntry>& list);
  void table(std::size_t index, const QualifierTable& table);

  const QualifierSources& sources_;
  std::ostringstream out_;
  // The counters run on over all tables, since the arrays share one unnamed namespace and need
  // distinct names.
  int codeWordArrays_ = 0;
  int testArrays_ = 0;
  int entryArrays_ = 0;
};

// Emits the test array, with its code-word arrays before it; returns "name, count".
std::string Writer::tests(const std::vector<CodeWordTest>& list) {
  if (list.empty()) return arrayRef("", 0);
  // Runs parallel to list. A test without code words still gets its "nullptr, 0" here, or words[i]
  // below would belong to another test.
  std::vector<std::string> words;
  for (const CodeWordTest& t : list) {
    if (t.codeWords.empty()) {
      words.push_back(arrayRef("", 0));
      continue;
    }
    std::string name = "codeWords" + std::to_string(codeWordArrays_++);
    out_ << "constexpr std::string_view " << name << "[] = {";
    for (std::size_t i = 0; i < t.codeWords.size(); ++i)
      out_ << (i ? ", " : "") << literal(t.codeWords[i]);
    out_ << "};\n";
    words.push_back(arrayRef(name, t.codeWords.size()));
  }
  std::string name = "tests" + std::to_string(testArrays_++);
  out_ << "constexpr DAdditionalCodeWordTest " << name << "[] = {\n";
  for (std::size_t i = 0; i < list.size(); ++i) {
    const CodeWordTest& t = list[i];
    // words[i] fills two arguments, the pointer and the count, so the order here must fit the
    // constructor's parameters.
    out_ << "    DAdditionalCodeWordTest(" << literal(t.option) << ", " << t.subfield << ", "
         << t.testDSSNotPresent << ", " << literal(t.testDSSEquals) << ", " << words[i] << ", "
         << t.codeWordMustBe3NumericNonZero << ", " << t.codeWordMustBe4NumericNonZero << ", "
         << t.UNSor3NumericNonZero << "),\n";
  }
  out_ << "};\n";
  return arrayRef(name, list.size());
}

std::string Writer::entries(const std::vector<QualifierEntry>& list) {
  std::vector<std::string> tested;
  // Done for all entries before the entry array is opened, as tests() writes whole declarations to
  // the same stream. list must not be empty, since an array without a bound needs an initialiser
  // with elements.
  for (const QualifierEntry& e : list) tested.push_back(tests(e.tests));
  std::string name = "entries" + std::to_string(entryArrays_++);
  out_ << "constexpr DQualifierEntry " << name << "[] = {\n";
  for (std::size_t i = 0; i < list.size(); ++i)
    out_ << "    {" << literal(list[i].qualifier) << ", " << literal(list[i].options) << ", "
         << tested[i] << "},\n";
  out_ << "};\n";
  return arrayRef(name, list.size());
}

void Writer::table(std::size_t index, const QualifierTable& table) {
  out_ << "\n// " << table.name << "\n";
  std::string tableTests = tests(table.tests);
  std::vector<std::string> groupEntries;
  for (const QualifierGroup& g : table.groups) groupEntries.push_back(entries(g.entries));
  // The index is the table's place in sources_.tables, and the field tables refer to it by the
  // same number as "&table" and f.table.
  std::string groups = "groups" + std::to_string(index);
  out_ << "constexpr DQualifierGroup " << groups << "[] = {\n";
  for (std::size_t i = 0; i < table.groups.size(); ++i)
    out_ << "    {" << table.groups[i].minimumOccurrences << ", "
         << table.groups[i].maximumOccurrences << ", " << groupEntries[i] << "},\n";
  out_ << "};\n";
  out_ << "constexpr DQualifierTable table" << index << " = {"
       << arrayRef(groups, table.groups.size()) << ", " << table.checkInMessage << ", "
       << tableTests << "};\n";
}

std::string Writer::write(const std::string& name) {
  // The extern declaration gives the set external linkage; a const at namespace scope would
  // otherwise be local to its file.
  out_ << "// Written by kyt-qualgen from the qualifier sources: the set " << name << ".\n"
       << "// A build product; edit the sources instead.\n"
       << "#include <kytrulex/QualifierTableSet.h>\n\n"
       << "extern const DQualifierTableSet " << name << ";\n\n"
       << "namespace {\n";
  for (std::size_t i = 0; i < sources_.tables.size(); ++i) table(i, sources_.tables[i]);

  out_ << "\n";
  for (const MessageType& type : sources_.types) {
    if (type.fieldTables.empty()) continue;
    out_ << "constexpr DQualifierFieldTable fieldTables" << type.type << "[] = {\n";
    for (const FieldTable& f : type.fieldTables)
      out_ << "    {" << literal(f.key.sequence) << ", " << literal(f.key.fieldName) << ", "
           << f.key.position << ", &table" << f.table << "},\n";
    out_ << "};\n";
  }
  out_ << "constexpr DQualifierMessageTable messageTables[] = {\n";
  // Runs over all types, also those skipped above, whose "nullptr, 0" avoids naming an absent
  // array. messageTables and blockTables thus have the same length and order, and one count serves
  // both in the set.
  for (const MessageType& type : sources_.types)
    out_ << "    {" << literal(type.type) << ", "
         << arrayRef("fieldTables" + type.type, type.fieldTables.size()) << "},\n";
  out_ << "};\n\n";

  for (const MessageType& type : sources_.types) {
    out_ << "constexpr std::string_view blocks" << type.type << "[] = {";
    for (std::size_t i = 0; i < type.blocks.size(); ++i)
      out_ << (i ? ", " : "") << literal(type.blocks[i]);
    out_ << "};\n";
  }
  out_ << "constexpr DF16MessageTable blockTables[] = {\n";
  for (const MessageType& type : sources_.types)
    out_ << "    {" << literal(type.type) << ", "
         << arrayRef("blocks" + type.type, type.blocks.size()) << "},\n";
  out_ << "};\n\n"
       << "} // namespace\n\n"
       << "constinit const DQualifierTableSet " << name << " = {messageTables, blockTables, "
       << sources_.types.size() << "};\n";
  return out_.str();
}

} // namespace

std::string writeTableSet(const QualifierSources& sources, const std::string& name) {
  if (!isIdentifier(name)) throw std::invalid_argument("\"" + name + "\" is no C++ name");
  return Writer(sources).write(name);
}

} // namespace qualgen
