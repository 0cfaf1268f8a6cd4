// The built-in edit exits 1 to 10 and 30: text wrapped into lines, subfields padded by their
// indicator, flags, free text, the code of the header fields present, and an account shown with
// its slash.
#include "Edit.h"

#include <kytprim/KytAPIMessageManipulationReport.h>

#include <kytprim/Literals.h>

#include <string>
#include <vector>

namespace {

constexpr int wrapWidth = 35;
constexpr int wrapLines = 4;
constexpr int acknowledgementLines = 8;
constexpr int freeTextWidth = 38;
constexpr std::size_t freeTextLines = 50;
constexpr std::size_t freeTextLimit = 1998;
// Once the cut text is longer than this, the next full line is the last one.
constexpr std::size_t freeTextCutLimit = 1958;
constexpr int readFailedMessage = 2146;
constexpr int tooLongMessage = 2131;
const char* const crlf = "\r\n";
const char* const accountSlash = "/";

bool isControl(char c, bool keepLineBreaks) {
  const unsigned char u = static_cast<unsigned char>(c);
  if (keepLineBreaks && (c == '\r' || c == '\n')) return false;
  return (u >= 1 && u <= 31) || u == 127;
}

std::string blankControls(const std::string& text, bool keepLineBreaks) {
  std::string out(text);
  for (char& c : out)
    if (isControl(c, keepLineBreaks)) c = ' ';
  return out;
}

void stripTrailingWhite(std::string& text) {
  std::size_t end = text.find_last_not_of(" \t\n\v\f\r");
  text.erase(end == std::string::npos ? 0 : end + 1);
}

// 1-based; a character beyond the end counts as a blank.
char at(const std::string& s, std::size_t p) { return p >= 1 && p <= s.size() ? s[p - 1] : ' '; }

std::string piece(const std::string& s, std::size_t p, std::size_t count) {
  if (p > s.size()) return std::string();
  return s.substr(p - 1, count);
}

// Lines of exactly width characters, without regard to words.
std::string cutLines(const std::string& s, std::size_t lines, std::size_t width) {
  std::string out;
  for (std::size_t k = 0; k < lines; ++k) {
    std::string line = piece(s, k * width + 1, width);
    line.resize(width, ' ');
    out += line;
    if (k + 1 < lines) out += crlf;
  }
  return out;
}

std::string wrapText(const std::string& s, std::size_t lines) {
  const std::size_t width = wrapWidth;
  const std::size_t end = lines * width;
  std::string out;
  std::size_t n = 1;
  std::size_t p = 1;
  while (n <= lines && p <= end) {
    std::size_t length = width;
    if (at(s, p + width) != ' ' && p <= (lines - 1) * width) {
      std::size_t b = p + width - 1;
      while (b > 0 && at(s, b) != ' ') --b;
      if (b > p) length = b - p + 1;
    }
    std::string line = piece(s, p, length);
    p += length;
    stripTrailingWhite(line);
    if (!line.empty()) {
      out += line;
      if (n < lines) out += crlf;
      ++n;
    }
    if (p <= end) {
      while (p <= s.size() && s[p - 1] == ' ') ++p;
      if (p > s.size()) p = end + 1;
    }
  }
  std::string rest = piece(s, p, std::string::npos);
  stripTrailingWhite(rest);
  if (!rest.empty()) return cutLines(s, lines, width);
  return out;
}

bool fitsFreeText(const std::string& t) {
  std::size_t breaks = 0;
  std::size_t start = 0;
  for (;;) {
    std::size_t found = t.find(crlf, start);
    std::size_t stop = found == std::string::npos ? t.size() : found;
    if (stop - start > static_cast<std::size_t>(freeTextWidth)) return false;
    if (found == std::string::npos) break;
    if (++breaks > freeTextLines - 1) return false;
    start = found + 2;
  }
  return true;
}

std::string cutFreeText(std::string t) {
  for (char& c : t)
    if (c == '\r' || c == '\n') c = ' ';
  std::string out;
  std::size_t p = 0;
  while (p < t.size() && out.size() <= freeTextCutLimit) {
    std::size_t remaining = t.size() - p;
    if (remaining > static_cast<std::size_t>(freeTextWidth)) {
      out += t.substr(p, freeTextWidth);
      out += crlf;
      p += freeTextWidth;
    } else {
      out += t.substr(p);
      p = t.size();
    }
  }
  if (p < t.size() && out.size() < freeTextLimit) out += t.substr(p, freeTextLimit - out.size());
  return out;
}

// The width of subfields 3 to 6 by indicator: "I", then any other; 0 for other subfields.
int paddedWidth(int subfield, const HString& indicator) {
  struct Row {
    int subfield;
    int withI;
    int other;
  };
  static constexpr Row rows[] = {{3, 12, 4}, {4, 1, 6}, {5, 1, 12}, {6, 3, 4}};
  for (const Row& row : rows)
    if (row.subfield == subfield) return indicator == "I" ? row.withI : row.other;
  return 0;
}

// By the code in "KORVOSR": the header fields that show it is present, in the order asked.
std::vector<const char*> headerFieldsFor(const HString& code) {
  struct Row {
    const char* code;
    std::vector<const char*> fields;
  };
  static const Row rows[] = {
      {"251", {"SW251"}},
      {"252", {"SW252"}},
      {"253", {"SW253"}},
      {"254", {"SW254"}},
      {"255", {"SW255", "SW152"}},
      {"256", {"SW256", "SW152"}},
      {"257", {"SW257", "SW152"}},
      {"258", {"SW258", "SW153"}},
      {"259", {"SW259", "SW153"}},
      {"260", {"SW260", "SW153"}},
      {"263", {"SW263", "SW108", "SW152"}},
  };
  for (const Row& row : rows)
    if (code == row.code) return row.fields;
  return {"SW264", "SW108", "SW153"};
}

} // namespace

