// Whether the automatic fill applies, and the create literals of block names and of the only
// qualifier, over the compiled block lists and qualifier tables.
#include "RuleExitFixture.h"

#include <kytrulex/CreateFunctionExits.h>

#include <kytprim/Literals.h>

namespace {

using namespace rulex_test;

// The two exits treat a miss differently, and the table covers both. Exit 1 empties the literal
// when the block list gives no single name (positions 8 and 99, type 103), while exit 4 leaves the
// caller's text alone when there is no only qualifier (SW90, SW71). The call returns 1 in both
// situations, so a caller cannot tell a miss from the result.
TEST(CreateLiteral, TheBlockNameOrTheOnlyQualifier) {
  struct Case {
    const char* name;
    int exit;
    const char* type;
    const char* field;
    // For exit 1 this picks the entry of the block list: SW16 of type 574 gives GENL at 1 and LINK
    // at 2. The exit 4 rows all use 1.
    int position;
    const char* expected;
  } cases[] = {
      {"the block at its position", 1, "574", "SW16", 1, "GENL"},
      {"a nested block", 1, "574", "SW16", 2, "LINK"},
      {"alternatives are not shown", 1, "574", "SW16", 8, ""},
      {"a position outside the list", 1, "574", "SW16", 99, ""},
      {"a type without a list", 1, "103", "SW16", 1, ""},
      {"the only qualifier", 4, "502", "SW20", 1, "SEME"},
      {"several qualifiers keep the literal", 4, "502", "SW90", 1, "KEPT"},
      {"no table keeps the literal", 4, "502", "SW71", 1, "KEPT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingProcessing fake;
    fake.putMessageType(c.type);
    // The literal starts with a text that no table holds, so an output that was emptied and one
    // that was never written can be told apart.
    HString literal = "KEPT";
    HString error;
    // Neither the control data nor the option letters count.
    EXPECT_EQ(KytXLiteralDisplayedInCreateFunction(c.exit, "ANY", fake.processing(), "KytMPBody",
                                                   fieldReference(c.field, c.position), "RS",
                                                   literal, error),
              1);
    EXPECT_EQ(literal.std(), c.expected);
    EXPECT_TRUE(error.isEmpty());
  }
}

// These are the same type, exit number and fields as in the literal test: the fill is active for
// SW20, where the literal is SEME, and inactive for the two fields whose literal is kept.
TEST(CreateLiteral, FillActiveOnlyForATableOfOneQualifier) {
  struct Case {
    const char* field;
    int expected;
  } cases[] = {{"SW20", 1}, {"SW90", 0}, {"SW71", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    RecordingProcessing fake;
    fake.putMessageType("502");
    // 7 is neither possible answer, so the exit has to write the 0 as well as the 1.
    int active = 7;
    HString error;
    EXPECT_EQ(KytXIsAutomaticFillForCreateFunctionActive(4, "", fake.processing(), "KytMPBody",
                                                         fieldReference(c.field), active, error),
              1);
    EXPECT_EQ(active, c.expected);
  }
}

// Exit 5 has no fill rule and exit 2 no literal rule. Both calls return 0 and set an error text,
// but leave the output as the caller passed it.
TEST(CreateLiteral, ExitsWithoutARuleFailAndKeepTheirOutput) {
  RecordingProcessing fake;
  fake.putMessageType("502");
  int active = 7;
  HString error;
  EXPECT_EQ(KytXIsAutomaticFillForCreateFunctionActive(5, "", fake.processing(), "KytMPBody",
                                                       fieldReference("SW20"), active, error),
            0);
  EXPECT_EQ(active, 7);
  EXPECT_EQ(error, getErrorMessage("kytmp", 2258, {HString("5")}));
  // The comparison above would also hold if the catalogue gave the same substitute text to both
  // sides; requiring the number at the very start shows that the real message was found.
  EXPECT_EQ(error.std().rfind("KYT2258", 0), 0u) << error;
  HString literal = "KEPT";
  EXPECT_EQ(KytXLiteralDisplayedInCreateFunction(2, "", fake.processing(), "KytMPBody",
                                                 fieldReference("SW20"), "", literal, error),
            0);
  EXPECT_EQ(literal, "KEPT");
  // The error string still holds the text of the first failure when the second call starts, so
  // this also shows that it is replaced and not appended to.
  EXPECT_EQ(error, getErrorMessage("kytmp", 2257, {HString("2")}));
  EXPECT_EQ(error.std().rfind("KYT2257", 0), 0u) << error;
}

} // namespace
