// Whether some occurrence of a repeatable sequence holds a value, in how many occurrences a
// sequence or a sub-sequence is present, and whether a repeatable sequence nested in others
// occurs at all.
#include "ControlDataLines.h"
#include "CrossFieldCheck.h"

#include <kytprim/KytAPIMessageManipulationReport.h>

#include <kytprim/Literals.h>

#include <vector>

namespace {

constexpr int valueNotFound = 2183;
constexpr int sequenceNotThere = 2193;

// A count against NONE, ANY, ALL or a number (any other word counts as 0).
int countHolds(const HString& word, int count, int all) {
  if (word == "NONE") return count == 0 ? 1 : 0;
  if (word == "ANY") return count != 0 ? 1 : 0;
  if (word == "ALL") return count == all ? 1 : 0;
  return count == lineNumber(word) ? 1 : 0;
}

} // namespace

// Lines: field, position, data area, subfield and the value that some occurrence must hold.
int DXCrossFieldCheck::checkAnyInRSEquals() {
  const std::vector<HString>& lines = controlLines();
  if (lines.size() != 5 || !isNumberLine(lines[1]) || !isNumberLine(lines[2])) rejectParameters();
  aimWorking(lines[0], lineNumber(lines[1]), lineNumber(lines[2]), lines[3]);
  KytAPIMessageManipulationReport report;
  bool found = false;
  walkOccurrences(report, [&](int) {
    result_ = working_;
    HString value;
    readAt(working_, report, value);
    found = value == lines[4];
    return !found;
  });
  if (found) return 1;
  errorText_ = DeferredText("kytmp", valueNotFound, {"=", lines[4]});
  return 0;
}

// Lines: the position of the sequence, and NONE, ANY, ALL or the number of occurrences that
// hold it.
int DXCrossFieldCheck::checkSeqPresentInNumOcc() {
  const std::vector<HString>& lines = controlLines();
  if (lines.size() != 2 || !isNumberLine(lines[0])) rejectParameters();
  aimWorking("sequence", lineNumber(lines[0]), 0, "0");
  KytAPIMessageManipulationReport report;
  int present = 0;
  const int occurrences = walkOccurrences(report, [&](int) {
    result_ = working_;
    queryAt(working_, report);
    if (report.sequencePresent()) ++present;
    return true;
  });
  return countHolds(lines[1], present, occurrences);
}

// Lines: the positions of the parent sequence and of its sub-sequence, and NONE, ANY, ALL (every
// occurrence that holds the parent) or the number of occurrences that hold the sub-sequence.
int DXCrossFieldCheck::checkSubSeqPresentInNumOcc() {
  const std::vector<HString>& lines = controlLines();
  if (lines.size() != 3 || !isNumberLine(lines[0]) || !isNumberLine(lines[1])) rejectParameters();
  aimWorking("sequence", lineNumber(lines[0]), 0, "0");
  // The occurrences are counted by the parent's query.
  KytAPIMessageManipulationReport parentReport;
  KytAPIMessageManipulationReport subReport;
  int parents = 0;
  int subs = 0;
  walkOccurrences(parentReport, [&](int) {
    working_.setPosition(lineNumber(lines[0]));
    result_ = working_;
    queryAt(working_, parentReport);
    if (!parentReport.sequencePresent()) return true;
    ++parents;
    working_.setPosition(lineNumber(lines[1]));
    result_ = working_;
    queryAt(working_, subReport);
    if (subReport.sequencePresent()) ++subs;
    return true;
  });
  return countHolds(lines[2], subs, parents);
}

// Lines: "RS" and the number of the nested repeatable sequence, and the insert of the text that
// says it is missing.
int DXCrossFieldCheck::checkNestedRSPresent() {
  const std::vector<HString>& lines = controlLines();
  if (lines.size() != 2) rejectParameters();
  const std::optional<int> rs = rsDesignation(lines[0]);
  if (!rs) rejectParameters();
  aimWorking("rs", *rs, 0, "0");
  KytAPIMessageManipulationReport report;
  int unused = 0;
  // A failed query still tells the enclosing sequences.
  tryQuery(working_, report, unused);
  const HSequence<int> enclosing = report.RSNumbers();
  if (checkNestedRSPresentQueryRS(*rs, enclosing)) return 1;
  errorText_ = DeferredText("kytmp", sequenceNotThere, {lines[1]});
  result_.setName("rs");
  result_.setPosition(*rs);
  result_.RSLevel().removeAll();
  for (std::size_t i = 0; i < enclosing.numberOfElements(); ++i) result_.RSLevel().add(1);
  result_.setOption(0);
  result_.setDataArea(0);
  result_.setSubfield("0");
  return 0;
}

int DXCrossFieldCheck::checkNestedRSPresentQueryRS(int rsNumber,
                                                   const HSequence<int>& enclosingRSNumbers) {
  const std::size_t depth = working_.RSLevel().numberOfElements();
  const std::size_t enclosing = enclosingRSNumbers.numberOfElements();
  KytAPIMessageManipulationReport report;
  int unused = 0;
  if (depth == enclosing) {
    working_.setPosition(rsNumber);
    tryQuery(working_, report, unused);
    return report.numberOfOccurrences() > 0 ? 1 : 0;
  }
  // Levels deeper than the sequence's enclosing ones lead to no occurrence of it.
  if (depth > enclosing) return 0;
  working_.setPosition(enclosingRSNumbers.elementAtPosition(depth + 1));
  tryQuery(working_, report, unused);
  const int occurrences = report.numberOfOccurrences();
  for (int i = 1; i <= occurrences; ++i) {
    working_.RSLevel().add(i);
    if (checkNestedRSPresentQueryRS(rsNumber, enclosingRSNumbers)) return 1;
    working_.RSLevel().removeLast();
  }
  return 0;
}
