// The network's public format notation of a field ("6!n3!a15d", "[/34x]", "4*35x") and its
// expansion into data areas and subfields: the neutral model the record writers work from.
#pragma once

#include <string>
#include <vector>

namespace tablegen {

struct SubfieldFormat {
  char charClass = 'x';  // n a c x y z d
  int length = 0;        // maximum, or the fixed length
  bool fixed = false;    // "!"
  bool optional = false; // inside "[ ]"
  std::string prefix;    // literal characters before it ("/", "//")
};

struct DataAreaFormat {
  std::vector<SubfieldFormat> subfields;
  int status = 0; // 0 mandatory, 1 optional, 2 optional at the end (later lines of "n*m")
};

struct FieldFormat {
  std::vector<DataAreaFormat> dataAreas;
};

// Where a notation is wrong: the 0-based character offset and what is wrong there.
struct NotationFault {
  std::size_t offset = 0;
  std::string what;
};

// Each line of the field is one entry of lines; "n*m" on a line gives n data areas. False with
// fault (and the index of the line) set when a line is not in the notation.
bool parseFieldFormat(const std::vector<std::string>& lines, FieldFormat& format,
                      NotationFault& fault, std::size_t& faultLine);

// The character set key of a character class; empty for "d", whose amounts have a check of their
// own.
const char* characterSetKeyOf(char charClass);

} // namespace tablegen
