// The flat working-storage functions: the rules working storage in the caller's memory or in
// the workstation's shared rules section, arguments passed on unchanged.
#include <kytproc/KytMPAPI.h>

#include "FlatCall.h"

#include <kytproc/KytAPIWorkingStorage.h>

#include <limits>

using namespace kytmpapi;

namespace {

HString textOf(const char* text) { return text ? HString(text) : HString(); }

} // namespace

int32_t KytMPAPIGetLengthOfWorkingStorage(const char* rulesFilePath) {
  try {
    unsigned long length = KytAPIWorkingStorage::getLengthOfWorkingStorage(textOf(rulesFilePath));
    // A size the result cannot hold would be a block too small for the file.
    if (length > static_cast<unsigned long>(std::numeric_limits<int32_t>::max())) return 0;
    return static_cast<int32_t>(length);
  } catch (...) {
    return 0;
  }
}

int32_t KytMPAPIInitializeWorkingStorage(void* address, int32_t length, const char* directory,
                                         const char* unused, const char* fileName, char* errorText,
                                         uint32_t errorLength) {
  return withErrorBuffer(errorText, errorLength, [&](HString& error) {
    return KytAPIWorkingStorage::initializeWorkingStorage(address, length, textOf(directory),
                                                          textOf(unused), textOf(fileName), error);
  });
}

int32_t KytMPAPITerminateWorkingStorage(void* address, char* errorText, uint32_t errorLength) {
  return withErrorBuffer(errorText, errorLength, [&](HString& error) {
    return KytAPIWorkingStorage::terminateWorkingStorage(address, error);
  });
}

int32_t KytMPAPIInitializeWorkingStorageInSharedMemory(const char* directory, const char* fileName,
                                                       void** address, char* errorText,
                                                       uint32_t errorLength) {
  int32_t result = withErrorBuffer(errorText, errorLength, [&](HString& error) {
    require(address != nullptr, "KytMPAPIInitializeWorkingStorageInSharedMemory");
    return KytAPIWorkingStorage::initializeWorkingStorageInSharedMemory(
        textOf(directory), textOf(fileName), address, error);
  });
  // No address of a section that failed, whatever failed.
  if (result != 1 && address) *address = nullptr;
  return result;
}

int32_t KytMPAPITerminateWorkingStorageInSharedMemory(void* address, char* errorText,
                                                      uint32_t errorLength) {
  return withErrorBuffer(errorText, errorLength, [&](HString& error) {
    return KytAPIWorkingStorage::terminateWorkingStorageInSharedMemory(address, error);
  });
}
