// The process-wide switch between the workers that complete host requests and the thread that
// owns the host objects: the installed notify function, and the set of host objects still
// alive, so that a completion for an object already destroyed is dropped.
#pragma once

#include <kyt/Export.h>

class HStandardNotifier;

class KYT_EXPORT KytAPIExecuteNotifier {
public:
  // Called on a worker with the notifier's lock held (and, from the execute worker, the
  // communication object's): it must hand its work over without waiting and must not call back
  // into this class.
  using NotifyFn = void (*)(const char* identifier, HStandardNotifier* object);

  KytAPIExecuteNotifier() = delete;

  static void setNotifyFn(NotifyFn function);
  // 1 until the first setNotifyFn, then 0 for good.
  static int isDefault();
  static void notifyDefault(const char* identifier, HStandardNotifier* object);

  // Host objects register as the last step of every constructor and leave as the first step of
  // their destructor. Null is ignored; the result says whether the set changed.
  static int addObject(HStandardNotifier* object);
  static int removeObject(HStandardNotifier* object);

  // Worker side: calls the notify function when the object is registered; 1 when it was called.
  static int notify(const char* identifier, HStandardNotifier* object);
  // Owner side: raises the notification on the object when it is registered and enabled; the
  // observers run unlocked. 1 when it was raised.
  static int notifyObserver(const char* identifier, HStandardNotifier* object);
};
