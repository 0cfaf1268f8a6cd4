// The message-OK word in the related data: an old word replaced with the following elements
// kept, a new marker behind the message identifier's element, tags inside values left alone,
// and related data or words that would give the host damaged elements refused.
#include <kytdesk/KytCMessageOk.h>

#include <halden/HException.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// Ends each element of the related data. As a std::string it joins the literals with +, and no hex
// digit that follows can be drawn into the escape.
const std::string ff = "\xFF";

// A tag counts only at the start of the data or right behind a separator. With :ZANTO:rel,
// :MID:MSG0001 and :PRT:0 there is no marker, so :MOK:OK goes in between the second and the third.
// Where a marker exists, only its value changes and it keeps its place, before or after the
// identifier.
TEST(MessageOk, TheWordReplacesTheOldOneOrFollowsTheMessageIdentifier) {
  const struct {
    const char* what;
    std::string related, word, expected;
  } cases[] = {
      {"old word replaced", ":ZANTO:rel" + ff + ":MOK:EDIT" + ff + ":CMT:x" + ff, "OK",
       ":ZANTO:rel" + ff + ":MOK:OK" + ff + ":CMT:x" + ff},
      {"empty old word", ":MOK:" + ff + ":MID:M1" + ff, "YES", ":MOK:YES" + ff + ":MID:M1" + ff},
      {"inserted after the identifier", ":ZANTO:rel" + ff + ":MID:MSG0001" + ff + ":PRT:0" + ff, "OK",
       ":ZANTO:rel" + ff + ":MID:MSG0001" + ff + ":MOK:OK" + ff + ":PRT:0" + ff},
      {"identifier last", ":MID:MSG0001" + ff, "INCOMPLT", ":MID:MSG0001" + ff + ":MOK:INCOMPLT" + ff},
      {"empty word", ":MID:M" + ff, "", ":MID:M" + ff + ":MOK:" + ff},
      {"a tag inside a value is no element", ":CMT:see :MOK:NO here" + ff + ":MID:M" + ff, "OK",
       ":CMT:see :MOK:NO here" + ff + ":MID:M" + ff + ":MOK:OK" + ff},
      {"the marker counts before the identifier", ":MID:M" + ff + ":MOK:NO" + ff, "FAILED",
       ":MID:M" + ff + ":MOK:FAILED" + ff},
  };
  for (const auto& c : cases)
    EXPECT_EQ(KytCMessageOk::write(HString(c.related), HString(c.word)).std(), c.expected) << c.what;
}

// Each row has to end in an exception, not in altered data. The first has neither a marker to
// replace nor an identifier to insert behind; in the sixth the separator inside the word would end
// the marker early and make :MID:OTHER an element of its own.
TEST(MessageOk, DamagedRelatedDataAndWordsWithTheSeparatorAreRefused) {
  const struct {
    const char* what;
    std::string related, word;
  } cases[] = {
      {"neither tag", ":ZANTO:rel" + ff + ":PRT:0" + ff, "OK"},
      {"empty related data", "", "OK"},
      {"tags only inside values", ":CMT:x:MID:M" + ff + ":CMT::MOK:" + ff, "OK"},
      {"marker without its separator", ":MID:M" + ff + ":MOK:EDIT", "OK"},
      {"identifier without its separator", ":ZANTO:rel" + ff + ":MID:M", "OK"},
      {"a word that would add an element", ":MID:M" + ff, "OK" + ff + ":MID:OTHER"},
      {"a word of the separator alone", ":MOK:" + ff, ff},
  };
  for (const auto& c : cases) {
    try {
      KytCMessageOk::write(HString(c.related), HString(c.word));
      // Reached only when write returns. ADD_FAILURE records without throwing, so the remaining
      // rows still run.
      ADD_FAILURE() << c.what << ": not refused";
    } catch (const HException& refused) {
      EXPECT_NE(std::string(refused.text()).find("1518"), std::string::npos) << c.what << ": " << refused.text();
    }
  }
}

} // namespace
