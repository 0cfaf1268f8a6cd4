// Which code words of one subfield may stand together across the occurrences of a repeatable
// sequence: listed pairs that exclude each other, code words that must not repeat, an order
// the code words must keep, and the exact combination of a generic field's code words.
#include "ControlDataLines.h"
#include "CrossFieldCheck.h"

#include <kytprim/KytAPIMessageManipulationReport.h>

#include <kytprim/Literals.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

constexpr int wordsExcludeEachOther = 2586;
constexpr int wordOutOfOrder = 2507;
constexpr int notTheCombination = 2709;

bool contains(const std::vector<HString>& words, const HString& word) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

// The pieces between the dashes, empty ones too.
std::vector<HString> dashPieces(const std::string& text) {
  std::vector<HString> pieces;
  std::size_t from = 0;
  for (std::size_t dash; (dash = text.find('-', from)) != std::string::npos; from = dash + 1)
    pieces.emplace_back(text.substr(from, dash - from));
  pieces.emplace_back(text.substr(from));
  return pieces;
}

} // namespace

// Lines: field, position, data area, subfield, "RS" and the sequence's number, the mode
// (NORMAL, NONREP with its exempted code words after "NONREP-", or ORDER), then the pairs
// "A,B" or the code words in their order.
int DXCrossFieldCheck::checkCodewordCombinations() {
  const std::vector<HString>& lines = controlLines();
  if (lines.size() < 6 || !isNumberLine(lines[1]) || !isNumberLine(lines[2])) rejectParameters();
  const std::optional<int> rs = rsDesignation(lines[4]);
  if (!rs) rejectParameters();
  enum class Mode { normal, nonRepeating, order } mode;
  const HString& modeLine = lines[5];
  std::vector<HString> exempted;
  if (modeLine == "NORMAL") {
    mode = Mode::normal;
  } else if (modeLine.startsWith("NONREP")) {
    mode = Mode::nonRepeating;
    if (modeLine.startsWith("NONREP-")) exempted = dashPieces(modeLine.std().substr(7));
  } else if (modeLine == "ORDER") {
    mode = Mode::order;
  } else {
    rejectParameters(". Test = " + modeLine);
  }
  std::vector<HString> order, firsts, seconds;
  for (std::size_t i = 6; i < lines.size(); ++i) {
    if (mode == Mode::order) {
      order.push_back(lines[i]);
      continue;
    }
    const std::size_t comma = lines[i].std().find(',');
    if (comma == std::string::npos) rejectParameters(". " + lines[i]);
    firsts.emplace_back(lines[i].std().substr(0, comma));
    seconds.emplace_back(lines[i].std().substr(comma + 1));
  }

  KytAPIMessageManipulationReport report;
  working_.setName("rs");
  working_.setPosition(*rs);
  queryAt(working_, report);
  const int occurrences = report.numberOfOccurrences();
  if (occurrences < 2) return 1;

  aimWorking(lines[0], lineNumber(lines[1]), lineNumber(lines[2]), lines[3]);
  result_ = working_;
  result_.RSLevel().add(1);

  std::vector<HString> values;
  int orderMark = 0;
  int holds = 1;
  walkOccurrences(
      report,
      [&](int) {
        HString value;
        readAt(working_, report, value);
        if (mode == Mode::nonRepeating && contains(values, value) && !contains(exempted, value)) {
          errorText_ =
              DeferredText("kytswift", wordsExcludeEachOther, {lines[0], value + "," + value});
          result_ = working_;
          holds = 0;
          return false;
        }
        if (mode == Mode::order) {
          const auto at = std::find(order.begin(), order.end(), value);
          const int m = at == order.end() ? 0 : int(at - order.begin()) + 1;
          if (m && m < orderMark) {
            errorText_ = DeferredText("kytswift", wordOutOfOrder, {value});
            result_ = working_;
            holds = 0;
            return false;
          }
          if (m) orderMark = m;
        }
        values.push_back(value);
        return true;
      },
      occurrences);
  if (!holds || mode == Mode::order) return holds;

  for (const HString& x : values)
    for (std::size_t p = 0; p < firsts.size(); ++p) {
      if (!(firsts[p] == x)) continue;
      const auto y = std::find(values.begin(), values.end(), seconds[p]);
      if (y == values.end()) continue;
      errorText_ = DeferredText("kytswift", wordsExcludeEachOther, {lines[0], lines[6 + p]});
      result_.RSLevel().setToPosition(result_.RSLevel().numberOfElements(),
                                      int(y - values.begin()) + 1);
      return 0;
    }
  return 1;
}

// Lines: the field (with its letter options after a "-"), its position, the data area and
// subfield of the code word, the qualifiers (separated by ","), NORMAL, then the code words of
// the combination. Two or more occurrences that carry one of the qualifiers with the code word
// must carry exactly these code words.
int DXCrossFieldCheck::checkGenericCodewordCombinations() {
  const std::vector<HString>& lines = controlLines();
  if (lines.size() < 6 || !isNumberLine(lines[1]) || !isNumberLine(lines[2])) rejectParameters();
  const FieldWithOptions field = fieldWithOptions(lines[0]);
  if (!(lines[5] == "NORMAL")) rejectParameters(". Test = " + lines[5]);
  // Without code words no combination can be named.
  if (lines.size() == 6) rejectParameters();
  const std::vector<HString> codeWords(lines.begin() + 6, lines.end());
  const HString& qualifiers = lines[4];

  aimWorking(field.name, lineNumber(lines[1]), 1, "1");
  KytAPIMessageManipulationReport report;
  std::vector<std::pair<HString, int>> collected;
  walkOccurrences(report, [&](int j) {
    result_ = working_;
    if (!hasOneOfTheOptions(field.options, report)) return true;
    HString value;
    working_.setDataArea(1);
    working_.setSubfield("1");
    result_ = working_;
    readAt(working_, report, value);
    if (value.isEmpty() || !qualifiers.includes(value.view())) return true;
    working_.setDataArea(lineNumber(lines[2]));
    working_.setSubfield(lines[3]);
    result_ = working_;
    readAt(working_, report, value);
    if (report.subfieldPresent()) collected.emplace_back(value, j);
    return true;
  });
  if (collected.size() < 2) return 1;

  HString designation = field.name;
  if (field.options.length() == 1) designation += field.options;
  designation += qualifiers.includes(",") ? "::[" + qualifiers + "]" : "::" + qualifiers;
  HString combination;
  for (const HString& word : codeWords) {
    if (!combination.isEmpty()) combination += ",";
    combination += word;
  }
  const HString notCombined =
      getErrorMessage("kytswift", notTheCombination, {designation, combination});
  if (collected.size() != codeWords.size()) {
    errorText_ = notCombined;
    return 0;
  }
  for (const auto& [value, occurrence] : collected) {
    if (contains(codeWords, value)) continue;
    errorText_ = notCombined;
    result_ = working_;
    result_.setDataArea(lineNumber(lines[2]));
    result_.setSubfield(lines[3]);
    result_.RSLevel().add(occurrence);
    return 0;
  }
  for (const HString& word : codeWords) {
    if (std::any_of(collected.begin(), collected.end(),
                    [&](const auto& c) { return c.first == word; }))
      continue;
    errorText_ = notCombined;
    return 0;
  }
  return 1;
}
