// The outbound service kyttso: the client side of the one transport connection of the
// process. Connect fills the parameters through the directory service, negotiates the
// application data security and exchanges CR/CC-PDUs through the outbound module of the
// connection type; send secures one request, has the module carry it and checks the reply.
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
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <string>

namespace {

using kyttran::detail::LoadFailure;
using kyttran::detail::Plugin;

enum State : uint32_t { kIdle = 0, kConnecting = 1, kConnected = 2, kDisconnecting = 3 };

constexpr std::size_t kEnvDirChars = 78;

// One row per connection type; the code base names the module in the service's RC.
struct ModuleKind {
  const char* entry;
  const char* file;
  uint32_t codeBase;
};
constexpr ModuleKind kModuleKinds[] = {
    {"kytlbo", "KYTLBO.so", 90},
    {"kytluo", "KYTLUO.so", 80},
    {"kytipo", "KYTIPO.so", 85},
};

std::size_t moduleIndex(char connectionType) {
  if (connectionType == KYTT_CONN_SNA) return 1;
  if (connectionType == KYTT_CONN_TCPIP) return 2;
  return 0;
}

// Process-wide state: one connection per process. Each connection type keeps its own module,
// so a later connection of another type never runs through the first type's module. One
// primitive at a time: a caller on a second thread waits for the first and then meets the state
// the first left (a second connect is refused, as in any other order).
kyt::Mutex gCallLock;

struct Service {
  State state = kIdle;
  Plugin modules[3];
  std::size_t current = 0;
  bool moduleCalled = false;
  alignas(8) uint8_t pdu[KYTT_ENVELOPE_SIZE] = {};
  char envDir[kEnvDirChars + 2] = {};
  char dotDir[2] = ".";
  std::FILE* trace = nullptr;
  uint32_t connectStart = 0;
  kyttran::InboundSecurity inbound;
  EI_A ownEia{};
};
Service g KYT_GUARDED_BY(gCallLock);

class OutboundCall {
public:
  OutboundCall(SPPA* sppa, DBD* dbd, EI_A* eia) KYT_REQUIRES(gCallLock)
      : sppa_(sppa), dbd_(dbd), eia_(eia != nullptr ? eia : &g.ownEia) {}

  uint32_t run() KYT_REQUIRES(gCallLock);

private:
  void connect() KYT_REQUIRES(gCallLock);
  void prepareConnect() KYT_REQUIRES(gCallLock);
  void setUpSecurity() KYT_REQUIRES(gCallLock);
  void decodeConnectConfirm() KYT_REQUIRES(gCallLock);
  void send() KYT_REQUIRES(gCallLock);
  void prepareOutboundData() KYT_REQUIRES(gCallLock);
  void decodeReply() KYT_REQUIRES(gCallLock);
  void processInboundData() KYT_REQUIRES(gCallLock);
  void disconnect() KYT_REQUIRES(gCallLock);
  void callModule(uint16_t primitive) KYT_REQUIRES(gCallLock);
  bool loadModule() KYT_REQUIRES(gCallLock);
  void finish() KYT_REQUIRES(gCallLock);
  void closeTrace() KYT_REQUIRES(gCallLock);

  void fail(uint32_t rc, uint32_t rs = 0, uint32_t ec = 0) {
    rc_ = rc;
    rs_ = rs;
    ec_ = ec;
  }
  void refuse(const char* what) KYT_REQUIRES(gCallLock) {
    fail(2, g.state, sppa_->primitive);
    kyttfprintf(g.trace, "%s %s request not acceptable in state %d\n", tag_, what,
                static_cast<int>(g.state));
  }

  SPPA* sppa_;
  DBD* dbd_;
  EI_A* eia_;
  const char* tag_ = "KYTTSO    ";
  uint32_t ret_ = 0;
  uint32_t rc_ = 0;
  uint32_t rs_ = 0;
  uint32_t ec_ = 0;
  bool endSession_ = false;
};

uint32_t OutboundCall::run() {
  std::memset(eia_, 0, 16);
  for (auto& line : eia_->error_lines) line[0] = '\0';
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
      kyttfprintf(g.trace, "KYTTSO     Invalid service primitive %d\n", sppa_->primitive);
      break;
  }
  finish();
  return ret_;
}

