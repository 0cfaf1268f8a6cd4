// The worker bodies of the communication object (connect, execute one request, disconnect) and
// the preparation of the transport area. Each runs on its own worker and never throws: every
// outcome is stored in the object or in the request's record and announced through the execute
// notifier.
//
// The connect and disconnect workers publish what they found under the object's lock (held
// only for the store, never across a transport call), so that a caller asking for the
// connection attributes while such a worker runs sees either the old state or the new one.
#include <kytconn/KytAPIClientComm.h>
#include <kytconn/KytAPIExecuteNotifier.h>

#include <kytcore/KytAPIException.h>
#include <kytcore/KytAPIMessageText.h>
#include <kytcore/KytAPIParser.h>
#include <kytcore/KytAPITrace.h>

#include <kyttran/de.h>
#include <kyttran/errors.h>
#include <kyttran/services.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>

namespace {

std::atomic<KytAPIClientComm::TransportEntry> outboundEntry{&kyttso};

const char* const errorReplyText = "-1 \"Data Transfer Error\"";
const char* const commModule = "kytacomm";
const char* const connectFunction = "KytAPIClientComm::connect()";
const char* const disconnectFunction = "KytAPIClientComm::disconnect()";
const char* const executeFunction = "KytAPIClientComm::execute()";

// The transport's return codes and the errors they stand for.
unsigned long transportError(uint32_t rc) {
  switch (rc) {
    case KYTT_RC_WARNING:
      return KytAPICommError::RCErrWR;
    case KYTT_RC_ERROR:
      return KytAPICommError::RCErrLE;
    case KYTT_RC_PARTNER:
      return KytAPICommError::RCErrPE;
    default:
      return KytAPICommError::RCErrUK;
  }
}

bool isTransportError(unsigned long errorId) {
  return errorId >= KytAPICommError::RCErrWR && errorId <= KytAPICommError::RCErrUK;
}

// The area's codes are unsigned 32-bit; as numbers of the error they are the signed values the
// transport meant.
long areaValue(uint32_t value) { return static_cast<long>(static_cast<int32_t>(value)); }

// A line the transport shortened to fit its 79 characters comes back whole.
HString areaLine(const EI_A& eia, int line) {
  return HString(kyttran::wholeErrorLine(
      std::string_view(eia.error_lines[line], kyttran::fieldLength(eia.error_lines[line]))));
}

// The lines of the area that hold text, one under the other.
HString serverProgramText(const EI_A& eia) {
  HString text;
  for (int line = 0; line < KYTT_EI_A_LINES; ++line) {
    HString one = areaLine(eia, line);
    if (one.isEmpty()) continue;
    if (!text.isEmpty()) text += "\n";
    text += one;
  }
  return text;
}

// At most 8 characters, zero-filled up to 8; the ninth byte of the field is not written.
void copyName(char* field, const HString& value) {
  std::size_t n = value.length() < 8 ? value.length() : 8;
  std::memset(field, 0, 8);
  std::memcpy(field, value.data(), n);
}

// The request's name in the transport trace: up to its first blank, parenthesis or quote.
HString requestName(const char* data, uint32_t length) {
  uint32_t n = 0;
  while (n < length && data[n] != ' ' && data[n] != '(' && data[n] != ')' && data[n] != '"') ++n;
  return HString(data, n);
}

void traceStream(unsigned long textId, const HString& i1, const HString& i2 = HString(),
                 const HString& i3 = HString(), const HString& i4 = HString(),
                 const HString& i5 = HString()) {
  if (!KytAPITrace::isTrace(KytAPITrace::APIStream)) return;
  HString e;
  KytAPITrace(KytAPITrace::APIStream, "kytatrce.dll", textId, i1, i2, i3, i4, i5, e, e, e, e, e, e,
              e, e, e, e, 'T');
}

HString withoutLineEnds(HString text) {
  for (char& c : text.std())
    if (c == '\n' || c == '\r') c = ' ';
  return text;
}

// The request text as traces show it: passwords of a sign-on masked.
HString shownText(const KytAPITree& request) {
  KytAPIParser parser;
  parser.setTree(KytAPIRequestReply::maskedRequest(request));
  parser.build();
  return parser.stream();
}

// The outbound service's refusal of a primitive in its current state.
bool refusedForState(const EI_A& eia) { return eia.error_type == KYTT_CLASS_KYTTSO && eia.rc == 2; }

// A request always expects data: an empty status PDU in answer to one (the envelope left with LL
// and ID 0) is a failed transfer. The batch server program answers in the descriptor alone.
bool answeredWithEmptyStatus(const SPPA& sppa, bool batch) {
  if (batch || sppa.pdu_envelope == nullptr) return false;
  return kyttgll(sppa.pdu_envelope) == 0 && kyttgid(sppa.pdu_envelope) == 0;
}

// What a failed transfer without a transport return code stands for: neither done nor a known
// failure of the transport.
constexpr uint32_t emptyStatusResult = 0xFFFFFFFFu;
const char* const emptyStatusText = "The host answered the request with an empty status PDU";

// Frees the data buffer the descriptor holds when the transfer is over, whatever happened: the
// transport may have replaced the one that was passed.
struct BufferRelease {
  DBD& dbd;
  ~BufferRelease() {
    std::free(dbd.data);
    dbd.data = nullptr;
  }
};

} // namespace

