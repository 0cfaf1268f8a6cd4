// The inbound service kyttsi: the server side of a transport connection. It checks a connect
// indication against the transport profile, negotiates the application data security, loads
// the server program and hands every indication to its kytasi, and builds the CC-PDU and the
// reply's AD-PDU envelope that the client's outbound service expects.
#include "de_internal.h"
#include <kyttran/directory.h>
#include "module_loader.h"

#include <kyttran/areas.h>
#include <kyttran/de.h>
#include <kyttran/errors.h>
#include <kyttran/pdu.h>
#include <kyttran/security.h>
#include <kyttran/services.h>
#include <kyttran/trace.h>
#include <kyttran/entry_guard.h>
#include <kyt/ThreadSafety.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

namespace {

using kyttran::detail::LoadFailure;
using kyttran::detail::Plugin;

constexpr uint32_t kNoProgram = 9999;
constexpr std::size_t kMaxUsers = 8;
constexpr std::size_t kUserChars = 8;

// What survives between calls: the server program's entry (its library stays loaded), the
// program name the connection's SPPA points to, and the security values of the last AD-PDU.
// Peers serving on threads of their own hand indications over one at a time.
kyt::Mutex gCallLock;

struct Service {
  Plugin program;
  std::string programName;
  kyttran::InboundSecurity inbound;
};
Service g KYT_GUARDED_BY(gCallLock);

bool setAboveBlank(const char* p) { return p != nullptr && static_cast<unsigned char>(*p) > ' '; }

template <unsigned N>
bool empty(const char (&field)[N]) {
  return field[0] == '\0';
}

template <unsigned N>
std::string fixedText(const char (&field)[N]) {
  return std::string(field, kyttran::fieldLength(field));
}

class InboundCall {
public:
  InboundCall(SPPA* sppa, DBD* dbd, EI_A* eia)
      : sppa_(sppa), dbd_(dbd), eia_(eia), trace_(sppa->trace_stream) {}

  uint32_t run() KYT_REQUIRES(gCallLock);

private:
  void connectIndication() KYT_REQUIRES(gCallLock);
  void decodeConnectRequest() KYT_REQUIRES(gCallLock);
  void checkConnection() KYT_REQUIRES(gCallLock);
  void checkDefinitions(const SPPA& copy) KYT_REQUIRES(gCallLock);
  void checkUserList(const char* list) KYT_REQUIRES(gCallLock);
  void negotiateSecurity() KYT_REQUIRES(gCallLock);
  void loadProgram() KYT_REQUIRES(gCallLock);
  void passIndication() KYT_REQUIRES(gCallLock);
  void buildConnectConfirm() KYT_REQUIRES(gCallLock);
  void deliverIndication() KYT_REQUIRES(gCallLock);
  void decodeDeliverData() KYT_REQUIRES(gCallLock);
  void processInboundData() KYT_REQUIRES(gCallLock);
  void secureReply() KYT_REQUIRES(gCallLock);
  void disconnectIndication() KYT_REQUIRES(gCallLock);
  void finish() KYT_REQUIRES(gCallLock);

  void fail(uint32_t rc, uint32_t rs = 0, uint32_t ec = 0) {
    rc_ = rc;
    rs_ = rs;
    ec_ = ec;
  }
  void setLine5(const char* text) {
    if (eia_ != nullptr) kyttran::setErrorLine(*eia_, 4, text);
  }
  void* envelope() const { return sppa_->pdu_envelope; }

