// Messages: locks and tokens, storing, replacing, requeueing, routing, moving, authenticating,
// deleting and printing.
#include "QorFixture.h"

#include <sqlite3.h>

#include <cstring>
#include <string>

using namespace qortest;

namespace {

class MessagesTest : public SignedOnFixture {
protected:
  // A locking (or plain) read of the n-th message of REPAIR; 0 when refused.
  uint32_t get(int n, int32_t lock, int32_t* rc = nullptr) {
    std::string id = messageId("REPAIR", n);
    char* body = nullptr;
    SMSGRDATA data{};
    SMSGENV env{};
    uint32_t token = 0;
    int32_t r = XKDGetMsg("REPAIR", id.c_str(), lock, nullptr, &body, &data, &env, &token);
    if (rc) *rc = r;
    if (r == 0) {
      lastBody_ = body;
      lastMid_ = data.mid;
    }
    XKDFreeString(body);
    return r == 0 ? token : 0;
  }
  std::string targetsText(const char* targets) {
    std::string text;
    for (int i = 0; i < XKD_TARGET_COUNT; ++i)
      if (targets[i * XKD_TARGET_SIZE]) text += std::string(targets + i * XKD_TARGET_SIZE) + " ";
    return text;
  }
  uint32_t count(const char* function) {
    uint32_t n = 0;
    XKDQueryQueue(function, &n);
    return n;
  }
  std::string lastBody_, lastMid_;
  SMSGTYPE type_{{"SWIFTFIN"}, {"SWIFTC1"}, {"103"}};
};

} // namespace

TEST_F(MessagesTest, LockIsHeldByOneTokenAndReleasedOnce) {
  int32_t rc = 0;
  uint32_t token = get(0, 1);
  ASSERT_NE(token, 0u);
  EXPECT_NE(lastBody_.find("{4:\r\n:20:REF0001\r\n"), std::string::npos);
  EXPECT_EQ(lastMid_, messageId("REPAIR", 0));
  EXPECT_EQ(get(0, 1, &rc), 0u);
  EXPECT_EQ(rc, XKD_RC_LOCKED); // lock held by another token
  int32_t plain = -1;
  EXPECT_EQ(get(0, 0, &plain), 0u); // reading without the lock is still possible, and gives no
  EXPECT_EQ(plain, 0);              // token: the caller would take one for a lock
  EXPECT_NE(lastBody_.find("{4:\r\n:20:REF0001\r\n"), std::string::npos);
  EXPECT_EQ(XKDReleaseMsg(token), 0);
  EXPECT_EQ(XKDReleaseMsg(token), XKD_RC_STALE_TOKEN);
  EXPECT_EQ(XKDReleaseMsg(123456), XKD_RC_STALE_TOKEN);
  EXPECT_NE(get(0, 1), 0u); // free again
}

TEST_F(MessagesTest, UnknownFunctionAndMessage) {
  char* body = nullptr;
  SMSGRDATA data{};
  SMSGENV env{};
  uint32_t token = 0;
  EXPECT_EQ(XKDGetMsg("NOSUCH", "x", 1, nullptr, &body, &data, &env, &token),
            XKD_RC_UNKNOWN_FUNCTION);
  EXPECT_EQ(XKDGetMsg("REPAIR", "nosuch", 1, nullptr, &body, &data, &env, &token),
            XKD_RC_UNKNOWN_MESSAGE);
  EXPECT_EQ(body, nullptr);
}

