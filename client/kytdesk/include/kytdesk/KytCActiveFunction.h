// One opened function of the function list: it owns the function's controller, knows the
// function's id, tells whether the function's window is still open, and reports the closing and
// minimizing of that window to the function list window.
#pragma once

#include <kytdesk/KytCFunction.h>

#include <halden/HString.h>
#include <loomkit/HKzVariable.h>
#include <loomkit/HObserver.h>

#include <vector>

class KytCActiveFunction;

using KytCActiveFunctionSequence = std::vector<KytCActiveFunction*>;

class KYT_EXPORT KytCActiveFunction : public HStandardNotifier, public HObserver {
public:
  static const HNotificationId readyId;
  static const HNotificationId functionId;
  static const HNotificationId activeFunctionsId;
  static const HNotificationId validId;
  static const HNotificationId idId;
  static constexpr const char* classId = "KytCActiveFunction";

  // Takes the function; it goes with this object.
  KytCActiveFunction(KytCFunction* function, KytCActiveFunctionSequence* activeFunctions);
  ~KytCActiveFunction() override;
  KytCActiveFunction(const KytCActiveFunction&) = delete;
  KytCActiveFunction& operator=(const KytCActiveFunction&) = delete;

  virtual KytCActiveFunction& initializePart();
  virtual KytCActiveFunctionSequence* activeFunctions() const { return activeFunctions_; }
  virtual KytCActiveFunction& setActiveFunctions(KytCActiveFunctionSequence* sequence);
  virtual bool isValid() const { return valid_; }
  virtual KytCActiveFunction& enableValid(int on = 1);
  virtual const HString& id() const { return id_; }
  virtual KytCActiveFunction& setId(const HString& id);
  virtual KytCActiveFunction& handleFunctionViewCloseEvent(const HNotificationEvent& event);
  virtual KytCActiveFunction& handleFunctionViewMinimizedEvent(const HNotificationEvent& event);
  // Asks the function's window to close; false when it stays open.
  virtual bool closeFunctionView();
  virtual KytCActiveFunction& init();
  virtual KytCActiveFunction& term();

  KytCFunction* function() const { return function_.target(); }
  // The function's description when it was opened (a find's description for its results).
  const HString& description() const { return description_; }
  KytCActiveFunction& setDescription(const HString& description) { description_ = description; return *this; }
  unsigned long instanceNumber() const { return instanceNumber_; }

  HObserver& dispatchNotificationEvent(const HNotificationEvent& event) override;

private:
  HKzVariablePartPointer<KytCFunction*> function_;
  KytCActiveFunctionSequence* activeFunctions_;
  bool valid_ = false;
  bool termed_ = false;
  HString id_;
  HString description_;
  unsigned long instanceNumber_ = 0;
  static unsigned long classCounter_;
};

// Active functions are looked up by their function ids.
inline const HString& key(const KytCActiveFunction& function) { return function.id(); }
