// Text forms of every value class and list: one table of cases per class.
#include <kytcore/KytAPIAuditInfo.h>
#include <kytcore/KytAPIFunctionListEntry.h>
#include <kytcore/KytAPIItemList.h>
#include <kytcore/KytAPIKeyField.h>
#include <kytcore/KytAPIKeySearch.h>
#include <kytcore/KytAPIKeyValue.h>
#include <kytcore/KytAPIMessageListEntry.h>
#include <kytcore/KytAPIMsgTypeCatEntry.h>
#include <kytcore/KytAPITemplateListEntry.h>

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

KytAPIItemList items(std::initializer_list<const char*> texts) {
  KytAPIItemList list;
  for (const char* text : texts) list.add(HString(text));
  return list;
}

struct Case {
  const char* name;
  HString printed;
  const char* expected;
};

void check(std::initializer_list<Case> cases) {
  for (const Case& c : cases) EXPECT_EQ(c.printed, c.expected) << c.name;
}

TEST(KytAPIPrintForm, Texts) {
  check({
      {"plain", KytAPIPrintForm::text("ABC"), "ABC"},
      {"blanks become underscores", KytAPIPrintForm::text(" A  B "), "_A__B_"},
      {"empty is two double quotes", KytAPIPrintForm::text(""), "\"\""},
      {"other bytes unchanged", KytAPIPrintForm::text("a\tb\"c(d)"), "a\tb\"c(d)"},
      {"no parts", KytAPIPrintForm().result(), "()"},
      {"count", KytAPIPrintForm().add(std::uint32_t{0}).add(std::uint32_t{4294967295u}).result(),
       "(0 4294967295)"},
  });
}

TEST(KytAPIItemList, PrintForm) {
  check({
      {"empty set", items({}).print(), "()"},
      {"empty text, blank replaced, ascending", items({"B C", "A", ""}).print(), "(\"\" A B_C)"},
      {"case-sensitive order", items({"b", "B", "a"}).print(), "(B a b)"},
      {"prefix before longer text", items({"AB", "A", "ABC"}).print(), "(A AB ABC)"},
  });
}

TEST(KytAPIAuditInfo, PrintForm) {
  check({
      {"empty places", KytAPIAuditInfo("P", "", "DISPLAY MSG", "").print(), "P//DISPLAY_MSG/"},
      {"all empty", KytAPIAuditInfo("", "", "", "").print(), "///"},
      {"slash inside a text", KytAPIAuditInfo("a/b", "D", "F", "C").print(), "a/b/D/F/C"},
  });
}

TEST(KytAPIKeyField, PrintForm) {
  KytAPIListOfKeyFields two;
  two.add(KytAPIKeyField("REF", "Our reference", items({"O2", "O1"})));
  two.add(KytAPIKeyField("AMT", "", items({})));
  check({
      {"operators", KytAPIKeyField("REF", "Our reference", items({"O1", "O2"})).print(),
       "(REF Our_reference (O1 O2))"},
      {"all empty", KytAPIKeyField("", "", items({})).print(), "(\"\" \"\" ())"},
      {"empty list", KytAPIListOfKeyFields().print(), "()"},
      {"list by id", two.print(), "((AMT \"\" ()) (REF Our_reference (O1 O2)))"},
  });
}

TEST(KytAPIKeyValue, PrintForm) {
  KytAPIListOfKeyValues list;
  list.add(KytAPIKeyValue("b", "x y"));
  list.add(KytAPIKeyValue("B", ""));
  check({
      {"empty value", KytAPIKeyValue("REF", "").print(), "(REF \"\")"},
      {"blank in value", KytAPIKeyValue("REF", "A B").print(), "(REF A_B)"},
      {"list by id", list.print(), "((B \"\") (b x_y))"},
  });
}

TEST(KytAPIKeySearch, PrintForm) {
  KytAPIListOfKeySearchItems list;
  list.add(KytAPIKeySearch("REF", "AB%", "O1", "%", "*"));
  list.add(KytAPIKeySearch("AMT", "1", "EQ", "", ""));
  check({
      {"five texts", KytAPIKeySearch("REF", "AB%", "O1", "%", "*").print(), "(REF AB% O1 % *)"},
      {"last empty keeps parenthesis", KytAPIKeySearch("R", "V", "O", "%", "").print(),
       "(R V O % \"\")"},
      {"blank in value", KytAPIKeySearch("R", "A B", "O", "%", "*").print(), "(R A_B O % *)"},
      {"list", list.print(), "((AMT 1 EQ \"\" \"\") (REF AB% O1 % *))"},
  });
}

