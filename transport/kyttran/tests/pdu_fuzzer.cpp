// Fuzz target for the inbound PDU path: conversion from network order, the readers of every
// envelope kind and the dumps, on exactly the bytes received.
#include <kyttran/de.h>
#include <kyttran/pdu.h>
#include <kyttran/trace.h>

#include <cstdio>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FILE* sink = std::fopen("/dev/null", "w");
  std::vector<uint8_t> buf(data, data + size);
  SPPA sppa{};
  sppa.trace_stream = sink;
  sppa.trace_level = '3';
  kyttint(&sppa);

  kyttcdel(buf.data(), buf.size());
  if (kyttnthl(buf.data(), buf.size()) != 0) return 0;
  kytttpe(buf.data(), &sppa, "FUZZ");
  uint32_t rs = 0;
  kyttran::InboundSecurity in;
  SPPA s{};
  kyttran::readConnectConfirm(buf.data(), buf.size(), s, &rs);
  kyttran::readConnectRequest(buf.data(), buf.size(), s, &rs);
  kyttran::readReplyData(buf.data(), buf.size(), in, s, &rs);
  kyttran::readDeliverData(buf.data(), buf.size(), in, s, &rs);
  char user[9];
  char password[9];
  kyttran::readConversationSecurity(buf.data(), buf.size(), user, password);
  EI_A eia{};
  kyttran::readErrorReport(buf.data(), buf.size(), eia);
  uint32_t length = 0;
  kyttran::readContentLength(buf.data(), buf.size(), &length);
  for (void* e = kyttlde(buf.data(), KYTT_DE_ERROR_TEXT); e != nullptr;
       e = kyttldn(buf.data(), e, KYTT_DE_ERROR_TEXT)) {
    char text[KYTT_GDS_WORK_SIZE];
    kyttgds(text, buf.data(), KYTT_DE_ERROR_TEXT, 0, 1);
  }
  // Back to network order: the converted tree must survive the outbound walk.
  kytthtn(buf.data());
  return 0;
}
