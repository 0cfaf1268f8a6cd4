// Each piece of the format notation expands into the data areas, subfields, checks and network
// rules it stands for.
#include "../FieldExpansion.h"
#include "../FormatNotation.h"

#include <gtest/gtest.h>

using namespace tablegen;

namespace {

// A compact picture of the model: per data area its status, then per subfield its class,
// length, "!" when fixed, "?" when optional and its prefix in quotes.
std::string picture(const FieldFormat& f) {
  // For "[/34x]" followed by "4*35x" the text grows to "[1 '/'34x?][0 35x][2 35x][2 35x][2 35x]":
  // one pair of brackets per data area, so a repeated line shows up as separate areas and not as a
  // count.
  std::string out;
  for (const DataAreaFormat& a : f.dataAreas) {
    // The status is printed as its bare number. In the cases below, 1 is an optional first line, 0
    // the first mandatory line and 2 a later line that may be left out.
    out += "[" + std::to_string(a.status);
    for (const SubfieldFormat& s : a.subfields) {
      out += " ";
      // "=" after a prefix written even when the subfield is empty; "N?" a sign.
      if (!s.prefix.empty()) out += "'" + s.prefix + "'" + (s.prefixAlways ? "=" : "");
      // A sign is written as "N?" alone, so this text does not show what length, class or optional
      // mark the parser stored for it. The expansion test below pins its width of one letter.
      if (s.sign)
        out += "N?";
      else
        out += std::to_string(s.length) + (s.fixed ? "!" : "") + s.charClass +
               (s.optional ? "?" : "");
      // An end follows its subfield without a space, while a prefix comes after one. That tells
      // ":4!c//[N]3!n", where the slashes close the qualifier ("4!c'//' N?"), from ":4!c//16x",
      // where they open the reference ("4!c '//'16x").
      if (!s.end.empty()) out += "'" + s.end + "'";
    }
    out += "]";
  }
  return out;
}

TEST(FormatNotation, ExpandsIntoDataAreasAndSubfields) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    const char* expected;
  } cases[] = {
      {"free text", {"16x"}, "[0 16x]"},
      {"fixed numeric", {"6!n"}, "[0 6!n]"},
      {"date, currency, amount", {"6!n3!a15d"}, "[0 6!n 3!a 15d]"},
      {"code word", {"4!c"}, "[0 4!c]"},
      {"optional account line then name lines",
       {"[/34x]", "4*35x"},
       "[1 '/'34x?][0 35x][2 35x][2 35x][2 35x]"},
      {"party identifier and BIC",
       {"[/1!a][/34x]", "4!a2!a2!c[3!c]"},
       "[1 '/'1!a? '/'34x?][0 4!a 2!a 2!c 3!c?]"},
      {"time indication", {"/8c/4!n1!x4!n"}, "[0 '/'8c '/'4!n 1!x 4!n]"},
      {"code word with optional narrative", {"4!c[/30x]"}, "[0 4!c '/'30x?]"},
      {"narrative lines", {"6*35x"}, "[0 35x][2 35x][2 35x][2 35x][2 35x][2 35x]"},
      // Generic fields: the qualifier, then what the letter option holds.
      {"generic reference", {":4!c//16x"}, "[0 ':'4!c '//'16x]"},
      {"generic date and time", {":4!c//8!n6!n"}, "[0 ':'4!c '//'8!n 6!n]"},
      {"code word with a data source scheme", {":4!c/[8c]/4!c"}, "[0 ':'4!c '/'=8c? '/'4!c]"},
      {"scheme, code word and narrative",
       {":4!c/[8c]/4!c[/30x]"},
       "[0 ':'4!c '/'=8c? '/'4!c '/'30x?]"},
      {"signed amount", {":4!c//[N]3!a15d"}, "[0 ':'4!c'//' N? 3!a 15d]"},
      {"signed number", {":4!c//[N]3!n"}, "[0 ':'4!c'//' N? 3!n]"},
      {"quantity", {":4!c//4!c/15d"}, "[0 ':'4!c '//'4!c '/'15d]"},
      {"narrative whose later lines may all be left out",
       {":4!c//35x", "[3*35x]"},
       "[0 ':'4!c '//'35x][2 35x][2 35x][2 35x]"},
  };
  for (const Case& c : cases) {
    FieldFormat format;
    NotationFault fault;
    std::size_t line = 0;
    // A failed parse ends the whole test here, as there is no model worth drawing; a wrong picture
    // on the next line is only recorded, and the remaining cases still run.
    ASSERT_TRUE(parseFieldFormat(c.lines, format, fault, line)) << c.name << ": " << fault.what;
    EXPECT_EQ(picture(format), c.expected) << c.name;
  }
}