KytAPIFieldReference firstSubfieldOf(const HString& name, int dataArea) {
  KytAPIFieldReference reference;
  reference.setName(name);
  reference.setPosition(1);
  reference.setOption(0);
  reference.setDataArea(dataArea);
  reference.setSubfield("1");
  return reference;
}

// The address de-edits 1 and 7 are in AddressDeEdits.cpp.
int DXEdit::editExit1() { return 1; }
int DXEdit::editExit7() { return 1; }

int DXEdit::editExit3() {
  const std::size_t lines = reference_.name() == "MRDACKNE" ? acknowledgementLines : wrapLines;
  value_ = HString(wrapText(blankControls(value_.std(), false), lines));
  return 1;
}
int DXEdit::deEditExit3() { return 1; }

int DXEdit::editExit4() {
  const int subfield = reference_.subfield().asInt();
  reference_.setOption(0);
  reference_.setDataArea(1);
  reference_.setSubfield("1");
  HString indicator;
  KytAPIMessageManipulationReport report;
  int returnCode = 0;
  if (!read(partName_, reference_, report, indicator, returnCode)) {
    errorText_ = getErrorMessage("kytmp", readFailedMessage,
                                 {HString(returnCode), reference_.name(), "1", "1"});
    return 0;
  }
  const int width = paddedWidth(subfield, indicator);
  if (width == 0) {
    errorText_ = "Tables and User Exit 4 are inconsistent";
    return 0;
  }
  if (value_.length() > static_cast<std::size_t>(width)) {
    errorText_ = getErrorMessage("kytmp", tooLongMessage,
                                 {reference_.name(), "1", HString(subfield), HString(width)});
    return 0;
  }
  value_.leftJustify(width);
  return 1;
}
int DXEdit::deEditExit4() {
  value_.stripTrailing();
  return 1;
}

int DXEdit::editExit5() {
  if (value_ == "0")
    value_ = "N";
  else if (value_ == "1")
    value_ = "Y";
  return 1;
}
int DXEdit::deEditExit5() { return 1; }

int DXEdit::editExit6() {
  std::string text = blankControls(value_.std(), true);
  if (!fitsFreeText(text)) text = cutFreeText(text);
  value_ = HString(text);
  return 1;
}
int DXEdit::deEditExit6() { return 1; }

int DXEdit::editExit8() {
  if (value_ == " ") value_ = "N";
  return 1;
}
int DXEdit::deEditExit8() {
  if (value_ == "N") value_ = " ";
  return 1;
}

int DXEdit::editExit9() { return 1; }
int DXEdit::deEditExit9() { return 1; }

int DXEdit::editExit10() { return 1; }
int DXEdit::deEditExit10() {
  KytAPIFieldReference reference = firstSubfieldOf("KORVOSR");
  KytAPIMessageManipulationReport report;
  HString code;
  int returnCode = 0;
  if (!read("KytMPBody", reference, report, code, returnCode)) return 1;
  for (const char* field : headerFieldsFor(code)) {
    reference.setName(field);
    report.clear();
    if (!query("KytMPBody", reference, report)) return 1;
    if (report.fieldPresent()) {
      value_ = code;
      return 1;
    }
  }
  return 1;
}

// An account ("/34x") is shown with the slash the network text puts before it, and a slash the
// operator types first is that one: what the box shows is what is sent, and a value of its own
// beginning with a slash shows two.
int DXEdit::editExit30() {
  if (!value_.isEmpty()) value_ = HString(accountSlash) + value_;
  return 1;
}
int DXEdit::deEditExit30() {
  if (value_.std().rfind(accountSlash, 0) == 0) value_ = HString(value_.std().substr(1));
  return 1;
}
