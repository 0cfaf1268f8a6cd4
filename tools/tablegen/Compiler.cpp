// One compiler per document kind; each keeps the orders the readers rely on (the lookups are
// binary searches) and refuses what the table cannot hold.
#include "Compiler.h"
#include "FieldRecords.h"
#include "MessageRecords.h"
#include "Records.h"

#include <kytprim/CharacterSet.h>
#include <kytprim/ClientRules.h>
#include <kytprim/Environment.h>
#include <kytprim/RecordRegistry.h>
#include <kytprim/SortedData.h>

#include <halden/HException.h>
#include <kytcore/TextCatalogue.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <sstream>

namespace tablegen {

namespace {

const HString defaultStamp = "KYTSAMPLE001";

std::string stampOf(const SourceValue& doc) {
  HString stamp = doc.textOr("stamp", defaultStamp);
  if (stamp.length() != 12) doc["stamp"].fail("a table stamp has 12 characters");
  return stamp.std();
}

// A table or category name becomes a file name: upper case, no path.
HString tableName(const SourceValue& v) {
  HString name = v.text();
  if (name.isEmpty() || name.length() > 8) v.fail("a table name has 1 to 8 characters");
  for (char c : name.view())
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
      v.fail("a table name holds A-Z, 0-9 and _");
  return name;
}

// Runs a writer, turning its refusal into an error at the source value.
template <class F>
auto writing(const SourceValue& at, F&& write) {
  return at.failOn<std::out_of_range>(std::forward<F>(write));
}

CompiledTable compileCharsets(const SourceValue& doc) {
  HString category = tableName(doc["category"]);
  std::vector<Record> sets;
  std::set<HString> keys;
  for (const SourceValue& set : doc["sets"].items()) {
    HString key = set["key"].text();
    if (!keys.insert(key).second) set["key"].fail("the key \"" + key.std() + "\" is defined twice");
    SourceValue characters = set["characters"];
    HString chars = characters.text();
    std::set<char> seen;
    for (char c : chars.view())
      if (!seen.insert(c).second)
        characters.fail(std::string("the character '") + c + "' is listed twice");
    sets.push_back(
        writing(set, [&] { return characterSet(key, set["description"].text(), chars); }));
  }
  return {category.std() + ".CST", characterSetTable(stampOf(doc), sets)};
}

CompiledTable compileApplication(const SourceValue& doc) {
  SourceValue file = doc["file"];
  HString fileName = file.text();
  if (fileName.indexOf("/") != 0 || fileName.isEmpty())
    file.fail("a file name without a directory is expected");
  std::vector<HString> charsets, determination;
  for (const SourceValue& v : doc["characterSetCategories"].items())
    charsets.push_back(tableName(v));
  for (const SourceValue& v : doc["determinationTables"].items())
    determination.push_back(tableName(v));
  std::vector<Record> applications;
  for (const SourceValue& app : doc["applications"].items()) {
    std::vector<HString> categories;
    for (const SourceValue& v : app["categories"].items()) {
      HString c = tableName(v);
      if (c != c.upperCased()) v.fail("a category is upper case");
      categories.push_back(c);
    }
    applications.push_back(writing(
        app, [&] { return application(app["id"].text(), app.textOr("title", ""), categories); }));
  }
  HString envelope;
  if (SourceValue e = doc.optional("envelopeTable"); !e.isNull()) envelope = tableName(e);
  return {fileName.std(),
          applicationTable(stampOf(doc), charsets, applications, determination, envelope)};
}

CompiledTable compileDetermination(const SourceValue& doc) {
  HString name = tableName(doc["name"]);
  std::vector<Record> rules;
  for (const SourceValue& rule : doc["rules"].items()) {
    if (rule.has("recognise")) {
      rules.push_back(writing(rule, [&] {
        return determinationByRecognition(rule["recognise"].text(), rule["category"].text(),
                                          rule["type"].text());
      }));
      continue;
    }
    SourceValue exit = rule["exit"];
    int number = exit.integer();
    if (number == 0) exit.fail("exit number 0 would make a rule by instruction");
    std::vector<HString> control;
    if (SourceValue c = rule.optional("control"); !c.isNull()) control = c.texts();
    rules.push_back(writing(rule, [&] { return determinationByExit(number, control); }));
  }
  return {name.std() + ".DMT", determinationTable(stampOf(doc), rules)};
}

CompiledTable compileCodeWords(const SourceValue& doc) {
  HString category = tableName(doc["category"]);
  // Tables by name and the words of each by code: both are searched by halves.
  std::map<HString, Record> tables;
  for (const auto& [nameValue, words] : doc["tables"].entries()) {
    HString name = nameValue.text();
    if (tables.count(name))
      nameValue.fail("the code word table \"" + name.std() + "\" is defined twice");
    std::map<HString, HString> sorted;
    for (const auto& [code, text] : words.entries()) {
      HString word = code.text();
      if (word.isEmpty()) code.fail("an empty code word");
      if (!sorted.emplace(word, text.isNull() ? HString() : text.text()).second)
        code.fail("the code word \"" + word.std() + "\" is listed twice");
    }
    StringPairs pairs(sorted.begin(), sorted.end());
    tables.emplace(name, writing(nameValue, [&] { return codeWordTable(name, pairs); }));
  }
  std::vector<Record> records;
  for (auto& [name, record] : tables) records.push_back(record);
  return {category.std() + ".CDT", codeWordTableFile(stampOf(doc), records)};
}

// The fields of a category with a subfield keyed again in a retype request.
using RetypeCatalogue = std::map<HString, std::set<HString>>;
const RetypeCatalogue* runRetyped = nullptr;
// Code word tables of the run by category and name: stored value and shown text.
using CodeWordCatalogue = std::map<HString, std::map<HString, StringPairs>>;
const CodeWordCatalogue* runCodeWords = nullptr;

// The error groups of the run, each with its text library: a number a table names in a group
// must have its text there, found as the check finds it.
const ErrorGroups* runErrorGroups = nullptr;

void checkErrorText(const SourceValue& at, const std::string& what, const HString& group,
                    int number) {
  if (!runErrorGroups) return;
  const HString* library = nullptr;
  auto file = runErrorGroups->files.begin();
  for (const HString& name : runErrorGroups->names) {
    if (name == group) library = &*file;
    ++file;
  }
  if (!library)
    at.fail(what + ": the error group " + group.std() +
            " is declared by no source (a fields document's errorGroup and errorTexts, or a "
            "messages document's errorGroups)");
  const TextCatalogue::Found found = TextCatalogue::find(library->std(), "");
  if (!found.catalogue)
    at.fail(what + ": the text library " + library->std() + " of the error group " + group.std() +
            " cannot be read (" + found.path + ")");
  if (!found.catalogue->lookup(static_cast<unsigned long>(number)))
    at.fail(what + ": the error " + std::to_string(number) + " has no text in " + found.path);
}

const StringPairs* codeWordsOf(const HString& category, const HString& table) {
  if (!runCodeWords) return nullptr;
  auto c = runCodeWords->find(category);
  if (c == runCodeWords->end()) return nullptr;
  auto t = c->second.find(table);
  return t == c->second.end() ? nullptr : &t->second;
}

// Date formats of the date check by their picture.
int dateFormatCode(const SourceValue& v) {
  static const std::map<std::string, int> codes{
      {"YYMMDD", 27}, {"YYYYMMDD", 20}, {"CCYYMMDD", 20}, {"HHMM", 4}};
  auto code = codes.find(v.text().std());
  if (code == codes.end())
    v.fail("no date format \"" + v.text().std() + "\" (YYMMDD, YYYYMMDD, HHMM)");
  return code->second;
}

std::vector<std::string> formatLines(const SourceValue& v) {
  std::vector<std::string> lines;
  if (v.isSequence())
    for (const HString& l : v.texts()) lines.push_back(l.std());
  else
    lines.push_back(v.text().std());
  return lines;
}

FieldFormat parseFormat(const SourceValue& v) {
  FieldFormat format;
  NotationFault fault;
  std::size_t line = 0;
  if (parseFieldFormat(formatLines(v), format, fault, line)) return format;
  SourcePosition at = v.position();
  if (!v.isSequence()) at.column += static_cast<int>(fault.offset);
  throw SourceError(at, "format line " + std::to_string(line + 1) + ", character " +
                            std::to_string(fault.offset + 1) + ": " + fault.what);
}

// A subfield's own separation list, tried in order: {length: n}, {all: true} or
// {set: key, mode: 1 or 2, from: first, to: last, max: n}.
std::vector<Record> separationsOf(const SourceValue& list) {
  std::vector<Record> separations;
  for (const SourceValue& s : list.items()) {
    if (s.has("length")) {
      separations.push_back(separationLength(s["length"].integer()));
    } else if (s.has("all")) {
      separations.push_back(separationAll());
    } else if (s.has("set")) {
      int mode = s.has("mode") ? s["mode"].integer() : 1;
      if (mode != 1 && mode != 2) s["mode"].fail("a set separation has mode 1 or 2");
      int max = s["max"].integer();
      int first = s.has("from") ? s["from"].integer() : 0;
      int last = s.has("to") ? s["to"].integer() : 0;
      if (mode == 2 && (first < 1 || last < first))
        s.fail("mode 2 tests positions from 1 or more up to no less than from");
      separations.push_back(separationSet(max, s["set"].text(), mode, first, last));
    } else {
      s.fail("a separation is a length, all or a set");
    }
  }
  if (separations.empty()) list.fail("a separation list holds at least one separation");
  return separations;
}

// A numbered check rule: 1 to 99999 (0 is no rule), its control data lines.
SubfieldRule subfieldRuleOf(const SourceValue& v) {
  SubfieldRule r;
  SourceValue number = v["rule"];
  r.rule = number.integer();
  if (r.rule < 1) number.fail("a check rule number is 1 or more");
  if (SourceValue c = v.optional("control"); !c.isNull()) r.control = c.texts();
  return r;
}

// Subfield number (from 1 across the field) to a value, checked against the subfield count.
template <class F>
void bySubfield(const SourceValue& field, const char* key, int subfields, F&& take) {
  SourceValue map = field.optional(key);
  if (map.isNull()) return;
  for (const auto& [number, value] : map.entries()) {
    int n = number.integer();
    if (n < 1 || n > subfields) number.fail("the format has no subfield " + std::to_string(n));
    take(n, value);
  }
}

// A list of subfield numbers (from 1 across the field), each checked against the subfield count.
std::set<int> subfieldNumbers(const SourceValue& field, const char* key, int subfields) {
  std::set<int> numbers;
  SourceValue list = field.optional(key);
  if (list.isNull()) return numbers;
  for (const SourceValue& n : list.items()) {
    int number = n.integer();
    if (number < 1 || number > subfields)
      n.fail("the format has no subfield " + std::to_string(number));
    numbers.insert(number);
  }
  return numbers;
}

CompiledTable compileFields(const SourceValue& doc) {
  HString category = tableName(doc["category"]);
  HString networkId = doc.textOr("network", "SWIFT");
  HString layoutId = doc.textOr("screen", "SCREEN");
  HString codeWordCategory = doc.textOr("codeWordCategory", "");
  // The error group of the texts that name a refused value's fault; without one, the generic text.
  HString errorGroup = doc.textOr("errorGroup", "");
  // Decimals → the code word table of the currencies with that many.
  std::map<int, HString> currencyDecimalTables;
  if (SourceValue t = doc.optional("currencyDecimalTables"); !t.isNull()) {
    if (codeWordCategory.isEmpty()) t.fail("code words need the document's codeWordCategory");
    for (const auto& [decimals, table] : t.entries()) {
      const int d = decimals.integer();
      if (d < 0 || d > 15) decimals.fail("decimals are 0 to 15");
      currencyDecimalTables[d] = table.text();
    }
  }
  std::vector<FieldDefinition> definitions;
  std::vector<FieldKey> keys;
  for (const SourceValue& field : doc["fields"].items()) {
    SourceValue nameValue = field["name"];
    FieldKey key;
    key.name = nameValue.text();
    // TOV: the interbank envelope's fields; IMB: where the network edit exit names an imbedded
    // message.
    bool known = false;
    for (const char* prefix : {"SW", "MT", "MRD", "TOV", "IMB"})
      known = known || key.name.startsWith(prefix);
    if (!known) nameValue.fail("a field name begins with SW, MT, MRD, TOV or IMB");
    key.option = field.textOr("option", "");
    if (key.option.length() > 1) field["option"].fail("an option is one letter");
    key.category = field.textOr("messageCategory", "");
    key.type = field.textOr("messageType", "");
    if (SourceValue v = field.optional("variant"); !v.isNull()) key.variant = v.integer();
    for (const FieldKey& k : keys)
      if (!keyBefore(k, key) && !keyBefore(key, k))
        field.fail(key.name.std() + key.option.std() + " is defined twice");
    keys.push_back(key);

    SourceValue formatValue = field["format"];
    FieldFormat format = parseFormat(formatValue);
    int subfields = 0;
    for (const DataAreaFormat& a : format.dataAreas)
      subfields += static_cast<int>(a.subfields.size());
    FieldMeaning meaning;
    meaning.codeWordCategory = codeWordCategory;
    meaning.errorGroup = errorGroup;
    meaning.linesNotTags = key.name.startsWith("SW");
    meaning.currencies = subfieldNumbers(field, "currencies", subfields);
    bySubfield(field, "networkErrors", subfields,
               [&](int n, const SourceValue& v) { meaning.networkErrors[n] = v.text(); });
    bySubfield(field, "errors", subfields, [&](int n, const SourceValue& v) {
      if (errorGroup.isEmpty()) v.fail("a subfield's error text needs the document's errorGroup");
      if (v.integer() < 1) v.fail("an error number is 1 or more");
      checkErrorText(v, key.name.std() + key.option.std() + " subfield " + std::to_string(n),
                     errorGroup, v.integer());
      meaning.errorNumbers[n] = v.integer();
    });
    bySubfield(field, "dates", subfields,
               [&](int n, const SourceValue& v) { meaning.dateFormats[n] = dateFormatCode(v); });
    bySubfield(field, "codes", subfields, [&](int n, const SourceValue& v) {
      if (codeWordCategory.isEmpty()) v.fail("code words need the document's codeWordCategory");
      meaning.codeWordTables[n] = v.text();
      if (const StringPairs* words = codeWordsOf(codeWordCategory, v.text())) {
        std::string list;
        for (const auto& [word, shown] : *words) list += (list.empty() ? "" : ", ") + word.std();
        meaning.codeWordLists[n] = HString(list);
      }
    });
    // Code words a subfield is checked against without a list of them on the screen (the
    // countries of a BIC).
    bySubfield(field, "checkedCodes", subfields, [&](int n, const SourceValue& v) {
      if (codeWordCategory.isEmpty()) v.fail("code words need the document's codeWordCategory");
      if (meaning.codeWordTables.count(n)) v.fail("a subfield has one code word table");
      meaning.codeWordTables[n] = v.text();
      meaning.codesNotListed.insert(n);
    });
    bySubfield(field, "rules", subfields, [&](int n, const SourceValue& v) {
      for (const SourceValue& rule : v.items()) meaning.rules[n].push_back(subfieldRuleOf(rule));
    });
    if (SourceValue v = field.optional("decimals"); !v.isNull())
      meaning.amountDecimals = v.integer();
    bySubfield(field, "currencyDecimals", subfields, [&](int n, const SourceValue& v) {
      if (currencyDecimalTables.empty())
        v.fail("an amount by its currency needs the document's currencyDecimalTables");
      const int of = v.integer();
      if (of < 1 || of > subfields) v.fail("the format has no subfield " + std::to_string(of));
      const auto classOf = [&](int number) {
        for (const DataAreaFormat& a : format.dataAreas)
          for (const SubfieldFormat& sf : a.subfields)
            if (--number == 0) return sf.charClass;
        return '\0';
      };
      if (classOf(n) != 'd') v.fail("subfield " + std::to_string(n) + " is no amount");
      if (classOf(of) != 'a') v.fail("subfield " + std::to_string(of) + " is no currency");
      meaning.currencyDecimals[n] = of;
    });
    meaning.currencyDecimalTables = currencyDecimalTables;
    bySubfield(field, "byLineNumber", subfields, [&](int n, const SourceValue& v) {
      for (const SourceValue& t : v.items()) {
        ByLineNumber test;
        if (SourceValue prefix = t.optional("unlessPrefix"); !prefix.isNull()) {
          test.unlessPrefix = prefix.text();
          if (test.unlessPrefix.isEmpty()) prefix.fail("a prefix is not empty");
        } else {
          test.number = t["number"].text();
        }
        if (SourceValue codes = t.optional("codes"); !codes.isNull()) {
          if (codeWordCategory.isEmpty())
            codes.fail("code words need the document's codeWordCategory");
          test.table = codes.text();
        } else if (SourceValue literal = t.optional("equals"); !literal.isNull()) {
          test.literal = literal.text();
          if (test.literal.isEmpty()) literal.fail("a literal is not empty");
        } else {
          test.dateFormat = dateFormatCode(t["date"]);
        }
        SourceValue c = t["characters"];
        std::vector<SourceValue> bounds = c.items();
        if (bounds.size() != 2 || bounds[0].integer() < 1 ||
            bounds[1].integer() < bounds[0].integer())
          c.fail("characters are the first and the last, counted from 1");
        test.first = bounds[0].integer();
        test.last = bounds[1].integer();
        meaning.byLineNumber[n].push_back(test);
      }
    });
    bySubfield(field, "inOrder", subfields, [&](int n, const SourceValue& v) {
      const auto place = [&](int number) {
        int area = 0;
        for (const DataAreaFormat& a : format.dataAreas) {
          ++area;
          const int count = static_cast<int>(a.subfields.size());
          if (number <= count) return std::pair<int, int>{area, number};
          number -= count;
        }
        return std::pair<int, int>{0, 0};
      };
      std::vector<std::pair<int, int>> order{place(n)};
      for (const SourceValue& other : v.items()) {
        const int o = other.integer();
        if (o <= n || o > subfields) other.fail("a later subfield of the format is expected");
        order.push_back(place(o));
      }
      if (order.size() < 2) v.fail("an order is of two subfields or more");
      meaning.inOrder[n] = order;
    });
    bySubfield(field, "separations", subfields,
               [&](int n, const SourceValue& v) { meaning.separations[n] = separationsOf(v); });
    if (SourceValue t = field.optional("lineTags"); !t.isNull()) {
      meaning.lineTags = t.texts();
      if (meaning.lineTags.size() + 1 != format.dataAreas.size())
        t.fail("a line tag stands for each line after the first");
    }
    meaning.retyped = subfieldNumbers(field, "retype", subfields);
    FieldScreen screen;
    bySubfield(field, "verify", subfields, [&](int n, const SourceValue& v) {
      if (!meaning.retyped.count(n)) v.fail("only a retyped subfield is verified by an exit");
      if (v.integer() < 1) v.fail("a verify exit number is 1 or more");
      screen.verifyExits[n] = v.integer();
    });
    auto exitCall = [](const SourceValue& v, const char* what) {
      FieldScreen::ExitCall call;
      SourceValue number = v["exit"];
      call.exit = number.integer();
      if (call.exit < 1) number.fail(std::string("a ") + what + " exit number is 1 or more");
      if (SourceValue c = v.optional("control"); !c.isNull()) call.control = c.texts();
      return call;
    };
    bySubfield(field, "prompt", subfields,
               [&](int n, const SourceValue& v) { screen.promptExits[n] = exitCall(v, "prompt"); });
    bySubfield(field, "createLiteral", subfields, [&](int n, const SourceValue& v) {
      screen.createLiterals[n] = exitCall(v, "create literal");
    });
    bySubfield(field, "fillActive", subfields, [&](int n, const SourceValue& v) {
      if (!screen.createLiterals.count(n)) v.fail("a fill-active exit goes with a create literal");
      if (v.integer() < 1) v.fail("a fill-active exit number is 1 or more");
      screen.fillActiveExits[n] = v.integer();
    });
    auto exitNumber = [](const SourceValue& v, const char* what) {
      if (v.integer() < 1) v.fail(std::string(what) + " exit number is 1 or more");
      return v.integer();
    };
    bySubfield(field, "edit", subfields, [&](int n, const SourceValue& v) {
      screen.editExits[n] = exitNumber(v, "an edit");
    });
    screen.decidesImbeddedType = subfieldNumbers(field, "decidesImbeddedType", subfields);
    bySubfield(field, "promptWindow", subfields, [&](int n, const SourceValue& v) {
      if (screen.promptExits.count(n)) v.fail("a subfield prompts by a list or by a window");
      screen.promptWindowExits[n] = exitNumber(v, "a prompt window");
    });
    if (SourceValue v = field.optional("expansion"); !v.isNull()) {
      SourceValue number = v["subfield"];
      screen.expansion.subfield = number.integer();
      if (screen.expansion.subfield < 1 || screen.expansion.subfield > subfields)
        number.fail("the format has no subfield " + std::to_string(screen.expansion.subfield));
      screen.expansion.exit = exitNumber(v["exit"], "an expansion");
      SourceValue height = v["height"];
      screen.expansion.height = height.integer();
      if (screen.expansion.height < 1) height.fail("an expansion shows 1 line or more");
    }
    screen.layoutId = layoutId;
    // The network's fields show their tag; the others their whole name.
    screen.tag = key.name.startsWith("SW") ? key.name.subString(3) : key.name;
    screen.option = key.option;
    screen.title = field["title"].text();
    screen.label = screen.tag + key.option + " " + screen.title;
    screen.help = field.textOr("help", screen.label);
    // Code word subfields are chosen from their table when the run holds it.
    for (const auto& [number, table] : meaning.codeWordTables)
      if (const StringPairs* words = codeWordsOf(codeWordCategory, table))
        if (!meaning.codesNotListed.count(number)) screen.choices[number] = *words;
    definitions.push_back(writing(field, [&] {
      std::vector<DataAreaRecords> areas = expandField(format, meaning, networkId);
      Record screens = screenIdList(layoutId, fieldScreenList(format, screen));
      return FieldDefinition{key, fieldDefinitionEntry(key, areas, screens)};
    }));
  }
  if (!errorGroup.isEmpty()) doc["errorTexts"]; // the group's text library
  return {category.std() + ".FDT", fieldDefinitionTable(stampOf(doc), definitions)};
}

// One layout entry: "M" or "O", the field name, then the option letters ("-" for none).
LayoutField layoutField(const SourceValue& v, const HString& fieldCategory) {
  std::vector<std::string> words;
  std::string text = v.text().std();
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    if (end > at) words.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  if (words.size() < 2 || words.size() > 3 || (words[0] != "M" && words[0] != "O"))
    v.fail("a field entry is \"M\" or \"O\", the field name and its options or item tag");
  LayoutField f;
  f.fieldCategory = fieldCategory;
  f.optional = words[0] == "O";
  f.name = words[1];
  // In a tagged text the third word is the item's tag, ":" three characters ":"; the header
  // ":ZANTO:" makes the field the kind word.
  if (words.size() == 3 && words[2][0] == ':') {
    if (words[2] != ":ZANTO:" && (words[2].size() != 5 || words[2][4] != ':'))
      v.fail("an item tag is \":\", 3 characters, \":\", or the header \":ZANTO:\"");
    f.itemTag = words[2];
    f.withoutOption = true;
    return f;
  }
  std::string letters = words.size() == 3 ? words[2] : "-";
  std::string options;
  for (char c : letters) {
    if (c == '-') {
      f.withoutOption = true;
      continue;
    }
    if (c < 'A' || c > 'Z') v.fail("an option is a letter A to Z");
    if (options.find(c) != std::string::npos)
      v.fail(std::string("the option ") + c + " is listed twice");
    options += c;
  }
  std::sort(options.begin(), options.end()); // the lookup searches the letters by halves
  f.options = options;
  return f;
}

// The fields that the field documents of one run define, by field category: a layout entry that
// names one missing from a category of the run is refused where it stands.
using FieldCatalogue = std::map<HString, std::set<std::pair<HString, HString>>>;
const FieldCatalogue* runCatalogue = nullptr;

// The fields with retyped subfields and the code word tables that the documents of a run define;
// documents that are not well formed are left to their own compiler to refuse.
RetypeCatalogue retypedOf(const std::vector<SourceDocument>& documents) {
  RetypeCatalogue retyped;
  for (const SourceDocument& d : documents) {
    SourceValue doc(d.file, d.root);
    if (!doc.isMap() || !doc.has("kind") || doc["kind"].text() != "fields" || !doc.has("category"))
      continue;
    if (!doc.has("fields") || !doc["fields"].isSequence()) continue;
    for (const SourceValue& f : doc["fields"].items())
      if (f.isMap() && f.has("name") && f.has("retype"))
        retyped[doc["category"].text()].insert(f["name"].text());
  }
  return retyped;
}

CodeWordCatalogue codeWordCatalogueOf(const std::vector<SourceDocument>& documents) {
  CodeWordCatalogue words;
  for (const SourceDocument& d : documents) {
    SourceValue doc(d.file, d.root);
    if (!doc.isMap() || !doc.has("kind") || doc["kind"].text() != "codewords" ||
        !doc.has("category") || !doc.has("tables") || !doc["tables"].isMap())
      continue;
    auto& tables = words[doc["category"].text()];
    for (const auto& [name, table] : doc["tables"].entries()) {
      if (!table.isMap()) continue;
      std::map<HString, HString> sorted;
      for (const auto& [code, text] : table.entries()) {
        HString shown = text.isNull() ? HString() : text.text();
        sorted.emplace(code.text(), shown.isEmpty() ? code.text() : shown);
      }
      tables[name.text()] = StringPairs(sorted.begin(), sorted.end());
    }
  }
  return words;
}

FieldCatalogue catalogueOf(const std::vector<SourceDocument>& documents) {
  FieldCatalogue catalogue;
  for (const SourceDocument& d : documents) {
    SourceValue doc(d.file, d.root);
    if (!doc.isMap() || !doc.has("kind") || doc["kind"].text() != "fields" || !doc.has("category"))
      continue;
    auto& fields = catalogue[doc["category"].text()];
    if (!doc.has("fields") || !doc["fields"].isSequence()) continue;
    for (const SourceValue& f : doc["fields"].items())
      if (f.isMap() && f.has("name")) fields.emplace(f["name"].text(), f.textOr("option", ""));
  }
  return catalogue;
}

// The number of subfields in each data area of every field of a run, by field category, name and
// option; of a field defined more than once (for other message types), the most each area has.
using SubfieldCatalogue =
    std::map<HString, std::map<std::pair<HString, HString>, std::vector<int>>>;
const SubfieldCatalogue* runSubfields = nullptr;

SubfieldCatalogue subfieldCatalogueOf(const std::vector<SourceDocument>& documents) {
  SubfieldCatalogue catalogue;
  for (const SourceDocument& d : documents) {
    SourceValue doc(d.file, d.root);
    if (!doc.isMap() || !doc.has("kind") || doc["kind"].text() != "fields" || !doc.has("category"))
      continue;
    if (!doc.has("fields") || !doc["fields"].isSequence()) continue;
    auto& fields = catalogue[doc["category"].text()];
    for (const SourceValue& f : doc["fields"].items()) {
      if (!f.isMap() || !f.has("name") || !f.has("format")) continue;
      FieldFormat format;
      NotationFault fault;
      std::size_t line = 0;
      if (!parseFieldFormat(formatLines(f["format"]), format, fault, line)) continue;
      std::vector<int>& counts = fields[{f["name"].text(), f.textOr("option", "")}];
      if (counts.size() < format.dataAreas.size()) counts.resize(format.dataAreas.size(), 0);
      for (std::size_t a = 0; a < format.dataAreas.size(); ++a)
        counts[a] = std::max(counts[a], static_cast<int>(format.dataAreas[a].subfields.size()));
    }
  }
  return catalogue;
}

void checkInCatalogue(const SourceValue& entry, const LayoutField& f) {
  if (!runCatalogue) return;
  auto category = runCatalogue->find(f.fieldCategory);
  if (category == runCatalogue->end()) return;
  std::vector<HString> options;
  if (f.withoutOption) options.push_back(HString());
  for (char c : f.options.view()) options.push_back(HString(c));
  for (const HString& option : options)
    if (!category->second.count({f.name, option}))
      entry.fail(f.name.std() + option.std() + " is not in the field table " +
                 f.fieldCategory.std());
}

// The automatic fill of a layout entry ("autoFill: {exit, control}"); none without the key.
void readAutoFill(const SourceValue& item, int& exit, std::vector<HString>& control) {
  SourceValue fill = item.optional("autoFill");
  if (fill.isNull()) return;
  SourceValue number = fill["exit"];
  exit = number.integer();
  if (exit < 1) number.fail("an automatic fill exit number is 1 or more");
  if (SourceValue c = fill.optional("control"); !c.isNull()) control = c.texts();
}

// Builds a layout from nested entries: a field entry is a text, or {field: text, autoFill};
// {rs: n, min, max, title, block, autoFill, fields} and {sequence: n, optional, title, block,
// autoFill, fields} bracket their fields; {message: n, typeField, categoryPrefix, optional,
// mandatoryFieldsOptional, noCrossFieldChecks, networkStart, networkEnd, network} imbeds a
// message whose type the type field gives. Numbers are the source's own, since rules address
// repeatable sequences by number.
struct LayoutBuilder {
  const HString& fieldCategory;
  std::vector<LayoutEntry>& entries;
  std::map<HString, int> occurrences;
  std::vector<std::pair<bool, int>> enclosing;
  std::set<std::pair<bool, int>> numbers;
  std::set<int> imbeddedNumbers;

