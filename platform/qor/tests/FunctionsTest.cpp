// The user's functions, counts, key operators, queues and template lists; chains the caller built.
#include "QorFixture.h"

#include <sqlite3.h>

#include <cstdlib>
#include <cstring>
#include <string>

using namespace qortest;

// Checks what a signed-on user can ask about functions, queues, operators and templates, and how
// the returned chains are released. The helpers turn each answer into a number or a string and
// free the chain before they return, so tests can repeat a question cheaply. changeElsewhere edits
// the store through a second SQLite connection, which shows whether the library notices changes it
// did not make itself. The last tests pass in chains and fields that the caller built.
class FunctionsTest : public SignedOnFixture {
protected:
  uint32_t count(const char* function) {
    // 77 is no real count in these tests, so a call that reports success without writing the count
    // shows up.
    uint32_t n = 77;
    EXPECT_EQ(XKDQueryQueue(function, &n), 0) << function;
    return n;
  }
  std::string info(const char* function) {
    PSQUEUEENTRY list = nullptr;
    EXPECT_EQ(XKDQueryQueueList(&list), 0);
    std::string text;
    // Assigning to the std::string copies the text, which must happen before the chain is freed. A
    // function that is not in the list gives an empty string.
    for (PSQUEUEENTRY f = list; f; f = f->next)
      if (std::strcmp(f->function, function) == 0) text = f->info;
    XKDFreeQueueList(list);
    return text;
  }
  std::string printQueues() {
    PSQUEUENAME print = nullptr;
    EXPECT_EQ(XKDQueryPrintQueues(&print), 0);
    std::string text;
    // Joining the names checks order, number and spelling in one comparison: PRINT1 followed by
    // LISTING gives "PRINT1 LISTING ", with the trailing blank.
    for (PSQUEUENAME q = print; q; q = q->next) text += std::string(q->name) + " ";
    XKDFreePrintQueues(print);
    return text;
  }
  // Another connection to the store, as another process would change it.
  void changeElsewhere(const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((serverDir() + "qorstore.db").c_str(), &db), SQLITE_OK);
    // Waits up to five seconds for a lock held by the library's connection instead of failing at
    // once with SQLITE_BUSY.
    sqlite3_busy_timeout(db, 5000);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
  }
};

// The answers of a function list are kept between requests, but never past a change of the
// store, whether this connection made it or another.
TEST_F(FunctionsTest, AnswersFollowEveryChangeOfTheStore) {
  // The second pass repeats the same questions with no change in between, so an answer that was
  // kept must equal the one first read.
  for (int twice = 0; twice < 2; ++twice) {
    EXPECT_EQ(count("REPAIR"), 3u);
    EXPECT_EQ(info("REPAIR"), "Repair of incoming messages");
    EXPECT_EQ(printQueues(), "PRINT1 LISTING ");
  }
  char* body = nullptr;
  SMSGRDATA data{};
  SMSGENV env{};
  uint32_t token = 0;
  // Moving needs a token, and only a read with lock 1 gives one.
  ASSERT_EQ(XKDGetMsg("REPAIR", messageId("REPAIR", 0).c_str(), 1, nullptr, &body, &data, &env,
                      &token),
            0);
  XKDFreeString(body);
  char mid[XKD_MESSAGE_ID_SIZE] = {};
  // The move is a change by the library's own connection: REPAIR goes from 3 to 2 and VERIFY from
  // 1 to 2.
  ASSERT_EQ(XKDMoveMsg(token, "VERIFY", mid), 0);
  EXPECT_EQ(count("REPAIR"), 2u);
  EXPECT_EQ(count("VERIFY"), 2u);

  // Changes a function's text, the print queues and the messages at once, so each kind of answer
  // has to be renewed. The 2 messages left in REPAIR join the 2 in VERIFY, hence 0 and 4 below.
  changeElsewhere("UPDATE functions SET info = 'Repair, changed' WHERE id = 'REPAIR';"
                  "DELETE FROM user_queues WHERE kind = 'P' AND name = 'PRINT1';"
                  "UPDATE messages SET function = 'VERIFY' WHERE function = 'REPAIR';");
  EXPECT_EQ(count("REPAIR"), 0u);
  EXPECT_EQ(count("VERIFY"), 4u);
  EXPECT_EQ(info("REPAIR"), "Repair, changed");
  EXPECT_EQ(printQueues(), "LISTING ");
  EXPECT_EQ(XKDCheckServer(), 0);
  // The sign-on lives in the store too: once its row is gone, the check that has just succeeded
  // must report that nobody is signed on.
  changeElsewhere("DELETE FROM sessions;");
  EXPECT_EQ(XKDCheckServer(), XKD_RC_NOT_SIGNED_ON);
}

