// The scripted server program: a kytasi that keeps the server program contract (key bytes at
// connect, reply in the DBD grown in steps of 1024 with the C runtime's realloc, return codes
// 1 to 6 with error type 14) and answers requests from a table. See testkit/ScriptedServer.h.
#include <fileio/TextLines.h>
#include <kyttran/areas.h>
#include <kyttran/errors.h>
#include <testkit/ServerProgramFailure.h>
#include <testkit/ScriptedServer.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>

namespace {

using ReplyTable = std::map<std::string, std::string>;

// These double as return codes of the program. A table entry "@fail N" can return other numbers,
// for which message() has its default text.
enum : uint32_t {
  kNoStorage = 1,
  kException = 2,
  kBadPrimitive = 3,
  kBadArea = 4,
};

constexpr uint32_t kGrowStep = 1024;

// Replaced at each connect and kept until the next one. A request delivered before any connect
// finds it empty and fails with kException.
ReplyTable g_table;

// A line is a key, a tab and a reply; empty lines, lines starting with "#" and lines without a tab
// are skipped, and a repeated key takes the last reply. With no file named, the single entry "*"
// echoes every request.
ReplyTable loadTable() {
  ReplyTable table;
  const char* file = std::getenv(testkit::kScriptedRepliesVariable);
  if (file == nullptr || *file == '\0') {
    table["*"] = "@echo";
    return table;
  }
  std::ifstream in(file);
  std::string line;
  while (fileio::readLine(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    // Unescaping comes after the split, so a tab that it produces cannot be taken for the
    // delimiter.
    table[fileio::unescape(line.substr(0, tab))] = fileio::unescape(line.substr(tab + 1));
  }
  return table;
}

const char* message(uint32_t code) {
  switch (code) {
    case kNoStorage:
      return "Scripted server program: reply storage not allocated";
    case kException:
      return "Scripted server program: no reply for this request";
    case kBadPrimitive:
      return "Scripted server program: invalid service primitive";
    case kBadArea:
      return "Scripted server program: invalid SPPA or DBD";
    default:
      return "Scripted server program: scripted failure";
  }
}

uint32_t failWith(uint32_t code, EI_A* eia, uint32_t* rc) {
  return testkit::reportServerProgramFailure(code, message(code), eia, rc);
}

// "@fail N" gives N; any other text 0.
uint32_t scriptedFailure(const std::string& reply) {
  if (reply.rfind("@fail ", 0) != 0) return 0;
  unsigned long n = std::strtoul(reply.c_str() + 6, nullptr, 10);
  // "@fail 0" or a text that is no number would otherwise read as no failure, so it becomes
  // kException.
  return n == 0 ? kException : static_cast<uint32_t>(n);
}

// Places the reply: the buffer grows in steps of 1024 until it is larger than the reply. A
// refused reallocation leaves the descriptor as it was, with its buffer still valid.
uint32_t putReply(DBD& dbd, const std::string& reply) {
  uint32_t length = static_cast<uint32_t>(reply.size());
  // An equal size is not enough: with 1024 bytes, a reply of 1023 fits, one of 1024 grows the
  // buffer to 2048 and one of 2500 to 3072.
  if (dbd.data_size <= length) {
    uint32_t size = dbd.data_size;
    while (size <= length) size += kGrowStep;
    // The block may move, so the caller must take its address from the descriptor again after the
    // call.
    void* grown = std::realloc(dbd.data, size);
    if (grown == nullptr) return kNoStorage;
    dbd.data = static_cast<char*>(grown);
    dbd.data_size = size;
  }
  std::memcpy(dbd.data, reply.data(), length);
  dbd.data_length = length;
  return 0;
}

// "@size 12" gives "012345678901". The running digits make a lost or shifted piece of a long reply
// visible. The 6 skips "@size ".
std::string sizedReply(const std::string& action) {
  unsigned long n = std::strtoul(action.c_str() + 6, nullptr, 10);
  std::string out(n, '0');
  for (unsigned long i = 0; i < n; ++i) out[i] = static_cast<char>('0' + i % 10);
  return out;
}

// Looks for the exact request, then for "*", and fails with kException if neither exists. A reply
// that is none of the "@" actions is sent as it stands.
uint32_t deliver(SPPA& sppa, DBD* dbd, EI_A* eia, uint32_t* rc) {
  if (dbd == nullptr || dbd->data == nullptr) return failWith(kBadArea, eia, rc);
  // Copied, because putReply writes the reply into the same buffer and may move it.
  std::string request(dbd->data, dbd->data_length);
  auto it = g_table.find(request);
  if (it == g_table.end()) it = g_table.find("*");
  if (it == g_table.end()) return failWith(kException, eia, rc);
  const std::string& action = it->second;
  if (uint32_t code = scriptedFailure(action); code != 0) return failWith(code, eia, rc);
  std::string reply = action;
  if (action == "@echo") {
    reply = request;
  } else if (action.rfind("@size ", 0) == 0) {
    reply = sizedReply(action);
  } else if (action.rfind("@spoil ", 0) == 0) {
    reply = action.substr(7);
    // Alters the caller's area while the call still succeeds, so a test can see whether the caller
    // notices.
    sppa.ad_security_index += 7;
  }
  if (uint32_t code = putReply(*dbd, reply); code != 0) return failWith(code, eia, rc);
  return 0;
}

// The entry is optional: without one the indication succeeds, and "*" is not consulted. Only
// "@fail" has an effect; any other text counts as success.
uint32_t indication(const char* key, EI_A* eia, uint32_t* rc) {
  auto it = g_table.find(key);
  if (it == g_table.end()) return 0;
  if (uint32_t code = scriptedFailure(it->second); code != 0) return failWith(code, eia, rc);
  return 0;
}

} // namespace

// C linkage and default visibility keep the plain name exported, so the program can be found by
// name when it is loaded as a library.
extern "C" __attribute__((visibility("default"))) uint32_t kytasi(SPPA* sppa, DBD* dbd, EI_A* eia,
                                                                  uint32_t* rc) {
  uint32_t ignored = 0;
  // A caller may pass no rc; the local then takes its place, so the code below can write through
  // the pointer.
  if (rc == nullptr) rc = &ignored;
  *rc = 0;
  if (sppa == nullptr) return failWith(kBadArea, eia, rc);
  switch (sppa->primitive) {
    case KYTT_CONNECT_INDICATION:
      // Loaded first, so that "@connect" is looked up in the new table. The key values are set
      // before that lookup and are therefore present even if the connect is scripted to fail.
      g_table = loadTable();
      sppa->asl_correlation[1] = testkit::kScriptedKey1;
      sppa->asl_correlation[2] = testkit::kScriptedKey2;
      return indication("@connect", eia, rc);
    case KYTT_DELIVER_INDICATION:
      return deliver(*sppa, dbd, eia, rc);
    case KYTT_DISCONNECT_INDICATION:
      return indication("@disconnect", eia, rc);
    default:
      return failWith(kBadPrimitive, eia, rc);
  }
}
