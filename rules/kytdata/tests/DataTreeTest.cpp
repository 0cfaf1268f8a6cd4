/*
 * Builds a small element tree and checks its key order, its deep copies and assignment of an
 * object to itself. The helpers work in a chain: at addresses a subfield, fieldWith writes a value
 * there, sampleTree hangs such fields under keys, and valueOf reads them back by key. The last
 * test turns to whole messages and the flags a copy carries over. The tree is built afresh in each
 * test that uses it.
 */
#include <kytdata/DDataElements.h>
#include <kytdata/DMessage.h>

#include <gtest/gtest.h>

namespace {

KytAPIFieldReference at(int dataArea, const char* subfield) {
  KytAPIFieldReference r;
  r.setDataArea(dataArea);
  r.setSubfield(subfield);
  return r;
}

// The callers pass the new field straight to addElement or setElement and never delete it. The
// write status is not returned, so a refused write shows only when a test reads the value back.
DDataElementField* fieldWith(const char* option, const char* value) {
  auto* field = new DDataElementField;
  field->setOption(option);
  int status = 0;
  int changed = 0;
  KytAPIMessageManipulationReport report;
  field->dataAreas().write(status, at(1, "1"), report, value, 0, 0, changed, nullptr, nullptr, 0);
  return field;
}

HString valueOf(const DDataList& list, const DDataKey& key) {
  auto* field = dynamic_cast<const DDataElementField*>(list.elementWithKeyOrNull(key));
  if (!field || field->dataAreas().isEmpty()) return "<none>";
  return field->dataAreas().firstElement().subfields().firstElement().value();
}

// A message with a field at the top, one in a sequence and one in an imbedded message.
DDataList sampleTree() {
  DDataList top;
  top.addElement({1, "20"}, fieldWith("", "REF"));
  auto* sequence = new DDataElementSequence;
  sequence->dataList().addElement({1, "23"}, fieldWith("B", "SEQ"));
  top.addElement({1, "sequence"}, sequence);
  auto* imbedded = new DDataElementImbeddedMessage("SWIFTC1");
  imbedded->dataList().addElement({1, "21"}, fieldWith("", "INNER"));
  top.addElement({2, "message"}, imbedded);
  auto* rs = new DDataElementRS(1);
  // EUR lands in the third occurrence: the copy test counts 3 and finds it under dataListOf(3).
  rs->occurrences().addEmpty(3).addElement({1, "32"}, fieldWith("", "EUR"));
  top.addElement({1, "rs"}, rs);
  return top;
}

TEST(DataTree, KeysOrderByNumberThenName) {
  DDataList list = sampleTree();
  std::vector<std::pair<int, std::string>> keys;
  for (const DData& item : list)
    keys.emplace_back(item.key().number(), std::string(item.key().name().view()));
  // The insertion order was 20, sequence, message, rs, so this order comes from the keys.
  // "message" sorts before "rs" by name but stands last, because its number 2 is compared first.
  const std::vector<std::pair<int, std::string>> expected = {
      {1, "20"}, {1, "rs"}, {1, "sequence"}, {2, "message"}};
  EXPECT_EQ(keys, expected);
}

TEST(DataTree, CopiesAreDeepAndSelfAssignmentKeepsTheValue) {
  DDataList original = sampleTree();
  DDataList copy = original;
  auto* sequence = dynamic_cast<DDataElementSequence*>(copy.elementWithKeyOrNull({1, "sequence"}));
  ASSERT_NE(sequence, nullptr);
  EXPECT_NE(sequence, original.elementWithKeyOrNull({1, "sequence"}))
      << "copies never share elements";
  // Emptying the copy's nested list is the probe: if the copy shared it, SEQ would be gone from
  // the original too.
  sequence->dataList().removeAll();
  EXPECT_EQ(
      valueOf(dynamic_cast<DDataElementSequence*>(original.elementWithKeyOrNull({1, "sequence"}))
                  ->dataList(),
              {1, "23"}),
      HString("SEQ"));

  const DDataList& same = original;
  // Both sides are one object here. An assignment that dropped its elements before copying them
  // would lose REF and the nested values read below.
  original = same;
  EXPECT_EQ(valueOf(original, {1, "20"}), HString("REF"));
  auto* imbedded =
      dynamic_cast<DDataElementImbeddedMessage*>(original.elementWithKeyOrNull({2, "message"}));
  ASSERT_NE(imbedded, nullptr);
  EXPECT_EQ(valueOf(imbedded->dataList(), {1, "21"}), HString("INNER"));
  EXPECT_EQ(imbedded->category(), HString("SWIFTC1"));
  auto* rs = dynamic_cast<DDataElementRS*>(original.elementWithKeyOrNull({1, "rs"}));
  ASSERT_NE(rs, nullptr);
  EXPECT_EQ(rs->numberOfOccurrences(), 3);
  EXPECT_EQ(valueOf(*rs->occurrences().dataListOf(3), {1, "32"}), HString("EUR"));

  DData item({1, "20"});
  item.setElement(fieldWith("A", "X"));
  const DData& itemAlias = item;
  item = itemAlias;
  ASSERT_NE(item.element(), nullptr);
  EXPECT_EQ(dynamic_cast<DDataElementField*>(item.element())->option(), HString("A"));
}

TEST(DataTree, MessageAssignmentKeepsTheChangeFlagAndDropsTheActivityFlags) {
  DMessage source;
  source.setHasChanged(1);
  source.setDefaultSettingActive(1);
  source.setMappingFromNetActive(1);
  // This initialisation runs the copy constructor; the operator= is used only for the
  // self-assignment below, where the active flag stays 1.
  DMessage copy = source;
  EXPECT_EQ(copy.hasChanged(), 1);
  EXPECT_EQ(copy.defaultSettingActive(), 0);
  EXPECT_EQ(copy.mappingFromNetActive(), 0);
  const DMessage& same = source;
  source = same;
  EXPECT_EQ(source.hasChanged(), 1);
  EXPECT_EQ(source.defaultSettingActive(), 1) << "a = a changes nothing";
}

} // namespace
