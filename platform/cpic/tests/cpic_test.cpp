// The CPI-C stand-in between two threads of one process: side information, allocation and its
// refusals, the turn rule of each send type, records longer than the receive buffer,
// deallocation by either side and the program error that purges.
#include <sys/stat.h>
#include <cpic/Listener.h>
#include <cpic/cpic.h>
#include <cpic/sideinfo.h>

#include <testkit/EntryFault.h>
#include <testkit/ScopedEnv.h>
#include <testkit/TempDir.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

TESTKIT_DEFINE_ENTRY_FAULT

namespace {

using Id = unsigned char[CPIC_CONVERSATION_ID_SIZE];

struct Received {
  CM_INT32 rc = -1;
  CM_INT32 dataReceived = -1;
  CM_INT32 status = -1;
  std::string data;
};

Received receive(const unsigned char* id, CM_INT32 requested) {
  Received r;
  std::vector<char> buffer(static_cast<std::size_t>(requested) + 1, '\0');
  CM_INT32 length = -1;
  CM_INT32 rts = 0;
  cmrcv(id, requested > 0 ? buffer.data() : nullptr, &requested, &r.dataReceived, &length,
        &r.status, &rts, &r.rc);
  if (length > 0) r.data.assign(buffer.data(), static_cast<std::size_t>(length));
  return r;
}

CM_INT32 send(const unsigned char* id, const std::string& data, CM_INT32 type) {
  CM_INT32 rc = -1;
  cmsst(id, &type, &rc);
  if (rc != CM_OK) return rc;
  CM_INT32 length = static_cast<CM_INT32>(data.size());
  CM_INT32 rts = 0;
  cmsend(id, data.data(), &length, &rts, &rc);
  return rc;
}

CM_INT32 deallocate(const unsigned char* id, CM_INT32 type) {
  CM_INT32 rc = -1;
  cmsdt(id, &type, &rc);
  cmdeal(id, &rc);
  return rc;
}

class Conversation : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(listener_.open());
    writeSideInfo("DEST1 127.0.0.1 " + std::to_string(listener_.port()) + " TPA 20\n");
  }
  void TearDown() override {
    if (partner_.joinable()) partner_.join();
  }

  void writeSideInfo(const std::string& text) { std::ofstream(dir_.file("sideinfo")) << text; }

  // The partner thread: accepts one allocate, answers it with code and runs body.
  void partner(std::function<void(const unsigned char*)> body, CM_INT32 code = CM_OK) {
    partner_ = std::thread([this, body, code] {
      Id id{};
      if (listener_.accept(id, attach_, 20, 20) != CM_OK) return;
      attachTp_ = attach_.tpName;
      attachUser_ = attach_.userId;
      attachPassword_ = attach_.password;
      attachType_ = attach_.securityType;
      if (cpic::answerAttach(id, code) != CM_OK || code != CM_OK) return;
      body(id);
    });
  }

  CM_INT32 allocate(Id id, const char* dest = "DEST1   ") {
    CM_INT32 rc = -1;
    cminit(id, dest, &rc);
    if (rc != CM_OK) return rc;
    cmallc(id, &rc);
    return rc;
  }

  testkit::TempDir dir_;
  testkit::ScopedEnv env_{cpic::kSideInfoVariable, dir_.file("sideinfo").c_str()};
  cpic::Listener listener_;
  std::thread partner_;
  cpic::Attach attach_;
  std::string attachTp_, attachUser_, attachPassword_;
  CM_INT32 attachType_ = -1;
};

