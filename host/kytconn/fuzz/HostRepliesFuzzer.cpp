// Replies as a host may send them, taken in by the reply handlers of the message list, the
// queueing object, the template list and the template: every verb is tried in turn, the n-th
// request answered by the n-th line of the input. Whatever the replies, no handler may crash or
// raise anything but the host API's errors, and the objects must go without throwing.
#include <kytconn/KytAPIClientComm.h>
#include <kytconn/KytAPIMessageList.h>
#include <kytconn/KytAPIMessageQueueing.h>
#include <kytconn/KytAPIServer.h>
#include <kytconn/KytAPITemplate.h>
#include <kytconn/KytAPITemplateList.h>

#include <halden/HException.h>

#include <testkit/DescriptorReply.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

std::vector<std::string> lines;
std::size_t next = 0;

uint32_t scriptedTransport(SPPA* sppa, DBD* dbd, EI_A*, uint32_t* rc) {
  if (rc) *rc = 0;
  if (sppa->primitive != KYTT_SEND_REQUEST || dbd == nullptr) return 0;
  std::string reply = lines.empty() ? std::string("0") : lines[next++ % lines.size()];
  testkit::putReply(*dbd, reply);
  return 0;
}

KytAPIServer& server() {
  static KytAPIServer* attached = [] {
    KytAPIClientComm::setOutboundEntry(&scriptedTransport);
    auto* s = new KytAPIServer("WS01", "SERVER1");
    s->attach();
    s->attached();
    return s;
  }();
  return *attached;
}

void attempt(const std::function<void()>& step) {
  try {
    step();
  } catch (const HException&) {
    // A refusal, a host error or a reply out of its grammar: all expected here.
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  KytAPIServer& host = server();
  lines.clear();
  next = 0;
  std::string input(reinterpret_cast<const char*>(data), size);
  for (std::size_t from = 0; from <= input.size();) {
    std::size_t end = input.find('\n', from);
    if (end == std::string::npos) end = input.size();
    lines.push_back(input.substr(from, end - from));
    from = end + 1;
  }

  {
    KytAPIMessageList list(&host);
    KytAPIItemList functions;
    functions.add(HString("F"));
    attempt([&] { list.setFunctions(functions).initiate().initiated(); });
    attempt([&] { list.retrieve().retrieved(); });
    attempt([&] { (void)list.messages().print(); });
    attempt([&] { list.foundNumber(); });
  }
  {
    KytAPIMessageQueueing q(&host, "F", "M");
    KytAPIMessage message("B", "", KytAPIItemList(), "A", "C", "T");
    const std::function<void()> verbs[] = {
        [&] { q.retrieve(LOCK); },
        [&] { q.setMessage(message); },
        [&] { q.replace(ROUTE); },
        [&] { q.retrieve(LOCK); },
        [&] { q.requeue(); },
        [&] { q.retrieve(LOCK); },
        [&] { q.route(); },
        [&] { q.retrieve(LOCK); },
        [&] { q.move("G"); },
        [&] { q.retrieve(LOCK); },
        [&] { q.authenticate(AUTHENTICATE); },
        [&] { q.block(); },
        [&] { q.reportPrint(); },
        [&] { q.getNew(); },
        [&] { q.setFunctionId("F"); },
        [&] { q.addNew(NOROUTE); },
        [&] { q.print("P", QUEUE); },
        [&] { q.purgeUnlocked(); },
        [&] { q.retrieve(LOCK); },
        [&] { q.purge(); },
        [&] { q.retrieve(LOCK); },
        [&] { q.release(); },
    };
    for (const auto& verb : verbs) {
      attempt(verb);
      attempt([&] { q.done(); });
    }
    attempt([&] { (void)q.targets().print(); });
  }
  {
    KytAPITemplateList list(&host);
    attempt([&] { list.retrieve("F").retrieved(); });
    attempt([&] { (void)list.templates().print(); });
  }
  {
    KytAPITemplate t(&host, "F", "T");
    const std::function<void()> verbs[] = {
        [&] { t.retrieve(LOCK); },   [&] { t.setInfo("I"); }, [&] { t.replace(); },
        [&] { t.retrieve(LOCK); },   [&] { t.release(); },    [&] { t.retrieve(LOCK); },
        [&] { t.purge(); },          [&] { t.setInfo("J"); }, [&] { t.store(); },
        [&] { t.retrieve(NOLOCK); },
    };
    for (const auto& verb : verbs) {
      attempt(verb);
      attempt([&] { t.done(); });
    }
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
