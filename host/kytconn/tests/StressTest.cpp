// Many requests over the loop-back connection while the owner thread handles completions,
// creates and destroys host objects and asks the connection state: run under ThreadSanitizer
// this shows any unguarded sharing between the workers and the owner thread.
#include "LocalServer.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

using namespace kytconn_test;

namespace {

const char* const replyId = "KytAPIMessageList::reply";
const char* const countId = "KytAPIMessageList::count";
constexpr int requestCount = 1000;

} // namespace

using Stress = LocalServer;

TEST_F(Stress, ThousandRequestsWithCompletionsOnTheOwnerThread) {
  TraceCapture trace({KytAPITrace::APIEvent, KytAPITrace::APIStream});
  Recorder recorder;
  std::array<std::unique_ptr<TestHost>, 4> hosts;
  auto makeHost = [&](std::size_t slot) {
    hosts[slot] = std::make_unique<TestHost>("Host_" + std::to_string(slot));
    hosts[slot]->addObserver(recorder);
    hosts[slot]->enableNotification();
  };
  for (std::size_t i = 0; i < hosts.size(); ++i) makeHost(i);
  KytAPIRequestReply::NotifiersList ids;
  ids.add(replyId);
  ids.add(countId);

  auto c = localComm();
  c->setThread(KytAPIClientComm::connect_service, 0);
  ASSERT_EQ(c->connected(1), 1);

  int delivered = 0;
  int dropped = 0;
  int replaced = 0;
  auto handle = [&](const Mailbox::Event& e) {
    if (KytAPIExecuteNotifier::notifyObserver(e.identifier, e.object) == 1)
      ++delivered;
    else
      ++dropped;
  };
  for (int i = 0; i < requestCount; ++i) {
    std::size_t slot = static_cast<std::size_t>(i) % hosts.size();
    std::string item = "ITEM" + std::to_string(i);
    unsigned long id =
        c->setRequest(requestTree({"GETMESSAGELIST", item.c_str()}), 0, ids, hosts[slot].get());
    c->setThread(KytAPIClientComm::execute_service, id);
    // While the worker runs: completions of earlier requests, host objects coming and going,
    // and the state the caller may read without waiting.
    for (const Mailbox::Event& e : Mailbox::instance().drain()) handle(e);
    if (i % 97 == 0) {
      makeHost(slot); // the request in flight now belongs to an object that is gone
      ++replaced;
    }
    TestHost passer("Passer");
    EXPECT_EQ(c->connected(0), 1);
    ASSERT_EQ(c->executed(id), 1);
    KytAPITree reply = c->reply(id);
    ASSERT_EQ(reply.nodeListC().numberOfElements(), 2u) << i;
    EXPECT_EQ(reply.nodeListC().elementAtPosition(2).nodeC().std(), item);
  }
  for (const Mailbox::Event& e : Mailbox::instance().drain()) handle(e);
  c->setThread(KytAPIClientComm::disconnect_service, 0);
  EXPECT_EQ(c->connected(1), 0);

  // Each request announces both identifiers once; those of an object replaced while its request
  // was in flight are dropped on the worker or on the owner thread.
  EXPECT_EQ(static_cast<int>(recorder.ids.size()), delivered);
  EXPECT_LE(delivered + dropped, 2 * requestCount);
  EXPECT_GE(delivered, 2 * (requestCount - replaced));
}