void OutboundCall::connect() {
  tag_ = "KYTTSO_crq";
  if (g.state != kIdle) {
    refuse("Connect");
    return;
  }
  g.state = kConnecting;
  g.moduleCalled = false;
  // A connect that throws before a module holds anything must not leave the process refusing
  // every later connect.
  struct Abandon {
    ~Abandon() KYT_REQUIRES(gCallLock) {
      if (std::uncaught_exceptions() > pending && !g.moduleCalled) g.state = kIdle;
    }
    int pending = std::uncaught_exceptions();
  } abandon;
  prepareConnect();
  if (rc_ == 0) setUpSecurity();
  if (rc_ == 0) {
    kyttran::buildConnectRequest(g.pdu, *sppa_, g.connectStart);
    sppa_->pdu_envelope = g.pdu;
    kytttpe(g.pdu, sppa_, "KYTTSO_gcr");
  }
  if (rc_ == 0) callModule(KYTT_CONNECT_REQUEST);
  if (rc_ == 0) decodeConnectConfirm();
  if (rc_ == 0) {
    g.state = kConnected;
    return;
  }
  // Only a module that was called holds anything to release; without that the failed connect
  // ends here, so that the next connect of the process is not refused.
  if (!g.moduleCalled) endSession_ = true;
}

void OutboundCall::prepareConnect() {
  const char* tag = "KYTTSO_pcr";
  g.connectStart = static_cast<uint32_t>(std::time(nullptr));
  const char* value = std::getenv("KYT_DIR");
  std::string dir = value != nullptr && std::strlen(value) <= kEnvDirChars ? value : "";
  EI_A dsEia{};
  uint32_t dsRet = 0;
  if (kyttdck(dir.c_str()) == 0) {
    fail(7);
    // The setting to mend, beside the system's own words.
    std::string why = value == nullptr || *value == '\0' ? "KYT_DIR is not set"
                      : std::strlen(value) > kEnvDirChars
                          ? "KYT_DIR is longer than " + std::to_string(kEnvDirChars) +
                                " characters: " + value
                          : std::string("KYT_DIR names no directory: ") + value;
    kyttran::setErrorLine(*eia_, 4, (why + " (the installation's directory is expected)").c_str());
  } else {
    if (dir.back() != '/' && dir.back() != '\\') dir += '/';
    std::memcpy(g.envDir, dir.c_str(), dir.size() + 1);
    sppa_->env_dir = g.envDir;
    kyttds(sppa_, &dsEia, &dsRet);
  }
  if (rc_ == 7) {
    sppa_->trace_level = KYTT_TRACE_PDU;
    if (sppa_->trace_dir == nullptr || sppa_->trace_dir[0] == '\0') sppa_->trace_dir = g.dotDir;
  }
  closeTrace();
  if (sppa_->trace_level > KYTT_TRACE_NONE) {
    const char* traceDir = sppa_->trace_dir != nullptr ? sppa_->trace_dir : "";
    if (traceDir[0] != '\0' && kyttdck(traceDir) == 0) {
      fail(9);
      char line[KYTT_EI_A_LINE_SIZE];
      std::snprintf(line, sizeof line, "Trace file: %s", traceDir);
      kyttran::setErrorLine(*eia_, 4, line);
    } else {
      g.trace = kyttran::openTraceFile(traceDir, sppa_->informal_name);
    }
  }
  if (rc_ == 0) {
    sppa_->trace_stream = g.trace;
    kyttint(sppa_);
    kyttfprintf(g.trace, "KYTTSO     Zanto Family Client process start on %s\n",
                kyttran::localDateTime().c_str());
    if (sppa_->trace_level == KYTT_TRACE_DATA) {
      kyttfprintf(g.trace, "\n");
      kyttgev("KYTTSO");
    } else {
      kyttfprintf(g.trace, "KYTTSO     Environment parameter trace suppressed by trace level %c\n",
                  sppa_->trace_level);
    }
  }
  if (rc_ == 7) {
    kyttfprintf(g.trace, "%s Environment directory name is empty or invalid\n", tag);
    kyttfprintf(g.trace, "%s %s = %s\n", tag, "KYT_DIR", value != nullptr ? value : "");
  } else if (dsRet == KYTT_RC_WARNING) {
    kyttfprintf(g.trace, "%s ZIR Directory Services Warning: RC = %d, RS = %d\n", tag,
                static_cast<int>(dsEia.rc), static_cast<int>(dsEia.rs));
    kyttxec(&dsEia);
    for (const auto& line : dsEia.error_lines) {
      if (line[0] != '\0') kyttfprintf(g.trace, "%s > %s\n", tag, line);
    }
  } else if (dsRet != 0) {
    kyttfprintf(g.trace, "%s ZIR Directory Services Error: RC = %d, RS = %d\n", tag,
                static_cast<int>(dsEia.rc), static_cast<int>(dsEia.rs));
    if (rc_ == 0) fail(4, dsEia.rc, dsEia.rs);
    std::memcpy(eia_->error_lines[4], dsEia.error_lines[4], KYTT_EI_A_LINE_SIZE);
  }
  if (rc_ == 0) kyttfprintf(g.trace, "%s Connect request parameters printed by KYTTSO_pcr:\n", tag);
  kyttran::traceConnectParameters(g.trace, *sppa_);
  if (g.trace != nullptr) std::fflush(g.trace);
  sppa_->trace_stream = g.trace;
}

