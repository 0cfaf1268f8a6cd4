// A store that goes bad while the server runs: the request that meets it fails with the store's
// code and the store's own reason, which the client shows; not a bare code.
#include "LocalStore.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <string>

using namespace kythosttest;

namespace {

class StoreGoneBadTest : public LocalStoreTest {};

TEST_F(StoreGoneBadTest, ARequestOnAStoreDamagedAfterTheStartCarriesTheStoresReason) {
  ASSERT_EQ(itemAt(parsedReply(run("GETMESSAGELIST (REPAIR) FIRST () 2 0")), {1}), "0");
  {
    // Another program takes the messages from under the server.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((serverDir() + "qorstore.db").c_str(), &other), SQLITE_OK);
    sqlite3_busy_timeout(other, 10000);
    const int dropped = sqlite3_exec(other, "DROP TABLE messages", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ASSERT_EQ(dropped, SQLITE_OK);
  }
  const std::string reply = run("GETMESSAGELIST (REPAIR) FIRST () 2 0");
  ASSERT_TRUE(clientReads("GETMESSAGELIST", reply)) << reply;
  const KytAPITree t = parsedReply(reply);
  EXPECT_EQ(itemAt(t, {1}), "130") << reply;
  EXPECT_NE(itemAt(t, {2}).find("no such table: messages"), std::string::npos) << reply;
}

} // namespace
