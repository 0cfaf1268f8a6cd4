// A field of a network layout read from network text into the tree and written back: every
// pattern must come back byte for byte. Then the errors with their positions, the read-back
// test, the guard of omitted data areas, and the load-time validation.
#include "../FieldReadBack.h"
#include "FieldRecords.h"

#include <kytnet/FieldNet.h>
#include <kytnet/MappingContext.h>

#include <kytdefs/Message.h>
#include <kytdefs/MessageControl.h>
#include <kytdefs/MessageIndex.h>

#include <kytprim/KytAPIMessageManipulationReport.h>

#include <functional>
#include <utility>
#include <string>

namespace {

using namespace nettest;

// Held in the escaped form in which rules store separators, and decoded where it is matched or
// written. E2142 shows a separator as stored, with its backslashes, while E2227 shows it decoded,
// so the expected texts in these tests differ between the two.
const HString crlf = "\\x0D\\x0A";

// The shape the tree is built from: 20, 21 and SW59 hold up to nine data areas under the empty
// option, while 32 does so under A, B, F and no letter at all. A test that uses another field,
// letter or higher data area has to extend this shape first.
std::shared_ptr<const testkit::MessageShape> fields() {
  auto shape = std::make_shared<testkit::MessageShape>();
  for (const char* name : {"20", "21", "SW59"}) {
    testkit::MessageShape::Item item = testkit::MessageShape::field(name);
    item.maximumDataAreas[""] = 9;
    shape->items.push_back(item);
  }
  testkit::MessageShape::Item options = testkit::MessageShape::field("32");
  options.options = "ABF";
  options.emptyOptionAllowed = true;
  options.maximumDataAreas["A"] = 9;
  options.maximumDataAreas["B"] = 9;
  options.maximumDataAreas["F"] = 9;
  options.maximumDataAreas[""] = 9;
  shape->items.push_back(options);
  return shape;
}

// The position is fixed at 1, so these tests address the first occurrence of a field. With option
// 1 and data area and subfield 0 the reference names the option letter itself instead of a value,
// which is how value(name, 0, 0, 1) gets the letter.
KytAPIFieldReference at(const HString& name, int dataArea, int subfield, int option = 0) {
  KytAPIFieldReference r;
  r.setName(name);
  r.setPosition(1);
  r.setOption(option);
  r.setDataArea(dataArea);
  r.setSubfield(HString(subfield));
  return r;
}

// A stored item: data area, subfield, value.
struct Item {
  int dataArea;
  int subfield;
  std::string value;
};

class NetFieldTest : public FieldNetTest {
protected:
  // The status and the report of the read are dropped, so a caller sees just the text: a
  // comparison with "" passes for a value that was never stored.
  HString value(const HString& name, int dataArea, int subfield, int option = 0) {
    int status = 0;
    KytAPIMessageManipulationReport report;
    HString data;
    data_->read(status, at(name, dataArea, subfield, option), report, data, 0, 0);
    return data;
  }
  // The option letter is written only when one is given, so without it the field stays under no
  // option. A failed ASSERT_EQ in here ends this helper and not the test that called it; the test
  // goes on and fails as well wherever it relies on the value.
  void store(const HString& name, const std::vector<Item>& items, const HString& option = "") {
    int status = 0;
    KytAPIMessageManipulationReport report;
    if (!option.isEmpty()) data_->write(status, at(name, 0, 0, 1), report, option, 0, 0, 0);
    for (const Item& i : items)
      ASSERT_EQ(
          data_->write(status, at(name, i.dataArea, i.subfield), report, HString(i.value), 0, 0, 0),
          1)
          << status;
  }
  // The cursor counts from 1 and is moved by the mapping: after reading ":20:ABC\r\n" from 1 it is
  // 10, one past the nine characters. The error text is emptied first, so what a test finds in
  // error_ comes from this call and not from an earlier one.
  int fromNet(const CMessageNetField& net, const CMessageMessageField& e, const HString& text,
              int& cursor, const HString& release = "") {
    KytAPIFieldReference reference;
    error_ = HString();
    return net.mapFromNet(e, MappingContext{network_, *net_, release, error_}, text, cursor,
                          reference);
  }
  // The field is appended to the text and does not replace it. Tests that write a second time into
  // the same variable therefore empty it first, with written = HString(), unless they want two
  // fields one after the other.
  int toNet(const CMessageNetField& net, const CMessageMessageField& e, HString& text,
            const HString& release = "") {
    KytAPIFieldReference reference;
    error_ = HString();
    return net.mapToNet(e, MappingContext{network_, *net_, release, error_}, text, reference);
  }
  // Gives an empty tree and services over it. The order matters: the services are built on *data_,
  // so they must be made again after the tree is replaced, or they would go on with the tree just
  // destroyed. Rules already loaded are not touched.
  void reset() {
    data_ = std::make_unique<testkit::FakeMessageTree>(fields());
    net_ = std::make_unique<Services>(*data_, exits_);
  }
  // The network id the rule records of these tests carry unless a definition also names rules
  // under "M"; RecordReadsEveryMember finds it again in id().
  const HString network_ = "N";
  // Declared before net_, because members are initialized in the order of their declaration and
  // the services are built from *data_.
  std::unique_ptr<testkit::FakeMessageTree> data_ =
      std::make_unique<testkit::FakeMessageTree>(fields());
  std::unique_ptr<Services> net_ = std::make_unique<Services>(*data_, exits_);
};

// The text serves twice, as the input of the read and as the expected result of the write, so a
// pattern fits here only if writing has a single form for it. The stored items are what the tree
// must hold in between.
struct Pattern {
  const char* name;
  NetField net;
  std::vector<AreaDefinition> areas;
  HString option; // the letter of the definition with option, empty for none
  std::string text;
  std::vector<Item> stored;
  HString release{};
};

// A further line is any text that does not open the next field.
const AreaRule lineRule{.end = crlf,
                        .presence = 2,
                        .identify = {"LINE"},
                        .checks = {textAtCursor("LINE", ":", notEqualTo)}};

// A check that no text of these tests holds.
RuleRecordBuilder never(const std::string& id) { return textAtCursor(id, "#"); }

// The end separator of the last data area gives way to the end of the field: with "/" as end, data
// areas AB and CD read and write as ":20:AB/CD\r\n", with no "/" after CD. Empty data areas are
// kept only before one with data: ":20:()()(X\r\n" stores X in data area 3 and must give the two
// empty pairs back. With release character "?", "A?/B/C" reads as "A/B" and "C", and the write has
// to put the "?" in again.
const Pattern patterns[] = {
    {"no option, one subfield", {}, {{}}, "", ":20:ABC\r\n", {{1, 1, "ABC"}}},
    {"letter option through \\O",
     {.name = "32", .startWithout = "", .startWith = ":32\\O:"},
     {{}},
     "F",
     ":32F:XYZ\r\n",
     {{1, 1, "XYZ"}}},
    {"data areas ending at their separator, the last at the end of field",
     {},
     {{.first = 1, .last = 2, .rule = AreaRule{.end = "/"}}},
     "",
     ":20:AB/CD\r\n",
     {{1, 1, "AB"}, {2, 1, "CD"}}},
    {"fixed length subfield",
     {},
     {{.rule = AreaRule{.end = "/"}},
      {.first = 2, .last = 2, .subfields = {SubfieldRule{.fixedLength = 3}}}},
     "",
     ":20:AB/XYZ\r\n",
     {{1, 1, "AB"}, {2, 1, "XYZ"}}},
    {"two subfields of one data area",
     {},
     {{.subfields = {SubfieldRule{.end = "/", .separations = upTo("/")}, SubfieldRule{}}}},
     "",
     ":20:AB/CD\r\n",
     {{1, 1, "AB"}, {1, 2, "CD"}}},
    {"release character before a data area separator",
     {},
     {{.rule = AreaRule{.end = "/"}}, {.first = 2, .last = 2}},
     "",
     ":20:A?/B/C\r\n",
     {{1, 1, "A/B"}, {2, 1, "C"}},
     "?"},
    {"optional data area present",
     {},
     {{.subfields = {SubfieldRule{.fixedLength = 2}}},
      {.first = 2, .last = 2, .rule = AreaRule{.start = "//", .presence = 1}}},
     "",
     ":20:AB//CD\r\n",
     {{1, 1, "AB"}, {2, 1, "CD"}}},
    {"optional data area absent",
     {},
     {{.subfields = {SubfieldRule{.fixedLength = 2}}},
      {.first = 2, .last = 2, .rule = AreaRule{.start = "//", .presence = 1}}},
     "",
     ":20:AB\r\n",
     {{1, 1, "AB"}}},
    {"optional data areas at the end: empty ones before the last with data",
     {},
     {{.first = 1, .last = 3, .rule = AreaRule{.start = "(", .end = ")", .presence = 2}}},
     "",
     ":20:()()(X\r\n",
     {{3, 1, "X"}}},
    {"multi-line 4*35x, two lines",
     {},
     {{.first = 1, .last = 4, .rule = lineRule}},
     "",
     ":20:LINE ONE\r\nLINE TWO\r\n",
     {{1, 1, "LINE ONE"}, {2, 1, "LINE TWO"}}},
    {"multi-line 4*35x, all lines",
     {},
     {{.first = 1, .last = 4, .rule = lineRule}},
     "",
     ":20:1\r\n2\r\n3\r\n4\r\n",
     {{1, 1, "1"}, {2, 1, "2"}, {3, 1, "3"}, {4, 1, "4"}}},
    {"no end of field separator: the data area takes the rest",
     {.end = ""},
     {{.rule = AreaRule{}}},
     "",
     ":20:REST OF TEXT",
     {{1, 1, "REST OF TEXT"}}},
};

// The write takes its values from the tree the read has just filled, so the tree is emptied for
// each pattern; values left from the one before would otherwise be written as well.
TEST_F(NetFieldTest, EachPatternReadsAndWritesBackByteForByte) {
  for (const Pattern& p : patterns) {
    SCOPED_TRACE(p.name);
    reset();
    CField* definition = field(p.areas);
    ASSERT_NE(definition, nullptr);
    // With an option the letters A and F share one definition, so the letter found cannot be told
    // from the values. That is why the stored letter is compared on its own below, and the write
    // has to get F from the tree to give ":32F:" back.
    CMessageMessageField* e = p.option.isEmpty()
                                  ? entry(p.net.name, definition)
                                  : entry(p.net.name, nullptr, "AF", {definition, definition});
    CMessageNetField* net = netEntry(p.net);
    ASSERT_NE(net, nullptr);
    int cursor = 1;
    HString text(p.text);
    ASSERT_EQ(fromNet(*net, *e, text, cursor, p.release), 1) << error_.std();
    // One past the last character, counted from 1: the end of field separator must have been taken
    // too.
    EXPECT_EQ(cursor, static_cast<int>(text.length()) + 1);
    if (!p.option.isEmpty()) {
      EXPECT_EQ(value(p.net.name, 0, 0, 1), p.option);
    }
    for (const Item& i : p.stored) {
      EXPECT_EQ(value(p.net.name, i.dataArea, i.subfield), HString(i.value))
          << "data area " << i.dataArea << " subfield " << i.subfield;
    }
    HString written;
    ASSERT_EQ(toNet(*net, *e, written, p.release), 1) << error_.std();
    EXPECT_EQ(written.std(), p.text);
  }
}

// Follows one optional field through its outcomes: not identified, identification in error,
// identified without its separator, and read. An answer of 1 covers both read and absent, so the
// cursor is what tells them apart: it stays at 1 when nothing was taken.
TEST_F(NetFieldTest, OptionalFieldIsIdentifiedOrAbsent) {
  CField* definition = field({{}});
  CMessageMessageField* e = entry("20", definition);
  // Identified unless the text at the cursor ends the block.
  CMessageNetField* net = netEntry(
      {.presence = 0, .identify = {"ID"}, .checks = {textAtCursor("ID", "-", notEqualTo)}});
  ASSERT_NE(net, nullptr);
  HString text = ":20:ABC\r\n";
  int cursor = 1;
  // The check holds when the text at the cursor is not "-". Here it is "-", so the field counts as
  // absent before its separator is looked for.
  EXPECT_EQ(fromNet(*net, *e, HString("-}"), cursor), 1);
  EXPECT_EQ(cursor, 1) << "not identified: absent, nothing taken";
  CMessageNetField* failing =
      netEntry({.presence = 0, .identify = {"ID"}, .checks = {failingCheck("ID")}});
  ASSERT_NE(failing, nullptr);
  EXPECT_EQ(fromNet(*failing, *e, text, cursor), 2);
  EXPECT_EQ(error_, "E2147 NOT THERE ID") << "the check's own text";
  EXPECT_EQ(cursor, 1);
  // ":" is not "-", so the field is identified, yet ":21:" is not its separator. For an optional
  // field that is absence and no error, and the text is left for the next field.
  EXPECT_EQ(fromNet(*net, *e, HString(":21:ABC\r\n"), cursor), 1) << "identified, no separator";
  EXPECT_EQ(cursor, 1);
  EXPECT_EQ(fromNet(*net, *e, text, cursor), 1) << error_.std();
  // Four characters of separator, three of value and two of line end make nine, so the cursor
  // stands at 10.
  EXPECT_EQ(cursor, 10);
  EXPECT_EQ(value("20", 1, 1), "ABC");

  // Written only when the tree holds it.
  HString written;
  ASSERT_EQ(toNet(*net, *e, written), 1) << error_.std();
  EXPECT_EQ(written, ":20:ABC\r\n");
  // With an empty tree the same rules write nothing and still answer 1.
  reset();
  EXPECT_EQ(toNet(*net, *e, written = HString()), 1);
  EXPECT_EQ(written, "");
}

// A two-line field ("2*35x"): the second line has no start separator. It is there when the text
// at the cursor opens neither the next field (":") nor the end of the block ("-").
std::vector<AreaDefinition> twoLines(const RuleRecordBuilder& notTag = textAtCursor("NOTTAG", ":",
                                                                                    notEqualTo)) {
  // The identify expression names its operands first and then the operator: both checks must hold,
  // joined by "&". A further check needs its own name and another "&" after it.
  AreaRule second{.end = crlf,
                  .presence = 2,
                  .identify = {"NOTTAG", "NOTEND", "&"},
                  .checks = {notTag, textAtCursor("NOTEND", "-", notEqualTo)}};
  // The first line has no condition and is read as soon as the field has opened; only the second
  // is decided by the text at the cursor.
  return {{.rule = AreaRule{.end = crlf}}, {.first = 2, .last = 2, .rule = second}};
}

// A second line has no separator of its own, so after the first line end the reader has just the
// next character to go by. After ":20:LINE ONE\r\n" an "L" means another line, while ":" and "-"
// end the field there.
TEST_F(NetFieldTest, SecondLineIsIdentifiedByTheTextAtTheCursor) {
  CMessageMessageField* e = entry("20", field(twoLines()));
  CMessageMessageField* next = entry("21", field({{}}));
  CMessageNetField* net = netEntry({});
  CMessageNetField* nextNet = netEntry({.name = "21", .startWithout = ":21:"});
  ASSERT_NE(net, nullptr);
  ASSERT_NE(nextNet, nullptr);
  struct Case {
    const char* name;
    std::string field;
    std::string after;
    std::vector<Item> stored;
  };
  const Case cases[] = {
      {"two lines, the next field follows",
       ":20:LINE ONE\r\nLINE TWO\r\n",
       ":21:NEXT\r\n",
       {{1, 1, "LINE ONE"}, {2, 1, "LINE TWO"}}},
      {"one line, the next field follows",
       ":20:LINE ONE\r\n",
       ":21:NEXT\r\n",
       {{1, 1, "LINE ONE"}}},
      {"two lines, the block ends", ":20:A\r\nB\r\n", "-}", {{1, 1, "A"}, {2, 1, "B"}}},
      {"one line, the block ends", ":20:A\r\n", "-}", {{1, 1, "A"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset();
    HString text(c.field + c.after);
    int cursor = 1;
    ASSERT_EQ(fromNet(*net, *e, text, cursor), 1) << error_.std();
    // Two lines of eight characters with their ends and the four of ":20:" make 24, so the cursor
    // stands at 25, where ":21:" begins. One line "A" before "-}" leaves it at 8.
    EXPECT_EQ(cursor, static_cast<int>(c.field.length()) + 1)
        << "the field ends before what follows";
    for (const Item& i : c.stored)
      EXPECT_EQ(value("20", i.dataArea, i.subfield), HString(i.value)) << "line " << i.dataArea;
    if (c.stored.size() == 1) {
      EXPECT_EQ(value("20", 2, 1), "") << "no second line";
    }
    bool nextField = c.after[0] == ':';
    if (nextField) {
      // Reading goes on from the cursor the first field left, which proves that nothing of the
      // next field was taken or skipped.
      ASSERT_EQ(fromNet(*nextNet, *next, text, cursor), 1) << error_.std();
      EXPECT_EQ(cursor, static_cast<int>(text.length()) + 1);
      EXPECT_EQ(value("21", 1, 1), "NEXT");
    }
    HString written;
    ASSERT_EQ(toNet(*net, *e, written), 1) << error_.std();
    if (nextField) {
      // Both fields go into one text, in the order they were read, so the result can be compared
      // with the whole input. "-}" belongs to the block and not to a field, so where it follows,
      // the comparison is with the field's own text alone.
      ASSERT_EQ(toNet(*nextNet, *next, written), 1) << error_.std();
    }
    EXPECT_EQ(written.std(), nextField ? text.std() : c.field);
  }
}

// The value opens with ":", which the check NOTTAG takes for a tag. Written, the line would be
// read as absent and its text left for the next field, so the write is refused; the error names
// field 20 and data area 2.
TEST_F(NetFieldTest, SecondLineThatWouldReadAsTheNextFieldIsNotWritten) {
  CMessageMessageField* e = entry("20", field(twoLines()));
  CMessageNetField* net = netEntry({});
  store("20", {{1, 1, "LINE ONE"}, {2, 1, ":21:X"}});
  HString written;
  EXPECT_EQ(toNet(*net, *e, written), 0);
  EXPECT_EQ(error_, "E2136 20 2");
}

// A check that ends in error is neither yes nor no. Inside field 20 the first line has already
// been taken when the check of the second one fails, so the answer is 0; in front of an optional
// field nothing has been taken yet, and the answer is 2.
TEST_F(NetFieldTest, IdentifyCheckInErrorStopsTheFieldOrPassesAnOptionalOneOver) {
  // Within a field the error ends the mapping with the check's text.
  CMessageMessageField* e = entry("20", field(twoLines(failingCheck("NOTTAG"))));
  CMessageNetField* net = netEntry({});
  int cursor = 1;
  EXPECT_EQ(fromNet(*net, *e, HString(":20:A\r\nB\r\n"), cursor), 0);
  EXPECT_EQ(error_, "E2147 NOT THERE NOTTAG");
  // An optional field whose identification ends in error answers 2 and takes nothing.
  CMessageMessageField* next = entry("21", field({{}}));
  CMessageNetField* optional = netEntry({.name = "21",
                                         .startWithout = ":21:",
                                         .presence = 0,
                                         .identify = {"ID"},
                                         .checks = {failingCheck("ID")}});
  ASSERT_NE(optional, nullptr);
  // A failed read can leave the cursor where it stopped, so it is set back before another field is
  // read.
  cursor = 1;
  EXPECT_EQ(fromNet(*optional, *next, HString(":21:NEXT\r\n"), cursor), 2);
  EXPECT_EQ(cursor, 1);
  EXPECT_EQ(value("21", 1, 1), "");
}

// The separator ":20:" is there, but the only data area asks for "#" and finds the line end, so
// the field has opened without any data. That is an error even for an optional field, and the
// cursor goes back to 1, in front of the separator already taken.
TEST_F(NetFieldTest, OptionalFieldWithoutDataFailsWithTheCursorBack) {
  CField* definition =
      field({{.rule = AreaRule{.presence = 2, .identify = {"NONE"}, .checks = {never("NONE")}}}});
  CMessageMessageField* e = entry("20", definition);
  CMessageNetField* net = netEntry({.presence = 0});
  int cursor = 1;
  EXPECT_EQ(fromNet(*net, *e, HString(":20:\r\n"), cursor), 0);
  EXPECT_EQ(error_, "E2245 20");
  EXPECT_EQ(cursor, 1);
}

// For ":32F:ABC" the placeholder \O is filled with A first, ":32A:" does not match, and then
// ":32F:" does. The definitions differ on purpose: that of A takes one character only, so the
// value ABC can come from that of F alone.
TEST_F(NetFieldTest, OptionLettersAreTriedInOrder) {
  CField* a = field({{.subfields = {SubfieldRule{.fixedLength = 1}}}});
  CField* f = field({{}});
  CMessageMessageField* e = entry("32", nullptr, "AF", {a, f});
  CMessageNetField* net = netEntry({.name = "32", .startWithout = "", .startWith = ":32\\O:"});
  int cursor = 1;
  ASSERT_EQ(fromNet(*net, *e, HString(":32F:ABC\r\n"), cursor), 1) << error_.std();
  EXPECT_EQ(value("32", 0, 0, 1), "F");
  EXPECT_EQ(value("32", 1, 1), "ABC") << "mapped by the definition of F";
  cursor = 1;
  // B is not among the letters of the entry, so after A and F no separator is left to try, and the
  // error shows ":32F:".
  EXPECT_EQ(fromNet(*net, *e, HString(":32B:ABC\r\n"), cursor), 0);
  EXPECT_EQ(error_, "E2227 1 32 :32F:") << "the separator tried last";
}

// The whole separator must stand at the cursor, around the letter as well as at it; past the end
// the text reads as blanks.
TEST_F(NetFieldTest, StartSeparatorWithOptionMatchesOnlyAsAWhole) {
  // The rows vary one part of the separator at a time: the letter, the text behind it, the text
  // before it, and the end of the text. ":32A" has four of the five characters and the fifth reads
  // as a blank, which is not ":". A separator without the placeholder cannot tell a letter, so
  // ":32:" stores the first one, A.
  const struct {
    const char* name;
    HString startWith;
    const char* text;
    int result;
    const char* option; // stored letter when mapped
    const char* error;
  } cases[] = {
      {"second letter", ":32\\O:", ":32F:XY\r\n", 1, "F", ""},
      {"letter not allowed", ":32\\O:", ":32B:XY\r\n", 0, "", "E2227 1 32 :32F:"},
      {"text after the letter differs", ":32\\O:", ":32A;XY\r\n", 0, "", "E2227 1 32 :32F:"},
      {"text before the letter differs", ":32\\O:", ":33A:XY\r\n", 0, "", "E2227 1 32 :32F:"},
      {"text ends at the letter", ":32\\O:", ":32", 0, "", "E2227 1 32 :32F:"},
      {"text ends after the letter", ":32\\O:", ":32A", 0, "", "E2227 1 32 :32F:"},
      {"no placeholder: the first letter", ":32:", ":32:XY\r\n", 1, "A", ""},
      {"no placeholder, not there", ":32:", ":33:XY\r\n", 0, "", "E2227 1 32 :32:"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    reset();
    CField* a = field({{}});
    CField* f = field({{}});
    CMessageMessageField* e = entry("32", nullptr, "AF", {a, f});
    CMessageNetField* net = netEntry({.name = "32", .startWithout = "", .startWith = c.startWith});
    int cursor = 1;
    EXPECT_EQ(fromNet(*net, *e, HString(c.text), cursor), c.result);
    EXPECT_EQ(error_, HString(c.error));
    // A field that failed has stored nothing worth comparing; its error text has been checked
    // above.
    if (c.result == 0) continue;
    EXPECT_EQ(value("32", 0, 0, 1), c.option);
    EXPECT_EQ(value("32", 1, 1), "XY");
  }
}

// Both separators begin with the escaped line end, so the first match takes seven characters: CR,
// LF and ":32A:". The read ends at 12, one past the eleven of the text. Without the line end in
// front, the same field must not match.
TEST_F(NetFieldTest, EscapedStartSeparatorsMatchTheCharactersTheyStandFor) {
  CField* without = field({{}});
  CField* a = field({{}});
  CMessageMessageField* e = entry("32", without, "A", {a});
  CMessageNetField* net =
      netEntry({.name = "32", .startWithout = crlf + ":32:", .startWith = crlf + ":32\\O:"});
  const HString text("\r\n:32A:ZZ\r\n");
  int cursor = 1;
  ASSERT_EQ(fromNet(*net, *e, text, cursor), 1) << error_.std();
  EXPECT_EQ(cursor, static_cast<int>(text.length()) + 1);
  EXPECT_EQ(value("32", 0, 0, 1), "A");
  EXPECT_EQ(value("32", 1, 1), "ZZ");
  cursor = 1;
  EXPECT_EQ(fromNet(*net, *e, HString(":32A:ZZ\r\n"), cursor), 0);
  // The separator tried last, decoded: its carriage return and line feed stand as "_" in the text.
  EXPECT_EQ(error_, "E2227 1 32 __:32A:");
}

// The field has two separators, and ":32:" matches the one without option. The value is then
// mapped by the definition without option, and the write must choose the same separator again
// because the tree holds no letter.
TEST_F(NetFieldTest, WithoutOptionSeparatorKeepsAnEmptyOption) {
  CField* without = field({{}});
  CField* a = field({{}});
  CMessageMessageField* e = entry("32", without, "A", {a});
  CMessageNetField* net = netEntry({.name = "32", .startWithout = ":32:", .startWith = ":32\\O:"});
  int cursor = 1;
  ASSERT_EQ(fromNet(*net, *e, HString(":32:XY\r\n"), cursor), 1) << error_.std();
  EXPECT_EQ(value("32", 0, 0, 1), "") << "no option item written";
  EXPECT_EQ(value("32", 1, 1), "XY");
  HString written;
  ASSERT_EQ(toNet(*net, *e, written), 1) << error_.std();
  EXPECT_EQ(written, ":32:XY\r\n");
}

// Presence 1: none of the separators is at the cursor. The field takes nothing, maps under its
// empty option and never passes over text that is not its separator.
TEST_F(NetFieldTest, FieldWithoutSeparatorAtTheCursorTakesNothing) {
  // The two definitions have different lengths, so the number of characters taken shows which was
  // used: "XYZW" gives XY under A and XYZ under B.
  CField* a = field({{.subfields = {SubfieldRule{.fixedLength = 2}}}});
  CField* b = field({{.subfields = {SubfieldRule{.fixedLength = 3}}}});
  CMessageMessageField* e = entry("32", nullptr, "AB", {a, b}, "B");
  CMessageNetField* net = netEntry({.name = "32",
                                    .startWithout = "",
                                    .startWith = "/\\O/",
                                    .end = "",
                                    .presence = 1,
                                    .emptyOption = "B"});
  int cursor = 1;
  ASSERT_EQ(fromNet(*net, *e, HString("XYZW"), cursor), 1) << error_.std();
  EXPECT_EQ(cursor, 4) << "only the three characters of B's definition are taken";
  EXPECT_EQ(value("32", 1, 1), "XYZ");
  EXPECT_EQ(value("32", 0, 0, 1), "B");
  // Written without an option letter, a blank stands in the placeholder.
  reset();
  // No letter is stored, so the start separator "/\O/" is written as "/ /", followed by the three
  // characters that the definition of B takes.
  store("32", {{1, 1, "PQR"}});
  HString written;
  ASSERT_EQ(toNet(*net, *e, written), 1) << error_.std();
  EXPECT_EQ(written, "/ /PQR");
}

// The same data area ends with the same separator as the field. Unless the separator is always
// checked, one line end closes both: ":20:AB\r\n" is eight characters and the cursor stands at 9.
// If it is always checked, a second line end must follow; ":21:" at position 9 is then an error,
// and with the second one there the read ends at 11.
TEST_F(NetFieldTest, EndOfFieldSeparatorAlwaysCheckedOrMetByTheDataArea) {
  CField* definition = field({{.rule = AreaRule{.end = crlf}}});
  CMessageMessageField* e = entry("20", definition);
  // The data area ends at CR LF and so does the field: not looked for a second time.
  CMessageNetField* met = netEntry({});
  int cursor = 1;
  ASSERT_EQ(fromNet(*met, *e, HString(":20:AB\r\n:21:"), cursor), 1) << error_.std();
  EXPECT_EQ(cursor, 9);
  CMessageNetField* checked = netEntry({.alwaysChecked = true});
  cursor = 1;
  EXPECT_EQ(fromNet(*checked, *e, HString(":20:AB\r\n:21:"), cursor), 0);
  EXPECT_EQ(error_, "E2142 9 20 \\x0D\\x0A");
  cursor = 1;
  EXPECT_EQ(fromNet(*checked, *e, HString(":20:AB\r\n\r\n"), cursor), 1) << error_.std();
  EXPECT_EQ(cursor, 11);
  // The tree still holds AB from the reads above, so no value is stored here. The write must
  // produce both line ends, as the read asks for both.
  HString written;
  ASSERT_EQ(toNet(*checked, *e, written), 1) << error_.std();
  EXPECT_EQ(written, ":20:AB\r\n\r\n") << "the data area's end is written as well";
}

TEST_F(NetFieldTest, ErrorsNameTheirPosition) {
  struct Case {
    const char* name;
    NetField net;
    std::vector<AreaDefinition> areas;
    const char* text;
    const char* error;
    int cursor;
  };
  // Where an error carries a position, it is the one the cursor is left at: in ":20:A/B" the
  // separator takes 1 to 4, "A" is at 5 and "/" at 6, so the missing end of field is reported at
  // 7. A data area end that is found nowhere is reported at 5, where the data begins; once a fixed
  // subfield has taken its one character it is reported at 6. E2244 has no position, but the
  // cursor stops at 6, behind the "(" and before the ")".
  const Case cases[] = {
      {"mandatory field missing", {}, {{}}, "X:20:A\r\n", "E2227 1 20 :20:", 1},
      {"end of field missing",
       {.alwaysChecked = true},
       {{.rule = AreaRule{.end = "/"}}},
       ":20:A/B",
       "E2142 7 20 \\x0D\\x0A",
       7},
      {"data area start missing",
       {},
       {{.rule = AreaRule{.start = "("}}},
       ":20:A\r\n",
       "E2226 5 20 1 (",
       5},
      {"data area end missing",
       {.end = "", .alwaysChecked = true},
       {{.rule = AreaRule{.end = "/"}}},
       ":20:ABC",
       "E2143 5 20 1 /",
       5},
      {"text left in a data area",
       {},
       {{.rule = AreaRule{.end = "/"}, .subfields = {SubfieldRule{.fixedLength = 1}}}},
       ":20:AB/\r\n",
       "E2143 6 20 1 /",
       6},
      {"optional data area found empty",
       {},
       {{.rule = AreaRule{.start = "(", .end = ")", .presence = 1}}},
       ":20:()X\r\n",
       "E2244 20 1",
       6},
      {"subfield start missing",
       {},
       {{.subfields = {SubfieldRule{.start = "+"}}}},
       ":20:AB\r\n",
       "E2144 5 20 1 1 +",
       5},
      {"pending empty data area of an SW field",
       {.name = "SW59", .startWithout = ":59:"},
       {{.rule = AreaRule{.start = "(", .end = ")", .presence = 2}},
        {.first = 2,
         .last = 2,
         .rule = AreaRule{.presence = 2, .identify = {"NO"}, .checks = {never("NO")}}}},
       ":59:()\r\n",
       "E2244 SW59 1",
       6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CField* definition = field(c.areas);
    CMessageMessageField* e = entry(c.net.name, definition);
    CMessageNetField* net = netEntry(c.net);
    int cursor = 1;
    EXPECT_EQ(fromNet(*net, *e, HString(c.text), cursor), 0);
    EXPECT_EQ(error_.std(), c.error);
    EXPECT_EQ(cursor, c.cursor);
  }
}

// A definition may lack rules at three depths, and each has its own error: E2268 names the field,
// data area and network id, E2250 adds the subfield, and E2251 names the option letter that has no
// definition at all.
TEST_F(NetFieldTest, DefinitionsWithoutNetworkRulesAreErrors) {
  CMessageNetField* net = netEntry({});
  int cursor = 1;
  CMessageMessageField* noArea = entry("20", field({{.rule = std::nullopt}}));
  EXPECT_EQ(fromNet(*net, *noArea, HString(":20:A\r\n"), cursor), 0);
  EXPECT_EQ(error_, "E2268 20 1 N");
  CMessageMessageField* noSubfield = entry("20", field({{.subfields = {std::nullopt}}}));
  cursor = 1;
  EXPECT_EQ(fromNet(*net, *noSubfield, HString(":20:A\r\n"), cursor), 0);
  EXPECT_EQ(error_, "E2250 20 1 1 N");
  HString written;
  // Gives the write a value, so that it reaches the data area without rules instead of finding an
  // empty field.
  store("20", {{1, 1, "A"}});
  EXPECT_EQ(toNet(*net, *noArea, written), 0);
  EXPECT_EQ(error_, "E2268 20 1 N");
  CMessageMessageField* noDefinition = entry("32", nullptr, "A", {nullptr});
  CMessageNetField* withOption =
      netEntry({.name = "32", .startWithout = "", .startWith = ":32\\O:"});
  cursor = 1;
  EXPECT_EQ(fromNet(*withOption, *noDefinition, HString(":32A:X\r\n"), cursor), 0);
  EXPECT_EQ(error_, "E2251 32 A");
}

// Maps the definition directly, without a network field entry, so no field separators take part
// and the id comes from the context alone. The ids alternate because rules kept from one call must
// not answer for the other: A and B give "A/B" under N and "A/+B-" under M, each time anew.
TEST_F(NetFieldTest, EachNetworkIdMapsTheSameDefinitionByItsOwnRules) {
  // Under "M" the data area has an end and its second subfield a start of its own. The rules
  // found for a list must be the id's asked, however the ids alternate.
  const SubfieldRule first{.end = "/", .separations = upTo("/")};
  // The second subfield has no start under N and "+" under M, and the data area ends in "-" only
  // under M. If the lists were mixed up, the text would lack one of these signs or have one too
  // many.
  CField* definition = field({{.subfields = {first, SubfieldRule{}},
                               .ruleUnderM = AreaRule{.end = "-", .alwaysWriteEnd = true},
                               .subfieldsUnderM = {first, SubfieldRule{.start = "+"}}}});
  ASSERT_NE(definition, nullptr);
  const HString under[] = {"N", "M", "N", "M"};
  const std::string written[] = {"A/B", "A/+B-", "A/B", "A/+B-"};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(under[i].std());
    reset();
    store("20", {{1, 1, "A"}, {1, 2, "B"}});
    HString text;
    KytAPIFieldReference reference = at("20", 0, 0);
    int met = 0;
    error_ = HString();
    ASSERT_EQ(kytnet::mapFieldToNet(*definition, MappingContext{under[i], *net_, "", error_}, text,
                                    reference, 0, HString(), met),
              1)
        << error_.std();
    EXPECT_EQ(text.std(), written[i]);
    // Empties the tree after the write, so that the values compared below can only come from the
    // read.
    reset();
    int cursor = 1;
    int found = 0;
    // A fresh reference for each mapping, so that nothing the write left in it carries over into
    // the read.
    reference = at("20", 0, 0);
    ASSERT_EQ(
        kytnet::mapFieldFromNet(*definition, MappingContext{under[i], *net_, "", error_},
                                HString(written[i]), cursor, reference, 0, HString(), met, found),
        1)
        << error_.std();
    EXPECT_EQ(cursor, static_cast<int>(written[i].size()) + 1);
    EXPECT_EQ(value("20", 1, 1), "A");
    EXPECT_EQ(value("20", 1, 2), "B");
  }
  // Under an id the second subfield lacks, the lists found for the others do not answer.
  CField* onlyFirst = field({{.subfields = {SubfieldRule{}, SubfieldRule{}},
                              .ruleUnderM = AreaRule{},
                              .subfieldsUnderM = {SubfieldRule{}, std::nullopt}}});
  ASSERT_NE(onlyFirst, nullptr);
  reset();
  store("20", {{1, 1, "A"}, {1, 2, "B"}});
  HString text;
  KytAPIFieldReference reference = at("20", 0, 0);
  int met = 0;
  // N goes first so that its lists have already been found when M asks. The error text is emptied
  // in each round, so what is left after the loop is that of M, which names subfield 2 of data
  // area 1.
  for (const char* id : {"N", "M"}) {
    text = HString();
    reference = at("20", 0, 0);
    error_ = HString();
    kytnet::mapFieldToNet(*onlyFirst, MappingContext{HString(id), *net_, "", error_}, text,
                          reference, 0, HString(), met);
  }
  EXPECT_EQ(error_, "E2250 20 1 2 M");
}

// After writing, the field is read again from its own text and must give the same. The colon
// belongs to the length found: "A:B" reads as "A:" with "B" left over and is refused with E2137,
// while "AB:" is taken whole and may be written.
TEST_F(NetFieldTest, ReadBackCatchesAFieldThatWouldNotReadAsWritten) {
  // The subfield's length is found up to a colon, which its value may hold: written as it
  // stands, it would read back shorter.
  CField* definition = field({{.subfields = {SubfieldRule{.separations = upTo(":")}}}});
  CMessageMessageField* e = entry("20", definition);
  CMessageNetField* net = netEntry({});
  store("20", {{1, 1, "A:B"}});
  HString written;
  EXPECT_EQ(toNet(*net, *e, written), 0);
  EXPECT_EQ(error_, "E2137 20");
  reset();
  store("20", {{1, 1, "AB:"}});
  EXPECT_EQ(toNet(*net, *e, written = HString()), 1) << error_.std();
  EXPECT_EQ(written, ":20:AB:\r\n");
}

// Data area 1 holds nothing and is omitted, data area 2 is written as "/X". Both open with "/", so
// a reader would take that text for data area 1. The error names the field, the data area written
// and the omitted one it would be taken for.
TEST_F(NetFieldTest, OmittedOptionalDataAreaMustNotMatchWhatFollows) {
  CField* definition =
      field({{.first = 1, .last = 2, .rule = AreaRule{.start = "/", .presence = 1}}});
  CMessageMessageField* e = entry("20", definition);
  CMessageNetField* net = netEntry({});
  store("20", {{2, 1, "X"}});
  HString written;
  EXPECT_EQ(toNet(*net, *e, written), 0);
  EXPECT_EQ(error_, "E2138 20 2 1");
  // With "-" as the start of the second data area the text "-X" cannot be taken for the first,
  // which starts with "/", and the same omission is allowed.
  CField* distinct =
      field({{.rule = AreaRule{.start = "/", .presence = 1}},
             {.first = 2, .last = 2, .rule = AreaRule{.start = "-", .presence = 1}}});
  EXPECT_EQ(toNet(*net, *entry("20", distinct), written = HString()), 1) << error_.std();
  EXPECT_EQ(written, ":20:-X\r\n");
}

// The data area is identified by "#" at the cursor, and the value written is X. A reader would
// treat it as absent and lose the value, so the write checks the condition of the data area
// against its own text.
TEST_F(NetFieldTest, WrittenDataAreaMustBeIdentifiedByItsOwnCondition) {
  CField* definition =
      field({{.rule = AreaRule{.presence = 1, .identify = {"MINE"}, .checks = {never("MINE")}}}});
  CMessageMessageField* e = entry("20", definition);
  CMessageNetField* net = netEntry({});
  store("20", {{1, 1, "X"}});
  HString written;
  EXPECT_EQ(toNet(*net, *e, written), 0);
  EXPECT_EQ(error_, "E2136 20 1");
}

// A refused write of the option letter fails the field instead of mapping it under the
// definition of a letter the tree does not hold.
TEST_F(NetFieldTest, RefusedOptionWriteFailsTheField) {
  CField* definition = field({{}});
  CMessageMessageField* e = entry("32", nullptr, "AF", {definition, definition});
  CMessageNetField* net = netEntry({.name = "32", .startWithout = "", .startWith = ":32\\O:"});
  // The first write of this read is that of the option letter, so the refusal with status 7 hits
  // it. The error shows 7, the field, and data area and subfield 0, which is the address of the
  // letter.
  data_->failNext(testkit::FakeMessageTree::Call::write, 7);
  int cursor = 1;
  EXPECT_EQ(fromNet(*net, *e, HString(":32A:X\r\n"), cursor), 0);
  EXPECT_EQ(error_, "E2146 7 32 0 0");
}

// The error tells the two faults apart and says whether a letter is concerned: E9226 and E9227 for
// missing rules, E9317 and E9318 for a subfield separator equal to the end of the field, the
// second of each pair with the option letter.
TEST_F(NetFieldTest, ValidationNamesEveryOptionWithoutNetworkRules) {
  CField* good = field({{}});
  CField* none = field({{.rule = std::nullopt}});
  // The end of this subfield is the line end, in escaped form, while the end of field below is
  // passed as the characters themselves. The two must be found equal, so the comparison has to be
  // made on the decoded text.
  CField* slash = field({{.subfields = {SubfieldRule{.end = "\\x0D\\x0A"}}}});
  HString end("\r\n");
  auto validate = [&](const CMessageMessageField& e) {
    error_ = HString();
    return kytnet::validateFieldHasNetworkDefinition(e, "CAT", "103", "L", "N", end, error_);
  };
  EXPECT_EQ(validate(*entry("20", good)), 1);
  EXPECT_EQ(validate(*entry("20", none)), 0);
  EXPECT_EQ(error_, "E9226 CAT 103 L 20 N");
  // The first letter is in order, so a validation that stopped after it would answer 1.
  EXPECT_EQ(validate(*entry("32", nullptr, "AF", {good, none})), 0) << "the second letter too";
  EXPECT_EQ(error_, "E9227 CAT 103 L 32 F N");
  EXPECT_EQ(validate(*entry("20", slash)), 0);
  EXPECT_EQ(error_, "E9317 CAT 103 L 20 N");
  EXPECT_EQ(validate(*entry("32", nullptr, "AF", {good, slash})), 0);
  EXPECT_EQ(error_, "E9318 CAT 103 L 32 F N");
  // A definition without data areas has nothing that could lack rules and passes.
  EXPECT_EQ(validate(*entry("20", field({}))), 1) << "no data areas";
}

// The values given differ from one another where they can, so that two members read in the wrong
// order would show.
TEST_F(NetFieldTest, RecordReadsEveryMember) {
  CMessageNetField* net = netEntry({.name = "32",
                                    .startWithout = ":32:",
                                    .startWith = ":32\\O:",
                                    .end = "-",
                                    .alwaysChecked = true,
                                    .presence = 1,
                                    .emptyOption = "A"});
  ASSERT_NE(net, nullptr);
  EXPECT_EQ(net->fieldName(), "32");
  EXPECT_EQ(net->fieldPosition(), 1);
  EXPECT_EQ(net->id(), "N");
  EXPECT_EQ(net->startOfFieldSeparatorWithoutOption(), ":32:");
  EXPECT_EQ(net->startOfFieldSeparatorWithOption(), ":32\\O:");
  EXPECT_EQ(net->endOfFieldSeparator(), "-");
  EXPECT_EQ(net->endOfFieldSeparatorAlwaysChecked(), 1);
  EXPECT_EQ(net->presence(), 1);
  EXPECT_EQ(net->emptyOption(), "A");
  // A record of another code is not an error of the rules: it leaves the error text empty.
  read<CMessageNetField>(RuleRecordBuilder("544").text("x"), 0);
  EXPECT_EQ(error_, "");
}

// A read-back that asked nothing of the services is known to read back again under the same
// rules with the same arguments; anything asked, a rules load or another argument leaves it to
// be walked.
TEST_F(NetFieldTest, OnlyAReadBackThatAskedNothingUnderTheSameRulesIsRemembered) {
  // Addresses at which no field lies: the key can compare them but must not look behind them.
  const auto* mapped = reinterpret_cast<const CField*>(0x40);
  const auto* other = reinterpret_cast<const CField*>(0x50);
  const HString network("N");
  const HString release("?");
  const HString end("\r\n");
  const HString otherText("X");
  KytAPIFieldReference reference = subfieldReference(0, 0);
  KytAPIFieldReference moved = subfieldReference(0, 0);
  moved.setPosition(2);
  const std::string text = "AB\r\n";
  // Everything the outcome of a read-back depends on besides the rules: field, network id, release
  // character, whether the end is always checked, the end itself, the reference and the text. An
  // argument added to the mapping has to be added here as well, with a row for it below.
  const kytnet::FieldReadBackKey key{mapped, network, release, 1, end, reference, text};
  int status = 0;
  KytAPIMessageManipulationReport report;
  HString data;
  const auto askNothing = [](NetMappingServices&) {};
  const auto nothing = [] {};
  struct Case {
    const char* name;
    // Runs between the start of watching and the remembering, in place of a read-back; what it
    // asks decides whether the result may be kept.
    std::function<void(NetMappingServices&)> duringReadBack;
    // Runs after the result has been remembered and before it is asked for, for changes that come
    // later.
    std::function<void()> since;
    bool readsBack;
  };
  // Taking the check context or the storage's exits does no harm, since nothing has been asked
  // yet; the first read through the context or the first question to an exit does. Scripted exits
  // count as soon as they are taken. A rules load spoils the result on either side of the
  // remembering, as the address of a field may then hold other rules.
  const Case cases[] = {
      {"the same text", askNothing, nothing, true},
      {"the tree read", [&](NetMappingServices& s) { s.read(status, reference, report, data); },
       nothing, false},
      {"the tree queried", [&](NetMappingServices& s) { s.query(status, reference, report); },
       nothing, false},
      {"the check context taken", [](NetMappingServices& s) { s.checkContext(); }, nothing, true},
      {"the tree read by the checks",
       [&](NetMappingServices& s) {
         // The read goes through the access of the check context and not through the services
         // themselves, and must be noticed all the same.
         int code = 0;
         s.checkContext().access.read(nullptr, reference, code, data);
       },
       nothing, false},
      {"the storage's exits taken by the checks",
       [](NetMappingServices& s) { s.checkContext().access.ruleExits(nullptr); }, nothing, true},
      {"one of the storage's exits asked",
       [](NetMappingServices&) {
         // Asked without going through the services given to the function, so watching those alone
         // would not be enough.
         int equal = 0;
         HString text;
         rulesStorageExits().comparison(0, "", "A", "A", equal, text);
       },
       nothing, false},
      {"scripted exits taken", [](NetMappingServices& s) { s.ruleExits(); }, nothing, false},
      {"rules loaded during the read-back", [this](NetMappingServices&) { this->field({{}}); },
       nothing, false},
      {"rules loaded since", askNothing, [this] { this->field({{}}); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // New for each case, so that a result remembered by an earlier one cannot answer.
    kytnet::FieldReadBacks readBacks;
    kytnet::WatchedServices watched(*net_);
    c.duringReadBack(watched);
    readBacks.remember(watched, key);
    c.since();
    EXPECT_EQ(readBacks.readsBack(key), c.readsBack);
  }
  // Any argument that differs.
  const std::pair<const char*, kytnet::FieldReadBackKey> others[] = {
      {"another field", {other, network, release, 1, end, reference, text}},
      {"another network", {mapped, otherText, release, 1, end, reference, text}},
      {"another release character", {mapped, network, otherText, 1, end, reference, text}},
      {"the end not always checked", {mapped, network, release, 0, end, reference, text}},
      {"another end", {mapped, network, release, 1, otherText, reference, text}},
      {"another reference", {mapped, network, release, 1, end, moved, text}},
      {"another text", {mapped, network, release, 1, end, reference, "AC\r\n"}},
  };
  kytnet::FieldReadBacks readBacks;
  // Nothing was asked of these services, so the key is remembered, as the first case above shows;
  // the refusals below are then due to the argument that differs.
  readBacks.remember(kytnet::WatchedServices(*net_), key);
  for (const auto& [name, asked] : others) EXPECT_FALSE(readBacks.readsBack(asked)) << name;
}

// The definition is loaded once, before the loop, and reset() renews only the tree, so from the
// third round on a remembered result may answer. It must do so for "AB:" alone and never let "A:B"
// pass.
TEST_F(NetFieldTest, AFieldReadsBackAgainOnlyWhereItsTextDoes) {
  // The subfield's length is found up to a colon: a value ending in one reads back, one holding
  // it inside does not, however often the field is written.
  CField* definition = field({{.subfields = {SubfieldRule{.separations = upTo(":")}}}});
  CMessageMessageField* e = entry("20", definition);
  CMessageNetField* net = netEntry({});
  for (const char* value : {"AB:", "A:B", "AB:", "A:B"}) {
    SCOPED_TRACE(value);
    reset();
    store("20", {{1, 1, value}});
    HString written;
    const bool readsBack = std::string(value) == "AB:";
    EXPECT_EQ(toNet(*net, *e, written), readsBack ? 1 : 0);
    EXPECT_EQ(error_.std(), readsBack ? "" : "E2137 20");
  }
}

// A message whose index puts field 20 at position 1 or 2 of a layout of two field entries.
struct TwoEntryMessage {
  CMessageMessageField* first;
  CMessageMessageField* second;
  CMessageIndexList* atFirst;
  CMessageIndexList* atSecond;
  CMessage* message;
};

// The thread keeps the layout entry found for a network field entry only while the rules stay
// loaded: other rules at the same addresses are looked up afresh.
TEST_F(NetFieldTest, TheLayoutEntryFoundIsKeptOnlyWhileTheRulesStayLoaded) {
  // The two index records differ in their last number only, the position in the layout, so
  // whichever entry is found depends on that number.
  auto indexAt = [this](int position) {
    RuleRecordBuilder r("504");
    r.integer(1).code("503").code("014").integer(1).text("20").code("507").integer(0);
    return read<CMessageIndexList>(r.integer(position));
  };
  // The list is read with two plain text elements to get its length of 2; they are turned into
  // field entries below.
  RuleRecordBuilder layoutRecord("510");
  layoutRecord.raw(" ").boolean(false).text("").integer(2);
  for (const char* text : {"A", "B"}) layoutRecord.shared(RuleRecordBuilder("544").text(text));
  CMessageControlList* layout = read<CMessageControlList>(layoutRecord);
  ASSERT_NE(layout, nullptr);
  TwoEntryMessage m{entry("20", field({{}})), entry("20", field({{}})), indexAt(1), indexAt(2),
                    new CMessage};
  ASSERT_TRUE(m.atFirst && m.atSecond);
  // Tag and pointer are set together, since the tag says what the pointer leads to. Positions in
  // the list count from 1.
  layout->elementAtPosition(1)->setTag(messageFieldTag);
  layout->elementAtPosition(1)->setPointer(m.first);
  layout->elementAtPosition(2)->setTag(messageFieldTag);
  layout->elementAtPosition(2)->setPointer(m.second);
  m.message->setMessageList(layout);
  m.message->setIndexList(m.atFirst);
  CMessageNetField* net = netEntry({});
  // This first lookup is the one the thread keeps; without it the test would not show whether a
  // kept entry is dropped.
  ASSERT_EQ(net->messageField(*m.message), m.first);
  m.message->setIndexList(m.atSecond);
  // The network entry and the message stay at their addresses while the index now points to
  // position 2. Nothing but the load tells the thread that the entry kept for them no longer
  // holds; the definition loaded here is not used.
  field({{}}); // a rules load
  EXPECT_EQ(net->messageField(*m.message), m.second);
  EXPECT_EQ(net->messageField(*m.message), m.second) << "found again";
}

} // namespace
