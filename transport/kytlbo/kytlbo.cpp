// The loop-back module: turns each outbound request into the matching indication for the
// inbound service of this process. The CR-PDU is read and the CC-PDU written in the outbound
// service's own PDU buffer, and the reply replaces the request in the caller's DBD.
#include <kyttran/areas.h>
#include <kyttran/services.h>
#include <kyttran/trace.h>
#include <kyttran/entry_guard.h>
#include <kyt/ThreadSafety.h>

#include <cstring>
#include <string>

namespace {

// The server side of the one connection: what the connect indication stores here serves the
// following indications.
struct Loopback {
  SPPA inbound{};
  std::string profileFile;
};
// Called by the outbound service one primitive at a time; the lock keeps it so for any caller.
kyt::Mutex gCallLock;
Loopback g KYT_GUARDED_BY(gCallLock);

class LoopbackCall {
public:
  LoopbackCall(SPPA* sppa, DBD* dbd, EI_A* eia)
      : sppa_(sppa), dbd_(dbd), eia_(eia), trace_(sppa->trace_stream) {}

  uint32_t run() KYT_REQUIRES(gCallLock);

private:
  void refreshInbound() KYT_REQUIRES(gCallLock);
  void passOn(uint16_t indication, const char* name) KYT_REQUIRES(gCallLock);

  SPPA* sppa_;
  DBD* dbd_;
  EI_A* eia_;
  FILE* trace_;
  uint32_t ret_ = 0;
  uint32_t rc_ = 0;
  uint32_t rs_ = 0;
  uint32_t ec_ = 0;
};

void LoopbackCall::refreshInbound() {
  SPPA& in = g.inbound;
  in.env_dir = sppa_->env_dir;
  if (sppa_->profile_file != nullptr) {
    g.profileFile = sppa_->profile_file;
    in.profile_file = g.profileFile.data();
  } else {
    in.profile_file = nullptr;
  }
  in.trace_stream = sppa_->trace_stream;
  in.trace_level = sppa_->trace_level;
  in.pdu_envelope = sppa_->pdu_envelope;
  in.connection_type = KYTT_CONN_LOCAL;
}

void LoopbackCall::passOn(uint16_t indication, const char* name) {
  g.inbound.primitive = indication;
  kyttfprintf(trace_, "%s Passing a %s indication to kyttsi\n", "KYTLBO    ", name);
  uint32_t inboundRet = 0;
  kyttsi(&g.inbound, dbd_, eia_, &inboundRet);
  if (inboundRet == 0) return;
  rc_ = 75u + indication;
  rs_ = inboundRet;
  ec_ = g.inbound.ad_security_index;
  // The inbound service's 8 arrives as 9: an error reported by the partner.
  ret_ = inboundRet + 1;
}

uint32_t LoopbackCall::run() {
  refreshInbound();
  switch (sppa_->primitive) {
    case KYTT_CONNECT_REQUEST:
      kyttfprintf(trace_, "\n");
      kyttfprintf(trace_, "%s Transforming a connect request to a connect indication\n",
                  "KYTLBO_crq");
      std::memcpy(g.inbound.client_user_id, sppa_->client_user_id, sizeof g.inbound.client_user_id);
      passOn(KYTT_CONNECT_INDICATION, "connect");
      break;
    case KYTT_SEND_REQUEST:
      if (dbd_ == nullptr || dbd_->data_length == 0) {
        kyttfprintf(trace_, "%s Empty Status Request is being confirmed\n", "KYTLBO_srq");
        break;
      }
      kyttfprintf(trace_, "%s Transforming a send request to a deliver indication\n", "KYTLBO_srq");
      passOn(KYTT_DELIVER_INDICATION, "deliver");
      break;
    case KYTT_DISCONNECT_REQUEST:
      kyttfprintf(trace_, "%s Transforming a disconnect request to a disconnect indication\n",
                  "KYTLBO_drq");
      passOn(KYTT_DISCONNECT_INDICATION, "disconnect");
      break;
    default:
      rc_ = 1;
      rs_ = sppa_->primitive;
      break;
  }
  const char* tag = "KYTLBO_trm";
  if (rc_ != 0 && eia_ != nullptr && eia_->rc == 0) {
    eia_->error_type = KYTT_CLASS_KYTLBO;
    eia_->rc = rc_;
    eia_->rs = rs_;
    eia_->ec = ec_;
  }
  if (rc_ != 0 && ret_ == 0) ret_ = KYTT_RC_ERROR;
  if (rc_ != 0) {
    kyttfprintf(trace_, "%s ZIR error detected, LBO Error codes: RC = %d, RS = %d, EC = %d\n", tag,
                static_cast<int>(rc_), static_cast<int>(rs_), static_cast<int>(ec_));
  } else {
    kyttfprintf(trace_, "%s Service primitive successfully handled\n", tag);
  }
  return ret_;
}

} // namespace

extern "C" KYT_EXPORT uint32_t kytlbo(SPPA* sppa, DBD* dbd, EI_A* eia, uint32_t* rc) {
  return kyttran::guardedTransportEntry("KYTLBO", KYTT_CLASS_KYTLBO, sppa, eia, rc, [&] {
    if (sppa == nullptr) return uint32_t{KYTT_RC_ERROR};
    kyt::MutexLock lock(gCallLock);
    return LoopbackCall(sppa, dbd, eia).run();
  });
}
