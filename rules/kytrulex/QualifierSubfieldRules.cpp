// The subfield rules that ask the qualifier tables: the qualifier of a generic field, one of its
// additional code-word subfields, and the block name of fields 16R and 16S.
#include "SubfieldCheck.h"

#include <kytrulex/DF16MessageTable.h>
#include <kytrulex/DQualifier.h>

#include <kytprim/Literals.h>

namespace {

constexpr int notACodeWordOfTheTable = 2171;
constexpr int valueMustBe = 2183;
constexpr int equalToLiteral = 1037;

// Whether value is one of the ":"-separated alternatives; an empty alternative, or a ":" that
// ends the list, accepts any value.
bool isAlternative(const std::string& expected, const std::string& value) {
  std::size_t from = 0;
  for (;;) {
    const std::size_t colon = expected.find(':', from);
    const std::string alternative =
        expected.substr(from, colon == std::string::npos ? std::string::npos : colon - from);
    if (colon == std::string::npos) return alternative == value;
    if (alternative.empty() || alternative == value) return true;
    from = colon + 1;
    if (from == expected.size()) return true;
  }
}

} // namespace

int DXSubfieldCheck::checkGenericQualifier() {
  if (DQualifier::checkSubfield(processing_, partName_, working_, value_) != 0) return 1;
  return fail("kytmp", notACodeWordOfTheTable, {});
}

int DXSubfieldCheck::checkAdditionalGeneric() {
  const int subfield = controlData_.asInt();
  return DQualifier::checkAdditionalSubfield(processing_, partName_, working_, value_, subfield,
                                             errorText_);
}

int DXSubfieldCheck::checkField16RS() {
  const HString expected = getSWIFTfield16CodeWord(processing_, partName_, working_);
  if (!expected.includes(":")) {
    if (expected.isEmpty() || value_ == expected) return 1;
    return fail("kytmp", valueMustBe, {getLiteral(equalToLiteral), expected});
  }
  if (isAlternative(expected.std(), value_.std())) return 1;
  return fail("kytmp", notACodeWordOfTheTable, {});
}