void OutboundCall::setUpSecurity() {
  const char* tag = "KYTTSO_ads";
  char& enc = sppa_->encryption;
  char& auth = sppa_->authentication;
  if (enc == KYTT_METHOD_APPL || auth == KYTT_METHOD_APPL) {
    sppa_->security_method = KYTT_METHOD_APPL;
    fail(8);
  } else if (enc == KYTT_METHOD_OWN || auth == KYTT_METHOD_OWN) {
    sppa_->security_method = KYTT_METHOD_OWN;
    sppa_->ad_security_index = 0;
    sppa_->security_key_length = 4;
    kyttran::detail::putBe32(sppa_->security_key, g.connectStart);
  } else {
    sppa_->security_method = KYTT_METHOD_NONE;
    sppa_->security_key_length = 0;
  }
  if (enc == KYTT_METHOD_APPL && auth != KYTT_METHOD_APPL) {
    auth = KYTT_METHOD_APPL;
    kyttfprintf(g.trace, "%s Client auth method set to APPL, required by encr method APPL\n", tag);
  } else if (enc == KYTT_METHOD_OWN && auth != KYTT_METHOD_OWN) {
    auth = KYTT_METHOD_OWN;
    kyttfprintf(g.trace, "%s Client auth method set to QTX, required by encr method QTX\n", tag);
  }
}

void OutboundCall::decodeConnectConfirm() {
  kytttpe(g.pdu, sppa_, "KYTTSO_dcc");
  uint32_t rs = 0;
  uint32_t rc = kyttran::readConnectConfirm(g.pdu, sizeof g.pdu, *sppa_, &rs);
  if (rc != 0) fail(rc, rs);
}

void OutboundCall::send() {
  tag_ = "KYTTSO_srq";
  if (g.state != kConnected) {
    refuse("Send");
    return;
  }
  // The time is formatted only for a trace that shows it: every request passes here.
  if (g.trace != nullptr) {
    kyttfprintf(g.trace, "%s Send request received at %s\n", tag_,
                kyttran::localDateTime().c_str());
  }
  prepareOutboundData();
  kyttgad(g.pdu, sppa_, dbd_, "KYTTSO_gad");
  sppa_->pdu_envelope = g.pdu;
  callModule(KYTT_SEND_REQUEST);
  if (rc_ == 0) decodeReply();
}