// Offsets count from 0 within the faulty line. In "4*35x3!n" the second subfield starts at the "3"
// with offset 5, and in "[3*35x3!n]" the bracket moves it to 6. For "16" the offset is 2, one past
// the last character, because the class is missing there. An unclosed "[" is reported where it
// opens.
TEST(FormatNotation, NamesTheFaultyCharacter) {
  struct Case {
    std::vector<std::string> lines;
    // Index into lines, from 0: a fault in the second line gives 1.
    std::size_t line;
    std::size_t offset;
    const char* what;
  } cases[] = {
      {{"16"}, 0, 2, "a character class (n a c x y z d) is expected"},
      {{"16q"}, 0, 2, "a character class (n a c x y z d) is expected"},
      {{"x"}, 0, 0, "a length is expected"},
      {{"0x"}, 0, 0, "a length must be 1 to 9999"},
      {{"35x", "[/34x"}, 1, 0, "\"[\" without \"]\""},
      {{"34x]"}, 0, 3, "\"]\" without \"[\""},
      {{"[]"}, 0, 1, "an optional part holds no subfield"},
      {{"4*35x3!n"}, 0, 5, "a repeated line holds one subfield"},
      {{""}, 0, 0, "an empty line holds no subfield"},
      {{":4!c//35x", "[3*35x3!n]"}, 1, 6, "a repeated line holds one subfield"},
  };
  for (const Case& c : cases) {
    FieldFormat format;
    NotationFault fault;
    std::size_t line = 99;
    // The cases carry no name, so the last line serves as the label; in every case it is also the
    // line that holds the fault.
    EXPECT_FALSE(parseFieldFormat(c.lines, format, fault, line)) << c.lines.back();
    EXPECT_EQ(line, c.line) << c.lines.back();
    EXPECT_EQ(fault.offset, c.offset) << c.lines.back();
    EXPECT_EQ(fault.what, c.what) << c.lines.back();
  }
}

FieldFormat parsed(std::vector<std::string> lines) {
  FieldFormat format;
  NotationFault fault;
  std::size_t line = 0;
  // EXPECT and not ASSERT, because the fatal form works only in functions that return void. After
  // a failed parse the caller therefore still gets the format, in whatever state the parser left
  // it.
  EXPECT_TRUE(parseFieldFormat(lines, format, fault, line)) << fault.what;
  return format;
}

