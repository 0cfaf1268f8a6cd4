// The command line reader over any arguments: the input's lines are the arguments.
#include <kytmain/KytMainOptions.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Splits the input at newlines into arguments and parses them, then passes the resulting program
// name through programNameOf again; nothing is put into effect.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Starting with one empty string gives empty input an argc of 1.
  std::vector<std::string> arguments(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == '\n')
      arguments.emplace_back();
    else
      arguments.back().push_back(static_cast<char>(data[i]));
  }
  std::vector<const char*> argv;
  for (const std::string& a : arguments)
    argv.push_back(a.c_str());
  kytmain::Options options = kytmain::parseOptions(static_cast<int>(argv.size()), argv.data());
  (void)kytmain::programNameOf(options.programName);
  return 0;
}
