// The APPC partner program for tests: accepts allocates of the CPI-C stand-in on 127.0.0.1,
// takes the conversation records of the APPC outbound module (envelope, data pieces, trailer)
// and hands every indication to this process's inbound service kyttsi, and so to the server
// program that the transport profile names. Answers go back as records with the send types of
// the client's side: the change direction trailer hands the turn back. Conversations are served
// one after the other on a thread of the partner's own.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace testkit {

struct AppcPartnerOptions {
  std::string envDir; // the server side's KYT_DIR (holds the profile)
  std::string profileFile = "kyttdts.prf";
  uint16_t port = 0;              // 0: a free port, see AppcPartner::port()
  std::string tpName = "KYTPTNR"; // other partner program names are refused
  // When set, allocates must carry this user ID and password (conversation security program);
  // others are refused as not valid.
  std::string userId;
  std::string password;
  // Bound of every wait within a conversation; 0 waits as long as the client needs.
  int idleTimeoutSeconds = 30;
  // How the partner sends its answers: whole, or from one byte of one answer on (answers
  // counted from 0, the CC-PDU, bytes from 0 over the answer's records as the stand-in frames
  // them) one byte at a time with a pause between bytes, or not at all any more; later answers
  // go the same way. Shows how a client meets a slow or stalled host.
  enum class Delivery { Whole, Drip, Stall };
  Delivery delivery = Delivery::Whole;
  unsigned faultyAnswer = 0;
  std::size_t faultFromByte = 0;
  int dripIntervalMilliseconds = 500;
};

class AppcPartner {
public:
  explicit AppcPartner(AppcPartnerOptions options);
  ~AppcPartner();
  AppcPartner(const AppcPartner&) = delete;
  AppcPartner& operator=(const AppcPartner&) = delete;

  // Listens and serves on the partner's thread; false with *error when listening fails.
  bool start(std::string* error = nullptr);
  // Stops taking allocates, lets a running conversation end and joins the thread.
  void stop();

  uint16_t port() const { return port_; }
  unsigned conversationsServed() const { return served_.load(); }
  // The user ID of the last accepted allocate.
  std::string lastUserId() const;

private:
  void serve();

  AppcPartnerOptions options_;
  uint16_t port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<unsigned> served_{0};
  mutable std::mutex lock_;
  std::string lastUserId_;
  std::thread thread_;
  struct Impl;
  Impl* impl_ = nullptr;
};

} // namespace testkit
