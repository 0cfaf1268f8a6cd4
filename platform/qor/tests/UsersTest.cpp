// Sign-on, password change, sign-off and the message type list.
#include "QorFixture.h"

#include <cstring>
#include <string>

using namespace qortest;

// Tries sign-on, sign-off, password change and the message type list against a server that is
// started before each test. Nobody is signed on at that point, so a test signs on itself before a
// call that needs it.
class UsersTest : public ServerDirFixture {
protected:
  void SetUp() override {
    ServerDirFixture::SetUp();
    ASSERT_EQ(XKDInitServer(), 0);
  }
};

TEST_F(UsersTest, SignOnFillsTheUserAndRewritesTheUserId) {
  // Must be a writable array, as the call puts the user id back in capitals in place; nine bytes
  // hold eight characters and the null.
  char id[9] = "sample";
  char pw[9] = {};
  std::strcpy(pw, kPassword);
  char origin[13], name[65], language[9];
  uint32_t session = 0;
  ASSERT_EQ(XKDSignOn(id, pw, "client", &session, origin, name, language), 0);
  EXPECT_STREQ(id, "SAMPLE");
  EXPECT_STREQ(origin, "SAMPBEBBAXXX");
  EXPECT_STREQ(name, "Sample Operator");
  EXPECT_STREQ(language, "ENGLISH");
  EXPECT_NE(session, 0u);
  EXPECT_EQ(XKDCheckServer(), 0);
  EXPECT_EQ(XKDSignOff(), 0);
  EXPECT_EQ(XKDSignOff(), XKD_RC_NOT_SIGNED_ON);
}

TEST_F(UsersTest, WrongPasswordAndUnknownUserAreRefusedAlike) {
  EXPECT_EQ(signOn("SAMPLE", "wrong"), XKD_RC_SIGNON_REFUSED);
  EXPECT_EQ(signOn("NOBODY", kPassword), XKD_RC_SIGNON_REFUSED);
  EXPECT_EQ(signOn("SAMPLE", ""), XKD_RC_SIGNON_REFUSED);
  uint32_t n = 0;
  // Shows that none of the three refused attempts left a user signed on.
  EXPECT_EQ(XKDQueryQueue("REPAIR", &n), XKD_RC_NOT_SIGNED_ON);
}

TEST_F(UsersTest, ChangedPasswordHoldsAndTheOldOneNoLonger) {
  char id[9] = "SAMPLE";
  EXPECT_EQ(XKDChangePassword(id, "wrong", "Other123"), XKD_RC_SIGNON_REFUSED);
  // A wrong old password gets the sign-on code, while an empty or unchanged new one gets a code of
  // its own.
  EXPECT_EQ(XKDChangePassword(id, kPassword, ""), XKD_RC_PASSWORD_REFUSED);
  EXPECT_EQ(XKDChangePassword(id, kPassword, kPassword), XKD_RC_PASSWORD_REFUSED);
  // Also shows that the refused changes left the old password in force.
  ASSERT_EQ(XKDChangePassword(id, kPassword, "Other123"), 0);
  EXPECT_EQ(signOn("SAMPLE", kPassword), XKD_RC_SIGNON_REFUSED);
  EXPECT_EQ(signOn("SAMPLE", "Other123"), 0);
  // the change survives a restart
  XKDTermServer();
  ASSERT_EQ(XKDInitServer(), 0);
  EXPECT_EQ(signOn("SAMPLE", "Other123"), 0);
}

TEST_F(UsersTest, MessageTypesComeAsApplicationsCategoriesAndTypes) {
  ASSERT_EQ(signOn(), 0);
  PSMTAPPLICATION list = nullptr;
  ASSERT_EQ(XKDQueryMessageTypeList(&list), 0);
  ASSERT_NE(list, nullptr);
  EXPECT_STREQ(list->application, "SWIFTFIN");
  EXPECT_EQ(list->next, nullptr);
  std::string seen;
  for (PSMTCATEGORY c = list->categories; c; c = c->next) {
    seen += std::string(c->category) + ":";
    for (PSMTTYPE t = c->types; t; t = t->next) seen += std::string(t->type) + ",";
    seen += " ";
  }
  // The order counts too: category SWIFTC1 with types 101 and 103 adds "SWIFTC1:", "101,", "103,"
  // and then a space.
  EXPECT_EQ(seen, "SWIFTC1:101,103, SWIFTC2:202, SWIFTC5:540, SWIFTC9:940,950, ");
  EXPECT_EQ(XKDFreeMessageTypeList(list), 0);
}
