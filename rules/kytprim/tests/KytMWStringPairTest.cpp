// The string pair part: announce-on-change attributes, assignment through the setters, copies
// without a connection list, the ready event, and the silent alarm.
#include <kytprim/KytMWStringPair.h>
#include <kytprim/WAlarm.h>

#include <loomkit/HObserver.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Keeps the id of each event in order of arrival, so a test can check how many events came, which
// ones and in what sequence. The notifiers are held as plain addresses and are not owned.
class RecordingObserver : public HObserver {
public:
  HObserver& dispatchNotificationEvent(const HNotificationEvent& event) override {
    ids.push_back(event.notificationId());
    notifiers.push_back(&event.notifier());
    return *this;
  }
  std::vector<HNotificationId> ids;
  std::vector<HStandardNotifier*> notifiers;
};

class StringPairTest : public ::testing::Test {
protected:
  StringPairTest() {
    pair_.addObserver(observer_);
    // Attribute changes are announced only after this call, which itself sends the ready event.
    // The ids are emptied afterwards, so a test starts with no recorded id.
    pair_.initializePart();
    observer_.ids.clear();
  }
  KytMWStringPair pair_;
  RecordingObserver observer_;
};

TEST_F(StringPairTest, SetterAnnouncesOnlyAChange) {
  // A new pair already has empty texts, so setting an empty one is no change. Of the four calls
  // here only the first "EUR" and "Euro" are announced.
  pair_.setString1("");
  EXPECT_TRUE(observer_.ids.empty());
  pair_.setString1("EUR");
  pair_.setString1("EUR");
  pair_.setString2("Euro");
  ASSERT_EQ(observer_.ids.size(), 2u);
  EXPECT_EQ(observer_.ids[0], KytMWStringPair::string1Id);
  EXPECT_EQ(observer_.ids[1], KytMWStringPair::string2Id);
  EXPECT_EQ(observer_.notifiers[0], &pair_);
  EXPECT_EQ(pair_.string1(), HString("EUR"));
  EXPECT_EQ(pair_.string2(), HString("Euro"));
}

TEST_F(StringPairTest, AssignmentAnnouncesEachChangedAttributeInOrder) {
  KytMWStringPair other;
  other.setString1("USD").setString2("US dollar");
  pair_ = other;
  ASSERT_EQ(observer_.ids.size(), 2u);
  EXPECT_EQ(observer_.ids[0], KytMWStringPair::string1Id);
  EXPECT_EQ(observer_.ids[1], KytMWStringPair::string2Id);

  observer_.ids.clear();
  // Both texts now agree with those of the source, so the same assignment again finds nothing to
  // announce.
  pair_ = other;
  EXPECT_TRUE(observer_.ids.empty());
}

TEST_F(StringPairTest, ReadyIsSentOncePerInitialize) {
  // The call in the fixture's constructor is no longer in the list, so the two ids expected come
  // from these two calls: a repeated call sends the event again.
  pair_.initializePart();
  pair_.initializePart();
  ASSERT_EQ(observer_.ids.size(), 2u);
  EXPECT_EQ(observer_.ids[0], KytMWStringPair::readyId);
  EXPECT_EQ(observer_.ids[1], KytMWStringPair::readyId);
}

TEST(StringPairCopyTest, CopyHoldsTheTextsAndWorksWithoutConnectionList) {
  KytMWStringPair original;
  original.setString1("CHF").setString2("Swiss franc");
  // The copy is on the heap so that it can be destroyed while the original and the observer still
  // exist; the last check then reads the original after the copy is gone.
  auto* copy = new KytMWStringPair(original);
  EXPECT_EQ(copy->string1(), HString("CHF"));
  EXPECT_EQ(copy->string2(), HString("Swiss franc"));
  RecordingObserver observer;
  copy->addObserver(observer);
  copy->initializePart();
  copy->setString1("GBP");
  ASSERT_EQ(observer.ids.size(), 2u);
  EXPECT_EQ(observer.ids[0], KytMWStringPair::readyId);
  delete copy;
  EXPECT_EQ(original.string1(), HString("CHF"));
}

TEST(StringPairCopyTest, NothingIsAnnouncedBeforeInitialize) {
  KytMWStringPair pair;
  RecordingObserver observer;
  pair.addObserver(observer);
  pair.setString1("X");
  EXPECT_TRUE(observer.ids.empty());
  // Compared by their characters, so renaming an id breaks this test. The text of the ready id
  // ends in "Id", unlike the other two.
  EXPECT_STREQ(KytMWStringPair::string1Id, "KytMWStringPair::string1");
  EXPECT_STREQ(KytMWStringPair::string2Id, "KytMWStringPair::string2");
  EXPECT_STREQ(KytMWStringPair::readyId, "KytMWStringPair::readyId");
}

TEST(WAlarmTest, CanBeCalledRepeatedly) {
  // There is no result to look at; the test passes when all three calls return.
  for (int i = 0; i < 3; ++i) WAlarm();
}

} // namespace
