// Builders of the screen definition records, as the tests name their fields.
#pragma once

#include "DefinitionsFixture.h"

#include <testkit/RuleRecordBuilder.h>

#include <optional>
#include <vector>

using testkit::RuleRecordBuilder;

// The three numbers of one entry, written in this order by relatedList.
struct RelatedSpec {
  int first;
  int second;
  int offset;
};

// The count comes first, and each entry then starts with its own code. An empty vector gives a
// valid list with the count 0.
inline RuleRecordBuilder relatedList(const std::vector<RelatedSpec>& entries) {
  RuleRecordBuilder r("206");
  r.integer(static_cast<int>(entries.size()));
  for (const RelatedSpec& e : entries)
    r.code("205").text("unused").integer(e.first).integer(e.second).integer(e.offset);
  return r;
}

inline RuleRecordBuilder emptyCondition() { return RuleRecordBuilder("110").integer(0); }

// Turns each element into a record of its own: the three operator signs become records without
// text, and anything else becomes a 112 record that carries the text. For example, {"A", "&", "!",
// "B"} gives the count 4 and the records 112 A, 111, 113 and 112 B. The elements are written in
// the given order, with no check that they form a sensible expression.
inline RuleRecordBuilder idCondition(const std::vector<HString>& elements) {
  RuleRecordBuilder r("110");
  r.integer(static_cast<int>(elements.size()));
  for (const HString& e : elements) {
    if (e == "&")
      r.shared(RuleRecordBuilder("111"));
    else if (e == "!")
      r.shared(RuleRecordBuilder("113"));
    else if (e == "|")
      r.shared(RuleRecordBuilder("114"));
    else
      r.shared(RuleRecordBuilder("112").text(e));
  }
  return r;
}

// Position, size and flags shared by all kinds of control. The fields checks and condition reach
// the record only when editable is 3.
struct CommonSpec {
  int column = 1;
  int line = 1;
  int printLine = 1;
  int height = 1;
  int width = 10;
  int editable = 2;
  std::vector<HString> checks{};
  std::vector<HString> condition{};
  bool redetermine = false;
  bool rebuild = false;
  std::vector<RelatedSpec> related{};
};

// Fields carry no names in the record, so the order of the calls is the format. A new field must
// go in at the place where the record has it.
inline RuleRecordBuilder commonPart(const CommonSpec& c) {
  RuleRecordBuilder r("211");
  r.integer(c.column)
      .integer(c.line)
      .integer(c.printLine)
      .integer(c.height)
      .integer(c.width)
      .integer(c.editable);
  // The checks and the condition, each followed by an unused text, exist just for the value 3. For
  // other values they must be left out completely, since even an empty list would shift the fields
  // behind it.
  if (c.editable == 3)
    r.shared(testChecks(c.checks)).text("unused").shared(idCondition(c.condition)).text("unused");
  return r.boolean(c.redetermine).boolean(c.rebuild).shared(relatedList(c.related));
}

// The two leading flags are the reverse of those in listLiteral, which shows an entry of the list
// in place of a text. The alignment is written as a single digit, so it must lie between 0 and 9.
inline RuleRecordBuilder literal(const HString& text, int alignment = 0,
                                 const CommonSpec& common = {}) {
  return RuleRecordBuilder("212")
      .boolean(false)
      .boolean(true)
      .raw(std::string(1, char('0' + alignment)))
      .text(text)
      .integer(2)
      .record(commonPart(common));
}

// A literal that shows the entry at index of the screen field's literal list.
inline RuleRecordBuilder listLiteral(int index, const CommonSpec& common = {}) {
  // The text is a filler here, and the index stands where literal writes a fixed 2.
  return RuleRecordBuilder("212")
      .boolean(true)
      .boolean(false)
      .raw("0")
      .text("unused")
      .integer(index)
      .record(commonPart(common));
}

// The defaults describe a field without prompts, exits or create fill. The prompt members count
// only with a promptKind other than 0, and the create and active members only with a createFill
// other than 0.
struct TextEditSpec {
  char itemKind = '1';
  int dataArea = 1;
  int subfield = 1;
  int modeValue = 0;
  int editExit = 0;
  std::vector<HString> editControl{};
  int verifyExit = 0;
  std::vector<HString> verifyControl{};
  bool upperCase = false;
  bool characterSetCheck = false;
  HString characterSet{};
  int promptKind = 0;
  std::vector<std::pair<HString, HString>> prompts{};
  int promptExit = 0;
  std::vector<HString> promptControl{};
  bool promptAppends = false;
  HString shortHelp{"short"};
  HString longHelp{"long"};
  int createFill = 0;
  HString createLiteral{};
  int createIndex = 0;
  int createExit = 0;
  std::vector<HString> createControl{};
  int activeExit = 0;
  std::vector<HString> activeControl{};
  CommonSpec common{};
};

