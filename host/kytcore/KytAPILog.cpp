// Log settings of the client and server sides, the active set, and the registered window messages.
#include <kytcore/KytAPILog.h>

#include "KytAPIPlatform.h"

#include <kytcore/KytAPIException.h>
#include <kytcore/KytAPIMessageText.h>

#include <atomic>
#include <mutex>
#include <shared_mutex>

namespace {

struct LogSet {
  HString logFile;
  HString apiDir{"./"};
  HString nlsDir;
  HString lockName{"kytalock"};
  HSharedResource* lock = nullptr; // created on first use, kept for the life of the process
};

struct Settings {
  LogSet client;
  LogSet server;
  KytAPILog::ActiveSet active;
  int clientActive = 1;
  std::atomic<int> exceptionLogging{1};
  // Writers switch sets from any thread; a record takes one consistent copy under this guard.
  std::shared_mutex guard;

  Settings() { copyToActive(client); }
  void copyToActive(const LogSet& set) {
    active.apiDir = set.apiDir;
    active.nlsDir = set.nlsDir;
    active.lock = set.lock;
    active.logFile = set.logFile;
  }
  LogSet& activeSet() { return clientActive ? client : server; }
};

// Never destroyed: records may still be written while other libraries unload.
Settings& settings() {
  static Settings* all = new Settings;
  return *all;
}

HString asDirectory(const HString& directory) {
  HString dir(directory);
  dir.change("\\", "/");
  if (!dir.isEmpty() && !dir.endsWith("/")) dir += '/';
  return dir;
}

enum class Side { client, server };

// Sets one text of a side's set, and of the active set when that side is active, as one step.
void setText(Side side, HString LogSet::*field, HString KytAPILog::ActiveSet::*activeField,
             const HString& value) {
  Settings& s = settings();
  std::unique_lock<std::shared_mutex> guard(s.guard);
  bool isClient = side == Side::client;
  (isClient ? s.client : s.server).*field = value;
  if (s.clientActive == int(isClient)) s.active.*activeField = value;
}

void setLogFile(Side side, const HString& name) {
  setText(side, &LogSet::logFile, &KytAPILog::ActiveSet::logFile, name);
}
void setApiDir(Side side, const HString& directory) {
  setText(side, &LogSet::apiDir, &KytAPILog::ActiveSet::apiDir, asDirectory(directory));
}
void setNlsDir(Side side, const HString& directory) {
  setText(side, &LogSet::nlsDir, &KytAPILog::ActiveSet::nlsDir, asDirectory(directory));
}

void setLockName(Side side, const HString& name, const char* function, unsigned long line) {
  HString stored;
  {
    Settings& s = settings();
    std::unique_lock<std::shared_mutex> guard(s.guard);
    LogSet& set = side == Side::client ? s.client : s.server;
    if (!set.lock) {
      set.lockName = name;
      return;
    }
    if (set.lockName == name) return;
    stored = set.lockName;
  }
  // Built outside the guard: logging the refusal writes a record, which reads the settings.
  KytAPIMessageText text(KytAPIBasicError::ResourceInUse, "kytaexcp.dll", stored, name);
  KytAPICommError refusal(text.text().c_str(), KytAPIBasicError::ResourceInUse,
                          HException::recoverable, 0, 0, 0, 0);
  refusal.setErrorCodeGroup(KytAPIBasicError::BasicErr);
  refusal.addLocation(HExceptionLocation("kytalog", function, line));
  refusal.logExceptionData();
  throw refusal;
}

HString getter(HString LogSet::*member, Side side) {
  Settings& s = settings();
  std::shared_lock<std::shared_mutex> guard(s.guard);
  return (side == Side::client ? s.client : s.server).*member;
}

unsigned long registerProcessMessage(const char* name, unsigned long fallback) {
  HString unique = HString(name) + HString(static_cast<unsigned long>(kytcore::processId()));
  unsigned long number = kytcore::registerWindowMessage(unique);
  return number ? number : fallback;
}

} // namespace

void KytAPILog::setClientLogFile(const HString& name) { setLogFile(Side::client, name); }
void KytAPILog::setServerLogFile(const HString& name) { setLogFile(Side::server, name); }
void KytAPILog::setClientApiDir(const HString& directory) { setApiDir(Side::client, directory); }
void KytAPILog::setServerApiDir(const HString& directory) { setApiDir(Side::server, directory); }
void KytAPILog::setClientNlsDir(const HString& directory) { setNlsDir(Side::client, directory); }
void KytAPILog::setServerNlsDir(const HString& directory) { setNlsDir(Side::server, directory); }

