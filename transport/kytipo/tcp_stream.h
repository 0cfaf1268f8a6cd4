// The module's socket: a non-blocking TCP connection on which every wait, for connecting,
// reading or writing, ends after the time-out, so that a partner that stops answering can
// never hang the caller. Small reads are served from a read-ahead buffer, so that an
// envelope, short data and the trailer arrive with one system call.
#pragma once

#include <netinet/in.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace ipo {

enum class IoEnd { Complete, Timeout, Closed, Failed };

struct IoResult {
  std::size_t bytes = 0;
  IoEnd end = IoEnd::Complete;
  uint32_t error = 0; // Winsock number of a failure; 0 when the partner closed

  bool complete() const { return end == IoEnd::Complete; }
};

// The result of a host lookup: 0 and the address, or the Winsock number of the failure.
struct Lookup {
  uint32_t error = 0;
  sockaddr_in address{};
};

// A dotted address is used as it is; anything else is looked up by name (IPv4 only).
Lookup lookUpHost(const char* host, uint16_t port);

class TcpStream {
public:
  TcpStream();
  ~TcpStream();
  TcpStream(const TcpStream&) = delete;
  TcpStream& operator=(const TcpStream&) = delete;

  bool isOpen() const { return fd_ >= 0; }

  // One bound for all the waits of a message being received: from now on no wait lasts past
  // the given seconds from now, however the partner spreads its bytes, until clearDeadline.
  void startDeadline(int seconds);
  void clearDeadline() { hasDeadline_ = false; }
  bool hasDeadline() const { return hasDeadline_; }

  // Step results of open: 0, or 12 (socket) / 13 (connect) with *error the Winsock number.
  uint32_t open(const sockaddr_in& address, bool noDelay, int timeoutSeconds, uint32_t* error);
  void close();

  // Reads exactly n bytes; each wait for the partner ends after the time-out. At most
  // maxPiece bytes are asked for by one read. Read-lines go to trace when it is set.
  IoResult receive(void* out, std::size_t n, int timeoutSeconds, FILE* trace,
                   std::size_t maxPiece = SIZE_MAX);
  // Waits until bytes can be read (read ahead already, or on the socket) or the time-out
  // passes: before a partner's answer, a read could only find nothing. Outside a message's
  // deadline the wait is the read itself, its bytes kept for receive.
  IoResult awaitData(int timeoutSeconds);
  // Reads whatever arrives within the time-out, up to n bytes (for showing invalid data).
  IoResult receiveAvailable(void* out, std::size_t n, int timeoutSeconds);
  // Sends a whole message: the head (an envelope), the data in pieces of at most maxPiece bytes
  // and the tail (the trailer), the head with the first piece and the tail with the last, each
  // piece one system call where the socket takes it whole. bytes counts the data.
  IoResult sendMessage(const void* head, std::size_t headLength, const void* data,
                       std::size_t dataLength, const void* tail, std::size_t tailLength,
                       int timeoutSeconds, FILE* trace, std::size_t maxPiece);

private:
  enum class Wait { Ready, Timeout, Failed };
  Wait waitFor(short events, int timeoutSeconds, uint32_t* error);
  bool awaitRetry(short events, int timeoutSeconds, IoResult& r);
  IoResult readSome(void* out, std::size_t n, int timeoutSeconds);
  IoResult readAhead(int timeoutSeconds);
  void becomeBlocking();
  void pushMessageEnd();
  // Sends the parts whole, waiting within the time-out whenever the socket is full.
  bool sendAll(struct iovec* parts, std::size_t count, bool more, int timeoutSeconds, IoResult& r);

  int waitMilliseconds(int timeoutSeconds) const;

  int fd_ = -1;
  bool noDelay_ = false;
  bool hasDeadline_ = false;
  bool blocking_ = false;  // the socket blocks reads that do not say otherwise
  int receiveTimeout_ = 0; // seconds the socket's receive time-out is set to; 0 none
  int deferred_ = 0;       // the end the last wait's read met: -1 closed, else errno; 0 none
  std::chrono::steady_clock::time_point deadline_{};
  std::unique_ptr<unsigned char[]> ahead_;
  std::size_t aheadStart_ = 0;
  std::size_t aheadEnd_ = 0;
};

} // namespace ipo