TEST(SideInfo, EntriesAreFoundByDestinationAndMalformedLinesRefused) {
  testkit::TempDir dir;
  std::string path = dir.file("si");
  std::ofstream(path) << "# comment\r\n"
                         "GOOD   127.0.0.1  7301  PARTNER\r\n"
                         "WAIT\tlocalhost\t7302\tTP2\t5\n"
                         "NOPORT 127.0.0.1 x TP\n"
                         "ZERO 127.0.0.1 0 TP\n"
                         "EXTRA 127.0.0.1 1 TP 1 more\n";
  struct Case {
    const char* name;
    bool found;
    uint16_t port;
    const char* tp;
    int wait;
  } cases[] = {{"GOOD", true, 7301, "PARTNER", 0}, {"GOOD    ", true, 7301, "PARTNER", 0},
               {"WAIT", true, 7302, "TP2", 5},     {"NOPORT", false, 0, "", 0},
               {"ZERO", false, 0, "", 0},          {"EXTRA", false, 0, "", 0},
               {"good", false, 0, "", 0},          {"MISSING", false, 0, "", 0}};
  for (const auto& c : cases) {
    auto e = cpic::findSideInfo(path, c.name);
    ASSERT_EQ(e.has_value(), c.found) << c.name;
    if (!e) continue;
    EXPECT_EQ(e->port, c.port) << c.name;
    EXPECT_EQ(e->tpName, c.tp) << c.name;
    EXPECT_EQ(e->waitSeconds, c.wait) << c.name;
  }
  EXPECT_TRUE(cpic::isLoopbackHost("127.0.0.1"));
  EXPECT_TRUE(cpic::isLoopbackHost("127.1.2.3"));
  EXPECT_TRUE(cpic::isLoopbackHost("LOCALHOST"));
  EXPECT_TRUE(cpic::isLoopbackHost("::1"));
  EXPECT_FALSE(cpic::isLoopbackHost("10.0.0.1"));
  EXPECT_FALSE(cpic::isLoopbackHost("host.example"));
}

TEST(SideInfo, AFifoOrADeviceHoldsNoEntryAndIsNotWaitedFor) {
  testkit::TempDir dir;
  ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
  ASSERT_EQ(::symlink("/dev/zero", dir.file("zero").c_str()), 0);
  for (const char* file : {"fifo", "zero"}) {
    EXPECT_FALSE(cpic::findSideInfo(dir.file(file), "GOOD").has_value()) << file;
  }
  testkit::ScopedEnv set(cpic::kSideInfoVariable, dir.file("fifo").c_str());
  EXPECT_EQ(cpicStartup(1), 0); // the entry is looked up, and refused, at the allocation
  EXPECT_EQ(cpicCleanup(), 0);
}

TEST(SideInfo, PathFromItsVariableElseTheEnvironmentDirectory) {
  testkit::ScopedEnv none(cpic::kSideInfoVariable, nullptr);
  {
    testkit::ScopedEnv dir("KYT_DIR", "/opt/kyt");
    EXPECT_EQ(cpic::sideInfoPath(), "/opt/kyt/cpic-sideinfo");
  }
  {
    testkit::ScopedEnv dir("KYT_DIR", nullptr);
    EXPECT_EQ(cpic::sideInfoPath(), "");
    EXPECT_NE(cpicStartup(1), 0);
  }
  testkit::ScopedEnv set(cpic::kSideInfoVariable, "/nowhere/si");
  EXPECT_EQ(cpic::sideInfoPath(), "/nowhere/si");
  EXPECT_NE(cpicStartup(1), 0);
  EXPECT_EQ(errno, ENOENT);
}

TEST_F(Conversation, StartupNeedsVersionOneAndTheSideInformation) {
  EXPECT_NE(cpicStartup(2), 0);
  EXPECT_EQ(cpicStartup(1), 0);
  EXPECT_EQ(cpicCleanup(), 0);
  EXPECT_NE(cpicCleanup(), 0);
}

TEST_F(Conversation, AttachCarriesPartnerProgramAndSecurity) {
  partner([](const unsigned char* id) { deallocate(id, CM_DEALLOCATE_ABEND); });
  Id id{};
  CM_INT32 rc = -1;
  cminit(id, "DEST1", &rc);
  ASSERT_EQ(rc, CM_OK);
  CM_INT32 type = CM_SECURITY_PROGRAM;
  cmscst(id, &type, &rc);
  CM_INT32 n = 5;
  cmscsu(id, "ALICE", &n, &rc);
  n = 6;
  cmscsp(id, "s3cret", &n, &rc);
  n = 7;
  cmstpn(id, "OTHERTP", &n, &rc);
  ASSERT_EQ(rc, CM_OK);
  // Longer than the stand-in carries: refused, never cut.
  n = 9;
  cmscsp(id, "123456789", &n, &rc);
  EXPECT_EQ(rc, CM_PROGRAM_PARAMETER_CHECK);
  cmallc(id, &rc);
  ASSERT_EQ(rc, CM_OK);
  partner_.join();
  EXPECT_EQ(attachTp_, "OTHERTP");
  EXPECT_EQ(attachType_, CM_SECURITY_PROGRAM);
  EXPECT_EQ(attachUser_, "ALICE");
  EXPECT_EQ(attachPassword_, "s3cret");
  EXPECT_EQ(receive(id, 10).rc, CM_DEALLOCATED_ABEND);
}

