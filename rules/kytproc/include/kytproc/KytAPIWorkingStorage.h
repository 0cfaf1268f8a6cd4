// Where the rules working storage of message processing lives: in a block of the caller, or in
// the shared rules section of the workstation; and its tables signature. The processing object
// offers these as its own static operations and forwards its two signature operations here.
#pragma once

#include <halden/HString.h>
#include <kyt/Export.h>

class KytAPISharedRulesSection;

class KYT_EXPORT KytAPIWorkingStorage {
public:
  // 1: the section holds the loaded rules and *address its view in this process; 0: failed with
  // the error text and *address null. Raises KytAPIMessageProcessingError 1100, 1101 or 1015. A
  // second call without terminate keeps the earlier section open until the process ends.
  static int initializeWorkingStorageInSharedMemory(const HString& directory,
                                                    const HString& fileName, void** address,
                                                    HString& error);
  // Unmaps the view at the address and closes the process's section; 1. Raises 1016.
  static int terminateWorkingStorageInSharedMemory(void* address, HString& error);
  // The rules loaded into the caller's block: the loader's result. Raises 1013.
  static int initializeWorkingStorage(void* start, long length, const HString& directory,
                                      const HString& unused, const HString& fileName,
                                      HString& error);
  // Raises 1014.
  static int terminateWorkingStorage(void* start, HString& error);
  // The rules file's size and 56 for the header and the root ahead of it; 0 when the file
  // cannot be opened for reading.
  static unsigned long getLengthOfWorkingStorage(HString path);

  // The tables signature of the working storage: 1. Raises 1092.
  static int rulesSignatureOf(const void* workingStorage, HString& signature, HString& error);
  // 1 when the host's signature is exactly the tables signature, else 0 with message 1004.
  // Raises 1093.
  static int checkRulesSignatureOf(const void* workingStorage, const HString& hostSignature,
                                   HString& error);

  // The section this process opened last; null when none.
  static const KytAPISharedRulesSection* sharedSection() { return iSharedMemoryHandle; }

protected:
  static KytAPISharedRulesSection* iSharedMemoryHandle;
};
