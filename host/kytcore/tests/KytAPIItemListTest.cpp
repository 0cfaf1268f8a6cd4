// Item list: dump and extract in the request/reply language.
#include "ItemListTexts.h"

#include <kytcore/KytAPIException.h>
#include <kytcore/KytAPIItemList.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kytcore_test::items;
using kytcore_test::Strings;
using kytcore_test::texts;

TEST(KytAPIItemList, DumpForms) {
  EXPECT_EQ(items({}).dump(), "()");
  EXPECT_EQ(items({"B", "A"}).dump(), "(A B)");
  const KytAPIItemList blank = items({"A B", ""});
  EXPECT_EQ(blank.print(), "(\"\" A_B)");
  EXPECT_EQ(blank.dump(), "(\"\" \"A B\")") << "dump keeps blanks and quotes";
}

TEST(KytAPIItemList, ExtractRoundTripsAndJoins) {
  const KytAPIItemList source = items({"A", "B C", "", "q\"uote", "(p)", "\xFF\x01", "ROOT"});
  KytAPIItemList target = items({"A", "Z"});
  EXPECT_EQ(target.extract(source.dump()), 1);
  EXPECT_EQ(texts(target), (Strings{"", "(p)", "A", "B C", "ROOT", "Z", "q\"uote", "\xFF\x01"}));
}

TEST(KytAPIItemList, ExtractShapes) {
  struct Case {
    const char* text;
    int result;
    Strings after;
  } cases[] = {
      {"()", 1, {"OLD"}},       {"(a b) further items", 1, {"OLD", "a", "b"}},
      {"word (a)", 0, {"OLD"}}, {"", 0, {"OLD"}},
      {"((a))", 0, {"OLD"}},
  };
  for (const Case& c : cases) {
    KytAPIItemList list = items({"OLD"});
    EXPECT_EQ(list.extract(c.text), c.result) << c.text;
    EXPECT_EQ(texts(list), c.after) << c.text;
  }
  KytAPIItemList list = items({"OLD"});
  EXPECT_THROW(list.extract("(a"), KytAPIParseError);
  EXPECT_EQ(texts(list), Strings{"OLD"});
}

} // namespace
