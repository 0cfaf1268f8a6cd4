// The subfield network rules of the sample field catalogue, compiled from the sample table
// sources and loaded into a rule arena of their own, to read a field's line into its subfields and
// write it back. The arena and the links of the rules libraries are process-wide: one instance at
// a time.
#pragma once

#include <map>
#include <memory>
#include <string>

namespace testkit::corpus {

class SampleFieldRules {
public:
  // The sources in <sourceDir>/sample/tables; loaded() tells whether they compiled and loaded.
  explicit SampleFieldRules(const std::string& sourceDir);
  ~SampleFieldRules();
  SampleFieldRules(const SampleFieldRules&) = delete;
  SampleFieldRules& operator=(const SampleFieldRules&) = delete;

  bool loaded() const;
  const std::string& error() const;

  // Data area 1 of the field (its first line, without the tag) read into its subfields and written
  // back into back. False with error set when the rules refuse it or leave text unread; values
  // holds every subfield with data, by number.
  bool roundTripFirstLine(const std::string& field, const std::string& option,
                          const std::string& line, std::map<int, std::string>& values,
                          std::string& back, std::string& error) const;

private:
  struct State;
  std::unique_ptr<State> state_;
};

} // namespace testkit::corpus
