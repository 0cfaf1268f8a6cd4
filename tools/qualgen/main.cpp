// kyt-qualgen SOURCE... -n NAME -o FILE: the qualifier sources to one C++ source of the table
// set NAME. A fault names the file, line and column; nothing is written then.
#include "QualifierSources.h"
#include "TableSetWriter.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>

namespace {

int usage() {
  std::cerr << "usage: kyt-qualgen SOURCE... -n NAME -o FILE\n";
  return 2;
}

// Through a file beside it, so that a build never compiles half a source.
bool writeFile(const std::string& path, const std::string& text) {
  std::string part = path + ".part";
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) return false;
  }
  return std::rename(part.c_str(), path.c_str()) == 0;
}

} // namespace

int main(int argc, char** argv) {
  std::vector<std::string> sources;
  std::string name;
  std::string output;
  for (int i = 1; i < argc; ++i) {
    bool isName = std::strcmp(argv[i], "-n") == 0;
    if (isName || std::strcmp(argv[i], "-o") == 0) {
      if (++i == argc) return usage();
      (isName ? name : output) = argv[i];
      continue;
    }
    sources.emplace_back(argv[i]);
  }
  if (sources.empty() || name.empty() || output.empty()) return usage();
  try {
    std::string text =
        qualgen::writeTableSet(qualgen::readQualifierSources(tablegen::loadSources(sources)), name);
    if (!writeFile(output, text)) {
      std::cerr << "kyt-qualgen: cannot write " << output << "\n";
      return 1;
    }
  } catch (const tablegen::SourceError& e) {
    std::cerr << e.what() << "\n";
    return 1;
  } catch (const std::exception& e) {
    std::cerr << "kyt-qualgen: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