TEST_F(MessagesTest, PutStoresAndRoutes) {
  SMSGRDATA data{};
  data.envelopeType = 2;
  std::strcpy(data.mok, "OK");
  data.prt = 7;
  SMSGENV env{};
  std::strcpy(env.telex.fa0, "FA0 TEXT");
  SAUDITINFO audit{"EDIT", nullptr, "REPAIR", "DONE"};
  char mid[XKD_MESSAGE_ID_SIZE] = {};
  char targets[XKD_TARGETS_SIZE];
  ASSERT_EQ(XKDPutMsg("REPAIR", ":20:NEW1\n:32A:261230EUR1,00", &data, &env, 0, &audit, &type_, mid,
                      targets),
            0);
  EXPECT_EQ(targetsText(targets), "REPAIR ");
  EXPECT_EQ(count("REPAIR"), 4u);
  ASSERT_EQ(XKDPutMsg("REPAIR", ":20:NEW2", &data, &env, 1, &audit, &type_, mid, targets), 0);
  EXPECT_EQ(targetsText(targets), "VERIFY ");
  EXPECT_EQ(count("VERIFY"), 2u);
  EXPECT_EQ(XKDPutMsg("NOSUCH", "x", &data, &env, 0, &audit, &type_, mid, targets),
            XKD_RC_UNKNOWN_FUNCTION);

  // read back: client fields kept, server fields filled
  uint32_t token = get(3, 1);
  ASSERT_NE(token, 0u);
  char* body = nullptr;
  SMSGRDATA back{};
  SMSGENV envBack{};
  ASSERT_EQ(XKDGetMsgData(token, &body, &back, &envBack), 0);
  EXPECT_STREQ(body, ":20:NEW1\n:32A:261230EUR1,00");
  XKDFreeString(body);
  EXPECT_STREQ(back.mok, "OK");
  uint16_t prt = back.prt; // a packed field: copied, never bound to a reference
  EXPECT_EQ(prt, 7);
  EXPECT_EQ(std::string(back.usr, 8), "SAMPLE  ");
  EXPECT_NE(back.mdt[0], 0);
  EXPECT_STREQ(envBack.telex.fa0, "FA0 TEXT");
}

// The caller forgets its token with the answer of a replace, routed or not: the lock goes too.
TEST_F(MessagesTest, ReplaceEndsTheLockRoutedOrNot) {
  uint32_t token = get(0, 1);
  ASSERT_NE(token, 0u);
  SMSGRDATA data{};
  SMSGENV env{};
  char targets[XKD_TARGETS_SIZE];
  ASSERT_EQ(XKDReplaceMsg(token, ":20:CHANGED", &data, &env, 0, nullptr, &type_, targets), 0);
  EXPECT_EQ(targetsText(targets), "REPAIR ");
  EXPECT_EQ(XKDReleaseMsg(token), XKD_RC_STALE_TOKEN);
  EXPECT_EQ(XKDReplaceMsg(token, ":20:AGAIN", &data, &env, 0, nullptr, &type_, targets),
            XKD_RC_STALE_TOKEN);
  token = get(0, 1); // free for the next locking read
  ASSERT_NE(token, 0u);
  EXPECT_EQ(lastBody_, ":20:CHANGED");
  ASSERT_EQ(XKDReplaceMsg(token, ":20:CHANGED2", &data, &env, 1, nullptr, &type_, targets), 0);
  EXPECT_EQ(targetsText(targets), "VERIFY ");
  EXPECT_EQ(XKDReleaseMsg(token), XKD_RC_STALE_TOKEN); // the message left with its lock
  EXPECT_EQ(count("REPAIR"), 2u);

  uint32_t other = get(0, 1);
  ASSERT_EQ(XKDRouteMsg(other, nullptr, targets), 0);
  EXPECT_EQ(targetsText(targets), "VERIFY ");
  EXPECT_EQ(XKDRouteMsg(other, nullptr, targets), XKD_RC_STALE_TOKEN);
}

TEST_F(MessagesTest, RequeueGivesANewIdAtTheEnd) {
  std::string old = messageId("REPAIR", 0);
  uint32_t token = get(0, 1);
  SMSGRDATA data{};
  SMSGENV env{};
  SMSGTYPE none{};
  char mid[XKD_MESSAGE_ID_SIZE] = {};
  ASSERT_EQ(XKDRequeueMsg(token, ":20:REQUEUED", &data, &env, nullptr, &none, mid), 0);
  EXPECT_NE(std::string(mid), old);
  EXPECT_EQ(messageId("REPAIR", 2), std::string(mid));
  EXPECT_EQ(XKDReleaseMsg(token), XKD_RC_STALE_TOKEN);
  EXPECT_EQ(count("REPAIR"), 3u);
}

