// The literal table, numbered message texts with their fallbacks, and the small helpers.
#include "TextCatalogueFixture.h"

#include <kytprim/Helpers.h>
#include <kytprim/Literals.h>

// The texts are compared character for character, blanks at the end included, as in "MAND " for
// 104. Several numbers lie at the edge of a block, such as 22, 50, 77, 100, 406, 1000 and 1053,
// where a shifted table would show first.
TEST(LiteralTest, SpotChecksByNumber) {
  struct {
    int number;
    const char* text;
  } cases[] = {
      {0, "Message Present"},
      {22, "Field position"},
      {50, "hh"},
      {77, "YYMMDD"},
      {100, "Add a Field"},
      {101, "Edit a Field Identifer"},
      {104, "MAND "},
      {105, "Opt. "},
      {130, "All characters before the first non-"},
      {216, "Add a Envelope"},
      {262, "Abesent"},
      {349, "Literal passed from message defintion"},
      {363, "Generating Zanto/Qel Rules"},
      {386, "Character Set Checking"},
      {406, "Edit Identify Repeatable Sequence Occurrence definition"},
      {1000, "Unable to load message file"},
      {1018, "<All categories>"},
      {1029, "Data area too long to be displayed compleletly. Lines may be truncated."},
      {1034, "Type       Description"},
      {1037, "equal to"},
      {1053, "Zanto/Qel Error Messages"},
      {2003, "|                 Z A N T O    W o r k i n g    C o p y                     |"},
      {2010, "   "},
      {2021, "                                                              Page "},
      {2027, "Unknown message type"},
  };
  for (auto& c : cases) EXPECT_EQ(getLiteral(c.number), c.text) << c.number;
  EXPECT_EQ(getLiteral(2001).length(), 77u);
}

TEST(LiteralTest, NumbersOutsideTheTableAreEmpty) {
  // Most of these numbers lie directly beside a filled block: 23 follows 22, 49 precedes 50, 407
  // follows 406. An unused number gives an empty text, not a neighbouring one.
  for (int n : {-1, 23, 49, 78, 99, 407, 999, 1054, 2000, 2028, 100000})
    EXPECT_TRUE(getLiteral(n).isEmpty()) << n;
  // The blocks 0 to 22, 50 to 77, 100 to 406, 1000 to 1053 and 2001 to 2027 hold 23 + 28 + 307 +
  // 54 + 27 = 439 numbers. Adding or removing a literal changes this count.
  EXPECT_EQ(literalCount(), 439u);
}

class ErrorMessageTest : public TextCatalogueTest {};

TEST_F(ErrorMessageTest, MissingInsertsShowAsUnderscoreAndCallerKeepsItsSequence) {
  writeCatalogue("kytmtg", {{9001, "KYT9001E %1 and %2 then %3 and %9."}});
  // Two inserts for a text that refers to 1, 2, 3 and 9: the places without an insert show an
  // underscore. The size is checked afterwards because filling up the missing ones must not
  // lengthen the caller's vector.
  std::vector<HString> inserts{"a", "b"};
  EXPECT_EQ(getErrorMessage("kytmtg", 9001, inserts), "KYT9001E a and b then _ and _.");
  EXPECT_EQ(inserts.size(), 2u);
}

TEST_F(ErrorMessageTest, LibraryNameIsMatchedAsTheCatalogueStem) {
  writeCatalogue("kytswift", {{12, "KYT0012W text"}});
  EXPECT_EQ(getErrorMessage("KYTSWIFT", 12), "KYT0012W text");
}

TEST_F(ErrorMessageTest, MissingLibraryGivesMessage2100OfKytmp) {
  // The replacement text gets the library as insert 1 and the number as insert 2. The number
  // arrives with an underscore behind it, so 77 appears as 77_.
  writeCatalogue("kytmp", {{2100, "KYT2100E No text %2 in library %1."}});
  EXPECT_EQ(getErrorMessage("nosuchlib", 77), "KYT2100E No text 77_ in library nosuchlib.");
}

TEST_F(ErrorMessageTest, MissingMessageInAPresentLibraryAlsoFallsBack) {
  // The library is found this time and only number 2 is absent from it. The outcome is the same as
  // for a missing library, so the text alone does not tell the two cases apart.
  writeCatalogue("kytmtg", {{1, "KYT0001I one"}});
  writeCatalogue("kytmp", {{2100, "KYT2100E No text %2 in library %1."}});
  EXPECT_EQ(getErrorMessage("kytmtg", 2), "KYT2100E No text 2_ in library kytmtg.");
}

