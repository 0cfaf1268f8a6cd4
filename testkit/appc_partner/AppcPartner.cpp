// The APPC partner's serving loop: per conversation, each message read record by record and
// answered as the host does: a CC-PDU, an AD-PDU reply or an empty status PDU, or an ER-PDU
// when the inbound service or the server program fails, each ended by the change direction
// trailer sent with send-and-prepare-to-receive.
#include <appc_partner/AppcPartner.h>

#include <cpic/Listener.h>
#include <cpic/cpic.h>
#include <kyttran/areas.h>
#include <kyttran/de.h>
#include <kyttran/pdu.h>
#include <kyttran/services.h>

#include <cstring>
#include <vector>

namespace testkit {

namespace {

constexpr uint32_t kMaxData = 4u * 1024u * 1024u;
constexpr CM_INT32 kMaxPiece = 32000;
constexpr uint32_t kRequestBufferStep = 1024;

uint16_t be16(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }

// Trailers are read by hand: the data element routines trace into the file of the client's
// outbound service, which this process shares and which the client closes right after its
// termination trailer.
bool trailerFunction(const uint8_t* t, uint8_t* function) {
  if (be16(t) != KYTT_TRAILER_SIZE || be16(t + 2) != KYTT_DE_TRAILER) return false;
  *function = t[4];
  return true;
}

// One accepted conversation and the server side's transport areas.
class PartnerConversation {
public:
  PartnerConversation(const unsigned char* id, const AppcPartnerOptions& o, const char* userId)
      : envDir_(o.envDir), profileFile_(o.profileFile), options_(o) {
    std::memcpy(id_, id, sizeof id_);
    if (envDir_.empty() || envDir_.back() != '/') envDir_ += '/';
    sppa_.env_dir = envDir_.data();
    sppa_.profile_file = profileFile_.data();
    sppa_.trace_level = '0';
    sppa_.pdu_envelope = pdu_;
    sppa_.connection_type = KYTT_CONN_SNA;
    std::strncpy(sppa_.client_user_id, userId, 8);
  }

  void serve();

private:
  // One record into buffer; false when the conversation ended or failed.
  bool receive(void* buffer, CM_INT32 max, CM_INT32* length);
  bool receiveTrailer(uint8_t* function);
  bool send(const void* data, std::size_t length, CM_INT32 type);
  bool sendTrailer(uint8_t function);
  bool sendEnvelope();
  bool answerError();
  bool connectIndication();
  bool deliverIndication();
  // Called before each answer: from the faulty answer on, the records leave as the delivery
  // mode says.
  void beginAnswer();

