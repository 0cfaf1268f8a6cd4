// Loading a rules file into a working storage: header, an unused root, then the whole file.
#include <kytdata/KytMAPI.h>
#include <kytdata/MessageProcessing.h>
#include <kytdata/RulesImage.h>

#include "RulesTexts.h"

#include <kytprim/Literals.h>
#include <kytprim/RuleText.h>

#include <halden/HException.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

constexpr char readError[] = "KYTMAPI Programming Error : error reading file";

} // namespace

HString rulesFilePath(const HString& directory, const HString& fileName) {
  if (directory.isEmpty() || directory.endsWith("/") || directory.endsWith("\\"))
    return directory + fileName;
  return directory + "/" + fileName;
}

int KytMAPI::initializeWorkingStorage(void* start, long length, const HString& directory,
                                      const HString&, const HString& fileName, HString& error) {
  SEnvironment arena(start, length < 0 ? 0 : static_cast<unsigned long>(length));
  HString path = rulesFilePath(directory, fileName);
  CMessageProcessing* header = nullptr;
  // Whatever fails, no header is left pointing at rules and the arena not at the block.
  auto fail = [&](const HString& text) {
    error = text;
    if (header) header->setRules(nullptr);
    SEnvironment().clear();
    return 0;
  };
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.std().c_str(), "rb"));
  if (!file) return fail(getErrorMessage("kytmp", kytmp::rulesFileUnreadable, {path}));
  try {
    header = new CMessageProcessing;
  } catch (const HException& e) {
    return fail(HString(e.what()));
  }
  long fileLength = -1;
  if (std::fseek(file.get(), 0, SEEK_END) == 0) fileLength = std::ftell(file.get());
  if (fileLength < 0 || std::fseek(file.get(), 0, SEEK_SET) != 0) return fail(readError);
  char* bytes = nullptr;
  try {
    bytes = static_cast<char*>(arena.allocate(std::size_t(fileLength)));
  } catch (...) {
    header->setRules(nullptr);
    SEnvironment().clear();
    throw;
  }
  if (std::fread(bytes, 1, std::size_t(fileLength), file.get()) != std::size_t(fileLength))
    return fail(readError);
  file.reset();
  std::size_t size = std::size_t(fileLength);
  if (size < dumpedRulesHeaderLength || std::memcmp(bytes, dumpedRulesMarker, 17) != 0)
    return fail(getErrorMessage("kytmp", kytmp::rulesFileUnreadable, {path}));
  HString level(bytes + 17, 5);
  if (readDecimal(level, 1, 5) != tableFormatLevel)
    return fail(getErrorMessage("kytmp", kytmp::rulesFileLevel, {path, HString(tableFormatLevel)}));
  // A file too short for a whole root holds no rules.
  std::size_t imageLength = size - dumpedRulesHeaderLength;
  if (imageLength < sizeof(CRules))
    return fail(getErrorMessage("kytmp", kytmp::rulesFileUnreadable, {path}));
  // Everything the rules reach is checked once here, so that nothing maps over a damaged file.
  const auto* root = reinterpret_cast<const CRules*>(bytes + dumpedRulesHeaderLength);
  std::size_t badOffset = 0;
  if (!verifyRulesImage(*root, imageLength, badOffset))
    return fail(getErrorMessage(
        "kytmp", kytmp::rulesFileDamaged,
        {path, HString(std::to_string(badOffset + std::size_t(dumpedRulesHeaderLength)))}));
  header->setRules(reinterpret_cast<CRules*>(bytes + dumpedRulesHeaderLength));
  header->arenaRecord() = arena;
  return 1;
}

int KytMAPI::terminateWorkingStorage(void*, HString&) { return 1; }
