// Subfield network rules: every rule shape read from network text into the tree and written back
// from it (the text must come back as it was), presence codes, must-not-match, edit exits, the
// errors with their positions and inserts, and the record.
#include "NetFixture.h"

#include <kytnet/SubfieldNet.h>

#include <kytprim/Literals.h>

#include <optional>

namespace {

using namespace nettest;

// The cases fill this by position, so a new member belongs at the end or all of them shift. The
// pad and the two strip characters are kept in stored form and may be escaped.
struct Fixed {
  int length = 0;
  bool rightJustified = false;
  HString pad = " ";
  bool stripLeading = false;
  bool keepOneLeading = false;
  HString leading = "";
  bool stripTrailing = false;
  HString trailing = "";
};

// The separations: one All entry, or one Character entry taking its separator.
RuleRecordBuilder separationEntry(const RuleRecordBuilder& kind) {
  // The tail goes onto a copy first, because the length in front of the entry has to include it.
  RuleRecordBuilder withTail = kind;
  withTail.record(checkList()).text("").record(condition({}));
  return RuleRecordBuilder().integer(static_cast<int>(withTail.length())).record(withTail);
}
RuleRecordBuilder separations(const std::vector<RuleRecordBuilder>& kinds) {
  RuleRecordBuilder list("100");
  list.integer(static_cast<int>(kinds.size()));
  for (const RuleRecordBuilder& k : kinds) list.record(separationEntry(k));
  return list;
}
// No separator is searched for: the length runs to the end of the text, and an end separator
// counts only if it stands at that end.
RuleRecordBuilder takeAll() { return separations({RuleRecordBuilder("104")}); }
// Exclude 0 makes the length include the separator, so the rule finds its end separator at the end
// of what was taken.
RuleRecordBuilder upTo(const HString& separator) {
  return separations({RuleRecordBuilder("102").text(separator).raw("0")});
}

// The defaults describe a subfield that is read in any case and takes the rest of the text. When
// fixed has a value, the separation list is not written to the record.
struct Rule {
  HString start;
  HString end;
  int presence = 3;
  std::optional<Fixed> fixed;
  RuleRecordBuilder separationList = takeAll();
  bool alwaysEnd = false;
  std::vector<HString> identify;
  std::vector<RuleRecordBuilder> checks;
  int editExit = 0;
  std::vector<HString> control;
};

RuleRecordBuilder record(const Rule& r) {
  RuleRecordBuilder b("011");
  // The last boolean tells the reader which of two shapes follows: the fixed-length values, or a
  // shared separation list.
  b.text(r.start).text(r.end).raw(std::to_string(r.presence)).boolean(r.fixed.has_value());
  if (r.fixed) {
    const Fixed& f = *r.fixed;
    b.integer(f.length)
        .boolean(f.rightJustified)
        .text(f.pad)
        .boolean(f.stripLeading)
        .boolean(f.keepOneLeading);
    b.text(f.leading).boolean(f.stripTrailing).text(f.trailing);
  } else {
    // Goes through the shared form, as equal separation lists are held once.
    b.shared(r.separationList);
  }
  b.boolean(r.alwaysEnd).record(checkList(r.checks)).text("note").record(condition(r.identify));
  b.integer(r.editExit).lines(r.control);
  return b;
}

Rule starting(const HString& start) {
  Rule r;
  r.start = start;
  return r;
}
Rule ending(const HString& end, RuleRecordBuilder list) {
  Rule r;
  r.end = end;
  r.separationList = std::move(list);
  return r;
}
// The end separator is independent of the fixed length and is looked for behind the fixed
// characters.
Rule fixed(Fixed f, const HString& end = "") {
  Rule r;
  r.fixed = f;
  r.end = end;
  return r;
}

// What one read answers and leaves.
struct ReadOutcome {
  int result = 0;
  int cursor = 0;
  int stop = 0;
  int dataFound = 0;
  // The -1 is neither a subfield number nor the 0 left by a subfield with data, so it shows
  // whether the mapping set the value.
  int emptySubfield = -1;
  HString error;
  // Empty means the tree does not report the subfield as present, which differs from a present
  // subfield with an empty value.
  std::optional<HString> stored;
};

class SubfieldNetTest : public NetTest {
protected:
  CSubfieldNet* load(const Rule& r) { return read<CSubfieldNet>(record(r)); }

