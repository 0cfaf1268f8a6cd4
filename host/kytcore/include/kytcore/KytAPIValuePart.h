// Notifier-part base of the value objects, the parser and the matcher: the class library's
// standard notifier plus the part's own connection list, announce-on-change setters, the ready
// event, and copy and assignment that carry values only (never observers, the notification switch
// or connections).
#pragma once

#include <loomkit/HKzConnectionList.h>
#include <loomkit/HStandardNotifier.h>

#include <kyt/Export.h>

#include <memory>

class KYT_EXPORT KytAPIValuePart : public HStandardNotifier {
public:
  // An attribute identifier: a constant text "Class::attribute", compared by address.
  using Id = HNotificationId;

  ~KytAPIValuePart() override;

  // Switches notification on and initializes the connection list.
  void makeConnections();
  const HKzConnectionList& connections() const { return *connections_; }

protected:
  KytAPIValuePart();
  // A new part: no observers, notification off, a connection list of its own.
  KytAPIValuePart(const KytAPIValuePart& other);
  // The target's observers, notification switch and connection list stay as they were.
  KytAPIValuePart& operator=(const KytAPIValuePart&) { return *this; }

  // initializePart of every value class: connections, then the ready event.
  void initialize(Id readyId);
  // An attribute-changed event of this part with no data: observers read the value back.
  void announce(Id id);

  // The pattern setter: an equal value changes nothing; another is stored and announced.
  template <class V>
  bool changeAttribute(V& stored, const V& value, Id id) {
    if (stored == value) return false;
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
  std::unique_ptr<HKzConnectionList> connections_;
};

// Declares the public identifier constant of one attribute.
#define KYTAPI_ATTRIBUTE_ID(name) static const Id name##Id
