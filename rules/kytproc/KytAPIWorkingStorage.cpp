// The working storage operations: in the caller's block or in the shared rules section.
#include <kytproc/KytAPIProcessingAccess.h>
#include <kytproc/KytAPISharedRulesSection.h>
#include <kytproc/KytAPIWorkingStorage.h>

#include "WorkingStorageErrors.h"

#include <kytcore/KytAPIException.h>
#include <kytdata/KytMAPI.h>
#include <kytprim/Environment.h>

#include <winsys/FileMapping.h>

#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

KytAPISharedRulesSection* KytAPIWorkingStorage::iSharedMemoryHandle = nullptr;

namespace {

// Sections replaced by a second initialise without terminate: open until the process ends.
std::vector<KytAPISharedRulesSection*>& replacedSections() {
  static auto* sections = new std::vector<KytAPISharedRulesSection*>;
  return *sections;
}

} // namespace

int KytAPIWorkingStorage::initializeWorkingStorageInSharedMemory(const HString& directory,
                                                                 const HString& fileName,
                                                                 void** address, HString& error) {
  if (!address) {
    error = kytmpap::text(kytmpap::sectionInvalidParameter);
    return 0;
  }
  // Whatever fails, the caller is not left with the address of a view that is gone.
  *address = nullptr;
  auto section = std::make_unique<KytAPISharedRulesSection>();
  if (!section->open(directory, fileName, error)) return 0;
  if (iSharedMemoryHandle) replacedSections().push_back(iSharedMemoryHandle);
  iSharedMemoryHandle = section.release();
  *address = iSharedMemoryHandle->address();
  return 1;
}

int KytAPIWorkingStorage::terminateWorkingStorageInSharedMemory(void* address, HString& error) {
  // Handles read their rules straight from the view: it stays while one of them lives.
  if (int handles = address ? liveProcessingObjects().countOnStorage(address) : 0) {
    error = kytmpap::text(kytmpap::sectionStillUsed, {HString(std::to_string(handles))});
    return 0;
  }
  try {
    winsys::unmapViewOfFile(address);
    // Nothing may be allocated into a view that is gone.
    SEnvironment arena;
    if (address && arena.startOfSharedMemory() == address) arena.clear();
    if (iSharedMemoryHandle) {
      if (iSharedMemoryHandle->address() == address) iSharedMemoryHandle->forgetView();
      delete iSharedMemoryHandle;
      iSharedMemoryHandle = nullptr;
    }
    return 1;
  } catch (...) {
    kytmpap::raise(kytmpap::sectionEndFailed);
  }
}

int KytAPIWorkingStorage::initializeWorkingStorage(void* start, long length,
                                                   const HString& directory, const HString& unused,
                                                   const HString& fileName, HString& error) {
  // A block too small fails deep in the load: the caller is told the size it must have.
  const HString path = rulesFilePath(directory, fileName);
  const unsigned long needed = getLengthOfWorkingStorage(path);
  if (needed != 0 && (length < 0 || static_cast<unsigned long>(length) < needed)) {
    error = kytmpap::text(kytmpap::storageTooSmall, {path, HString(needed), HString(length)});
    return 0;
  }
  try {
    return KytMAPI::initializeWorkingStorage(start, length, directory, unused, fileName, error);
  } catch (...) {
    kytmpap::raise(kytmpap::loadIntoBlockFailed);
  }
}

int KytAPIWorkingStorage::terminateWorkingStorage(void* start, HString& error) {
  try {
    return KytMAPI::terminateWorkingStorage(start, error);
  } catch (...) {
    kytmpap::raise(kytmpap::endOfBlockFailed);
  }
}

unsigned long KytAPIWorkingStorage::getLengthOfWorkingStorage(HString path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  // A directory opens for reading on Linux, but holds no rules.
  struct stat st;
  bool file = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  ::close(fd);
  if (!file) return 0;
  return static_cast<unsigned long>(st.st_size) + 16 + 40;
}
