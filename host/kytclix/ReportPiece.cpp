// Reading the pieces of an exception report for the server log.
#include <kytclix/ReportPiece.h>

#include <limits>

namespace kytclix {

namespace {

// The decimal number at the start of the text, 0 when there is none; a longer one stops at the
// largest 32-bit value.
std::int32_t leadingNumber(const HString& text) {
  std::int64_t value = 0;
  for (char c : text.view()) {
    if (c < '0' || c > '9') break;
    value = value * 10 + (c - '0');
    // Tested after each digit, so value is within 32 bits before the next multiplication and the
    // 64-bit product cannot overflow: 99999999999 returns at its tenth digit.
    if (value > std::numeric_limits<std::int32_t>::max())
      return std::numeric_limits<std::int32_t>::max();
  }
  return static_cast<std::int32_t>(value);
}

ReportPiece locationPiece(const HString& text, HString::Position thrownAt) {
  ReportPiece piece;
  piece.kind = ReportPiece::Location;
  piece.text = text;
  // Positions count from 1, and 0 means not found. In "E exception thrown" the match is at 2,
  // which leaves one character, "E".
  piece.exceptionName = thrownAt > 1 ? text.subString(1, thrownAt - 1) : HString();
  constexpr std::string_view file = "file: ", function = "function: ", line = "line: ";
  if (HString::Position at = text.indexOf(file)) piece.fileName = text.subString(at + file.size());
  if (HString::Position at = text.indexOf(function)) {
    HString::Position start = at + function.size();
    // The search starts at the label, so a parenthesis earlier in the text is not taken for the
    // start of the parameters.
    HString::Position paren = text.indexOf('(', at);
    HString name =
        paren ? text.subString(start, paren > start ? paren - start : 0) : text.subString(start);
    // The parameters are already cut, so a "::" inside them plays no part. Only the first scope
    // goes: "A::B::run" becomes "B::run".
    if (HString::Position scope = name.indexOf("::")) name = name.subString(scope + 2);
    piece.functionName = name;
  }
  if (HString::Position at = text.indexOf(line))
    piece.lineNumber = leadingNumber(text.subString(at + line.size()));
  return piece;
}

} // namespace

HString cleanedPiece(const char* text) {
  HString cleaned(text ? text : "");
  // Pairs are replaced before carriage returns go, so "\n\r\n" is not seen as a pair and leaves
  // two newlines.
  cleaned.change("\n\n", "\n");
  cleaned.change("\r", "");
  return cleaned;
}

ReportPiece readPiece(const HString& cleaned) {
  ReportPiece piece;
  if (cleaned.includes("Error Id is") || cleaned.includes("Error Code group") ||
      cleaned.includes("Exception text is")) {
    piece.kind = ReportPiece::Heading;
    return piece;
  }
  HString text(cleaned);
  text.stripLeading();
  text.change("\n", "");
  // A blank line is kept out of the number test and falls through to Text, which gives it a record
  // of its own.
  if (!text.isEmpty() && text.isDigits()) {
    piece.kind = ReportPiece::Digits;
    return piece;
  }
  if (HString::Position thrownAt = text.indexOf(" exception thrown"))
    return locationPiece(text, thrownAt);
  piece.text = text;
  return piece;
}

void storeLocation(const ReportPiece& piece, ExceptionLocation& stored) {
  stored.exceptionName = piece.exceptionName;
  if (piece.functionName) stored.functionName = *piece.functionName;
  if (piece.fileName) stored.fileName = *piece.fileName;
  if (piece.lineNumber) stored.lineNumber = *piece.lineNumber;
}

} // namespace kytclix
