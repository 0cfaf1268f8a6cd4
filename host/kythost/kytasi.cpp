// The server program's entry: dispatch of the three indications, the connect with registration,
// the request delivery into the caller's buffer, the disconnect, and the failure report.
#include "EntryState.h"
#include "EntryTrace.h"

#include <kythost/KytAPIServerComm.h>
#include <kythost/ServerLibrary.h>
#include <kythost/ServerLog.h>
#include <kythost/kytasi.h>

#include <kytcore/KytAPIException.h>
#include <kytcore/KytAPILog.h>
#include <kytcore/KytAPIMessageText.h>
#include <kytcore/KytAPITrace.h>
#include <qor/qorciapi.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <random>
#include <string_view>

using namespace kythost;

namespace {

const char* const kCaller = "kytasi(PSPPA,PDBD,PEIA,PULONG)";
const char* const kSource = "kytaasi";
const char* const kExecLibrary = "kytaexec.dll";
// The function result says no more than that the call failed; the kind goes to the status word and
// to the EI_A.
constexpr uint32_t kFailed = 9;

// Deducing N from the array type gives the field's size without a separate argument, and a plain
// pointer does not compile here.
template <unsigned N>
HString field(const char (&f)[N]) {
  return HString(f, kyttran::fieldLength(f));
}

bool isLocal(const SPPA& s) { return s.connection_type == KYTT_CONN_LOCAL; }
// The correlation bytes carry four things through this file: byte 0 the trace group bits, bytes 1
// and 2 the sign-on keys that connect writes, and bit 0 of byte 3 the batch mark. The mark counts
// for local connections only; on a remote one it is ignored.
bool isBatch(const SPPA& s) { return isLocal(s) && (s.asl_correlation[3] & 1) != 0; }
int level(const SPPA& s) { return traceLevelOf(s.trace_level); }

// " [LOCAL BATCH]", " [LOCAL]", " [destination]", " [host]" or " [????????]".
HString suffix(const SPPA& s) {
  if (isBatch(s)) return " [LOCAL BATCH]";
  if (isLocal(s)) return " [LOCAL]";
  if (s.connection_type == KYTT_CONN_SNA) return HString(" [") + field(s.symb_destination) + "]";
  if (s.connection_type == KYTT_CONN_TCPIP) return HString(" [") + field(s.partner_host) + "]";
  return " [????????]";
}

HString clientDescription(const SPPA& s) {
  return field(s.local_appl_name) + " at " + field(s.local_node_name) + suffix(s);
}

// The four-way "Function called/completed for request" lines: tag, what, request.
void requestLine(const SPPA& s, int minLevel, int breaksAtLevel, const char* tag, const char* what,
                 const HString& request) {
  // The closing breaks belong to the last line that the current level shows. For a delivery, level
  // 1 ends with the "called" line, level 2 with the "completed" line, and level 3 with the closing
  // line that dispatch writes, so neither of the two adds breaks there.
  int after = level(s) == breaksAtLevel ? 2 : 0;
  traceLine(s.trace_stream, level(s), minLevel, kBefore, after,
            "KYTASI_%s Function %s for request \"%s\" from client \"%s\"", tag, what,
            request.c_str(),
            (field(s.local_appl_name) + " at " + field(s.local_node_name) + suffix(s)).c_str());
}

// Gives the stem of a remote connection's log file name and of its lock appendix: the partner's
// name, or the local node name when that is empty, with dots made underscores and cut to eight
// characters. A TCP/IP host keeps its first eight, so "node.alpha.one" gives "node_alp"; an SNA
// destination of 12 characters keeps characters 5 to 12.
HString logNameBase(const SPPA& s) {
  HString base = s.connection_type == KYTT_CONN_SNA     ? field(s.symb_destination)
                 : s.connection_type == KYTT_CONN_TCPIP ? field(s.partner_host)
                                                        : HString();
  if (base.isEmpty()) base = field(s.local_node_name);
  base.change(".", "_");
  if (base.length() > 8)
    base = s.connection_type == KYTT_CONN_SNA ? base.subString(base.length() - 7)
                                              : base.subString(1, 8);
  return base;
}

// Groups whose bit is 0 are switched off as well, so each entry call replaces the selection that
// the call before it left. Bits 6, for example, turn APIZanto and APIExec on and the other three
// off.
void setTraceGroups(uint8_t bits) {
  static const struct {
    uint8_t bit;
    KytAPITrace::TraceGroup group;
  } groups[] = {{16, KytAPITrace::Develope},
                {8, KytAPITrace::APIObject},
                {4, KytAPITrace::APIZanto},
                {2, KytAPITrace::APIExec},
                {1, KytAPITrace::APIStream}};
  for (const auto& g : groups) {
    if (bits & g.bit)
      KytAPITrace::addTrace(g.group);
    else
      KytAPITrace::removeTrace(g.group);
  }
}

// The one place that sets the kind in both the status word and the area, so the two agree. Either
// pointer may be null, and the constant result lets callers return the call directly.
uint32_t fail(uint32_t* rc, EI_A* eia, uint32_t kind, uint32_t rs, uint32_t ec,
              const HString& text) {
  if (rc) *rc = kind;
  if (eia) {
    eia->error_type = KYTT_CLASS_KYTASI;
    eia->rc = kind;
    eia->rs = rs;
    eia->ec = ec;
    setEiA(eia, text);
  }
  return kFailed;
}

// A failure with an executor message, also written to the API log as an executor error.
uint32_t failLogged(uint32_t* rc, EI_A* eia, uint32_t kind, uint32_t id, const HString& insert,
                    int line) {
  // The message text is built once and serves both the log record and the EI_A; the message id
  // also goes into the area's rs, with ec 0.
  HString text = KytAPIMessageText(id, kExecLibrary, insert).text();
  KytAPIExecError error(text.c_str(), id, HException::recoverable);
  error.setErrorCodeGroup(KytAPIExecError::ExecErr);
  error.addLocation(HExceptionLocation(kSource, kCaller, static_cast<unsigned long>(line)));
  error.logExceptionData();
  return fail(rc, eia, kind, id, 0, text);
}

// Fills one line, counted from 0, and cuts a longer text at 79 characters without wrapping it,
// unlike setEiA.
void eiaLine(EI_A* eia, int n, const HString& text) {
  std::snprintf(eia->error_lines[n], KYTT_EI_A_LINE_SIZE, "%s",
                text.subString(1, std::min<std::size_t>(text.length(), 79)).c_str());
}

// Reports kind 5 with one fact per line, so it writes the lines singly and does not go through
// fail. The four area values must be set before the last line is made, because that line is
// composed from them.
uint32_t registrationFailure(uint32_t* rc, EI_A* eia, const HString& function, long result) {
  if (rc) *rc = 5;
  if (!eia) return kFailed;
  eia->error_type = KYTT_CLASS_KYTASI;
  eia->rc = 5;
  eia->rs = 0;
  eia->ec = 0;
  eiaLine(eia, 0, "Error during registration at the Zanto Windows NT daemon.");
  eiaLine(eia, 1, HString("Function: ") + function);
  eiaLine(eia, 2,
          HString("daemonRC=") + HString(result) +
              ", daemonRS=" + HString(serverLibrary().daemonReason()));
  eiaLine(eia, 3,
          HString("ZIR tp/rc/rs/ec = ") + HString(eia->error_type) + "/" + HString(eia->rc) + "/" +
              HString(eia->rs) + "/" + HString(eia->ec));
  return kFailed;
}

// One daemon call with its two trace lines.
template <class Call>
long daemonCall(const SPPA& s, const char* name, Call call) {
  traceLine(s.trace_stream, level(s), 3, kBefore, 0, "KYTASI_fct Function %s called.", name);
  // The result is whatever the lambda returns. The lambdas for QORDQuery and QORDSignoff return 0
  // themselves, so the rc in their trace lines says nothing about the daemon's answer.
  long result = call();
  traceLine(s.trace_stream, level(s), 3, kBefore, 0,
            "KYTASI_fct Returned from function %s with rc=%ld.", name, result);
  return result;
}

// Filled step by step by registerWithDaemon: function and result are overwritten at each step that
// can fail, so after a failure they describe the step that was tried last. The directory, appendix
// and lock name stay empty for a local connection.
struct Registration {
  HString function; // the failing step's function text
  long result = 0;
  HString directory;
  HString appendix;
  HString lockName;
};

// Opens the daemon, signs on and, for a remote connection, obtains the directory and the log lock
// name. The flags in the entry state are set right after the step they stand for, because
// disconnect decides by them what it has to give back. The caller holds the entry's lock.
bool registerWithDaemon(const SPPA& s, Registration& r) {
  EntryState& g = entryState();
  ServerLibrary& lib = serverLibrary();
  r.function = "QORDOpen()";
  r.result = daemonCall(s, "QORDOpen", [&] { return lib.daemonOpen(); });
  if (r.result != 0) return false;
  g.daemonOpened = true;
  r.function = "QORDSignon(kytttp)";
  r.result = daemonCall(s, "QORDSignon", [&] { return lib.daemonSignon("kytttp"); });
  if (r.result == 0) {
    g.daemonSignedOn = true;
    // A local connection takes its log directories and lock name from the client settings, so it
    // needs neither the query nor the lock name.
    if (isLocal(s)) return true;
    daemonCall(s, "QORDQuery", [&] {
      r.directory = lib.daemonQuery(8);
      return 0;
    });
    HString base = logNameBase(s);
    base.change(".", "");
    // The stem "node_alp" gives the appendix ".node_alp", which makes the lock name specific to
    // the partner.
    r.appendix = HString(".") + base.subString(1, std::min<std::size_t>(base.length(), 64));
    char buffer[QORD_NAME_SIZE] = "kytalock";
    r.function = HString("QORDGetName(kytalock, OWN+CREATE, ") + r.appendix + ")";
    r.result = daemonCall(s, "QORDGetName", [&] {
      return lib.daemonGetName("kytalock", buffer, 5, r.appendix.c_str());
    });
    // When the name cannot be created and owned, the existing one is asked for with flags 0. The
    // function text is replaced too, so a failure of both attempts is reported as that of the
    // second.
    if (r.result != 0) {
      r.function = HString("QORDGetName(kytalock, GET, ") + r.appendix + ")";
      r.result = daemonCall(s, "QORDGetName", [&] {
        return lib.daemonGetName("kytalock", buffer, 0, r.appendix.c_str());
      });
    }
    if (r.result == 0) {
      g.lockNameObtained = true;
      // The bounded length keeps the read inside the buffer even if the name fills it without a
      // final zero.
      r.lockName = HString(buffer, strnlen(buffer, sizeof buffer));
      return true;
    }
  }
  // Reached only after a failure. The sign-off's outcome is not stored in r, so the report still
  // carries the code of the step that failed.
  if (g.daemonSignedOn)
    daemonCall(s, "QORDSignoff", [&] {
      lib.daemonSignoff();
      return 0;
    });
  return false;
}

// For local and batch connections the server's log settings become copies of the client's, so both
// sides use the same directories and the same log lock.
void useClientSettings() {
  KytAPILog::setServerNlsDir(KytAPILog::clientNlsDir());
  KytAPILog::setServerApiDir(KytAPILog::clientApiDir());
  KytAPILog::setServerLogLockSemName(KytAPILog::clientLogLockSemName());
}

// Connect.Indication: false when it failed (the failure is reported). What connections share
// is set up under the entry's lock; the start of the library is not, as it may wait for the store
// as long as the busy time-out, and other connections of the process need not wait with it: the
// connection counts among the executors by then, so no other one's end stops the library.
bool connect(SPPA& s, uint32_t* rc, EI_A* eia, uint32_t& result) {
  EntryState& g = entryState();
  ServerLibrary& lib = serverLibrary();
  // A unique_lock and not a lock_guard, because connect releases it around the start of the
  // library and takes it again afterwards.
  std::unique_lock lock(g.lock);
  if (s.trace_stream) g.traceFile = s.trace_stream;
  traceLine(s.trace_stream, level(s), 3, kBefore, 0, "KYTASI_con Service is connect indication.");
  const bool local = isLocal(s);
  const bool remote = s.connection_type == KYTT_CONN_SNA || s.connection_type == KYTT_CONN_TCPIP;
  // A local connection writes to the client's log file and a remote one to a file named after its
  // partner, for instance "node_alp.log"; an unknown connection type gets an empty name.
  KytAPILog::setServerLogFile(local    ? KytAPILog::clientLogFile()
                              : remote ? logNameBase(s) + ".log"
                                       : HString());

  // Comes before the registration, so a process that cannot handle its termination signals takes
  // nothing from the daemon. The failure is reported as kind 5 with an empty function name.
  if (int code = installSignalHandler(); code != 0) {
    result = registrationFailure(rc, eia, HString(), code);
    return false;
  }
  const bool batch = isBatch(s);
  // Batch does without the daemon altogether. The mark in the entry state later makes disconnect
  // choose the end call that belongs to beginUserExitExecution.
  if (batch) {
    g.batch = true;
    useClientSettings();
    traceLine(s.trace_stream, level(s), 2, kBefore, 1,
              "KYTASI_con Connected for Batch Processing with Zanto Windows NT successfully:");
  } else {
    Registration r;
    if (!registerWithDaemon(s, r)) {
      result = registrationFailure(rc, eia, r.function, r.result);
      return false;
    }
    if (local) {
      useClientSettings();
    } else {
      KytAPILog::setServerNlsDir(HString());
      KytAPILog::setServerApiDir(r.directory);
      KytAPILog::setServerLogLockSemName(r.lockName);
    }
    HString file = (local ? HString() : logNameBase(s)) + ".log";
    traceLine(s.trace_stream, level(s), 2, kBefore, 1,
              "KYTASI_con Registered with Zanto Windows NT daemon successfully:");
    traceLine(s.trace_stream, level(s), 2, kNone, 1, "KYTASI_con NLS directory is \"%s\".",
              "via DPATH/PATH");
    traceLine(
        s.trace_stream, level(s), 2, kNone, 1,
        "KYTASI_con Client log semaphore on server with alias '%s' and appendix '%s' is \"%s\".",
        "kytalock", r.appendix.c_str(), r.lockName.c_str());
    traceLine(s.trace_stream, level(s), 2, kNone, 1,
              "KYTASI_con Client log directory on server is \"%s\".", r.directory.c_str());
    traceLine(s.trace_stream, level(s), 2, kNone, 0,
              "KYTASI_con Client log file name on server is \"%s\".", file.c_str());
  }

  // Executors are keyed by the address of the parameter area, so the transport must pass the same
  // area for connect, deliver and disconnect. The reference is to the map's own slot: a new slot
  // is null and gets filled below, while a repeated connect on one area keeps its executor.
  KytAPIServerComm*& executor = g.executors[&s];
  if (!executor) {
    executor = new (std::nothrow) KytAPIServerComm;
    if (!executor) {
      // The empty slot has to go, or disconnect would count it as an open connection and leave the
      // library running.
      g.executors.erase(&s);
      result = fail(rc, eia, 1, KytAPIExecError::MemoryErr, 0,
                    KytAPIMessageText(KytAPIExecError::MemoryErr, kExecLibrary).text());
      return false;
    }
  }
  // Copied while the lock is held, since executor refers into the shared map and must not be read
  // once the lock is released.
  KytAPIServerComm* const own = executor;
  traceLine(s.trace_stream, level(s), 3, kBefore, 0, "KYTASI_con Executor created.");
  s.server_sys_type = 'N';

  lock.unlock();
  logCallStart(kCaller, kSource, __LINE__);
  // The start call has to match the end call in disconnect: beginUserExitExecution with
  // endUserExitExecution, initServer with termServer.
  int32_t started = batch ? lib.beginUserExitExecution() : lib.initServer();
  logCallEnd(kCaller, kSource, __LINE__, started);
  if (started != 0) {
    // The server's own reason (a store message, a seed line, the server directory) is what the
    // user needs to mend the installation.
    std::string reason = lib.startError && lib.startError() ? lib.startError() : "";
    HString text = KytAPIMessageText(KytAPIExecError::ServerInitErr, kExecLibrary).text();
    if (!reason.empty()) {
      text += HString(" ") + HString(reason);
      logCallFailure(kCaller, kSource, __LINE__, reason.c_str());
    }
    // The area gets the message id in rs and the library's own start code in ec, so both can be
    // told apart in the report.
    result = fail(rc, eia, 6, KytAPIExecError::ServerInitErr, static_cast<uint32_t>(started), text);
    return false;
  }
  lock.lock();
  // Set under the lock and only after a successful start; the last disconnect makes no end call
  // without it.
  g.libraryStarted = true;
  traceLine(s.trace_stream, level(s), 3, kBefore, 0,
            "KYTASI_con Zanto Server Initialization completed.");

  // The pair is stored twice, in the executor and in the correlation bytes of the area, so that
  // both ends of the connection work with the same values. The cast to uint8_t keeps the bit
  // pattern where char is signed: a key held as -56 is written as 200.
  char key1 = generateKey();
  char key2 = generateKey();
  own->setKeys(key1, key2);
  s.asl_correlation[1] = static_cast<uint8_t>(key1);
  s.asl_correlation[2] = static_cast<uint8_t>(key2);
  traceLine(s.trace_stream, level(s), 3, kBefore, 0, "KYTASI_con Security keys generated.");

  // A remote connect shows from level 1, a local one only from level 3. Below level 3 this is the
  // last line of the connect, so it brings the closing breaks itself; at level 3 dispatch's final
  // line does.
  traceLine(s.trace_stream, level(s), local ? 3 : 1, kBefore, level(s) < 3 ? 2 : 0,
            "KYTASI_con Function called for request \"CONNECT\" from client \"%s\"",
            clientDescription(s).c_str());
  if (!batch) {
    traceLine(s.trace_stream, level(s), 3, kBefore, 0,
              "KYTASI_trc Client trace on server initiated");
    HString e;
    // The empty text e fills the insert positions that this record does not use, and a null table
    // name is passed as an empty text.
    KytAPITrace(KytAPITrace::APIExec, "kytatrce.dll", KytAPITrace::CommConnect, "CONNECTED",
                HString(s.server_sys_type), "kytasi()", clientDescription(s),
                HString(static_cast<unsigned>(s.sp_timeout)),
                HString(s.msg_proc_table ? s.msg_proc_table : ""), e, e, e, e, e, e, e, e, e, 'T');
    traceLine(s.trace_stream, level(s), 3, kBefore, 0,
              "KYTASI_trc Client trace on server completed");
  }
  result = 0;
  return true;
}

// The verb of a request for the trace: up to its first blank, bracket or double quote.
HString traceVerb(const DBD& d) {
  // Only the verb gets into the trace, never the arguments behind it. Without a delimiter, as in
  // "SIGNOFF", the search finds nothing and the whole text is the verb; a request without data
  // shows as "?".
  if (!d.data) return "?";
  std::string_view text(d.data, d.data_length);
  return HString(text.substr(0, text.find_first_of(" ()\"")));
}

uint32_t placeReply(DBD& d, const HString& reply, uint32_t* rc, EI_A* eia) {
  // The size grows in steps of 1024 in 32-bit arithmetic, and it can end up to 1024 above the
  // length. Refusing lengths this close to the limit keeps the sum from wrapping to a small
  // number, which would make the loop run on.
  if (reply.length() >= 0xFFFFFFFFu - 1024)
    return failLogged(rc, eia, 1, KytAPIExecError::MemReallocErr, HString(), __LINE__);
  const uint32_t length = static_cast<uint32_t>(reply.length());
  // The buffer is kept at least one byte larger than the reply, though no final zero is written. A
  // reply of 4095 bytes fits a buffer of 4096, while one of 4096 makes it grow to 5120.
  if (d.data_size <= length || !d.data) {
    uint32_t size = d.data_size;
    while (size <= length) size += 1024;
    // The caller's buffer must come from malloc or realloc, and the caller goes on owning it under
    // its new address. The result is held apart until it is checked, so a failure leaves the old
    // buffer and its size valid in the descriptor.
    void* grown = std::realloc(d.data, size);
    if (!grown) return failLogged(rc, eia, 1, KytAPIExecError::MemReallocErr, HString(), __LINE__);
    d.data = static_cast<char*>(grown);
    d.data_size = size;
  }
  // Request and reply share the descriptor: from here on the request text and its length are gone.
  d.data_length = length;
  std::memcpy(d.data, reply.data(), length);
  return 0;
}

uint32_t deliver(SPPA& s, DBD& d, uint32_t* rc, EI_A* eia) {
  EntryState& g = entryState();
  s.server_sys_type = 'N';
  // Taken before the request runs, because the "completed" line needs the verb and the reply later
  // overwrites the buffer's text.
  HString verb = traceVerb(d);
  requestLine(s, 1, 1, "req", "called", verb);
  HString client = clientDescription(s);
  // The connection's own executor, which only its own thread uses, so the request runs unlocked.
  KytAPIServerComm* executor = nullptr;
  {
    std::lock_guard lock(g.lock);
    executor = executorOf(&s);
  }
  if (!executor)
    return failLogged(rc, eia, 1, KytAPIExecError::MemReallocErr, HString(), __LINE__);
  HString reply;
  try {
    // The request is copied out of the buffer, and a missing buffer counts as an empty request. If
    // the executor throws, the descriptor is left as the client sent it.
    reply = executor->executeRequest(d.data ? HString(d.data, d.data_length) : HString(), client);
  } catch (const HException& e) {
    // An HException brings its own id and text, which go to the area without a further log record;
    // other exceptions are logged as a general error.
    return fail(rc, eia, 2, static_cast<uint32_t>(e.errorId()), 0, HString(e.text(0)));
  } catch (...) {
    return failLogged(rc, eia, 2, KytAPIExecError::GeneralErr, HString(), __LINE__);
  }
  requestLine(s, 2, 2, "req", "completed", verb);
  return placeReply(d, reply, rc, eia);
}

// Ends the connection's executor; the library, the daemon registration and the signal library go
// with the last connection of the process only.
void disconnect(SPPA& s) {
  EntryState& g = entryState();
  ServerLibrary& lib = serverLibrary();
  HString client = clientDescription(s);
  requestLine(s, 1, 1, "dis", "called", "DISCONNECT");
  traceLine(s.trace_stream, level(s), 3, kBefore, 0, "KYTASI_trc Client trace on server initiated");
  HString e;
  KytAPITrace(KytAPITrace::APIExec, "kytatrce.dll", KytAPITrace::CommDisconnect, "DISCONNECTED",
              "kytasi()", client, e, e, e, e, e, e, e, e, e, e, e, e, 'T');
  traceLine(s.trace_stream, level(s), 3, kBefore, 0, "KYTASI_trc Client trace on server completed");
  KytAPIServerComm* executor = nullptr;
  {
    std::lock_guard lock(g.lock);
    // Lookup and removal happen under one hold of the lock, so no later lookup can find an
    // executor that is about to be deleted.
    executor = executorOf(&s);
    g.executors.erase(&s);
  }
  if (executor && executor->signedOn()) {
    traceLine(s.trace_stream, level(s), 3, kBefore, 0, "KYTASI_dis Initiate sign off.");
    try {
      // A client that leaves while signed on is signed off through the same path as its own
      // request. The reply is dropped and an exception is swallowed, since the connection has to
      // end either way.
      executor->executeRequest("SIGNOFF", client);
    } catch (...) {
    }
    traceLine(s.trace_stream, level(s), 3, kBefore, 0, "KYTASI_dis Sign off completed.");
  }
  if (executor) {
    delete executor;
    traceLine(s.trace_stream, level(s), 3, kBefore, 0, "KYTASI_dis Executor deleted.");
  }
  // Held to the end of the function, so a connect in another thread cannot begin its setup while
  // the shared parts are being taken down.
  std::lock_guard lock(g.lock);
  if (!g.executors.empty()) return;
  logCallStart(kCaller, kSource, __LINE__);
  int32_t ended = 0;
  // When the library was never started, no call is made and the log records around this line show
  // rc 0.
  if (g.libraryStarted) ended = g.batch ? lib.endUserExitExecution() : lib.termServer();
  g.libraryStarted = false;
  logCallEnd(kCaller, kSource, __LINE__, ended);
  traceLine(s.trace_stream, level(s), 3, kBefore, 0,
            "KYTASI_dis Zanto Server Termination completed.");

  char appendix[QORD_APPENDIX_SIZE];
  // The Registration of the connect no longer exists, so the appendix is obtained anew for freeing
  // the lock name.
  lockAppendix(appendix, sizeof appendix);
  try {
    if (g.daemonOpened) {
      // The name is freed while the process is still signed on to the daemon; the sign-off comes
      // last.
      if (g.lockNameObtained) lib.daemonFreeResource("kytalock", appendix);
      if (g.daemonSignedOn) lib.daemonSignoff();
    }
  } catch (...) {
  }
  traceLine(s.trace_stream, level(s), 2, kBefore, 1,
            "KYTASI_dis Deregistered from Zanto Windows NT daemon normally:");
  traceLine(s.trace_stream, level(s), 2, kNone, level(s) < 3 ? 2 : 0,
            "KYTASI_dis Log semaphore with alias \"%s\" and appendix \"%s\" freed.", "kytalock",
            appendix);
  try {
    removeSignalHandler();
  } catch (...) {
  }
  // The trace stream is the conversation's: it may be closed once the conversation has ended, so
  // a later signal must not write to it.
  g.traceFile = nullptr;
}

// Every path that returns from here switches back to client logging, which undoes the switch that
// kytasi made; when an exception leaves this function, kytasi's handlers do it.
uint32_t dispatch(SPPA& s, DBD* dbd, EI_A* eia, uint32_t* rc) {
  switch (s.primitive) {
    case KYTT_CONNECT_INDICATION: {
      uint32_t result = 0;
      // The comma expression restores client logging first and then yields the result that connect
      // has filled in.
      if (!connect(s, rc, eia, result)) return KytAPILog::setClientLogging(), result;
      break;
    }
    case KYTT_DELIVER_INDICATION: {
      traceLine(s.trace_stream, level(s), 3, kBefore, 0,
                "KYTASI_req Service is request execution.");
      // The log file is one setting for all connections, so a local one names the client's file
      // again at each indication.
      if (isLocal(s)) KytAPILog::setServerLogFile(KytAPILog::clientLogFile());
      if (!dbd) {
        uint32_t result =
            fail(rc, eia, 4, 0, 0, "No data buffer descriptor provided to the inbound function.");
        KytAPILog::setClientLogging();
        return result;
      }
      // Failures of the delivery come back in the result, so logging is restored and the closing
      // line written for them as well.
      uint32_t result = deliver(s, *dbd, rc, eia);
      KytAPILog::setClientLogging();
      traceLine(s.trace_stream, level(s), 3, kBefore, 2, "KYTASI_trm Inbound function completed.");
      return result;
    }
    case KYTT_DISCONNECT_INDICATION:
      traceLine(s.trace_stream, level(s), 3, kBefore, 0,
                "KYTASI_dis Service is disconnect indication.");
      if (isLocal(s)) KytAPILog::setServerLogFile(KytAPILog::clientLogFile());
      s.server_sys_type = 'N';
      disconnect(s);
      break;
    default: {
      uint32_t result = failLogged(rc, eia, 3, KytAPIExecError::UnknownReqErr,
                                   HString(static_cast<unsigned>(s.primitive)), __LINE__);
      KytAPILog::setClientLogging();
      traceLine(s.trace_stream, level(s), 3, kBefore, 2, "KYTASI_trm Inbound function completed.");
      return result;
    }
  }
  // Common end of a successful connect and of a disconnect, which has no failure result of its
  // own.
  KytAPILog::setClientLogging();
  traceLine(s.trace_stream, level(s), 3, kBefore, 2, "KYTASI_trm Inbound function completed.");
  return 0;
}

} // namespace

