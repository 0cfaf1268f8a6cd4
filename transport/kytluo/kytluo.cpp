// The APPC outbound module: moves the transport's PDUs as conversation records through CPI-C.
// Every piece is one record (envelope, data pieces of at most 32000 bytes, trailer); the send
// type marks the message end: the change direction trailer hands the turn to the partner, the
// termination trailer ends the conversation.
#include <cpic/cpic.h>
#include <kyttran/areas.h>
#include <kyttran/de.h>
#include <kyttran/pdu.h>
#include <kyttran/services.h>
#include <kyttran/trace.h>
#include <kyttran/entry_guard.h>
#include <kyt/ThreadSafety.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Upper limit for the content length a partner may announce; receiveReply checks it before
// receiveData allocates anything.
constexpr uint32_t kMaxContent = 4194304;
constexpr CM_INT32 kMaxDataRecord = 32000;
constexpr uint32_t kReplyBufferStep = 4096;

// Module RCs (error class 4).
enum : uint32_t {
  kInvalidPrimitive = 1,
  kNotAllocated = 8,
  kInitFailed = 10,
  kSecurityFailed = 11,
  kAllocateFailed = 12,
  kStartupFailed = 13,
  kSendConnect = 20,
  kReceiveConnect = 21,
  kSendData = 22,
  kReceiveData = 23,
  kUnknownEnvelope = 25,
  kOutboundFormat = 30,
  kInboundFormat = 31,
  kNoContentLength = 32,
  kContentTooLong = 33,
  kTrailerFunction = 34,
  kSendFailed = 40,
  kReceiveFailed = 50,
  kNoTrailer = 51,
  kNotATrailer = 52,
  kTrailerLength = 53,
  kNoSegment = 54,
  kNotAnEnvelope = 55,
  kSegmentLength = 56,
  kIncompleteData = 58,
  kConvertFailed = 59,
  kNoBuffer = 60,
  kPartnerProgramError = 98,
  kErrorReport = 99
};

// One conversation per process.
struct Module {
  // Stays set between calls: connect fills it, and the later send and disconnect calls work on the
  // same conversation.
  unsigned char convId[CPIC_CONVERSATION_ID_SIZE] = {};
  // True while there is a conversation to send and receive on. Without it receiveRecord returns 0
  // and sendBytes returns at once, both without setting an error, so callers that need a
  // conversation must test it or notice the missing data.
  bool allocated = false;
  CM_INT32 lastRc = 0;
  // Tells whether the partner has handed over the turn (CM_SEND_RECEIVED); checkTrailer looks here
  // to decide on one more receive.
  CM_INT32 statusReceived = CM_NO_STATUS_RECEIVED;
  CM_INT32 dataReceived = CM_NO_DATA_RECEIVED;
  // The last trailer, kept apart from the PDU buffer so that receiving it does not overwrite the
  // envelope before it. Once checkTrailer has accepted it, it is in host order.
  uint8_t control[KYTT_TRAILER_SIZE] = {};
  uint32_t contentLength = 0;
};
// Called by the outbound service one primitive at a time; the lock keeps it so for any caller.
kyt::Mutex gCallLock;
Module g KYT_GUARDED_BY(gCallLock);

// Each byte is widened to unsigned before the shift, as a byte of 0x80 or more shifted by 24 would
// otherwise reach the sign bit of an int. The bytes 00 00 7D 00 give 32000.
uint32_t be32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}
uint16_t be16(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }

// Takes bytes 4 to 7 of the ID as a number, for the trace.
int convNumber(const unsigned char* id) { return static_cast<int>(be32(id + 4)); }

// Trailers are missing here on purpose: receiveSegment has sorted them out by their size before it
// asks.
bool isEnvelopeId(uint16_t id) {
  return id == KYTT_DE_CR_PDU || id == KYTT_DE_CC_PDU || id == KYTT_DE_AD_PDU ||
         id == KYTT_DE_ER_PDU;
}

// Lives for one service primitive, while the conversation itself lives in g. The steps report
// through rc_: 0 means go on, and each caller tests it before its next step. The first error found
// is normally the one that finish hands out, after wrap has put the failed phase in front of it.
class ApcCall {
public:
  ApcCall(SPPA* sppa, DBD* dbd, EI_A* eia)
      : sppa_(sppa),
        dbd_(dbd),
        eia_(eia),
        trace_(sppa->trace_stream),
        pduTrace_(sppa->trace_level >= KYTT_TRACE_PDU ? sppa->trace_stream : nullptr),
        dataTrace_(sppa->trace_level >= KYTT_TRACE_DATA ? sppa->trace_stream : nullptr),
        pdu_(static_cast<uint8_t*>(sppa->pdu_envelope)) {}

  uint32_t run() KYT_REQUIRES(gCallLock);

private:
  void connect() KYT_REQUIRES(gCallLock);
  void setUpConversation() KYT_REQUIRES(gCallLock);
  void sendConnectRequest() KYT_REQUIRES(gCallLock);
  void receiveConnectConfirm() KYT_REQUIRES(gCallLock);
  void sendRequest() KYT_REQUIRES(gCallLock);
  void receiveReply() KYT_REQUIRES(gCallLock);
  void disconnect() KYT_REQUIRES(gCallLock);
  void finish() KYT_REQUIRES(gCallLock);

