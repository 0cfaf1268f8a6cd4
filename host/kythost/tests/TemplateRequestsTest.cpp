// The template requests with their lock tokens, and user exits, over the seeded local store.
#include "LocalStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace kythosttest;

namespace {

const std::string S = "\xFF";
std::string telex(const std::string& items) { return quoted(":ZANTO:envTelex" + S + items); }

class TemplatesTest : public LocalStoreTest {
protected:
  std::string get(const std::string& id, const char* lock = "NOLOCK",
                  const char* function = "CREATE") {
    std::string reply = run(std::string("GETTEMPLATE ") + function + " " + id + " " + lock);
    EXPECT_TRUE(clientReads("GETTEMPLATE", reply));
    return reply;
  }
};

TEST_F(TemplatesTest, ReadLockReplaceReleaseDelete) {
  KytAPITree t = parsedReply(get("PAYEUR"));
  ASSERT_EQ(itemAt(t, {1}), "0");
  EXPECT_NE(itemAt(t, {2}).find("{4:\r\n:20:PAYEUR\r\n:23B:CRED"), std::string::npos);
  EXPECT_EQ(countAt(t, {3}), 0u);
  EXPECT_EQ(itemAt(t, {4}), "Customer transfer in EUR");
  EXPECT_EQ(itemAt(t, {5}) + itemAt(t, {6}) + itemAt(t, {7}), "SWIFTFINSWIFTC1103");
  EXPECT_EQ(itemAt(t, {8}), "") << "no lock, no token";

  t = parsedReply(get("PAYEUR", "LOCK"));
  std::string token = itemAt(t, {8});
  ASSERT_FALSE(token.empty());
  EXPECT_EQ(get("PAYEUR", "LOCK"), "112 \"\"") << "double lock refused";

  std::string replace = "REPLACETEMPLATE " + token + " \"New info\" " + quoted(":20:X") + " (" +
                        telex(":TA0:ONE" + S) + " " + telex(":TA0:TWO" + S + ":REF:R" + S) + ")";
  ASSERT_EQ(run(replace), "0");
  t = parsedReply(get("PAYEUR"));
  EXPECT_EQ(itemAt(t, {2}), ":20:X");
  EXPECT_EQ(itemAt(t, {4}), "New info");
  ASSERT_EQ(countAt(t, {3}), 1u) << "of two envelope texts only the second";
  EXPECT_NE(itemAt(t, {3, 1}).find(":TA0:TWO" + S), std::string::npos);
  EXPECT_NE(itemAt(t, {3, 1}).find(":REF:R" + S), std::string::npos);

  // The client forgot the token with the answer: the replace ended the lock.
  EXPECT_EQ(run("RELEASETEMPLATE " + token), "113 \"\"") << "stale token refused";
  token = itemAt(parsedReply(get("PAYEUR", "LOCK")), {8});
  ASSERT_FALSE(token.empty());
  ASSERT_EQ(run("REPLACETEMPLATE " + token + " \"New info\" " + quoted(":20:Y") + " ()"), "0");
  EXPECT_EQ(countAt(parsedReply(get("PAYEUR")), {3}), 0u)
      << "an empty list removes the telex envelope";

  token = itemAt(parsedReply(get("PAYEUR", "LOCK")), {8});
  ASSERT_FALSE(token.empty());
  EXPECT_EQ(run("RELEASETEMPLATE " + token), "0");
  EXPECT_EQ(run("RELEASETEMPLATE " + token), "113 \"\"") << "stale token refused";
  EXPECT_EQ(run("REPLACETEMPLATE " + token + " I " + quoted(":20:Z") + " ()"), "113 \"\"");
  EXPECT_EQ(run("DELETETEMPLATE " + token), "113 \"\"");

  token = itemAt(parsedReply(get("PAYEUR", "LOCK")), {8});
  EXPECT_EQ(run("DELETETEMPLATE " + token), "0");
  EXPECT_EQ(get("PAYEUR"), "114 \"\"");
}

TEST_F(TemplatesTest, SeededTelexEnvelopeIsReadAsItsNormalisedText) {
  KytAPITree t = parsedReply(get("TLXADV"));
  ASSERT_EQ(countAt(t, {3}), 1u);
  EXPECT_EQ(itemAt(t, {3, 1}), ":ZANTO:envTelex" + S + ":FA0:SAMPLE BANK" + S + ":FA1:TREASURY" +
                                   S + ":FA2:" + S + ":FA3:" + S + ":TA0:" + S + ":TA1:" + S +
                                   ":TA2:" + S + ":TA3:" + S + ":PRI:N" + S + ":TC1:" + S +
                                   ":TC2:" + S);
}

TEST_F(TemplatesTest, InputRules) {
  const std::string body28000(28000, 'b'), body28001(28001, 'b');
  const struct {
    const char* name;
    std::string request;
    std::string reply;
  } cases[] = {
      {"nine-character id reaches the library", "GETTEMPLATE CREATE ABCDEFGHI NOLOCK", "114 \"\""},
      {"ten-character id", "GETTEMPLATE CREATE ABCDEFGHIJ NOLOCK",
       "510 \"KYT0560E: The template ID ABCDEFGHIJ is not valid.\""},
      {"empty id", "GETTEMPLATE CREATE \"\" NOLOCK",
       "510 \"KYT0560E: The template ID  is not valid.\""},
      {"lock word in lower case", "GETTEMPLATE CREATE PAYEUR lock",
       "509 \"KYT0559E: The lock option lock is not valid.\""},
      {"nine-character id cannot be stored", "PUTTEMPLATE CREATE ABCDEFGHI I B () FIN CAT1 MT103",
       "510 \"KYT0560E: The template ID ABCDEFGHI is not valid.\""},
      {"body of 28001 characters", "PUTTEMPLATE CREATE LONG I " + body28001 + " () FIN CAT1 MT103",
       "510 \"KYT0561E: The template body length 28001 is not valid.\""},
      {"replace with a body of 28001 characters", "REPLACETEMPLATE T0000001 I " + body28001 + " ()",
       "510 \"KYT0561E: The template body length 28001 is not valid.\""},
      {"replace with an empty body", "REPLACETEMPLATE T0000001 I \"\" ()",
       "510 \"KYT0561E: The template body length 0 is not valid.\""},
      {"body of 28000 characters", "PUTTEMPLATE CREATE LONG I " + body28000 + " () FIN CAT1 MT103",
       "0"},
      {"empty body", "PUTTEMPLATE CREATE EMPTY I \"\" () FIN CAT1 MT103", "0"},
      {"same id again", "PUTTEMPLATE CREATE EMPTY I \"\" () FIN CAT1 MT103", "115 \"\""},
      {"an invalid envelope followed by a valid one",
       "PUTTEMPLATE CREATE ENV I B (" + quoted(":ZANTO:envPexil") + " " + telex(":TA0:DEST" + S) +
           ") FIN CAT1 MT103",
       "0"},
      {"a valid envelope followed by an invalid one",
       "PUTTEMPLATE CREATE ENV2 I B (" + telex(":TA0:DEST" + S) + " " + quoted(":ZANTO:envPexil") +
           ") FIN CAT1 MT103",
       "504 \"KYT0554E: The envelope type envPexil is not valid.\""},
  };
  for (const auto& c : cases) {
    std::string reply = run(c.request);
    EXPECT_EQ(reply, c.reply) << c.name;
  }
  KytAPITree t = parsedReply(get("LONG"));
  EXPECT_EQ(itemAt(t, {2}), body28000);
  EXPECT_EQ(itemAt(t, {2 + 0}).size(), 28000u);
  EXPECT_EQ(itemAt(parsedReply(get("EMPTY")), {2}), "");
  t = parsedReply(get("ENV"));
  ASSERT_EQ(countAt(t, {3}), 1u);
  EXPECT_NE(itemAt(t, {3, 1}).find(":TA0:DEST" + S), std::string::npos);
  EXPECT_EQ(get("ENV2"), "114 \"\"");
}

class UserExitTest : public LocalStoreTest {
protected:
  void SetUp() override {
    LocalStoreTest::SetUp();
    std::filesystem::create_directories(serverDir());
    std::ofstream(serverDir() + "server.conf")
        << "exit_directory = " << KYTHOST_TEST_EXIT_DIR << "\nexit_library = qortestexit\n";
  }
};

TEST_F(UserExitTest, OnlyRegisteredExitsRun) {
  const struct {
    const char* request;
    const char* reply;
  } cases[] = {
      {"EXECUTEUSEREXIT CCY qortestexit EUR", "0 Euro"},
      {"EXECUTEUSEREXIT CCY qortestexit XXX", "0 \"\""},
      {"EXECUTEUSEREXIT ECHO qortestexit \"two words\"", "0 \"two words\""},
      {"EXECUTEUSEREXIT NOEXIT qortestexit X", "122 \"\""},
      {"EXECUTEUSEREXIT CCY otherexit EUR", "120 \"\""},
      {"EXECUTEUSEREXIT CCY " KYTHOST_TEST_EXIT_DIR "/qortestexit EUR", "121 \"\""},
  };
  for (const auto& c : cases) {
    std::string reply = run(c.request);
    EXPECT_EQ(reply, c.reply) << c.request;
    EXPECT_TRUE(clientReads("EXECUTEUSEREXIT", reply)) << c.request;
  }
}

} // namespace