  void addImbedded(const SourceValue& item) {
    SourceValue numberValue = item["message"];
    LayoutEntry e;
    e.kind = LayoutEntry::imbeddedMessage;
    e.number = numberValue.integer();
    if (e.number < 1) numberValue.fail("an imbedded message number is 1 or more");
    if (!imbeddedNumbers.insert(e.number).second)
      numberValue.fail("imbedded message " + std::to_string(e.number) + " is defined twice");
    e.optional = item.textOr("optional", "false") == "true";
    ImbeddedEntry& m = e.imbedded;
    SourceValue typeField = item["typeField"];
    m.typeField = typeField.text();
    // The type is read from the enclosing message: a field that it does not hold gives no type.
    bool held = false;
    for (const LayoutEntry& other : entries)
      held = held || (other.kind == LayoutEntry::field && other.fieldEntry.name == m.typeField);
    if (!held) typeField.fail("the type field must stand before the imbedded message");
    m.categoryPrefix = item["categoryPrefix"].text();
    m.mandatoryFieldsOptional = item.textOr("mandatoryFieldsOptional", "false") == "true";
    m.noCrossFieldChecks = item.textOr("noCrossFieldChecks", "false") == "true";
    m.networkStart = item.textOr("networkStart", "");
    m.networkEnd = item.textOr("networkEnd", "");
    m.network = item.textOr("network", "");
    if (e.optional && m.networkStart.isEmpty())
      item.fail("an optional imbedded message is found by its networkStart");
    e.enclosing = enclosing;
    entries.push_back(e);
  }