  // The offset is added to positions in error texts, for a text that is itself a piece of a longer
  // one. The release, areaEnd and fieldEnd arguments are empty when there is no such separator.
  ReadOutcome readFrom(const CSubfieldNet& net, Services& services, testkit::MessageTree& tree,
                       const HString& text, int cursor = 1, const HString& release = "",
                       int mandatory = 0, const HString& areaEnd = "", const HString& fieldEnd = "",
                       int offset = 0, int subfield = 1) {
    ReadOutcome o;
    o.cursor = cursor;
    KytAPIFieldReference reference = subfieldReference(subfield);
    o.result = net.mapFromNet(MappingContext{swift_, services, release, o.error}, text, o.cursor,
                              reference, mandatory, areaEnd, fieldEnd, o.stop, offset, o.dataFound,
                              o.emptySubfield);
    int status = 0;
    KytAPIMessageManipulationReport report;
    HString value;
    // The value is read back from the tree with a new reference, so the outcome shows what was
    // stored and not what the mapping claims.
    tree.read(status, subfieldReference(subfield), report, value, 0, 0);
    if (report.subfieldPresent()) o.stored = value;
    return o;
  }
  // The text written, or the error.
  int writeTo(const CSubfieldNet& net, Services& services, HString& text, HString& error, int last,
              const HString& release = "", int mandatory = 0, const HString& areaEnd = "",
              const HString& fieldEnd = "", int subfield = 1) {
    // The lookup without rules and the new omitted list switch off the check against omitted
    // subfields, which has its own test.
    KytAPIFieldReference reference = subfieldReference(subfield);
    HSequence<int> omitted;
    return net.mapToNet(MappingContext{swift_, services, release, error}, text, reference,
                        mandatory, last, areaEnd, fieldEnd, noList_, omitted);
  }
  // The ASSERT macros return from the function without a value, so a helper that uses them has to
  // return void.
  void store(testkit::MessageTree& tree, int subfield, const HString& value) {
    int status = 0;
    KytAPIMessageManipulationReport report;
    ASSERT_EQ(tree.write(status, subfieldReference(subfield), report, value, 0, 0, 0), 1) << status;
  }