TEST(FieldExpansion, ChecksConditionsAndNetworkRulesPerSubfield) {
  FieldMeaning dated;
  // The key counts subfields from 1: the 6!n of "6!n3!a15d" is number 1 and gets the date check,
  // while the 3!a and 15d tested with the same meaning get none.
  dated.dateFormats[1] = 27;
  FieldMeaning coded;
  // 4!c is the sixth subfield when counting runs on through the data areas: one for "[/34x]", four
  // for "4*35x", then 4!c itself. Changing the repeat count in that case moves the key.
  coded.codeWordTables[6] = "CODE71A";
  coded.codeWordCategory = "CODES";
  const FieldMeaning plain;
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    int dataArea;
    // Counted from 0 inside its data area, unlike the keys of FieldMeaning. A sign takes a place
    // of its own: in ":4!c//[N]3!a15d" the qualifier is 0, the sign 1 and the currency 2.
    int subfield;
    // Compared one by one in this order, so the character set check has to come before the date or
    // code word check.
    std::vector<HString> checks;
    // Operands come before their operator: one check is just "CS", two are "CS", "DT", "AND". The
    // names must be those given to the checks above.
    HString condition;
    // The rule depends on what follows the subfield as well as on its own notation. A fixed 6!n
    // takes six characters, the 8c in "/8c/4!n1!x4!n" runs up to the next slash, and a 16x with
    // nothing after it takes the rest of the area.
    HString network;
    // A reference, so dated, coded and plain must be declared before the table and outlive it.
    const FieldMeaning& meaning;
  } cases[] = {
      {"16x: the network set, 1 to 16, the rest of the area",
       {"16x"},
       0,
       0,
       {characterSetCheck("CS", "SWIFT", 1, 16)},
       condition({"CS"}),
       networkIdList("SWIFT", 2, subfieldNetRest(presenceAlways)),
       plain},
      {"6!n date: fixed digits and a date",
       {"6!n3!a15d"},
       0,
       0,
       {characterSetCheckFixed("CS", "Numeric", {6}), dateCheck("DT", 27)},
       condition({"CS", "DT", "AND"}),
       networkIdList("SWIFT", 2, subfieldNetFixed(6, presenceAlways)),
       dated},
      {"3!a currency: fixed upper-case letters",
       {"6!n3!a15d"},
       0,
       1,
       {characterSetCheckFixed("CS", "AlphabeticUpper", {3})},
       condition({"CS"}),
       networkIdList("SWIFT", 2, subfieldNetFixed(3, presenceAlways)),
       dated},
      {"15d: an amount with a comma",
       {"6!n3!a15d"},
       0,
       2,
       {amountCheck("AM", 15, 2)},
       condition({"AM"}),
       networkIdList("SWIFT", 2, subfieldNetRest(presenceAlways)),
       dated},
      {"[/34x]: optional, opened by a slash",
       {"[/34x]", "4*35x"},
       0,
       0,
       {characterSetCheck("CS", "SWIFT", 1, 34)},
       condition({"CS"}),
       networkIdList("SWIFT", 2, subfieldNetRest(presenceOptional, "/")),
       coded},
      {"4!c with a code word table",
       {"[/34x]", "4*35x", "4!c"},
       5,
       0,
       {characterSetCheckFixed("CS", "AlphaNumericUpper", {4}),
        codeWordCheck("CW", "CODES", "CODE71A")},
       condition({"CS", "CW", "AND"}),
       networkIdList("SWIFT", 2, subfieldNetFixed(4, presenceAlways)),
       coded},
      {"8c up to the next slash",
       {"/8c/4!n1!x4!n"},
       0,
       0,
       {characterSetCheck("CS", "AlphaNumericUpper", 1, 8)},
       condition({"CS"}),
       networkIdList("SWIFT", 2, subfieldNetUpTo("/", presenceAlways, "/")),
       plain},
      {"a data source scheme: its slash is always written, the scheme up to the next",
       {":4!c/[8c]/4!c"},
       0,
       1,
       {characterSetCheck("CS", "AlphaNumericUpper", 1, 8)},
       condition({"CS"}),
       networkIdList("SWIFT", 2, subfieldNetUpTo("/", presenceAlways, "/")),
       plain},
      {"the qualifier before a sign ends with the slashes",
       {":4!c//[N]3!a15d"},
       0,
       0,
       {characterSetCheckFixed("CS", "AlphaNumericUpper", {4})},
       condition({"CS"}),
       networkIdList("SWIFT", 2, subfieldNetFixed(4, presenceAlways, ":", "//")),
       plain},
      {"a sign before a currency: N, and the currency still ending in a letter",
       {":4!c//[N]3!a15d"},
       0,
       1,
       {characterSetCheckFixed("CS", "AlphabeticUpper", {1})},
       condition({"CS"}),
       networkIdList("SWIFT", 2,
                     subfieldNetFixedIdentified(
                         1, presenceOptional, "",
                         {networkTextLiteralCheck("SN", 0, 1, 1, "N"),
                          networkTextRangeCheck("SC", 4, 4, "A", "Z")},
                         {"SN", "SC", "AND"})),
       plain},
      {"a sign before digits: N",
       {":4!c//[N]15d"},
       0,
       1,
       {characterSetCheckFixed("CS", "AlphabeticUpper", {1})},
       condition({"CS"}),
       networkIdList("SWIFT", 2,
                     subfieldNetFixedIdentified(1, presenceOptional, "",
                                                {networkTextLiteralCheck("SN", 0, 1, 1, "N")},
                                                {"SN"})),
       plain},
      {"[3!c] optional at the end, there when its characters are",
       {"4!a2!a2!c[3!c]"},
       0,
       3,
       {characterSetCheckFixed("CS", "AlphaNumericUpper", {3})},
       condition({"CS"}),
       networkIdList("SWIFT", 2,
                     subfieldNetSeparated(
                         {separationSet(3, "AlphaNumericUpper", 2, 1, 3), separationLength(0)},
                         presenceAlways)),
       plain},
  };
  for (const Case& c : cases) {
    std::vector<DataAreaRecords> areas = expandField(parsed(c.lines), c.meaning, "SWIFT");
    // Guards the unchecked index on the next line. The subfield index goes through at(), which
    // throws when it is out of range.
    ASSERT_LT(c.dataArea, static_cast<int>(areas.size())) << c.name;
    const SubfieldRecords& s = areas[c.dataArea].subfields.at(c.subfield);
    // Equal sizes are required first, since the loop indexes both lists with the same i.
    ASSERT_EQ(s.checks.size(), c.checks.size()) << c.name;
    for (std::size_t i = 0; i < c.checks.size(); ++i)
      EXPECT_EQ(s.checks[i].str(), c.checks[i]) << c.name;
    EXPECT_EQ(s.condition.str(), c.condition) << c.name;
    EXPECT_EQ(s.network.str(), c.network) << c.name;
  }
}

