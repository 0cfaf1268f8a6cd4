// The message part facade. For now its class-level operations: loading a rules file into a
// caller's block and releasing it.
#pragma once

#include <halden/HString.h>
#include <kyt/Export.h>

class KYT_EXPORT KytMAPI {
public:
  // Reads the rules file directory + "/" + fileName into the block and leaves the rules storage
  // there: 1, or 0 with the text. The block must hold the file and 56 bytes more. On failure the
  // block's header holds no rules and the process arena no longer points into the block.
  static int initializeWorkingStorage(void* start, long length, const HString& directory,
                                      const HString& unused, const HString& fileName,
                                      HString& error);
  // The block belongs to its caller; nothing to release.
  static int terminateWorkingStorage(void* start, HString& error);
};

// The rules file path: the directory, a separator unless it is empty or ends with one, the name.
KYT_EXPORT HString rulesFilePath(const HString& directory, const HString& fileName);