// A house rule's library that the check cannot find, DPATH unset as a program that checks may
// have it: the installed text names the library, the number and where it was looked for.
TEST_F(ErrorMessageTest, AMissingHouseLibraryNamesItselfAndWhereItWasLookedFor) {
  ::unsetenv("DPATH");
  const std::string text = getErrorMessage("kytbank", 9001).std();
  // A backward search that starts at 0 can match only at 0, so this tests how the text begins. The
  // directory that follows depends on the installation and is left open; the next check picks up
  // the text behind it.
  EXPECT_EQ(text.rfind("KYT2100E: The text 9001_ of the text library kytbank cannot be had: "
                       "kytbank.msg, looked for along DPATH (not set), PATH and /",
                       0),
            0u)
      << text;
  EXPECT_NE(text.find("/share/kyt/texts/, is missing or lacks it."), std::string::npos) << text;
}

TEST_F(ErrorMessageTest, Message2100NotStartingWithKytGivesTheFixedFallback) {
  // The replacement text is present but does not begin with KYT, so it is not used. The fixed text
  // given instead names neither the library nor the number that was asked for.
  writeCatalogue("kytmp", {{2100, "no prefix here"}});
  EXPECT_EQ(getErrorMessage("nosuchlib", 5), "Unable to load message file kytmp.DLL");
}

TEST_F(ErrorMessageTest, BothLibrariesMissingGiveTheFixedFallback) {
  // A text directory is the only place searched: the empty one of this test holds neither
  // library, though the build tree's installed texts have kytmp.
  ScopedTextDirectory empty(dir_.path());
  EXPECT_EQ(getErrorMessage("nosuchlib", 5), "Unable to load message file kytmp.DLL");
}

TEST_F(ErrorMessageTest, DoubledIdentifierIsRemovedOnlyNearTheStart) {
  // The identifier has seven characters, so one blank behind it puts the repeat at 9, two at 10
  // and four at 12. The second identifier is the one kept, with its severity letter. Message 4 has
  // a single identifier and must come back unchanged.
  writeCatalogue("kytmtg", {{1, "KYT0001 KYT0001E one"},      // repeat at 9
                            {2, "KYT0002  KYT0002E two"},     // repeat at 10
                            {3, "KYT0003    KYT0003E three"}, // repeat at 12
                            {4, "KYT0004E four"}});
  EXPECT_EQ(getErrorMessage("kytmtg", 1), "KYT0001E one");
  EXPECT_EQ(getErrorMessage("kytmtg", 2), "KYT0002E two");
  EXPECT_EQ(getErrorMessage("kytmtg", 4), "KYT0004E four");
  // The message service itself strips a repeat up to position 12.
  EXPECT_EQ(getErrorMessage("kytmtg", 3), "KYT0003E three");
}

TEST_F(ErrorMessageTest, ArenaExhaustionTextIsShipped) {
  ::unsetenv("DPATH");
  ASSERT_TRUE(installedCatalogue("kytmtg")) << "the build tree has no installed texts";
  // Read from the installed texts, not from a catalogue written by the test. Only the identifier
  // is checked, so the wording may change.
  HString text = getErrorMessage("kytmtg", 9254);
  EXPECT_TRUE(text.startsWith("KYT9254E")) << text;
}

TEST(HelpersTest, CompareAsStringUniqueWith) {
  EXPECT_EQ(compare("AB", "ABC"), -1);
  EXPECT_EQ(compare("ABD", "ABC"), 1);
  EXPECT_EQ(compare("", ""), 0);
  // The bytes are compared as unsigned values, 127 before 128. As signed characters the second
  // would be -128 and the order would turn round.
  EXPECT_EQ(compare("\x7f", "\x80"), -1);
  EXPECT_EQ(asString({1, 22, 333}), "1, 22, 333");
  EXPECT_EQ(asString({}), "");
  std::set<HString> a{"x", "y", "z"};
  // Removes from the first set what the second contains: y goes, and q has no effect because it is
  // not in the first set.
  uniqueWith(a, {"y", "q"});
  EXPECT_EQ(a, (std::set<HString>{"x", "z"}));
}
