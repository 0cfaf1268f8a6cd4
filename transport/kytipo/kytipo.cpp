// KYTIPO, the outbound module of TCP/IP connections: it connects to the partner host of the
// SPPA, sends the envelopes the outbound service built and the application data as a byte
// stream (envelope, raw data, 5-byte trailer), and receives the partner's answers into the
// same PDU buffer and DBD. Every wait for the partner ends after cp_timeout seconds.
#include "socket_errors.h"
#include "tcp_stream.h"

#include <kyttran/areas.h>
#include <kyttran/de.h>
#include <kyttran/errors.h>
#include <kyttran/pdu.h>
#include <kyttran/services.h>
#include <kyttran/trace.h>
#include <kyttran/entry_guard.h>
#include <kyt/ThreadSafety.h>

#include <cerrno>
#include <cstring>

namespace {

using ipo::IoEnd;
using ipo::IoResult;

constexpr const char* kName = "KYTIPO";
// Largest reply accepted, 4194304 bytes; a content length of exactly this value still passes.
constexpr uint32_t kMaxData = 4u * 1024u * 1024u;
// Application data is received in pieces of at most this size, and the same figure goes to the
// stream with each message sent.
constexpr std::size_t kPiece = 28672;
constexpr uint32_t kGrowStep = 4096;
constexpr std::size_t kInvalidShown = 254;

// An inner step's failure, wrapped by the primitive's own RC.
struct Fault {
  // An rc of 0 means success, which is what the conversion to bool tests. The meaning of rs
  // depends on rc: the time-out in seconds for 53 and 41, a socket error for 40 or 54, the
  // identifier found for 52 or 55.
  uint32_t rc = 0;
  uint32_t rs = 0;
  uint32_t ec = 0;
  explicit operator bool() const { return rc != 0; }
};

// One connection per process.
struct Module {
  // This state outlives a single call: CONNECT opens the stream, later SEND calls use it, and
  // finish() closes it once closeAtEnd is set. The control buffer holds the last length field or
  // trailer read, and receiveReplyData() takes the trailer's function from it.
  ipo::TcpStream stream;
  bool connected = false;
  bool closeAtEnd = false;
  bool timedOut = false;
  uint8_t control[KYTT_TRAILER_SIZE] = {};
  uint32_t contentLength = 0;
};
// Called by the outbound service one primitive at a time; the lock keeps it so for any caller.
kyt::Mutex gCallLock;
Module g KYT_GUARDED_BY(gCallLock);

// Reads bytes in network order whatever the host's order: 0x12 0x34 gives 0x1234. It fits a header
// or trailer only as it came from the stream, before kyttnthl has worked on it.
uint16_t be16(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }
uint32_t be32(const uint8_t* p) {
  // The bytes are widened before the shift, because a first byte of 0x80 or more shifted by 24 as
  // a signed int would overflow.
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// Carries out one primitive. run() picks the step, the steps record a failure in rc_, rs_ and ec_,
// and finish() hands it to the caller. The object lives for one call; whatever must last until the
// next one belongs in g.
class IpoCall {
public:
  IpoCall(SPPA* sppa, DBD* dbd, EI_A* eia);
  uint32_t run() KYT_REQUIRES(gCallLock);

private:
  void connect() KYT_REQUIRES(gCallLock);
  void sendConnectRequest() KYT_REQUIRES(gCallLock);
  void receiveConnectConfirm() KYT_REQUIRES(gCallLock);
  void send() KYT_REQUIRES(gCallLock);
  void sendRequestData() KYT_REQUIRES(gCallLock);
  void receiveReply() KYT_REQUIRES(gCallLock);
  void receiveReplyData() KYT_REQUIRES(gCallLock);
  void disconnect() KYT_REQUIRES(gCallLock);
  void finish() KYT_REQUIRES(gCallLock);

  Fault receiveSegment() KYT_REQUIRES(gCallLock);
  Fault waitFirstTwo() KYT_REQUIRES(gCallLock);
  Fault receiveTrailer() KYT_REQUIRES(gCallLock);
  Fault checkTrailer() KYT_REQUIRES(gCallLock);
  Fault receiveData(uint32_t length) KYT_REQUIRES(gCallLock);
  void handleErrorReport() KYT_REQUIRES(gCallLock);
  void showInvalidData(uint16_t ll) KYT_REQUIRES(gCallLock);
  Fault sendFault(const IoResult& r) const;
  Fault sendTrailer(uint8_t function) KYT_REQUIRES(gCallLock);
  Fault sendMessage(const void* envelope, std::size_t length, const void* data,
                    std::size_t dataLength) KYT_REQUIRES(gCallLock);

  Fault timeoutFault(const IoResult& r) const {
    return Fault{53, static_cast<uint32_t>(timeout_), r.error};
  }
  void fail(uint32_t rc, uint32_t rs = 0, uint32_t ec = 0) {
    rc_ = rc;
    rs_ = rs;
    ec_ = ec;
  }
  // Puts the step's RC in front and moves the inner fault down one place, dropping its ec. A
  // connect confirmation that does not come within 30 seconds is Fault{53, 30, error} inside and
  // leaves as RC 21, RS 53, EC 30.
  void wrap(uint32_t rc, const Fault& inner) { fail(rc, inner.rc, inner.rs); }

  SPPA* sppa_;
  DBD* dbd_;
  EI_A* eia_;
  uint8_t* pdu_;
  FILE* trace_;
  // Both narrower traces are trace_ or null, depending on the trace level. Work done just for them
  // is skipped by testing the pointer.
  FILE* pduTrace_;
  FILE* dataTrace_;
  int timeout_;
  // The function's return value, apart from the reason in rc_, rs_ and ec_. It is set early to
  // KYTT_RC_PARTNER when the partner reported the error; otherwise finish() derives it from rc_.
  uint32_t ret_ = 0;
  uint32_t rc_ = 0;
  uint32_t rs_ = 0;
  uint32_t ec_ = 0;
};

IpoCall::IpoCall(SPPA* sppa, DBD* dbd, EI_A* eia)
    : sppa_(sppa),
      dbd_(dbd),
      eia_(eia),
      pdu_(static_cast<uint8_t*>(sppa->pdu_envelope)),
      trace_(sppa->trace_stream),
      pduTrace_(sppa->trace_level >= KYTT_TRACE_PDU ? sppa->trace_stream : nullptr),
      dataTrace_(sppa->trace_level >= KYTT_TRACE_DATA ? sppa->trace_stream : nullptr),
      timeout_(sppa->cp_timeout) {
  errno = 0;
}

uint32_t IpoCall::run() {
  // The deadline belongs to one incoming message, so none may carry over from an earlier call.
  g.stream.clearDeadline();
  bool needsEnvelope =
      sppa_->primitive == KYTT_CONNECT_REQUEST || sppa_->primitive == KYTT_SEND_REQUEST;
  // A disconnect needs no envelope and goes through with a null buffer. The refusal does not touch
  // the connection, so one that is open stays open.
  if (needsEnvelope && pdu_ == nullptr) {
    fail(30, KYTT_CDE_LENGTH_RANGE);
    finish();
    return ret_;
  }
  switch (sppa_->primitive) {
    case KYTT_CONNECT_REQUEST:
      connect();
      break;
    case KYTT_SEND_REQUEST:
      send();
      break;
    case KYTT_DISCONNECT_REQUEST:
      disconnect();
      break;
    default:
      fail(1, sppa_->primitive);
      break;
  }
  finish();
  return ret_;
}

void IpoCall::connect() {
  const char* tag = "KYTIPO_soc";
  g.connected = false;
  g.closeAtEnd = false;
  kyttfprintf(trace_, "\n");
  kyttfprintf(trace_, "%s Service Primitive    is %s \n", tag, "CONNECT.Request");
  kyttfprintf(trace_, "%s Partner host name    is %s \n", tag, sppa_->partner_host);
  // One byte longer than the field and zeroed, so the name is terminated even when it fills
  // partner_host completely.
  char host[sizeof sppa_->partner_host + 1] = {};
  std::memcpy(host, sppa_->partner_host, kyttran::fieldLength(sppa_->partner_host));
  // POSIX sockets need no start-up: the step that could fail with RC 11 has nothing to do.
  ipo::Lookup lookup = ipo::lookUpHost(host, sppa_->port_number);
  if (lookup.error != 0) fail(10, lookup.error);
  bool noDelay = sppa_->tcp_nodelay == '1';
  if (rc_ == 0) {
    uint32_t error = 0;
    // The step returned by open() becomes the RC itself, and its error the RS.
    if (uint32_t step = g.stream.open(lookup.address, noDelay, timeout_, &error); step != 0) {
      fail(step, error);
    } else {
      g.connected = true;
      kyttfprintf(trace_, "\n");
      kyttfprintf(trace_, "%s Connection to %s has been established\n", tag, host);
      if (noDelay) kyttfprintf(trace_, "%s TCP_NODELAY flag has been set\n", tag);
    }
  }
  if (rc_ != 0) {
    kyttfprintf(trace_, "\n");
    kyttfprintf(trace_, "%s Connect TCP/IP socket failed\n", tag);
    g.stream.close();
    g.connected = false;
  }
  // The TCP connection alone is not enough: the primitive succeeds only after the partner has
  // confirmed the request envelope. A failure in either exchange sets closeAtEnd below, and
  // finish() then closes the socket.
  if (rc_ == 0 && g.connected) sendConnectRequest();
  if (rc_ == 0) receiveConnectConfirm();
  // A failed connect leaves no socket behind.
  if (rc_ != 0) g.closeAtEnd = true;
}

void IpoCall::sendConnectRequest() {
  const char* tag = "KYTIPO_scr";
  if (uint16_t cde = kyttcdel(pdu_, KYTT_ENVELOPE_SIZE); cde != 0) {
    fail(30, cde);
    return;
  }
  // The length is taken before kytthtn puts the envelope into the form that is sent; the same
  // order holds for application data.
  uint16_t ll = kyttgll(pdu_);
  kytthtn(pdu_);
  Fault f = sendMessage(pdu_, ll, nullptr, 0);
  if (f) {
    wrap(20, f);
    kyttfprintf(trace_, "%s Send Connect Request PDU failed\n", tag);
    return;
  }
  kyttfprintf(trace_, "%s Connect Request PDU successfully sent\n\n", tag);
}

void IpoCall::receiveConnectConfirm() {
  const char* tag = "KYTIPO_rcc";
  kyttfprintf(trace_, "%s Receive CC-PDU with a timeout of %d seconds\n", tag, timeout_);
  if (Fault f = receiveSegment()) {
    wrap(21, f);
  } else {
    switch (kyttgid(pdu_)) {
      case KYTT_DE_CC_PDU:
        // The confirmation is complete only with its trailer. That goes into the control buffer,
        // so the envelope in pdu_ stays intact for the check below.
        if (Fault t = receiveTrailer()) wrap(21, t);
        break;
      case KYTT_DE_ER_PDU:
        handleErrorReport();
        break;
      // receiveSegment() has already read the whole trailer, so nothing more is awaited. A trailer
      // in place of the confirmation means that the partner refused without giving a reason.
      case KYTT_DE_TRAILER:
        kyttfprintf(trace_, "%s Empty error report received from partner system\n", tag);
        fail(99);
        ret_ = KYTT_RC_PARTNER;
        break;
      default:
        fail(25, kyttgid(pdu_));
        kyttfprintf(trace_, "%s Received envelope could not be identified\n", tag);
        break;
    }
  }
  if (rc_ == 0) {
    if (uint16_t cde = kyttcdel(pdu_, KYTT_ENVELOPE_SIZE); cde != 0) {
      fail(31, cde);
      kyttfprintf(trace_, "%s Formal error in inbound PDU segment, CDE-RC is %d\n", tag, cde);
    }
  }
  if (rc_ == 0) {
    kyttfprintf(trace_, "%s Connect Confirmation PDU received\n", tag);
    return;
  }
  kyttfprintf(trace_, "%s Receive Connect Confirmation PDU failed\n", tag);
}

void IpoCall::send() {
  const char* tag = "KYTIPO_srq";
  // Without a connection nothing is checked or converted, so the caller's envelope stays
  // unchanged.
  if (!g.connected) {
    kyttfprintf(trace_, "\n");
    kyttfprintf(trace_, "%s Send request rejected, no TCP/IP connection available\n", tag);
    fail(8);
    return;
  }
  sendRequestData();
  if (rc_ == 0) receiveReply();
}

void IpoCall::sendRequestData() {
  const char* tag = "KYTIPO_sap";
  if (dbd_ == nullptr || dbd_->data_length == 0) {
    // An empty buffer travels as the empty status PDU: the change direction trailer alone.
    if (Fault f = sendTrailer(KYTT_TRAILER_CHANGE_DIRECTION)) {
      wrap(22, f);
      kyttfprintf(trace_, "%s Send Empty Status PDU failed\n", tag);
      return;
    }
    kyttfprintf(trace_, "%s Empty Status PDU successfully sent\n", tag);
    return;
  }
  if (uint16_t cde = kyttcdel(pdu_, KYTT_ENVELOPE_SIZE); cde != 0) {
    fail(30, cde);
    return;
  }
  uint16_t ll = kyttgll(pdu_);
  kytthtn(pdu_);
  Fault f = sendMessage(pdu_, ll, dbd_->data, dbd_->data_length);
  if (f) {
    wrap(22, f);
    kyttfprintf(trace_, "%s Send Application Data PDU failed\n", tag);
    return;
  }
  kyttfprintf(trace_, "%s Application Data PDU successfully sent\n\n", tag);
}

void IpoCall::receiveReply() {
  const char* tag = "KYTIPO_rap";
  kyttfprintf(trace_, "%s Receive AD-PDU with a timeout of %d seconds\n", tag, timeout_);
  if (Fault f = receiveSegment()) {
    // Not wrapped, unlike in the connect step: a reply that does not come in time leaves as RC 53
    // with the seconds in RS.
    fail(f.rc, f.rs, f.ec);
  } else {
    switch (kyttgid(pdu_)) {
      case KYTT_DE_AD_PDU:
        receiveReplyData();
        break;
      case KYTT_DE_ER_PDU:
        handleErrorReport();
        break;
      case KYTT_DE_TRAILER: {
        // receiveSegment() copied the trailer into pdu_, so its function byte is at offset 4. An
        // unknown function is traced here and does not fail the call.
        uint8_t function = pdu_[4];
        if (function != KYTT_TRAILER_CHANGE_DIRECTION && function != KYTT_TRAILER_TERMINATION) {
          kyttfprintf(trace_, "%s Empty PDU received, unknown trailer function", tag);
        }
        // No reply envelope: the descriptor keeps what it holds.
        kyttsh(pdu_, 0, 0);
        break;
      }
      default:
        fail(25, kyttgid(pdu_));
        kyttfprintf(trace_, "%s Received envelope could not be identified\n", tag);
        break;
    }
  }
  if (rc_ != 0) kyttfprintf(trace_, "%s Receive Application Data PDU failed\n", tag);
}

void IpoCall::receiveReplyData() {
  const char* tag = "KYTIPO_rap";
  if (uint16_t cde = kyttcdel(pdu_, KYTT_ENVELOPE_SIZE); cde != 0) {
    fail(31, cde);
    kyttfprintf(trace_, "%s Formal error in AD-PDU envelope, CDE-RC is %d\n", tag, cde);
    return;
  }
  uint32_t length = 0;
  // The steps form a chain in which the first fault skips the rest. The length is checked before
  // receiveData() allocates for it, so an announced length above the limit costs no memory. A
  // failure leaves as RC 23 with the inner RC in RS, for example 23 and 33 for such a length.
  Fault f;
  if (!kyttran::readContentLength(pdu_, KYTT_ENVELOPE_SIZE, &length)) {
    f = Fault{32};
  } else if (length > kMaxData) {
    // The length is no reason code: a caller would read it as one of the explained numbers.
    f = Fault{33};
  }
  g.contentLength = length;
  if (!f) f = receiveData(length);
  if (!f) f = receiveTrailer();
  if (f) {
    wrap(23, f);
    return;
  }
  // checkTrailer() lets any function byte pass; here, after application data, one that neither
  // ends the conversation nor turns its direction is an error.
  uint8_t function = g.control[4];
  if (function != KYTT_TRAILER_TERMINATION && function != KYTT_TRAILER_CHANGE_DIRECTION) {
    fail(34);
    return;
  }
  kyttfprintf(trace_, "%s Application Data PDU received\n", tag);
}

void IpoCall::disconnect() {
  const char* tag = "KYTIPO_drq";
  if (g.connected) {
    // A trailer that cannot be sent is only traced: rc_ stays 0 and the socket is closed all the
    // same, so the caller sees a successful disconnect.
    if (Fault f = sendTrailer(KYTT_TRAILER_TERMINATION)) {
      kyttfprintf(trace_, "%s Send termination trailer failed\n", tag);
    } else {
      kyttfprintf(trace_, "%s Deallocate request successfully sent\n", tag);
    }
  } else {
    kyttfprintf(trace_, "%s Disconnect request ignored, connection not available\n", tag);
  }
  g.closeAtEnd = true;
}

void IpoCall::finish() {
  const char* tag = "KYTIPO_trm";
  // An error already in the EI_A is kept. After an error report the partner's own reason therefore
  // stands, and RC 99 goes in only when the report brought none.
  if (rc_ != 0 && eia_ != nullptr && eia_->rc == 0) {
    eia_->error_type = KYTT_CLASS_KYTIPO;
    eia_->rc = rc_;
    eia_->rs = rs_;
    eia_->ec = ec_;
  }
  if (rc_ != 0 && ret_ == 0) ret_ = KYTT_RC_ERROR;
  // Closing waits until here so that a termination trailer does not cut off the reply it follows.
  // A failed send or receive does not set closeAtEnd by itself; the connection then stays open
  // until a disconnect.
  if (g.closeAtEnd && g.stream.isOpen()) {
    g.stream.close();
    g.connected = false;
    kyttfprintf(trace_, "%s TCP/IP socket has been closed\n", tag);
  }
  g.closeAtEnd = false;
  g.stream.clearDeadline();
}

// The first bytes of every segment and every trailer land in the control buffer.
Fault IpoCall::receiveSegment() {
  const char* tag = "KYTIPO_rds";
  // The buffer still holds the request just sent, so its header is reset before the wait; after a
  // time-out it must not pass for an answer.
  kyttsh(pdu_, 0, 0);
  if (Fault f = waitFirstTwo()) {
    kyttfprintf(trace_, "%s Expected data segment not received\n", tag);
    return f;
  }
  // The length tells the segments apart: 5 is a trailer, 6 up to KYTT_ENVELOPE_SIZE an envelope,
  // and anything else is no segment of this protocol.
  uint16_t ll = be16(g.control);
  if (ll == KYTT_TRAILER_SIZE) {
    IoResult r = g.stream.receive(g.control + 2, 3, timeout_, dataTrace_);
    if (!r.complete()) {
      kyttfprintf(trace_, "\n");
      kyttfprintf(trace_, "%s Incomplete control segment received\n", tag);
      if (r.end == IoEnd::Timeout) return timeoutFault(r);
      return Fault{56, r.error};
    }
    // Copied twice on purpose. This copy leaves the bytes as received in pdu_ if the check fails;
    // the one after the check brings the form kyttnthl made of them, which the callers' kyttgid
    // expects.
    std::memcpy(pdu_, g.control, KYTT_TRAILER_SIZE);
    Fault f = checkTrailer();
    if (!f) std::memcpy(pdu_, g.control, KYTT_TRAILER_SIZE);
    return f;
  }
  if (ll >= 6 && ll <= KYTT_ENVELOPE_SIZE) {
    // The two length bytes were read into the control buffer and are part of the envelope, so they
    // go in front of the ll - 2 bytes still to come.
    std::memcpy(pdu_, g.control, 2);
    IoResult r = g.stream.receive(pdu_ + 2, ll - 2u, timeout_, dataTrace_);
    if (!r.complete()) {
      kyttfprintf(trace_, "\n");
      kyttfprintf(trace_, "%s Incomplete data segment received\n", tag);
      if (r.end == IoEnd::Timeout) return timeoutFault(r);
      return Fault{57, r.error};
    }
    kytttd(dataTrace_, pdu_, ll, tag);
    // Zeroed because an envelope may be shorter than the 16 bytes shown; a segment of 6 bytes is
    // traced with ten zero bytes behind it.
    uint8_t begin[16] = {};
    std::memcpy(begin, pdu_, ll < sizeof begin ? ll : sizeof begin);
    kyttfprintf(pduTrace_, "%s Inbound PDU segment begin is %8.8X %8.8X %8.8X %8.8X\n", tag,
                be32(begin), be32(begin + 4), be32(begin + 8), be32(begin + 12));
    // Read from the bytes as received, before kyttnthl. A connect request passes this test, but
    // neither caller expects one, and both answer it with RC 25.
    uint16_t id = be16(pdu_ + 2);
    if (id != KYTT_DE_CR_PDU && id != KYTT_DE_CC_PDU && id != KYTT_DE_AD_PDU &&
        id != KYTT_DE_ER_PDU) {
      kyttfprintf(trace_, "%s Received data is not a valid PDU envelope\n", tag);
      return Fault{55, id};
    }
    if (uint16_t cde = kyttnthl(pdu_, ll); cde != 0) {
      // The header is set again from the known length before the envelope is traced, since the
      // conversion stopped with an error.
      kyttsh(pdu_, ll, kyttgid(pdu_));
      kytttpe(pdu_, sppa_, tag);
      return Fault{59, cde};
    }
    return Fault{};
  }
  // Showing the data takes more bytes from the stream and may wait for them, so it is done only
  // when there is a trace to write to.
  if (trace_ != nullptr) showInvalidData(ll);
  return Fault{50};
}

void IpoCall::showInvalidData(uint16_t ll) {
  const char* tag = "KYTIPO_rds";
  kyttfprintf(trace_, "\n");
  kyttfprintf(trace_, "%s Invalid data received, DE_LL %4.4X\n", tag, ll);
  // One byte more than is ever received, and zeroed, so the text is terminated for the trace.
  char shown[kInvalidShown + 1] = {};
  // Only for the trace: what has arrived, or arrives within a second.
  IoResult r = g.stream.receiveAvailable(shown, kInvalidShown, timeout_ < 1 ? timeout_ : 1);
  kyttfprintf(trace_, "%s %d more bytes received\n", tag, static_cast<int>(r.bytes));
  kyttfprintf(trace_, "%s Trying to show invalid data as ASCII characters:\n", tag);
  for (std::size_t i = 0; i < r.bytes; ++i) {
    unsigned char c = static_cast<unsigned char>(shown[i]);
    // Zero bytes are replaced as well; left in, they would end the traced text early.
    if (c < ' ' || c > '~') shown[i] = '.';
  }
  kyttfprintf(trace_, "----------\n%s\n----------\n", shown);
}

Fault IpoCall::waitFirstTwo() {
  const char* tag = kName;
  g.timedOut = false;
  kyttfprintf(dataTrace_, "%s_rdl Check for data to be received with timeout of %d seconds.\n", tag,
              timeout_);
  IoResult r = g.stream.awaitData(timeout_);
  // The first bytes of the partner's message have come: the whole message, up to its trailer,
  // must follow within one time-out, however slowly the partner sends it.
  if (r.complete() && !g.stream.hasDeadline()) g.stream.startDeadline(timeout_);
  if (r.complete()) r = g.stream.receive(g.control, 2, timeout_, dataTrace_);
  if (r.end == IoEnd::Timeout) {
    kyttfprintf(dataTrace_, "%s_rdl Timeout indication received.\n", tag);
    g.timedOut = true;
  }
  if (!r.complete()) {
    kyttfprintf(dataTrace_, "%s_rdl Receive failed.\n", tag);
    kyttfprintf(dataTrace_, "%s_rdl   * Only %d bytes received.\n", tag, static_cast<int>(r.bytes));
    if (r.end == IoEnd::Timeout) return timeoutFault(r);
    return Fault{54, r.error};
  }
  kyttfprintf(dataTrace_, "%s_rdl Finally %d bytes received:\n", tag, 2);
  kyttfprintf(dataTrace_, "%s_rdl   * Control segment length:     %#.4x\n", tag, be16(g.control));
  return Fault{};
}

Fault IpoCall::receiveTrailer() {
  // The deadline started with the envelope is still running and is not renewed, so the trailer
  // shares the time of the message it closes.
  Fault f = waitFirstTwo();
  if (f || be16(g.control) != KYTT_TRAILER_SIZE) {
    kyttfprintf(trace_, "\n");
    kyttfprintf(trace_, "%s_rcs Expected PDU trailer not received\n", kName);
    // A time-out keeps its own code so that callers can tell it from a wrong or broken trailer,
    // which becomes 51.
    if (f.rc == 53) return f;
    return Fault{51, 0, f ? f.rs : 0};
  }
  IoResult r = g.stream.receive(g.control + 2, 3, timeout_, dataTrace_);
  if (!r.complete()) {
    kyttfprintf(dataTrace_, "%s_rdl Remaining bytes not received: tcc_rcv() returned %d.\n", kName,
                static_cast<int>(r.bytes));
    if (r.end == IoEnd::Timeout) return timeoutFault(r);
    return Fault{51, 0, r.error};
  }
  kyttfprintf(dataTrace_, "%s_rdl Remaining %d bytes received:\n", kName, 3);
  kyttfprintf(dataTrace_, "%s_rdl   * Control segment length:     %#.4x\n", kName, be16(g.control));
  kyttfprintf(dataTrace_, "%s_rdl   * Control segment identifier: %#.4x\n", kName,
              be16(g.control + 2));
  kyttfprintf(dataTrace_, "%s_rdl   * Control segment function:   %#.2x\n", kName, g.control[4]);
  return checkTrailer();
}

Fault IpoCall::checkTrailer() {
  const char* tag = "KYTIPO_cpt";
  kyttfprintf(dataTrace_, "%s Inbound PDU trailer       is %8.8X %2.2X\n", tag, be32(g.control),
              g.control[4]);
  // The identifier is compared while the control buffer is still as received; kyttnthl then
  // converts the buffer in place. The function is a single byte, so it reads the same before and
  // after.
  uint16_t id = be16(g.control + 2);
  if (id != KYTT_DE_TRAILER) {
    kyttfprintf(trace_, "%s Received data is not a PDU trailer\n", tag);
    return Fault{52, id};
  }
  if (uint16_t cde = kyttnthl(g.control, sizeof g.control); cde != 0) {
    kytttd(dataTrace_, g.control, sizeof g.control, tag);
    return Fault{59, cde};
  }
  if (g.control[4] == KYTT_TRAILER_TERMINATION) {
    // Only noted here: finish() closes the socket after the reply has been handed over.
    g.closeAtEnd = true;
    kyttfprintf(trace_, "%s Termination trailer received\n", tag);
  } else if (g.control[4] == KYTT_TRAILER_CHANGE_DIRECTION) {
    kyttfprintf(pduTrace_, "%s Change direction trailer  received\n\n", tag);
  }
  return Fault{};
}

Fault IpoCall::receiveData(uint32_t length) {
  const char* tag = kName;
  if (dbd_ == nullptr) {
    kyttfprintf(trace_, "%s_rad Allocate data buffer of %d bytes failed\n", tag,
                static_cast<int>(length));
    return Fault{60, ipo::socketErrorCode(ENOMEM)};
  }
  // Set back first and filled in last, so a receive that fails halfway leaves a length of 0, not a
  // count covering partial data.
  dbd_->data_length = 0;
  // A buffer that is large enough is used again. Otherwise it is released with kyttran_free, so a
  // caller that supplies one must have it from kyttran_malloc. The new buffer belongs to the
  // descriptor and outlives this call.
  if (dbd_->data_size < length) {
    // Once released the old buffer is gone: the descriptor must never point at it again,
    // whether or not the new allocation succeeds.
    if (dbd_->data != nullptr) kyttran_free(dbd_->data);
    dbd_->data = nullptr;
    dbd_->data_size = 0;
    // Rounds up to the next multiple of 4096: a length of 5000 gives 8192, and 4096 stays 4096.
    // The sum cannot overflow, because the caller has limited the length to kMaxData.
    uint32_t size = (length + kGrowStep - 1) / kGrowStep * kGrowStep;
    void* p = kyttran_malloc(size);
    if (p == nullptr) {
      kyttfprintf(trace_, "%s_rad Allocate data buffer of %d bytes failed\n", tag,
                  static_cast<int>(size));
      return Fault{60, ipo::socketErrorCode(ENOMEM)};
    }
    std::memset(p, 0, size);
    dbd_->data = static_cast<char*>(p);
    dbd_->data_size = size;
    kyttfprintf(trace_, "%s_rad New application data buffer of %d bytes allocated\n", tag,
                static_cast<int>(size));
  }
  // Remembered across the pieces: the sign-on verb is in an earlier piece, and a later one does
  // not show by itself that it belongs to a sign-on.
  bool masking = false;
  for (uint32_t at = 0; at < length;) {
    // A length of 60000 arrives as 28672, 28672 and 2656 bytes. A length of 0 skips the loop and
    // needs no buffer.
    std::size_t piece = length - at < kPiece ? length - at : kPiece;
    IoResult r = g.stream.receive(dbd_->data + at, piece, timeout_, dataTrace_, kPiece);
    if (!r.complete()) {
      kyttfprintf(trace_, "%s_rad Incomplete application data received\n", tag);
      if (r.end == IoEnd::Timeout) return timeoutFault(r);
      return Fault{58, r.error};
    }
    if (dataTrace_ != nullptr) {
      // Never a password in the trace: a sign-on masks everything behind its verb.
      char shown[KYTT_DUMP_LIMIT];
      std::size_t n = piece < sizeof shown ? piece : sizeof shown;
      std::memcpy(shown, dbd_->data + at, n);
      if (masking) {
        std::memset(shown, '*', n);
      } else {
        kyttran::maskSignOn(shown, n);
        // The masking works on a copy, so the application data stays as received. A difference
        // between copy and original shows that a sign-on was found, and later pieces are then
        // shown as asterisks throughout.
        masking = std::memcmp(shown, dbd_->data + at, n) != 0;
      }
      kytttd(dataTrace_, shown, n, "KYTIPO_rad");
    }
    at += static_cast<uint32_t>(piece);
  }
  dbd_->data_length = length;
  if (pduTrace_ != nullptr) {
    char begin[16] = {};
    // Without content the descriptor may hold no buffer at all.
    if (length > 0) std::memcpy(begin, dbd_->data, length < sizeof begin ? length : sizeof begin);
    // This line is written at the lower PDU level too, so it needs the same masking as the dump.
    kyttran::maskSignOn(begin, sizeof begin);
    const auto* b = reinterpret_cast<const uint8_t*>(begin);
    kyttfprintf(pduTrace_, "%s_rad Application data begin    is %8.8X %8.8X %8.8X %8.8X\n", tag,
                be32(b), be32(b + 4), be32(b + 8), be32(b + 12));
  }
  return Fault{};
}

void IpoCall::handleErrorReport() {
  const char* tag = "KYTIPO_her";
  kyttfprintf(trace_, "%s Error report received from partner system\n", tag);
  // A malformed report is not read into the EI_A, but the call still ends as a partner error.
  if (uint16_t cde = kyttcdel(pdu_, KYTT_ENVELOPE_SIZE); cde != 0) {
    kyttfprintf(trace_, "%s Formal error in ER-PDU, CDE-RC is %d\n", tag, cde);
  } else if (eia_ != nullptr) {
    kytttpe(pdu_, sppa_, tag);
    kyttran::readErrorReport(pdu_, KYTT_ENVELOPE_SIZE, *eia_);
  }
  // The trailer is read to take it off the stream and to notice a termination. Its own fault is
  // dropped, because the reported error is the one the caller must see.
  receiveTrailer();
  fail(99);
  ret_ = KYTT_RC_PARTNER;
}

// The stream's result as the module's fault: a time-out gives RC 41, any other failure RC 40.
Fault IpoCall::sendFault(const IoResult& r) const {
  if (r.complete()) return Fault{};
  // Wrapped by the caller: a connect request that cannot be sent within 30 seconds leaves as RC
  // 20, RS 41, EC 30.
  if (r.end == IoEnd::Timeout) return Fault{41, static_cast<uint32_t>(timeout_), r.error};
  return Fault{40, r.error};
}

// Envelope, data and the change direction trailer as one message.
Fault IpoCall::sendMessage(const void* envelope, std::size_t length, const void* data,
                           std::size_t dataLength) {
  uint8_t trailer[KYTT_TRAILER_SIZE];
  // Built first and then converted by kytthtn like an envelope, since the trailer goes out on the
  // same stream.
  kyttran::buildTrailer(trailer, KYTT_TRAILER_CHANGE_DIRECTION);
  kytthtn(trailer);
  return sendFault(g.stream.sendMessage(envelope, length, data, dataLength, trailer, sizeof trailer,
                                        timeout_, dataTrace_, kPiece));
}

// A trailer alone: the empty status PDU or the termination trailer.
Fault IpoCall::sendTrailer(uint8_t function) {
  uint8_t trailer[KYTT_TRAILER_SIZE];
  kyttran::buildTrailer(trailer, function);
  kytthtn(trailer);
  // The trailer takes the envelope's place in the stream's call. Going through sendMessage() of
  // this class would add a second trailer for the change of direction.
  return sendFault(g.stream.sendMessage(trailer, sizeof trailer, nullptr, 0, nullptr, 0, timeout_,
                                        dataTrace_, kPiece));
}

} // namespace

// The null test comes before the IpoCall, whose constructor reads from the SPPA. The lock is held
// for the whole primitive, waits for the partner included, so a second caller is blocked until the
// first one has finished.
extern "C" KYT_EXPORT uint32_t kytipo(SPPA* sppa, DBD* dbd, EI_A* eia, uint32_t* rc) {
  return kyttran::guardedTransportEntry("KYTIPO", KYTT_CLASS_KYTIPO, sppa, eia, rc, [&] {
    if (sppa == nullptr) return uint32_t{KYTT_RC_ERROR};
    kyt::MutexLock lock(gCallLock);
    return IpoCall(sppa, dbd, eia).run();
  });
}