void OutboundCall::prepareOutboundData() {
  if (dbd_ == nullptr || dbd_->data_length == 0) return;
  sppa_->ad_security_index += 1;
  sppa_->authentication_key_length = 0;
  // The value covers the plain text; encryption follows it.
  if (sppa_->authentication == KYTT_METHOD_OWN) kyttamt(sppa_, dbd_);
  if (sppa_->encryption == KYTT_METHOD_OWN) kyttemt(sppa_, dbd_);
  kytttad(dbd_, sppa_, "KYTTSO_pod");
}

void OutboundCall::decodeReply() {
  g.inbound = kyttran::InboundSecurity{};
  if (kyttgid(g.pdu) == 0) return;
  kytttpe(g.pdu, sppa_, "KYTTSO_dad");
  uint32_t rs = 0;
  uint32_t rc = kyttran::readReplyData(g.pdu, sizeof g.pdu, g.inbound, *sppa_, &rs);
  if (rc != 0) {
    fail(rc, rs);
    return;
  }
  processInboundData();
}

// Runs only after a reply envelope: without one there is no inbound data, whatever the
// descriptor still holds, and the security index must not move.
void OutboundCall::processInboundData() {
  const char* tag = "KYTTSO_pid";
  if (dbd_ == nullptr || dbd_->data_length == 0) return;
  kytttad(dbd_, sppa_, tag);
  sppa_->ad_security_index += 1;
  SPPA copy = kyttran::withInboundSecurity(*sppa_, g.inbound);
  if (g.inbound.encryption == KYTT_METHOD_OWN) kyttemt(&copy, dbd_);
  if (g.inbound.authentication != KYTT_METHOD_OWN) return;
  // An empty value would be computed instead of compared: it proves nothing.
  uint32_t result = g.inbound.authentication_key_length == KYTT_AUTH_VALUE_SIZE
                        ? kyttamt(&copy, dbd_)
                        : static_cast<uint32_t>(KYTT_AMT_VALUE_LENGTH);
  if (result != 0) {
    fail(5, result);
    kyttfprintf(g.trace, "%s Application data authentication failed\n", tag);
    return;
  }
  kyttfprintf(g.trace, "%s Application data successfully authenticated\n", tag);
}

void OutboundCall::disconnect() {
  tag_ = "KYTTSO_drq";
  if (!g.moduleCalled) return;
  if (g.state == kIdle) {
    refuse("Disconnect");
    return;
  }
  kyttfprintf(g.trace, "%s Disconnect request received at %s\n", tag_,
              kyttran::localDateTime().c_str());
  callModule(KYTT_DISCONNECT_REQUEST);
  g.state = kDisconnecting;
}

bool OutboundCall::loadModule() {
  const char* tag = "KYTTSO_lsp";
  const ModuleKind& kind = kModuleKinds[g.current];
  Plugin& slot = g.modules[g.current];
  kyttfprintf(g.trace, "%s Loading DLL %s\n", tag, kind.entry);
  int code = 0;
  std::string detail;
  LoadFailure failure = kyttran::detail::loadPlugin(kind.file, kind.entry, slot, &code, &detail);
  if (failure == LoadFailure::Library) {
    fail(15, static_cast<uint32_t>(code));
    kyttfprintf(g.trace, "%s Load program %s failed, RC: %d\n", tag, kind.entry, code);
    kyttfprintf(g.trace, "%s %s\n", tag, detail.c_str());
    char line[KYTT_EI_A_LINE_SIZE];
    std::snprintf(line, sizeof line, "QTX RTS program path is %s", kind.entry);
    kyttran::setErrorLine(*eia_, 3, detail.c_str()); // what is wrong with the file or its directory
    kyttran::setErrorLine(*eia_, 4, line);
    return false;
  }
  if (failure == LoadFailure::Entry) {
    fail(15, static_cast<uint32_t>(code));
    kyttfprintf(g.trace, "%s Getting Proc. Address of %s failed, RC: %d\n", tag, kind.entry, code);
    return false;
  }
  kyttfprintf(g.trace, "%s DLL %s was successfully loaded\n", tag, kind.entry);
  return true;
}

