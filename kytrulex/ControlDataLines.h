// The lines of a rule's control data: split at each carriage return and line feed, neither
// trimmed nor upper-cased. A trailing line end adds no empty last line; empty control data has
// no lines.
#pragma once

#include <halden/HString.h>

#include <vector>

std::vector<HString> controlDataLines(const HString& controlData);

// A line of digits only; the empty line is none.
inline bool isNumberLine(const HString& line) { return !line.isEmpty() && line.isDigits(); }
