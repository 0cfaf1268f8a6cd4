// Process-wide state of the server program's entry: one connection per process, no lock.
#pragma once

#include <cstdio>

class KytAPIServerComm;

namespace kythost {

struct EntryState {
  std::FILE* traceFile = nullptr;
  KytAPIServerComm* executor = nullptr;
  bool batch = false;
  bool libraryStarted = false;
  bool daemonOpened = false;
  bool daemonSignedOn = false;
  bool lockNameObtained = false;
  // The signal library and its entries, while loaded.
  void* signalLibrary = nullptr;
  int (*setSignal)(void* token, int signal, void (*handler)(int)) = nullptr;
  void* signalToken = nullptr;
};

EntryState& entryState();

// Loads the signal library and installs the handler for 9, 15 and 3: 0, or 9997 (not loadable),
// 9998 (an entry missing), 9999 (no token, or a signal refused).
int installSignalHandler();
void removeSignalHandler();

// The appendix of the log lock name: from its first "." on, empty without one.
// Room for an appendix: "." and 64 characters of the log name base, or a lock name.
constexpr unsigned QORD_APPENDIX_SIZE = 146;
const char* lockAppendix(char* buffer, unsigned size);

} // namespace kythost
