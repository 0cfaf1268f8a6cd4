// The connection list every part owns, and the part convention around it: initializePart makes
// the connections, which enables notification and initializes the list, then raises the ready
// event.
#pragma once

#include <loomkit/HStandardNotifier.h>

#include <functional>
#include <memory>
#include <vector>

// What every connection between parts has: it observes parts, and a state. One that is not
// initialised ignores every notification; one that is busy (copying) ignores them too.
class KYT_EXPORT HKzConnectionBase : public HObserver {
public:
  enum State { notInitialized, idle, busy };

  ~HKzConnectionBase() override;
  // Makes the connection idle; the list calls it once, in creation order.
  virtual void initialize();
  State state() const { return state_; }

protected:
  HKzConnectionBase() = default;
  void setState(State state) { state_ = state; }
  void observe(HStandardNotifier& notifier) { notifier.addObserver(*this); }
  // Runs fn, busy meanwhile and back to the state before afterwards. What fn throws is logged,
  // never passed on into the notifier that called the connection.
  void runBusy(const std::function<void()>& fn);
  static void runLogged(const char* where, const std::function<void()>& fn);

private:
  State state_ = notInitialized;
};

// An event connection: it observes its source and, while idle, runs perform for each
// notification that checkEvent passes.
class KYT_EXPORT HKzConnection : public HKzConnectionBase {
public:
  HKzConnection() = default;
  // Observes source from now on.
  explicit HKzConnection(HStandardNotifier& source);

  virtual bool checkEvent(const HNotificationEvent& event);
  virtual void perform(const HNotificationEvent& event);
  HObserver& dispatchNotificationEvent(const HNotificationEvent& event) override;
};

class KYT_EXPORT HKzConnectionList {
public:
  HKzConnectionList();
  ~HKzConnectionList();
  HKzConnectionList(const HKzConnectionList&) = delete;
  HKzConnectionList& operator=(const HKzConnectionList&) = delete;

  HKzConnectionList& add(std::unique_ptr<HKzConnectionBase> connection);
  // Initializes every connection once, in the order they were added. A copy an attribute
  // connection makes while it is initialised reaches only the connections initialised before.
  HKzConnectionList& initialize();
  bool isInitialized() const { return initialized_; }
  std::size_t numberOfConnections() const { return connections_.size(); }

private:
  std::vector<std::unique_ptr<HKzConnectionBase>> connections_;
  std::size_t initializedCount_ = 0;
  bool initialized_ = false;
};

// A notifier part: owns its connection list and raises its ready event from initializePart.
class KYT_EXPORT HKzPart : public HStandardNotifier {
public:
  explicit HKzPart(HNotificationId readyId);
  // A copy gets its own empty connection list, no observers and notification off.
  HKzPart(const HKzPart& other);
  HKzPart& operator=(const HKzPart&);
  ~HKzPart() override;

  // makeConnections, then the ready event.
  virtual HKzPart& initializePart();
  // Enables notification and initializes the connection list.
  void makeConnections();
  HKzConnectionList& connections() { return *connections_; }
  HNotificationId readyId() const { return readyId_; }

private:
  HNotificationId readyId_;
  std::unique_ptr<HKzConnectionList> connections_;
};
