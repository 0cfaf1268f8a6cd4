// Loading a compiled set through the definition readers, in a directory of its own, with the
// neighbouring services the readers ask for pointed at what the set itself holds.
#include "Compiler.h"

#include <kytcheck/CodeWordTable.h>

#include <kytdefs/FieldCategoryList.h>
#include <kytdefs/MessageList.h>

#include <kytprim/CharacterSetCategory.h>
#include <kytprim/ClientRules.h>
#include <kytprim/Environment.h>
#include <kytprim/RuleText.h>
#include <kytprim/SortedData.h>

#include <halden/HException.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace tablegen {

namespace {

CCharacterSetCategoryList* loadedCharacterSets = nullptr;
CFieldCategoryList* loadedFieldCategories = nullptr;

HString stem(const std::string& fileName, const char* extension) {
  if (!HString(fileName).endsWith(extension)) return HString();
  return HString(fileName.substr(0, fileName.size() - 4));
}

// A private directory that is removed with everything in it.
struct ScratchDirectory {
  ScratchDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kyt-tablegen-XXXXXX").string();
    if (::mkdtemp(pattern.data())) path = pattern;
  }
  ~ScratchDirectory() {
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
  }
  std::string path;
};

HString loadAll(const std::vector<CompiledTable>& tables, const std::string& directory,
                ErrorGroups groups) {
  std::vector<char> block(1 << 25);
  SEnvironment arena(block.data(), block.size());
  DSortedDataList exits, overrides, usage, fieldUnused, codewordUnused, defaultUnused,
      characterSetUnused;
  DClientRules rules(HString(directory), &groups.names, &groups.files, &exits, &overrides, &usage,
                     &fieldUnused, &codewordUnused, &defaultUnused, &characterSetUnused, nullptr);
  HString error;
  // The character set categories of the set, as an application list names them.
  std::vector<HString> charsets, fieldTables, messageTables;
  for (const CompiledTable& t : tables) {
    if (HString s = stem(t.fileName, ".CST"); !s.isEmpty()) charsets.push_back(s);
    if (HString s = stem(t.fileName, ".FDT"); !s.isEmpty()) fieldTables.push_back(s);
    if (HString s = stem(t.fileName, ".MDT"); !s.isEmpty()) messageTables.push_back(s);
  }
  HString categoryRecord = dumpInteger(0) + "015" + dumpInteger(static_cast<int>(charsets.size()));
  for (const HString& c : charsets) categoryRecord += dumpLLString(c);
  int position = 1;
  loadedCharacterSets = new CCharacterSetCategoryList;
  if (!loadedCharacterSets->extractData(categoryRecord, position, error, rules)) return error;
  loadedFieldCategories = new CFieldCategoryList;
  rules.setCharacterSetCategories(loadedCharacterSets);
  rules.setFieldCategories(loadedFieldCategories);
  rules.setCodeWordCategories(new CCodeWordTableCategoryList);
  for (const HString& f : fieldTables) {
    rules.setFieldCategory(f);
    if (!loadedFieldCategories->loadTable(f, error, rules)) return f + ".FDT: " + error;
  }
  // Message layouts name their field tables; without one in the set they are not loaded here.
  if (!fieldTables.empty()) {
    auto* messages = new CMessageCategoryList;
    for (const HString& m : messageTables)
      if (!messages->loadTable(m, error, rules)) return m + ".MDT: " + error;
  }
  return HString();
}

} // namespace

HString readBackThroughReaders(const std::vector<CompiledTable>& tables,
                               const ErrorGroups& groups) {
  ScratchDirectory scratch;
  if (scratch.path.empty()) return "no scratch directory for the check";
  for (const CompiledTable& t : tables)
    std::ofstream(std::filesystem::path(scratch.path) / t.fileName, std::ios::binary)
        << t.text.std();
  HString error;
  try {
    error = loadAll(tables, scratch.path, groups);
  } catch (const HException& e) {
    error = e.what();
  }
  return error;
}

} // namespace tablegen