void OutboundCall::callModule(uint16_t primitive) {
  if (primitive == KYTT_CONNECT_REQUEST) g.current = moduleIndex(sppa_->connection_type);
  Plugin& slot = g.modules[g.current];
  if (slot.entry == nullptr && !loadModule()) return;
  auto entry = reinterpret_cast<KYTT_ENTRY>(slot.entry);
  uint32_t moduleRet = 0;
  entry(sppa_, dbd_, eia_, &moduleRet);
  g.moduleCalled = true;
  if (moduleRet == 0) return;
  fail(kModuleKinds[g.current].codeBase + primitive, moduleRet, sppa_->ad_security_index);
  ret_ = moduleRet;
}

void OutboundCall::closeTrace() {
  if (g.trace == nullptr) return;
  std::fclose(g.trace);
  g.trace = nullptr;
  // No layer may keep writing into the closed file.
  sppa_->trace_stream = nullptr;
  kyttint(sppa_);
}

void OutboundCall::finish() {
  const char* tag = "KYTTSO_trm";
  if (rc_ != 0 && eia_->rc == 0) {
    eia_->error_type = KYTT_CLASS_KYTTSO;
    eia_->rc = rc_;
    eia_->rs = rs_;
    eia_->ec = ec_;
  }
  if (rc_ != 0 && ret_ == 0) ret_ = KYTT_RC_ERROR;
  if (ret_ != 0 && eia_->error_type != 0) kyttxec(eia_);
  if (rc_ != 0) {
    kyttfprintf(g.trace, "%s ZIR error detected, TSO Error codes: RC = %d, RS = %d, EC = %d\n", tag,
                static_cast<int>(rc_), static_cast<int>(rs_), static_cast<int>(ec_));
    kyttfprintf(g.trace, "%s Application data security index is %d\n", tag,
                static_cast<int>(sppa_->ad_security_index));
  } else if (g.trace != nullptr) {
    kyttfprintf(g.trace, "%s Service primitive completed at %s\n", tag,
                kyttran::localDateTime().c_str());
  }
  if (eia_->error_type != 0) {
    kyttfprintf(g.trace, "\n");
    kyttfprintf(g.trace, "%s Error information type is %d, RC = %d, RS = %d, EC = %d\n", tag,
                static_cast<int>(eia_->error_type), static_cast<int>(eia_->rc),
                static_cast<int>(eia_->rs), static_cast<int>(eia_->ec));
    for (const auto& line : eia_->error_lines) {
      if (line[0] != '\0') kyttfprintf(g.trace, "%s > %.80s\n", tag, line);
    }
    kyttfprintf(g.trace, "\n");
  }
  if (g.state == kDisconnecting || endSession_) {
    kyttfprintf(g.trace, "%s Client process is about to terminate\n\n", tag);
    kyttfprintf(g.trace, "KYTTSO     Process end        %s\n", kyttran::localDateTime().c_str());
    long elapsed = static_cast<long>(static_cast<uint32_t>(std::time(nullptr)) - g.connectStart);
    if (elapsed == 1) {
      kyttfprintf(g.trace, "KYTTSO     Elapsed time is one second\n");
    } else {
      kyttfprintf(g.trace, "KYTTSO     Elapsed time is %ld seconds\n", elapsed);
    }
    closeTrace();
    g.state = kIdle;
    return;
  }
  if (g.trace != nullptr) std::fflush(g.trace);
}

} // namespace

extern "C" uint32_t kyttso(SPPA* sppa, DBD* dbd, EI_A* eia, uint32_t* rc) {
  return kyttran::guardedTransportEntry("KYTTSO", KYTT_CLASS_KYTTSO, sppa, eia, rc, [&] {
    if (sppa == nullptr) return uint32_t{KYTT_RC_ERROR};
    kyt::MutexLock lock(gCallLock);
    return OutboundCall(sppa, dbd, eia).run();
  });
}
