// Writes rule records and whole definition tables in the rule text codec, through the system's
// own field writers, so that tests read as the records they build instead of counted strings.
// Inline, since the writers live in libkytrules, which the testkit library is built before:
// whoever includes this links kytrules.
#pragma once

#include <kytprim/RuleText.h>
#include <kytprim/TableFile.h>

#include <halden/HString.h>

#include <stdexcept>
#include <string_view>
#include <vector>

namespace testkit {

class RuleRecordBuilder {
public:
  RuleRecordBuilder() = default;
  // Starts a record with its three-character record code.
  explicit RuleRecordBuilder(std::string_view recordCode) { code(recordCode); }

  RuleRecordBuilder& code(std::string_view recordCode) {
    if (recordCode.size() != 3) throw std::invalid_argument("record codes have three characters");
    return raw(recordCode);
  }
  RuleRecordBuilder& integer(int value) {
    if (value < -99999 || value > 99999)
      throw std::out_of_range("integer field holds -99999..99999");
    text_ += dumpInteger(value);
    return *this;
  }
  RuleRecordBuilder& boolean(bool value) {
    text_ += dumpBoolean(value ? 1 : 0);
    return *this;
  }
  // A string field: three-digit length, then the text.
  RuleRecordBuilder& text(const HString& value) {
    checkText(value);
    text_ += dumpLLString(value);
    return *this;
  }
  // A multi-line string field of these lines.
  RuleRecordBuilder& lines(const std::vector<HString>& lines) {
    HString value;
    for (const HString& line : lines) {
      checkText(line);
      value += line;
      value += "\r\n";
    }
    text_ += dumpMultiLineString(value);
    return *this;
  }
  // A shared rule field: five-digit length, then the sub-rule's own record.
  RuleRecordBuilder& shared(const RuleRecordBuilder& subRule) {
    if (subRule.length() > 99999)
      throw std::out_of_range("shared rule field holds at most 99999 characters");
    text_ += dumpInteger(static_cast<int>(subRule.length()));
    return record(subRule);
  }
  // Another record inline, as a field of this one.
  RuleRecordBuilder& record(const RuleRecordBuilder& other) {
    text_ += other.text_;
    return *this;
  }
  // Characters as they stand, for malformed input.
  RuleRecordBuilder& raw(std::string_view characters) {
    text_ += characters;
    return *this;
  }

  const HString& str() const { return text_; }
  operator HString() const { return text_; }
  std::size_t length() const { return text_.length(); }

private:
  static void checkText(const HString& value) {
    if (value.length() > 999) throw std::out_of_range("string field holds at most 999 characters");
  }

  HString text_;
};

// A whole table of the kind digit 0..7: marker, format level, 12-character stamp, table code,
// then the count of records as an integer field and the records.
inline HString tableText(int kindDigit, std::string_view stamp,
                         const std::vector<RuleRecordBuilder>& records, int formatLevel = 11) {
  const TableKind* kind = tableKind(kindDigit);
  if (!kind) throw std::invalid_argument("table kinds are 0..7");
  if (stamp.size() != 12) throw std::invalid_argument("table stamps have twelve characters");
  RuleRecordBuilder table;
  table.raw(kind->marker)
      .integer(formatLevel)
      .raw(stamp)
      .raw(kind->code)
      .integer(static_cast<int>(records.size()));
  for (const RuleRecordBuilder& r : records) table.record(r);
  return table.str();
}

} // namespace testkit
