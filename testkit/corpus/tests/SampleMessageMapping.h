// The sample installation's rules file as the build generates it, for whole messages: network
// text into a new message of its type and back.
#pragma once

#include <memory>
#include <string>

namespace testkit::corpus {

class SampleMessageMapping {
public:
  SampleMessageMapping();
  ~SampleMessageMapping();
  // Why the rules file could not be loaded; empty when it was.
  const std::string& loadError() const { return loadError_; }
  // "" when the text maps into a new message of the type and comes back byte for byte, else
  // what went wrong.
  std::string roundTrip(const std::string& type, const std::string& text);

private:
  struct State;
  std::unique_ptr<State> state_;
  std::string loadError_;
};

} // namespace testkit::corpus