TEST_F(FunctionsTest, FunctionsComeWithPropertiesAndKeys) {
  PSQUEUEENTRY list = nullptr;
  ASSERT_EQ(XKDQueryQueueList(&list), 0);
  std::string ids;
  PSQUEUEENTRY repair = nullptr;
  for (PSQUEUEENTRY f = list; f; f = f->next) {
    ids += std::string(f->function) + " ";
    // repair points into the chain and owns nothing, so the list may be freed only after its
    // properties and keys have been read.
    if (std::strcmp(f->function, "REPAIR") == 0) repair = f;
  }
  EXPECT_EQ(ids, "CREATE REPAIR VERIFY AUTHOR OUTBOX SMCREATE EXCEPT ");
  ASSERT_NE(repair, nullptr);
  EXPECT_STREQ(repair->info, "Repair of incoming messages");
  std::string words;
  for (PSPROPERTY p = repair->properties; p; p = p->next) words += std::string(p->property) + " ";
  EXPECT_EQ(words, "Display Edit CorrectInc Dispatch Delete MoveTo Save ");
  std::string keys;
  for (PSKEYFIELD k = repair->keys; k; k = k->next)
    keys += std::to_string(k->keyId) + "=" + k->name + ";";
  EXPECT_EQ(keys, "0=Message type;1=Transaction reference;2=Currency and amount;3=Value date;");
  XKDFreeQueueList(list);
}

TEST_F(FunctionsTest, MessageCountOfAFunction) {
  // For an unknown function the count keeps the caller's value, here 77, unlike the list pointer
  // of XKDGetTemplateList, which is reset to null.
  const struct {
    const char* function;
    int32_t rc;
    uint32_t count;
  } cases[] = {{"REPAIR", 0, 3},
               {"VERIFY", 0, 1},
               {"CREATE", 0, 0},
               {"NOSUCH", XKD_RC_UNKNOWN_FUNCTION, 77}};
  for (const auto& c : cases) {
    uint32_t count = 77;
    EXPECT_EQ(XKDQueryQueue(c.function, &count), c.rc) << c.function;
    EXPECT_EQ(count, c.count) << c.function;
  }
}

TEST_F(FunctionsTest, OperatorsAndQueues) {
  PSKEYOPERATOR ops = nullptr;
  ASSERT_EQ(XKDGetKeyOperators(&ops), 0);
  std::string text;
  for (PSKEYOPERATOR o = ops; o; o = o->next) text += std::string(o->op) + " ";
  EXPECT_EQ(text, "= <> < > <= >= ");
  XKDFreeKeyOperators(ops);

  PSQUEUENAME print = nullptr, move = nullptr;
  ASSERT_EQ(XKDQueryPrintQueues(&print), 0);
  ASSERT_EQ(XKDQueryMoveToQueues(&move), 0);
  ASSERT_NE(print, nullptr);
  ASSERT_NE(move, nullptr);
  EXPECT_STREQ(print->name, "PRINT1");
  EXPECT_STREQ(print->next->name, "LISTING");
  EXPECT_STREQ(move->name, "REPAIR");
  XKDFreePrintQueues(print);
  XKDFreeMoveToQueues(move);
}