  class NoList : public SubfieldNetLookup {
  public:
    const CSubfieldNet* subfieldNet(const HString&, int) const override { return nullptr; }
  } noList_;
  const HString swift_{"SWIFT"};
  const HString none_{};
};

struct RoundTrip {
  const char* name;
  Rule rule;
  const char* text;
  const char* value;
  // A subfield below this number has another one with data behind it, so its end separator is
  // needed. At this number the separator may be left out.
  int last = 1; // the last subfield holding data when written back
  const char* release = "";
  int mandatory = 0;
};

TEST_F(SubfieldNetTest, ReadsAndWritesBackEachShape) {
  // "000AB" loses its leading zeros and is stored as "AB"; writing fills it up to five characters
  // on the left again. Values that would not come back this way are kept out of this table.
  Fixed rightZero{5, true, "0", true, false, "0"};
  Fixed leftBlank{5, false, " ", false, false, "", true, " "};
  // Stripping and keeping one are separate flags: "000123" is stored as "0123", and the pad
  // restores the other two zeros when writing.
  Fixed keepOne{6, true, "0", false, true, "0"};
  Fixed escapedPad{4, true, "\\x2A", true, false, "\\x2A"};
  Fixed plain{5};
  Rule always = ending("/", upTo("/"));
  // Subfield 1 is also the last one with data here, so without this flag the closing "/" would be
  // left out on writing.
  always.alwaysEnd = true;
  Rule optional = starting("/");
  optional.presence = 1;
  Rule identified;
  identified.presence = 1;
  // This rule has no start separator, so the condition alone can tell that the optional subfield
  // is there.
  identified.identify = {"I"};
  identified.checks = {textAtCursor("I", "X")};
  const RoundTrip cases[] = {
      {"start separator, all the rest", starting("/"), "/ABC", "ABC"},
      {"escaped start separator", starting("\\x3A"), ":ABC", "ABC"},
      {"end separator, not the last", ending("/", upTo("/")), "12/", "12", 2},
      {"end separator always written", always, "12/", "12"},
      {"end separators mandatory", ending("/", upTo("/")), "12/", "12", 1, "", 1},
      {"released end separator", ending("/", upTo("/")), "A?/B/", "A/B", 2, "?"},
      {"released release character", ending("/", upTo("/")), "A??B/", "A?B", 2, "?"},
      {"start and end",
       [] {
         Rule r = ending(")", upTo(")"));
         r.start = "(";
         return r;
       }(),
       "(XY)", "XY", 2},
      {"fixed, right-justified, strip leading", fixed(rightZero), "000AB", "AB"},
      {"fixed, left-justified, strip trailing", fixed(leftBlank), "AB   ", "AB"},
      {"fixed, keep one leading", fixed(keepOne), "000123", "0123"},
      {"fixed, escaped pad", fixed(escapedPad), "**AB", "AB"},
      {"fixed, exact", fixed(plain), "ABCDE", "ABCDE"},
      {"fixed with end separator", fixed(plain, "/"), "ABCDE/", "ABCDE", 2},
      {"optional, found by its start separator", optional, "/X", "X"},
      {"optional, identified", identified, "XYZ", "XYZ"},
  };
  for (const RoundTrip& c : cases) {
    SCOPED_TRACE(c.name);
    CSubfieldNet* net = load(c.rule);
    ASSERT_NE(net, nullptr);
    // A new tree for each case, so that a value left by the case before cannot pass for this
    // one's.
    testkit::FakeMessageTree tree(oneField());
    Services services(tree, exits_);
    ReadOutcome o = readFrom(*net, services, tree, c.text, 1, c.release, c.mandatory);
    ASSERT_EQ(o.result, 1) << o.error.std();
    EXPECT_EQ(o.cursor, static_cast<int>(HString(c.text).length()) + 1)
        << "the whole text is taken";
    ASSERT_TRUE(o.stored.has_value());
    EXPECT_EQ(*o.stored, HString(c.value));
    EXPECT_EQ(o.dataFound, 1);
    EXPECT_EQ(o.stop, 0);

    HString written;
    HString error;
    // Written from the tree just filled by the read, so an error in either direction breaks the
    // comparison.
    ASSERT_EQ(writeTo(*net, services, written, error, c.last, c.release, c.mandatory), 1)
        << error.std();
    EXPECT_EQ(written, HString(c.text)) << "the round trip gives the text back";
  }
}

TEST_F(SubfieldNetTest, AFixedValueOfLeadingCharactersKeepsOneOfThem) {
  // Stripping "000000" completely would leave an empty value, so one zero survives. With "  AX"
  // the two blanks shrink to one before the trailing "X" goes, which leaves " A".
  const Fixed keepZero{6, true, "0", false, true, "0"};
  const Fixed keepBlank{4, false, " ", false, true, " "};
  const Fixed keepBlankStripTrailing{4, false, " ", false, true, " ", true, "X"};
  const struct {
    const char* name;
    Fixed rule;
    const char* text;
    const char* value;
  } cases[] = {
      {"all leading characters", keepZero, "000000", "0"},
      {"blanks only", keepBlank, "    ", " "},
      {"nothing left in the text", keepBlank, "", " "},
      {"kept, then trailing characters stripped", keepBlankStripTrailing, "  AX", " A"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CSubfieldNet* net = load(fixed(c.rule));
    ASSERT_NE(net, nullptr);
    testkit::FakeMessageTree tree(oneField());
    Services services(tree, exits_);
    ReadOutcome o = readFrom(*net, services, tree, c.text);
    ASSERT_EQ(o.result, 1) << o.error.std();
    ASSERT_TRUE(o.stored.has_value());
    EXPECT_EQ(*o.stored, HString(c.value));
    // A read-back finds the same value there without storing it.
    testkit::FakeMessageTree untouched(oneField());
    Services readBack(untouched, exits_);
    HString error;
    int cursor = 1;
    int stop = 0;
    int found = 0;
    int empty = -1;
    KytAPIFieldReference reference = subfieldReference(1);
    ASSERT_EQ(net->mapFromNet(MappingContext{swift_, readBack, "", error, 1}, HString(c.text),
                              cursor, reference, 0, none_, none_, stop, 0, found, empty),
              1)
        << error.std();
    // The kept character counts as data in test mode too, and the cursor agrees with the storing
    // read.
    EXPECT_EQ(found, 1);
    EXPECT_EQ(cursor, o.cursor);
  }
}

TEST_F(SubfieldNetTest, ACursorPastTheTextReadsNoValue) {
  // A fixed value at the end of the text passes over its end separator beyond it: the next
  // subfield starts past the end.
  for (int testMode : {0, 1}) {
    SCOPED_TRACE(testMode);
    CSubfieldNet* net = load(Rule{});
    ASSERT_NE(net, nullptr);
    testkit::FakeMessageTree tree(oneField());
    Services services(tree, exits_);
    HString error;
    // Three positions past the end of "AB". The distance to the end is negative there, so the
    // remaining length must not be taken from it unchecked.
    int cursor = 5;
    int stop = 0;
    int found = 0;
    int empty = -1;
    KytAPIFieldReference reference = subfieldReference(1);
    ASSERT_EQ(net->mapFromNet(MappingContext{swift_, services, "", error, testMode}, HString("AB"),
                              cursor, reference, 0, none_, none_, stop, 0, found, empty),
              1)
        << error.std();
    // No value is no error: the result is 1, the cursor is not pulled back to the end, and nothing
    // counts as found.
    EXPECT_EQ(cursor, 5);
    EXPECT_EQ(found, 0);
  }
}

struct ReadCase {
  const char* name;
  Rule rule;
  const char* text;
  int cursor;
  const char* areaEnd;
  int mandatory;
  // outcome
  int result;
  int cursorAfter;
  // 1 tells the caller to end the data area here. It comes together with result 1 and is not an
  // error.
  int stop;
  const char* stored; // null: nothing stored
  const char* error;
};

TEST_F(SubfieldNetTest, PresenceLengthsAndSeparatorsWhenReading) {
  Rule never = starting("/");
  never.presence = 0;
  Rule optional = starting("/");
  optional.presence = 1;
  Rule optionalWithoutSeparator;
  optionalWithoutSeparator.presence = 1;
  Rule atEnd = starting("/");
  atEnd.presence = 2;
  // Has no start separator to be recognised by. With a data area separator given, the subfield is
  // read and goes on normally.
  Rule atEndNoSeparator = ending("/", upTo("/"));
  atEndNoSeparator.presence = 2;
  // Blanks alone come out as one blank, where the rule below strips them all and is left with an
  // empty value.
  Rule keepBlank = fixed(Fixed{3, false, " ", false, true, " "});
  Rule blanks = fixed(Fixed{3, false, " ", false, false, "", true, " "});
  blanks.presence = 1;
  Rule optionalEmpty = ending("/", upTo("/"));
  optionalEmpty.presence = 1;
  // The start separator shows the optional subfield to be present, yet ":/" holds nothing between
  // the separators. A present optional subfield must have data, hence E2243.
  optionalEmpty.start = ":";
  Rule digit = []() {
    Rule r;
    // A presence without a meaning of its own does not fail; the subfield is read as if it were
    // mandatory.
    r.presence = 6; // any other digit: always read
    r.fixed = Fixed{1};
    return r;
  }();
  // For the fixed length 2 with end separator "//" and text "AB", the separator lies past the end
  // and still counts, so the cursor goes to 2 + 2 + 1 = 5. The same rule idea with "ABC" finds "C"
  // instead of "/": not mandatory it sets stop and keeps "AB", mandatory it fails and stores
  // nothing.
  const ReadCase cases[] = {
      {"presence 0 reads nothing", never, "/AB", 1, "", 0, 1, 1, 0, nullptr, ""},
      {"presence 1 absent", optional, "AB", 1, "", 0, 1, 1, 0, nullptr, ""},
      {"presence 1 past the end", optional, "AB", 3, "", 0, 1, 3, 0, nullptr, ""},
      {"presence 1 without separator or condition is never found", optionalWithoutSeparator, "AB",
       1, "", 0, 1, 1, 0, nullptr, ""},
      {"presence 2 past the end of the data area", atEnd, "AB", 3, "+", 0, 1, 3, 1, nullptr, ""},
      {"presence 2 absent without data area separator", atEnd, "AB", 1, "", 0, 1, 1, 1, nullptr,
       ""},
      {"presence 2 present", atEnd, "/AB", 1, "", 0, 1, 4, 0, "AB", ""},
      {"presence 2 with data area separator goes on", atEndNoSeparator, "AB/", 1, "+", 0, 1, 4, 0,
       "AB", ""},
      {"other digits always read", digit, "XY", 1, "", 0, 1, 2, 0, "X", ""},
      {"fixed length cut to the text", fixed(Fixed{5}), "XXABC", 3, "", 0, 1, 6, 0, "ABC", ""},
      {"fixed end separator past the end counts", fixed(Fixed{2}, "//"), "AB", 1, "", 1, 1, 5, 0,
       "AB", ""},
      {"fixed end separator missing, not mandatory", fixed(Fixed{2}, "/"), "ABC", 1, "", 0, 1, 3, 1,
       "AB", ""},
      {"end separator missing, not mandatory", ending("/", takeAll()), "ABC", 1, "", 0, 1, 4, 1,
       "ABC", ""},
      {"only the end separator is an empty value", ending("/", upTo("/")), "/", 1, "", 0, 1, 2, 0,
       nullptr, ""},
      {"keep one blank of an empty value", keepBlank, "   ", 1, "", 0, 1, 4, 0, " ", ""},
      {"blanks only, optional",
       [&] {
         Rule r = blanks;
         r.start = ":";
         return r;
       }(),
       ":   ", 1, "", 0, 0, 5, 0, nullptr, "E2243 20 1 1"},
      {"optional empty value", optionalEmpty, ":/", 1, "", 0, 0, 3, 0, nullptr, "E2243 20 1 1"},
      {"start separator missing", starting("/"), "XAB", 2, "", 0, 0, 2, 0, nullptr,
       "E2144 12 20 1 1 /"},
      {"start separator longer than the text", starting("\\x2F\\x2F"), "/", 1, "", 0, 0, 1, 0,
       nullptr, "E2144 11 20 1 1 \\x2F\\x2F"},
      {"fixed end separator missing, mandatory", fixed(Fixed{2}, "/"), "ABC", 1, "", 1, 0, 3, 0,
       nullptr, "E2145 13 20 1 1 /"},
      {"end separator missing, mandatory", ending("/", takeAll()), "ABC", 1, "", 1, 0, 4, 0,
       nullptr, "E2145 13 20 1 1 /"},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    CSubfieldNet* net = load(c.rule);
    ASSERT_NE(net, nullptr);
    testkit::FakeMessageTree tree(oneField());
    Services services(tree, exits_);
    // The offset of 10 shows in the errors: a start separator missing at position 2 is reported at
    // 12. A mandatory end separator missing from "ABC" is reported at 13, its last character,
    // although the cursor has already moved to 4.
    ReadOutcome o =
        readFrom(*net, services, tree, c.text, c.cursor, "", c.mandatory, c.areaEnd, "", 10);
    EXPECT_EQ(o.result, c.result);
    EXPECT_EQ(o.cursor, c.cursorAfter);
    EXPECT_EQ(o.stop, c.stop);
    EXPECT_EQ(o.error, HString(c.error));
    if (c.stored) {
      ASSERT_TRUE(o.stored.has_value());
      EXPECT_EQ(*o.stored, HString(c.stored));
    } else {
      // Also asked after failures, so a read that fails must not leave a value in the tree.
      EXPECT_FALSE(o.stored.has_value());
    }
  }
}

TEST_F(SubfieldNetTest, EmptyAndFoundIndicators) {
  Rule atEnd = ending("/", upTo("/"));
  atEnd.presence = 2;
  CSubfieldNet* net = load(atEnd);
  testkit::FakeMessageTree tree(oneField());
  Services services(tree, exits_);
  // The data area separator lets the presence-2 subfield be read without a start separator.
  // Nothing stands before the "/", so its own number, 4, is handed back.
  ReadOutcome o = readFrom(*net, services, tree, "/", 1, "", 0, "+", "", 0, 4);
  EXPECT_EQ(o.result, 1);
  EXPECT_EQ(o.emptySubfield, 4) << "an empty presence-2 subfield is noted for the list";
  EXPECT_EQ(o.dataFound, 0);
  o = readFrom(*net, services, tree, "A/", 1, "", 0, "+", "", 0, 5);
  // Data resets the indicator to 0, replacing the -1 it started with.
  EXPECT_EQ(o.emptySubfield, 0);
  EXPECT_EQ(o.dataFound, 1);
}

TEST_F(SubfieldNetTest, ReleaseCharacterUnescapesEverySeparator) {
  CSubfieldNet* net = load(ending("/", takeAll()));
  testkit::FakeMessageTree tree(oneField());
  Services services(tree, exits_);
  // The release character before the field's, the data area's and the subfield's end separator.
  ReadOutcome o = readFrom(*net, services, tree,
                           "A?-B?+C?/D?"
                           "?/",
                           1, "?", 0, "+", "-");
  ASSERT_EQ(o.result, 1) << o.error.std();
  ASSERT_TRUE(o.stored.has_value());
  // The three released separators lose their "?". The last pair gives one "?", and the "/" behind
  // it is free again and ends the subfield.
  EXPECT_EQ(*o.stored, HString("A-B+C/D?"));

  HString written;
  HString error;
  ASSERT_EQ(writeTo(*net, services, written, error, 2, "?", 0, "+", "-"), 1) << error.std();
  // The literal is split because two question marks followed by a slash form a trigraph for a
  // backslash in older C++ standards. Joining the parts could change the text.
  EXPECT_EQ(written, HString("A?-B?+C?/D?"
                             "?/"));
}

struct WriteCase {
  const char* name;
  Rule rule;
  const char* value; // null: the subfield is not in the tree
  // With 0 the subfield lies behind the last one with data, so presence 1 and 2 write nothing even
  // though the tree holds a value.
  int last;
  const char* areaEnd;
  const char* fieldEnd;
  int result;
  const char* text;
  const char* error;
};

TEST_F(SubfieldNetTest, WritingByPresenceAndItsErrors) {
  Rule never = starting("/");
  never.presence = 0;
  Rule optional = starting("/");
  optional.presence = 1;
  Rule atEnd = starting("/");
  atEnd.presence = 2;
  // Presence 3 is written even without a value: the ":" and then three pad characters, ":000".
  Rule fixedPadded = fixed(Fixed{3, false, "0"});
  fixedPadded.start = ":";
  // An empty presence-2 subfield before the last one still writes its start separator, which keeps
  // the place for those behind it. No release character is given here, so a value containing any
  // of the three end separators cannot be written unambiguously and is refused.
  const WriteCase cases[] = {
      {"presence 0 writes nothing", never, "A", 1, "", "", 1, "", ""},
      {"presence 1 behind the last with data", optional, "A", 0, "", "", 1, "", ""},
      {"presence 2 behind the last with data", atEnd, "A", 0, "", "", 1, "", ""},
      {"presence 2 empty before the last", atEnd, nullptr, 2, "", "", 1, "/", ""},
      {"presence 3 behind the last: separators and pad only", fixedPadded, nullptr, 0, "", "", 1,
       ":000", ""},
      {"right-justified pad", fixed(Fixed{5, true, "0"}), "AB", 1, "", "", 1, "000AB", ""},
      {"left-justified pad", fixed(Fixed{5, false, "0"}), "AB", 1, "", "", 1, "AB000", ""},
      {"too long for the fixed length", fixed(Fixed{5, false, "0"}), "ABCDEF", 1, "", "", 0, "",
       "E2131 20 1 1 5"},
      {"value with the end separator", ending("/", upTo("/")), "A/B", 1, "", "", 0, "",
       "E2133 20 1 1"},
      {"value with the data area separator", starting(""), "A+B", 1, "+", "", 0, "",
       "E2133 20 1 1"},
      {"value with the field separator", starting(""), "A-B", 1, "", "-", 0, "", "E2133 20 1 1"},
  };
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.name);
    CSubfieldNet* net = load(c.rule);
    ASSERT_NE(net, nullptr);
    testkit::FakeMessageTree tree(oneField());
    Services services(tree, exits_);
    // A null value leaves the subfield out of the tree, which is not the same as storing an empty
    // text.
    if (c.value) store(tree, 1, c.value);
    HString written;
    HString error;
    EXPECT_EQ(writeTo(*net, services, written, error, c.last, "", 0, c.areaEnd, c.fieldEnd),
              c.result);
    // After a failure the text is left unchecked; it is meaningful on success alone.
    if (c.result) {
      EXPECT_EQ(written, HString(c.text));
    }
    EXPECT_EQ(error, HString(c.error));
  }
}