  void add(const SourceValue& list) {
    for (const SourceValue& item : list.items()) {
      if (!item.isMap() || item.has("field")) {
        const SourceValue text = item.isMap() ? item["field"] : item;
        LayoutEntry e;
        e.fieldEntry = layoutField(text, fieldCategory);
        if (item.isMap()) readAutoFill(item, e.autoFillExit, e.autoFillControl);
        checkInCatalogue(text, e.fieldEntry);
        if (runRetyped) {
          auto category = runRetyped->find(fieldCategory);
          e.fieldEntry.retype =
              category != runRetyped->end() && category->second.count(e.fieldEntry.name);
        }
        e.fieldEntry.position = ++occurrences[e.fieldEntry.name];
        e.enclosing = enclosing;
        entries.push_back(e);
        continue;
      }
      if (item.has("message")) {
        addImbedded(item);
        continue;
      }
      bool repeatable = item.has("rs");
      if (!repeatable && !item.has("sequence"))
        item.fail("a layout entry is a field, an \"rs\", a \"sequence\" or a \"message\"");
      SourceValue numberValue = item[repeatable ? "rs" : "sequence"];
      LayoutEntry begin;
      begin.kind = repeatable ? LayoutEntry::beginRS : LayoutEntry::beginSequence;
      begin.number = numberValue.integer();
      if (begin.number < 1) numberValue.fail("a sequence number is 1 or more");
      if (!numbers.insert({repeatable, begin.number}).second)
        numberValue.fail(std::string(repeatable ? "repeatable sequence " : "sequence ") +
                         std::to_string(begin.number) + " is defined twice");
      if (repeatable) {
        begin.minimum = item.has("min") ? item["min"].integer() : 0;
        begin.maximum = item.has("max") ? item["max"].integer() : 99999;
        if (begin.minimum > begin.maximum) item["min"].fail("the minimum is above the maximum");
      } else {
        begin.networkBlock = item.textOr("networkBlock", "");
        if (!begin.networkBlock.isEmpty() && begin.networkBlock != "4")
          item["networkBlock"].fail(
              "a network block named by its id is block 4, the text of a "
              "service message");
        begin.optional = item.has("optional") && item["optional"].text() == "true";
      }
      begin.title = item.textOr("title", "");
      begin.block = item.textOr("block", "");
      readAutoFill(item, begin.autoFillExit, begin.autoFillControl);
      begin.enclosing = enclosing;
      std::size_t beginAt = entries.size();
      entries.push_back(begin);
      enclosing.emplace_back(repeatable, begin.number);
      add(item["fields"]);
      enclosing.pop_back();
      LayoutEntry end;
      end.kind = repeatable ? LayoutEntry::endRS : LayoutEntry::endSequence;
      end.number = begin.number;
      end.partner = static_cast<int>(beginAt + 1);
      end.enclosing = enclosing;
      entries[beginAt].partner = static_cast<int>(entries.size() + 1);
      entries.push_back(end);
    }
  }
};

// The error of a cross-check rule: a numbered text of an error group, or none (0) for the text
// of the result that failed.
struct CrossCheckError {
  HString group;
  int number = 0;
  std::vector<HString> inserts;
};

CrossCheckError crossCheckError(const SourceValue& v, const std::string& rule) {
  CrossCheckError e;
  if (SourceValue error = v.optional("error"); !error.isNull()) {
    e.group = error["library"].text();
    SourceValue numbered = error["number"];
    e.number = numbered.integer();
    if (e.number < 1) numbered.fail("an error number is 1 or more");
    checkErrorText(numbered, rule, e.group, e.number);
    if (SourceValue i = error.optional("inserts"); !i.isNull()) e.inserts = i.texts();
  }
  return e;
}

// "holds" of a cross-check rule: names of its tests with "and", "or", "not" and parentheses (not
// binds closest, then and), turned into the postfix of its condition.
class HoldsExpression {
public:
  HoldsExpression(const SourceValue& at, const std::map<std::string, HString>& ids)
      : at_(at), ids_(ids) {
    std::string word;
    for (char c : at.text().std() + " ") {
      if (c == '(' || c == ')' || c == ' ') {
        if (!word.empty()) tokens_.push_back(word);
        word.clear();
        if (c != ' ') tokens_.emplace_back(1, c);
      } else {
        word += c;
      }
    }
    disjunction();
    if (next_ != tokens_.size()) at_.fail("\"" + tokens_[next_] + "\" is not expected here");
  }
  const std::vector<HString>& postfix() const { return postfix_; }
  const std::vector<std::string>& named() const { return named_; }
  // For each test named, where it stands: its place in the postfix and whether an odd number of
  // negations hold it.
  struct Occurrence {
    std::size_t at;
    std::string name;
    bool negated;
  };
  const std::vector<Occurrence>& occurrences() const { return occurrences_; }

private:
  void disjunction() {
    conjunction();
    while (accept("or")) {
      conjunction();
      postfix_.push_back("OR");
    }
  }
  void conjunction() {
    negation();
    while (accept("and")) {
      negation();
      postfix_.push_back("AND");
    }
  }
  void negation() {
    if (accept("not")) {
      negated_ = !negated_;
      negation();
      negated_ = !negated_;
      postfix_.push_back("NOT");
      return;
    }
    if (accept("(")) {
      disjunction();
      if (!accept(")")) at_.fail("a \"(\" is closed by \")\"");
      return;
    }
    if (next_ == tokens_.size()) at_.fail("a test name is missing at the end");
    const std::string& name = tokens_[next_++];
    auto found = ids_.find(name);
    if (found == ids_.end()) at_.fail("\"" + name + "\" is not one of the rule's tests");
    occurrences_.push_back({postfix_.size(), name, negated_});
    postfix_.push_back(found->second);
    named_.push_back(name);
  }
  bool accept(const char* token) {
    if (next_ < tokens_.size() && tokens_[next_] == token) {
      ++next_;
      return true;
    }
    return false;
  }
  const SourceValue& at_;
  const std::map<std::string, HString>& ids_;
  std::vector<std::string> tokens_;
  std::size_t next_ = 0;
  std::vector<HString> postfix_;
  std::vector<std::string> named_;
  std::vector<Occurrence> occurrences_;
  bool negated_ = false;
};

// "characters" of a subfield address: its first and last, counted from 1; none leaves both 0.
void characterBounds(const SourceValue& a, int& first, int& last) {
  SourceValue c = a.optional("characters");
  if (c.isNull()) return;
  std::vector<SourceValue> bounds = c.items();
  if (bounds.size() != 2 || bounds[0].integer() < 1 || bounds[1].integer() < bounds[0].integer())
    c.fail("characters are the first and the last, counted from 1");
  first = bounds[0].integer();
  last = bounds[1].integer();
}

// "levelsUp" of a subfield address: the occurrence levels its read leaves, 0 to 9.
int levelsUp(const SourceValue& a) {
  SourceValue up = a.optional("levelsUp");
  if (up.isNull()) return 0;
  if (up.integer() < 0 || up.integer() > 9) up.fail("levelsUp is 0 to 9");
  return up.integer();
}

// A cross-check rule of a message as its faults name it, with the message's layout, whose
// fields the rule's tests must name: a field the message does not hold fails only at check time.
struct RuleContext {
  const std::vector<LayoutEntry>& layout;
  std::string name;
};

void checkFieldInLayout(const SourceValue& at, const RuleContext& rule, const HString& field,
                        int position) {
  int held = 0;
  for (const LayoutEntry& e : rule.layout)
    if (e.kind == LayoutEntry::field && e.fieldEntry.name == field) ++held;
  if (held == 0) at.fail(rule.name + ": the message has no field " + field.std());
  if (position < 1 || position > held)
    at.fail(rule.name + ": the message has no field " + field.std() + " at position " +
            std::to_string(position));
}

// The cross-field rules whose control data begin with a field ("SW50-FGH": letters after the
// dash) and its position.
bool controlNamesField(int rule) {
  return rule == 2 || rule == 3 || rule == 7 || rule == 8 || rule == 9 || rule == 15;
}

// Rule 5's second line names the sequence in its text by a field tag of it ("71F"): a tag the
// message does not hold would leave the rule's text naming a field that cannot be there.
void checkRule5Tag(const SourceValue& line, const RuleContext& rule, const HString& tag) {
  std::size_t digits = 0;
  while (digits < tag.length() && tag.view()[digits] >= '0' && tag.view()[digits] <= '9') ++digits;
  if (digits != 2 || tag.length() > 3) return; // not a field tag
  const HString name = "SW" + tag.subString(1, 2);
  const HString option = tag.length() == 3 ? tag.subString(3, 1) : HString();
  for (const LayoutEntry& e : rule.layout) {
    if (e.kind != LayoutEntry::field || e.fieldEntry.name != name) continue;
    if (option.isEmpty() ? e.fieldEntry.withoutOption || e.fieldEntry.options.isEmpty()
                         : e.fieldEntry.options.includes(option.view()))
      return;
  }
  line.fail(rule.name + ": the message has no field " + tag.std());
}

std::vector<HString> ruleControl(const SourceValue& at, const RuleContext& rule, int number) {
  std::vector<HString> control;
  SourceValue c = at.optional("control");
  if (c.isNull()) return control;
  control = c.texts();
  if (number == 5 && control.size() == 2) checkRule5Tag(c.items()[1], rule, control[1]);
  if (!controlNamesField(number) || control.empty()) return control;
  const std::vector<SourceValue> lines = c.items();
  HString field = control[0];
  if (int dash = field.indexOf("-"); dash != 0) field = field.subString(1, dash - 1);
  int position = 1;
  const HString& p = control.size() > 1 ? control[1] : HString("1");
  if (!p.isEmpty() &&
      std::all_of(p.view().begin(), p.view().end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
    position = std::stoi(p.std());
  checkFieldInLayout(lines[0], rule, field, position);
  return control;
}

// A number line of a subfield address, which the layout's formats can be asked about.
bool isNumberText(const HString& text) {
  return !text.isEmpty() && std::all_of(text.view().begin(), text.view().end(),
                                        [](char ch) { return ch >= '0' && ch <= '9'; });
}

// The data area and subfield of an address must stand in the format of one of the options the
// layout gives the field; a number beyond them fails only at check time, with KYT2146E.
void checkSubfieldInLayout(const SourceValue& a, const RuleContext& rule, const HString& field) {
  if (!runSubfields) return;
  SourceValue subfieldValue = a["subfield"];
  SourceValue areaValue = a["dataArea"];
  const HString subfield = subfieldValue.text();
  if (!isNumberText(subfield) || subfield.length() > 4) return;
  const int area = areaValue.integer();
  const int number = std::stoi(subfield.std());
  bool known = false;
  for (const LayoutEntry& e : rule.layout) {
    if (e.kind != LayoutEntry::field || e.fieldEntry.name != field) continue;
    auto category = runSubfields->find(e.fieldEntry.fieldCategory);
    if (category == runSubfields->end()) return; // a field table outside the run
    std::vector<HString> options;
    if (e.fieldEntry.withoutOption || e.fieldEntry.options.isEmpty()) options.push_back(HString());
    for (char c : e.fieldEntry.options.view()) options.push_back(HString(c));
    for (const HString& option : options) {
      auto counts = category->second.find({field, option});
      if (counts == category->second.end()) continue;
      known = true;
      const std::vector<int>& areas = counts->second;
      if (area >= 1 && area <= static_cast<int>(areas.size()) && number <= areas[area - 1])
        return; // subfield 0 is the data area as a whole
    }
  }
  if (!known) return;
  subfieldValue.fail(rule.name + ": the field " + field.std() + " has no subfield " +
                     subfield.std() + " in its data area " + std::to_string(area));
}

// A subfield address of a test: a field of the network that the message holds.
HString addressedField(const SourceValue& a, const RuleContext& rule) {
  SourceValue field = a["field"];
  if (!field.text().startsWith("SW")) field.fail("a field name begins with SW");
  checkFieldInLayout(field, rule, field.text(), a["position"].integer());
  checkSubfieldInLayout(a, rule, field.text());
  return field.text();
}

// A value test of a subfield that is not there says nothing: the rule is judged as if it were not
// there. Where the test stands under a negation it is written as its opposite ("not there, or
// different"), so that once negated it reads "there and equal"; elsewhere as "not there, or equal".
// Either reads the subfield once.
Record valueTest(const HString& id, const SourceValue& t, const RuleContext& rule, bool negated) {
  const HString field = addressedField(t, rule);
  int first = 0, last = 0;
  characterBounds(t, first, last);
  return (negated ? subfieldDiffersCheck : subfieldEqualsCheck)(
      id, field, t["position"].integer(), t["dataArea"].integer(), t["subfield"].text(),
      t["equals"].text(), levelsUp(t), first, last);
}

bool isValueTest(const SourceValue& t) {
  return !t.has("rule") && !t.has("equal") && !t.has("different");
}

// A test of a cross-check rule: a numbered cross-field rule with its control data, a test that a
// subfield holds a value (see valueTest), or that the values of subfields are equal or different.
Record crossCheckTest(const HString& id, const SourceValue& t, const RuleContext& rule,
                      bool negated) {
  if (t.has("rule")) {
    SourceValue number = t["rule"];
    if (number.integer() < 1) number.fail("a cross-field rule number is 1 or more");
    std::vector<HString> control = ruleControl(t, rule, number.integer());
    return crossFieldUserCheck(id, number.integer(), control);
  }
  for (const char* kind : {"equal", "different"}) {
    if (!t.has(kind)) continue;
    std::vector<SubfieldAddress> addresses;
    for (const SourceValue& a : t[kind].items()) {
      SubfieldAddress address{addressedField(a, rule), a["position"].integer(),
                              a["dataArea"].integer(), a["subfield"].text()};
      characterBounds(a, address.first, address.last);
      address.levelsUp = levelsUp(a);
      addresses.push_back(address);
    }
    if (addresses.size() < 2) t[kind].fail("a comparison is of two subfields or more");
    return subfieldComparisonCheck(id, addresses, std::string(kind) == "different");
  }
  return valueTest(id, t, rule, negated);
}

// Where a message's cross-field rule goes: its conditions and its rule, in the message's lists or
// in those of one repeatable sequence ("rs"), run once per occurrence with its levels at hand. A
// test of a field outside the sequence cannot be read with those levels: it goes into the
// message's conditions, whose results every occurrence sees beneath its own. Ids are numbered
// over all rules of the message, so that the two never meet.
struct CrossCheckLists {
  std::vector<Record>& conditions;
  std::vector<Record>& rules;
  std::vector<Record>& messageConditions;
  bool repeatable;
  HString n;
  RuleContext rule;
};

CrossCheckLists crossCheckLists(MessageDefinition& def, const SourceValue& v) {
  std::size_t count = def.crossCheckRules.size();
  for (const MessageDefinition::RSCrossChecks& l : def.rsCrossChecks) count += l.rules.size();
  const HString n(std::to_string(count + 1));
  RuleContext rule{def.entries, "cross-check rule " + n.std() + " of message " + def.type.std()};
  SourceValue rs = v.optional("rs");
  if (rs.isNull())
    return {def.crossFieldChecks, def.crossCheckRules, def.crossFieldChecks, false, n, rule};
  const int number = rs.integer();
  const bool known = std::any_of(def.entries.begin(), def.entries.end(), [&](const LayoutEntry& e) {
    return e.kind == LayoutEntry::beginRS && e.number == number;
  });
  if (!known) rs.fail("the message has no repeatable sequence " + std::to_string(number));
  auto found =
      std::find_if(def.rsCrossChecks.begin(), def.rsCrossChecks.end(),
                   [&](const MessageDefinition::RSCrossChecks& l) { return l.rs == number; });
  if (found == def.rsCrossChecks.end()) {
    def.rsCrossChecks.push_back({number, {}, {}});
    found = def.rsCrossChecks.end() - 1;
  }
  return {found->conditions, found->rules, def.crossFieldChecks, true, n, rule};
}

// A cross-check rule over named tests: each test joins the cross-field condition list as
// X<n>T<i>, "holds" is the condition the message must meet, and the cursor goes where the result
// of the test "cursor" (else the first test named) points.
void addCrossCheckOverTests(CrossCheckLists to, const SourceValue& v) {
  const HString& n = to.n;
  std::map<std::string, HString> ids;
  std::vector<std::pair<SourceValue, SourceValue>> tests;
  for (const auto& entry : v["tests"].entries()) {
    const SourceValue& name = entry.first;
    const std::string key = name.text().std();
    if (key == "and" || key == "or" || key == "not" ||
        key.find_first_of("() ") != std::string::npos)
      name.fail("a test name is a word other than and, or and not");
    if (ids.count(key)) name.fail("the test \"" + key + "\" is named twice");
    ids.emplace(key, "X" + n + "T" + HString(std::to_string(tests.size() + 1)));
    tests.push_back(entry);
  }
  if (ids.empty()) v["tests"].fail("a cross-check rule has at least one test");
  SourceValue holdsValue = v["holds"];
  HoldsExpression holds(holdsValue, ids);
  // A value test under a negation is written as its opposite, with the id and "N"; one that
  // stands both ways is two checks.
  std::vector<HString> postfix = holds.postfix();
  std::map<std::string, std::pair<bool, bool>> stands; // name: (plain, negated)
  for (const HoldsExpression::Occurrence& o : holds.occurrences())
    (o.negated ? stands[o.name].second : stands[o.name].first) = true;
  std::map<std::string, HString> cursorIds;
  for (const auto& entry : tests) {
    // A reference, not a structured binding: the lambdas below capture it.
    const SourceValue& test = entry.second;
    const std::string key = entry.first.text().std();
    const HString& id = ids[key];
    cursorIds[key] = id;
    bool outside = false;
    if (SourceValue o = test.optional("outside"); !o.isNull()) {
      outside = o.text() == "true";
      if (outside && !to.repeatable)
        o.fail("only a rule of a repeatable sequence reads outside it");
    }
    std::vector<Record>& list = outside ? to.messageConditions : to.conditions;
    const auto [plain, negated] = stands[key];
    if (!isValueTest(test) || !negated) {
      list.push_back(writing(test, [&] { return crossCheckTest(id, test, to.rule, false); }));
      continue;
    }
    const HString opposite = id + "N";
    if (plain) list.push_back(writing(test, [&] { return valueTest(id, test, to.rule, false); }));
    list.push_back(writing(test, [&] { return valueTest(opposite, test, to.rule, true); }));
    if (!plain) cursorIds[key] = opposite;
  }
  // From the back, so that the places still to come stand where they were.
  const std::vector<HoldsExpression::Occurrence>& occurrences = holds.occurrences();
  for (auto o = occurrences.rbegin(); o != occurrences.rend(); ++o) {
    if (!o->negated) continue;
    const auto found = std::find_if(tests.begin(), tests.end(),
                                    [&](const auto& t) { return t.first.text().std() == o->name; });
    if (!isValueTest(found->second)) continue;
    postfix[o->at] = ids[o->name] + "N";
    // "not t" is the opposite alone; elsewhere it is negated where t stood.
    const auto next = postfix.begin() + static_cast<std::ptrdiff_t>(o->at) + 1;
    if (next != postfix.end() && *next == "NOT")
      postfix.erase(next);
    else
      postfix.insert(next, "NOT");
  }
  HString cursor = cursorIds[holds.named().front()];
  if (SourceValue c = v.optional("cursor"); !c.isNull()) {
    auto found = cursorIds.find(c.text().std());
    if (found == cursorIds.end())
      c.fail("\"" + c.text().std() + "\" is not one of the rule's tests");
    cursor = found->second;
  }
  const CrossCheckError e = crossCheckError(v, to.rule.name);
  to.rules.push_back(writing(
      v, [&] { return crossCheckRule("X" + n, e.group, e.number, e.inserts, cursor, postfix); }));
}

// A cross-field rule of a message: its user check X<n> and, for a rule that applies only when a
// subfield holds a value, that test W<n>; the cross-check rule holds when the test does not or
// the rule holds, and points the cursor where the rule's result does.
void addCrossCheck(MessageDefinition& def, const SourceValue& v) {
  CrossCheckLists to = crossCheckLists(def, v);
  if (v.has("tests")) return addCrossCheckOverTests(to, v);
  const HString rule = "X" + to.n;
  SourceValue number = v["rule"];
  const int exit = number.integer();
  if (exit < 1) number.fail("a cross-field rule number is 1 or more");
  std::vector<HString> control = ruleControl(v, to.rule, exit);
  to.conditions.push_back(crossFieldUserCheck(rule, exit, control));
  std::vector<HString> postfix{rule};
  if (SourceValue when = v.optional("when"); !when.isNull()) {
    const HString test = "W" + to.n;
    const HString field = addressedField(when, to.rule);
    // The rule applies where the subfield is there and equals the value: it holds where the
    // subfield is not there, or differs, or the rule holds.
    to.conditions.push_back(subfieldDiffersCheck(test, field, when["position"].integer(),
                                                 when["dataArea"].integer(),
                                                 when["subfield"].text(), when["equals"].text()));
    postfix = {test, rule, "OR"};
  }
  const CrossCheckError e = crossCheckError(v, to.rule.name);
  to.rules.push_back(writing(
      v, [&] { return crossCheckRule(rule, e.group, e.number, e.inserts, rule, postfix); }));
}

CompiledTable compileMessages(const SourceValue& doc) {
  HString category = tableName(doc["category"]);
  if (category != category.upperCased()) doc["category"].fail("a category is upper case");
  HString fieldCategory = tableName(doc["fieldCategory"]);
  // Every message of the document also has the copy form under this network id.
  HString copyNetwork = doc.textOr("copyNetwork", "");
  // The error groups of the document's rules, each with its text library (see errorGroupsOf).
  if (SourceValue groups = doc.optional("errorGroups"); !groups.isNull())
    for (const auto& [group, library] : groups.entries()) {
      if (group.text().isEmpty()) group.fail("an error group has a name");
      if (library.text().isEmpty()) library.fail("a text library has a name");
    }
  std::vector<MessageDefinition> messages;
  for (const SourceValue& m : doc["messages"].items()) {
    MessageDefinition def;
    def.type = m["type"].text();
    def.version = m.textOr("version", "");
    def.release = m.textOr("release", "");
    def.title = m["title"].text();
    // Messages that only envelopes carry are not offered for data entry.
    def.dataEntry = m.textOr("dataEntry", "true") != "false";
    // Default setting groups by (table category, group name), applied on create.
    if (SourceValue d = m.optional("defaults"); !d.isNull())
      for (const SourceValue& pair : d.items()) {
        std::vector<SourceValue> both = pair.items();
        if (both.size() != 2) pair.fail("a default setting rule names a table and a group");
        def.defaultSettings.emplace_back(tableName(both[0]), both[1].text());
      }
    for (const MessageDefinition& other : messages)
      if (other.type == def.type && other.version == def.version && other.release == def.release)
        m["type"].fail("the message type " + def.type.std() + " is defined twice");
    LayoutBuilder layout{fieldCategory, def.entries, {}, {}, {}, {}};
    layout.add(m["fields"]);
    if (SourceValue t = m.optional("taggedText"); !t.isNull()) {
      def.taggedText = t.text();
      if (def.taggedText.isEmpty() || def.taggedText.includes("\xFF"))
        t.fail("the kind word of a tagged text is not empty and holds no 0xFF");
      for (const SourceValue& entry : m["fields"].items())
        if (entry.isMap() || layoutField(entry, fieldCategory).itemTag.isEmpty())
          entry.fail("an entry of a tagged text is a field with its item tag");
    } else {
      for (const LayoutEntry& e : def.entries)
        if (e.kind == LayoutEntry::field && !e.fieldEntry.itemTag.isEmpty())
          m["fields"].fail("item tags belong to a message with a taggedText");
    }
    if (SourceValue c = m.optional("crossChecks"); !c.isNull())
      for (const SourceValue& check : c.items()) addCrossCheck(def, check);
    messages.push_back(def);
  }
  HString title = doc["title"].text();
  HString screen = doc.textOr("screen", "SCREEN");
  HString network = doc.textOr("network", "SWIFT");
  if (!copyNetwork.isEmpty() && copyNetwork == network)
    doc["copyNetwork"].fail("the copy form has a network id of its own");
  return {category.std() + ".MDT", writing(doc, [&] {
            return messageDefinitionTable(stampOf(doc), messages, title, screen, network,
                                          copyNetwork);
          })};
}

CompiledTable compileEnvelopes(const SourceValue& doc) {
  HString category = tableName(doc["category"]);
  std::map<HString, Record> byId;
  for (const SourceValue& e : doc["envelopes"].items()) {
    HString id = e["id"].text();
    if (byId.count(id)) e["id"].fail("the envelope \"" + id.std() + "\" is defined twice");
    byId.emplace(id, writing(e, [&] {
                   return envelope(id, e["menuTitle"].text(), e["category"].text(),
                                   e["type"].text());
                 }));
  }
  std::vector<Record> records;
  for (auto& [id, record] : byId) records.push_back(record);
  return {category.std() + ".EDT", envelopeTable(stampOf(doc), records)};
}

// Groups of header defaults: each setting writes a literal into a subfield on create, or names
// the default setting exit that sets it.
CompiledTable compileDefaults(const SourceValue& doc) {
  HString category = tableName(doc["category"]);
  std::vector<Record> groups;
  std::set<HString> names;
  for (const auto& [nameValue, settings] : doc["groups"].entries()) {
    HString name = nameValue.text();
    if (!names.insert(name).second)
      nameValue.fail("the group \"" + name.std() + "\" is defined twice");
    std::vector<Record> records;
    for (const SourceValue& setting : settings.items()) {
      int position = setting.has("position") ? setting["position"].integer() : 1;
      int dataArea = setting.has("dataArea") ? setting["dataArea"].integer() : 1;
      records.push_back(writing(setting, [&] {
        if (setting.has("exit")) return defaultSettingByExit(setting["exit"].integer());
        return defaultSettingLiteral(setting["field"].text(), position, dataArea,
                                     setting["subfield"].text(), setting["value"].text());
      }));
    }
    groups.push_back(writing(nameValue, [&] { return defaultSettingGroup(name, records); }));
  }
  return {category.std() + ".DST", defaultSettingTable(stampOf(doc), groups)};
}

using KindCompiler = std::function<CompiledTable(const SourceValue&)>;
const std::map<std::string, KindCompiler>& kindCompilers() {
  static const std::map<std::string, KindCompiler> compilers{
      {"application", compileApplication},
      {"charsets", compileCharsets},
      {"codewords", compileCodeWords},
      {"defaults", compileDefaults},
      {"determination", compileDetermination},
      {"envelopes", compileEnvelopes},
      {"fields", compileFields},
      {"messages", compileMessages},
  };
  return compilers;
}

// Reads text as one record of the registered kind; empty when it reads whole.
HString readRecordBack(std::string_view kindName, HString text) {
  const RecordKindEntry* kind = findRecordKind(kindName);
  if (!kind) return HString("no record kind ") + HString(kindName);
  std::vector<char> block(1 << 20);
  SEnvironment arena(block.data(), block.size());
  DSortedDataList exits, unused;
  DClientRules rules("/nonexistent", nullptr, nullptr, &exits, nullptr, nullptr, nullptr, nullptr,
                     nullptr, &unused, nullptr);
  int position = 1;
  HString error;
  int read = 0;
  try {
    read = kind->read(text, position, error, rules);
  } catch (const HException& e) {
    error = e.what();
  }
  arena.clear();
  if (!read) return "the reader refuses it: " + error;
  if (position != static_cast<int>(text.length()) + 1) return "the reader leaves characters over";
  return HString();
}

HString readCharacterSetTable(const CompiledTable& table) {
  std::vector<char> block(1 << 20);
  SEnvironment arena(block.data(), block.size());
  DSortedDataList exits, unused;
  DClientRules rules("/nonexistent", nullptr, nullptr, &exits, nullptr, nullptr, nullptr, nullptr,
                     nullptr, &unused, nullptr);
  HString category = HString(table.fileName).subString(1, table.fileName.size() - 4);
  std::istringstream in(table.text.std());
  HString error;
  int loaded = (new CCharacterSetList)->get(category, in, error, rules);
  arena.clear();
  return loaded ? HString() : (error.isEmpty() ? HString("the reader refuses it") : error);
}

// The records of a code word table, each read back as the system reads its pair list.
HString readCodeWordTable(const CompiledTable& table) {
  HString text = table.text;
  // Past the marker, the format level, the stamp and the table code.
  int position =
      static_cast<int>(std::strlen(tableKind(tableDigit::codeWord)->marker)) + 5 + 12 + 3 + 1;
  int count = getInteger(text, position);
  for (int i = 0; i < count; ++i) {
    position += 3;
    getLLString(text, position);
    int length = getInteger(text, position);
    HString error = readRecordBack("CBufferPairList", text.subString(position, length));
    if (!error.isEmpty()) return error;
    position += length;
  }
  return position == static_cast<int>(text.length()) + 1 ? HString()
                                                         : HString("characters are left over");
}

} // namespace

ErrorGroups errorGroupsOf(const std::vector<SourceDocument>& documents) {
  ErrorGroups groups;
  auto add = [&](const HString& group, const HString& library) {
    for (const HString& g : groups.names)
      if (g == group) return;
    groups.names.add(group);
    groups.files.add(library);
  };
  for (const SourceDocument& d : documents) {
    SourceValue doc(d.file, d.root);
    if (!doc.isMap() || !doc.has("kind")) continue;
    const HString kind = doc["kind"].text();
    if (kind == "fields" && doc.has("errorGroup") && doc.has("errorTexts"))
      add(doc["errorGroup"].text(), doc["errorTexts"].text());
    if (kind == "messages" && doc.has("errorGroups") && doc["errorGroups"].isMap())
      for (const auto& [group, library] : doc["errorGroups"].entries())
        add(group.text(), library.text());
  }
  return groups;
}

void requireSources(const std::vector<SourceDocument>& documents) {
  std::set<HString> fields, codeWords;
  bool characterSets = false;
  for (const SourceDocument& d : documents) {
    SourceValue doc(d.file, d.root);
    if (!doc.isMap() || !doc.has("kind") || !doc.has("category")) continue;
    if (doc["kind"].text() == "fields") fields.insert(doc["category"].text());
    if (doc["kind"].text() == "codewords") codeWords.insert(doc["category"].text());
    characterSets = characterSets || doc["kind"].text() == "charsets";
  }
  auto need = [](const SourceValue& at, const char* what, const char* kind,
                 const HString& category) {
    at.fail(std::string(what) + " of category " + category.std() +
            " are in none of the sources: compile with the source of kind " + kind +
            " and category " + category.std() + ", as a part of the sources gives other tables");
  };
  for (const SourceDocument& d : documents) {
    SourceValue doc(d.file, d.root);
    if (!doc.isMap() || !doc.has("kind")) continue;
    const HString kind = doc["kind"].text();
    // A layout takes its retyped fields from the field table; a field table the words of its
    // code word lists.
    if (kind == "messages" && doc.has("fieldCategory")) {
      SourceValue category = doc["fieldCategory"];
      if (!fields.count(category.text())) need(category, "the fields", "fields", category.text());
    }
    // The field tables load only beside the character sets their subfields name.
    if (kind == "fields" && !characterSets)
      doc["kind"].fail(
          "the character sets are in none of the sources: compile with the source "
          "of kind charsets, as the field tables load only beside them");
    if (kind == "fields" && doc.has("codeWordCategory")) {
      SourceValue category = doc["codeWordCategory"];
      if (!codeWords.count(category.text()))
        need(category, "the code words", "codewords", category.text());
    }
  }
}

std::vector<CompiledTable> compileTables(const std::vector<SourceDocument>& documents) {
  std::vector<CompiledTable> tables;
  std::map<std::string, SourcePosition> written;
  FieldCatalogue catalogue = catalogueOf(documents);
  SubfieldCatalogue subfields = subfieldCatalogueOf(documents);
  RetypeCatalogue retyped = retypedOf(documents);
  CodeWordCatalogue words = codeWordCatalogueOf(documents);
  ErrorGroups groups = errorGroupsOf(documents);
  struct Scope {
    Scope(const FieldCatalogue* c, const RetypeCatalogue* r, const CodeWordCatalogue* w,
          const ErrorGroups* g) {
      runCatalogue = c;
      runRetyped = r;
      runCodeWords = w;
      runErrorGroups = g;
    }
    ~Scope() {
      runCatalogue = nullptr;
      runRetyped = nullptr;
      runCodeWords = nullptr;
      runErrorGroups = nullptr;
    }
  } scope(&catalogue, &retyped, &words, &groups);
  runSubfields = &subfields;
  struct SubfieldScope {
    ~SubfieldScope() { runSubfields = nullptr; }
  } subfieldScope;
  for (const SourceDocument& d : documents) {
    SourceValue doc(d.file, d.root);
    SourceValue kindValue = doc["kind"];
    std::string kind = kindValue.text().std();
    auto compiler = kindCompilers().find(kind);
    if (compiler == kindCompilers().end()) kindValue.fail("no table kind \"" + kind + "\"");
    CompiledTable table = compiler->second(doc);
    if (table.text.indexOf("\n") != 0) doc.fail("a table is one line: it holds a line feed");
    if (auto [at, added] = written.emplace(table.fileName, doc.position()); !added)
      doc.fail(table.fileName + " is written by the document at line " +
               std::to_string(at->second.line) + " of " + at->second.file + " too");
    tables.push_back(std::move(table));
  }
  return tables;
}

HString readBack(const CompiledTable& table) {
  HString name(table.fileName);
  if (name.endsWith(".CST")) return readCharacterSetTable(table);
  if (name.endsWith(".CDT")) return readCodeWordTable(table);
  return HString();
}

} // namespace tablegen
