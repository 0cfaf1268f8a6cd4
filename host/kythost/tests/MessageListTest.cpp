// Message lists in portions over the seeded local store, the handles, and what the server program
// passes to and takes from the library's list call.
#include "FakeLibrary.h"
#include "LocalStore.h"

#include <kythost/ServerLibrary.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

using namespace kythosttest;

namespace {

class MessageListTest : public LocalStoreTest {};

const char* const kInvalid1 = "500 \"KYT0550E: The message list handle 1 is not valid.\"";

TEST_F(MessageListTest, PortionsContinueAndRelease) {
  std::string reply = run("GETMESSAGELIST (REPAIR) FIRST () 2 0");
  ASSERT_TRUE(clientReads("GETMESSAGELIST", reply));
  KytAPITree t = parsedReply(reply);
  EXPECT_EQ(itemAt(t, {1}), "0");
  EXPECT_EQ(itemAt(t, {2}), "1") << "the first handle";
  EXPECT_EQ(itemAt(t, {3}), "3") << "found count";
  EXPECT_EQ(itemAt(t, {4, 1}), "Type");
  EXPECT_EQ(itemAt(t, {4, 5}), "Origin");
  ASSERT_EQ(countAt(t, {5}), 2u);
  EXPECT_EQ(itemAt(t, {5, 1, 1}), "REPAIR");
  EXPECT_EQ(itemAt(t, {5, 1, 3, 2}), "REF0001");
  EXPECT_EQ(itemAt(t, {5, 1, 4, 2, 1}), "1") << "key items as id and value";
  EXPECT_EQ(itemAt(t, {5, 1, 4, 2, 2}), "REF0001");
  EXPECT_EQ(itemAt(t, {5, 1, 5}), "SAMPLE");
  EXPECT_EQ(itemAt(t, {5, 2, 3, 2}), "REF0002");

  reply = run("CONTINUEMESSAGELIST 1 2");
  ASSERT_TRUE(clientReads("CONTINUEMESSAGELIST", reply));
  t = parsedReply(reply);
  EXPECT_EQ(itemAt(t, {2}), "3") << "the found count of the opening request";
  ASSERT_EQ(countAt(t, {3}), 1u);
  EXPECT_EQ(itemAt(t, {3, 1, 3, 2}), "COV0001");
  EXPECT_EQ(run("CONTINUEMESSAGELIST 1 2"), "0 3 ()") << "past the end";

  EXPECT_EQ(run("RELEASEMESSAGELIST 1"), "0");
  EXPECT_EQ(run("RELEASEMESSAGELIST 1"), kInvalid1);
  EXPECT_EQ(run("CONTINUEMESSAGELIST 1 2"), kInvalid1);
  EXPECT_TRUE(clientReads("CONTINUEMESSAGELIST", run("CONTINUEMESSAGELIST 1 2")));
  EXPECT_EQ(run("RELEASEMESSAGELIST 99"),
            "500 \"KYT0550E: The message list handle 99 is not valid.\"");
}

TEST_F(MessageListTest, SelectionsAndSearches) {
  struct Case {
    const char* name;
    const char* request;
    const char* found;
    std::vector<std::string> references;
  };
  const Case cases[] = {
      {"from the last", "GETMESSAGELIST (REPAIR) LAST () 2 0", "3", {"COV0001", "REF0002"}},
      {"another word starts from the first",
       "GETMESSAGELIST (REPAIR) first () 5 0",
       "3",
       {"REF0001", "REF0002", "COV0001"}},
      {"two functions",
       "GETMESSAGELIST (REPAIR VERIFY) FIRST () 9 0",
       "4",
       {"REF0001", "REF0002", "COV0001", "REF0003"}},
      {"a key search",
       "GETMESSAGELIST (REPAIR) FIRST ((1 REF0002 = \"\" \"\")) 9 0",
       "1",
       {"REF0002"}},
      {"a wildcard search",
       "GETMESSAGELIST (REPAIR) FIRST ((1 REF* = ? *)) 9 0",
       "2",
       {"REF0001", "REF0002"}},
      {"a type search",
       "GETMESSAGELIST (REPAIR) FIRST ((0 202 = \"\" \"\")) 9 0",
       "1",
       {"COV0001"}},
  };
  for (const Case& c : cases) {
    std::string reply = run(c.request);
    ASSERT_TRUE(clientReads("GETMESSAGELIST", reply)) << c.name;
    KytAPITree t = parsedReply(reply);
    EXPECT_EQ(itemAt(t, {3}), c.found) << c.name;
    std::vector<std::string> references;
    for (std::size_t i = 1; i <= countAt(t, {5}); ++i)
      references.push_back(itemAt(t, {5, i, 3, 2}));
    EXPECT_EQ(references, c.references) << c.name;
  }
}

TEST_F(MessageListTest, LibraryRefusalCreatesNoHandle) {
  EXPECT_EQ(run("GETMESSAGELIST (NOSUCH) FIRST () 2 0"), "110 \"\"");
  EXPECT_EQ(run("GETMESSAGELIST (REPAIR) FIRST ((1 X ~~ \"\" \"\")) 2 0"), "119 \"\"");
  EXPECT_EQ(executor_->lastMessageListHandle(), 0u);
  EXPECT_EQ(executor_->messageListHandles().numberOfElements(), 0u);
  EXPECT_EQ(parsedReply(run("GETMESSAGELIST (REPAIR) FIRST () 1 0"))
                .nodeListC()
                .elementAtPosition(2)
                .nodeC()
                .std(),
            "1");
}

TEST_F(MessageListTest, HandlesWrapToOneAndSkipOpenOnes) {
  auto handleOf = [&](const std::string& reply) { return itemAt(parsedReply(reply), {2}); };
  EXPECT_EQ(handleOf(run("GETMESSAGELIST (REPAIR) FIRST () 1 0")), "1");
  EXPECT_EQ(handleOf(run("GETMESSAGELIST (REPAIR) FIRST () 1 0")), "2");
  executor_->setLastMessageListHandle(4294967294u);
  EXPECT_EQ(handleOf(run("GETMESSAGELIST (REPAIR) FIRST () 1 0")), "4294967295");
  EXPECT_EQ(handleOf(run("GETMESSAGELIST (REPAIR) FIRST () 1 0")), "3")
      << "after the largest: 1 and 2 are open";
  // Handles above the signed range are read whole.
  std::string reply = run("CONTINUEMESSAGELIST 4294967295 5");
  EXPECT_EQ(itemAt(parsedReply(reply), {1}), "0") << reply;
  EXPECT_EQ(run("RELEASEMESSAGELIST 4294967295"), "0");
  EXPECT_EQ(run("RELEASEMESSAGELIST 4294967296"),
            "500 \"KYT0550E: The message list handle 0 is not valid.\"");
}

// A list call that records what it was given and returns a portion with the edge cases of entries.
struct ListCall {
  std::vector<std::string> functions;
  std::vector<std::string> keyValues;
  std::vector<int> keyIds;
  uint16_t mode = 0, sort = 0;
  std::string startKey;
  int32_t maximum = 0;
  int32_t rc = 0;
  int calls = 0, freedEntries = 0;
};
ListCall& listCall() {
  static ListCall c;
  return c;
}

int32_t recordingList(PSQUEUENAME functions, PSKEYSEARCH keys, uint16_t mode, uint16_t sort,
                      char* startKey, int32_t maximum, uint32_t* found, char* headers,
                      PSMSGLISTENTRY* entries) {
  ListCall& c = listCall();
  ++c.calls;
  for (PSQUEUENAME f = functions; f; f = f->next) c.functions.emplace_back(f->name);
  for (PSKEYSEARCH k = keys; k; k = k->next) {
    c.keyIds.push_back(k->keyId);
    c.keyValues.emplace_back(k->value);
  }
  c.mode = mode;
  c.sort = sort;
  c.startKey = startKey;
  c.maximum = maximum;
  if (c.rc) return c.rc;
  *found = 7;
  std::memset(headers, 0, XKD_HEADERS_SIZE);
  std::strcpy(headers, "One");
  std::strcpy(headers + 2 * XKD_HEADER_SIZE, "Three");
  auto* e = static_cast<PSMSGLISTENTRY>(std::calloc(1, sizeof(SMSGLISTENTRY)));
  std::strcpy(e->function, "REPAIR");
  std::strcpy(e->messageId, "M1");
  std::strcpy(e->info[0], "i1");
  std::strcpy(e->lastUser, "U1");
  const struct {
    uint16_t id;
    const char* value;
  } values[] = {{1, "first"}, {7, "seven"}, {1, "second"}, {0, "MT103"}};
  PSKEYVALUE* tail = &e->keys;
  for (const auto& v : values) {
    auto* k = static_cast<PSKEYVALUE>(std::calloc(1, sizeof(SKEYVALUE)));
    k->keyId = v.id;
    std::strcpy(k->value, v.value);
    *tail = k;
    tail = &k->next;
  }
  *entries = e;
  std::strcpy(startKey, "NEXT");
  return 0;
}

int32_t freeEntries(PSMSGLISTENTRY list) {
  while (list) {
    PSMSGLISTENTRY next = list->next;
    for (PSKEYVALUE k = list->keys; k;) {
      PSKEYVALUE n = k->next;
      std::free(k);
      k = n;
    }
    std::free(list);
    list = next;
    ++listCall().freedEntries;
  }
  return 0;
}

class ListCallTest : public ::testing::Test {
protected:
  void SetUp() override {
    listCall() = ListCall();
    kythost::ServerLibrary l = kythost::serverLibrary();
    l.msgList = recordingList;
    l.freeMsgList = freeEntries;
    kythost::setServerLibrary(l);
  }
  std::string run(const std::string& request) {
    return x.executeRequest(HString(request), "test").std();
  }
  FakeLibraryScope library;
  KytAPIServerComm x;
};

TEST_F(ListCallTest, WhatTheLibraryIsGivenAndHowItsPortionIsTold) {
  std::string reply =
      run("GETMESSAGELIST (ABCDEFGHIJ REPAIR) FIRST ((7 value = \"\" \"\") (0 MT103XYZ = ? *) "
          "(2 12345678901234567890 > \"\" \"\")) 25 3");
  ASSERT_TRUE(clientReads("GETMESSAGELIST", reply));
  EXPECT_EQ(reply,
            "0 1 7 (One ? Three ? ?) ((REPAIR M1 (i1 \" \" \" \" \" \" \" \") ((1 first) (7 \"\") "
            "(0 MT103)) U1))");
  ListCall& c = listCall();
  EXPECT_EQ(c.functions, (std::vector<std::string>{"REPAIR", "ABCDEFGH"}))
      << "cut to 8, chain in reverse order";
  EXPECT_EQ(c.keyValues.size(), 3u);
  for (std::size_t i = 0; i < c.keyIds.size(); ++i) {
    const char* expected = c.keyIds[i] == 7 ? "" : c.keyIds[i] == 0 ? "MT103X" : "1234567890123456";
    EXPECT_EQ(c.keyValues[i], expected) << "key id " << c.keyIds[i];
  }
  EXPECT_EQ(c.mode, 1);
  EXPECT_EQ(c.sort, 3);
  EXPECT_EQ(c.maximum, 25);
  EXPECT_EQ(c.startKey, std::string(42, '\x01'));
  EXPECT_EQ(c.freedEntries, 1);
  const KytAPIMessageListHandleEntry* entry = x.messageListHandles().locate(1);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->nextKey().std(), "NEXT");
  EXPECT_EQ(entry->delivered(), 7u);
  EXPECT_EQ(entry->functionList().numberOfElements(), 2u);
  EXPECT_TRUE(entry->functionList().contains(HString("ABCDEFGHIJ")))
      << "the list keeps the whole id";