  unsigned char id_[CPIC_CONVERSATION_ID_SIZE];
  std::string envDir_;
  std::string profileFile_;
  SPPA sppa_{};
  EI_A eia_{};
  uint8_t pdu_[KYTT_ENVELOPE_SIZE] = {};
  CM_INT32 status_ = CM_NO_STATUS_RECEIVED;
  bool connected_ = false;
  const AppcPartnerOptions& options_;
  unsigned answers_ = 0;
};

void PartnerConversation::beginAnswer() {
  unsigned answer = answers_++;
  if (options_.delivery == AppcPartnerOptions::Delivery::Whole || answer < options_.faultyAnswer)
    return;
  cpic::Pacing pacing;
  pacing.mode = options_.delivery == AppcPartnerOptions::Delivery::Drip ? cpic::Pacing::Mode::Drip
                                                                        : cpic::Pacing::Mode::Stall;
  pacing.fromByte = answer == options_.faultyAnswer ? options_.faultFromByte : 0;
  pacing.dripMilliseconds = options_.dripIntervalMilliseconds;
  cpic::setPacing(id_, pacing);
}

bool PartnerConversation::receive(void* buffer, CM_INT32 max, CM_INT32* length) {
  CM_INT32 dataReceived = 0, rts = 0, rc = 0;
  cmrcv(id_, buffer, &max, &dataReceived, length, &status_, &rts, &rc);
  // A record longer than its piece breaks the framing: the conversation is given up.
  return rc == CM_OK && dataReceived != CM_INCOMPLETE_DATA_RECEIVED;
}

bool PartnerConversation::receiveTrailer(uint8_t* function) {
  uint8_t t[KYTT_TRAILER_SIZE];
  CM_INT32 n = 0;
  return receive(t, sizeof t, &n) && n == KYTT_TRAILER_SIZE && trailerFunction(t, function);
}

bool PartnerConversation::send(const void* data, std::size_t length, CM_INT32 type) {
  const auto* p = static_cast<const uint8_t*>(data);
  std::size_t done = 0;
  do {
    std::size_t left = length - done;
    CM_INT32 piece =
        left < static_cast<std::size_t>(kMaxPiece) ? static_cast<CM_INT32>(left) : kMaxPiece;
    CM_INT32 t = done + static_cast<std::size_t>(piece) < length ? CM_BUFFER_DATA : type;
    CM_INT32 rc = 0, rts = 0;
    cmsst(id_, &t, &rc);
    cmsend(id_, p + done, &piece, &rts, &rc);
    if (rc != CM_OK) return false;
    done += static_cast<std::size_t>(piece);
  } while (done < length);
  return true;
}

bool PartnerConversation::sendTrailer(uint8_t function) {
  uint8_t t[KYTT_TRAILER_SIZE];
  kyttran::buildTrailer(t, function);
  kytthtn(t);
  return send(t, sizeof t, CM_SEND_AND_PREPARE_TO_RECEIVE);
}

bool PartnerConversation::sendEnvelope() {
  std::size_t n = kyttgll(pdu_);
  kytthtn(pdu_);
  return send(pdu_, n, CM_BUFFER_DATA);
}

bool PartnerConversation::answerError() {
  beginAnswer();
  kyttran::buildErrorReport(pdu_, eia_);
  return sendEnvelope() && sendTrailer(KYTT_TRAILER_CHANGE_DIRECTION);
}

bool PartnerConversation::connectIndication() {
  std::memset(&eia_, 0, sizeof eia_);
  sppa_.primitive = KYTT_CONNECT_INDICATION;
  uint32_t rc = 0;
  kyttsi(&sppa_, nullptr, &eia_, &rc);
  if (rc != 0) return answerError();
  connected_ = true;
  beginAnswer();
  return sendEnvelope() && sendTrailer(KYTT_TRAILER_CHANGE_DIRECTION);
}

bool PartnerConversation::deliverIndication() {
  uint32_t length = 0;
  if (!kyttran::readContentLength(pdu_, kyttgll(pdu_), &length) || length > kMaxData) return false;
  DBD dbd{};
  dbd.data_size = (length / kRequestBufferStep + 1) * kRequestBufferStep;
  dbd.data = static_cast<char*>(kyttran_malloc(dbd.data_size));
  if (dbd.data == nullptr) return false;
  dbd.data_format = '0';
  bool ok = true;
  uint32_t got = 0;
  while (ok && got < length) {
    uint32_t left = length - got;
    CM_INT32 piece =
        left < static_cast<uint32_t>(kMaxPiece) ? static_cast<CM_INT32>(left) : kMaxPiece;
    CM_INT32 n = 0;
    ok = receive(dbd.data + got, piece, &n) && n > 0;
    got += static_cast<uint32_t>(n > 0 ? n : 0);
  }
  uint8_t function = 0;
  ok = ok && receiveTrailer(&function) && function == KYTT_TRAILER_CHANGE_DIRECTION;
  if (ok) {
    dbd.data_length = length;
    std::memset(&eia_, 0, sizeof eia_);
    sppa_.primitive = KYTT_DELIVER_INDICATION;
    uint32_t rc = 0;
    kyttsi(&sppa_, &dbd, &eia_, &rc);
    if (rc != 0) {
      ok = answerError();
    } else if (kyttgll(pdu_) == 0) {
      beginAnswer();
      ok = sendTrailer(KYTT_TRAILER_CHANGE_DIRECTION);
    } else {
      beginAnswer();
      ok = sendEnvelope() && send(dbd.data, dbd.data_length, CM_BUFFER_DATA) &&
           sendTrailer(KYTT_TRAILER_CHANGE_DIRECTION);
    }
  }
  // The inbound service may have replaced the buffer.
  kyttran_free(dbd.data);
  return ok;
}

void PartnerConversation::serve() {
  for (;;) {
    CM_INT32 n = 0;
    if (!receive(pdu_, KYTT_ENVELOPE_SIZE, &n)) break;
    if (n == KYTT_TRAILER_SIZE) {
      uint8_t function = 0;
      if (!trailerFunction(pdu_, &function) || function == KYTT_TRAILER_TERMINATION) break;
      // An empty status PDU is confirmed by one.
      if (!sendTrailer(KYTT_TRAILER_CHANGE_DIRECTION)) break;
      continue;
    }
    if (n < KYTT_DE_HEADER_SIZE || be16(pdu_) != n ||
        kyttnthl(pdu_, static_cast<std::size_t>(n)) != KYTT_CDE_OK)
      break;
    uint16_t id = kyttgid(pdu_);
    if (id == KYTT_DE_CR_PDU) {
      uint8_t function = 0;
      if (!receiveTrailer(&function) || !connectIndication()) break;
    } else if (id == KYTT_DE_AD_PDU && connected_) {
      if (!deliverIndication()) break;
    } else {
      break;
    }
  }
  if (connected_) {
    std::memset(&eia_, 0, sizeof eia_);
    sppa_.primitive = KYTT_DISCONNECT_INDICATION;
    uint32_t rc = 0;
    kyttsi(&sppa_, nullptr, &eia_, &rc);
  }
  // Whatever state the conversation is in, it ends here.
  CM_INT32 type = CM_DEALLOCATE_ABEND, rc = 0;
  cmsdt(id_, &type, &rc);
  cmdeal(id_, &rc);
}

} // namespace

struct AppcPartner::Impl {
  cpic::Listener listener;
};

AppcPartner::AppcPartner(AppcPartnerOptions options)
    : options_(std::move(options)), impl_(new Impl) {}

AppcPartner::~AppcPartner() {
  stop();
  delete impl_;
}

bool AppcPartner::start(std::string* error) {
  if (!impl_->listener.open(options_.port)) {
    if (error != nullptr) *error = std::strerror(errno);
    return false;
  }
  port_ = impl_->listener.port();
  stopping_ = false;
  thread_ = std::thread([this] { serve(); });
  return true;
}

void AppcPartner::stop() {
  stopping_ = true;
  if (thread_.joinable()) thread_.join();
  impl_->listener.close();
}

std::string AppcPartner::lastUserId() const {
  std::lock_guard lock(lock_);
  return lastUserId_;
}

void AppcPartner::serve() {
  while (!stopping_) {
    unsigned char id[CPIC_CONVERSATION_ID_SIZE];
    cpic::Attach attach;
    // Short accept waits, so that stop() is seen soon.
    if (impl_->listener.accept(id, attach, 1, options_.idleTimeoutSeconds) != CM_OK) continue;
    CM_INT32 answer = CM_OK;
    if (options_.tpName != attach.tpName) {
      answer = CM_TPN_NOT_RECOGNIZED;
    } else if (!options_.userId.empty() &&
               (attach.securityType != CM_SECURITY_PROGRAM || options_.userId != attach.userId ||
                options_.password != attach.password)) {
      answer = CM_SECURITY_NOT_VALID;
    }
    std::string user = attach.userId;
    attach.wipe();
    if (cpic::answerAttach(id, answer) != CM_OK || answer != CM_OK) continue;
    {
      std::lock_guard lock(lock_);
      lastUserId_ = user;
    }
    PartnerConversation(id, options_, user.c_str()).serve();
    ++served_;
  }
}

} // namespace testkit
