// The two kinds of connection the client services' parts are wired with: an event of a source
// runs an action, and an attribute of two parts is kept alike both ways.
#pragma once

#include <loomkit/HKzAttributeConnection.h>
#include <loomkit/HKzConnectionList.h>

#include <functional>
#include <memory>

// Runs the action for each event of the source with the identifier (any, when null).
class KytCEventConnection : public HKzConnection {
public:
  using Action = std::function<void(const HNotificationEvent&)>;
  KytCEventConnection(HStandardNotifier& source, HNotificationId id, Action action)
      : HKzConnection(source), id_(id), action_(std::move(action)) {}
  bool checkEvent(const HNotificationEvent& event) override {
    return !id_ || event.notificationId() == id_;
  }
  void perform(const HNotificationEvent& event) override { action_(event); }

private:
  HNotificationId id_;
  Action action_;
};

// Copies to the target on the source's event and back on the target's; initialising it copies
// source to target once.
class KytCAttributeBinding : public HKzAttributeConnection {
public:
  using Copy = std::function<void()>;
  KytCAttributeBinding(HStandardNotifier& source, HNotificationId sourceId,
                       HStandardNotifier& target, HNotificationId targetId, Copy toTarget,
                       Copy toSource)
      : HKzAttributeConnection(&source, &target), source_(&source), target_(&target), sourceId_(sourceId),
        targetId_(targetId), toTarget_(std::move(toTarget)), toSource_(std::move(toSource)) {}
  int checkEvent(const HNotificationEvent& event) override {
    if (&event.notifier() == source_ && event.notificationId() == sourceId_)
      return copyToTarget;
    if (&event.notifier() == target_ && event.notificationId() == targetId_)
      return copyToSource;
    return copyNothing;
  }
  void copySourceToTarget() override { toTarget_(); }
  void copyTargetToSource() override { toSource_(); }

private:
  HStandardNotifier* source_;
  HStandardNotifier* target_;
  HNotificationId sourceId_;
  HNotificationId targetId_;
  Copy toTarget_;
  Copy toSource_;
};

inline void addEventConnection(HKzConnectionList& list, HStandardNotifier& source,
                               HNotificationId id, KytCEventConnection::Action action) {
  list.add(std::make_unique<KytCEventConnection>(source, id, std::move(action)));
}

// Copies once, when the list is initialised, and never again.
class KytCInitialCopy : public HKzAttributeConnection {
public:
  explicit KytCInitialCopy(std::function<void()> copy)
      : HKzAttributeConnection(nullptr, nullptr), copy_(std::move(copy)) {}
  int checkEvent(const HNotificationEvent&) override { return copyNothing; }
  void copySourceToTarget() override { copy_(); }
  void copyTargetToSource() override {}

private:
  std::function<void()> copy_;
};
