// The image the readers build: its bytes depend on the records alone, not on what the block
// held before nor on where it lies, and they are the bytes the readers have always built.
#include <kytprim/BufferList.h>
#include <kytprim/BufferPair.h>
#include <kytprim/CharacterSet.h>
#include <kytprim/ClientRules.h>
#include <kytprim/DataStringExpression.h>
#include <kytprim/Environment.h>
#include <kytprim/ExpressionList.h>
#include <kytprim/IntegerList.h>
#include <kytprim/MessageLevel.h>
#include <kytprim/PositionExpression.h>
#include <kytprim/SortedData.h>

#include <testkit/RuleRecordBuilder.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

using testkit::RuleRecordBuilder;

namespace {

// Code, count, then the values. An empty vector still gives a valid record with count 0, which the
// level sample uses.
RuleRecordBuilder integerList(const std::vector<int>& values) {
  RuleRecordBuilder r("013");
  r.integer(static_cast<int>(values.size()));
  for (int v : values) r.integer(v);
  return r;
}

// The three operators are records of a code alone, while any other text becomes a "112" record
// that carries it. Equal elements therefore give identical records, which is what lets them be
// shared.
RuleRecordBuilder conditionElement(const char* element) {
  std::string e = element;
  if (e == "&") return RuleRecordBuilder("111");
  if (e == "!") return RuleRecordBuilder("113");
  if (e == "|") return RuleRecordBuilder("114");
  return RuleRecordBuilder("112").text(element);
}

// Records of every kind the library reads, with repeated sub-rules that are shared.
struct SampleRecords {
  HString condition;
  HString levels;
  HString dataString;
  HString positions;
  HString strings;
  HString pairs;
  std::string characterSets;