void KytAPILog::setClientLogLockSemName(const HString& name) {
  setLockName(Side::client, name, "KytAPILog::setClientLogLockSemName(const HString&)", __LINE__);
}

void KytAPILog::setServerLogLockSemName(const HString& name) {
  setLockName(Side::server, name, "KytAPILog::setServerLogLockSemName(const HString&)", __LINE__);
}

HString KytAPILog::clientLogFile() { return getter(&LogSet::logFile, Side::client); }
HString KytAPILog::clientApiDir() { return getter(&LogSet::apiDir, Side::client); }
HString KytAPILog::clientNlsDir() { return getter(&LogSet::nlsDir, Side::client); }
HString KytAPILog::clientLogLockSemName() { return getter(&LogSet::lockName, Side::client); }
HString KytAPILog::serverLogFile() { return getter(&LogSet::logFile, Side::server); }
HString KytAPILog::serverApiDir() { return getter(&LogSet::apiDir, Side::server); }
HString KytAPILog::serverNlsDir() { return getter(&LogSet::nlsDir, Side::server); }
HString KytAPILog::serverLogLockSemName() { return getter(&LogSet::lockName, Side::server); }

HString KytAPILog::logFile() {
  Settings& s = settings();
  std::shared_lock<std::shared_mutex> guard(s.guard);
  return s.active.logFile;
}

HString KytAPILog::apiDir() {
  Settings& s = settings();
  std::shared_lock<std::shared_mutex> guard(s.guard);
  return s.active.apiDir;
}

HString KytAPILog::nlsDir() {
  Settings& s = settings();
  std::shared_lock<std::shared_mutex> guard(s.guard);
  return s.active.nlsDir;
}

void KytAPILog::setClientLogging() {
  Settings& s = settings();
  std::unique_lock<std::shared_mutex> guard(s.guard);
  s.copyToActive(s.client);
  s.clientActive = 1;
}

void KytAPILog::setServerLogging() {
  Settings& s = settings();
  std::unique_lock<std::shared_mutex> guard(s.guard);
  s.copyToActive(s.server);
  s.clientActive = 0;
}

void KytAPILog::setExceptionLogging(const int on) { settings().exceptionLogging = on; }
int KytAPILog::exceptionLogging() { return settings().exceptionLogging; }

namespace {
// Creating the lock may fail and log that failure, which asks for the active set again.
thread_local bool creatingLock = false;
} // namespace

KytAPILog::ActiveSet KytAPILog::activeSet() {
  Settings& s = settings();
  HString name;
  int clientSide;
  {
    std::shared_lock<std::shared_mutex> guard(s.guard);
    if (s.active.lock || creatingLock) return s.active;
    name = s.activeSet().lockName;
    clientSide = s.clientActive;
  }
  // Created outside the guard, so that a failure can be logged.
  HSharedResource* created = nullptr;
  creatingLock = true;
  try {
    created = kytcore::createSharedResource(name);
  } catch (const std::exception&) {
  }
  creatingLock = false;
  std::unique_lock<std::shared_mutex> guard(s.guard);
  LogSet& set = clientSide ? s.client : s.server;
  if (!set.lock && created && set.lockName == name) {
    set.lock = created;
    created = nullptr;
  }
  if (!s.active.lock && s.clientActive == clientSide) s.active.lock = set.lock;
  ActiveSet active = s.active;
  guard.unlock();
  kytcore::releaseSharedResource(
      created); // another thread was first, or the name changed meanwhile
  return active;
}

HSharedResource* KytAPILog::logEnable() { return activeSet().lock; }

// Registered at load, after the defaults, in this order.
unsigned long KytAPILog::iWMUserMP =
    registerProcessMessage("Kyt_Korvo_ZANTO_FamilyClient_MessageProcessing", 1036);
unsigned long KytAPILog::iWMUserCLIf =
    registerProcessMessage("Kyt_Korvo_ZANTO_FamilyClient_EndUserInterfaceFocus", 1035);
unsigned long KytAPILog::iWMUserCLI =
    registerProcessMessage("Kyt_Korvo_ZANTO_FamilyClient_EndUserInterface", 1034);
unsigned long KytAPILog::iWMUserAPI =
    registerProcessMessage("Kyt_Korvo_ZANTO_FamilyClient_APItoServer", 1033);