TEST_F(Conversation, RefusedAllocations) {
  Id id{};
  CM_INT32 rc = -1;
  cminit(id, "UNKNOWN", &rc);
  EXPECT_EQ(rc, CM_PROGRAM_PARAMETER_CHECK);

  partner([](const unsigned char*) {}, CM_TPN_NOT_RECOGNIZED);
  EXPECT_EQ(allocate(id), CM_TPN_NOT_RECOGNIZED);
  partner_.join();
  // The refused conversation is gone.
  EXPECT_EQ(send(id, "x", CM_BUFFER_DATA), CM_PROGRAM_PARAMETER_CHECK);

  writeSideInfo("FAR 10.1.2.3 7301 TP\nSILENT 127.0.0.1 " + std::to_string(listener_.port()) +
                " TP 1\n");
  EXPECT_EQ(allocate(id, "FAR"), CM_PARAMETER_ERROR);
  // Nobody answers the attach within the destination's wait: the product's own error.
  EXPECT_EQ(allocate(id, "SILENT"), CM_PRODUCT_SPECIFIC_ERROR);

  uint16_t port = listener_.port();
  listener_.close();
  writeSideInfo("GONE 127.0.0.1 " + std::to_string(port) + " TP 5\n");
  EXPECT_EQ(allocate(id, "GONE"), CM_ALLOCATE_FAILURE_RETRY);
  EXPECT_EQ(errno, ECONNREFUSED);
}

TEST_F(Conversation, BufferDataKeepsTheTurn) {
  std::vector<Received> got;
  CM_INT32 partnerSend = -1;
  partner([&](const unsigned char* id) {
    got.push_back(receive(id, 100));
    partnerSend = send(id, "not yet", CM_BUFFER_DATA); // no turn: refused
    got.push_back(receive(id, 100));
    got.push_back(receive(id, 100));
    deallocate(id, CM_DEALLOCATE_SYNC_LEVEL);
  });
  Id id{};
  ASSERT_EQ(allocate(id), CM_OK);
  EXPECT_EQ(send(id, "one", CM_BUFFER_DATA), CM_OK);
  EXPECT_EQ(send(id, "two", CM_BUFFER_DATA), CM_OK);
  EXPECT_EQ(send(id, "", CM_SEND_AND_PREPARE_TO_RECEIVE), CM_OK);
  EXPECT_EQ(receive(id, 100).rc, CM_DEALLOCATED_NORMAL);
  partner_.join();
  EXPECT_EQ(partnerSend, CM_PROGRAM_STATE_CHECK);
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].data, "one");
  EXPECT_EQ(got[0].status, CM_NO_STATUS_RECEIVED);
  EXPECT_EQ(got[1].data, "two");
  EXPECT_EQ(got[2].dataReceived, CM_NO_DATA_RECEIVED);
  EXPECT_EQ(got[2].status, CM_SEND_RECEIVED);
}

TEST_F(Conversation, PrepareToReceiveHandsTheTurnOver) {
  Received got;
  partner([&](const unsigned char* id) {
    got = receive(id, 100);
    send(id, "reply", CM_SEND_AND_PREPARE_TO_RECEIVE);
    receive(id, 100);
  });
  Id id{};
  ASSERT_EQ(allocate(id), CM_OK);
  EXPECT_EQ(send(id, "request", CM_SEND_AND_PREPARE_TO_RECEIVE), CM_OK);
  // The turn is the partner's now.
  EXPECT_EQ(send(id, "more", CM_BUFFER_DATA), CM_PROGRAM_STATE_CHECK);
  Received r = receive(id, 100);
  EXPECT_EQ(r.rc, CM_OK);
  EXPECT_EQ(r.data, "reply");
  EXPECT_EQ(r.dataReceived, CM_COMPLETE_DATA_RECEIVED);
  EXPECT_EQ(r.status, CM_SEND_RECEIVED);
  EXPECT_EQ(deallocate(id, CM_DEALLOCATE_SYNC_LEVEL), CM_OK);
  partner_.join();
  EXPECT_EQ(got.data, "request");
  EXPECT_EQ(got.status, CM_SEND_RECEIVED);
}