  std::size_t receiveRecord(void* buffer, CM_INT32 maxLength) KYT_REQUIRES(gCallLock);
  void partnerProgramError() KYT_REQUIRES(gCallLock);
  std::size_t receiveSegment() KYT_REQUIRES(gCallLock);
  void checkTrailer() KYT_REQUIRES(gCallLock);
  void receiveTrailer() KYT_REQUIRES(gCallLock);
  void receiveData() KYT_REQUIRES(gCallLock);
  void sendBytes(const void* data, std::size_t length, CM_INT32 sendType) KYT_REQUIRES(gCallLock);
  void sendTrailer(uint8_t function) KYT_REQUIRES(gCallLock);
  bool sendEnvelope() KYT_REQUIRES(gCallLock);
  void errorReport(std::size_t length) KYT_REQUIRES(gCallLock);
  void abendConversation() KYT_REQUIRES(gCallLock);
  // Abends the conversation whatever the allocated flag says.
  void endConversation() KYT_REQUIRES(gCallLock);
  // Moves the inner RC to RS and its RS to EC under an outer RC.
  void wrap(uint32_t outer) KYT_REQUIRES(gCallLock);

  SPPA* sppa_;
  DBD* dbd_;
  EI_A* eia_;
  FILE* trace_;
  // Null below its trace level, like dataTrace_, while trace_ takes the caller's stream at any
  // level.
  FILE* pduTrace_;
  FILE* dataTrace_;
  // The caller's buffer, used in both directions: it holds the envelope to send on entry and the
  // received one afterwards. receiveSegment fills up to KYTT_ENVELOPE_SIZE bytes, so it must be at
  // least that long.
  uint8_t* pdu_;
  // Stays 0 on success. errorReport and an empty error report set KYTT_RC_PARTNER; for other
  // errors finish sets KYTT_RC_ERROR.
  uint32_t ret_ = 0;
  uint32_t rc_ = 0;
  uint32_t rs_ = 0;
  uint32_t ec_ = 0;
  // Full length of the last record: above what was received when the record was too long.
  std::size_t recordLength_ = 0;
};

// Shifts the codes by one place and drops the old EC. A CMSEND failure with return code 20 has RC
// 40, RS 20 and errno in EC; wrap(kSendConnect) makes it RC 20, RS 40, EC 20. An error must
// therefore be wrapped once at most, or its CPI-C code is lost too. The partner's error report
// keeps its RC 99.
void ApcCall::wrap(uint32_t outer) {
  if (rc_ == 0 || rc_ == kErrorReport) return;
  ec_ = rs_;
  rs_ = rc_;
  rc_ = outer;
}

void ApcCall::abendConversation() {
  if (!g.allocated) return;
  endConversation();
}

// The results of both calls are ignored, since the flag has to fall in any case: no later step may
// use this conversation ID as if it were still open.
void ApcCall::endConversation() {
  CM_INT32 type = CM_DEALLOCATE_ABEND;
  CM_INT32 cmrc = 0;
  cmsdt(g.convId, &type, &cmrc);
  cmdeal(g.convId, &cmrc);
  g.allocated = false;
}

// Receives one record, or a part of it, and returns the bytes placed in the buffer. A CPI-C
// failure goes to rc_, rs_ and ec_. A return of 0 with rc_ still 0 means that no data came or that
// there is no conversation, and the caller has to judge that.
std::size_t ApcCall::receiveRecord(void* buffer, CM_INT32 maxLength) {
  recordLength_ = 0;
  if (!g.allocated) return 0;
  // Without a buffer the call asks for the status alone, which is how checkTrailer fetches the
  // turn.
  if (buffer == nullptr) maxLength = 0;
  if (buffer != nullptr)
    std::memset(buffer, 0, maxLength < 5 ? static_cast<std::size_t>(maxLength) : 5);
  CM_INT32 received = 0;
  CM_INT32 rts = 0;
  CM_INT32 cmrc = 0;
  errno = 0;
  cmrcv(g.convId, buffer, &maxLength, &g.dataReceived, &received, &g.statusReceived, &rts, &cmrc);
  g.lastRc = cmrc;
  std::size_t got = received > 0 ? static_cast<std::size_t>(received) : 0;
  recordLength_ = got;
  // Handled ahead of the other codes because the conversation must still be read and abended. RS
  // and EC are set first, as partnerProgramError adds the RC and leaves them alone.
  if (cmrc == CM_PROGRAM_ERROR_PURGING) {
    rs_ = CM_PROGRAM_ERROR_PURGING;
    ec_ = static_cast<uint32_t>(errno);
    partnerProgramError();
    return 0;
  }
  if (rc_ != 0) return got;
  switch (cmrc) {
    case CM_OK:
      if (got > 0) {
        kyttfprintf(dataTrace_, "%s_cmr APPC data received (%d bytes)\n", "KYTLUO", received);
      } else {
        kyttfprintf(dataTrace_, "%s_cmr No data received\n", "KYTLUO");
      }
      if (g.statusReceived == CM_SEND_RECEIVED) {
        kyttfprintf(dataTrace_, "%s_cmr APPC request to send data received\n", "KYTLUO");
      }
      break;
    case CM_DEALLOCATED_NORMAL:
      cmrc = CM_OK;
      // A normal end by the partner is no error: bytes that came with it are still returned. The
      // cleared flag makes the next receive return 0, which then shows as kNoSegment, kNoTrailer
      // or kIncompleteData if something was still due.
      g.allocated = false;
      kyttfprintf(dataTrace_, "%s_cmr Conversation deallocated by partner process\n", "KYTLUO");
      break;
    case CM_PRODUCT_SPECIFIC_ERROR:
      cmrc = CM_UNSUCCESSFUL;
      errno = 0;
      kyttfprintf(trace_, "%s_cmr CMRCV interrupted, CM_RC set to CM_UNSUCCESSFUL\n", "KYTLUO");
      // The stand-in has ended the conversation with the interrupted call.
      g.allocated = false;
      break;
    default:
      g.allocated = false;
      break;
  }
  if (cmrc != CM_OK) {
    rc_ = kReceiveFailed;
    rs_ = static_cast<uint32_t>(cmrc);
    ec_ = static_cast<uint32_t>(errno);
    kyttfprintf(trace_, "%s_cmr CMRCV error detected, CM_RC = %d, errno = %d\n", "KYTLUO", cmrc,
                static_cast<int>(ec_));
    return got;
  }
  // A record longer than the buffer: its rest is drained so that its length is known, and
  // the caller refuses it. Nothing lands behind the buffer.
  if (g.dataReceived == CM_INCOMPLETE_DATA_RECEIVED && maxLength > 0) {
    // The scratch bytes are thrown away and just counted. A record of 2500 bytes received into
    // 1000 leaves 1500, read as 1024 and 476; recordLength_ ends at 2500 while the return value
    // stays 1000, and that difference is what callers test.
    uint8_t scratch[1024];
    CM_INT32 want = sizeof scratch;
    while (g.allocated && g.dataReceived == CM_INCOMPLETE_DATA_RECEIVED) {
      CM_INT32 more = 0;
      cmrcv(g.convId, scratch, &want, &g.dataReceived, &more, &g.statusReceived, &rts, &cmrc);
      if (cmrc != CM_OK) break;
      recordLength_ += static_cast<std::size_t>(more);
    }
    kyttfprintf(trace_, "%s_cmr Record of %d bytes exceeds the receive length of %d bytes\n",
                "KYTLUO", static_cast<int>(recordLength_), maxLength);
  }
  return got;
}