KytAPIClientComm::TransportEntry KytAPIClientComm::setOutboundEntry(TransportEntry entry) {
  return outboundEntry.exchange(entry ? entry : &kyttso);
}

void KytAPIClientComm::setSPPA(unsigned short primitive, int clear) {
  // A caller may set the parameters while a worker runs: the worker works on a copy, and the
  // transport reads the profile name from text that only the workers change.
  const Parameters p = parameters();
  if (clear != 0) std::memset(&iSPPA, 0, sizeof iSPPA);
  iSPPA.primitive = primitive;
  iSPPAProfile = p.profile;
  iSPPA.profile_file = const_cast<char*>(iSPPAProfile.c_str());
  const bool batch = iConnectionForBatch != 0;
  copyName(iSPPA.server_appl_name,
           batch && p.applicationName.isEmpty() ? HString("BATCH") : p.applicationName);
  copyName(iSPPA.server_node_name, batch && p.nodeName.isEmpty() ? HString("ZANTO") : p.nodeName);
  uint8_t flags = 0;
  if (!batch) {
    // The server switches on the same traces.
    if (KytAPITrace::isTrace(KytAPITrace::Develope)) flags |= 0x10;
    if (KytAPITrace::isTrace(KytAPITrace::APIObject)) flags |= 0x08;
    if (KytAPITrace::isTrace(KytAPITrace::APIZanto)) flags |= 0x04;
    if (KytAPITrace::isTrace(KytAPITrace::APIExec)) flags |= 0x02;
    if (KytAPITrace::isTrace(KytAPITrace::APIStream)) flags |= 0x01;
  }
  std::memset(iSPPA.asl_correlation, 0, sizeof iSPPA.asl_correlation);
  iSPPA.asl_correlation[0] = flags;
  iSPPA.asl_correlation[3] = batch ? 1 : 0;
  if (!p.userId.isEmpty()) copyName(iSPPA.client_user_id, p.userId);
  if (!p.password.isEmpty()) copyName(iSPPA.client_password, p.password);
}

void KytAPIClientComm::storeError(KytAPIPendingError& place, unsigned long errorId,
                                  const char* function, const EI_A* eia, const HString& insert) {
  long type = 0, rc = 0, rs = 0, ec = 0;
  HString inserts[9];
  inserts[0] = insert;
  if (eia != nullptr && isTransportError(errorId)) {
    type = areaValue(eia->error_type);
    rc = areaValue(eia->rc);
    rs = areaValue(eia->rs);
    ec = areaValue(eia->ec);
    inserts[0] = HString(type);
    inserts[1] = HString(rc);
    inserts[2] = HString(rs);
    inserts[3] = HString(ec);
    for (int line = 0; line < KYTT_EI_A_LINES; ++line) inserts[4 + line] = areaLine(*eia, line);
  }
  KytAPIMessageText text(errorId, "kytaexcp.dll", inserts[0], inserts[1], inserts[2], inserts[3],
                         inserts[4], inserts[5], inserts[6], inserts[7], inserts[8]);
  // The server program in this process tells its failure in its own text (the store's reason
  // with it): that is the whole text, without a line on its codes before it.
  HString own = eia != nullptr && isTransportError(errorId) && type == KYTT_CLASS_KYTASI
                    ? serverProgramText(*eia)
                    : HString();
  place.reset();
  KytAPICommError error(own.isEmpty() ? text.text().c_str() : own.c_str(), errorId,
                        HException::recoverable, type, rc, rs, ec);
  error.setErrorCodeGroup(KytAPICommError::CommErr);
  error.addLocation(HExceptionLocation(commModule, function, __LINE__));
  error.logExceptionData();
  place = KytAPIPendingError::hold(std::move(error));
}

