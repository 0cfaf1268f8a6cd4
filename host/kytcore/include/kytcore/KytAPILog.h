// Where API trace and log records go and which named lock guards the log file, for the client
// and the in-process server program, one of whose sets is active; and the window message numbers
// that the client's windows use to hand work to the window thread.
//
// The settings are read and switched from several threads (the server program switches sets on a
// worker while others write records), so every access goes through one guard and the getters
// return copies.
#pragma once

#include <halden/HString.h>
#include <kyt/Export.h>

class HSharedResource;

class KYT_EXPORT KytAPILog {
public:
  static void setClientLogFile(const HString& name);
  static void setServerLogFile(const HString& name);
  // Directories get a trailing "/" when non-empty ("\" is taken as "/").
  static void setClientApiDir(const HString& directory);
  static void setServerApiDir(const HString& directory);
  static void setClientNlsDir(const HString& directory);
  static void setServerNlsDir(const HString& directory);
  // Refused with KytAPICommError (ResourceInUse) when the set's lock exists under another name.
  static void setClientLogLockSemName(const HString& name);
  static void setServerLogLockSemName(const HString& name);

  static HString clientLogFile();
  static HString clientApiDir();
  static HString clientNlsDir();
  static HString clientLogLockSemName();
  static HString serverLogFile();
  static HString serverApiDir();
  static HString serverNlsDir();
  static HString serverLogLockSemName();

  // The active set.
  static HString logFile();
  static HString apiDir();
  static HString nlsDir();

  static void setClientLogging();
  static void setServerLogging();

  static void setExceptionLogging(const int on);
  static int exceptionLogging();

  // One consistent view of the active set for one record, its lock created on first use.
  struct ActiveSet {
    HString apiDir;
    HString logFile;
    HString nlsDir;
    HSharedResource* lock = nullptr;
  };
  KYT_HIDDEN static ActiveSet activeSet();
  // The active log lock, created on first use.
  KYT_HIDDEN static HSharedResource* logEnable();

  static unsigned long iWMUserAPI;
  static unsigned long iWMUserCLI;
  static unsigned long iWMUserCLIf;
  static unsigned long iWMUserMP;
};