void ApcCall::partnerProgramError() {
  kyttfprintf(trace_, "%s_ppe Error indicated by partner process\n", "KYTLUO");
  CM_INT32 length = KYTT_ENVELOPE_SIZE;
  CM_INT32 received = 0, rts = 0, cmrc = 0;
  // Takes what the partner sent along with its error. The bytes land in the PDU buffer and are not
  // evaluated, so the buffer's former content is gone after this.
  cmrcv(g.convId, pdu_, &length, &g.dataReceived, &received, &g.statusReceived, &rts, &cmrc);
  CM_INT32 type = CM_DEALLOCATE_ABEND;
  cmsdt(g.convId, &type, &cmrc);
  errno = 0;
  cmdeal(g.convId, &cmrc);
  // Saved at once, because the trace calls that follow may change errno.
  int err = errno;
  g.allocated = false;
  kyttfprintf(trace_, "%s_abe Conversation abended, CMDEAL RC = %d, errno = %d\n\n", "KYTLUO", cmrc,
              err);
  kyttfprintf(trace_, "%s_ppe Conversation canceled, CMCANC RC = %d, errno = %d\n\n", "KYTLUO",
              cmrc, err);
  rc_ = kPartnerProgramError;
}

// Reads the record that opens a message, either an envelope or a lone trailer, and leaves it in
// the PDU buffer in host order, so that callers can tell the kinds apart with kyttgid. The return
// value is the number of bytes in the buffer and may be above 0 even after an error, so rc_ must
// be tested first.
std::size_t ApcCall::receiveSegment() {
  const char* tag = "KYTLUO_rds";
  std::memset(pdu_, 0, KYTT_DE_HEADER_SIZE);
  std::size_t n = receiveRecord(pdu_, KYTT_ENVELOPE_SIZE);
  if (rc_ != 0) return 0;
  // The size alone decides: a record of exactly this length is taken for a trailer, and
  // checkTrailer refuses it if its ID says otherwise.
  if (n == KYTT_TRAILER_SIZE) {
    std::memcpy(g.control, pdu_, KYTT_TRAILER_SIZE);
    checkTrailer();
    // The trailer is read by its ID in host order like an envelope.
    std::memcpy(pdu_, g.control, KYTT_TRAILER_SIZE);
    return n;
  }
  if (n == 0) {
    kyttfprintf(trace_, "%s Expected data segment not received\n", tag);
    rc_ = kNoSegment;
    rs_ = 0;
    return 0;
  }
  // Zero-filled and cut to 16 bytes, so a record of 7 bytes can be traced without showing what an
  // earlier one left in the PDU buffer.
  uint8_t head[16] = {};
  std::memcpy(head, pdu_, n < sizeof head ? n : sizeof head);
  kyttfprintf(pduTrace_, "%s Inbound PDU segment begin is %8.8X %8.8X %8.8X %8.8X\n", tag,
              be32(head), be32(head + 4), be32(head + 8), be32(head + 12));
  // Length and ID are read byte by byte because the envelope is still in network order; kyttnthl
  // converts it further down, once both have been accepted.
  uint16_t ll = be16(pdu_);
  uint16_t id = be16(pdu_ + 2);
  if (!isEnvelopeId(id)) {
    kyttfprintf(trace_, "%s Received data is not a valid PDU envelope\n", tag);
    rc_ = kNotAnEnvelope;
    rs_ = id;
  } else if (recordLength_ != ll) {
    // The length in the envelope must match the whole record, including any part that did not fit
    // the buffer: an envelope that says 300 in a record of 310 bytes is refused.
    kyttfprintf(trace_, "%s Data segment length mismatch, rl %d, dl %d\n", tag,
                static_cast<int>(recordLength_), ll);
    std::fflush(trace_);
    rc_ = kSegmentLength;
  } else if (uint16_t cde = kyttnthl(pdu_, n); cde != KYTT_CDE_OK) {
    rc_ = kConvertFailed;
    rs_ = cde;
    kyttsh(pdu_, ll, kyttgid(pdu_));
    kytttpe(pdu_, sppa_, tag);
  }
  // An envelope beyond the buffer leaves the record stream unusable.
  if (recordLength_ > n) abendConversation();
  return n;
}

