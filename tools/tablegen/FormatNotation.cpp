// The format notation parser: one line of a field at a time, left to right, no backtracking.
#include "FormatNotation.h"

#include <cctype>

namespace tablegen {

namespace {

// Turns each line of a field's notation into data areas and their subfields, reading left to right
// with one position that the parsing steps advance together. A line is first tried as a repeated
// line, in brackets or plain, and otherwise read as a row of subfields and bracketed optional
// parts, for which the parser calls itself. The first error sets the fault's offset and text and
// ends the parse; nothing of the failing line is added to the format.
constexpr std::string_view charClasses = "nacxyzd";
constexpr int maxLength = 9999;

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isClass(char c) { return charClasses.find(c) != std::string_view::npos; }
// "*" and "!" are kept out so that a misplaced one ends in an error instead of joining a prefix.
// The cast is needed because isalnum is undefined for a negative char.
bool isLiteral(char c) {
  return c != '[' && c != ']' && c != '!' && c != '*' &&
         !std::isalnum(static_cast<unsigned char>(c));
}

class LineParser {
public:
  LineParser(const std::string& text, NotationFault& fault) : text_(text), fault_(fault) {}

  bool parse(FieldFormat& format) {
    if (text_.empty()) return fail(0, "an empty line holds no subfield");
    std::size_t repeat = 0;
    if (text_.size() > 2 && text_.front() == '[' && text_.back() == ']') {
      // A run in brackets: every line of it may be left out.
      inside_ = text_.substr(1, text_.size() - 2);
      // The inner parser keeps a reference to its text, so the stripped line is held in a member,
      // not a temporary. "[/1!a][/34x]" gets here too, but has no "*" and goes on to the ordinary
      // parse with at_ still 0.
      LineParser inner(inside_, fault_);
      if (inner.repeatedLine(repeat)) {
        if (inner.expandRepeated(repeat, format, 2)) return true;
        // The inner parser counts without the opening bracket: the bad class in "[4*35q]" is at 4
        // for it and at 5 in the whole line.
        ++fault_.offset;
        return false;
      }
    }
    if (repeatedLine(repeat)) return expandRepeated(repeat, format);
    DataAreaFormat area;
    if (!elements(area.subfields, false)) return false;
    if (at_ < text_.size())
      return fail(at_, text_[at_] == ']' ? "\"]\" without \"[\"" : "unexpected character");
    // elements() has added at least one subfield by now. "[/1!a][/34x]" gives status 1, "6!n[N]"
    // gives 0.
    bool allOptional = true;
    for (const SubfieldFormat& s : area.subfields) allOptional = allOptional && s.optional;
    area.status = allOptional ? 1 : 0;
    format.dataAreas.push_back(std::move(area));
    return true;
  }

private:
  // "n*m" followed by one class letter and nothing else.
  bool repeatedLine(std::size_t& repeat) {
    // "*35x" counts as repeated too, with star 0, so that expandRepeated reports the missing line
    // count.
    std::size_t star = text_.find('*');
    if (star == std::string::npos) return false;
    for (std::size_t i = 0; i < star; ++i)
      if (!isDigit(text_[i])) return false;
    repeat = star;
    return true;
  }

  bool expandRepeated(std::size_t star, FieldFormat& format, int firstStatus = 0) {
    int lines = 0;
    if (star == 0 || !number(0, star, lines) || lines < 1)
      return fail(0, "a line count needs digits before \"*\"");
    at_ = star + 1;
    SubfieldFormat line;
    if (!subfield(line)) return false;
    if (at_ < text_.size()) return fail(at_, "a repeated line holds one subfield");
    // "4*35x" gives areas of status 0, 2, 2, 2; with firstStatus 2, "[4*35x]" gives 2 for all
    // four.
    for (int i = 0; i < lines; ++i) {
      DataAreaFormat area;
      area.subfields.push_back(line);
      area.status = i == 0 ? firstStatus : 2;
      format.dataAreas.push_back(std::move(area));
    }
    return true;
  }

