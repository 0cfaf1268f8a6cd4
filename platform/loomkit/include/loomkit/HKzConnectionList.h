// The connection list every part owns, and the part convention around it: initializePart makes
// the connections, which enables notification and initializes the list, then raises the ready
// event.
#pragma once

#include <loomkit/HStandardNotifier.h>

#include <memory>
#include <vector>

class KYT_EXPORT HKzConnection {
public:
  virtual ~HKzConnection();
  virtual void initialize() = 0;
};

class KYT_EXPORT HKzConnectionList {
public:
  HKzConnectionList();
  ~HKzConnectionList();
  HKzConnectionList(const HKzConnectionList&) = delete;
  HKzConnectionList& operator=(const HKzConnectionList&) = delete;

  HKzConnectionList& add(std::unique_ptr<HKzConnection> connection);
  // Initializes every connection once, in the order they were added.
  HKzConnectionList& initialize();
  bool isInitialized() const { return initialized_; }
  std::size_t numberOfConnections() const { return connections_.size(); }

private:
  std::vector<std::unique_ptr<HKzConnection>> connections_;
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