// Checks the trailer in g.control and converts it in place. ID and length are read in network
// order before the conversion, the function byte after it. Even a valid trailer can end with rc_
// set, because the extra receive for the turn at the end may fail.
void ApcCall::checkTrailer() {
  const char* tag = "KYTLUO_cpt";
  kyttfprintf(dataTrace_, "%s Inbound PDU trailer       is %8.8X %2.2X\n", tag, be32(g.control),
              g.control[4]);
  uint16_t ll = be16(g.control);
  uint16_t id = be16(g.control + 2);
  if (id != KYTT_DE_TRAILER) {
    kyttfprintf(trace_, "%s Received data is not a PDU trailer\n", tag);
    rc_ = kNotATrailer;
    rs_ = id;
    return;
  }
  if (ll != KYTT_TRAILER_SIZE) {
    kyttfprintf(trace_, "%s PDU trailer length mismatch %d %d\n", tag, KYTT_TRAILER_SIZE, ll);
    rc_ = kTrailerLength;
    return;
  }
  if (uint16_t cde = kyttnthl(g.control, sizeof g.control); cde != KYTT_CDE_OK) {
    rc_ = kConvertFailed;
    rs_ = cde;
    kytttpe(g.control, sppa_, tag);
    return;
  }
  // Another function byte is traced nowhere and raises no error here; receiveReply judges it from
  // g.control[4].
  if (g.control[4] == KYTT_TRAILER_TERMINATION) {
    kyttfprintf(trace_, "%s Termination trailer received\n", tag);
  } else if (g.control[4] == KYTT_TRAILER_CHANGE_DIRECTION) {
    kyttfprintf(pduTrace_, "%s Change direction trailer  received\n\n", tag);
  }
  // The turn may follow the trailer on a receive of its own.
  if (g.allocated && g.statusReceived != CM_SEND_RECEIVED) receiveRecord(nullptr, 0);
}

void ApcCall::receiveTrailer() {
  std::size_t n = receiveRecord(g.control, KYTT_TRAILER_SIZE);
  if (rc_ != 0) return;
  // Both lengths are needed: a longer record would also fill the buffer with exactly this many
  // bytes, and its beginning could look like a trailer.
  if (n == KYTT_TRAILER_SIZE && recordLength_ == KYTT_TRAILER_SIZE) {
    checkTrailer();
    return;
  }
  kyttfprintf(trace_, "\n");
  kyttfprintf(trace_, "%s_rcs Expected control segment not received\n", "KYTLUO");
  rc_ = kNoTrailer;
  // Reports the ID of what came instead, still in network order, or 0 when the record was too
  // short to hold one.
  rs_ = n >= 4 ? be16(g.control + 2) : 0;
  if (recordLength_ > n) abendConversation();
}

// Fills the caller's DBD with g.contentLength bytes, which may come in several records of any size
// up to the limit. The length must have passed the kMaxContent check, which also keeps the
// rounding below from overflowing.
void ApcCall::receiveData() {
  const char* tag = "KYTLUO_rad";
  uint32_t length = g.contentLength;
  if (dbd_ == nullptr) {
    rc_ = kNoBuffer;
    return;
  }
  // Cleared first and set again when everything has arrived, so a reply that breaks off is not
  // announced as data. The request in the same DBD has already been sent by now.
  dbd_->data_length = 0;
  if (dbd_->data_size < length || dbd_->data == nullptr) {
    // The old buffer goes first; a refused allocation leaves the descriptor empty, never
    // pointing at released memory.
    kyttran_free(dbd_->data);
    dbd_->data = nullptr;
    dbd_->data_size = 0;
    // Rounds up to whole steps: 5000 gives 9095 / 4096 = 2 steps, so 8192 bytes, and 4096 stays
    // 4096. A length of 0 would give 0, so it gets one step.
    uint32_t size = (length + kReplyBufferStep - 1) / kReplyBufferStep * kReplyBufferStep;
    if (size == 0) size = kReplyBufferStep;
    void* p = kyttran_malloc(size);
    if (p == nullptr) {
      kyttfprintf(trace_, "%s_rad Allocate data buffer of %d bytes failed\n", "KYTLUO",
                  static_cast<int>(size));
      rc_ = kNoBuffer;
      return;
    }
    std::memset(p, 0, size);
    dbd_->data = static_cast<char*>(p);
    dbd_->data_size = size;
    kyttfprintf(trace_, "%s_rad New application data buffer of %d bytes allocated\n", "KYTLUO",
                static_cast<int>(size));
  }
  uint32_t got = 0;
  bool masking = false;
  while (got < length) {
    uint32_t left = length - got;
    // Never asks for more than is still missing, so the data cannot run past the buffer. For 70000
    // bytes in full records the requests are 32000, 32000 and 6000; after a shorter record the
    // loop goes on from what has really come.
    CM_INT32 piece =
        left < static_cast<uint32_t>(kMaxDataRecord) ? static_cast<CM_INT32>(left) : kMaxDataRecord;
    std::size_t n = receiveRecord(dbd_->data + got, piece);
    // Nothing received without an error, for instance after the partner ended the conversation,
    // leaves the loop here and becomes kIncompleteData below.
    if (rc_ != 0 || n == 0) break;
    if (recordLength_ > n) {
      // A data record above its limit or beyond the content length.
      kyttfprintf(trace_, "%s Data segment length mismatch, rl %d, dl %d\n", tag,
                  static_cast<int>(recordLength_), piece);
      rc_ = kSegmentLength;
      abendConversation();
      return;
    }
    if (dataTrace_ != nullptr) {
      // Never a password in the trace: a sign-on masks everything behind its verb.
      std::vector<char> shown(dbd_->data + got, dbd_->data + got + n);
      if (masking) {
        std::memset(shown.data(), '*', n);
      } else {
        kyttran::maskSignOn(shown.data(), n);
        // Masking works on the copy, so a difference from the received bytes means that a sign-on
        // was found. Since it may run on into the next records, those are then starred from their
        // first byte; the data for the caller stays as received.
        masking = std::memcmp(shown.data(), dbd_->data + got, n) != 0;
      }
      kytttd(dataTrace_, shown.data(), n, tag);
    }
    got += static_cast<uint32_t>(n);
  }
  if (rc_ != 0) return;
  if (got < length) {
    kyttfprintf(trace_, "%s_rad Incomplete application data received\n", "KYTLUO");
    rc_ = kIncompleteData;
    return;
  }
  dbd_->data_length = length;
  char head[16] = {};
  // Copies at most the received length, so a reply of 3 bytes is traced with zeros behind it. The
  // copy is masked too, as this line appears at a lower trace level than the full data.
  std::memcpy(head, dbd_->data, length < sizeof head ? length : sizeof head);
  kyttran::maskSignOn(head, sizeof head);
  const auto* h = reinterpret_cast<const uint8_t*>(head);
  kyttfprintf(pduTrace_, "%s_rad Application data begin    is %8.8X %8.8X %8.8X %8.8X\n", "KYTLUO",
              be32(h), be32(h + 4), be32(h + 8), be32(h + 12));
}

