// A rule that would fail only when a message is checked is refused when it is compiled: an error
// number without a text in the library of its group, and a field the message does not hold. Each
// refusal names the source's file, line and column and the rule.
#include "../Compiler.h"

#include <testkit/ScopedEnv.h>
#include <testkit/TempDir.h>

#include <gtest/gtest.h>

#include <fstream>

using namespace tablegen;

namespace {

// A message with fields 20, 23 (twice) and 71A, under the rules given; the sample's error group
// is declared as the sample tables declare it.
std::string withRules(const std::string& rules, const std::string& head = "") {
  return "kind: fields\ncategory: SWIFTF\nerrorGroup: SAMPLE\nerrorTexts: kytsampl\nfields:\n"
         "  - {name: SW20, title: t, format: 16x}\n"
         "  - {name: SW23, title: t, format: 4!x}\n"
         "  - {name: SW71, option: A, title: t, format: 3!a}\n"
         "---\nkind: messages\ncategory: SWIFTC1\ntitle: t\nfieldCategory: SWIFTF\n" +
         head +
         "messages:\n"
         "  - type: \"103\"\n    title: t\n    fields: [M SW20, O SW23, O SW23, O SW71 A]\n"
         "    crossChecks:\n"
         "      - {rule: 14, control: [\"1\", \"1\"]}\n" +
         rules;
}

// Returns the text of the SourceError, or the word accepted when parsing and compiling both go
// through. The compiled tables are dropped, and an exception of another type is not caught, so it
// fails the test instead of passing for a refusal.
std::string refusal(const std::string& source) {
  try {
    compileTables(parseSource(source, "t.yaml"));
  } catch (const SourceError& e) {
    return e.what();
  }
  return "accepted";
}

TEST(RuleRefusals, AnErrorNumberNeedsItsTextInTheGroupsLibrary) {
  // The sample's texts hold 8301 and not 8999.
  EXPECT_EQ(refusal(withRules("      - {rule: 5, control: [RS1, x], error: {library: SAMPLE, "
                              "number: 8301}}\n")),
            "accepted");
  const std::string missing = refusal(
      withRules("      - {rule: 5, control: [RS1, x], error: {library: SAMPLE, number: 8999}}\n"));
  // rfind with position 0 matches only at the start of the text. The message goes on with the path
  // of the library, which depends on where the tests run, so the fixed beginning and the file name
  // are checked separately.
  EXPECT_EQ(missing.rfind("t.yaml:20:71: cross-check rule 2 of message 103: the error 8999 has "
                          "no text in ",
                          0),
            0u)
      << missing;
  EXPECT_NE(missing.find("kytsampl.msg"), std::string::npos) << missing;
  // An undeclared group is reported at the number too, column 74, and not at the library name in
  // column 60.
  EXPECT_EQ(refusal(withRules("      - {tests: {a: {rule: 5}}, holds: a, error: {library: BANK, "
                              "number: 9001}}\n")),
            "t.yaml:20:74: cross-check rule 2 of message 103: the error group BANK is declared "
            "by no source (a fields document's errorGroup and errorTexts, or a messages "
            "document's errorGroups)");
  // A subfield's own text is a number of its document's group too.
  const std::string subfield = refusal(
      "kind: fields\ncategory: SWIFTF\nerrorGroup: SAMPLE\nerrorTexts: kytsampl\n"
      "fields:\n  - {name: SW72, title: t, format: 35x, errors: {1: 8999}}\n");
  EXPECT_EQ(subfield.rfind("t.yaml:6:53: SW72 subfield 1: the error 8999 has no text in ", 0), 0u)
      << subfield;
}

// A house rule's texts: a group of one's own, declared by the messages document with its text
// library, which is looked for as the check looks for it (along DPATH first).
TEST(RuleRefusals, AGroupOfOnesOwnIsDeclaredWithItsLibrary) {
  testkit::TempDir texts;
  // The stream is a temporary, closed at the end of this statement, so the text is on disk before
  // the first compilation looks for it. A tab separates the number from its text.
  std::ofstream(texts.file("kytbank.msg")) << "9001\tKYT9001E: House rule.\n";
  // Declared after the directory and so destroyed before it. The directory holds kytbank.msg
  // alone, which is enough because no rule in this test names an error of SAMPLE.
  testkit::ScopedEnv dpath("DPATH", texts.path().c_str());
  const std::string head = "errorGroups: {BANK: kytbank}\n";
  EXPECT_EQ(refusal(withRules("      - {rule: 5, control: [RS1, x], error: {library: BANK, "
                              "number: 9001}}\n",
                              head)),
            "accepted");
  const std::string missing = refusal(withRules(
      "      - {rule: 5, control: [RS1, x], error: {library: BANK, number: 9002}}\n", head));
  // The whole message can be compared here because the test knows the directory of the library.
  // The line is 21 because of the head, and the column is 69 instead of 71 because BANK is two
  // letters shorter than SAMPLE.
  EXPECT_EQ(missing,
            "t.yaml:21:69: cross-check rule 2 of message 103: the error 9002 has no "
            "text in " +
                texts.file("kytbank.msg"))
      << missing;
  const std::string unread =
      refusal(withRules("      - {rule: 5, control: [RS1, x], error: {library: NOBANK, "
                        "number: 9001}}\n",
                        "errorGroups: {NOBANK: kytnone}\n"));
  // A library that is declared but cannot be read gets a message of its own, different from that
  // of a missing number, and again at the column of the number.
  EXPECT_EQ(unread.rfind("t.yaml:21:71: cross-check rule 2 of message 103: the text library "
                         "kytnone of the error group NOBANK cannot be read",
                         0),
            0u)
      << unread;
  // The generation is given the declared group with its library.
  ErrorGroups groups = errorGroupsOf(parseSource(withRules("", head), "t.yaml"));
  // The two lists run in parallel: the library of a group stands at the same index as its name.
  // SAMPLE comes from the fields document and BANK from the messages document after it, so the
  // order of the documents decides the order of the groups.
  std::vector<HString> names(groups.names.begin(), groups.names.end());
  std::vector<HString> files(groups.files.begin(), groups.files.end());
  EXPECT_EQ(names, (std::vector<HString>{"SAMPLE", "BANK"}));
  EXPECT_EQ(files, (std::vector<HString>{"kytsampl", "kytbank"}));
}

TEST(RuleRefusals, ARuleNamesOnlyFieldsTheMessageHolds) {
  // The column shows which value is blamed. A position the field lacks is reported at the field's
  // name: SW23 is listed twice, so position 3 fails at column 29. A data area or subfield it lacks
  // is reported at the subfield value, such as column 92 for data area 2 of SW71.
  const struct {
    const char* what;
    const char* rule;
    // The exact text expected, compared in full. It shares its name with the function above but is
    // reached only through c, so the call in the loop still means the function.
    const char* refusal;
  } cases[] = {
      {"a misspelt field of a value test",
       "      - {rule: 3, control: [SW20], when: {field: SW71X, position: 1, dataArea: 1, "
       "subfield: \"1\", equals: OUR}}\n",
       "t.yaml:20:50: cross-check rule 2 of message 103: the message has no field SW71X"},
      {"a position the field does not have",
       "      - {tests: {a: {field: SW23, position: 3, dataArea: 1, subfield: \"1\", equals: "
       "CRED}}, holds: a}\n",
       "t.yaml:20:29: cross-check rule 2 of message 103: the message has no field SW23 at "
       "position 3"},
      {"a field of a comparison",
       "      - {tests: {a: {equal: [{field: SW20, position: 1, dataArea: 1, subfield: \"1\"}, "
       "{field: SW21, position: 1, dataArea: 1, subfield: \"1\"}]}}, holds: a}\n",
       "t.yaml:20:94: cross-check rule 2 of message 103: the message has no field SW21"},
      {"rule 7's field with its letters",
       "      - {tests: {a: {rule: 7, control: [SW72-A, \"1\", \"1\", \"1\", NO-RS, PRESENT]}}, "
       "holds: a}\n",
       "t.yaml:20:41: cross-check rule 2 of message 103: the message has no field SW72"},
      {"rule 8's position",
       "      - {rule: 8, control: [SW20, \"2\", \"1\", \"1\", \"*\", EQUAL]}\n",
       "t.yaml:20:29: cross-check rule 2 of message 103: the message has no field SW20 at "
       "position 2"},
      {"a subfield the field's format does not hold",
       "      - {tests: {bnk: {field: SW20, position: 1, dataArea: 1, subfield: \"9\", equals: "
       "BNK}}, holds: bnk}\n",
       "t.yaml:20:73: cross-check rule 2 of message 103: the field SW20 has no subfield 9 in "
       "its data area 1"},
      {"a data area the field's format does not hold",
       "      - {rule: 3, control: [SW20], when: {field: SW71, position: 1, dataArea: 2, "
       "subfield: \"1\", equals: OUR}}\n",
       "t.yaml:20:92: cross-check rule 2 of message 103: the field SW71 has no subfield 1 in "
       "its data area 2"},
      {"a subfield of a comparison",
       "      - {tests: {a: {different: [{field: SW20, position: 1, dataArea: 1, subfield: \"1\"}, "
       "{field: SW23, position: 1, dataArea: 1, subfield: \"2\"}]}}, holds: a}\n",
       "t.yaml:20:140: cross-check rule 2 of message 103: the field SW23 has no subfield 2 in "
       "its data area 1"},
      {"rule 5's field tag",
       "      - {tests: {a: {rule: 5, control: [RS1, 71X]}}, holds: a}\n",
       "t.yaml:20:46: cross-check rule 2 of message 103: the message has no field 71X"},
      {"rule 5's field tag without its option",
       "      - {rule: 5, control: [RS1, \"71\"]}\n",
       "t.yaml:20:34: cross-check rule 2 of message 103: the message has no field 71"},
  };
  // Each rule is compiled in a source of its own, so a refusal cannot hide the one after it. The
  // accepted rules below go into one source together, where a single refusal would replace the
  // expected word. They include tag 71A with its option letter and tag 23 without one, as the
  // message declares those fields.
  for (const auto& c : cases) EXPECT_EQ(refusal(withRules(c.rule)), c.refusal) << c.what;
  // The same fields, rightly named, and a rule whose control data name no field.
  EXPECT_EQ(refusal(withRules(
                "      - {rule: 3, control: [SW20], when: {field: SW71, position: 1, dataArea: 1, "
                "subfield: \"1\", equals: OUR}}\n"
                "      - {tests: {a: {rule: 7, control: [SW71-A, \"1\", \"1\", \"1\", NO-RS, "
                "PRESENT]}, b: {field: SW23, position: 2, dataArea: 1, subfield: \"1\", equals: "
                "CRED}}, holds: a or b}\n"
                "      - {rule: 5, control: [RS1, SW99]}\n"
                "      - {tests: {a: {rule: 5, control: [RS1, 71A]}, b: {field: SW71, position: "
                "1, dataArea: 1, subfield: \"0\", equals: OUR}}, holds: a or b}\n"
                "      - {rule: 5, control: [RS1, 23]}\n")),
            "accepted");
}

} // namespace
