// Registration with the daemon, its directory and named resources.
#include "QorFixture.h"

#include <qor/qorciapi.h>

#include <sys/wait.h>
#include <unistd.h>

using namespace qortest;

class DaemonTest : public ServerDirFixture {
protected:
  // Runs after a failed assertion too, so a name left owned does not reach the next test. Results
  // are ignored because some tests own nothing by then.
  void TearDown() override {
    QORDFreeResource("kytalock", ".HOST_A");
    QORDSignoff();
    ServerDirFixture::TearDown();
  }
};

TEST_F(DaemonTest, CallsNeedOpenAndSignon) {
  char name[QORD_NAME_SIZE];
  // Clears any sign-on that is still in force, whatever the result, so that the next sign-off has
  // to fail.
  QORDSignoff();
  EXPECT_NE(QORDSignoff(), 0);
  EXPECT_EQ(qordapi_reason, QORD_REASON_NOT_SIGNED_ON);
  ASSERT_EQ(QORDOpen(), 0);
  EXPECT_NE(QORDGetName("kytalock", name, QORD_OWN_CREATE, ".HOST_A"), 0);
  EXPECT_EQ(qordapi_reason, QORD_REASON_NOT_SIGNED_ON);
  ASSERT_EQ(QORDSignon("kytttp"), 0);
  EXPECT_EQ(qordapi_reason, 0);
}

TEST_F(DaemonTest, ApiDirectoryIsTheServerDirectory) {
  EXPECT_EQ(std::string(QORDQuery(QORD_QUERY_API_DIRECTORY)), serverDir());
  // An item without a text gives an empty string; a null pointer would fail this comparison.
  EXPECT_STREQ(QORDQuery(3), "");
}

TEST_F(DaemonTest, OwnedNameIsFoundByGetAndRefusedToAnotherOwner) {
  ASSERT_EQ(QORDOpen(), 0);
  ASSERT_EQ(QORDSignon("kytttp"), 0);
  char name[QORD_NAME_SIZE] = "kytalock";
  EXPECT_NE(QORDGetName("kytalock", name, QORD_GET, ".HOST_A"), 0);
  EXPECT_EQ(qordapi_reason, QORD_REASON_NOT_FOUND);
  ASSERT_EQ(QORDGetName("kytalock", name, QORD_OWN_CREATE, ".HOST_A"), 0);
  EXPECT_STREQ(name, "kytalock.HOST_A");

  // Another live process cannot own it, but gets its name.
  int up[2];
  ASSERT_EQ(::pipe(up), 0);
  // The parent stays alive and keeps the name while the child, a separate process, signs on for
  // itself and tries to own it.
  pid_t child = ::fork();
  if (child == 0) {
    char other[QORD_NAME_SIZE] = {};
    QORDOpen();
    QORDSignon("kytttp");
    // The order matters: the reason is read straight after the refused create, before the
    // following get can change it. The single letter carries the result to the parent, where a
    // failed expectation is counted.
    char verdict = QORDGetName("kytalock", other, QORD_OWN_CREATE, ".HOST_A") != 0 &&
                           qordapi_reason == QORD_REASON_OWNED_ELSEWHERE &&
                           QORDGetName("kytalock", other, QORD_GET, ".HOST_A") == 0 &&
                           std::string(other) == "kytalock.HOST_A"
                       ? 'y'
                       : 'n';
    (void)!::write(up[1], &verdict, 1);
    ::_exit(0);
  }
  char verdict = 0;
  ASSERT_EQ(::read(up[0], &verdict, 1), 1);
  ::waitpid(child, nullptr, 0);
  EXPECT_EQ(verdict, 'y');

  EXPECT_EQ(QORDFreeResource("kytalock", ".HOST_A"), 0);
  EXPECT_NE(QORDFreeResource("kytalock", ".HOST_A"), 0);
}

TEST_F(DaemonTest, NamesAreBoundedAndPlain) {
  ASSERT_EQ(QORDOpen(), 0);
  ASSERT_EQ(QORDSignon("kytttp"), 0);
  char name[QORD_NAME_SIZE];
  EXPECT_NE(QORDGetName("kytalock", name, QORD_OWN_CREATE, std::string(200, 'x').c_str()), 0);
  EXPECT_NE(QORDGetName("kytalock", name, QORD_OWN_CREATE, "/../../etc"), 0);
  EXPECT_EQ(qordapi_reason, QORD_REASON_INVALID_ARGUMENT);
  // 145 less the terminator and the 8 letters of "kytalock" leaves 136, so the full name has 144
  // characters and fills the buffer exactly.
  std::string longest(QORD_NAME_SIZE - 1 - 8, 'y');
  ASSERT_EQ(QORDGetName("kytalock", name, QORD_OWN_CREATE, longest.c_str()), 0);
  EXPECT_EQ(std::string(name), "kytalock" + longest);
  // TearDown frees only the .HOST_A name, so this one is released here.
  QORDFreeResource("kytalock", longest.c_str());
}

// Processes that ask for the same name at the same moment: exactly one becomes its owner.
TEST_F(DaemonTest, OneOwnerWhenManyProcessesCreateAtOnce) {
  constexpr int processes = 12;
  for (int round = 0; round < 20; ++round) {
    // Closing go starts the race, closing hold lets the children exit, and up carries one answer
    // byte from each child.
    int go[2], hold[2], up[2];
    ASSERT_EQ(::pipe(go), 0);
    ASSERT_EQ(::pipe(hold), 0);
    ASSERT_EQ(::pipe(up), 0);
    // A fresh name per round keeps an earlier round's owner from affecting this one.
    std::string appendix = ".RACE" + std::to_string(round);
    pid_t children[processes];
    for (pid_t& child : children) {
      child = ::fork();
      // Each child drops its inherited write ends of go and hold, since a read on them ends only
      // when no process has one open. Opening and signing on come before the wait, which leaves
      // just the create to be raced.
      if (child == 0) {
        ::close(go[1]);
        ::close(hold[1]);
        ::close(up[0]);
        QORDOpen();
        QORDSignon("kytttp");
        char byte = 0;
        (void)!::read(go[0], &byte, 1); // released together when the parent closes the pipe
        char name[QORD_NAME_SIZE] = {};
        char verdict =
            QORDGetName("kytalock", name, QORD_OWN_CREATE, appendix.c_str()) == 0 ? 'o' : '-';
        (void)!::write(up[1], &verdict, 1);
        (void)!::read(hold[0], &byte, 1); // an owner stays alive until every answer is in
        ::_exit(0);
      }
    }
    ::close(go[0]);
    ::close(hold[0]);
    ::close(up[1]);
    ::close(go[1]);
    int owners = 0, answers = 0;
    char verdict = 0;
    while (answers < processes && ::read(up[0], &verdict, 1) == 1) {
      ++answers;
      owners += verdict == 'o';
    }
    ::close(hold[1]);
    ::close(up[0]);
    // The children can exit only because hold was closed above; waiting before that would block
    // forever.
    for (pid_t child : children) ::waitpid(child, nullptr, 0);
    // Checked first, because the owner count means little if an answer is absent.
    ASSERT_EQ(answers, processes);
    EXPECT_EQ(owners, 1) << "round " << round;
  }
}