// Splits the data into records of at most kMaxDataRecord bytes. The loop tests at its end, so a
// length of 0 still sends one empty record with its send type.
void ApcCall::sendBytes(const void* data, std::size_t length, CM_INT32 sendType) {
  if (!g.allocated) return;
  CM_INT32 cmrc = 0;
  cmsst(g.convId, &sendType, &cmrc);
  // Cleared before the send, as the conversation is over once this record has gone. That is why
  // the failure branch calls endConversation, which ignores the flag, and not abendConversation.
  if (sendType == CM_SEND_AND_DEALLOCATE) g.allocated = false;
  const auto* p = static_cast<const uint8_t*>(data);
  std::size_t done = 0;
  do {
    std::size_t left = length - done;
    // For 70000 bytes the pieces are 32000, 32000 and 6000. The first two end at 32000 and 64000,
    // below the length, and go out as CM_BUFFER_DATA; the third reaches 70000 and takes sendType.
    CM_INT32 piece = left < static_cast<std::size_t>(kMaxDataRecord) ? static_cast<CM_INT32>(left)
                                                                     : kMaxDataRecord;
    // Only the last piece carries the send type that ends the message.
    CM_INT32 type = done + static_cast<std::size_t>(piece) < length ? CM_BUFFER_DATA : sendType;
    cmsst(g.convId, &type, &cmrc);
    CM_INT32 rts = 0;
    errno = 0;
    cmsend(g.convId, p + done, &piece, &rts, &cmrc);
    if (cmrc != CM_OK) {
      rc_ = kSendFailed;
      rs_ = static_cast<uint32_t>(cmrc);
      ec_ = static_cast<uint32_t>(errno);
      kyttfprintf(trace_, "%s_cms CMSEND error detected, CM_RC = %d, errno = %d\n", "KYTLUO", cmrc,
                  static_cast<int>(ec_));
      kyttfprintf(trace_, "%s_cms Requested send length was %d bytes\n", "KYTLUO", piece);
      // A failed send leaves the conversation in no state to go on with.
      endConversation();
      return;
    }
    kyttfprintf(dataTrace_, "%s_cms APPC data sent (%d bytes)\n", "KYTLUO", piece);
    done += static_cast<std::size_t>(piece);
  } while (done < length);
}

// The records before the trailer are sent with CM_BUFFER_DATA and may wait in the send buffer, so
// it is this record that makes sure the whole message leaves. Skipping it would leave both sides
// waiting.
void ApcCall::sendTrailer(uint8_t function) {
  uint8_t trailer[KYTT_TRAILER_SIZE];
  kyttran::buildTrailer(trailer, function);
  kytthtn(trailer);
  sendBytes(trailer, sizeof trailer,
            function == KYTT_TRAILER_TERMINATION ? CM_SEND_AND_DEALLOCATE
                                                 : CM_SEND_AND_PREPARE_TO_RECEIVE);
}

// Checks, converts and sends the envelope of the PDU buffer; false after a format error.
bool ApcCall::sendEnvelope() {
  // The check and the length below need host order, so both come before kytthtn; afterwards the
  // PDU buffer is in network order until the next receive overwrites it.
  if (uint16_t cde = kyttcdel(pdu_, KYTT_ENVELOPE_SIZE); cde != KYTT_CDE_OK) {
    rc_ = kOutboundFormat;
    rs_ = cde;
    return false;
  }
  std::size_t length = kyttgll(pdu_);
  kytthtn(pdu_);
  sendBytes(pdu_, length, CM_BUFFER_DATA);
  // True means that the format was good, not that the send worked: a failed send shows in rc_,
  // which callers test separately.
  return true;
}

void ApcCall::errorReport(std::size_t length) {
  const char* tag = "KYTLUO_her";
  kyttfprintf(trace_, "%s Error report received from partner system\n", tag);
  if (uint16_t cde = kyttcdel(pdu_, length); cde != KYTT_CDE_OK) {
    kyttfprintf(trace_, "%s Formal error in ER-PDU, CDE-RC is %d\n", tag, cde);
  } else {
    kytttpe(pdu_, sppa_, tag);
    // Fills in the partner's own codes. If they include an RC other than 0, finish leaves them in
    // place and the RC 99 of this module does not cover them.
    if (eia_ != nullptr) kyttran::readErrorReport(pdu_, length, *eia_);
  }
  // The trailer belongs to the report and must be taken off the conversation. An error found here
  // gives way to the codes set next, so the caller learns of the report itself.
  receiveTrailer();
  rc_ = kErrorReport;
  rs_ = 0;
  ret_ = KYTT_RC_PARTNER;
}

