// Custom keys, key strings and field colours of the user profile: lookups, comparisons and
// their values in the profile file.
#include <kytsvc/KytCProfileCustomColor.h>
#include <kytsvc/KytCProfileCustomKey.h>

#include <kytcore/KytAPIException.h>

#include <gtest/gtest.h>

namespace {

using Key = KytCProfileCustomKey;
using KeyString = KytCProfileCustomKeyString;
using KeyStrings = KytCProfileCustomKeyStrings;
using Color = KytCProfileCustomColor;

// Checks how key combinations, named key strings and field colours are read from profile text,
// compared and written back. The helper here builds an entry whose key has an empty name and the
// number 0, which does no harm because keys compare by character and flags alone. The sets are
// mostly judged by the list of their names, and the tables of cases pair a profile text with the
// state that reading it must leave.
KeyString keyString(char c, int shift, int ctrl, int alt, const char* name, const char* text) {
  return KeyString(Key("", 0, c, shift, ctrl, alt), name, text);
}

// Collects the names in the set's own order, so comparing the result checks the sorting as well as
// the contents.
std::vector<std::string> names(const KeyStrings& set) {
  std::vector<std::string> out;
  for (const KeyString& e : set) out.push_back(e.stringName.std());
  return out;
}

} // namespace

TEST(KytCProfileCustomKeyTest, TheThreeKeysHaveTheirDefaultsAndAnIndexOutOfRangeGivesTheNearest) {
  KytCProfileCustomKeys keys;
  struct Case {
    long index;
    const char* name;
    long number;
    char character;
  };
  // An index below the range gives the first key and one above it the last: -1 reads as 0, and 7
  // reads as 2.
  for (const Case& c : {Case{-1, "KeyPrompt", 573, 'P'}, Case{0, "KeyPrompt", 573, 'P'},
                        Case{1, "KeyExitOcc", 574, 'O'}, Case{2, "KeyExitRS", 575, 'R'},
                        Case{7, "KeyExitRS", 575, 'R'}}) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(keys[c.index].name, c.name);
    EXPECT_EQ(keys[c.index].number, c.number);
    EXPECT_EQ(keys[c.index].character, c.character);
    EXPECT_EQ(keys[c.index].shift, 0);
    EXPECT_EQ(keys[c.index].ctrl, 1);
    EXPECT_EQ(keys[c.index].alt, 0);
  }
}

TEST(KytCProfileCustomKeyTest, ExtractReadsLenientlyAndDumpGivesTheProfileValue) {
  struct Case {
    const char* text;
    char character;
    int shift, ctrl, alt;
  };
  const Case cases[] = {
      {"", 'P', 0, 0, 0},           // no words: the character stays, the flags are 0
      {"x", 'x', 0, 0, 0},          // one word
      {"A 1 1 0", 'A', 1, 1, 0},
      {"Beta 1 z 1", 'B', 1, 0, 1}, // the first character; a word that is no number is 0
      {"Q 0 1 0 9", 'Q', 0, 1, 0},  // words after the fourth are left
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // All flags start at 1, so a 0 afterwards shows that extract cleared it. The name and number
    // are no part of the text and must survive.
    Key key("KeyPrompt", 573, 'P', 1, 1, 1);
    key.extract(c.text);
    EXPECT_EQ(key.character, c.character);
    EXPECT_EQ(key.shift, c.shift);
    EXPECT_EQ(key.ctrl, c.ctrl);
    EXPECT_EQ(key.alt, c.alt);
    EXPECT_EQ(key.name, "KeyPrompt");
    EXPECT_EQ(key.number, 573);
  }
  EXPECT_EQ(Key("KeyPrompt", 573, 'P', 0, 1, 0).dump(), "P 0 1 0");
}