  // The continuation passes the whole selection again, from where the last portion ended.
  listCall() = ListCall();
  reply = run("CONTINUEMESSAGELIST 1 4");
  ASSERT_TRUE(clientReads("CONTINUEMESSAGELIST", reply));
  EXPECT_EQ(reply.substr(0, 4), "0 7 ");
  EXPECT_EQ(listCall().functions.size(), 2u);
  EXPECT_EQ(listCall().keyIds.size(), 3u);
  EXPECT_EQ(listCall().startKey, "NEXT");
  EXPECT_EQ(listCall().maximum, 4);
  EXPECT_EQ(listCall().sort, 3);

  // A refused continuation leaves the entry as it was.
  listCall() = ListCall();
  listCall().rc = 130;
  EXPECT_EQ(run("CONTINUEMESSAGELIST 1 4"), "130 \"\"");
  EXPECT_EQ(x.messageListHandles().locate(1)->nextKey().std(), "NEXT");
}

TEST_F(ListCallTest, SelectionWordsGiveModeAndStartKey) {
  const struct {
    const char* word;
    uint16_t mode;
    std::string startKey;
  } cases[] = {
      {"FIRST", 1, std::string(42, '\x01')}, {"LAST", 0, std::string(42, '\xFF')}, {"Last", 5, ""}};
  for (const auto& c : cases) {
    listCall() = ListCall();
    run(std::string("GETMESSAGELIST () ") + c.word + " () 1 0");
    EXPECT_EQ(listCall().mode, c.mode) << c.word;
    EXPECT_EQ(listCall().startKey, c.startKey) << c.word;
    EXPECT_TRUE(listCall().functions.empty());
  }
}

TEST(MessageListHandleEntryTest, FieldsCopiesAndText) {
  KytAPIMessageListHandleEntry e;
  EXPECT_EQ(e.handle(), 0u);
  EXPECT_EQ(e.nextKey().std(), "0");
  EXPECT_EQ(e.mode(), 1);
  KytAPIItemList functions;
  functions.add(HString("REPAIR"));
  e.setHandle(5).setNextKey("P1").setMode(0).setSort(2).setDelivered(9).setFunctionList(functions);
  KytAPIMessageListHandleEntry copy;
  copy = e;
  EXPECT_EQ(copy.handle(), 5u);
  EXPECT_EQ(key(copy), 5u);
  EXPECT_TRUE(copy == e);
  EXPECT_EQ(copy.print().std(), "(5 P1 LAST 2 9 " + functions.print().std() + " " +
                                    copy.keyList().print().std() + " " + copy.list().print().std() +
                                    ")");
  KytAPIMessageListHandleList list;
  EXPECT_TRUE(list.add(copy));
  EXPECT_FALSE(list.add(copy));
  EXPECT_EQ(list.print().std(), "(" + copy.print().std() + ")");
}

} // namespace
