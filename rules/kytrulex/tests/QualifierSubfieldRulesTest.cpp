// The subfield rules that hand the subfield to the qualifier tables: the qualifier of a generic
// field (rule 10), an additional code-word subfield (rule 23) and the block name of fields 16R
// and 16S (rule 17), through the subfield check exit.
#include "RuleExitFixture.h"

#include <kytrulex/SubfieldCheckExit.h>

#include <kytprim/Literals.h>

#include <string>

namespace {

using namespace rulex_test;

struct Outcome {
  int result;
  int verdict;
  HString text;
  bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& o) {
  return out << o.result << "/" << o.verdict << " \"" << o.text.std() << "\"";
}

class QualifierSubfieldRulesTest : public RuleExitTest {
protected:
  Outcome rule(int number, const HString& control, const HString& value,
               const KytAPIFieldReference& reference) {
    Outcome o{0, 1, HString()};
    o.result = KytXSubfieldCheck(number, control, fake_.processing(), "KytMPBody", value, reference,
                                 o.verdict, o.text);
    return o;
  }
  RecordingProcessing fake_;
};

const Outcome holds{1, 1, HString()};
const HString notOfTheTable = getErrorMessage("kytmp", 2171, {});

TEST_F(QualifierSubfieldRulesTest, GenericQualifier) {
  fake_.putMessageType("574");
  fake_.putLetterOption("SW22 1", "F");
  EXPECT_EQ(rule(10, "ignored", "DOCT", fieldReference("SW22")), holds);
  EXPECT_EQ(rule(10, "", "SEME", fieldReference("SW22")), (Outcome{1, 0, notOfTheTable}));
  // A field without a table holds whatever it carries.
  EXPECT_EQ(rule(10, "", "ANY", fieldReference("SW98")), holds);
}

TEST_F(QualifierSubfieldRulesTest, AdditionalGenericSubfield) {
  fake_.putMessageType("564");
  fake_.putLetterOption("SW13 3", "A");
  fake_.put("KytMPBody SW13 3 0 1 1", "CAON");
  const KytAPIFieldReference reference = fieldReference("SW13", 3, "3");
  const HString threeDigits = getErrorMessage("kytswift", 2702, {"3"});
  struct Case {
    const char* control;
    const char* value;
    Outcome outcome;
  } const cases[] = {
      {"1", "001", holds},
      {"1", "000", {1, 0, threeDigits}},
      {"1 and more", "000", {1, 0, threeDigits}},
      {"9", "000", holds}, // no test for that subfield
      {"", "000", holds},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.control) + " " + c.value);
    EXPECT_EQ(rule(23, c.control, c.value, reference), c.outcome);
  }
}

TEST_F(QualifierSubfieldRulesTest, BlockNameOfField16) {
  const HString mustBe = [](const char* expected) {
    return getErrorMessage("kytmp", 2183, {getLiteral(1037), expected});
  }("GENL");
  struct Case {
    const char* type;
    int position;
    const char* value;
    Outcome outcome;
  } const cases[] = {
      {"574", 1, "GENL", holds},
      {"574", 1, "GENLX", {1, 0, mustBe}},
      {"574", 1, "", {1, 0, mustBe}},
      // Alternatives: either holds, none gives 2171.
      {"574", 8, "INCOME", holds},
      {"574", 8, "TREATBENF", holds},
      {"574", 8, "INCOME:TREATBENF", {1, 0, notOfTheTable}},
      {"574", 8, "ADDRESS", {1, 0, notOfTheTable}},
      // A type without a list, and a position outside it, accept anything.
      {"103", 1, "ANY", holds},
      {"574", 99, "ANY", holds},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.position) + " " + c.value);
    fake_.messageTypes.clear();
    fake_.putMessageType(c.type);
    EXPECT_EQ(rule(17, "", c.value, fieldReference("SW16", c.position)), c.outcome);
  }
}

} // namespace
