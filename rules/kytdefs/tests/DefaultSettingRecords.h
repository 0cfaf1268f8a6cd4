// Records of default setting tables for the tests: settings by expression or by exit, groups of
// them, and the (category, group) pairs that definitions name.
#pragma once

#include <testkit/RuleRecordBuilder.h>

#include <string>
#include <utility>
#include <vector>

namespace defaultrecords {

using testkit::RuleRecordBuilder;

// Input for setting(). The defaults alone make a usable setting: "{}" writes "F" to subfield "1"
// of SWBH when no condition is given, with an empty list of explicit levels. When byExit is true,
// setting() reads just exitNumber and when; the other members are ignored.
struct Setting {
  bool currentField = false;
  int rsMode = 2;
  bool byExit = false;
  int exitNumber = 0;
  int remove = 0;
  std::string value = "F";
  bool rebuild = true;
  std::vector<std::string> when = {}; // result ids, "!" negates
  std::vector<int> explicitLevels = {};
  // The target when the setting does not use the current field.
  std::string field = "SWBH";
  int dataArea = 1;
  std::string subfield = "1";
};

// Writes the number of elements and then the elements in the order given. The negation comes after
// what it negates: {"NONE", "!"} gives a count of 2, NONE and then the negation.
inline RuleRecordBuilder condition(const std::vector<std::string>& when) {
  RuleRecordBuilder r("110");
  r.integer(static_cast<int>(when.size()));
  for (const std::string& e : when)
    r.shared(e == "!" ? RuleRecordBuilder("113") : RuleRecordBuilder("112").text(e));
  return r;
}

// Both layouts of a setting end their common part here. Without when, the condition record is
// still written, with a count of 0.
inline RuleRecordBuilder noCondition(RuleRecordBuilder r,
                                     const std::vector<std::string>& when = {}) {
  return r.shared(RuleRecordBuilder("120").integer(0)).text("").shared(condition(when));
}

inline RuleRecordBuilder setting(const Setting& s) {
  RuleRecordBuilder r("560");
  if (s.byExit) {
    r.integer(1).text("").integer(s.exitNumber).lines({"control"});
    return noCondition(r, s.when).boolean(false);
  }
  r.integer(0)
      .text("")
      .boolean(s.currentField)
      .text(s.field)
      .integer(1)
      .boolean(false)
      .integer(s.dataArea)
      .text(s.subfield);
  r.raw(std::to_string(s.rsMode)).boolean(false).integer(s.remove);
  // The list of levels is part of the layout in mode 2 alone, so explicitLevels has no effect in
  // modes 0 and 1.
  if (s.rsMode == 2) {
    RuleRecordBuilder levels("013");
    levels.integer(static_cast<int>(s.explicitLevels.size()));
    for (int l : s.explicitLevels) levels.integer(l);
    r.shared(levels);
  }
  r.raw("0").text("");
  RuleRecordBuilder expression("595");
  // An empty value becomes an expression of no elements, not an element with empty text.
  expression.integer(s.value.empty() ? 0 : 1);
  if (!s.value.empty()) expression.code("594").integer(0).text(s.value);
  r.shared(expression);
  return noCondition(r, s.when).boolean(s.rebuild);
}

inline RuleRecordBuilder group(const std::string& name, const std::vector<Setting>& settings) {
  RuleRecordBuilder r("561");
  r.text(name).integer(static_cast<int>(settings.size()));
  for (const Setting& s : settings) r.record(setting(s));
  return r.shared(RuleRecordBuilder("120").integer(0));
}

inline RuleRecordBuilder pairs(const std::vector<std::pair<std::string, std::string>>& named) {
  RuleRecordBuilder r("019");
  r.integer(static_cast<int>(named.size()));
  for (const auto& [category, name] : named)
    r.record(RuleRecordBuilder("018").text(category).text(name));
  return r;
}

} // namespace defaultrecords