// Prepares and allocates the conversation. CPI-C wants its characteristics set between cminit and
// cmallc, so partner name and security come before the allocation. From cmssl on, cmrc carries the
// first failure: the steps after it are skipped and the common branch at the end reports it.
void ApcCall::setUpConversation() {
  const char* tag = "KYTLUO_alc";
  // The symbolic destination is exactly 8 characters, blank filled.
  char dest[CPIC_SYM_DEST_SIZE + 1];
  unsigned n = kyttran::fieldLength(sppa_->symb_destination);
  if (n > CPIC_SYM_DEST_SIZE) n = CPIC_SYM_DEST_SIZE;
  // A name of 5 characters gets 3 blanks behind it, a longer one is cut at 8. The filled form is
  // also written back to the caller's SPPA, with its terminating zero as the ninth byte.
  std::memset(dest, ' ', CPIC_SYM_DEST_SIZE);
  std::memcpy(dest, sppa_->symb_destination, n);
  dest[CPIC_SYM_DEST_SIZE] = '\0';
  std::memset(sppa_->symb_destination, 0, sizeof sppa_->symb_destination);
  std::memcpy(sppa_->symb_destination, dest, sizeof dest);

  CM_INT32 cmrc = 0;
  errno = 0;
  cminit(g.convId, dest, &cmrc);
  kyttfprintf(trace_, "%s cminit() rc = %d, ConvID = %d, sym_dest = %s\n", tag, cmrc,
              convNumber(g.convId), dest);
  if (cmrc != CM_OK) {
    rc_ = kInitFailed;
    rs_ = static_cast<uint32_t>(cmrc);
    ec_ = static_cast<uint32_t>(errno);
    return;
  }
  // The time-out of the connection bounds every wait of the conversation, unless the
  // side-information file gives the destination a wait of its own.
  CM_INT32 wait = sppa_->cp_timeout;
  cpicSetDefaultWait(g.convId, &wait, &cmrc);
  errno = 0;
  CM_INT32 level = CM_NONE;
  cmssl(g.convId, &level, &cmrc);
  if (cmrc == CM_OK && sppa_->partner_tp_name[0] != '\0') {
    // Cuts the name at 8 characters in the caller's area, so that strlen below finds an end.
    sppa_->partner_tp_name[8] = '\0';
    CM_INT32 len = static_cast<CM_INT32>(std::strlen(sppa_->partner_tp_name));
    cmstpn(g.convId, sppa_->partner_tp_name, &len, &cmrc);
    kyttfprintf(trace_, "%s Partner TP name set  to %s\n", tag, sppa_->partner_tp_name);
  }

  char user[9] = {};
  unsigned userChars = kyttran::fieldLength(sppa_->client_user_id);
  std::memcpy(user, sppa_->client_user_id, userChars > 8 ? 8 : userChars);
  unsigned passwordLength = kyttran::fieldLength(sppa_->client_password);
  if (passwordLength > 8) passwordLength = 8;
  // No user means no security, a user with a password means CM_SECURITY_PROGRAM, and a user alone
  // means CM_SECURITY_SAME. The branches that set the values follow the same cases.
  const char* kind = user[0] == '\0'      ? "CM_SECURITY_NONE"
                     : passwordLength > 0 ? "CM_SECURITY_PROGRAM"
                                          : "CM_SECURITY_SAME";
  char line[96];
  std::snprintf(line, sizeof line, "%s Conv. security type  is ", tag);
  kyttfprintf(trace_, "%s%s %s\n", line, "", kind);
  CM_INT32 userLength = static_cast<CM_INT32>(std::strlen(user));
  if (user[0] != '\0' && passwordLength > 0) {
    CM_INT32 type = CM_SECURITY_PROGRAM;
    CM_INT32 pwLength = static_cast<CM_INT32>(passwordLength);
    if (cmrc == CM_OK) cmscst(g.convId, &type, &cmrc);
    if (cmrc == CM_OK) cmscsu(g.convId, user, &userLength, &cmrc);
    if (cmrc == CM_OK) cmscsp(g.convId, sppa_->client_password, &pwLength, &cmrc);
    // Handed over: the caller's copy is overwritten whatever the outcome.
    explicit_bzero(sppa_->client_password, sizeof sppa_->client_password);
    // Set here so that the common error branch keeps it; a failure with CM_SECURITY_SAME or
    // without a user comes out as kAllocateFailed.
    if (cmrc != CM_OK) rc_ = kSecurityFailed;
  } else if (user[0] != '\0') {
    CM_INT32 type = CM_SECURITY_SAME;
    if (cmrc == CM_OK) cmscst(g.convId, &type, &cmrc);
    if (cmrc == CM_OK) cmscsu(g.convId, user, &userLength, &cmrc);
  }

  if (cmrc == CM_OK) {
    errno = 0;
    cmallc(g.convId, &cmrc);
    if (cmrc != CM_OK) {
      kyttfprintf(trace_, "\n");
      kyttfprintf(trace_, "%s Allocate conversation failed, CM_RC is decimal %d\n", tag, cmrc);
      if (cmrc == CM_PRODUCT_SPECIFIC_ERROR) {
        cmrc = CM_UNSUCCESSFUL;
        errno = 0;
        kyttfprintf(trace_, "%s CMALLC interrupted, CM_RC set to CM_UNSUCCESSFUL\n", tag);
      }
    } else {
      g.allocated = true;
      kyttfprintf(trace_, "\n");
      kyttfprintf(trace_, "%s Conversation has been successfully allocated\n", tag);
    }
  }
  if (cmrc != CM_OK) {
    // Saved before the release calls, which may change errno; their return code goes to a variable
    // of its own so that cmrc is not lost either.
    int err = errno;
    rs_ = static_cast<uint32_t>(cmrc);
    ec_ = static_cast<uint32_t>(err);
    if (rc_ == 0) rc_ = kAllocateFailed;
    // A conversation that never got allocated is released again.
    CM_INT32 type = CM_DEALLOCATE_ABEND;
    CM_INT32 ignored = 0;
    cmsdt(g.convId, &type, &ignored);
    cmdeal(g.convId, &ignored);
  }
}