TEST_F(FunctionsTest, TemplateListOfAFunction) {
  PSTEMPLATELISTENTRY list = nullptr;
  ASSERT_EQ(XKDGetTemplateList("CREATE", &list), 0);
  ASSERT_NE(list, nullptr);
  EXPECT_STREQ(list->templateId, "COVER");
  EXPECT_STREQ(list->next->templateId, "PAYEUR");
  EXPECT_STREQ(list->next->info, "Customer transfer in EUR");
  EXPECT_STREQ(list->next->origin, "SAMPBEBBXXX");
  EXPECT_STREQ(list->next->type, "103");
  XKDFreeTemplateList(list);

  list = reinterpret_cast<PSTEMPLATELISTENTRY>(this); // must be reset
  // A known function without templates answers XKD_RC_NONE, so a caller can tell it from a
  // function that does not exist.
  EXPECT_EQ(XKDGetTemplateList("OUTBOX", &list), XKD_RC_NONE);
  EXPECT_EQ(list, nullptr);
  EXPECT_EQ(XKDGetTemplateList("NOSUCH", &list), XKD_RC_UNKNOWN_FUNCTION);
}

// Chains that the caller allocates with malloc go back through the release calls.
TEST_F(FunctionsTest, ReleaseCallsTakeChainsBuiltWithMalloc) {
  PSQUEUENAME names = nullptr;
  PSKEYSEARCH keys = nullptr;
  for (int i = 0; i < 3; ++i) {
    // calloc zeroes the node, so fields not set here are null or zero when the release call walks
    // the chain. Each node goes in front of the previous one, and the first keeps a null next.
    auto* n = static_cast<PSQUEUENAME>(std::calloc(1, sizeof(SQUEUENAME)));
    n->next = names;
    names = n;
    auto* k = static_cast<PSKEYSEARCH>(std::calloc(1, sizeof(SKEYSEARCH)));
    k->next = keys;
    keys = k;
  }
  // The release call takes over all three nodes; freeing them here as well would be a double free.
  EXPECT_EQ(XKDFreeQueues(names), 0);
  EXPECT_EQ(XKDFreeKeySearchList(keys), 0);
  // A null chain is an empty one and succeeds.
  EXPECT_EQ(XKDFreeQueues(nullptr), 0);
  EXPECT_EQ(XKDFreeMsgList(nullptr), 0);
}

// Fixed fields that the caller filled to the last byte, without a terminator, are read only
// within their width.
TEST_F(FunctionsTest, UnterminatedFieldsAreReadWithinTheirWidth) {
  char function[9];
  std::memset(function, 'R', sizeof function);
  uint32_t count = 0;
  EXPECT_EQ(XKDQueryQueue(function, &count), XKD_RC_UNKNOWN_FUNCTION);
  SQUEUENAME name;
  std::memset(name.name, 'R', sizeof name.name);
  name.next = nullptr;
  SKEYSEARCH key;
  // This overwrites the next pointer as well, so next must be cleared afterwards or the chain
  // would lead to a wild address.
  std::memset(&key, 'Z', sizeof key);
  key.next = nullptr;
  char start[XKD_START_KEY_SIZE];
  std::memset(start, 1, sizeof start);
  char headers[XKD_HEADERS_SIZE];
  PSMSGLISTENTRY entries = nullptr;
  uint32_t found = 0;
  // The first call is refused for its function name; the second passes no name chain, so that it
  // gets as far as the search key.
  EXPECT_EQ(XKDMsgList(&name, nullptr, 1, 0, start, 5, &found, headers, &entries),
            XKD_RC_UNKNOWN_FUNCTION);
  EXPECT_EQ(XKDMsgList(nullptr, &key, 1, 0, start, 5, &found, headers, &entries),
            XKD_RC_INVALID_SEARCH);
  EXPECT_EQ(entries, nullptr);
}
