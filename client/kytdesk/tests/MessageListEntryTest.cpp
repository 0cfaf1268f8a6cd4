// The function window's entry of one message: its flags, key values and state icon.
#include <kytdesk/KytCMessageListEntry.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Keeps the id of each notification it receives as text, in order of arrival, so that one
// comparison checks which events came, how often and in what order.
class Heard : public HObserver {
public:
  HObserver& dispatchNotificationEvent(const HNotificationEvent& event) override {
    ids.push_back(event.notificationId().text());
    return *this;
  }
  std::vector<std::string> ids;
};

TEST(MessageListEntry, TheStateIconFollowsInUseAndSequentialOperation) {
  KytCMessageListEntry entry(KytAPIMessageListEntry("REPAIR", "M1"));
  EXPECT_FALSE(entry.isHidden());
  EXPECT_FALSE(entry.isInUse());
  EXPECT_FALSE(entry.isSequentialOperationAllowed());
  // The rows run on one entry, so each starts from the flags the row before left, and both setters
  // get an explicit value. In use alone gives 605; adding sequential operation turns that into
  // 603.
  struct Case {
    bool inUse;
    bool sequential;
    unsigned long icon;
  } cases[] = {{false, false, 606}, {true, false, 605}, {true, true, 603}, {false, true, 604}};
  for (const Case& c : cases) {
    entry.enableInUse(c.inUse).enableSequentialOperationAllowed(c.sequential);
    EXPECT_EQ(entry.iconNumber(), c.icon) << c.inUse << c.sequential;
    EXPECT_TRUE(entry.icon().isValid()) << c.icon;
  }
}

TEST(MessageListEntry, ASetterAnnouncesOnlyAChange) {
  KytCMessageListEntry entry(KytAPIMessageListEntry("REPAIR", "M1"));
  Heard heard;
  entry.initializePart();
  // Added after initializePart, so nothing that call may announce ends up in ids.
  entry.addObserver(heard);
  // The repeated EUR is no change and stays silent. Key 6 is ignored: no notification comes, and
  // reading it back gives an empty text.
  entry.setKeyValueInfo(2, "EUR").setKeyValueInfo(2, "EUR").setKeyValueInfo(6, "none");
  entry.enableHidden().enableHidden();
  EXPECT_EQ(heard.ids, (std::vector<std::string>{KytCMessageListEntry::KeyValue2InfoId.text(),
                                                  KytCMessageListEntry::HiddenId.text()}));
  EXPECT_EQ(entry.KeyValue2Info(), "EUR");
  EXPECT_EQ(entry.keyValueInfo(6), "");
  // heard is declared after entry and so destroyed first; removing it here keeps entry from
  // holding an observer that is gone.
  entry.removeObserver(heard);
}

TEST(MessageListEntry, ACopyKeepsTheValuesButNotHiddenOrInUse) {
  KytCMessageListEntry entry(KytAPIMessageListEntry("REPAIR", "M1"));
  entry.setKeyValueInfo(1, "REF1").enableSequentialOperationAllowed().enableHidden().enableInUse();
  KytCMessageListEntry copy(entry);
  EXPECT_NE(copy.instanceNumber(), entry.instanceNumber());
  EXPECT_EQ(copy.KeyValue1Info(), "REF1");
  EXPECT_TRUE(copy.isSequentialOperationAllowed());
  EXPECT_FALSE(copy.isHidden());
  EXPECT_FALSE(copy.isInUse());
  EXPECT_EQ(copy.messageId(), "M1");
}

} // namespace
