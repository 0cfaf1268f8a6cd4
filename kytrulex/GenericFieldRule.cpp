// A condition over the occurrences of a generic field that carry a qualifier: the tested
// subfields present, empty or equal to literals, in the first such occurrence, in any of them,
// or in all of them with a count of the tests passed; optionally in every occurrence of an
// enclosing repeatable sequence.
#include "ControlDataLines.h"
#include "CrossFieldCheck.h"

#include <kytprim/KytAPIMessageManipulationReport.h>

#include <algorithm>
#include <vector>

namespace {

// Entries separated by commas or blanks.
std::vector<HString> listEntries(HString line) {
  line.change(",", " ");
  return blankWords(line);
}

} // namespace

// Lines: the field (with its letter options after a "-"), its position, the data area of the
// tested subfields, the subfields, the qualifier (or NO-RS: the field as the caller's reference
// places it), the tests, the literals of the literal tests, with LITERAL-OCC the comparison of
// the count (">", "<", "=" or "!" and a number), and optionally "RS" and the number of the
// enclosing sequence.
int DXCrossFieldCheck::checkGenericField() {
  const std::vector<HString> lines = controlDataLines(controlData_);
  if (lines.size() < 6) rejectParameters();
  const std::vector<HString> subfields = listEntries(lines[3]);
  const std::vector<HString> tests = listEntries(lines[5]);
  std::size_t literalTests = 0;
  bool anyOccurrence = false;
  bool counting = false;
  for (std::size_t i = 0; i < tests.size(); ++i) {
    const HString& test = tests[i];
    if (test == "LITERAL") {
      ++literalTests;
    } else if (test == "ANYLITERAL" || test == "LITERAL-OCC") {
      if (i != 0) rejectParameters();
      ++literalTests;
      (test == "ANYLITERAL" ? anyOccurrence : counting) = true;
    } else if (!(test == "EMPTY") && !(test == "PRESENT")) {
      rejectParameters();
    }
  }
  if (subfields.size() != tests.size()) rejectParameters();
  // The lines the case needs, without the optional enclosing sequence.
  const std::size_t needed = literalTests == 0 ? 6 : counting ? 8 : 7;
  if (lines.size() > needed + 1 || lines.size() < needed || !isNumberLine(lines[1]) ||
      !isNumberLine(lines[2]))
    rejectParameters();
  std::vector<HString> literals;
  if (literalTests) {
    literals = listEntries(lines[6]);
    if (literals.size() != literalTests) rejectParameters();
  }
  char comparison = 0;
  long long comparedWith = 0;
  if (counting) {
    const HString& line = lines[7];
    comparison = line.isEmpty() ? 0 : line.std()[0];
    if (comparison != '>' && comparison != '<' && comparison != '=' && comparison != '!')
      rejectParameters();
    if (!isNumberLine(line.subString(2))) rejectParameters();
    comparedWith = line.subString(2).asLong();
  }
  int enclosing = 0;
  if (lines.size() == needed + 1) {
    const std::optional<int> rs = rsDesignation(lines[needed]);
    if (!rs) rejectParameters();
    enclosing = *rs;
  }

  KytAPIMessageManipulationReport report;
  int outer = 1;
  if (enclosing) outer = std::max(enclosingOccurrences(enclosing, report), 1);
  const FieldWithOptions field = fieldWithOptions(lines[0]);
  const bool noRS = lines[4] == "NO-RS";
  long long passedTests = 0;
  int decided = -1;
  // One occurrence of the field: 1 or 0 when it decides, -1 when the search goes on.
  const auto testOccurrence = [&] {
    result_ = working_;
    if (!hasOneOfTheOptions(field.options, report)) return -1;
    HString value;
    if (!noRS) {
      working_.setDataArea(1);
      working_.setSubfield("1");
      result_ = working_;
      readAt(working_, report, value);
      if (!(value == lines[4])) return -1;
    }
    std::size_t literal = 0;
    bool passes = true;
    for (std::size_t k = 0; k < subfields.size(); ++k) {
      working_.setDataArea(lineNumber(lines[2]));
      working_.setSubfield(subfields[k]);
      result_ = working_;
      readAt(working_, report, value);
      const HString& test = tests[k];
      if (test == "PRESENT") {
        if (!report.subfieldPresent()) passes = false;
      } else if (test == "EMPTY") {
        if (report.subfieldPresent()) passes = false;
      } else if (!(value == literals[literal++])) {
        passes = false;
      }
      if (!passes && !anyOccurrence) return 0;
      if (passes && counting) ++passedTests;
    }
    return passes && !counting ? 1 : -1;
  };
  for (int l = 1; l <= outer && decided < 0; ++l) {
    if (enclosing) working_.RSLevel().add(l);
    aimWorking(field.name, lineNumber(lines[1]), 1, "1");
    if (noRS) {
      decided = testOccurrence();
    } else {
      walkOccurrences(report, [&](int) {
        decided = testOccurrence();
        return decided < 0;
      });
    }
    if (enclosing) working_.RSLevel().removeLast();
  }
  if (decided >= 0) return decided;
  if (!counting) return 0;
  switch (comparison) {
    case '>':
      return passedTests > comparedWith ? 1 : 0;
    case '<':
      return passedTests < comparedWith ? 1 : 0;
    case '=':
      return passedTests == comparedWith ? 1 : 0;
    default:
      return passedTests != comparedWith ? 1 : 0;
  }
}
