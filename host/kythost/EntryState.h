// Process-wide state of the server program's entry. Local batch connections of one process come
// and go on threads of their own: each has its executor, and what they share (the library's start,
// the signal library) stays until the last of them ends. The lock guards all of it.
#pragma once

#include <cstdio>
#include <map>
#include <mutex>

struct SPPA;
class KytAPIServerComm;

namespace kythost {

struct EntryState {
  std::mutex lock;
  std::FILE* traceFile = nullptr;
  // The executor of each connection, by the connection's own SPPA, from its connect indication
  // to its disconnect.
  std::map<const SPPA*, KytAPIServerComm*> executors;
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
// 9998 (an entry missing), 9999 (no token, or a signal refused). Once loaded, it stays until
// removeSignalHandler. Both with the lock held.
int installSignalHandler();
void removeSignalHandler();
// The executor of the connection, null before its connect; with the lock held.
KytAPIServerComm* executorOf(const SPPA* connection);

// The appendix of the log lock name: from its first "." on, empty without one.
// Room for an appendix: "." and 64 characters of the log name base, or a lock name.
constexpr unsigned QORD_APPENDIX_SIZE = 146;
const char* lockAppendix(char* buffer, unsigned size);

} // namespace kythost