void KytAPIClientComm::storeConverted(KytAPIPendingError& place, const HException& exception) {
  place.reset();
  KytAPICommError error(exception);
  error.logExceptionData();
  place = KytAPIPendingError::hold(std::move(error));
}

uint32_t KytAPIClientComm::callServer(TransportEntry outbound, DBD* dbd, EI_A* eia, uint32_t* rc) {
  if (iConnectionForBatch == 0) return outbound(&iSPPA, dbd, eia, rc);
  serverLibrary(1);
  iSPPA.connection_type = KYTT_CONN_LOCAL;
  return iServerEntry(&iSPPA, dbd, eia, rc);
}

void KytAPIClientComm::traceLine(const char* tag, const HString& name, bool after) {
  FILE* stream = iSPPA.trace_stream;
  if (stream == nullptr || iSPPA.trace_level <= (after ? '1' : '0')) return;
  char clock[16] = "";
  std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local) != nullptr) std::strftime(clock, sizeof clock, "%H:%M:%S", &local);
  HString appl(iSPPA.server_appl_name, kyttran::fieldLength(iSPPA.server_appl_name));
  HString node(iSPPA.server_node_name, kyttran::fieldLength(iSPPA.server_node_name));
  std::fprintf(stream, "\n%s %s %s for request \"%s\" to server \"%s at %s\"%s", clock, tag,
               after ? "Outbound function completed" : "Call outbound function", name.c_str(),
               appl.c_str(), node.c_str(), after ? "\n" : "\n\n");
}

void KytAPIClientComm::announce(const KytAPIRequestReply::NotifiersList& notifiers,
                                HStandardNotifier* object) {
  if (object == nullptr) return;
  for (const char* identifier : notifiers) KytAPIExecuteNotifier::notify(identifier, object);
}

KytAPITree KytAPIClientComm::errorReply(KytAPIParser& parser) {
  parser.setStream(errorReplyText);
  parser.parseStream();
  return parser.tree();
}

// Connect worker

void KytAPIClientComm::connect() {
  if (iConnected) {
    HResourceLock lock(iLock);
    storeError(iConnectError, KytAPICommError::TryConnErr, connectFunction);
  } else {
    const Parameters p = parameters();
    const HString where = p.applicationName + " at " + p.nodeName;
    traceStream(KytAPITrace::CommConnS, where, asString());
    {
      HResourceLock lock(iLock);
      iConnectError.reset();
    }
    const bool batch = iConnectionForBatch != 0;
    TransportEntry outbound = outboundEntry.load();
    try {
      setSPPA(batch ? KYTT_CONNECT_INDICATION : KYTT_CONNECT_REQUEST, 1);
      EI_A eia;
      std::memset(&eia, 0, sizeof eia);
      uint32_t rcVariable = 0;
      traceLine("KYTASO_con", "CONNECT", false);
      uint32_t rc = callServer(outbound, nullptr, &eia, &rcVariable);
      traceLine("KYTASO_con", "CONNECT", true);
      if (rc == 0) {
        char type = 0;
        uint16_t timeout = 0;
        HString table;
        {
          HResourceLock lock(iLock);
          iConnectError.reset();
          iType = iSPPA.server_sys_type;
          iTimeout = iSPPA.sp_timeout;
          iTableName = iSPPA.msg_proc_table ? HString(iSPPA.msg_proc_table) : HString();
          iConnected = 1;
          iTransferFailure = 0;
          if (iSPPA.asl_correlation[1] != 0) {
            iKey1 = static_cast<char>(iSPPA.asl_correlation[1]);
            iKey2 = static_cast<char>(iSPPA.asl_correlation[2]);
          }
          type = iType;
          timeout = iTimeout;
          table = iTableName;
        }
        traceStream(KytAPITrace::CommConnE, where, HString(type), asString(),
                    HString(static_cast<unsigned long>(timeout)), table);
      } else {
        {
          HResourceLock lock(iLock);
          storeError(iConnectError, transportError(rc), connectFunction, &eia);
        }
        // Close the half-open connection; its outcome changes nothing. A connect the transport
        // refused for its state (another connection of the process is up) opened nothing: a
        // disconnect now would end that other connection.
        if (!batch && refusedForState(eia)) {
        } else if (batch) {
          setSPPA(KYTT_DISCONNECT_INDICATION, 0);
          serverLibrary(1);
          iSPPA.connection_type = KYTT_CONN_LOCAL;
          iServerEntry(&iSPPA, nullptr, nullptr, nullptr);
          serverLibrary(0);
        } else {
          setSPPA(KYTT_DISCONNECT_REQUEST, 0);
          outbound(&iSPPA, nullptr, nullptr, nullptr);
        }
      }
    } catch (const HException& exception) {
      HResourceLock lock(iLock);
      storeConverted(iConnectError, exception);
    } catch (...) {
      HResourceLock lock(iLock);
      storeError(iConnectError, KytAPICommError::ConnErr, connectFunction);
    }
  }
  KytAPIRequestReply::NotifiersList notifiers;
  HStandardNotifier* object = nullptr;
  {
    HResourceLock lock(iLock);
    notifiers = iConnectNotifiers;
    object = iConnectObject;
  }
  announce(notifiers, object);
}

