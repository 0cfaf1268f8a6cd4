// Builders of check records: the common record "121" with the fields its condition source and
// modes call for, a kind's record behind it, check lists and conditions; and the checks that the
// identify conditions of network rules run on the network text at the cursor.
#pragma once

#include <testkit/RuleRecordBuilder.h>

#include <halden/HString.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace testkit::checks {

// Condition sources and comparison operators of the common record.
inline constexpr int fieldPresentSource = 5;
inline constexpr int subfieldSource = 9;
inline constexpr int networkTextSource = 11;
inline constexpr int relatedDataSource = 12;
inline constexpr int equalTo = 0;
inline constexpr int notEqualTo = 1;

// The fields of a common record; the builder writes those the condition source and modes call for.
struct Common {
  std::string id = "C1";
  int source = subfieldSource;
  int level = 0;
  std::string fieldName;
  int fieldPosition = 0;
  int dataArea = 0;
  std::string subfield;
  int rsMode = 0;
  int rsNumber = 0;
  bool explicitRS = false;
  int rsUp = 0;
  std::vector<int> explicitRSLevels;
  int messageMode = 0;
  bool explicitMessage = false;
  int messageUp = 0;
  std::vector<std::pair<int, std::vector<int>>> explicitMessageLevels;
  int part = 0;
  int kindOption = 0;
  bool fromEnd = false;
  int start = 0;
  int end = 0;
  std::vector<RuleRecordBuilder> performOnlyWhen;
  std::vector<HString> condition;
  std::string relatedId;
  int sign = 0;
  std::string signSubfield;
  std::string negativeSign;
  int userSelector = 0;
};

inline RuleRecordBuilder integerList(const std::vector<int>& values) {
  RuleRecordBuilder r("013");
  r.integer(static_cast<int>(values.size()));
  for (int v : values) r.integer(v);
  return r;
}

inline RuleRecordBuilder conditionRecord(const std::vector<HString>& elements) {
  RuleRecordBuilder r("110");
  r.integer(static_cast<int>(elements.size()));
  for (const HString& e : elements) {
    if (e == "&")
      r.shared(RuleRecordBuilder("111"));
    else if (e == "|")
      r.shared(RuleRecordBuilder("114"));
    else if (e == "!")
      r.shared(RuleRecordBuilder("113"));
    else
      r.shared(RuleRecordBuilder("112").text(e));
  }
  return r;
}

inline RuleRecordBuilder checkListRecord(const std::vector<RuleRecordBuilder>& checks) {
  RuleRecordBuilder r("120");
  r.integer(static_cast<int>(checks.size()));
  for (const RuleRecordBuilder& c : checks) r.shared(c);
  return r;
}

inline bool oneOf(int v, std::initializer_list<int> values) {
  for (int x : values)
    if (x == v) return true;
  return false;
}

inline RuleRecordBuilder commonRecord(const Common& c) {
  RuleRecordBuilder r("121");
  r.text(c.id).integer(c.source);
  if (oneOf(c.source, {5, 6, 7, 8, 9, 15})) r.raw(std::to_string(c.level));
  const int level = oneOf(c.source, {5, 6, 7, 8, 9, 15}) ? c.level : 0;
  if (level == 1) r.text(c.fieldName).integer(c.fieldPosition);
  if (level == 1 || level == 2) r.integer(c.dataArea);
  if (level >= 1 && level <= 3) r.text(c.subfield);
  const bool rsFields = c.source == 4 || c.source == 14 || level == 1;
  const int rsMode = rsFields ? c.rsMode : 0;
  if (rsFields)
    r.raw(std::to_string(c.rsMode)).integer(c.rsNumber).boolean(c.explicitRS).integer(c.rsUp);
  if ((rsMode == 1 && c.explicitRS) || rsMode == 2) r.shared(integerList(c.explicitRSLevels));
  const bool messageFields = oneOf(c.source, {0, 1, 2, 3, 17}) || rsMode == 2;
  const int messageMode = messageFields ? c.messageMode : 0;
  if (messageFields) r.raw(std::to_string(c.messageMode));
  if (messageMode == 1) r.boolean(c.explicitMessage);
  if (messageMode == 1 && !c.explicitMessage) r.integer(c.messageUp);
  if ((messageMode == 1 && c.explicitMessage) || messageMode == 2) {
    RuleRecordBuilder levels("020");
    levels.integer(static_cast<int>(c.explicitMessageLevels.size()));
    for (const auto& [position, rs] : c.explicitMessageLevels)
      levels.record(RuleRecordBuilder("020").integer(position).shared(integerList(rs)));
    r.shared(levels);
  }
  if (oneOf(c.source, {1, 2, 3, 9, 11, 12, 17, 20}))
    r.raw(std::to_string(c.part))
        .raw(std::to_string(c.kindOption))
        .boolean(c.fromEnd)
        .integer(c.start)
        .integer(c.end);
  r.shared(checkListRecord(c.performOnlyWhen));
  r.text("condition text");
  r.shared(conditionRecord(c.condition));
  if (c.source == 12) r.text(c.relatedId);
  r.integer(c.sign);
  if (c.sign == 1) r.text(c.signSubfield).text(c.negativeSign);
  r.integer(c.userSelector);
  return r;
}

// A kind's record: its code, then the common record, then its own fields.
inline RuleRecordBuilder kindRecord(std::string_view code, const Common& common) {
  return RuleRecordBuilder(code).record(commonRecord(common));
}

// A literal check (127) of the string comparison over one literal piece.
inline RuleRecordBuilder literalCheck(const Common& common, const HString& literal) {
  RuleRecordBuilder expression("595");
  expression.integer(1).code("594").integer(0).text(literal);
  return kindRecord("127", common).integer(0).text("the literal").shared(expression);
}

// Holds when the network text at the cursor begins with the literal (or, with notEqualTo, does
// not); text past the end reads as blanks.
inline RuleRecordBuilder textAtCursor(const std::string& id, const HString& literal,
                                      int comparisonOperator = equalTo) {
  Common c;
  c.id = id;
  c.source = networkTextSource;
  c.part = 1;
  c.kindOption = comparisonOperator;
  c.start = 1;
  c.end = static_cast<int>(literal.length());
  return literalCheck(c, literal);
}

// Ends in error wherever it runs without related data: it reads an item the related data lack.
// With a perform-only-when condition it runs only where that holds (elsewhere it is skipped).
inline RuleRecordBuilder failingCheck(const std::string& id,
                                      const std::vector<RuleRecordBuilder>& performOnlyWhen = {},
                                      const std::vector<HString>& condition = {}) {
  Common c;
  c.id = id;
  c.source = relatedDataSource;
  c.relatedId = "NOT THERE";
  c.performOnlyWhen = performOnlyWhen;
  c.condition = condition;
  return literalCheck(c, "X");
}

} // namespace testkit::checks