// Subfield 2 is optional and left out. If subfield 3 then begins the way subfield 2 would, a
// reader would take it for subfield 2, so writing must fail. Each omitted number is remembered
// until a later subfield is written and compared.
TEST_F(SubfieldNetTest, OmittedOptionalSubfieldMustNotMatchTheNextOne) {
  Rule second = starting("/");
  second.presence = 1;
  Rule third = starting("/");
  CSubfieldNet* omittedNet = load(second);
  CSubfieldNet* thirdNet = load(third);
  // The third subfield is written at position 3 as "/X"; the text before it begins with "A".
  Rule identified;
  identified.presence = 1;
  identified.identify = {"I"};
  identified.checks = {textAtCursor("I", "/")};
  CSubfieldNet* identifiedNet = load(identified);
  // The rule above is already loaded into its own object, so the builder can be changed and loaded
  // again. "A" stands at position 1, not at 3 where the next subfield begins, so a check made at
  // the wrong place would report a match.
  identified.checks = {textAtCursor("I", "A")};
  CSubfieldNet* notIdentifiedNet = load(identified);

  class Lookup : public SubfieldNetLookup {
  public:
    const CSubfieldNet* subfieldNet(const HString& id, int n) const override {
      EXPECT_EQ(id, HString("SWIFT"));
      // Answers a rule for the omitted subfield 2 alone, which is the one the check has to ask
      // for.
      return n == 2 ? omitted : nullptr;
    }
    const CSubfieldNet* omitted = nullptr;
  } lookup;

  struct Case {
    const char* name;
    CSubfieldNet* omitted;
    CSubfieldNet* written;
    const char* value3;
    int result;
    const char* error;
  } cases[] = {
      {"start separator would match", omittedNet, thirdNet, "X", 0, "E2139 20 1 3 2"},
      {"identify condition holds where the next one was written", identifiedNet, thirdNet, "X", 0,
       "E2139 20 1 3 2"},
      {"identify condition does not hold there", notIdentifiedNet, thirdNet, "X", 1, ""},
      {"written text does not match", omittedNet, load(starting(":")), "X", 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lookup.omitted = c.omitted;
    testkit::FakeMessageTree tree(oneField());
    Services services(tree, exits_);
    store(tree, 3, c.value3);
    // Two characters are already there, so subfield 3 begins at position 3.
    HString text = "AB";
    HString error;
    // Passed to both calls: the first adds subfield 2, the second tests against it and clears it.
    HSequence<int> omitted;
    KytAPIFieldReference second2 = subfieldReference(2);
    MappingContext context{swift_, services, none_, error};
    // Leaving out an optional subfield succeeds and adds nothing to the text. The last subfield
    // with data is 3, so the omission lies before it.
    ASSERT_EQ(c.omitted->mapToNet(context, text, second2, 0, 3, none_, none_, lookup, omitted), 1);
    ASSERT_EQ(omitted.numberOfElements(), 1u) << "subfield 2 is not in the tree";
    EXPECT_EQ(text, HString("AB"));
    KytAPIFieldReference third3 = subfieldReference(3);
    EXPECT_EQ(c.written->mapToNet(context, text, third3, 0, 3, none_, none_, lookup, omitted),
              c.result);
    // The numbers at the end are the subfield being written, 3, and the omitted one it would be
    // taken for, 2.
    EXPECT_EQ(error, HString(c.error));
    if (c.result) {
      EXPECT_TRUE(omitted.isEmpty()) << "the guard is done once it passed";
    }
  }
}

TEST_F(SubfieldNetTest, EditExitConvertsBothWaysAndItsFailuresStopTheMapping) {
  Rule rule = starting("/");
  rule.editExit = 12;
  rule.control = {"up"};
  CSubfieldNet* net = load(rule);
  ASSERT_NE(net, nullptr);

  DSortedData line(0);
  line.setKey1(getLiteral(391));
  line.setKey2("00012");
  // Checked before any mapping: loading the rule is enough to enter its exit in the report.
  EXPECT_TRUE(exitReport_.contains(line));

  struct Case {
    const char* name;
    testkit::RuleExitAnswer fromNet;
    testkit::RuleExitAnswer toNet;
    const char* stored; // null: nothing stored
    int readResult;
    int writeResult;
    const char* written;
    const char* error;
  } cases[] = {
      {"converted", answer(1, "", "abc"), answer(1, "", "ABC"), "abc", 1, 1, "/ABC", ""},
      {"left to the rule", answer(2), answer(2), "ABC", 1, 1, "/ABC", ""},
      {"conversion from the network fails", answer(0, "no conversion"), answer(1), nullptr, 0, 0,
       "", "no conversion"},
      {"conversion to the network fails", answer(1, "", "abc"), answer(0, "cannot write"), "abc", 1,
       0, "", "cannot write"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // New exits for each case. The case that fails while reading never uses its second answer, and
    // with shared exits that answer would go to the next case.
    testkit::ScriptedRuleExits exits;
    exits.script("KytXEdit", c.fromNet);
    exits.script("KytXEdit", c.toNet);
    testkit::FakeMessageTree tree(oneField());
    Services services(tree, exits);
    ReadOutcome o = readFrom(*net, services, tree, "/ABC");
    EXPECT_EQ(o.result, c.readResult);
    if (c.stored) {
      ASSERT_TRUE(o.stored.has_value());
      EXPECT_EQ(*o.stored, HString(c.stored));
    } else {
      EXPECT_FALSE(o.stored.has_value()) << "an unconverted value is never stored";
      EXPECT_EQ(o.error, HString(c.error));
      // Nothing is in the tree after the failed read, so there is nothing to write back.
      continue;
    }
    HString written;
    HString error;
    EXPECT_EQ(writeTo(*net, services, written, error, 1), c.writeResult);
    EXPECT_EQ(written, HString(c.written));
    EXPECT_EQ(error, HString(c.error));
    std::vector<testkit::RuleExitCall> calls = exits.callsOf("KytXEdit");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].number, 12);
    EXPECT_EQ(calls[0].controlData, "up\r\n");
    // The first argument gives the direction, 1 from the network and 0 to it. The value comes
    // without the start separator.
    EXPECT_EQ(calls[0].arguments, (std::vector<std::string>{"1", "ABC"}));
    EXPECT_EQ(calls[1].arguments[0], "0");
  }
}

