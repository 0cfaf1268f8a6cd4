// A chain of qualifiers over the occurrences of a field: wherever a qualifier of the chain
// occurs, the next one in the chain must occur too, in any occurrence and in any order.
#include "ControlDataLines.h"
#include "CrossFieldCheck.h"

#include <kytprim/KytAPIMessageManipulationReport.h>

#include <kytprim/Literals.h>

#include <algorithm>
#include <vector>

namespace {

constexpr int partnerMissing = 2527;

} // namespace

// Lines: field, position, data area, subfield, the chain (qualifiers between blanks), a line
// that is not read, and optionally "RS" and the number of the enclosing sequence.
int DXCrossFieldCheck::checkQualifierOrder() {
  const std::vector<HString>& lines = controlLines();
  if (lines.size() < 6 || lines.size() > 7 || !isNumberLine(lines[1]) || !isNumberLine(lines[2]))
    rejectParameters();
  int enclosing = 0;
  if (lines.size() == 7) {
    const std::optional<int> rs = rsDesignation(lines[6]);
    if (!rs) rejectParameters();
    enclosing = *rs;
  }

  KytAPIMessageManipulationReport report;
  int outer = 1;
  if (enclosing) outer = enclosingOccurrences(enclosing, report);
  HString values;
  for (int l = 1; l <= outer; ++l) {
    if (enclosing) working_.RSLevel().add(l);
    aimWorking(lines[0], lineNumber(lines[1]), lineNumber(lines[2]), lines[3]);
    walkOccurrences(report, [&](int) {
      result_ = working_;
      HString value;
      readAt(working_, report, value);
      if (!values.isEmpty()) values += " ";
      values += value;
      return true;
    });
    if (enclosing) working_.RSLevel().removeLast();
  }

  const std::vector<HString> read = blankWords(values);
  const auto found = [&](const HString& word) {
    return std::find(read.begin(), read.end(), word) != read.end();
  };
  const std::vector<HString> chain = blankWords(lines[4]);
  for (std::size_t k = 0; k + 1 < chain.size(); ++k) {
    if (!found(chain[k]) || found(chain[k + 1])) continue;
    HSequence<int>& levels = result_.RSLevel();
    if (!levels.isEmpty()) levels.setToPosition(levels.numberOfElements(), 1);
    errorText_ = DeferredText("kytswift", partnerMissing,
                              {lines[0] + " " + chain[k + 1], lines[0] + " " + chain[k]});
    return 0;
  }
  return 1;
}