TEST(KytAPIMessageListEntry, PrintForm) {
  KytAPIMessageListEntry entry("F1", "00042");
  entry.setMessageInfo1("NEW MSG");
  KytAPIMessageListEntry full("F 1", "M");
  full.setMessageInfo2("2")
      .setMessageInfo3("3")
      .setMessageInfo4("4")
      .setMessageInfo5("5")
      .setLastUser("U 1");
  KytAPIListOfKeyValues values;
  values.add(KytAPIKeyValue("K", "V"));
  full.setKeyValues(values);
  KytAPIListOfMessageEntries list;
  list.add(full);
  list.add(entry);
  check({
      {"one column, rest empty", entry.print(), "(F1 00042 NEW_MSG \"\" \"\" \"\" \"\" () \"\")"},
      {"every attribute", full.print(), "(F_1 M \"\" 2 3 4 5 ((K V)) U_1)"},
      {"list in adding order", list.print(),
       "((F_1 M \"\" 2 3 4 5 ((K V)) U_1) (F1 00042 NEW_MSG \"\" \"\" \"\" \"\" () \"\"))"},
      {"empty list", KytAPIListOfMessageEntries().print(), "()"},
  });
}

TEST(KytAPIFunctionListEntry, PrintForm) {
  KytAPIListOfKeyFields keys;
  keys.add(KytAPIKeyField("REF", "R", items({"EQ"})));
  KytAPIListOfFunctionEntries list;
  list.add(KytAPIFunctionListEntry("b", 1, "", "", items({}), {}, items({})));
  list.add(KytAPIFunctionListEntry("B", 2, "", "", items({}), {}, items({})));
  list.add(KytAPIFunctionListEntry("A", 3, "", "", items({}), {}, items({})));
  check({
      {"blank in id, empty lists",
       KytAPIFunctionListEntry("PAY IN", 3, "Incoming", "Payments", items({}), {}, items({}))
           .print(),
       "(PAY_IN 3 Incoming Payments () () ())"},
      {"zero count, empty texts, filled lists",
       KytAPIFunctionListEntry("", 0, "", "x y", items({"AUTH", "EDIT"}), keys, items({"Q1"}))
           .print(),
       "(\"\" 0 \"\" x_y (AUTH EDIT) ((REF R (EQ))) (Q1))"},
      {"list order A B b", list.print(),
       "((A 3 \"\" \"\" () () ()) (B 2 \"\" \"\" () () ()) (b 1 \"\" \"\" () () ()))"},
  });
}

TEST(KytAPITemplateListEntry, PrintForm) {
  KytAPITemplateListEntry full("T 1", "Daily", "A", "C", "103");
  full.setOrigin("U1");
  check({
      {"fresh entry: origin empty in third place",
       KytAPITemplateListEntry("T", "I", "A", "C", "103").print(), "(T I \"\" A C 103)"},
      {"all empty", KytAPITemplateListEntry("", "", "", "", "").print(),
       "(\"\" \"\" \"\" \"\" \"\" \"\")"},
      {"every attribute", full.print(), "(T_1 Daily U1 A C 103)"},
  });
}

TEST(KytAPIMsgTypeCatEntry, PrintForm) {
  KytAPIMsgTypeCatEntry x1;
  x1.setCategory("X1").setTypes(items({"T2", "T1"}));
  KytAPIMsgTypeCatEntry blank;
  blank.setCategory("Y 2");
  KytAPIListOfMsgTypeCatEntries list;
  list.add(blank);
  list.add(x1);
  check({
      {"category", x1.print(), "(X1 (T1 T2))"},
      {"blank in name", blank.print(), "(Y_2 ())"},
      {"empty entry", KytAPIMsgTypeCatEntry().print(), "(\"\" ())"},
      {"list by name", list.print(), "((X1 (T1 T2)) (Y_2 ()))"},
  });
}

} // namespace