// The text over the area's lines, broken at blanks so that no word is cut; a word longer than a
// line is cut where the line ends.
void setEiA(EI_A* eia, const HString& text) {
  if (!eia) return;
  // One character of each line is kept for the final zero.
  constexpr std::size_t width = KYTT_EI_A_LINE_SIZE - 1;
  std::string_view rest(text.data(), text.length());
  // Text that is left after the last line is dropped.
  for (std::size_t k = 0; k < KYTT_EI_A_LINES && !rest.empty(); ++k) {
    std::size_t take = rest.size();
    std::size_t skip = 0;
    if (take > width) {
      // The search looks one character past the line, so a word that ends exactly at the edge
      // stays whole. With a width of 10, "abcdefghij kl" gives "abcdefghij" and "kl", while "alpha
      // bravo" breaks after "alpha". The blank at the break is skipped and appears on neither
      // line.
      std::size_t blank = rest.substr(0, width + 1).rfind(' ');
      // A blank in first place would give an empty line, so it is treated like no blank at all and
      // the line is cut at its full width.
      if (blank == std::string_view::npos || blank == 0) {
        take = width;
      } else {
        take = blank;
        skip = 1;
      }
    }
    // The view has no final zero at the break, so the precision limits how much is copied.
    std::snprintf(eia->error_lines[k], KYTT_EI_A_LINE_SIZE, "%.*s", static_cast<int>(take),
                  rest.data());
    rest.remove_prefix(take + skip);
  }
}