void ApcCall::sendConnectRequest() {
  const char* tag = "KYTLUO_scr";
  // A format error returns before wrap and keeps RC 30 with the check's code in RS, while a failed
  // send becomes RC 20 with 40 in RS.
  if (!sendEnvelope()) return;
  if (rc_ == 0) sendTrailer(KYTT_TRAILER_CHANGE_DIRECTION);
  wrap(kSendConnect);
  if (rc_ == 0) {
    kyttfprintf(trace_, "%s Connect Request PDU successfully sent\n\n", tag);
  } else {
    kyttfprintf(trace_, "%s Send Connect Request PDU failed\n", tag);
  }
}

// Expects a CC-PDU with its trailer. An ER-PDU or a lone trailer in its place is the partner's
// refusal and ends with KYTT_RC_PARTNER. Errors in receiving get RC 21, whereas an unknown
// envelope or a formal error keeps its own RC, as both are found after the wrap.
void ApcCall::receiveConnectConfirm() {
  const char* tag = "KYTLUO_rcc";
  kyttfprintf(trace_, "%s Receive CC-PDU with a timeout of %d seconds\n", tag, sppa_->cp_timeout);
  std::size_t n = receiveSegment();
  wrap(kReceiveConnect);
  if (rc_ == 0) {
    switch (kyttgid(pdu_)) {
      case KYTT_DE_CC_PDU:
        // The trailer goes to g.control, so the CC-PDU stays in the PDU buffer for the check below
        // and for the caller.
        receiveTrailer();
        wrap(kReceiveConnect);
        break;
      case KYTT_DE_ER_PDU:
        errorReport(n);
        break;
      case KYTT_DE_TRAILER:
        kyttfprintf(trace_, "%s Empty error report received from partner system\n", tag);
        rc_ = kErrorReport;
        rs_ = 0;
        ret_ = KYTT_RC_PARTNER;
        break;
      default:
        rc_ = kUnknownEnvelope;
        rs_ = kyttgid(pdu_);
        kyttfprintf(trace_, "%s Received envelope could not be identified\n", tag);
        break;
    }
  }
  if (rc_ == 0) {
    if (uint16_t cde = kyttcdel(pdu_, n); cde != KYTT_CDE_OK) {
      rc_ = kInboundFormat;
      rs_ = cde;
      kyttfprintf(trace_, "%s Formal error in inbound PDU segment, CDE-RC is %d\n", tag, cde);
    }
  }
  if (rc_ == 0) {
    kyttfprintf(trace_, "%s Connect Confirmation PDU received\n", tag);
  } else {
    kyttfprintf(trace_, "%s Receive Connect Confirmation PDU failed\n", tag);
  }
}

void ApcCall::connect() {
  const char* tag = "KYTLUO_alc";
  errno = 0;
  int started = cpicStartup(1);
  if (started != 0) {
    rc_ = kStartupFailed;
    rs_ = static_cast<uint32_t>(started);
    ec_ = static_cast<uint32_t>(errno);
  }
  kyttfprintf(trace_, "%s WinCPICStartup() rc = %d\n", tag, started);
  if (rc_ != 0) return;
  // Clears what an earlier conversation left behind, so that an old turn or flag is not taken for
  // one of the new conversation.
  g.allocated = false;
  g.lastRc = 0;
  g.statusReceived = CM_NO_STATUS_RECEIVED;
  kyttfprintf(trace_, "\n");
  kyttfprintf(trace_, "%s Service Primitive    is %s \n", tag, "CONNECT.Request");
  kyttfprintf(trace_, "%s Symbolic destination is %s \n", tag, sppa_->symb_destination);
  setUpConversation();
  if (rc_ != 0) return;
  sendConnectRequest();
  if (rc_ == 0) receiveConnectConfirm();
}

// Sends one message and waits for its answer within the same call. With data the message is
// envelope, data and trailer; without data it is the trailer alone, a status request that needs no
// envelope.
void ApcCall::sendRequest() {
  if (!g.allocated) {
    kyttfprintf(trace_, "\n");
    kyttfprintf(trace_, "%s Send request rejected, no APPC conversation available\n", "KYTLUO_srq");
    rc_ = kNotAllocated;
    return;
  }
  const char* tag = "KYTLUO_sap";
  if (dbd_ != nullptr && dbd_->data_length > 0) {
    // As in sendConnectRequest, a format error leaves before anything is sent and is not wrapped.
    if (!sendEnvelope()) return;
    if (rc_ == 0) sendBytes(dbd_->data, dbd_->data_length, CM_BUFFER_DATA);
    if (rc_ == 0) sendTrailer(KYTT_TRAILER_CHANGE_DIRECTION);
    wrap(kSendData);
    if (rc_ == 0) {
      kyttfprintf(trace_, "%s Application Data PDU successfully sent\n\n", tag);
    } else {
      kyttfprintf(trace_, "%s Send Application Data PDU failed\n", tag);
    }
  } else {
    sendTrailer(KYTT_TRAILER_CHANGE_DIRECTION);
    wrap(kSendData);
    if (rc_ == 0) {
      kyttfprintf(trace_, "%s Empty Status PDU successfully sent\n", tag);
    } else {
      kyttfprintf(trace_, "%s Send Empty Status PDU failed\n", tag);
    }
  }
  if (rc_ == 0) receiveReply();
}

