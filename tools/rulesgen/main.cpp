// kyt-rulesgen: generates the rules storage from an application list table and its tables
// directory through the system's own generation, writes the rules file, prints the reports the
// generation filled and the tables signature. Exit 1 with the generation's text when it fails.
#include <kytdata/MessageProcessing.h>

#include <kytprim/Environment.h>
#include <kytprim/SortedData.h>

#include <halden/HException.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr std::size_t arenaSize = std::size_t(1) << 26;

int usage() {
  std::cerr << "usage: kyt-rulesgen APPLICATION-LIST-FILE TABLES-DIRECTORY RULES-FILE\n";
  return 2;
}

void printReport(const char* title, const DSortedDataList& report) {
  if (report.begin() == report.end()) return;
  std::cout << title << ":\n";
  for (const DSortedData& line : report) {
    std::cout << " ";
    for (const HString* s : {&line.key1(), &line.key2(), &line.key3(), &line.data1(), &line.data2(),
                             &line.data3(), &line.data4()})
      if (!s->isEmpty()) std::cout << ' ' << s->std();
    std::cout << '\n';
  }
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 4) return usage();
  const std::string applicationFile = argv[1];
  std::string directory = argv[2];
  while (directory.size() > 1 && directory.back() == '/') directory.pop_back();
  const std::string output = argv[3];

  std::ifstream in(applicationFile, std::ios::binary);
  if (!in) {
    std::cerr << "kyt-rulesgen: " << applicationFile << ": cannot be opened for reading\n";
    return 1;
  }
  std::string first;
  std::getline(in, first);
  HString table(first);

  std::vector<char> block(arenaSize);
  DSortedDataList exits, overrides, usage, fieldUnused, codewordUnused, defaultUnused,
      characterSetUnused;
  HString error;
  HString dump;
  try {
    SEnvironment arena(block.data(), block.size());
    auto* header = new CMessageProcessing;
    // Code word tables and default settings have no root lists yet: their reports stay empty.
    if (!header->generateMessageProcessingStorage(
            table, HString(directory), HString(applicationFile), error, nullptr, nullptr, &exits,
            &overrides, &usage, &fieldUnused, &codewordUnused, &defaultUnused,
            &characterSetUnused)) {
      std::cerr << "kyt-rulesgen: "
                << (error.isEmpty() ? HString("a table was rejected") : error).std() << '\n';
      return 1;
    }
    header->arenaRecord() = arena;
    header->dumpRules(dump);
    std::cout << "signature: " << header->signature().std() << '\n';
  } catch (const HException& e) {
    std::cerr << "kyt-rulesgen: " << e.what() << '\n';
    return 1;
  }
  SEnvironment().clear();

  printReport("exits", exits);
  printReport("override error messages", overrides);
  printReport("code word usage", usage);
  printReport("unused fields", fieldUnused);
  printReport("unused code words", codewordUnused);
  printReport("unused defaults", defaultUnused);
  printReport("unused character sets", characterSetUnused);

  std::string temporary = output + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << dump.std();
    if (!out.flush()) {
      std::cerr << "kyt-rulesgen: " << output << ": cannot be written\n";
      std::remove(temporary.c_str());
      return 1;
    }
  }
  if (std::rename(temporary.c_str(), output.c_str()) != 0) {
    std::cerr << "kyt-rulesgen: " << output << ": cannot be written\n";
    std::remove(temporary.c_str());
    return 1;
  }
  std::cout << "rules file: " << output << " (" << dump.length() << " bytes)\n";
  return 0;
}
