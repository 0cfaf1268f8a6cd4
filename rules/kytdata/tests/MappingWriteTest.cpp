// While a part maps from network text, a field written again is written in place, with the rules
// of its letter kept from the write before. Every write must answer as the walk's write does: the
// same return code, status and stored value, however writes of fields and letters alternate.
#include "SamplePartFixture.h"
#include "SampleStatement.h"

#include <kytdata/DMessage.h>

#include <kytprim/KytAPIMessageManipulationReport.h>

#include <gtest/gtest.h>

#include <string>

namespace {

struct Write {
  const char* name;
  KytAPIFieldReference reference;
  const char* value;
};

KytAPIFieldReference at(const char* field, int dataArea, const char* subfield) {
  return sampleReference(field, dataArea, subfield);
}

KytAPIFieldReference in(int occurrence, const char* field, int dataArea, const char* subfield) {
  KytAPIFieldReference r = at(field, dataArea, subfield);
  r.RSLevel().add(occurrence);
  return r;
}

KytAPIFieldReference letterOf(const char* field) {
  KytAPIFieldReference r = at(field, 0, "0");
  r.setOption(1);
  return r;
}

std::string answer(DMessage& tree, const Write& w) {
  int status = -1;
  KytAPIMessageManipulationReport report;
  const int result = tree.writeUnreported(status, w.reference, report, HString(w.value));
  return std::to_string(result) + "/" + std::to_string(status);
}

std::string stored(const DMessage& tree, const KytAPIFieldReference& reference) {
  int status = -1;
  KytAPIMessageManipulationReport report;
  HString value;
  const int result = tree.read(status, reference, report, value, 0, 0);
  return std::to_string(result) + "/" + std::to_string(status) + " '" + value.std() + "'";
}

TEST(MappingWriteTest, WritesWhileMappingAnswerAsTheWalkDoes) {
  SamplePart part;
  ASSERT_TRUE(part.loadError().isEmpty()) << part.loadError();
  HString error;
  int position = 0;
  ASSERT_EQ(part.part().mapFromNet(HString(sampleStatementOfTwoLines), "", error, position), 1)
      << error;
  DMessage mapping = *part.part().messageData();
  DMessage walked = *part.part().messageData();
  mapping.setMappingFromNetActive(1);

  // Each write runs twice, so that the second finds the field the first wrote.
  const Write writes[] = {
      {"a subfield of the top level", at("SW20", 1, "1"), "STMT-0002"},
      {"a data area the letter allows", at("SW25", 2, "1"), "BANKDEFF"},
      {"a data area past the letter's", at("SW25", 3, "1"), "X"},
      {"a subfield past the data area's", at("SW20", 1, "2"), "X"},
      {"a data area of a field without letter", at("SW20", 2, "1"), "X"},
      {"the same letter again", letterOf("SW25"), "P"},
      {"a letter refused once data is there", letterOf("SW60"), "M"},
      {"a letter not allowed", letterOf("SW62"), "Q"},
      {"a subfield of an occurrence", in(2, "SW61", 1, "1"), "240117"},
      {"a subfield past the last of an occurrence's field", in(1, "SW61", 1, "99"), "X"},
      {"after a field of another occurrence", at("SW25", 1, "1"), "ACCOUNT-2"},
  };
  for (const Write& w : writes) {
    for (int round = 1; round <= 2; ++round)
      EXPECT_EQ(answer(mapping, w), answer(walked, w)) << w.name << ", round " << round;
  }
  mapping.setMappingFromNetActive(0);
  for (const Write& w : writes)
    EXPECT_EQ(stored(mapping, w.reference), stored(walked, w.reference)) << w.name;
}

} // namespace
