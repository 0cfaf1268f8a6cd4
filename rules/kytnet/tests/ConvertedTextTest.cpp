// Stored separators and literals in the characters they stand for, and the thread's decoded
// texts, which must never hand out the decoding of a text that is no longer there.
#include "../NetLoading.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ConvertedTextTest, EscapesStandForTheirCharacters) {
  const struct {
    const char* name;
    const char* stored;
    const char* decoded;
  } cases[] = {
      {"empty", "", ""},
      {"no escape", ":20:", ":20:"},
      {"line end", "\\x0D\\x0A", "\r\n"},
      {"escape between text", ":\\x2F:", ":/:"},
      {"lower-case digits", "\\x2f", "/"},
      {"backslash without x", "\\O:", "\\O:"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Twice: the second is answered from the thread's decoded texts.
    for (int round = 0; round < 2; ++round) {
      EXPECT_EQ(kytnet::converted(std::string_view(c.stored)), HString(c.decoded));
      EXPECT_EQ(kytnet::converted(HString(c.stored)), HString(c.decoded));
      std::string scratch;
      EXPECT_EQ(kytnet::convertedView(c.stored, scratch), std::string_view(c.decoded));
    }
  }
}

TEST(ConvertedTextTest, ATextChangedInPlaceIsDecodedAfresh) {
  // Rules loaded again may hold another separator where the last one lay.
  std::string stored = "\\x41\\x42";
  EXPECT_EQ(kytnet::converted(std::string_view(stored)), HString("AB"));
  const char* const where = stored.data();
  stored.replace(0, stored.size(), "\\x43\\x44");
  ASSERT_EQ(stored.data(), where);
  EXPECT_EQ(kytnet::converted(std::string_view(stored)), HString("CD"));
  std::string scratch;
  EXPECT_EQ(kytnet::convertedView(stored, scratch), "CD");
  // Shorter, at the same place.
  stored.replace(0, stored.size(), "\\x45");
  EXPECT_EQ(kytnet::converted(std::string_view(stored)), HString("E"));
}

} // namespace
