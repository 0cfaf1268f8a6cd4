// A request that meets a store gone bad after the start: the box says the store is damaged and
// gives the server's reason whole, as the start-up's box does, instead of a bare return code; one
// that meets a store in use by another program says that instead.
#include <kytsvc/KytCMessageBox.h>

#include <kytcore/KytAPIException.h>

#include <testkit/RecordingCatalogue.h>
#include <testkit/WindowTest.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Message = testkit::RecordingCatalogue::Message;

TEST(MessageBoxStoreTest, ARequestOnADamagedStoreShowsTheStoresReason) {
  testkit::RecordingCatalogue catalogue{{{"kytcmsg", {1201, 1234, 1254, 1256}}}};
  KytCMessageBox box{nullptr};
  const std::string reason = "database disk image is malformed (step of SELECT function FROM messages)";
  const KytAPIException e("failed", 87, HException::recoverable, 130, HString(reason));
  const auto m = testkit::RecordingCatalogue::decode(box.transformExceptionText(e).std());
  ASSERT_TRUE(m);
  EXPECT_EQ(m->number, 1254);
  ASSERT_FALSE(m->inserts.empty());
  EXPECT_EQ(m->inserts[0], reason);
  EXPECT_EQ(box.helpId(), 21254u);
}

// A store that another program holds is not called damaged: its own text, to try again.
TEST(MessageBoxStoreTest, ARequestOnAStoreInUseSaysSoAndGivesTheStoresReason) {
  testkit::RecordingCatalogue catalogue{{{"kytcmsg", {1201, 1234, 1254, 1256}}}};
  KytCMessageBox box{nullptr};
  const std::string reason =
      "/k/server/qorstore.db is in use by another process (process 42); nothing was changed";
  const KytAPIException e("failed", 87, HException::recoverable, 134, HString(reason));
  const auto m = testkit::RecordingCatalogue::decode(box.transformExceptionText(e).std());
  ASSERT_TRUE(m);
  EXPECT_EQ(m->number, 1256);
  ASSERT_FALSE(m->inserts.empty());
  EXPECT_EQ(m->inserts[0], reason);
  EXPECT_EQ(box.helpId(), 21256u);
}

} // namespace
