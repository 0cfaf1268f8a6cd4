// kyt-rulesgen: generates the rules storage from an application list table and its tables
// directory through the system's own generation, writes the rules file, prints the reports the
// generation filled and the tables signature. Exit 1 with the generation's text when it fails.
#include <kytdata/MessageProcessing.h>

#include <kytprim/Environment.h>
#include <kytprim/SortedData.h>

#include <kytcore/TextCatalogue.h>

#include <halden/HException.h>
#include <halden/HSequence.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr std::size_t arenaSize = std::size_t(1) << 26;

int usage() {
  std::cerr << "usage: kyt-rulesgen [--error-group GROUP=TEXT-LIBRARY]... APPLICATION-LIST-FILE "
               "TABLES-DIRECTORY RULES-FILE\n";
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
  // The error groups that the tables' override errors name, each with the text library of its
  // texts.
  HSequence<HString> groups, groupFiles;
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a != "--error-group") {
      arguments.push_back(a);
      continue;
    }
    if (++i == argc) return usage();
    std::string pair = argv[i];
    std::size_t equals = pair.find('=');
    if (equals == 0 || equals == std::string::npos || equals + 1 == pair.size()) return usage();
    // A library that cannot be found now leaves every text of its group missing at check time.
    const std::string library = pair.substr(equals + 1);
    if (!TextCatalogue::find(library, {}).catalogue) {
      std::cerr << "kyt-rulesgen: --error-group " << pair << ": the text library " << library
                << " cannot be found: " << TextCatalogue::fileNameFor(library)
                << " was looked for along " << TextCatalogue::searchedPlaces({}) << '\n';
      return 1;
    }
    groups.add(HString(pair.substr(0, equals)));
    groupFiles.add(HString(library));
  }
  if (arguments.size() != 3) return usage();
  const std::string applicationFile = arguments[0];
  std::string directory = arguments[1];
  while (directory.size() > 1 && directory.back() == '/') directory.pop_back();
  const std::string output = arguments[2];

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
            table, HString(directory), HString(applicationFile), error, &groups, &groupFiles,
            &exits, &overrides, &usage, &fieldUnused, &codewordUnused, &defaultUnused,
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
