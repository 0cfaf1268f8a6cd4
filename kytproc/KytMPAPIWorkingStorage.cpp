// The flat working-storage functions: the rules working storage in the caller's memory or in
// the workstation's shared rules section, arguments passed on unchanged.
#include <kytproc/KytMPAPI.h>

#include "FlatCall.h"
#include "MessageProcessingErrors.h"

#include <kytdata/KytMAPI.h>

#include <sys/stat.h>

using namespace kytmpapi;

namespace {

// Turns a null argument into an empty string, so the flat functions accept null for their texts.
HString textOf(const char* text) { return text ? HString(text) : HString(); }

} // namespace

int32_t KytMPAPIGetLengthOfWorkingStorage(const char* rulesFilePath) {
  struct stat file {};
  // A null path, a path that cannot be examined and anything but a regular file, such as a
  // directory, all give 0, which no existing file can give, since even an empty one yields 56.
  if (!rulesFilePath || ::stat(rulesFilePath, &file) != 0 || !S_ISREG(file.st_mode)) return 0;
  // The storage needs 56 bytes beyond the file's own size: a file of 1000 bytes gives 1056.
  return static_cast<int32_t>(file.st_size + 56);
}

int32_t KytMPAPIInitializeWorkingStorage(void* address, int32_t length, const char* directory,
                                         const char* unused, const char* fileName,
                                         char* errorText, uint32_t errorLength) {
  return withErrorBuffer(errorText, errorLength, [&](HString& error) {
    // Address and length go on as they are; only the three texts are converted.
    return KytMAPI::initializeWorkingStorage(address, length, textOf(directory), textOf(unused),
                                             textOf(fileName), error);
  });
}

int32_t KytMPAPITerminateWorkingStorage(void* address, char* errorText, uint32_t errorLength) {
  return withErrorBuffer(errorText, errorLength, [&](HString& error) {
    return KytMAPI::terminateWorkingStorage(address, error);
  });
}

int32_t KytMPAPIInitializeWorkingStorageInSharedMemory(const char*, const char*, void** address,
                                                       char* errorText, uint32_t errorLength) {
  // Cleared before the failure is reported, so the caller is not left with an old pointer that
  // looks like storage. A null address is accepted.
  if (address) *address = nullptr;
  return withErrorBuffer(errorText, errorLength, [&](HString& error) {
    error = kytmpap::text(1015);
    return 0;
  });
}

int32_t KytMPAPITerminateWorkingStorageInSharedMemory(void*, char* errorText,
                                                      uint32_t errorLength) {
  return withErrorBuffer(errorText, errorLength, [&](HString& error) {
    // Fails like its counterpart above, with its own message; the address is ignored and nothing
    // is released.
    error = kytmpap::text(1016);
    return 0;
  });
}