TEST(FieldExpansion, DataAreasEndAtTheLineEndAndTheLastWithTheField) {
  std::vector<DataAreaRecords> areas =
      expandField(parsed({"[/34x]", "4*35x"}), FieldMeaning(), "SWIFT");
  // One area for "[/34x]" and four for "4*35x". The loop below reads presences[i], which has five
  // entries, so a larger count must stop the test here.
  ASSERT_EQ(areas.size(), 5u);
  // Only the first of the four repeated lines must be there; the other three may be missing at the
  // end of the field.
  const int presences[] = {presenceOptional, presenceAlways, presenceOptionalAtEnd,
                           presenceOptionalAtEnd, presenceOptionalAtEnd};
  // The optional first line is found by its prefix, the later lines by what does not begin a
  // field; the first of the mandatory lines needs no identify checks.
  for (std::size_t i = 0; i < areas.size(); ++i) {
    // The doubled backslashes put the eight characters \x0D\x0A into the expected text, an escape
    // for carriage return and line feed and not the two bytes. Areas 1 to 4 get it; the fifth is
    // the last and has no line end.
    HString end = i + 1 < areas.size() ? "\\x0D\\x0A" : "";
    IdentifyCondition identify = i == 0 ? prefixIdentify("/") : lineIdentify();
    // The mandatory area at index 1 is built without identify checks, so the value of identify
    // computed for it goes unused.
    Record expected =
        i == 1 ? dataAreaNet("", end, presences[i])
               : dataAreaNetIdentified(end, presences[i], identify.checks, identify.condition);
    EXPECT_EQ(areas[i].network.str(), networkIdList("SWIFT", 1, expected).str())
        << "data area " << i + 1;
  }
}

// Subfields that no separator ends or announces: a variable one runs as long as its class, an
// optional fixed one is there when its characters are, and the source may give the list itself.
TEST(FieldExpansion, SubfieldsWithoutSeparatorsAreFoundBySeparations) {
  FieldMeaning mark;
  // Key 3 is the 2a of "6!n[4!n]2a[1!a]15d", counted from 1, which the table reaches as subfield
  // 2. The given list stands in for the derived one there, while the neighbouring [1!a], tested
  // with the same meaning, still gets a list derived from its notation.
  mark.separations[3] = {separationSet(2, "ReversalMark", 2, 1, 1), separationLength(1)};
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    FieldMeaning meaning;
    int subfield; // 0-based, in data area 1
    // The optional [4!n] and [1!a] are expected with presenceAlways, not presenceOptional: whether
    // they are there is settled by the separations, whose last entry is separationLength(0).
    Record network;
  } cases[] = {
      {"an amount before a letter",
       {"15d1!a"},
       FieldMeaning(),
       0,
       networkIdList("SWIFT", 2,
                     subfieldNetSeparated({separationSet(15, "Decimal", 1, 0, 0), separationAll()},
                                          presenceAlways))},
      {"a number before a currency",
       {"5n3!a15d"},
       FieldMeaning(),
       0,
       networkIdList("SWIFT", 2,
                     subfieldNetSeparated({separationSet(5, "Numeric", 1, 0, 0), separationAll()},
                                          presenceAlways))},
      {"an optional date inside the line",
       {"6!n[4!n]2a"},
       FieldMeaning(),
       1,
       networkIdList(
           "SWIFT", 2,
           subfieldNetSeparated({separationSet(4, "Numeric", 2, 1, 4), separationLength(0)},
                                presenceAlways))},
      {"separations the source gives",
       {"6!n[4!n]2a[1!a]15d"},
       mark,
       2,
       networkIdList(
           "SWIFT", 2,
           subfieldNetSeparated({separationSet(2, "ReversalMark", 2, 1, 1), separationLength(1)},
                                presenceAlways))},
      {"an optional letter before the amount",
       {"6!n[4!n]2a[1!a]15d"},
       mark,
       3,
       networkIdList(
           "SWIFT", 2,
           subfieldNetSeparated({separationSet(1, "AlphabeticUpper", 2, 1, 1), separationLength(0)},
                                presenceAlways))},
  };
  for (const Case& c : cases) {
    std::vector<DataAreaRecords> areas = expandField(parsed(c.lines), c.meaning, "SWIFT");
    // The next line indexes areas[0] unchecked, so an empty result has to end the test first.
    ASSERT_FALSE(areas.empty()) << c.name;
    EXPECT_EQ(areas[0].subfields.at(c.subfield).network.str(), c.network.str()) << c.name;
  }
}

} // namespace