TEST_F(MessagesTest, MoveOnlyToAMoveToQueue) {
  uint32_t token = get(0, 1);
  char mid[XKD_MESSAGE_ID_SIZE] = {};
  EXPECT_EQ(XKDMoveMsg(token, "AUTHOR", mid), XKD_RC_UNKNOWN_QUEUE);
  ASSERT_EQ(XKDMoveMsg(token, "VERIFY", mid), 0);
  EXPECT_EQ(count("VERIFY"), 2u);
  EXPECT_EQ(count("REPAIR"), 2u);
}

TEST_F(MessagesTest, AuthenticateDeleteAndPrint) {
  uint32_t token = get(0, 1);
  char targets[XKD_TARGETS_SIZE];
  uint32_t result = 9;
  ASSERT_EQ(XKDAuthenticateMsg(token, 1, targets, &result), 0);
  EXPECT_EQ(result, 1u);
  // The caller forgets the token with the answer: the lock ended with it.
  EXPECT_EQ(XKDAuthenticateMsg(token, 0, targets, &result), XKD_RC_STALE_TOKEN);
  token = get(0, 1);
  ASSERT_EQ(XKDAuthenticateMsg(token, 0, targets, &result), 0);
  EXPECT_EQ(result, 0u);
  token = get(0, 1);
  ASSERT_EQ(XKDDelMsg(token), 0);
  EXPECT_EQ(XKDDelMsg(token), XKD_RC_STALE_TOKEN);
  EXPECT_EQ(count("REPAIR"), 2u);

  uint32_t printed = get(0, 1);
  char mid[XKD_MESSAGE_ID_SIZE] = {};
  EXPECT_EQ(XKDCopyMsg(printed, "NOQUEUE", mid), XKD_RC_UNKNOWN_QUEUE);
  ASSERT_EQ(XKDCopyMsg(printed, "PRINT1", mid), 0);
  EXPECT_EQ(std::string(mid), messageId("REPAIR", 0));
  EXPECT_NE(get(0, 1), 0u); // the copy used the token up and freed the lock
}

TEST_F(MessagesTest, NewMessageTokenIsUsedUpByAdd) {
  SMSGRDATA data{};
  uint32_t token = 0;
  ASSERT_EQ(XKDCreateMsg(&data, &token), 0);
  uint16_t envelopeType = data.envelopeType;
  EXPECT_EQ(envelopeType, 2);
  EXPECT_EQ(std::string(data.usr, 8), "SAMPLE  ");
  // The user is stamped with the time of the change, as on a stored message; the reservation
  // has an id of its own; the store gives the message its id and reports it.
  EXPECT_EQ(std::strlen(data.dat), 14u) << data.dat;
  EXPECT_EQ(std::strlen(data.mdt), 10u) << data.mdt;
  const std::string reserved = data.mid;
  EXPECT_EQ(reserved.size(), 25u) << reserved;
  EXPECT_EQ(reserved.substr(0, 8), std::string(data.dat, 8)) << reserved;
  char* body = nullptr;
  SMSGENV env{};
  EXPECT_EQ(XKDGetMsgData(token, &body, &data, &env), XKD_RC_STALE_TOKEN); // nothing stored yet
  char mid[XKD_MESSAGE_ID_SIZE] = {};
  char targets[XKD_TARGETS_SIZE];
  ASSERT_EQ(XKDAddMsg(token, "CREATE", ":20:ADDED", &data, &env, 0, nullptr, &type_, mid, targets),
            0);
  EXPECT_NE(mid[0], 0);
  EXPECT_EQ(count("CREATE"), 1u);
  EXPECT_EQ(XKDAddMsg(token, "CREATE", ":20:AGAIN", &data, &env, 0, nullptr, &type_, mid, targets),
            XKD_RC_STALE_TOKEN);
}

