// The TCP host peer: the far end of a TCP/IP connection, for tests and the sample installation.
// It listens on 127.0.0.1 only, speaks the byte stream of the TCP/IP module (envelope, raw
// application data, 5-byte trailer) and hands every indication to this process's inbound
// service kyttsi, and so to the server program that the transport profile names, as the
// loop-back module does. Connections are served one after the other.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace testkit {

struct TcpHostPeerOptions {
  std::string envDir; // the server side's KYT_DIR (holds the profile)
  std::string profileFile = "kyttdts.prf";
  uint16_t port = 0; // 0: an ephemeral port, see TcpHostPeer::port()
  // How long the peer waits for the next bytes of a client; 0 waits until stop().
  int idleTimeoutSeconds = 0;
  // How the peer hands its answers to the socket: whole, or from one byte of one answer on
  // (answers counted from 0, the CC-PDU, bytes from 0 within the answer) one byte at a time
  // with a pause between bytes, or not at all any more; later answers go the same way. Shows
  // how a client meets a slow or stalled host.
  enum class Delivery { Whole, Drip, Stall };
  Delivery delivery = Delivery::Whole;
  unsigned faultyAnswer = 0;
  std::size_t faultFromByte = 0;
  int dripIntervalMilliseconds = 500;
};

class TcpHostPeer {
public:
  explicit TcpHostPeer(TcpHostPeerOptions options);
  ~TcpHostPeer();
  TcpHostPeer(const TcpHostPeer&) = delete;
  TcpHostPeer& operator=(const TcpHostPeer&) = delete;

  // Binds 127.0.0.1 and listens; false with *error when that fails.
  bool listen(std::string* error = nullptr);
  // listen() and serve() on a thread of the peer's own.
  bool start(std::string* error = nullptr);
  // Serves connections on the calling thread until stop().
  void serve();
  // Ends serving: the listener and any open connection are closed, the thread joined.
  void stop();

  uint16_t port() const { return port_; }
  unsigned connectionsServed() const { return served_.load(); }

private:
  void serveConnection(int fd);

  TcpHostPeerOptions options_;
  int listener_ = -1;
  int wake_[2] = {-1, -1};
  uint16_t port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<unsigned> served_{0};
  // The connection being served, so that stop() can end a read that waits on it.
  std::mutex activeMutex_;
  int active_ = -1;
  std::thread thread_;
};

} // namespace testkit
