// The signal entries of the entry and its signal handler. The signal library calls the handler
// on a thread of its own, never inside a signal handler, so it may write and call the library.
#include "EntryState.h"
#include "EntryTrace.h"

#include <fileio/SafeFile.h>
#include <kythost/KytAPIServerComm.h>
#include <kythost/ServerLibrary.h>
#include <kythost/ServerLog.h>
#include <kythost/kytasi.h>

#include <kytcore/KytAPILog.h>
#include <kyttran/services.h>
#include <qor/qornoos.h>

#include <cstring>
#include <ctime>
#include <dlfcn.h>
#include <unistd.h>

namespace kythost {

// Hooks a handler to three signals through a library loaded at run time and, when one arrives,
// winds the server down and ends the process. The state behind it is one object made on first use
// and shared by the connection threads under its lock. Installing, removing and executorOf rely on
// the caller holding that lock, while currentExecutor and signalHandler take it themselves and so
// must not be entered with it held.
EntryState& entryState() {
  static EntryState state;
  return state;
}

KytAPIServerComm* executorOf(const SPPA* connection) {
  auto& executors = entryState().executors;
  auto at = executors.find(connection);
  return at == executors.end() ? nullptr : at->second;
}

// With several connections this gives the one whose SPPA has the lowest address, because the map
// is ordered by pointer, and not the oldest or the latest.
KytAPIServerComm* currentExecutor() {
  EntryState& g = entryState();
  std::lock_guard lock(g.lock);
  return g.executors.empty() ? nullptr : g.executors.begin()->second;
}

const char* lockAppendix(char* buffer, unsigned size) {
  HString name = KytAPILog::serverLogLockSemName();
  // Positions count from 1 and 0 means not found: "ab.log" has its dot at 3 and gives ".log". A
  // longer appendix is cut to size - 1 characters and still terminated.
  HString::Position dot = name.indexOf('.');
  HString appendix = dot == 0 ? HString() : name.subString(dot);
  std::snprintf(buffer, size, "%s", appendix.c_str());
  return buffer;
}

int installSignalHandler() {
  EntryState& g = entryState();
  if (g.signalLibrary && g.setSignal && g.signalToken) return 0;
  std::string path = serverLibrary().signalLibraryPath;
  if (path.empty()) path = kyttran::pluginDirectory() + "/qornoos.so";
  fileio::FileError refused; // code runs only from where nobody but its owner can put it
  // A handle left from an attempt that failed at a later step is used again. Opening it twice
  // would raise its count, and the single dlclose in removeSignalHandler would no longer unload
  // it.
  if (!g.signalLibrary)
    g.signalLibrary = fileio::checkPluginFile(path, refused)
                          ? ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)
                          : nullptr;
  if (!g.signalLibrary) return 9997;
  auto get = reinterpret_cast<QorGetSignalEntryPoint>(
      ::dlsym(g.signalLibrary, QORNOOS_GET_SIGNAL_ENTRY_POINT));
  g.setSignal = reinterpret_cast<QorSetSignal>(::dlsym(g.signalLibrary, QORNOOS_SET_SIGNAL));
  if (!get || !g.setSignal) return 9998;
  g.signalToken = get();
  if (!g.signalToken) return 9999;
  for (int signal : {9, 15, 3})
    if (g.setSignal(g.signalToken, signal, signalHandler) != 0) return 9999;
  return 0;
}

void removeSignalHandler() {
  EntryState& g = entryState();
  // The handlers have to be withdrawn before the library is closed, since setSignal is code inside
  // it.
  if (g.setSignal && g.signalToken)
    for (int signal : {9, 15, 3}) g.setSignal(g.signalToken, signal, nullptr);
  if (g.signalLibrary) ::dlclose(g.signalLibrary);
  // Cleared so that a later installSignalHandler loads and looks up everything anew instead of
  // calling into an unloaded library.
  g.signalLibrary = nullptr;
  g.setSignal = nullptr;
  g.signalToken = nullptr;
}

} // namespace kythost

void signalHandler(int signal) {
  using namespace kythost;
  EntryState& g = entryState();
  const char* name = signal == 9    ? "SIGKILL"
                     : signal == 15 ? "SIGTERM"
                     : signal == 3  ? "SIGQUIT"
                                    : "unknown";
  // Level 0 against minimum 0 writes the line at whatever trace level the connection has.
  traceLine(g.traceFile, 0, 0, kBefore, 1, "KYTASI_sig Signal '%d' (%s) received.", signal, name);
  char appendix[QORD_APPENDIX_SIZE];
  lockAppendix(appendix, sizeof appendix);
  ServerLibrary& lib = serverLibrary();
  const char* caller = "signalHandler(int)";
  // Stays held until the process ends, because _exit runs no destructors. A thread that asks for
  // the lock from here on waits and cannot change the state during the teardown.
  std::lock_guard lock(g.lock);
  bool signedOn = false;
  // One signed-on executor is enough: signOff takes no connection and is called once for the
  // process.
  for (const auto& [connection, executor] : g.executors) signedOn = signedOn || executor->signedOn();
  // An exception skips the remaining steps of the teardown but must not keep the process from
  // reaching its exit.
  try {
    if (signedOn) {
      logCallStart(caller, "kytaasi", __LINE__);
      logCallEnd(caller, "kytaasi", __LINE__, lib.signOff());
    }
    if (g.libraryStarted) {
      logCallStart(caller, "kytaasi", __LINE__);
      logCallEnd(caller, "kytaasi", __LINE__,
                 g.batch ? lib.endUserExitExecution() : lib.termServer());
    }
    if (g.lockNameObtained) lib.daemonFreeResource("kytalock", appendix);
    if (g.daemonSignedOn) lib.daemonSignoff();
  } catch (...) {
  }
  traceLine(g.traceFile, 0, 0, kBefore, 1,
            "KYTASI_sig Deregistered from Zanto Windows NT abnormally:");
  traceLine(g.traceFile, 0, 0, kNone, 2, "KYTASI_sig About to terminate ...");
  // _exit does not flush stdio buffers, so the last trace lines would be lost without this.
  if (g.traceFile) std::fflush(g.traceFile);
  ::_exit(99);
}
