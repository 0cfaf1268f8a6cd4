// Notification identifiers compare by their texts, wherever the text is stored: a library may
// raise an identifier from its own copy of another library's text.
#include <loomkit/HNotificationEvent.h>

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

const char* const valueId = "Sample::value";
const char* const readyId = "Sample::readyId";

TEST(NotificationId, EqualTextsAreEqualWhereverTheyAreStored) {
  // A copy made at run time cannot share the constant's address.
  const std::string copy(valueId);
  ASSERT_NE(copy.c_str(), valueId);

  const HNotificationId id = valueId;
  EXPECT_TRUE(id == HNotificationId(copy.c_str()));
  EXPECT_TRUE(HNotificationId(copy.c_str()) == id);
  EXPECT_FALSE(id != HNotificationId(copy.c_str()));
  EXPECT_TRUE(id == valueId);
  EXPECT_TRUE(valueId == id);
}

TEST(NotificationId, CasesOfEquality) {
  const std::string copy(valueId);
  const std::string longer = std::string(valueId) + "X";
  const std::string shorter = std::string(valueId).substr(0, 6);
  struct Case {
    const char* name;
    HNotificationId a;
    HNotificationId b;
    bool equal;
  };
  const Case cases[] = {
      {"same address", valueId, valueId, true},
      {"same text elsewhere", valueId, copy.c_str(), true},
      {"different texts", valueId, readyId, false},
      {"one text the other's prefix", valueId, shorter.c_str(), false},
      {"one text longer", valueId, longer.c_str(), false},
      {"text against an empty text", valueId, "", false},
      {"null against a text", nullptr, valueId, false},
      {"null against an empty text", nullptr, "", false},
      {"default against null", HNotificationId(), nullptr, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.a == c.b, c.equal) << c.name;
    EXPECT_EQ(c.b == c.a, c.equal) << c.name << " (reversed)";
    EXPECT_EQ(c.a != c.b, !c.equal) << c.name;
  }
}

TEST(NotificationId, NullIsFalseAndTextIsKept) {
  EXPECT_FALSE(HNotificationId());
  EXPECT_FALSE(HNotificationId(nullptr));
  EXPECT_TRUE(HNotificationId(""));
  const HNotificationId id = valueId;
  EXPECT_TRUE(id);
  EXPECT_EQ(id.text(), valueId);
}

TEST(NotificationId, IsAPointerInSizeAndComparesWithBareTexts) {
  static constexpr HNotificationId a = "Sample::constant";
  // Two literals' addresses are no constant to every compiler, so these compare at run time.
  EXPECT_TRUE(a == "Sample::constant");
  EXPECT_TRUE(a != "Sample::other");
  static_assert(HNotificationId() != a);
  static_assert(sizeof(HNotificationId) == sizeof(const char*));
  SUCCEED();
}

TEST(NotificationId, PrintsItsText) {
  std::ostringstream out;
  out << HNotificationId(valueId) << ' ' << HNotificationId();
  EXPECT_EQ(out.str(), "Sample::value (null)");
}

} // namespace
