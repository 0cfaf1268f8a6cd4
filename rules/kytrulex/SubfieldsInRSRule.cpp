// One subfield of a field over the occurrences of its repeatable sequence, optionally within
// every occurrence of an outer one: all equal, all different, or one equal or one different
// pair, among the occurrences or against another field in the same occurrence or outside.
#include "ControlDataLines.h"
#include "CrossFieldCheck.h"

#include <kytprim/KytAPIMessageManipulationReport.h>

#include <optional>
#include <vector>

namespace {

// The other field of the reference form "(name-position-dataArea-subfield-CU)" or "...-EX)".
struct OtherField {
  HString name;
  int position = 0;
  int dataArea = 0;
  HString subfield;
  bool outside = false;
};

enum class Form { list, reference, invalid };

Form selectionForm(const HString& line, OtherField& other) {
  const std::string& s = line.std();
  if (s.size() < 2 || s.front() != '(' || s.back() != ')') return Form::list;
  std::size_t dash[4];
  std::size_t from = 1;
  for (std::size_t& d : dash) {
    d = s.find('-', from);
    if (d == std::string::npos) return Form::invalid;
    from = d + 1;
  }
  const HString position(s.substr(dash[0] + 1, dash[1] - dash[0] - 1));
  const HString dataArea(s.substr(dash[1] + 1, dash[2] - dash[1] - 1));
  const std::string ending = s.substr(dash[3]);
  if (!isNumberLine(position) || !isNumberLine(dataArea) || (ending != "-CU)" && ending != "-EX)"))
    return Form::invalid;
  other.name = s.substr(1, dash[0] - 1);
  other.position = lineNumber(position);
  other.dataArea = lineNumber(dataArea);
  other.subfield = s.substr(dash[2] + 1, dash[3] - dash[2] - 1);
  other.outside = ending == "-EX)";
  return Form::reference;
}

// Whether the words of the value stand together among the words of the list; an empty value is
// no word of it.
bool isPhraseOf(const HString& value, const std::vector<HString>& list) {
  const std::vector<HString> words = blankWords(value);
  if (words.empty() || words.size() > list.size()) return false;
  for (std::size_t at = 0; at + words.size() <= list.size(); ++at) {
    std::size_t k = 0;
    while (k < words.size() && list[at + k] == words[k]) ++k;
    if (k == words.size()) return true;
  }
  return false;
}

} // namespace

// Lines: the field (with its letter options after a "-"), its position, data area and subfield,
// the selection (the other field's reference form, "*" for every occurrence, or the words one of
// which the first subfield must hold), EQUAL or DIFFERENT with ANY for a single pair, and
// optionally "RS" and the number of the outer sequence.
int DXCrossFieldCheck::checkSubfieldsInRS() {
  const std::vector<HString>& lines = controlLines();
  // Counted before any line is looked at.
  if (lines.size() < 6 || lines.size() > 7) rejectParameters();
  const FieldWithOptions field = fieldWithOptions(lines[0]);
  OtherField other;
  const Form form = selectionForm(lines[4], other);
  if (form == Form::invalid) rejectParameters();
  const std::vector<HString> words = blankWords(lines[5]);
  HString comparisonWord = lines[5];
  bool any = false;
  if (words.size() >= 2) {
    comparisonWord = words[0];
    // The quantifier is the rest of the line from the second word on, blanks and all.
    const std::string& s = lines[5].std();
    const std::size_t second = s.find_first_not_of(' ', s.find(words[0].std()) + words[0].length());
    any = s.substr(second) == "ANY";
  }
  const bool equal = comparisonWord == "EQUAL";
  if (!equal && !(comparisonWord == "DIFFERENT")) rejectParameters();
  if (!isNumberLine(lines[1]) || !isNumberLine(lines[2])) rejectParameters();
  int outerRS = 0;
  if (lines.size() == 7) {
    const std::optional<int> rs = rsDesignation(lines[6]);
    if (!rs) rejectParameters();
    outerRS = *rs;
  }

  KytAPIMessageManipulationReport reportA;
  KytAPIMessageManipulationReport reportB;
  HString otherValue;
  KytAPIFieldReference otherReference;
  if (form == Form::reference) {
    otherReference.setName(other.name);
    otherReference.setPosition(other.position);
    otherReference.setDataArea(other.dataArea);
    otherReference.setSubfield(other.subfield);
    if (other.outside) readAt(otherReference, reportB, otherValue);
  }
  int outer = 1;
  if (outerRS) outer = enclosingOccurrences(outerRS, reportA);

  const std::vector<HString> listWords = blankWords(lines[4]);
  const bool everyOccurrence = lines[4] == "*";
  std::vector<HString> collected;
  // 1 or 0 when the pair decides the rule, -1 when it goes on.
  const auto decide = [&](const HString& a, const HString& b) {
    const bool same = a == b;
    if (any) return same == equal ? 1 : -1;
    return same == equal ? -1 : 0;
  };
  int decided = -1;
  for (int i = 1; i <= outer && decided < 0; ++i) {
    if (outerRS) working_.RSLevel().add(i);
    aimWorking(field.name, lineNumber(lines[1]), lineNumber(lines[2]), lines[3]);
    walkOccurrences(reportA, [&](int) {
      result_ = working_;
      if (!hasOneOfTheOptions(field.options, reportA)) return true;
      HString value;
      HString first;
      working_.setSubfield("1");
      readAt(working_, reportA, first);
      working_.setSubfield(lines[3]);
      if (lines[3] == "1")
        value = first;
      else
        readAt(working_, reportA, value);
      if (form == Form::reference && !other.outside) {
        KytAPIFieldReference same(working_);
        same.setName(other.name);
        same.setPosition(other.position);
        same.setDataArea(other.dataArea);
        same.setSubfield(other.subfield);
        readAt(same, reportB, otherValue);
      }
      if (form == Form::reference && reportA.subfieldPresent() && reportB.subfieldPresent()) {
        decided = decide(value, otherValue);
        return decided < 0;
      }
      if (!everyOccurrence && !isPhraseOf(first, listWords)) return true;
      for (const HString& earlier : collected)
        if ((decided = decide(value, earlier)) >= 0) return false;
      collected.push_back(value);
      return true;
    });
    if (outerRS) working_.RSLevel().removeLast();
  }
  if (decided >= 0) return decided;
  return any ? 0 : 1;
}