// Errors of the first segment keep their own RC, so a missing envelope is RC 54. Once an AD-PDU
// has been recognised its errors are wrapped: data that breaks off becomes RC 23 with 58 in RS.
void ApcCall::receiveReply() {
  const char* tag = "KYTLUO_rap";
  kyttfprintf(trace_, "%s Receive AD-PDU with a timeout of %d seconds\n", tag, sppa_->cp_timeout);
  std::size_t n = receiveSegment();
  if (rc_ == 0) {
    switch (kyttgid(pdu_)) {
      case KYTT_DE_AD_PDU: {
        if (uint16_t cde = kyttcdel(pdu_, n); cde != KYTT_CDE_OK) {
          kyttfprintf(trace_, "%s Formal error in AD-PDU envelope, CDE-RC is %d\n", tag, cde);
          rc_ = kInboundFormat;
          rs_ = cde;
        } else if (!kyttran::readContentLength(pdu_, n, &g.contentLength)) {
          rc_ = kNoContentLength;
        } else if (g.contentLength > kMaxContent) {
          rc_ = kContentTooLong;
        }
        // The order follows the conversation: the data records come directly behind the envelope
        // and the trailer after them, so the trailer is read only when the data is complete.
        if (rc_ == 0) receiveData();
        if (rc_ == 0) receiveTrailer();
        wrap(kReceiveData);
        // Tested after wrap, so an unknown function comes out as RC 34 itself and not as an RS
        // under 23.
        if (rc_ == 0 && g.control[4] != KYTT_TRAILER_TERMINATION &&
            g.control[4] != KYTT_TRAILER_CHANGE_DIRECTION) {
          rc_ = kTrailerFunction;
        }
        if (rc_ == 0) kyttfprintf(trace_, "%s Application Data PDU received\n", tag);
        break;
      }
      case KYTT_DE_ER_PDU:
        errorReport(n);
        break;
      case KYTT_DE_TRAILER:
        if (g.control[4] != KYTT_TRAILER_CHANGE_DIRECTION &&
            g.control[4] != KYTT_TRAILER_TERMINATION) {
          kyttfprintf(trace_, "%s Empty PDU received, unknown trailer function", tag);
        }
        // Removes the trailer's length and ID from the PDU buffer, so that the caller does not
        // take them for an envelope. This case is a success: the partner answered without data.
        kyttsh(pdu_, 0, 0);
        break;
      default:
        rc_ = kUnknownEnvelope;
        rs_ = kyttgid(pdu_);
        kyttfprintf(trace_, "%s Received envelope could not be identified\n", tag);
        break;
    }
  }
  if (rc_ != 0) kyttfprintf(trace_, "%s Receive Application Data PDU failed\n", tag);
}

// Without a conversation this succeeds and does nothing, so disconnecting after a failure or twice
// is allowed. Otherwise the termination trailer ends the conversation, and sendBytes clears the
// flag with it.
void ApcCall::disconnect() {
  const char* tag = "KYTLUO_drq";
  if (!g.allocated) {
    kyttfprintf(trace_, "%s Disconnect request ignored, conversation not allocated\n", tag);
    return;
  }
  sendTrailer(KYTT_TRAILER_TERMINATION);
  if (rc_ == 0) {
    kyttfprintf(trace_, "%s Deallocate request successfully sent\n", tag);
  } else {
    kyttfprintf(trace_, "%s Send termination trailer failed\n", tag);
  }
  // Done even when the trailer could not be sent; a failure here is traced but does not change the
  // result.
  if (cpicCleanup() != 0) kyttfprintf(trace_, "%s WinCPIC cleanup has failed\n", tag);
}

void ApcCall::finish() {
  // An RC that is already there, such as one from the partner's error report, is kept, because it
  // lies closer to the cause than the codes of this module.
  if (rc_ != 0 && eia_ != nullptr && eia_->rc == 0) {
    eia_->error_type = KYTT_CLASS_KYTLUO;
    eia_->rc = rc_;
    eia_->rs = rs_;
    eia_->ec = ec_;
  }
  if (rc_ != 0 && ret_ == 0) ret_ = KYTT_RC_ERROR;
}

uint32_t ApcCall::run() {
  bool needsEnvelope =
      sppa_->primitive == KYTT_CONNECT_REQUEST || sppa_->primitive == KYTT_SEND_REQUEST;
  // A disconnect builds its trailer in a local array and may come without a PDU buffer; connect
  // and send would read and write through this pointer.
  if (needsEnvelope && pdu_ == nullptr) {
    rc_ = kOutboundFormat;
    rs_ = KYTT_CDE_LENGTH_RANGE;
    finish();
    return ret_;
  }
  switch (sppa_->primitive) {
    case KYTT_CONNECT_REQUEST:
      connect();
      break;
    case KYTT_SEND_REQUEST:
      sendRequest();
      break;
    case KYTT_DISCONNECT_REQUEST:
      disconnect();
      break;
    default:
      rc_ = kInvalidPrimitive;
      rs_ = sppa_->primitive;
      break;
  }
  finish();
  return ret_;
}

} // namespace

extern "C" KYT_EXPORT uint32_t kytluo(SPPA* sppa, DBD* dbd, EI_A* eia, uint32_t* rc) {
  return kyttran::guardedTransportEntry("KYTLUO", KYTT_CLASS_KYTLUO, sppa, eia, rc, [&] {
    // Must come before ApcCall, whose constructor already reads the SPPA. The lock is then held
    // for the whole primitive, including its waits for the partner, so a second caller waits until
    // the first has finished.
    if (sppa == nullptr) return uint32_t{KYTT_RC_ERROR};
    kyt::MutexLock lock(gCallLock);
    return ApcCall(sppa, dbd, eia).run();
  });
}
