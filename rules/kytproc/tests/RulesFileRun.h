// A rules file through what a batch program does with it: loaded into a block of its own, then
// a message mapped from network text and checked through the flat functions. Shared by the
// damaged-file test and the fuzz target over the rules file.
#pragma once

#include <string>

namespace rulesfilerun {

struct Outcome {
  bool loaded = false;
  bool mapped = false;
  // The text of the step that refused (the load or the mapping); empty when none did.
  std::string refusal;
  // A step that failed without a text; empty when every failure said why.
  std::string silentFailure;
  // After a mapping: the message mapped back to network text (empty when that failed), and
  // whether the check passed.
  std::string mappedBack;
  bool checkPassed = false;
};

// Loads directory/fileName, then maps networkText into a new handle's body and checks it.
Outcome run(const std::string& directory, const std::string& fileName,
            const std::string& networkText);

} // namespace rulesfilerun