TEST_F(SubfieldNetTest, RefusedTreeAccessFailsTheMapping) {
  CSubfieldNet* net = load(starting("/"));
  testkit::FakeMessageTree tree(oneField());
  Services services(tree, exits_);
  // Just the next write is refused, with status 8, and that status appears in the error. The write
  // made by store further down succeeds again.
  tree.failNext(testkit::FakeMessageTree::Call::write, 8);
  ReadOutcome o = readFrom(*net, services, tree, "/ABC");
  EXPECT_EQ(o.result, 0) << "a value the tree refused is not dropped silently";
  EXPECT_EQ(o.error, HString("E2146 8 20 1 1"));

  store(tree, 1, "X");
  // Writing must not take a refused read for an absent subfield, which would drop the value from
  // the text without an error.
  tree.failNext(testkit::FakeMessageTree::Call::read, 6);
  HString written;
  HString error;
  EXPECT_EQ(writeTo(*net, services, written, error, 1), 0);
  EXPECT_EQ(error, HString("E2146 6 20 1 1"));
}

TEST_F(SubfieldNetTest, SeparationLengthIsCutToTheText) {
  Rule rule = ending("/", separations({RuleRecordBuilder("105").integer(4).lines({})}));
  CSubfieldNet* net = load(rule);
  // From position 2, three characters remain, "AB/". The length 5 is too long, and the largest int
  // would overflow if it were added to the cursor before being cut.
  for (int length : {5, 2147483647}) {
    SCOPED_TRACE(length);
    exits_.script("KytXSeparation", answer(1, "", "", 1, length));
    testkit::FakeMessageTree tree(oneField());
    Services services(tree, exits_);
    ReadOutcome o = readFrom(*net, services, tree, "XAB/", 2);
    EXPECT_EQ(o.result, 1) << o.error.std();
    // Cut to three characters, the length ends exactly with the "/", so the end separator is still
    // recognised and the value is "AB".
    EXPECT_EQ(o.cursor, 5);
    ASSERT_TRUE(o.stored.has_value());
    EXPECT_EQ(*o.stored, HString("AB"));
  }
}

