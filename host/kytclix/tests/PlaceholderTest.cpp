// The placeholder host objects keep what a program sets and offer no host operation.
#include <kytclix/KytAPIServer.h>
#include <kytclix/KytAPIUser.h>
#include <kytclix/KytAPIUserExit.h>

#include <halden/HException.h>

#include <gtest/gtest.h>

// Sets values on the three placeholder classes and reads them back, with no host involved. The
// server and user tests also fix the starting values, a blank type and empty strings. The user
// exit test adds that execute raises and leaves the results as they were.
TEST(Placeholders, TheServerKeepsItsType) {
  KytAPIServer server;
  EXPECT_EQ(server.type(), ' ');
  EXPECT_EQ(&server.setType('C'), &server);
  EXPECT_EQ(server.type(), 'C');
}

TEST(Placeholders, TheUserStartsEmptyAndKeepsWhatIsSet) {
  KytAPIServer server;
  KytAPIUser user(&server);
  EXPECT_EQ(user.id(), "");
  EXPECT_EQ(user.name(), "");
  EXPECT_EQ(user.language(), "");
  EXPECT_EQ(user.origin(), "");
  // One chain covers all four setters: if one returned another object, the later values would miss
  // user.
  user.setId("U1").setName("Operator").setLanguage("EN").setOrigin("WS01");
  EXPECT_EQ(user.id(), "U1");
  EXPECT_EQ(user.name(), "Operator");
  EXPECT_EQ(user.language(), "EN");
  EXPECT_EQ(user.origin(), "WS01");
}

TEST(Placeholders, AUserExitKeepsItsDataAndNeverRuns) {
  KytAPIServer server;
  KytAPIUserExit exit(&server, "EXIT1", "libexit");
  EXPECT_EQ(exit.id(), "EXIT1");
  EXPECT_EQ(exit.userLib(), "libexit");
  EXPECT_EQ(exit.inputData(), "");
  EXPECT_EQ(exit.outputData(), "error");
  exit.setId("EXIT2").setUserLib("other").setInputData("in");
  EXPECT_EQ(exit.id(), "EXIT2");
  EXPECT_EQ(exit.inputData(), "in");

  // A normal return is reported by ADD_FAILURE, and only an HException reaches the checks below.
  try {
    exit.execute();
    ADD_FAILURE() << "execute returned";
  } catch (const HException& e) {
    EXPECT_EQ(e.errorId(), 9999u);
    EXPECT_STREQ(e.text(), "Function in XVT version not available.");
    EXPECT_EQ(e.severity(), HException::unrecoverable);
  }
  EXPECT_EQ(exit.executed(), 0);
  EXPECT_EQ(exit.outputData(), "error");
}
