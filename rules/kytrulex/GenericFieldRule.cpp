// A condition over the occurrences of a generic field that carry a qualifier: the tested
// subfields present, empty or equal to literals, in the first such occurrence, in any of them,
// or in all of them with a count of the tests passed; optionally in every occurrence of an
// enclosing repeatable sequence.
#include "ControlDataLines.h"
#include "CrossFieldCheck.h"
#include "RememberedPerText.h"

#include <kytprim/KytAPIMessageManipulationReport.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Entries separated by commas or blanks.
std::vector<HString> listEntries(HString line) {
  line.change(",", " ");
  return blankWords(line);
}

} // namespace

// What the control data of a generic field rule say, read once per text.
struct DXCrossFieldCheck::GenericFieldRule {
  enum class Test { present, empty, literal };
  struct Subfield {
    HString name;
    Test test;
    HString literal; // of a literal test
  };

  FieldWithOptions field;
  int position = 0;
  int dataArea = 0;
  std::vector<Subfield> subfields;
  HString qualifier;
  bool noRS = false;
  bool anyOccurrence = false;
  bool counting = false;
  char comparison = 0;
  long long comparedWith = 0;
  int enclosing = 0;
};

std::shared_ptr<const DXCrossFieldCheck::GenericFieldRule> DXCrossFieldCheck::genericFieldRule() {
  return rememberedPerText<GenericFieldRule>(controlData_,
                                             [this] { return readGenericFieldRule(); });
}

// Lines: the field (with its letter options after a "-"), its position, the data area of the
// tested subfields, the subfields, the qualifier (or NO-RS: the field as the caller's reference
// places it), the tests, the literals of the literal tests, with LITERAL-OCC the comparison of
// the count (">", "<", "=" or "!" and a number), and optionally "RS" and the number of the
// enclosing sequence.
DXCrossFieldCheck::GenericFieldRule DXCrossFieldCheck::readGenericFieldRule() {
  const std::vector<HString> lines = controlDataLines(controlData_);
  if (lines.size() < 6) rejectParameters();
  const std::vector<HString> subfields = listEntries(lines[3]);
  const std::vector<HString> tests = listEntries(lines[5]);
  GenericFieldRule rule;
  std::size_t literalTests = 0;
  for (std::size_t i = 0; i < tests.size(); ++i) {
    const HString& test = tests[i];
    if (test == "LITERAL") {
      ++literalTests;
    } else if (test == "ANYLITERAL" || test == "LITERAL-OCC") {
      if (i != 0) rejectParameters();
      ++literalTests;
      (test == "ANYLITERAL" ? rule.anyOccurrence : rule.counting) = true;
    } else if (!(test == "EMPTY") && !(test == "PRESENT")) {
      rejectParameters();
    }
  }
  if (subfields.size() != tests.size()) rejectParameters();
  // The lines the case needs, without the optional enclosing sequence.
  const std::size_t needed = literalTests == 0 ? 6 : rule.counting ? 8 : 7;
  if (lines.size() > needed + 1 || lines.size() < needed || !isNumberLine(lines[1]) ||
      !isNumberLine(lines[2]))
    rejectParameters();
  std::vector<HString> literals;
  if (literalTests) {
    literals = listEntries(lines[6]);
    if (literals.size() != literalTests) rejectParameters();
  }
  if (rule.counting) {
    const HString& line = lines[7];
    rule.comparison = line.isEmpty() ? 0 : line.std()[0];
    if (rule.comparison != '>' && rule.comparison != '<' && rule.comparison != '=' &&
        rule.comparison != '!')
      rejectParameters();
    if (!isNumberLine(line.subString(2))) rejectParameters();
    rule.comparedWith = line.subString(2).asLong();
  }
  if (lines.size() == needed + 1) {
    const std::optional<int> rs = rsDesignation(lines[needed]);
    if (!rs) rejectParameters();
    rule.enclosing = *rs;
  }
  rule.field = fieldWithOptions(lines[0]);
  rule.position = lineNumber(lines[1]);
  rule.dataArea = lineNumber(lines[2]);
  rule.qualifier = lines[4];
  rule.noRS = lines[4] == "NO-RS";
  std::size_t literal = 0;
  for (std::size_t k = 0; k < subfields.size(); ++k) {
    GenericFieldRule::Subfield subfield{subfields[k], GenericFieldRule::Test::literal, HString()};
    if (tests[k] == "PRESENT")
      subfield.test = GenericFieldRule::Test::present;
    else if (tests[k] == "EMPTY")
      subfield.test = GenericFieldRule::Test::empty;
    else
      subfield.literal = literals[literal++];
    rule.subfields.push_back(std::move(subfield));
  }
  return rule;
}

// One occurrence of the field after another, in every occurrence of the enclosing sequence when
// there is one, until an occurrence decides.
int DXCrossFieldCheck::checkGenericField() {
  const std::shared_ptr<const GenericFieldRule> read = genericFieldRule();
  const GenericFieldRule& rule = *read;
  using Test = GenericFieldRule::Test;

  static const HString firstSubfield("1");
  KytAPIMessageManipulationReport report;
  int outer = 1;
  if (rule.enclosing) outer = std::max(enclosingOccurrences(rule.enclosing, report), 1);
  long long passedTests = 0;
  int decided = -1;
  // One occurrence of the field: 1 or 0 when it decides, -1 when the search goes on.
  // The result reference follows the working one: once copied, it takes the same changes, as the
  // reads leave the working reference as they found it.
  const auto aimBoth = [&](int dataArea, const HString& subfield) {
    working_.setDataArea(dataArea);
    working_.setSubfield(subfield);
    result_.setDataArea(dataArea);
    result_.setSubfield(subfield);
  };
  const auto testOccurrence = [&] {
    result_ = working_;
    if (!hasOneOfTheOptions(rule.field.options, report)) return -1;
    HString value;
    if (!rule.noRS) {
      aimBoth(1, firstSubfield);
      readAt(working_, report, value);
      if (!(value == rule.qualifier)) return -1;
    }
    bool passes = true;
    for (const GenericFieldRule::Subfield& subfield : rule.subfields) {
      aimBoth(rule.dataArea, subfield.name);
      readAt(working_, report, value);
      if (subfield.test == Test::present) {
        if (!report.subfieldPresent()) passes = false;
      } else if (subfield.test == Test::empty) {
        if (report.subfieldPresent()) passes = false;
      } else if (!(value == subfield.literal)) {
        passes = false;
      }
      if (!passes && !rule.anyOccurrence) return 0;
      if (passes && rule.counting) ++passedTests;
    }
    return passes && !rule.counting ? 1 : -1;
  };
  for (int l = 1; l <= outer && decided < 0; ++l) {
    if (rule.enclosing) working_.RSLevel().add(l);
    aimWorking(rule.field.name, rule.position, 1, firstSubfield);
    if (rule.noRS) {
      decided = testOccurrence();
    } else {
      walkOccurrences(report, [&](int) {
        decided = testOccurrence();
        return decided < 0;
      });
    }
    if (rule.enclosing) working_.RSLevel().removeLast();
  }
  if (decided >= 0) return decided;
  if (!rule.counting) return 0;
  switch (rule.comparison) {
    case '>':
      return passedTests > rule.comparedWith ? 1 : 0;
    case '<':
      return passedTests < rule.comparedWith ? 1 : 0;
    case '=':
      return passedTests == rule.comparedWith ? 1 : 0;
    default:
      return passedTests != rule.comparedWith ? 1 : 0;
  }
}
