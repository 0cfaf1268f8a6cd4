// Line and escape helpers for every reader of line files and of the numbered text format, so
// that all of them drop a CR before the LF and read escapes the same way.
#pragma once

#include <kyt/Export.h>

#include <iosfwd>
#include <string>
#include <string_view>

namespace fileio {

// Takes the next line off the front of content, without its LF and a CR before it; false when
// content is empty.
KYT_EXPORT bool nextLine(std::string_view& content, std::string_view& line);
// std::getline that drops the CR of a CR LF line end.
KYT_EXPORT bool readLine(std::istream& in, std::string& line);

// The text escapes are \n, \t and \\; the registry keeps \r too, so that a CR survives its file.
enum class Escapes { Text, TextAndCarriageReturn };

KYT_EXPORT std::string escape(std::string_view text, Escapes set = Escapes::Text);
// A backslash before any other character, or at the end, stays as written.
KYT_EXPORT std::string unescape(std::string_view text, Escapes set = Escapes::Text);

} // namespace fileio