char generateKey() {
  // Key bytes come from the system's random source; 0 would turn the scramble off.
  static std::random_device source;
  // The distribution is over int because the standard does not define it for character types.
  std::uniform_int_distribution<int> byte(1, 255);
  return static_cast<char>(static_cast<unsigned char>(byte(source)));
}

KYT_EXTERN_C uint32_t kytasi(SPPA* sppa, DBD* dbd, EI_A* eia, uint32_t* rc) {
  // Cleared first, so success needs no further write to the status word.
  if (rc) *rc = 0;
  // Must come before the first trace line, since the stream and the level are read from the area.
  if (!sppa)
    return fail(rc, eia, 4, 0, 0,
                "No service primitive parameter area provided to the inbound function.");
  SPPA& s = *sppa;
  traceLine(s.trace_stream, level(s), 3, kBefore, 0, "KYTASI_ini Inbound function entered.");
  setTraceGroups(s.asl_correlation[0]);
  traceLine(s.trace_stream, level(s), 3, kBefore, 0, "KYTASI_ini Trace parameter set.");
  KytAPILog::setServerLogging();
  traceLine(s.trace_stream, level(s), 3, kBefore, 0, "KYTASI_ini Switched to server logging.");
  // Nothing may leave a C entry: a failure of the log settings is reported as an exception.
  try {
    return dispatch(s, dbd, eia, rc);
  } catch (const HException& e) {
    KytAPILog::setClientLogging();
    return fail(rc, eia, 2, static_cast<uint32_t>(e.errorId()), 0, HString(e.text(0)));
  } catch (...) {
    KytAPILog::setClientLogging();
    // Uses fail and not failLogged: the log settings may be what failed, so the error goes to the
    // caller's area without a log record.
    return fail(rc, eia, 2, KytAPIExecError::GeneralErr, 0,
                KytAPIMessageText(KytAPIExecError::GeneralErr, kExecLibrary).text());
  }
}
