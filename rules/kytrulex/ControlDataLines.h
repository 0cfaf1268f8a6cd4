// The lines of a rule's control data: split at each carriage return and line feed, neither
// trimmed nor upper-cased. A trailing line end adds no empty last line; empty control data has
// no lines.
#pragma once

#include <halden/HString.h>

#include <optional>
#include <vector>

std::vector<HString> controlDataLines(const HString& controlData);

// A line of digits only; the empty line is none.
inline bool isNumberLine(const HString& line) { return !line.isEmpty() && line.isDigits(); }

// The decimal value of a number line, held at the largest int for longer ones.
int lineNumber(const HString& line);

// The number of a repeatable sequence written "RS" and digits; none for any other line.
std::optional<int> rsDesignation(const HString& line);

// The words of a text between blanks (only the blank separates them).
std::vector<HString> blankWords(const HString& text);

// A field name that may carry the letter options its field must have after a "-"; a "-" that
// begins or ends the line is part of the name.
struct FieldWithOptions {
  HString name;
  HString options;
};
FieldWithOptions fieldWithOptions(const HString& line);

// Whether an occurrence's letter option is one of the options; a field without one (absent)
// has none of them.
inline bool hasLetterOption(const HString& options, const HString& option) {
  return !option.isEmpty() && options.includes(option.view());
}