namespace {

// The function a stored message of the given reference sits in, read from the store itself.
std::string storedFunction(const std::string& dir, const std::string& reference) {
  sqlite3* db = nullptr;
  std::string function = "(none)";
  if (sqlite3_open_v2((dir + "qorstore.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(db, "SELECT function FROM messages WHERE body = ?", -1, &q, nullptr);
    sqlite3_bind_text(q, 1, reference.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(q) == SQLITE_ROW)
      function = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
    sqlite3_finalize(q);
  }
  sqlite3_close(db);
  return function;
}

} // namespace

// A routed message goes where its routing word sends it, whichever call routes it: the cancel
// word out of every list (the message is kept), the incomplete word back to its own function,
// the store word and any other on to the route target. Unrouted, the word does not matter.
TEST_F(MessagesTest, RoutingFollowsTheRoutingWord) {
  struct Case {
    const char* word;
    int32_t route;
    const char* landed;
  };
  const Case cases[] = {{"OK", 1, "VERIFY"},       {"", 1, "VERIFY"},         {"FAILED", 1, "VERIFY"},
                        {"INCOMPLT", 1, "REPAIR"}, {"CANCEL", 1, "CANCELED"}, {"CANCEL", 0, "REPAIR"},
                        {"INCOMPLT", 0, "REPAIR"}};
  int n = 0;
  for (const Case& c : cases) {
    for (const char* call : {"put", "add", "replace", "route"}) {
      if (std::strcmp(call, "route") == 0 && c.route == 0) continue;
      SCOPED_TRACE(std::string(call) + " " + c.word + " " + std::to_string(c.route));
      const std::string body = ":20:W" + std::to_string(n++);
      SMSGRDATA data{};
      std::strcpy(data.mok, c.word);
      SMSGENV env{};
      char mid[XKD_MESSAGE_ID_SIZE] = {};
      char targets[XKD_TARGETS_SIZE];
      const uint32_t repairBefore = count("REPAIR");
      if (std::strcmp(call, "put") == 0) {
        ASSERT_EQ(XKDPutMsg("REPAIR", body.c_str(), &data, &env, c.route, nullptr, &type_, mid, targets), 0);
      } else if (std::strcmp(call, "add") == 0) {
        SMSGRDATA reserved{};
        uint32_t token = 0;
        ASSERT_EQ(XKDCreateMsg(&reserved, &token), 0);
        ASSERT_EQ(XKDAddMsg(token, "REPAIR", body.c_str(), &data, &env, c.route, nullptr, &type_, mid, targets), 0);
      } else {
        // Stored unrouted first, then replaced or routed under its lock.
        SMSGRDATA plain{};
        ASSERT_EQ(XKDPutMsg("REPAIR", body.c_str(), std::strcmp(call, "route") == 0 ? &data : &plain, &env, 0,
                            nullptr, &type_, mid, targets),
                  0);
        uint32_t token = get(static_cast<int>(count("REPAIR")) - 1, 1);
        ASSERT_NE(token, 0u);
        ASSERT_EQ(lastBody_, body);
        if (std::strcmp(call, "route") == 0)
          ASSERT_EQ(XKDRouteMsg(token, nullptr, targets), 0);
        else
          ASSERT_EQ(XKDReplaceMsg(token, body.c_str(), &data, &env, c.route, nullptr, &type_, targets), 0);
      }
      EXPECT_EQ(storedFunction(serverDir(), body), c.landed);
      EXPECT_EQ(targetsText(targets), std::string(c.landed) + " ");
      EXPECT_EQ(count("REPAIR"), repairBefore + (std::strcmp(c.landed, "REPAIR") == 0 ? 1u : 0u));
    }
  }
  // The cancelled ones are kept, in no list of the user's.
  uint32_t cancelled = 0;
  EXPECT_EQ(XKDQueryQueue("CANCELED", &cancelled), XKD_RC_UNKNOWN_FUNCTION);
}
