// The field definition records, in the readers' field order.
#include "FieldRecords.h"

#include <kytdefs/FieldId.h>

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace tablegen {

namespace {

constexpr int labelWidthExtra = 2;
constexpr int entryColumn = 27;
constexpr int fieldTableDigit = 3;
// An entry field reaches half a column to each side of its cells: one free column keeps it off
// the text before it.
constexpr int entryGap = 1;
// The drop-down button of a list box, in columns beside its text.
constexpr int dropDownButtonWidth = 4;

// The screen objects that a control builds again after the operator changed it: none, or the
// one that many places after it in the field's list.
Record relatedExpansions(int screenOffset) {
  if (screenOffset == 0) return Record("206").integer(0);
  Record related("205");
  related.text("").integer(0).integer(0).integer(screenOffset);
  return Record("206").integer(1).record(related);
}

// 211: position, size and editability, no conditions.
Record commonScreenPart(int column, int line, int height, int width, int editable,
                        bool rebuildWhenChanged = false, bool redetermineWhenChanged = false,
                        int expansionOffset = 0) {
  Record r("211");
  r.integer(column).integer(line).integer(line).integer(height).integer(width).integer(editable);
  r.boolean(redetermineWhenChanged).boolean(rebuildWhenChanged);
  return r.shared(relatedExpansions(expansionOffset));
}

Record literal(const HString& text, int column, int width) {
  Record r("212");
  r.boolean(false).boolean(false).raw("0").text(text).integer(0);
  return r.record(commonScreenPart(column, 0, 1, width, 1));
}

// The exits a subfield's text edit calls: a verify exit of 0 compares a retyped value exactly;
// no prompt exit offers nothing, no create literal shows none; edit 0 shows the value as held;
// a prompt window exit opens its window in place of a prompt list.
struct TextEditExits {
  int verify = 0;
  const FieldScreen::ExitCall* prompt = nullptr;
  const FieldScreen::ExitCall* createLiteral = nullptr;
  int fillActive = 0;
  int edit = 0;
  int promptWindow = 0;
  bool decidesImbeddedType = false; // not an exit: the type of imbedded messages follows it
  // Not an exit either: the place of the expansion of its value after it in the field's list,
  // which shows the value's lines anew as the operator leaves it; 0 for none.
  int expansionOffset = 0;
};

// An account ("/34x") is shown with its slash, so that the slash is not typed twice: the edit
// exit puts it before the value and takes a typed one as the field's own.
constexpr int accountEditExit = 30;

// The party identifier's account: "/34x" at the start of its line, or after the party letter of
// "[/1!a][/34x]" (a "/34x" after other subfields is separated from them by its slash).
bool isAccount(const std::vector<SubfieldFormat>& line, std::size_t at) {
  const SubfieldFormat& s = line[at];
  if (s.prefix != "/" || s.charClass != 'x' || s.length != 34 || s.fixed) return false;
  if (at == 0) return true;
  const SubfieldFormat& letter = line[0];
  return at == 1 && letter.prefix == "/" && letter.charClass == 'a' && letter.length == 1 &&
         letter.fixed;
}

// The width of an expansion's lines: a name line of the network's addresses.
constexpr int expansionWidth = 35;

// 193 of one prompt (192) whose values the prompt exit supplies, always.
Record exitPromptList(const FieldScreen::ExitCall& prompt) {
  Record p("192");
  p.integer(1).integer(prompt.exit).lines(prompt.control);
  p.shared(Record("120").integer(0)).text("").shared(Record("110").integer(0));
  return Record("193").integer(1).record(p);
}

// 216 on the option (item kind 0), a subfield (1) or a run of data areas (3, mode = the last
// one).
Record textEdit(int itemKind, int dataArea, int subfield, int mode, const SubfieldFormat& s,
                const HString& help, int column, int line, int height,
                const TextEditExits& exits = {}) {
  Record r("216");
  HString key = characterSetKeyOf(s.charClass);
  r.raw(std::to_string(itemKind)).integer(dataArea).integer(subfield).integer(mode);
  r.integer(exits.edit).lines({}).integer(exits.verify).lines({}); // edit and verify exits
  r.boolean(true).boolean(!key.isEmpty()).text(key);
  if (exits.prompt)
    r.integer(1).shared(exitPromptList(*exits.prompt)).boolean(false);
  else if (exits.promptWindow)
    r.integer(2).integer(exits.promptWindow).lines({}).boolean(false);
  else
    r.integer(0);
  r.text(help).text(""); // help texts
  if (exits.createLiteral) {
    r.integer(4).integer(exits.createLiteral->exit).lines(exits.createLiteral->control);
    r.integer(exits.fillActive).lines({}).text("");
  } else {
    r.integer(0);
  }
  return r.record(commonScreenPart(column, line, height, s.length, 0, itemKind == 0,
                                   exits.decidesImbeddedType, exits.expansionOffset));
}

// The columns of a drop-down list: its longest shown text (at least the value's length) and
// its button.
int listBoxWidth(const StringPairs& values, int length) {
  int widest = length;
  for (const auto& value : values)
    widest = std::max(widest, static_cast<int>(value.second.length()));
  return widest + dropDownButtonWidth;
}

template <class Map>
auto foundIn(const Map& map, int number) -> const typename Map::mapped_type* {
  auto found = map.find(number);
  return found == map.end() ? nullptr : &found->second;
}

// 217 by an expansion exit, never editable.
Record expansion(int dataArea, int subfield, int exit, int column, int line, int height) {
  Record r("217");
  r.integer(dataArea).integer(subfield).integer(0).integer(exit).lines({});
  r.text("").integer(0).integer(0); // read and dropped
  return r.record(commonScreenPart(column, line, height, expansionWidth, 1));
}

// 213: one line that opens to the whole list.
Record listBox(int dataArea, int subfield, const StringPairs& values, int width,
               const HString& help, int column, int line) {
  Record r("213");
  r.integer(dataArea).integer(subfield).shared(stringPairList(values)).boolean(true);
  r.text(help).text("").integer(0).lines({}).text("");
  return r.record(commonScreenPart(column, line, 1, listBoxWidth(values, width), 0));
}

// Two data areas share a 001 record when everything but their numbers is the same.
bool sameRules(const DataAreaRecords& a, const DataAreaRecords& b) {
  if (a.status != b.status || a.network.str() != b.network.str() ||
      a.subfields.size() != b.subfields.size())
    return false;
  for (std::size_t i = 0; i < a.subfields.size(); ++i)
    if (subfield(a.subfields[i]).str() != subfield(b.subfields[i]).str()) return false;
  return true;
}

} // namespace

namespace {

FieldKeyView viewOf(const FieldKey& k) {
  return {k.name.view(), k.option.view(),  k.category.view(), k.type.view(),
          k.variant,     k.version.view(), k.release.view()};
}

} // namespace

bool keyBefore(const FieldKey& a, const FieldKey& b) {
  return compareFieldKeys(viewOf(a), viewOf(b)) < 0;
}

Record fieldKey(const FieldKey& key) {
  for (const HString* text :
       {&key.name, &key.option, &key.category, &key.type, &key.version, &key.release})
    if (text->length() > 999) throw std::out_of_range("string field holds at most 999 characters");
  return Record().raw(dumpFieldKey(viewOf(key)).view());
}

Record subfield(const SubfieldRecords& s) {
  Record r("009");
  r.shared(stringList({}))
      .text("")
      .raw(std::to_string(s.status))
      .boolean(false)
      .boolean(false)
      .boolean(s.retype);
  r.shared(s.network).shared(checkList(s.checks)).text("").shared(s.condition);
  r.text(s.errorGroup).integer(s.errorNumber); // the override error, when the table names one
  r.shared(stringList(s.errorInserts)).text("");
  r.integer(0);                  // the skipped block, empty
  r.shared(checkList({}));       // related checks
  return r.integer(0).lines({}); // retype exit
}

Record dataArea(int first, int last, const DataAreaRecords& area) {
  Record subfields("010");
  subfields.integer(static_cast<int>(area.subfields.size()));
  for (const SubfieldRecords& s : area.subfields) {
    Record one = subfield(s);
    subfields.integer(static_cast<int>(one.length())).record(one);
  }
  Record r("001");
  r.integer(first).integer(last).raw(std::to_string(area.status));
  return r.shared(area.network).shared(subfields);
}

Record dataAreaList(const std::vector<DataAreaRecords>& areas) {
  std::vector<Record> records;
  for (std::size_t first = 0; first < areas.size();) {
    std::size_t last = first;
    while (last + 1 < areas.size() && sameRules(areas[first], areas[last + 1])) ++last;
    records.push_back(
        dataArea(static_cast<int>(first + 1), static_cast<int>(last + 1), areas[first]));
    first = last + 1;
  }
  Record r("002");
  r.integer(static_cast<int>(records.size()));
  for (const Record& a : records) r.integer(static_cast<int>(a.length())).record(a);
  return r;
}

Record fieldScreenList(const FieldFormat& format, const FieldScreen& screen) {
  std::vector<Record> controls;
  int labelEnd = 0;
  if (screen.option.isEmpty()) {
    labelEnd = static_cast<int>(screen.label.length()) + labelWidthExtra;
    controls.push_back(literal(screen.label, 0, labelEnd));
  } else {
    int tagWidth = static_cast<int>(screen.tag.length());
    controls.push_back(literal(screen.tag, 0, tagWidth));
    SubfieldFormat letter;
    letter.charClass = 'a';
    letter.length = 1;
    const int letterColumn = tagWidth + entryGap;
    controls.push_back(textEdit(0, 0, 0, 0, letter, screen.help, letterColumn, 0, 1));
    int titleColumn = letterColumn + letter.length + entryGap;
    labelEnd = titleColumn + static_cast<int>(screen.title.length()) + labelWidthExtra;
    controls.push_back(literal(screen.title, titleColumn, labelEnd - titleColumn));
  }
  // The entries start at one column for most fields; a longer label pushes them right.
  const int firstColumn = std::max(entryColumn, labelEnd + 1);
  const auto& areas = format.dataAreas;
  int line = 0;
  int number = 0; // subfields across the field
  // Where the expanded subfield stands: its data area, its number there and its column; and its
  // text edit, written again once the expansion's place is known.
  int expandedArea = 0;
  int expandedSubfield = 0;
  int expandedColumn = firstColumn;
  std::function<Record(int)> expandedEdit;
  std::size_t expandedEditAt = 0;
  for (std::size_t first = 0; first < areas.size(); ++line) {
    const DataAreaFormat& area = areas[first];
    // A run of one-subfield lines ("4*35x") is one multi-line entry.
    std::size_t last = first;
    while (area.subfields.size() == 1 && last + 1 < areas.size() && areas[last + 1].status == 2 &&
           areas[last + 1].subfields.size() == 1 &&
           areas[last + 1].subfields[0].length == area.subfields[0].length &&
           areas[last + 1].subfields[0].charClass == area.subfields[0].charClass)
      ++last;
    if (last > first) {
      int height = static_cast<int>(last - first + 1);
      controls.push_back(textEdit(3, static_cast<int>(first + 1), 1, static_cast<int>(last + 1),
                                  area.subfields[0], screen.help, firstColumn, line, height));
      number += height;
      line += height - 1;
      first = last + 1;
      continue;
    }
    int column = firstColumn;
    for (std::size_t s = 0; s < area.subfields.size(); ++s) {
      const SubfieldFormat& sub = area.subfields[s];
      int dataArea = static_cast<int>(first + 1);
      int subfield = static_cast<int>(s + 1);
      auto choice = screen.choices.find(++number);
      int width = sub.length;
      if (number == screen.expansion.subfield) {
        expandedArea = dataArea;
        expandedSubfield = subfield;
        expandedColumn = column;
      }
      if (choice != screen.choices.end()) {
        controls.push_back(
            listBox(dataArea, subfield, choice->second, sub.length, screen.help, column, line));
        width = listBoxWidth(choice->second, sub.length);
      } else {
        const int* verify = foundIn(screen.verifyExits, number);
        const int* active = foundIn(screen.fillActiveExits, number);
        const int* edit = foundIn(screen.editExits, number);
        const int* window = foundIn(screen.promptWindowExits, number);
        const bool account = !edit && isAccount(area.subfields, s);
        const TextEditExits exits{verify ? *verify : 0,
                                  foundIn(screen.promptExits, number),
                                  foundIn(screen.createLiterals, number),
                                  active ? *active : 0,
                                  edit ? *edit : account ? accountEditExit : 0,
                                  window ? *window : 0,
                                  screen.decidesImbeddedType.count(number) != 0};
        SubfieldFormat shown = sub;
        if (account) shown.length += static_cast<int>(sub.prefix.size());
        width = shown.length;
        controls.push_back(
            textEdit(1, dataArea, subfield, 0, shown, screen.help, column, line, 1, exits));
        if (number == screen.expansion.subfield) {
          expandedEditAt = controls.size() - 1;
          expandedEdit = [=, &screen](int offset) {
            TextEditExits related = exits;
            related.expansionOffset = offset;
            return textEdit(1, dataArea, subfield, 0, shown, screen.help, column, line, 1, related);
          };
        }
      }
      column += width + entryGap;
    }
    ++first;
  }
  if (screen.expansion.subfield && !expandedArea)
    throw std::out_of_range("an expanded subfield stands on a line of its own fields");
  if (expandedArea) {
    if (expandedEdit)
      controls[expandedEditAt] = expandedEdit(static_cast<int>(controls.size() - expandedEditAt));
    controls.push_back(expansion(expandedArea, expandedSubfield, screen.expansion.exit,
                                 expandedColumn, line, screen.expansion.height));
  }
  Record r("210");
  r.integer(static_cast<int>(controls.size()));
  for (const Record& c : controls) r.integer(static_cast<int>(c.length())).record(c);
  return r;
}

Record screenIdList(const HString& layoutId, const Record& screenList) {
  Record r("201");
  r.integer(1).code("200").text(layoutId).text("").raw("0");
  r.shared(checkList({})).text("").shared(condition({})).text("").boolean(false);
  r.shared(screenList);
  return r.integer(0); // no alias groups
}

Record fieldDefinitionEntry(const FieldKey& key, const std::vector<DataAreaRecords>& areas,
                            const Record& screens) {
  Record body;
  body.raw("---").record(fieldKey(key)).boolean(false).shared(dataAreaList(areas)).record(screens);
  // A field of no data areas ({SAC:}, :15A:) requires none; no alias entries.
  body.boolean(!areas.empty()).integer(0);
  Record entry;
  entry.boolean(true).integer(static_cast<int>(body.length()));
  return entry.record(body);
}

HString fieldDefinitionTable(const std::string& stamp, std::vector<FieldDefinition> definitions) {
  std::stable_sort(
      definitions.begin(), definitions.end(),
      [](const FieldDefinition& a, const FieldDefinition& b) { return keyBefore(a.key, b.key); });
  const TableKind* kind = tableKind(fieldTableDigit);
  Record r;
  r.raw(kind->marker).integer(tableFormatLevel).raw(stamp).raw(kind->code);
  r.integer(static_cast<int>(definitions.size()));
  for (const FieldDefinition& d : definitions) r.record(fieldKey(d.key));
  r.integer(static_cast<int>(definitions.size()));
  for (const FieldDefinition& d : definitions) r.record(d.entry);
  return r.str();
}

} // namespace tablegen