  // Stops in front of a "]" and leaves it to the caller: the bracket branches step over it, and
  // parse() reports it as unmatched.
  bool elements(std::vector<SubfieldFormat>& out, bool optional) {
    std::size_t before = out.size();
    while (at_ < text_.size() && text_[at_] != ']') {
      if (text_[at_] == '[') {
        std::size_t open = at_++;
        if (!elements(out, true)) return false;
        if (at_ >= text_.size()) return fail(open, "\"[\" without \"]\"");
        ++at_;
        continue;
      }
      SubfieldFormat s;
      s.optional = optional;
      // Only the N is consumed, so the "]" after it ends this loop and closes the part as usual.
      if (optional && out.size() == before && text_.compare(at_, 2, "N]") == 0) {
        s.charClass = 'a';
        s.length = 1;
        s.fixed = true;
        s.sign = true;
        ++at_;
        out.push_back(std::move(s));
        continue;
      }
      while (at_ < text_.size() && isLiteral(text_[at_])) s.prefix += text_[at_++];
      if (at_ < text_.size() && text_[at_] == '[' && !s.prefix.empty() && !out.empty() &&
          text_.compare(at_ + 1, 2, "N]") == 0) {
        // A sign has no prefix of its own: the literal ends the subfield before it.
        out.back().end = s.prefix;
        // at_ still stands on the "[", so the next pass reads the sign as an optional part.
        // ":4!c//[N]" gives a subfield with prefix ":" and end "//", then the sign.
        continue;
      }
      if (at_ < text_.size() && text_[at_] == '[' && !s.prefix.empty()) {
        // "/[8c]": the prefix belongs to the optional part's first subfield, always written.
        std::size_t open = at_++;
        std::size_t first = out.size();
        if (!elements(out, true)) return false;
        if (at_ >= text_.size()) return fail(open, "\"[\" without \"]\"");
        ++at_;
        // out[first] exists because elements() fails when it adds nothing. The outer literal goes
        // in front of the part's own: "/[/8c]" gives "//".
        out[first].prefix = s.prefix + out[first].prefix;
        out[first].prefixAlways = true;
        continue;
      }
      // Leaves the prefix and optional flag set above as they are. A literal with nothing behind
      // it, as in "4!c/", fails here at offset 4.
      if (!subfield(s)) return false;
      out.push_back(std::move(s));
    }
    if (out.size() == before)
      return fail(at_, optional ? "an optional part holds no subfield" : "no subfield");
    return true;
  }

  bool subfield(SubfieldFormat& s) {
    std::size_t start = at_;
    while (at_ < text_.size() && isDigit(text_[at_])) ++at_;
    if (at_ == start) return fail(start, "a length is expected");
    if (!number(start, at_ - start, s.length) || s.length < 1 || s.length > maxLength)
      return fail(start, "a length must be 1 to 9999");
    if (at_ < text_.size() && text_[at_] == '!') {
      s.fixed = true;
      ++at_;
    }
    if (at_ >= text_.size() || !isClass(text_[at_]))
      return fail(at_, "a character class (n a c x y z d) is expected");
    s.charClass = text_[at_++];
    return true;
  }

  bool number(std::size_t from, std::size_t count, int& value) {
    // Four digits at most keep the value within 9999, so the sum cannot overflow. Callers pass
    // only characters already found to be digits.
    if (count > 4) return false;
    value = 0;
    for (std::size_t i = from; i < from + count; ++i) value = value * 10 + (text_[i] - '0');
    return true;
  }

  bool fail(std::size_t offset, const char* what) {
    fault_.offset = offset;
    fault_.what = what;
    return false;
  }

  std::string inside_;
  const std::string& text_;
  NotationFault& fault_;
  std::size_t at_ = 0;
};

} // namespace

bool parseFieldFormat(const std::vector<std::string>& lines, FieldFormat& format,
                      NotationFault& fault, std::size_t& faultLine) {
  // After a failure the format still holds the areas of the lines before the faulty one; after
  // success fault and faultLine are untouched.
  format = FieldFormat();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    LineParser parser(lines[i], fault);
    if (!parser.parse(format)) {
      faultLine = i;
      return false;
    }
  }
  return true;
}

const char* characterSetKeyOf(char charClass) {
  switch (charClass) {
    case 'n':
      return "Numeric";
    case 'a':
      return "AlphabeticUpper";
    case 'c':
      return "AlphaNumericUpper";
    case 'x':
      return "SWIFT";
    case 'y':
      return "Y";
    case 'z':
      return "Z";
  }
  return "";
}

} // namespace tablegen
