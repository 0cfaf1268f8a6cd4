#include <testkit/CompiledRules.h>

#include <kytdata/MessageProcessing.h>

#include <kytprim/Environment.h>
#include <kytprim/SortedData.h>

#include "Compiler.h"
#include "Source.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

using namespace tablegen;

namespace testkit {

CompiledRules::CompiledRules(const std::vector<std::string>& sampleTables, const std::string& own,
                             std::size_t size)
    : block_(size) {
  const char* source = std::getenv("KYT_TEST_SOURCE_DIR");
  std::vector<std::string> files;
  for (const std::string& f : sampleTables)
    files.push_back((std::filesystem::path(source ? source : ".") / "sample/tables" / f).string());
  ErrorGroups groups;
  try {
    std::vector<SourceDocument> documents = loadSources(files);
    for (SourceDocument& d : parseSource(own, "test.yaml")) documents.push_back(std::move(d));
    for (const CompiledTable& t : compileTables(documents))
      std::ofstream(tables_.file(t.fileName), std::ios::binary) << t.text.std();
    groups = errorGroupsOf(documents);
  } catch (const std::exception& fault) {
    error_ = fault.what();
    return;
  }

  SEnvironment arena(block_.data(), block_.size());
  auto* header = new CMessageProcessing;
  std::ifstream in(tables_.file("RULESAPP.ADT"), std::ios::binary);
  HString table(std::string(std::istreambuf_iterator<char>(in), {}));
  HString directory(tables_.path().string());
  HString error;
  DSortedDataList exits, overrides, usage, fieldUnused, codewordUnused, defaultUnused,
      characterSetUnused;
  const int generated = header->generateMessageProcessingStorage(
      table, directory, directory + "/RULESAPP.ADT", error, &groups.names, &groups.files, &exits,
      &overrides, &usage, &fieldUnused, &codewordUnused, &defaultUnused, &characterSetUnused);
  header->arenaRecord() = arena;
  if (generated != 1) {
    error_ = error.std().empty() ? "the rules storage was not generated" : error.std();
    return;
  }
  header_ = header;
}

CompiledRules::~CompiledRules() { SEnvironment().clear(); }

} // namespace testkit
