// kyt-tablegen SOURCE... -o DIR: compiles table sources into the one-line definition tables.
#include "Compiler.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace {

int usage() {
  std::cerr << "usage: kyt-tablegen SOURCE... -o DIR\n";
  return 2;
}

} // namespace

int main(int argc, char** argv) {
  std::vector<std::string> sources;
  std::string directory;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "-o") == 0) {
      // An "-o" at the end of the command line names no directory and gets the usage text. The
      // increment also steps over the directory, so that it is not taken for a source. When "-o"
      // comes twice, the last one counts.
      if (++i == argc) return usage();
      directory = argv[i];
      continue;
    }
    sources.emplace_back(argv[i]);
  }
  if (sources.empty() || directory.empty()) return usage();
  try {
    std::vector<tablegen::SourceDocument> documents = tablegen::loadSources(sources);
    tablegen::requireSources(documents);
    std::vector<tablegen::CompiledTable> tables = tablegen::compileTables(documents);
    // Each table is read back alone, then all of them together, before the directory is made, so a
    // refused table stops the run with nothing written.
    for (const tablegen::CompiledTable& t : tables) {
      HString error = tablegen::readBack(t);
      if (!error.isEmpty()) {
        std::cerr << "kyt-tablegen: " << t.fileName << " does not load: " << error.std() << "\n";
        return 1;
      }
    }
    if (HString error =
            tablegen::readBackThroughReaders(tables, tablegen::errorGroupsOf(documents));
        !error.isEmpty()) {
      std::cerr << "kyt-tablegen: the tables do not load: " << error.std() << "\n";
      return 1;
    }
    std::filesystem::create_directories(directory);
    for (const tablegen::CompiledTable& t : tables) {
      std::filesystem::path path = std::filesystem::path(directory) / t.fileName;
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      out << t.text.std();
      // The flush brings a failed write to light while the path is at hand. A file that did not
      // open ends here too, since its stream has already failed.
      if (!out.flush()) {
        std::cerr << "kyt-tablegen: cannot write " << path.string() << "\n";
        return 1;
      }
    }
  } catch (const tablegen::SourceError& e) {
    // SourceError comes ahead of its base std::exception because its text already starts with
    // file, line and column.
    std::cerr << e.what() << "\n";
    return 1;
  } catch (const std::exception& e) {
    std::cerr << "kyt-tablegen: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