// Disconnect worker

void KytAPIClientComm::disconnect() {
  if (!iConnected && !iForceDetach) {
    HResourceLock lock(iLock);
    storeError(iDisconnectError, KytAPICommError::TryDisconnErr, disconnectFunction);
  } else {
    traceStream(KytAPITrace::CommDisConnS, asString());
    {
      HResourceLock lock(iLock);
      iDisconnectError.reset();
    }
    const bool batch = iConnectionForBatch != 0;
    TransportEntry outbound = outboundEntry.load();
    try {
      setSPPA(batch ? KYTT_DISCONNECT_INDICATION : KYTT_DISCONNECT_REQUEST, 0);
      EI_A eia;
      std::memset(&eia, 0, sizeof eia);
      uint32_t rcVariable = 0;
      traceLine("KYTASO_dis", "DISCONNECT", false);
      uint32_t rc = 0;
      if (batch) {
        try {
          rc = callServer(outbound, nullptr, &eia, &rcVariable);
        } catch (...) {
          serverLibrary(0);
          throw;
        }
        serverLibrary(0);
      } else {
        rc = callServer(outbound, nullptr, &eia, &rcVariable);
      }
      traceLine("KYTASO_dis", "DISCONNECT", true);
      const char* how = nullptr;
      {
        HResourceLock lock(iLock);
        if (rc != 0) storeError(iDisconnectError, transportError(rc), disconnectFunction, &eia);
        if (rc == 0 || iForceDetach) {
          // A forced end is not reported; the transfer failure flag stays as it was then.
          iDisconnectError.reset();
          iType = 0;
          iTimeout = 0;
          iTableName = HString();
          iConnected = 0;
          if (rc == 0) iTransferFailure = 0;
          how = rc == 0 ? "regular" : "forced";
        }
      }
      if (how) traceStream(KytAPITrace::CommDisConnE, asString(), how);
    } catch (const HException& exception) {
      HResourceLock lock(iLock);
      storeConverted(iDisconnectError, exception);
    } catch (...) {
      HResourceLock lock(iLock);
      storeError(iDisconnectError, KytAPICommError::DisconnErr, disconnectFunction);
    }
  }
  KytAPIRequestReply::NotifiersList notifiers;
  HStandardNotifier* object = nullptr;
  {
    HResourceLock lock(iLock);
    notifiers = iDisconnectNotifiers;
    object = iDisconnectObject;
  }
  announce(notifiers, object);
}

// Execute worker