TEST_F(Conversation, SendAndDeallocateEndsTheConversation) {
  std::vector<Received> got;
  partner([&](const unsigned char* id) {
    got.push_back(receive(id, 100));
    got.push_back(receive(id, 100));
    got.push_back(receive(id, 100));
  });
  Id id{};
  ASSERT_EQ(allocate(id), CM_OK);
  EXPECT_EQ(send(id, "last", CM_SEND_AND_DEALLOCATE), CM_OK);
  EXPECT_EQ(send(id, "after", CM_BUFFER_DATA), CM_PROGRAM_PARAMETER_CHECK);
  partner_.join();
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].rc, CM_OK);
  EXPECT_EQ(got[0].data, "last");
  EXPECT_EQ(got[1].rc, CM_DEALLOCATED_NORMAL);
  EXPECT_EQ(got[2].rc, CM_PROGRAM_PARAMETER_CHECK);
}

TEST_F(Conversation, LongRecordIsDeliveredInPartsNeverPastTheBuffer) {
  std::string big(3000, 'r');
  big[2999] = 'z';
  partner([&](const unsigned char* id) {
    receive(id, 0);
    send(id, big, CM_SEND_AND_PREPARE_TO_RECEIVE);
    receive(id, 10);
  });
  Id id{};
  ASSERT_EQ(allocate(id), CM_OK);
  ASSERT_EQ(send(id, "", CM_SEND_AND_PREPARE_TO_RECEIVE), CM_OK);
  // A buffer of 1024 with guard bytes behind it.
  std::vector<char> buffer(1024 + 16, '#');
  CM_INT32 requested = 1024, dataReceived = -1, length = -1, status = -1, rts = 0, rc = -1;
  cmrcv(id, buffer.data(), &requested, &dataReceived, &length, &status, &rts, &rc);
  EXPECT_EQ(rc, CM_OK);
  EXPECT_EQ(length, 1024);
  EXPECT_EQ(dataReceived, CM_INCOMPLETE_DATA_RECEIVED);
  EXPECT_EQ(status, CM_NO_STATUS_RECEIVED);
  EXPECT_EQ(std::string(buffer.data() + 1024, 16), std::string(16, '#'));
  Received rest = receive(id, 4000);
  EXPECT_EQ(rest.data.size(), 3000u - 1024u);
  EXPECT_EQ(rest.data.back(), 'z');
  EXPECT_EQ(rest.dataReceived, CM_COMPLETE_DATA_RECEIVED);
  EXPECT_EQ(rest.status, CM_SEND_RECEIVED);
  // The stand-in carries records up to its limit only.
  std::string tooLong(CPIC_MAX_RECORD + 1, 'x');
  EXPECT_EQ(send(id, tooLong, CM_BUFFER_DATA), CM_PROGRAM_PARAMETER_CHECK);
  deallocate(id, CM_DEALLOCATE_ABEND);
}

TEST_F(Conversation, PartnerDeallocationWhileThisSideSendsOrWaits) {
  partner([](const unsigned char* id) {
    receive(id, 100);
    deallocate(id, CM_DEALLOCATE_ABEND);
  });
  Id id{};
  ASSERT_EQ(allocate(id), CM_OK);
  ASSERT_EQ(send(id, "piece", CM_BUFFER_DATA), CM_OK);
  partner_.join();
  // The abend is seen by the next call of this side.
  EXPECT_EQ(send(id, "next", CM_BUFFER_DATA), CM_DEALLOCATED_ABEND);
  EXPECT_EQ(send(id, "again", CM_BUFFER_DATA), CM_PROGRAM_PARAMETER_CHECK);

  partner([](const unsigned char* id) {
    receive(id, 100);
    deallocate(id, CM_DEALLOCATE_SYNC_LEVEL);
  });
  ASSERT_EQ(allocate(id), CM_OK);
  ASSERT_EQ(send(id, "request", CM_SEND_AND_PREPARE_TO_RECEIVE), CM_OK);
  Received r = receive(id, 100);
  EXPECT_EQ(r.rc, CM_DEALLOCATED_NORMAL);
  EXPECT_EQ(r.data, "");
}