TEST_F(SubfieldNetTest, TestModeNeitherConvertsNorStores) {
  Rule rule = starting("/");
  // The exit has no scripted answer in this test, and it must not be called at all.
  rule.editExit = 3;
  CSubfieldNet* net = load(rule);
  testkit::FakeMessageTree tree(oneField());
  Services services(tree, exits_);
  KytAPIFieldReference reference = subfieldReference(1);
  int cursor = 1, stop = 0, found = 0, empty = 0;
  HString error;
  EXPECT_EQ(net->mapFromNet(MappingContext{swift_, services, none_, error, 1}, "/AB", cursor,
                            reference, 0, none_, none_, stop, 0, found, empty),
            1);
  // The cursor moves and data counts as found just as in a real read, so a caller can try a text
  // without changing the tree.
  EXPECT_EQ(cursor, 4);
  EXPECT_EQ(found, 1);
  EXPECT_TRUE(exits_.callsOf("KytXEdit").empty());
  EXPECT_EQ(tree.calls(testkit::FakeMessageTree::Call::write), 0);
}

TEST_F(SubfieldNetTest, IdentifyOutcomeFollowsTheCharactersAtTheCursorHoweverReadsAlternate) {
  // Present where the text goes on with X but not with XY: two checks of different lengths.
  Rule rule;
  rule.presence = 1;
  // Postfix: both results must hold. The second check passes when the text does not go on with
  // "XY", which includes a text that ends after "X".
  rule.identify = {"X", "NOTXY", "&"};
  rule.checks = {textAtCursor("X", "X"), textAtCursor("NOTXY", "XY", notEqualTo)};
  CSubfieldNet* net = load(rule);
  ASSERT_NE(net, nullptr);
  const struct {
    const char* text;
    int cursor;
    const char* stored; // null: not present
  } reads[] = {
      {"XA", 1, "XA"},     {"XY", 1, nullptr}, {"XA", 1, "XA"},  {"X", 1, "X"},
      {"XY", 1, nullptr},  {"AX", 1, nullptr}, {"AXA", 2, "XA"}, {"AXY", 2, nullptr},
      {"XYZ", 1, nullptr}, {"XZY", 1, "XZY"},  {"AX", 2, "X"},   {"XY", 1, nullptr},
  };
  for (const auto& r : reads) {
    SCOPED_TRACE(std::string(r.text) + " at " + std::to_string(r.cursor));
    testkit::FakeMessageTree tree(oneField());
    Services services(tree, exits_);
    ReadOutcome o = readFrom(*net, services, tree, r.text, r.cursor);
    ASSERT_EQ(o.result, 1) << o.error.std();
    if (!r.stored) {
      EXPECT_FALSE(o.stored.has_value());
      EXPECT_EQ(o.cursor, r.cursor) << "an absent subfield takes nothing";
      continue;
    }
    ASSERT_TRUE(o.stored.has_value());
    EXPECT_EQ(*o.stored, HString(r.stored));
  }
}

