// A processing object for the message rules: values by address with their occurrences, letter
// options, counts of repeatable sequences, the part's category and type, and reads that fail;
// a read reports the subfield present when it finds a value, and the occurrences of the field's
// innermost sequence.
#pragma once

#include "RuleExitFixture.h"

#include <kytprim/KytAPIMPMessageError.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace rulex_test {

// Its reads and queries are its own; the rest answers as the recording processing object does.
class MessageRuleProcessing : public RecordingProcessing {
public:
  // "SW32 1 2" (name, position, subfield; data area 1) and the occurrences "1,2" (empty for none).
  void put(const std::string& item, const std::string& occurrences, const HString& value) {
    values[key(item, occurrences)] = value;
    std::size_t last = occurrences.rfind(',');
    const std::string outer = last == std::string::npos ? "" : occurrences.substr(0, last);
    const std::string field = item.substr(0, item.rfind(' '));
    int& count = fieldOccurrences[field + " [" + outer + "]"];
    if (!occurrences.empty())
      count =
          std::max(count, std::stoi(occurrences.substr(last == std::string::npos ? 0 : last + 1)));
  }
  // The letter option of "SW32 1" at the occurrences.
  void putOption(const std::string& field, const std::string& occurrences, const HString& letter) {
    letters[field + " [" + occurrences + "]"] = letter;
  }
  // The occurrences of repeatable sequence rs within the enclosing occurrences ("2"; "" at the
  // top).
  void putSequence(int rs, const std::string& enclosing, int count) {
    sequences[std::to_string(rs) + " [" + enclosing + "]"] = count;
  }

  int readMessageData(int& reasonCode, const HString& part, KytAPIFieldReference& reference,
                      KytAPIMessageManipulationReport& report, HString& data) override {
    const std::string name = reference.name().std();
    const std::string field = name + " " + std::to_string(reference.position());
    const std::string levels = levelsOf(reference.RSLevel());
    reads.push_back(part.std() + " " + field + (reference.option() ? " option" : "") + " " +
                    reference.subfield().std() + " [" + levels + "]");
    if (failing.count(field + " " + reference.subfield().std())) {
      reasonCode = 3;
      return 0;
    }
    if (name == "category" || name == "message") {
      data = name == "category" ? category : messageType;
      return 1;
    }
    const HSequence<int>& rs = reference.RSLevel();
    std::string outer;
    for (std::size_t i = 1; i < rs.numberOfElements(); ++i)
      outer += (outer.empty() ? "" : ",") + std::to_string(rs.elementAtPosition(i));
    auto count = fieldOccurrences.find(field + " [" + outer + "]");
    report.setNumberOfOccurrences(count == fieldOccurrences.end() ? 0 : count->second);
    if (reference.option() == 1) {
      auto letter = letters.find(field + " [" + levels + "]");
      if (letter != letters.end()) data = letter->second;
      return 1;
    }
    auto found = values.find(key(field + " " + reference.subfield().std(), levels));
    if (found != values.end()) {
      data = found->second;
      report.setSubfieldPresent(1);
    }
    return 1;
  }
  int queryMessageData(int& reasonCode, const HString&, KytAPIFieldReference& reference,
                       KytAPIMessageManipulationReport& report) const override {
    const HSequence<int>& rs = reference.RSLevel();
    if (reference.name() != "rs" || rs.isEmpty() || rs.lastElement() != 1) {
      reasonCode = 5;
      return 0;
    }
    std::string enclosing;
    for (std::size_t i = 1; i < rs.numberOfElements(); ++i)
      enclosing += (enclosing.empty() ? "" : ",") + std::to_string(rs.elementAtPosition(i));
    auto found = sequences.find(std::to_string(reference.position()) + " [" + enclosing + "]");
    if (found == sequences.end()) {
      reasonCode = 5;
      return 0;
    }
    report.setNumberOfOccurrences(found->second);
    return 1;
  }

  HString category = "SWIFTC1";
  HString messageType;
  std::map<std::string, HString> values;
  std::map<std::string, HString> letters;
  std::map<std::string, int> fieldOccurrences;
  std::map<std::string, int> sequences;
  // "SW30 1 1": its reads fail with return code 3.
  std::set<std::string> failing;

private:
  static std::string key(const std::string& item, const std::string& occurrences) {
    return item + " [" + occurrences + "]";
  }
  static std::string levelsOf(const HSequence<int>& rs) {
    std::string levels;
    for (int n : rs) levels += (levels.empty() ? "" : ",") + std::to_string(n);
    return levels;
  }
};

// "SW62 1 4 [] text" of each error, with " (shown)" when the field's name is shown.
inline std::vector<std::string> errorLines(const KytAPIMPMessageErrorList& errors) {
  std::vector<std::string> lines;
  for (const KytAPIMPMessageError& e : errors) {
    const KytAPIFieldReference r = e.fieldReference();
    std::string levels;
    for (int n : r.RSLevel()) levels += (levels.empty() ? "" : ",") + std::to_string(n);
    lines.push_back(r.name().std() + " " + std::to_string(r.position()) + " " + r.subfield().std() +
                    " [" + levels + "] " + e.errorMessage().std() +
                    (e.displayFieldReference() ? " (shown)" : ""));
  }
  return lines;
}

} // namespace rulex_test