  SPPA* sppa_;
  DBD* dbd_;
  EI_A* eia_;
  std::FILE* trace_;
  uint32_t ret_ = 0;
  uint32_t rc_ = 0;
  uint32_t rs_ = 0;
  uint32_t ec_ = 0;
};

uint32_t InboundCall::run() {
  switch (sppa_->primitive) {
    case KYTT_CONNECT_INDICATION:
      connectIndication();
      break;
    case KYTT_DELIVER_INDICATION:
      deliverIndication();
      break;
    case KYTT_DISCONNECT_INDICATION:
      disconnectIndication();
      break;
    default:
      fail(1, sppa_->primitive);
      kyttfprintf(trace_, "KYTTSI     Invalid service primitive %d\n", sppa_->primitive);
      break;
  }
  finish();
  return ret_;
}

void InboundCall::connectIndication() {
  kyttfprintf(trace_, "\n");
  kyttfprintf(trace_, "%s Connect indication received\n", "KYTTSI_cni");
  decodeConnectRequest();
  if (rc_ == 0) checkConnection();
  if (rc_ == 0) negotiateSecurity();
  if (rc_ == 0) loadProgram();
  if (rc_ == 0) passIndication();
  if (rc_ == 0) buildConnectConfirm();
}

void InboundCall::decodeConnectRequest() {
  if (envelope() == nullptr) {
    fail(30);
    return;
  }
  kytttpe(envelope(), sppa_, "KYTTSI_dcr");
  uint32_t rs = 0;
  uint32_t rc = kyttran::readConnectRequest(envelope(), KYTT_ENVELOPE_SIZE, *sppa_, &rs);
  if (rc != 0) fail(rc, rs);
}

void InboundCall::checkConnection() {
  const char* tag = "KYTTSI_ccp";
  SPPA copy = *sppa_;
  copy.client_appl_defined = copy.client_node_defined = 0;
  copy.server_appl_defined = copy.server_node_defined = 0;
  if (empty(copy.local_appl_name) || empty(copy.local_node_name) || empty(copy.server_appl_name) ||
      empty(copy.server_node_name)) {
    fail(10);
    return;
  }
  kyttfprintf(trace_, "\n");
  kyttfprintf(trace_, "%s Calling ZIR DB Check Service\n", tag);
  uint32_t checkRet = 0;
  kyttdc(&copy, eia_, &checkRet);
  if (checkRet != 0) {
    fail(9);
    return;
  }
  kyttfprintf(trace_, "%s ZIR DB checked successfully\n", tag);
  kyttfprintf(trace_, "%s Calling ZIR Directory Service\n", tag);
  EI_A dsEia{};
  uint32_t dsRet = 0;
  kyttds(&copy, &dsEia, &dsRet);
  if (dsRet != 0) {
    if (sppa_->connection_type != KYTT_CONN_LOCAL) {
      fail(7, dsEia.rc, dsEia.rs);
      if (eia_ != nullptr) {
        std::memcpy(eia_->error_lines[4], dsEia.error_lines[4], KYTT_EI_A_LINE_SIZE);
      }
      return;
    }
    kyttfprintf(trace_, "%s ZIR DS call failed, RC = %d, RS = %d, EC = %d\n", tag,
                static_cast<int>(dsEia.rc), static_cast<int>(dsEia.rs), static_cast<int>(dsEia.ec));
    kyttfprintf(trace_, "%s ZIR DS error info : %.80s\n", tag, dsEia.error_lines[4]);
    kyttfprintf(trace_, "%s Working w/o ZIR DS DB is accepted in a local QTX environment\n", tag);
  } else {
    checkDefinitions(copy);
  }
  if (rc_ != 0) return;
  sppa_->server_sys_type = copy.server_sys_type;
  sppa_->encryption = copy.encryption;
  sppa_->authentication = copy.authentication;
  sppa_->sp_timeout = copy.sp_timeout;
  std::memcpy(sppa_->sec_key_modifier, copy.sec_key_modifier, sizeof sppa_->sec_key_modifier);
  if (setAboveBlank(copy.program_name)) {
    // The directory service's texts live only until its next call; the connection keeps ours.
    std::string name = copy.program_name;
    g.programName = name;
    sppa_->program_name = g.programName.data();
  }
}

void InboundCall::checkDefinitions(const SPPA& copy) {
  const char* tag = "KYTTSI_ccp";
  kyttfprintf(trace_, "%s Server application name %s match local definition\n", tag,
              copy.sa_match == 1 ? "must" : "need not");
  kyttfprintf(trace_, "%s Client address elements %s match local definitions\n", tag,
              copy.ca_match == 1 ? "must" : "need not");
  if (copy.cvsec_user_list != nullptr) {
    kyttfprintf(trace_, "%s Conversation security user is %.8s\n", tag, copy.client_user_id);
    kyttfprintf(trace_, "%s List of authorized users   is %s\n", tag, copy.cvsec_user_list);
  }
  if (setAboveBlank(copy.program_name)) {
    kyttfprintf(trace_, "%s Server appl program name   is %s\n", tag, copy.program_name);
  } else {
    kyttfprintf(trace_, "%s Server application program name is kytasi\n", tag);
  }
  if (copy.server_node_defined == 0) return fail(11);
  if (copy.server_appl_defined == 0 && copy.sa_match == 1) {
    fail(12);
    // The file and the setting to mend, beside the system's own words.
    std::string line = "No APPL of the LNODE " + fixedText(copy.server_node_name) +
                       " has application_name = " + fixedText(copy.server_appl_name) + " in " +
                       (copy.profile_file != nullptr ? copy.profile_file : "kyttdts.prf");
    setLine5(line.c_str());
    return;
  }
  if (copy.client_node_defined == 0 && copy.ca_match == 1) return fail(13);
  if (copy.client_appl_defined == 0 && copy.ca_match == 1) return fail(14);
  if (copy.cvsec_user_list != nullptr && copy.cvsec_user_list[0] != '\0') {
    checkUserList(copy.cvsec_user_list);
  }
}

// Up to eight words of at most eight characters; a longer word counts as several.
void InboundCall::checkUserList(const char* list) {
  std::string user(sppa_->client_user_id, kyttran::fieldLength(sppa_->client_user_id));
  std::size_t count = 0;
  const char* p = list;
  while (count < kMaxUsers) {
    while (*p == ' ' || *p == '\t' || *p == ',') ++p;
    if (*p == '\0') break;
    std::size_t n = 0;
    while (n < kUserChars && p[n] != '\0' && p[n] != ' ' && p[n] != '\t' && p[n] != ',') ++n;
    ++count;
    if (!user.empty() && user.size() == n && std::memcmp(user.data(), p, n) == 0) return;
    p += n;
  }
  fail(20);
  char line[KYTT_EI_A_LINE_SIZE];
  std::snprintf(line, sizeof line, "Client user %s is not authorized to access %.8s", user.c_str(),
                sppa_->server_appl_name);
  setLine5(line);
}

void InboundCall::negotiateSecurity() {
  const char* tag = "KYTTSI_ads";
  char& enc = sppa_->encryption;
  char& auth = sppa_->authentication;
  kyttfprintf(trace_, "\n");
  if (enc == KYTT_METHOD_APPL || auth == KYTT_METHOD_APPL) {
    sppa_->server_security_method = KYTT_METHOD_APPL;
    fail(8);
  } else if (enc == KYTT_METHOD_OWN || auth == KYTT_METHOD_OWN) {
    // The server's own key replaces the client's.
    sppa_->server_security_method = KYTT_METHOD_OWN;
    sppa_->ad_security_index = 0;
    sppa_->security_key_length = 4;
    kyttran::detail::putBe32(sppa_->security_key, static_cast<uint32_t>(std::time(nullptr)));
  } else {
    sppa_->server_security_method = KYTT_METHOD_NONE;
  }
  if (enc == KYTT_METHOD_APPL && auth != KYTT_METHOD_APPL) {
    auth = KYTT_METHOD_APPL;
    kyttfprintf(trace_, "%s Server auth method set to APPL, required by encr method APPL\n", tag);
  } else if (enc == KYTT_METHOD_OWN && auth != KYTT_METHOD_OWN) {
    auth = KYTT_METHOD_OWN;
    kyttfprintf(trace_, "%s Server auth method set to QTX, required by encr method QTX\n", tag);
  }
  kyttfprintf(trace_, "%s Server address is %.8s at %.8s, server system type is %c\n", tag,
              sppa_->server_appl_name, sppa_->server_node_name, sppa_->server_sys_type);
  kyttfprintf(trace_, "%s Server encryption meth is %c , authentication meth is %c\n", tag, enc,
              auth);
  kyttfprintf(trace_, "%s Server security method is %c \n", tag, sppa_->server_security_method);
  if (setAboveBlank(sppa_->sec_key_modifier)) {
    kyttfprintf(trace_, "%s Application data security key modifier is %.8s\n", tag,
                sppa_->sec_key_modifier);
  }
  kyttfprintf(trace_, "%s Client address is %.8s at %.8s, client system type is %c\n", tag,
              sppa_->local_appl_name, sppa_->local_node_name, sppa_->local_sys_type);
  kyttfprintf(trace_, "%s Client security method is %c \n", tag, sppa_->security_method);
}

void InboundCall::loadProgram() {
  const char* tag = "KYTTSI_lsp";
  if (!setAboveBlank(sppa_->program_name)) return;
  std::string name = sppa_->program_name;
  while (!name.empty() && static_cast<unsigned char>(name.back()) <= ' ') name.pop_back();
  kyttfprintf(trace_, "%s Loading DLL %s.DLL\n", tag, name.c_str());
  // A library loaded before stays loaded: the entry it gave may still be held by its callers.
  g.program = Plugin{};
  int code = 0;
  std::string detail;
  std::string file = name;
  if (file.size() < 3 || file.compare(file.size() - 3, 3, ".so") != 0) file += ".so";
  LoadFailure failure = kyttran::detail::loadPlugin(file, "kytasi", g.program, &code, &detail);
  if (failure == LoadFailure::Library) {
    fail(15, static_cast<uint32_t>(code));
    kyttfprintf(trace_, "%s Load program %s failed, LastError: %d\n", tag, name.c_str(), code);
    kyttfprintf(trace_, "%s %s\n", tag, detail.c_str());
    // What is wrong with the file or its directory, as the outbound service says it.
    if (eia_ != nullptr) kyttran::setErrorLine(*eia_, 3, detail.c_str());
    return;
  }
  if (failure == LoadFailure::Entry) {
    fail(15, static_cast<uint32_t>(code));
    kyttfprintf(trace_, "%s Getting Proc. Address of %s failed, LastError: %d\n", tag, "kytasi",
                code);
    return;
  }
  kyttfprintf(trace_, "%s DLL %s was successfully loaded\n", tag, name.c_str());
}

void InboundCall::passIndication() {
  if (g.program.entry == nullptr) {
    fail(15, kNoProgram, kNoProgram);
    if (eia_ != nullptr && eia_->rc == 0) {
      eia_->error_type = KYTT_CLASS_KYTTSI;
      eia_->rc = rc_;
      eia_->rs = rs_;
      eia_->ec = ec_;
      setLine5("Default inbound routine is not available on Windows NT");
    }
    return;
  }
  auto entry = reinterpret_cast<KYTT_ENTRY>(g.program.entry);
  uint32_t programRet = 0;
  entry(sppa_, dbd_, eia_, &programRet);
  if (programRet == 0) return;
  fail(75u + sppa_->primitive, programRet, sppa_->ad_security_index);
  ret_ = programRet;
}

void InboundCall::buildConnectConfirm() {
  kyttfprintf(trace_, "%s Returning a connect confirmation to the client\n", "KYTTSI_gcc");
  kyttran::buildConnectConfirm(envelope(), *sppa_);
  kytttpe(envelope(), sppa_, "KYTTSI_gcc");
}

void InboundCall::deliverIndication() {
  kyttfprintf(trace_, "\n");
  kyttfprintf(trace_, "%s Deliver indication received\n", "KYTTSI_dri");
  decodeDeliverData();
  if (rc_ == 0) processInboundData();
  if (rc_ == 0) passIndication();
  if (rc_ == 0) secureReply();
  if (rc_ == 0) kyttgad(envelope(), sppa_, dbd_, "KYTTSI_dri");
}

void InboundCall::decodeDeliverData() {
  const char* tag = "KYTTSI_dad";
  g.inbound = kyttran::InboundSecurity{};
  if (envelope() == nullptr) {
    fail(30);
    return;
  }
  kytttpe(envelope(), sppa_, tag);
  // Without negotiated security the client sends no authentication value; it is required
  // only where the connect agreed on one.
  bool authenticated = sppa_->server_security_method != KYTT_METHOD_NONE;
  uint32_t rs = 0;
  uint32_t rc = kyttran::readDeliverData(envelope(), KYTT_ENVELOPE_SIZE, g.inbound, *sppa_, &rs,
                                         authenticated);
  if (g.inbound.authentication == KYTT_METHOD_OWN) {
    kyttfprintf(trace_, "%s Inbound authentication method set to QTX    @@@xxx\n", tag);
  }
  if (rc != 0) fail(rc, rs);
}

void InboundCall::processInboundData() {
  const char* tag = "KYTTSI_pid";
  if (dbd_ == nullptr || dbd_->data_length == 0) return;
  kytttad(dbd_, sppa_, tag);
  sppa_->ad_security_index += 1;
  SPPA copy = kyttran::withInboundSecurity(*sppa_, g.inbound);
  bool encrypted = g.inbound.encryption == KYTT_METHOD_OWN;
  bool wantsEncrypted = sppa_->encryption == KYTT_METHOD_OWN;
  if (encrypted && wantsEncrypted) kyttemt(&copy, dbd_);
  if (encrypted != wantsEncrypted) {
    fail(3, encrypted ? 21 : 22);
    kyttfprintf(trace_, "%s Plain text or encrypted data not acceptable\n", tag);
    return;
  }
  if (g.inbound.authentication != KYTT_METHOD_OWN) return;
  // An empty value would be computed instead of compared: it proves nothing.
  uint32_t result = g.inbound.authentication_key_length == KYTT_AUTH_VALUE_SIZE
                        ? kyttamt(&copy, dbd_)
                        : static_cast<uint32_t>(KYTT_AMT_VALUE_LENGTH);
  if (result != 0) {
    fail(4, result);
    kyttfprintf(trace_, "%s Application data authentication failed\n", tag);
    kyttfprintf(trace_, "%s Application data security index is %d\n", tag,
                static_cast<int>(sppa_->ad_security_index));
    kytttad(dbd_, sppa_, tag);
    return;
  }
  kyttfprintf(trace_, "%s Application data successfully authenticated\n", tag);
}

void InboundCall::secureReply() {
  const char* tag = "KYTTSI_pod";
  kyttfprintf(trace_, "%s Returning an application data response to the client\n", tag);
  sppa_->ad_security_index += 1;
  sppa_->authentication_key_length = 0;
  if (dbd_ == nullptr) return;
  if (sppa_->authentication == KYTT_METHOD_OWN) kyttamt(sppa_, dbd_);
  if (sppa_->encryption == KYTT_METHOD_OWN) kyttemt(sppa_, dbd_);
  kytttad(dbd_, sppa_, tag);
}

void InboundCall::disconnectIndication() {
  kyttfprintf(trace_, "\n");
  kyttfprintf(trace_, "%s Disconnect indication received\n", "KYTTSI_dci");
  passIndication();
}

void InboundCall::finish() {
  if (rc_ != 0 && eia_ != nullptr && eia_->rc == 0) {
    eia_->error_type = KYTT_CLASS_KYTTSI;
    eia_->rc = rc_;
    eia_->rs = rs_;
    eia_->ec = ec_;
  }
  if (rc_ != 0 && ret_ == 0) ret_ = KYTT_RC_ERROR;
  if (rc_ != 0) {
    kyttfprintf(trace_, "%s ZIR error detected, TSI Error codes: RC = %d, RS = %d, EC = %d\n",
                "KYTTSI_trm", static_cast<int>(rc_), static_cast<int>(rs_), static_cast<int>(ec_));
  } else {
    kyttfprintf(trace_, "%s Service primitive successfully handled\n", "KYTTSI_trm");
  }
}

} // namespace

extern "C" uint32_t kyttsi(SPPA* sppa, DBD* dbd, EI_A* eia, uint32_t* rc) {
  return kyttran::guardedTransportEntry("KYTTSI", KYTT_CLASS_KYTTSI, sppa, eia, rc, [&] {
    if (sppa == nullptr) return uint32_t{KYTT_RC_ERROR};
    kyt::MutexLock lock(gCallLock);
    return InboundCall(sppa, dbd, eia).run();
  });
}