TEST_F(SubfieldNetTest, IdentifyCheckErrorIsTheMappingsError) {
  Rule rule;
  rule.presence = 1;
  rule.identify = {"I"};
  rule.checks = {failingCheck("I")};
  CSubfieldNet* net = load(rule);
  testkit::FakeMessageTree tree(oneField());
  Services services(tree, exits_);
  ReadOutcome o = readFrom(*net, services, tree, "AB");
  // The failed check is not taken as "not present", which for an optional subfield would be a
  // success. The cursor has not moved.
  EXPECT_EQ(o.result, 0);
  EXPECT_EQ(o.error, HString("E2147 NOT THERE I"));
  EXPECT_EQ(o.cursor, 1);
}

TEST_F(SubfieldNetTest, RecordFaultsAndSeparatorClash) {
  // The error of the next read names the rule by these two values.
  rules_.setFieldCategory("FIN");
  rules_.setFieldName("20");
  // The pad is empty, so a value shorter than three characters could not be filled up; the rule is
  // refused at load, before any value is written.
  read<CSubfieldNet>(record(fixed(Fixed{3, false, ""})), 0);
  EXPECT_EQ(error_, HString("E9411 FIN 20")) << "a short value could not be padded";
  read<CSubfieldNet>(RuleRecordBuilder("012").text("/"), 0);
  EXPECT_TRUE(error_.isEmpty());
  HString withoutCheckList = record(fixed(Fixed{2}));
  std::size_t checks = withoutCheckList.std().find("120");
  ASSERT_NE(checks, std::string::npos);
  // Both codes have three characters, so the rest of the record keeps its positions and the check
  // list code is the one thing that is wrong.
  withoutCheckList.std().replace(checks, 3, "121");
  read<CSubfieldNet>(withoutCheckList, 0);
  EXPECT_TRUE(error_.isEmpty()) << "identify checks that are no check list fail the record";

  // The end separator is given in escaped form and still has to clash with a plain "-", so the
  // comparison works on the decoded characters.
  Rule rule = ending("\\x2D", takeAll());
  rule.start = "/";
  CSubfieldNet* net = load(rule);
  const struct {
    const char* fieldEnd;
    int clash;
  } cases[] = {{"-", 1}, {"/", 1}, {"", 0}, {"+", 0}};
  for (const auto& c : cases)
    EXPECT_EQ(
        net->containsStartOrEndSubfieldSeparatorEqualToEndOfFieldSeparator("SWIFT", c.fieldEnd),
        c.clash)
        << c.fieldEnd;
  EXPECT_EQ(net->endSeparator(), HString("\\x2D")) << "kept in its stored form";
}

} // namespace
