// Variable parts: they stand for an object that can change, so that connections are made once
// to the variable. A variable of a part passes on every notification of its target as its own
// (same identifier and data) and is silent without one; each variable tells of a new target
// with targetChangedId (data: the new target).
#pragma once

#include <loomkit/HKzConnectionList.h>

#include <type_traits>
#include <utility>

class KYT_EXPORT HKzVariable : public HKzPart {
public:
  static const HNotificationId readyId;
  static const HNotificationId targetChangedId;
  HKzVariable() : HKzPart(readyId) {}
};

// P is a pointer to a notifier part.
template <typename P> class HKzVariablePartPointer : public HKzVariable, public HObserver {
  static_assert(std::is_pointer_v<P> &&
                    std::is_base_of_v<HStandardNotifier, std::remove_pointer_t<P>>,
                "a variable part points to a notifier");

public:
  HKzVariablePartPointer() = default;
  HKzVariablePartPointer(const HKzVariablePartPointer&) = delete;
  HKzVariablePartPointer& operator=(const HKzVariablePartPointer&) = delete;

  P target() const { return target_; }
  bool hasTarget() const { return target_ != nullptr; }
  HKzVariablePartPointer& setTarget(P target) {
    if (target == target_) return *this;
    if (target_) target_->removeObserver(*this);
    target_ = target;
    if (target_) target_->addObserver(*this);
    notifyObservers(HNotificationEvent(targetChangedId, *this, true,
                                       HEventData(static_cast<void*>(target_))));
    return *this;
  }
  P operator->() const { return target_; }

  HObserver& dispatchNotificationEvent(const HNotificationEvent& event) override {
    // A target destroyed while pointed to forgets this observer; only its events come here.
    if (target_ && &event.notifier() == static_cast<HStandardNotifier*>(target_))
      notifyObservers(HNotificationEvent(event.notificationId(), *this,
                                         event.isAttributeChangedEvent(), event.eventData()));
    return *this;
  }

private:
  P target_ = nullptr;
};

// P is a pointer to a plain object: the variable only tells of a new target.
template <typename P> class HKzVariableClassPointer : public HKzVariable {
  static_assert(std::is_pointer_v<P>, "a variable class pointer holds a pointer");

public:
  P target() const { return target_; }
  bool hasTarget() const { return target_ != nullptr; }
  HKzVariableClassPointer& setTarget(P target) {
    if (target == target_) return *this;
    target_ = target;
    notifyObservers(HNotificationEvent(targetChangedId, *this, true,
                                       HEventData(const_cast<void*>(static_cast<const void*>(target_)))));
    return *this;
  }
  P operator->() const { return target_; }

private:
  P target_ = nullptr;
};

// A value held by the variable; setting it tells of the change (data: the variable's value).
template <typename T> class HKzVariableClass : public HKzVariable {
public:
  const T& target() const { return value_; }
  T& target() { return value_; }
  HKzVariableClass& setTarget(const T& value) {
    value_ = value;
    notifyObservers(HNotificationEvent(targetChangedId, *this, true, HEventData(&value_)));
    return *this;
  }

private:
  T value_{};
};

// A factory part makes objects and tells of each with newObjectCreatedId (data: the object).
// The caller owns what it makes.
class KYT_EXPORT HKzFactoryPart : public HKzPart {
public:
  static const HNotificationId readyId;
  static const HNotificationId newObjectCreatedId;
  HKzFactoryPart() : HKzPart(readyId) {}

protected:
  void announce(void* object) {
    notifyObservers(HNotificationEvent(newObjectCreatedId, *this, false, HEventData(object)));
  }
};

template <typename T> class HKzFactory : public HKzFactoryPart {
public:
  template <typename... Args> T* createObject(Args&&... args) {
    T* object = new T(std::forward<Args>(args)...);
    announce(object);
    return object;
  }
};