TEST_F(Conversation, ProgramErrorPurgesAndPassesTheTurn) {
  CM_INT32 serr = -1;
  Received after;
  partner([&](const unsigned char* id) {
    receive(id, 100); // "first"
    CM_INT32 rts = 0;
    cmserr(id, &rts, &serr);
    send(id, "error text", CM_SEND_AND_PREPARE_TO_RECEIVE);
    after = receive(id, 100);
  });
  Id id{};
  ASSERT_EQ(allocate(id), CM_OK);
  ASSERT_EQ(send(id, "first", CM_BUFFER_DATA), CM_OK);
  // Sent before this side learnt of the error: purged at the partner.
  CM_INT32 r = CM_OK;
  // The partner's error reaches this side whenever its thread gets to run: keep sending until it
  // does, bounded in time rather than by a count that a loaded machine can outrun.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (r == CM_OK && std::chrono::steady_clock::now() < deadline) {
    r = send(id, "stale", CM_BUFFER_DATA);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(r, CM_PROGRAM_ERROR_PURGING);
  Received text = receive(id, 100);
  EXPECT_EQ(text.rc, CM_OK);
  EXPECT_EQ(text.data, "error text");
  EXPECT_EQ(text.status, CM_SEND_RECEIVED);
  EXPECT_EQ(send(id, "fresh", CM_SEND_AND_PREPARE_TO_RECEIVE), CM_OK);
  partner_.join();
  EXPECT_EQ(serr, CM_OK);
  EXPECT_EQ(after.data, "fresh");
  deallocate(id, CM_DEALLOCATE_ABEND);
}

TEST_F(Conversation, ProgramErrorWhileTheOtherSideWaits) {
  partner([](const unsigned char* id) {
    receive(id, 100);
    CM_INT32 rts = 0, rc = 0;
    cmserr(id, &rts, &rc);
    deallocate(id, CM_DEALLOCATE_SYNC_LEVEL);
  });
  Id id{};
  ASSERT_EQ(allocate(id), CM_OK);
  ASSERT_EQ(send(id, "request", CM_SEND_AND_PREPARE_TO_RECEIVE), CM_OK);
  EXPECT_EQ(receive(id, 100).rc, CM_PROGRAM_ERROR_PURGING);
  EXPECT_EQ(receive(id, 100).rc, CM_DEALLOCATED_NORMAL);
}

// Whatever a call's body throws, the caller gets a product-specific error (start-up and clean-up:
// a failure with errno set), never the exception.
TEST(CpicEntries, ACallThatThrowsReturnsAProductSpecificError) {
  Id id = {};
  CM_INT32 value = 0, out = 0, length = 1;
  char text[2] = "X";
  struct Case {
    const char* entry;
    std::function<void(CM_INT32*)> call;
  } cases[] = {
      {"cminit", [&](CM_INT32* rc) { cminit(id, "APPC1   ", rc); }},
      {"cmssl", [&](CM_INT32* rc) { cmssl(id, &value, rc); }},
      {"cmstpn", [&](CM_INT32* rc) { cmstpn(id, text, &length, rc); }},
      {"cmscst", [&](CM_INT32* rc) { cmscst(id, &value, rc); }},
      {"cmscsu", [&](CM_INT32* rc) { cmscsu(id, text, &length, rc); }},
      {"cmscsp", [&](CM_INT32* rc) { cmscsp(id, text, &length, rc); }},
      {"cmallc", [&](CM_INT32* rc) { cmallc(id, rc); }},
      {"cmsst", [&](CM_INT32* rc) { cmsst(id, &value, rc); }},
      {"cmsend", [&](CM_INT32* rc) { cmsend(id, text, &length, &out, rc); }},
      {"cmrcv", [&](CM_INT32* rc) { cmrcv(id, text, &length, &out, &out, &out, &out, rc); }},
      {"cmsdt", [&](CM_INT32* rc) { cmsdt(id, &value, rc); }},
      {"cmdeal", [&](CM_INT32* rc) { cmdeal(id, rc); }},
      {"cmserr", [&](CM_INT32* rc) { cmserr(id, &out, rc); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    testkit::ThrowInside fault(c.entry);
    CM_INT32 rc = -1;
    c.call(&rc);
    EXPECT_EQ(rc, CM_PRODUCT_SPECIFIC_ERROR);
  }
  for (const char* entry : {"cpicStartup", "cpicCleanup"}) {
    SCOPED_TRACE(entry);
    testkit::ThrowInside fault(entry);
    errno = 0;
    int r = std::string(entry) == "cpicStartup" ? cpicStartup(1) : cpicCleanup();
    EXPECT_EQ(r, 1);
    EXPECT_EQ(errno, ENOTRECOVERABLE);
  }
}

} // namespace