void KytAPIClientComm::execute() {
  unsigned long id = 0;
  {
    HResourceLock lock(iLock);
    id = iCurrentRequest;
    if (id == 0) {
      storeError(iRequestError, KytAPICommError::ReqNotSetErr, executeFunction);
      return;
    }
  }
  KytAPIParser parser;
  // What CommExecuteE shows when no reply was parsed: the request as traces may show it.
  HString shownRequest;
  KytAPIRequestReplyHandle record;
  try {
    KytAPITree request("");
    unsigned long refusal = 0;
    {
      HResourceLock lock(iLock);
      record = iRequests.elementWithKey(id);
      if (iTransferFailure)
        refusal = KytAPICommError::CommStateErr;
      else if (!iConnected)
        refusal = KytAPICommError::TryReqConnErr;
      else if (record->executed())
        refusal = KytAPICommError::TryReqExecErr;
      if (refusal == 0) request = record->request();
    }
    if (refusal != 0) {
      KytAPITree reply = errorReply(parser);
      HResourceLock lock(iLock);
      storeError(record->pendingError(), refusal, executeFunction);
      record->setReply(reply);
    } else {
      transfer(record, request, parser, shownRequest);
    }
  } catch (const HNotContainsKeyException&) {
    HResourceLock lock(iLock);
    storeError(iRequestError, KytAPICommError::ReqNotSetErr, executeFunction, nullptr, HString(id));
    return;
  } catch (const HException& exception) {
    HResourceLock lock(iLock);
    storeConverted(iRequestError, exception);
  } catch (...) {
    HResourceLock lock(iLock);
    storeError(iRequestError, KytAPICommError::RequestErr, executeFunction);
  }
  if (!record) return;
  HResourceLock lock(iLock);
  record->setExecuted(1);
  if (KytAPITrace::isTrace(KytAPITrace::APIStream)) {
    // The parser holds the serialised request until a reply (or the error reply) replaced it;
    // that request is shown masked, never as sent.
    const HString& current = shownRequest.isEmpty() ? parser.stream() : shownRequest;
    traceStream(KytAPITrace::CommExecuteE, HString(id),
                HString(static_cast<unsigned long>(iRequests.numberOfElements())), current,
                iRequests.print(), asString());
  }
  announce(record->notifiers(), record->object());
}

void KytAPIClientComm::transfer(const KytAPIRequestReplyHandle& record, const KytAPITree& request,
                                KytAPIParser& parser, HString& shownRequest) {
  parser.setTree(request);
  parser.build();
  const HString text = parser.stream();
  if (KytAPITrace::isTrace(KytAPITrace::APIStream)) {
    shownRequest = shownText(request);
    traceStream(KytAPITrace::CommExecuteS, HString(record->key()), withoutLineEnds(shownRequest),
                asString());
  }
  setSPPA(iConnectionForBatch ? KYTT_DELIVER_INDICATION : KYTT_SEND_REQUEST, 0);

  // The smallest multiple of 1024 above the text's length.
  const std::size_t size = (text.length() / 1024 + 1) * 1024;
  char* buffer = size <= UINT32_MAX ? static_cast<char*>(std::malloc(size)) : nullptr;
  if (buffer == nullptr) {
    HResourceLock lock(iLock);
    storeError(record->pendingError(), KytAPICommError::MemoryErr, executeFunction);
    return;
  }
  std::memset(buffer, 0, size);
  std::memcpy(buffer, text.data(), text.length());
  DBD dbd;
  std::memset(&dbd, 0, sizeof dbd);
  dbd.data_size = static_cast<uint32_t>(size);
  dbd.data_length = static_cast<uint32_t>(text.length());
  dbd.data = buffer;
  dbd.data_format = '0';
  dbd.encrypted = '0';
  uint32_t rc = 0;
  {
    BufferRelease release{dbd};
    EI_A eia;
    std::memset(&eia, 0, sizeof eia);
    uint32_t rcVariable = 0;
    const HString name = requestName(dbd.data, dbd.data_length);
    traceLine("KYTASO_req", name, false);
    rc = callServer(outboundEntry.load(), &dbd, &eia, &rcVariable);
    traceLine("KYTASO_req", name, true);
    if (rc == 0 && answeredWithEmptyStatus(iSPPA, iConnectionForBatch != 0)) {
      // The descriptor still holds the request: it is no reply, and the request's own text
      // (with a sign-on's password) must never be read as one.
      rc = emptyStatusResult;
      std::memset(&eia, 0, sizeof eia);
      std::snprintf(eia.error_lines[0], KYTT_EI_A_LINE_SIZE, "%s", emptyStatusText);
    }
    if (rc == 0) {
      // Never read past the buffer the descriptor describes.
      uint32_t length = dbd.data == nullptr               ? 0
                        : dbd.data_length < dbd.data_size ? dbd.data_length
                                                          : dbd.data_size;
      parser.setStream(HString(dbd.data, length));
      shownRequest = HString();
      parser.parseStream();
      HResourceLock lock(iLock);
      record->setReply(parser.tree());
    } else {
      HResourceLock lock(iLock);
      storeError(record->pendingError(), transportError(rc), executeFunction, &eia);
    }
  }
  if (rc == 0) return;
  shownRequest = HString();
  KytAPITree reply = errorReply(parser);
  HResourceLock lock(iLock);
  record->setReply(reply);
  iTransferFailure = 1;
}
