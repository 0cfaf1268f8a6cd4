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
  // The prefix stands before the "[" ("/[8c]/" of a data source scheme): it is written even
  // when the subfield is empty.
  bool prefixAlways = false;
  bool sign = false; // "[N]": the letter N of a negative value, or nothing
  std::string end;   // literal characters after it that stand before a sign ("//" of ":4!c//[N]")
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

// Each line of the field is one entry of lines; "n*m" on a line gives n data areas, "[n*m]" n
// lines that may all be left out (the lines after a generic field's first). False with
// fault (and the index of the line) set when a line is not in the notation.
bool parseFieldFormat(const std::vector<std::string>& lines, FieldFormat& format,
                      NotationFault& fault, std::size_t& faultLine);

// The character set key of a character class; empty for "d", whose amounts have a check of their
// own.
const char* characterSetKeyOf(char charClass);

} // namespace tablegen
