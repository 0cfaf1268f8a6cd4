// Reply texts as they come from the network, handled as the execute worker handles them: on
// a worker's small stack, parsed, stored in the record, printed into the traces and handed to
// the caller. Whatever the text, the worker must not crash and the caller gets a reply tree or
// a communication error.
#include <kytconn/KytAPIClientComm.h>

#include <kytcore/KytAPIException.h>
#include <kytcore/KytAPIParser.h>
#include <kytcore/KytAPITrace.h>
#include <kytcore/KytAPITree.h>

#include <testkit/DescriptorReply.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::string reply;

void ignoreRecord(char*) {}

uint32_t scriptedTransport(SPPA* sppa, DBD* dbd, EI_A*, uint32_t* rc) {
  if (rc) *rc = 0;
  if (sppa->primitive != KYTT_SEND_REQUEST || dbd == nullptr) return 0;
  testkit::putReply(*dbd, reply);
  return 0;
}

KytAPIClientComm& connection() {
  static KytAPIClientComm* comm = [] {
    KytAPIClientComm::setOutboundEntry(&scriptedTransport);
    // The records' text forms are built too, as a trace of the stream group would.
    KytAPITrace::setXVTTraceLogFunction(&ignoreRecord);
    KytAPITrace::addTrace(KytAPITrace::APIStream);
    auto* c = new KytAPIClientComm;
    c->setThread(KytAPIClientComm::connect_service, 0);
    c->connected(1);
    return c;
  }();
  return *comm;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  KytAPIClientComm& comm = connection();
  reply.assign(reinterpret_cast<const char*>(data), size);
  KytAPITree request(KytAPIParser::ReservedRoot);
  request.nodeList().add(KytAPITree(HString("GETMESSAGELIST")));
  unsigned long id = comm.setRequest(request, 0, {}, nullptr);
  comm.setThread(KytAPIClientComm::execute_service, id);
  try {
    comm.executed(id);
  } catch (const KytAPICommError&) {
  }
  try {
    KytAPITree tree = comm.reply(id);
    (void)tree.print();
  } catch (const KytAPICommError&) {
  }
  return 0;
}

// The empty input first, before the fuzzing starts: what it sets up once (rules, tables, a
// server) then does not count against the per-input time-out.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static const std::uint8_t none = 0;
  LLVMFuzzerTestOneInput(&none, 0);
  return 0;
}
