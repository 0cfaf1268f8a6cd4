// A read or query of the fixed-position rules that fails: the check is not carried out, its
// text names the reference read, and the reference points where the rule had got to.
#include "FixedPositionFixture.h"
#include "MessageRuleFixture.h"

#include <kytprim/Literals.h>

#include <string>
#include <vector>

namespace {

using namespace rulex_test;

std::string failedRead(const char* code, const char* name, const char* dataArea,
                       const char* subfield) {
  return getErrorMessage("kytmp", 2146, {code, name, dataArea, subfield}).std();
}

// Queries of a sequence without the occurrence level fail here with return code 5; reads of the
// fields named fail with 3.
TEST(FixedPositionReadFailure, TheCheckFailsWithTheReferenceRead) {
  struct Case {
    const char* name;
    int rule;
    const char* type;
    std::vector<std::pair<std::string, HString>> values;
    const char* failing;
    int result;
    std::string error;
    std::string at;
  } const cases[] = {
      {"1: the basic header",
       1,
       "300",
       {},
       "SWBH 1 3",
       0,
       failedRead("3", "SWBH", "1", "3"),
       " 0  []"},
      {"1: field 22",
       1,
       "300",
       {{"SWBH 1 3", "AAAABEBBAXXX"}, {"SWAH 1 1", "I"}, {"SWAH 1 3", "CCCCDEFFXXXX"}},
       "SW22 2 1",
       0,
       failedRead("3", "SW22", "1", "1"),
       "SW22 2 1 []"},
      {"6: the first field 19",
       6,
       "528",
       {},
       "SW19 1 1",
       0,
       failedRead("3", "SW19", "1", "1"),
       " 0  []"},
      {"6: a failed query of the transactions holds",
       6,
       "528",
       {{"SW19 1 1", "SETT"}},
       "",
       1,
       "",
       ""},
      {"11: the first field 93",
       11,
       "538",
       {},
       "SW93 1 3",
       0,
       failedRead("3", "SW93", "1", "3"),
       "SW93 1 3 []"},
      {"11: the query of the balances",
       11,
       "538",
       {},
       "",
       0,
       failedRead("5", "rs", "1", ""),
       "rs 14  []"},
      {"10: the query of sequence C",
       10,
       "541",
       {},
       "",
       0,
       failedRead("5", "rs", "0", "0"),
       "rs 16 0 []"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MessageRuleProcessing fake;
    fake.messageType = c.type;
    for (const auto& [item, value] : c.values) fake.put(item, "", value);
    if (*c.failing) fake.failing.insert(c.failing);
    KytAPIFieldReference reference;
    int verdict = -1;
    DeferredText error;
    const int result =
        KytXCrossFieldCheck(c.rule, "", fake.processing(), "KytMPBody", verdict, error, reference);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(verdict, c.result);
    EXPECT_EQ(error.text().std(), c.error);
    if (!c.at.empty()) {
      EXPECT_EQ(referenceText(reference), c.at);
    }
  }
}

} // namespace
