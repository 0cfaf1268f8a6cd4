// Notifier-part base of the value objects: announce-on-change setters, the ready event, and copy
// and assignment that carry values only (never observers, the notification switch or connections).
#pragma once

#include <kyt/Export.h>

#include <functional>
#include <memory>
#include <vector>

class KytAPIConnectionList;

class KYT_EXPORT KytAPIValuePart {
public:
  // An attribute identifier: a constant text "Class::attribute", compared by address.
  using Id = const char*;

  virtual ~KytAPIValuePart();

  // Notifier interface (stand-in until the platform notifier is in place).
  using Observer = std::function<void(Id, const KytAPIValuePart&)>;
  virtual void enableNotification(bool enable = true) { enabled_ = enable; }
  virtual void disableNotification() { enabled_ = false; }
  virtual bool isEnabledForNotification() const { return enabled_; }
  virtual void notifyObservers(Id id);
  int addObserver(Observer observer);
  void removeObserver(int handle);
  void removeAllObservers() { observers_.clear(); }

  // Switches notification on and initializes the connection list.
  void makeConnections();

protected:
  KytAPIValuePart();
  KytAPIValuePart(const KytAPIValuePart& other);
  KytAPIValuePart& operator=(const KytAPIValuePart&) { return *this; }

  // initializePart of every value class: connections, then the ready event.
  void initialize(Id readyId);
  void announce(Id id) { notifyObservers(id); }

  // The pattern setter: an equal value changes nothing; another is stored and announced.
  template <class V>
  bool changeAttribute(V& stored, const V& value, Id id) {
    if (stored == value)
      return false;
    stored = value;
    announce(id);
    return true;
  }
  // The setters that announce on every call, also when the value is unchanged.
  template <class V>
  void replaceAttribute(V& stored, const V& value, Id id) {
    stored = value;
    announce(id);
  }

private:
  std::unique_ptr<KytAPIConnectionList> connections_;
  bool enabled_ = false;
  int nextHandle_ = 0;
  std::vector<std::pair<int, Observer>> observers_;
};

// Declares the public identifier constant of one attribute.
#define KYTAPI_ATTRIBUTE_ID(name) static const Id name##Id
