// The destination part: its switches start off and are independent, a value it holds already is
// not announced, and equality goes by node and application alone.
#include <kytdesk/KytCServerDescription.h>

#include <testkit/RecordingObserver.h>

#include <gtest/gtest.h>

// Two switches are turned on one after the other, and the first stays on: the kinds of
// communication do not exclude one another, and the one not named stays off.
TEST(ServerDescription, StartsEmptyAndTheSwitchesAreIndependent) {
  KytCServerDescription d;
  EXPECT_FALSE(d.isCommunicationTCPIP());
  EXPECT_FALSE(d.isCommunicationCPIC());
  EXPECT_FALSE(d.isCommunicationLOCAL());
  EXPECT_FALSE(d.isConversationSecurityPrompt());
  EXPECT_TRUE(d.nickName().isEmpty());
  d.enableCommunicationTCPIP();
  d.enableCommunicationLOCAL();
  EXPECT_TRUE(d.isCommunicationTCPIP());
  EXPECT_TRUE(d.isCommunicationLOCAL());
  EXPECT_FALSE(d.isCommunicationCPIC());
}

// Nickname, description and a switch differ, yet the two are equal until the application changes.
// A copy takes over the nickname and description too, but gets an instance number of its own.
TEST(ServerDescription, EqualByNodeAndApplicationOnly) {
  KytCServerDescription a, b;
  a.setNode("HOST1").setApplication("APP1").setNickName("ONE").setDescription("first");
  b.setNode("HOST1").setApplication("APP1").setNickName("TWO").setDescription("second");
  b.enableCommunicationTCPIP();
  EXPECT_TRUE(a == b);
  b.setApplication("APP2");
  EXPECT_FALSE(a == b);
  KytCServerDescription copy(a);
  EXPECT_TRUE(copy == a);
  EXPECT_EQ(copy.nickName().std(), "ONE");
  EXPECT_EQ(copy.description().std(), "first");
  EXPECT_NE(copy.instanceNumber(), a.instanceNumber());
}

// Five calls give two announcements: the repeated nickname, the prompt set to the false it already
// has and the repeated CPIC switch are silent. The comparison fixes the order as well.
TEST(ServerDescription, AnnouncesChangesOnly) {
  KytCServerDescription d;
  testkit::RecordingObserver seen;
  d.addObserver(seen);
  d.enableNotification();
  d.setNickName("LOCAL");
  d.setNickName("LOCAL");
  d.enableConversationSecurityPrompt(false);
  d.enableCommunicationCPIC();
  d.enableCommunicationCPIC();
  EXPECT_EQ(seen.ids, (std::vector<std::string>{KytCServerDescription::nickNameId.text(),
                                                   KytCServerDescription::communicationCPICId.text()}));
}
