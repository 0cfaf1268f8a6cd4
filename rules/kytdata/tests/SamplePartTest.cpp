// A message part of the sample tables: created with its defaults, checked and printed.
#include "SamplePartFixture.h"

#include <kytprim/KytAPIMPMessageError.h>
#include <kytprim/Literals.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class SamplePartTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(sample_.loadError().isEmpty()) << sample_.loadError(); }
  SamplePart sample_;
  HString error_;
};

// The category's header group names every value the headers of a new MT 103 start with. The
// sender comes from the operator's origin: a part that no processing object owns has none, and
// its creation goes on without it.
TEST_F(SamplePartTest, CreationAppliesTheHeaderDefaults) {
  ASSERT_EQ(sample_.part().createMessage("SWIFTC1", "103", "", "", error_), 1) << error_;
  struct {
    const char* field;
    const char* subfield;
    const char* value;
  } const cases[] = {
      {"SWBH", "1", "F"},   {"SWBH", "2", "01"}, {"SWBH", "3", ""}, {"SWAH", "1", "I"},
      {"SWAH", "2", "103"}, {"SWAH", "4", "N"},  {"SW20", "1", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(sample_.read(c.field, 1, c.subfield), HString(c.value))
        << c.field << " subfield " << c.subfield;
  EXPECT_EQ(sample_.part().operation(), 0);
}

// Only the headers are set: every other mandatory field is reported, each with its name.
TEST_F(SamplePartTest, ANewPartReportsItsMissingMandatoryFields) {
  ASSERT_EQ(sample_.part().createMessage("SWIFTC1", "103", "", "", error_), 1) << error_;
  KytAPIMPMessageErrorList errors;
  EXPECT_EQ(sample_.part().checkMessage(errors), 0);
  std::vector<std::string> missing;
  for (const KytAPIMPMessageError& e : errors)
    for (const char* field : {"SW20", "SW23", "SW32", "SW50", "SW59", "SW71"})
      if (e.errorMessage() == getErrorMessage("kytmp", 2112, {field})) missing.push_back(field);
  EXPECT_EQ(missing,
            (std::vector<std::string>{"SW20", "SW23", "SW32", "SW50", "SW59", "SW71"}));
  // A check adds to what the list holds.
  const std::size_t first = errors.numberOfElements();
  EXPECT_EQ(sample_.part().checkMessage(errors), 0);
  EXPECT_EQ(errors.numberOfElements(), 2 * first);
}

} // namespace