// Writes a record whose length depends on two selectors, promptKind and createFill. Each is
// written before the part it governs, so a reader knows which fields follow.
inline RuleRecordBuilder textEdit(const TextEditSpec& t) {
  RuleRecordBuilder r("216");
  r.raw(std::string(1, t.itemKind)).integer(t.dataArea).integer(t.subfield).integer(t.modeValue);
  r.integer(t.editExit).lines(t.editControl).integer(t.verifyExit).lines(t.verifyControl);
  r.boolean(t.upperCase).boolean(t.characterSetCheck).text(t.characterSet).integer(t.promptKind);
  // Kind 1 writes the prompt list, any other kind except 0 writes the exit and its control lines,
  // and both are followed by the append flag. Kind 0 writes none of the three.
  if (t.promptKind == 1) r.shared(testPrompts(t.prompts));
  if (t.promptKind != 0 && t.promptKind != 1) r.integer(t.promptExit).lines(t.promptControl);
  if (t.promptKind != 0) r.boolean(t.promptAppends);
  r.text(t.shortHelp).text(t.longHelp).integer(t.createFill);
  // The values 2, 3 and 4 each add their own source of the fill. Any other value except 0 adds no
  // source but still gets the active exit below, so createFill 1 goes straight from the selector
  // to activeExit.
  if (t.createFill == 2) r.text(t.createLiteral);
  if (t.createFill == 3) r.integer(t.createIndex);
  if (t.createFill == 4) r.integer(t.createExit).lines(t.createControl);
  if (t.createFill != 0) r.integer(t.activeExit).lines(t.activeControl).text("unused");
  return r.record(commonPart(t.common));
}

struct ExpansionSpec {
  int dataArea = 1;
  int subfield = 2;
  int kind = 0;
  int exit = 0;
  std::vector<HString> control{};
  std::vector<std::pair<HString, HString>> prompts{};
  CommonSpec common{};
};

// Kind 0 writes the exit and its control lines, and any other kind writes the prompts in their
// place. The members of the branch not taken are ignored.
inline RuleRecordBuilder expansion(const ExpansionSpec& e) {
  RuleRecordBuilder r("217");
  r.integer(e.dataArea).integer(e.subfield).integer(e.kind);
  if (e.kind == 0)
    r.integer(e.exit).lines(e.control);
  else
    r.shared(testPrompts(e.prompts));
  return r.text("unused").integer(7).integer(8).record(commonPart(e.common));
}

struct ListBoxSpec {
  int dataArea = 1;
  int subfield = 1;
  std::vector<std::pair<HString, HString>> values{};
  bool fullHeight = true;
  int editExit = 0;
  std::vector<HString> editControl{};
  CommonSpec common{};
};

// Keeps the order of the pairs and any duplicates, since nothing is sorted or merged.
inline RuleRecordBuilder pairList(const std::vector<std::pair<HString, HString>>& pairs) {
  RuleRecordBuilder r("019");
  r.integer(static_cast<int>(pairs.size()));
  for (const auto& [a, b] : pairs) r.code("018").text(a).text(b);
  return r;
}

// The help texts are fixed, so a test cannot set them through ListBoxSpec.
inline RuleRecordBuilder listBox(const ListBoxSpec& l) {
  return RuleRecordBuilder("213")
      .integer(l.dataArea)
      .integer(l.subfield)
      .shared(pairList(l.values))
      .boolean(l.fullHeight)
      .text("short")
      .text("long")
      .integer(l.editExit)
      .lines(l.editControl)
      .text("unused")
      .record(commonPart(l.common));
}

// A control entry is its length and the control record: the form of a shared field.
inline RuleRecordBuilder screenList(const std::vector<RuleRecordBuilder>& controls) {
  RuleRecordBuilder r("210");
  // This is the number of controls, not their length. Each control brings its own length.
  r.integer(static_cast<int>(controls.size()));
  for (const RuleRecordBuilder& c : controls) r.shared(c);
  return r;
}

// Layout and sorting together form the key. It opens each screen id, and the alias groups refer to
// ids by the same two texts.
inline RuleRecordBuilder screenKey(const HString& layout, const HString& sorting) {
  return RuleRecordBuilder("200").text(layout).text(sorting);
}

// With screens unset, screenId fills in content that spells out the key, so a test can tell from
// the content which definition it got. Layout "SCREEN" with sorting "A" gives "SCREENA".
struct ScreenIdSpec {
  HString layout;
  HString sorting{};
  char kind = '0';
  std::vector<HString> checks{};
  std::vector<HString> condition{};
  bool alias = false;
  std::optional<RuleRecordBuilder> screens{};
};

inline RuleRecordBuilder screenId(const ScreenIdSpec& s) {
  RuleRecordBuilder r = screenKey(s.layout, s.sorting);
  r.raw(std::string(1, s.kind))
      .shared(testChecks(s.checks))
      .text("unused")
      .shared(idCondition(s.condition));
  r.text("unused").boolean(s.alias);
  // An alias ends after its flag. The kind is still written for it, but any screens given in the
  // spec are dropped.
  if (s.alias) return r;
  // A kind character that is no digit reads as 0, a field screen definition.
  if (s.kind < '1' || s.kind > '9')
    return r.shared(s.screens ? *s.screens : screenList({literal(s.layout + s.sorting)}));
  // The kinds 1 to 9 hold a layout, appended as a plain record, while a field screen definition is
  // written in the shared form with its length.
  return r.record(s.screens ? *s.screens : testLayout(s.layout + s.sorting));
}

using AliasGroup = std::vector<std::pair<HString, HString>>;

// The number of groups is written even when there are none, as a 0 behind the ids. Each group is a
// code, its number of keys and the keys, without checking that an id with such a key exists.
inline RuleRecordBuilder screenIdList(const std::vector<ScreenIdSpec>& ids,
                                      const std::vector<AliasGroup>& groups = {}) {
  RuleRecordBuilder r("201");
  r.integer(static_cast<int>(ids.size()));
  for (const ScreenIdSpec& s : ids) r.record(screenId(s));
  r.integer(static_cast<int>(groups.size()));
  for (const AliasGroup& g : groups) {
    r.code("205").integer(static_cast<int>(g.size()));
    for (const auto& [layout, sorting] : g) r.record(screenKey(layout, sorting));
  }
  return r;
}