  SampleRecords() {
    RuleRecordBuilder c("110");
    // Eight elements but only five different ones: A, B and & each come twice. The repeats make
    // the reader go through its path for shared sub-rules.
    const char* program[] = {"A", "B", "&", "A", "!", "|", "B", "&"};
    c.integer(static_cast<int>(std::size(program)));
    for (const char* e : program) c.shared(conditionElement(e));
    condition = c.str();
    // The first two levels share the list 1, 2, and the third has an empty list, so both a
    // repeated and an empty sub-rule end up in the image.
    levels = RuleRecordBuilder("020")
                 .integer(3)
                 .code("020")
                 .integer(1)
                 .shared(integerList({1, 2}))
                 .code("020")
                 .integer(4)
                 .shared(integerList({1, 2}))
                 .code("020")
                 .integer(9)
                 .shared(integerList({}))
                 .str();
    dataString = RuleRecordBuilder("595")
                     .integer(2)
                     .code("594")
                     .integer(0)
                     .text("lit")
                     .code("594")
                     .integer(1)
                     .text("A")
                     .str();
    positions = RuleRecordBuilder("597")
                    .integer(3)
                    .code("596")
                    .integer(0)
                    .text("12")
                    .code("596")
                    .integer(1)
                    .text("A")
                    .code("596")
                    .integer(2)
                    .text("+")
                    .str();
    // The repeated "one" puts a duplicate string into a plain list, next to the shared records
    // above.
    strings = RuleRecordBuilder("015").integer(3).text("one").text("lit").text("one").str();
    pairs = RuleRecordBuilder("019")
                .integer(2)
                .code("018")
                .text("K1")
                .text("V1")
                .code("018")
                .text("K2")
                .text("lit")
                .str();
    // One set gives its characters directly and the other is of the exit kind with two lines, so
    // both forms of the record are read.
    characterSets =
        testkit::tableText(
            7, "STAMP0000001",
            {RuleRecordBuilder("016").text("DIGITS").integer(0).text("Digits").text("0123456789"),
             RuleRecordBuilder("016").text("EXIT").integer(1).text("By exit").integer(7).lines(
                 {"a", "b"})})
            .std();
  }
};

// Fills the block with garbage, reads every sample record into it and gives the used bytes.
std::vector<unsigned char> dumpAfterLoading(std::vector<char>& block, unsigned char garbage) {
  // Built once and reused by every load, so any difference between two images can only come from
  // the block.
  static const SampleRecords records;
  // The fill has to come before anything is read, since it overwrites the whole block. Any byte
  // the readers leave unset keeps this value and shows up when images are compared.
  std::memset(block.data(), garbage, block.size());
  SEnvironment arena(block.data(), block.size());
  DSortedDataList exits, unused;
  DClientRules rules("/nonexistent", nullptr, nullptr, &exits, nullptr, nullptr, nullptr, nullptr,
                     nullptr, &unused, nullptr);
  HString error;
  // Each record is a text of its own, read from position 1 into a newly made list. Only the
  // records differ between the calls.
  auto read = [&](auto* list, const HString& record) {
    HString text = record;
    int position = 1;
    EXPECT_EQ(list->extractData(text, position, error, rules), 1) << record;
  };
  // The order of these reads decides where each list lies in the image. Reordering them, or adding
  // a sample, changes the dump and with it the size and hash expected in the last test.
  read(new CExpressionList, records.condition);
  read(new CMessageLevelList, records.levels);
  read(new CDataStringExpressionList, records.dataString);
  read(new CMessageDeterminationPositionExpressionList, records.positions);
  read(new CBufferList, records.strings);
  read(new CBufferPairList, records.pairs);
  std::istringstream file(records.characterSets);
  auto* sets = new CCharacterSetList;
  EXPECT_EQ(sets->get("IMAGE", file, error, rules), 1) << error;
  // Copies only the used part, because the rest of the block still holds the garbage and would
  // differ on every run. The copy must be made before the arena is cleared.
  std::vector<unsigned char> dump(block.begin(), block.begin() + SEnvironment().usedSpace());
  SEnvironment().clear();
  return dump;
}

// The 64-bit FNV-1a hash: each byte is XORed in first and the multiplication follows, wrapping
// modulo 2 to the 64th. Swapping the two steps would give a different hash.
std::uint64_t fnv1a(const std::vector<unsigned char>& bytes) {
  std::uint64_t h = 14695981039346656037ull;
  for (unsigned char b : bytes) h = (h ^ b) * 1099511628211ull;
  return h;
}

} // namespace

TEST(RuleImageTest, SameRecordsGiveTheSameBytesWhateverTheBlockHeld) {
  std::vector<char> first(1 << 16);
  // Another address and half the size. An image that held absolute addresses or the block's size
  // would not match the reference.
  std::vector<char> second(1 << 15);
  std::vector<unsigned char> reference = dumpAfterLoading(first, 0x00);
  // Two empty dumps would compare equal, so without this check the loop could pass having compared
  // nothing.
  ASSERT_FALSE(reference.empty());
  // Several fill values, because a single one might happen to equal what an unset byte should
  // hold. The first block is used again as well, so leftovers of an earlier load are covered too.
  for (unsigned char garbage : {0xAA, 0x5C, 0xFF, 0x01}) {
    EXPECT_EQ(dumpAfterLoading(first, garbage), reference) << "garbage " << int(garbage);
    EXPECT_EQ(dumpAfterLoading(second, garbage), reference)
        << "other block, garbage " << int(garbage);
  }
}

// The length and hash of the image as the readers built it from a zeroed block before the
// arena classes were rewritten on the kit.
TEST(RuleImageTest, ImageBytesAreTheEstablishedOnes) {
  std::vector<char> block(1 << 16);
  std::vector<unsigned char> dump = dumpAfterLoading(block, 0x00);
  // Checked apart from the hash, so a failure tells a change of layout or amount from a change of
  // content at the same length. The dump is raw memory, so a field's type, order or padding counts
  // as much as its value.
  EXPECT_EQ(dump.size(), 435u);
  EXPECT_EQ(fnv1a(dump), 0xbf061ea24ec69a91ull);
}
