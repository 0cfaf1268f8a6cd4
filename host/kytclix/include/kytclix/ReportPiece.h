// One piece of an exception report as the batch companion's trace function reads it: cleaned,
// then a heading to skip, a number to skip, the exception's location, or a line of its text.
#pragma once

#include <halden/HString.h>

#include <cstdint>
#include <optional>

namespace kytclix {

// The location of the exception whose report is being read; the next text line carries it.
struct ExceptionLocation {
  HString exceptionName;
  HString functionName;
  HString fileName;
  std::int32_t lineNumber = 0;
};

struct ReportPiece {
  enum Kind { Heading, Digits, Location, Text };
  Kind kind = Text;
  // The text without leading white space and line ends (Text), or what was parsed (Location).
  HString text;
  // The parts of a location piece that it holds; an absent part keeps the stored value.
  HString exceptionName;
  std::optional<HString> functionName;
  std::optional<HString> fileName;
  std::optional<std::int32_t> lineNumber;
};

// Pairs of newlines become one, carriage returns go.
HString cleanedPiece(const char* text);
// Reads a cleaned piece.
ReportPiece readPiece(const HString& cleaned);
// Stores the parts the location piece holds.
void storeLocation(const ReportPiece& piece, ExceptionLocation& stored);

} // namespace kytclix
