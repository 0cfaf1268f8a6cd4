// The message-type catalogue: print forms, orders, and the extract from reply text.
#include "KytAPIValuePartTestSupport.h"

#include <kytcore/KytAPIException.h>
#include <kytcore/KytAPILog.h>
#include <kytcore/KytAPIMsgTypeAppEntry.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

KytAPIItemList items(std::initializer_list<const char*> texts) {
  KytAPIItemList list;
  for (const char* text : texts) list.add(HString(text));
  return list;
}

KytAPIListOfMsgTypeAppEntries catalogue(const char* text) {
  KytAPIListOfMsgTypeAppEntries list;
  EXPECT_EQ(list.extract(text), 1) << text;
  return list;
}

TEST(KytAPIMsgTypeAppEntry, PrintForm) {
  KytAPIMsgTypeCatEntry x1;
  x1.setCategory("X1").setTypes(items({"T2", "T1"}));
  KytAPIMsgTypeCatEntry y2;
  y2.setCategory("Y2").setTypes(items({"T3"}));
  KytAPIListOfMsgTypeCatEntries categories;
  categories.add(y2);
  categories.add(x1);
  KytAPIMsgTypeAppEntry app;
  app.setApplication("A").setCategories(categories);
  KytAPIListOfMsgTypeAppEntries list;
  list.add(app);
  KytAPIMsgTypeAppEntry blank;
  blank.setApplication("A B");
  const std::pair<HString, const char*> cases[] = {
      {app.print(), "(A ((X1 (T1 T2)) (Y2 (T3))))"},
      {list.print(), "((A ((X1 (T1 T2)) (Y2 (T3)))))"},
      {blank.print(), "(A_B ())"},
      {KytAPIMsgTypeAppEntry().print(), "(\"\" ())"},
      {KytAPIListOfMsgTypeAppEntries().print(), "()"},
  };
  for (const auto& [printed, expected] : cases) EXPECT_EQ(printed, expected);
}

TEST(KytAPIMsgTypeAppEntry, SetCategoriesAlwaysAnnounces) {
  KytAPIMsgTypeAppEntry app;
  app.initializePart();
  KytAPIValueRecorder recorder(app);
  app.setApplication("");
  app.setCategories({});
  app.setCategories({});
  app.setApplication("A");
  EXPECT_EQ(recorder.ids,
            (Strings{"KytAPIMsgTypeAppEntry::categories", "KytAPIMsgTypeAppEntry::categories",
                     "KytAPIMsgTypeAppEntry::application"}));
}

TEST(KytAPIListOfMsgTypeAppEntries, ExtractBuildsTheCatalogue) {
  struct Case {
    const char* text;
    const char* printed;
  } cases[] = {
      {"( ( A ( ( X1 ( T2 T1 ) ) ( Y2 ( T3 ) ) ) ) )", "((A ((X1 (T1 T2)) (Y2 (T3)))))"},
      {"( )", "()"},
      {"((b ((c (t)))) (B ((c (t)))) (a ((c (t)))))",
       "((B ((c (t)))) (a ((c (t)))) (b ((c (t)))))"},
      {"((A ((X1 (T1)))) (A ((X2 (T2)))))", "((A ((X1 (T1)))))"},
      {"((A ((X (T1)) (X (T2)))))", "((A ((X (T1)))))"},
      {"((A ((X (T1 T1 T0)))))", "((A ((X (T0 T1)))))"},
      {"((A ((X (T) extra)) extra)) trailing items", "((A ((X (T)))))"},
      {"((\"App one\" ((\"\" (\"T 1\")))))", "((App_one ((\"\" (T_1)))))"},
      {"((Z ((c (t)))) (\"\" ((c (t)))))", "((\"\" ((c (t)))) (Z ((c (t)))))"},
  };
  for (const Case& c : cases) EXPECT_EQ(catalogue(c.text).print(), c.printed) << c.text;
}

TEST(KytAPIListOfMsgTypeAppEntries, MismatchLeavesTheListAlone) {
  const char* const refused[] = {
      "", "   ", "((A))", "((A ()))", "((A word))", "((A ((X))))", "((A ((X ()))))", "word",
  };
  KytAPIListOfMsgTypeAppEntries list = catalogue("((A ((X (T)))))");
  for (const char* text : refused) {
    EXPECT_EQ(list.extract(text), 0) << text;
    EXPECT_EQ(list.print(), "((A ((X (T)))))") << text;
  }
  EXPECT_EQ(list.extract("()"), 1);
  EXPECT_TRUE(list.isEmpty());
}

TEST(KytAPIListOfMsgTypeAppEntries, ParseErrorPassesAndRestoresLogging) {
  KytAPIListOfMsgTypeAppEntries list = catalogue("((A ((X (T)))))");
  int saved = KytAPILog::exceptionLogging();
  KytAPILog::setExceptionLogging(1);
  EXPECT_THROW(list.extract("((A ((X (T"), KytAPIParseError);
  EXPECT_EQ(KytAPILog::exceptionLogging(), 1);
  EXPECT_EQ(list.extract("x"), 0);
  EXPECT_EQ(KytAPILog::exceptionLogging(), 1);
  EXPECT_EQ(list.numberOfElements(), 1u);
  KytAPILog::setExceptionLogging(saved);
}

TEST(KytAPIListOfMsgTypeAppEntries, ExtractedEntriesHaveNoObservers) {
  KytAPIListOfMsgTypeAppEntries list = catalogue("((A ((X (T)))))");
  EXPECT_FALSE(list.begin()->isEnabledForNotification());
  EXPECT_FALSE(list.begin()->categories().begin()->isEnabledForNotification());
}

} // namespace