TEST(KytCProfileCustomKeyTest, KeysCompareByTheCombinationOnly) {
  const Key ctrlP("KeyPrompt", 573, 'P', 0, 1, 0);
  EXPECT_TRUE(ctrlP == Key("other", 1, 'P', 0, 1, 0));
  EXPECT_FALSE(ctrlP == Key("KeyPrompt", 573, 'P', 1, 1, 0));
  // "P010" against "P100" and "Q010"
  EXPECT_TRUE(ctrlP < Key("", 0, 'P', 1, 0, 0));
  // The character outweighs the flags: "Q000" is not below "P010", although its flags are lower.
  EXPECT_TRUE(ctrlP < Key("", 0, 'Q', 0, 1, 0));
  EXPECT_FALSE(Key("", 0, 'Q', 0, 0, 0) < ctrlP);
  Key none;
  EXPECT_EQ(none.character, Key::noCharacter);
  // Where char is signed, 0xF5 would be promoted to -11 and never equal 245; the cast makes the
  // check hold on either kind of platform.
  EXPECT_EQ(static_cast<unsigned char>(none.character), 0xF5);
}

TEST(KytCProfileKeyStringsTest, EqualityContainsAndSameInfo) {
  KeyStrings set;
  ASSERT_TRUE(set.add(keyString('A', 1, 1, 0, "Greeting", "Regards")));
  // Another name, the same key: equal, and still kept, since the set is unique by name.
  const KeyString sameKey = keyString('A', 1, 1, 0, "Closing", "Yours");
  EXPECT_TRUE(sameKey == set.begin()[0]);
  EXPECT_TRUE(set.add(sameKey));
  // The name alone decides a refusal: key and text both differ here, and the entry is still not
  // taken.
  EXPECT_FALSE(set.add(keyString('Z', 0, 0, 1, "Greeting", "Other")));
  EXPECT_EQ(names(set), (std::vector<std::string>{"Closing", "Greeting"}));

  // An entry counts as contained when its name or its key matches one in the set. The second
  // answer is true for a matching name whose key or text differs, so "Hello" with the key of
  // "Greeting" is contained but is no conflict.
  struct Case {
    const char* what;
    KeyString probe;
    bool contains;
    bool differentWithSameInfo;
  };
  const Case cases[] = {
      {"identical", keyString('A', 1, 1, 0, "Greeting", "Regards"), true, false},
      {"same name, other text", keyString('A', 1, 1, 0, "Greeting", "Cheers"), true, true},
      {"same name, other key", keyString('B', 1, 1, 0, "Greeting", "Regards"), true, true},
      {"other name, same key", keyString('A', 1, 1, 0, "Hello", "Regards"), true, false},
      {"nothing alike", keyString('C', 0, 0, 0, "Hello", "x"), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(set.contains(c.probe), c.contains);
    EXPECT_EQ(set.containsDifferentKeyStringWithSameInfo(c.probe), c.differentWithSameInfo);
  }
}

TEST(KytCProfileKeyStringsTest, DumpWritesTheListAndExtractReadsItBack) {
  KeyStrings set;
  EXPECT_EQ(set.dump(), "()");
  set.add(keyString('A', 1, 1, 0, "Greeting", "Regards"));
  EXPECT_EQ(set.dump(), "(((A 1 1 0) Greeting Regards))");

  // The name has a space and the text has quotes and parentheses, which are also the marks of the
  // list format; the dump must protect them or reading back would split the entry. "LIST" and
  // "ROOT" must come back as plain words.
  set.add(keyString('D', 0, 1, 1, "Dear Sirs", "He said \"yes\" (twice)"));
  set.add(keyString('L', 0, 0, 1, "LIST", "ROOT"));
  KeyStrings back;
  back.extract(set.dump());
  EXPECT_TRUE(back == set);
  EXPECT_EQ(names(back), (std::vector<std::string>{"Dear Sirs", "Greeting", "LIST"}));
  EXPECT_EQ(back.begin()[0].stringText, "He said \"yes\" (twice)");
}

TEST(KytCProfileKeyStringsTest, ExtractDropsIncompleteEntriesAndEmptiesOnAnotherShape) {
  struct Case {
    const char* text;
    std::vector<std::string> names;
  };
  // A blank name, an empty text or an empty key character drops just that entry, and the good one
  // after it is kept. A text whose shape does not match empties the whole set.
  const Case cases[] = {
      {"", {}},
      {"()", {}},
      {"(((A 1) Name Text))", {}}, // two key words where three are wanted: no match
      {"(((A 1 1 0) \"   \" x) ((B 0 1 0) Empty \"\") ((\"\" 0 1 0) NoKey x) ((C 0 1 0) Kept y))",
       {"Kept"}},
      {"(((A 1 1) Short x))", {"Short"}}, // three key words suffice
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    KeyStrings set;
    // The earlier entry shows that extract replaces the contents and does not add to them.
    set.add(keyString('Z', 0, 0, 0, "Before", "x"));
    set.extract(c.text);
    EXPECT_EQ(names(set), c.names);
  }
  KeyStrings set;
  set.add(keyString('Z', 0, 0, 0, "Before", "x"));
  // Unbalanced parentheses throw, unlike a mere mismatch, and the set keeps what it had before the
  // call.
  EXPECT_THROW(set.extract("((("), KytAPIParseError);
  EXPECT_EQ(names(set), (std::vector<std::string>{"Before"}));
}

TEST(KytCProfileCustomColorTest, TheAreasHaveTheirDefaultsAndValuesReadByTheirFirstWord) {
  // Indexes are held to the range here too: -1 gives the first area and 9 the last.
  KytCProfileCustomColors colors;
  EXPECT_EQ(colors[-1].name, "FieldColorPrompt");
  EXPECT_EQ(colors[1].name, "FieldColorMand");
  EXPECT_EQ(colors[1].number, 571);
  EXPECT_EQ(colors[9].name, "FieldColorMandPrompt");
  EXPECT_EQ(colors[0].defaultBackground, HColor(255, 255, 180));
  EXPECT_EQ(colors[1].key(Color::backgroundSide), "FieldColorMand_Bg");

  struct Case {
    const char* value;
    std::int16_t mode;
    HColor color;
    const char* written;
  };
  const Color area("FieldColorMand", HColor(1, 2, 3), HColor(255, 255, 255), 571);
  // Colour parts keep their low eight bits, so 300 becomes 300 - 256 = 44, and a missing part is
  // 0. A first word other than RGB or DEF leads to a named colour whose number is the second word:
  // "Blue" has none and gives 0, white. Number 16 is black and is written back as 7.
  const Case cases[] = {
      {"RGB 300 0 0", Color::rgbMode, HColor(44, 0, 0), "RGB 44 0 0"},
      {"RGB 10 20", Color::rgbMode, HColor(10, 20, 0), "RGB 10 20 0"},
      {"VAL 3", Color::namedMode, HColor(HColor::pink), "VAL 3"},
      {"VAL 16", Color::namedMode, HColor(HColor::black), "VAL 7"},
      {"Blue", Color::namedMode, HColor(HColor::white), "VAL 0"},
      {"rgb 1 2 3", Color::namedMode, HColor(HColor::blue), "VAL 1"}, // case counts: colour 1
      {"DEF", Color::defaultMode, HColor(255, 255, 255), "DEF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    Color color = area;
    // No case expects this colour, so a match below proves that extract set the background. For
    // "DEF" it comes from the default background given to the area above.
    color.background = HColor(9, 9, 9);
    color.extract(Color::backgroundSide, c.value);
    EXPECT_EQ(color.backgroundMode, c.mode);
    EXPECT_EQ(color.background, c.color);
    EXPECT_EQ(color.dump(Color::backgroundSide), c.written);
    EXPECT_EQ(color.foreground, HColor(1, 2, 3)) << "the other side stays";
  }
}
