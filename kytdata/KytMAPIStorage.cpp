// Loading a rules file into a working storage: header, an unused root, then the whole file.
#include <kytdata/KytMAPI.h>
#include <kytdata/MessageProcessing.h>

#include "RulesTexts.h"

#include <kytprim/Literals.h>
#include <kytprim/RuleText.h>

#include <halden/HException.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

struct FileCloser {
  // Called for an open file only: unique_ptr skips its deleter when fopen has returned null.
  void operator()(std::FILE* f) const { std::fclose(f); }
};

constexpr char readError[] = "KYTMAPI Programming Error : error reading file";

// The root of an image and its signature bytes lie inside the image.
bool imageHoldsRules(const char* image, std::size_t length) {
  // Must come first, since the lines below read members of the root, which a shorter image would
  // not hold.
  if (length < sizeof(CRules)) return false;
  const auto* root = reinterpret_cast<const CRules*>(image);
  const CBuffer& signature = root->signatureBuffer();
  // A negative length would turn into a huge number in the cast below, and bytes kept on a heap do
  // not belong to the image.
  if (signature.length() < 0 || signature.isHeapString()) return false;
  // An empty signature has no bytes to locate, so its pointer is not examined.
  if (signature.length() == 0) return true;
  const char* bytes = signature.data();
  // The start is tested before the subtraction, which would otherwise go negative and pass as a
  // huge size. In an image of 1000 bytes, a signature at offset 990 may have 10 bytes but not 11.
  return bytes >= image && bytes <= image + length &&
         std::size_t(signature.length()) <= std::size_t(image + length - bytes);
}

} // namespace

// Adds a separator only where one is needed: rules and a.dat give rules/a.dat, and so does rules/
// with a.dat. An empty directory gives a.dat alone, not a path from the root.
HString rulesFilePath(const HString& directory, const HString& fileName) {
  if (directory.isEmpty() || directory.endsWith("/") || directory.endsWith("\\"))
    return directory + fileName;
  return directory + "/" + fileName;
}

int KytMAPI::initializeWorkingStorage(void* start, long length, const HString& directory,
                                      const HString&, const HString& fileName, HString& error) {
  // A negative length becomes 0 instead of a huge unsigned size.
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
    // Created before the file's bytes take their space, because rulesOf reads the working storage
    // as a CMessageProcessing.
    header = new CMessageProcessing;
  } catch (const HException& e) {
    return fail(HString(e.what()));
  }
  // Stays -1 if seeking to the end fails, so one test covers that and a failing ftell. The second
  // seek returns to the start for the read.
  long fileLength = -1;
  if (std::fseek(file.get(), 0, SEEK_END) == 0) fileLength = std::ftell(file.get());
  if (fileLength < 0 || std::fseek(file.get(), 0, SEEK_SET) != 0) return fail(readError);
  char* bytes = nullptr;
  try {
    bytes = static_cast<char*>(arena.allocate(std::size_t(fileLength)));
  } catch (...) {
    // Same cleanup as in fail, but the exception goes on to the caller and error is not set.
    header->setRules(nullptr);
    SEnvironment().clear();
    throw;
  }
  if (std::fread(bytes, 1, std::size_t(fileLength), file.get()) != std::size_t(fileLength))
    return fail(readError);
  file.reset();
  std::size_t size = std::size_t(fileLength);
  // The size is tested first, so the comparison does not run past the end of a short file.
  if (size < dumpedRulesHeaderLength || std::memcmp(bytes, dumpedRulesMarker, 17) != 0)
    return fail(getErrorMessage("kytmp", kytmp::rulesFileUnreadable, {path}));
  // The level is the five characters at offsets 17 to 21, right after the marker. Another level is
  // refused, because the image is used as it stands and not converted.
  HString level(bytes + 17, 5);
  if (readDecimal(level, 1, 5) != tableFormatLevel)
    return fail(getErrorMessage("kytmp", kytmp::rulesFileLevel, {path, HString(tableFormatLevel)}));
  // A file too short for a whole root, or whose signature leads outside it, holds no rules.
  if (!imageHoldsRules(bytes + dumpedRulesHeaderLength, size - dumpedRulesHeaderLength))
    return fail(getErrorMessage("kytmp", kytmp::rulesFileUnreadable, {path}));
  // The rules are used in place, not copied, so they are valid only as long as the working storage
  // is.
  header->setRules(reinterpret_cast<CRules*>(bytes + dumpedRulesHeaderLength));
  // Recorded last, after the file's bytes have been allocated, and only when loading has
  // succeeded.
  header->arenaRecord() = arena;
  return 1;
}

// Releases nothing and reports success without touching the error text; the block remains the
// caller's.
int KytMAPI::terminateWorkingStorage(void*, HString&) { return 1; }
