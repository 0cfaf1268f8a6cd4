// The subfield checks of generic fields: the qualifier against the field's table and letter
// option, and a code-word subfield against the test that applies to it as the field stands.
#include "CompiledQualifierTables.h"
#include "GenericFieldData.h"
#include "MessageDataRead.h"

#include <kytrulex/DQualifier.h>
#include <kytrulex/QualifierTableSet.h>

#include <kytprim/Literals.h>

#include <kytprim/KytAPIFieldReference.h>

#include <algorithm>

namespace {

// Message numbers of the code-word rules.
constexpr int digitsRuleBroken = 2702;
constexpr int unsOrDigitsRuleBroken = 2703;
constexpr int notACodeWord = 2171;

// While a new message is built its qualifier may still be empty.
bool buildsNewMessage(int operation) { return operation == 0 || operation == 5; }

// The length is compared first, then every character must be an ASCII digit and at least one must
// not be 0. With digits = 3, "007" passes, while "000", "07" and "0070" fail.
bool isNonZeroNumber(const HString& value, std::size_t digits) {
  const std::string_view text = value.view();
  if (text.size() != digits) return false;
  if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  return text.find_first_not_of('0') != std::string_view::npos;
}

bool isCodeWordOf(const DAdditionalCodeWordTest& test, const HString& value) {
  for (int i = 0; i < test.numberOfCodeWords(); ++i)
    if (test.codeWords()[i] == value.view()) return true;
  return false;
}

// The test's scheme condition: whether it applies to the field as its scheme stands.
bool appliesToScheme(const DAdditionalCodeWordTest& test, const KytAPIMessageProcessing& mp,
                     const HString& partName, const KytAPIFieldReference& ref) {
  const HString required = test.testDSSEquals();
  // A test that neither demands a scheme nor its absence applies to every field, so the scheme is
  // not even read.
  if (!test.isTestDSSNotPresent() && required.isEmpty()) return true;
  const HString scheme = generic_field::readDataSourceScheme(mp, partName, ref);
  // The absence condition is asked first, so it decides alone even if the test also names a
  // required scheme.
  if (test.isTestDSSNotPresent()) return scheme.isEmpty();
  return scheme == required;
}

// Whether value passes the first value rule of the test; when not, error says why.
bool passesValueRule(const DAdditionalCodeWordTest& test, const HString& value, HString& error) {
  // The rules are tried in a fixed order and the first flag that is set decides alone: a test with
  // the three-digit flag never reaches its code-word list. error is written only on refusal.
  if (test.isCodeWordMustBe3NumericNonZero()) {
    if (isNonZeroNumber(value, 3)) return true;
    error = getErrorMessage("kytswift", digitsRuleBroken, {"3"});
    return false;
  }
  if (test.isCodeWordMustBe4NumericNonZero()) {
    if (isNonZeroNumber(value, 4)) return true;
    error = getErrorMessage("kytswift", digitsRuleBroken, {"4"});
    return false;
  }
  if (test.isUNSor3NumericNonZero()) {
    if (value == "UNS" || isNonZeroNumber(value, 3)) return true;
    error = getErrorMessage("kytswift", unsOrDigitsRuleBroken);
    return false;
  }
  if (isCodeWordOf(test, value)) return true;
  error = getErrorMessage("kytmp", notACodeWord);
  return false;
}

} // namespace

namespace qualifier_tables {

// Returns 1 when the qualifier is accepted and 0 when it is refused. A field without a table has
// no restriction and passes.
int checkSubfield(const DQualifierTableSet& set, const KytAPIMessageProcessing& mp,
                  const HString& partName, const KytAPIFieldReference& ref, const HString& value) {
  const DQualifierTable* table =
      getQualifierTable(set, mp, partName, ref.name(), ref.position(), ref);
  if (!table) return 1;
  const HString letter = generic_field::readLetterOption(mp, partName, ref);
  // Without a letter option no entry can be matched, and this return also comes before the
  // allowance for new messages below.
  if (letter.isEmpty()) return 0;
  for (int g = 0; g < table->numberOfGroups; ++g) {
    const DQualifierGroup& group = table->groups[g];
    for (int e = 0; e < group.numberOfEntries; ++e) {
      const DQualifierEntry& entry = group.entries[e];
      // Qualifier and letter must fit within one and the same entry. A matching qualifier with the
      // wrong letter does not end the search, since a later entry or group may list it with other
      // options.
      if (entry.qualifier == value.view() &&
          generic_field::allowsLetterOption(entry.options, letter))
        return 1;
    }
  }
  // An empty qualifier passes only if the table leaves a single candidate, for subfield 1 of data
  // area 1 and while a message is being built. Two groups with one entry each already fail this.
  const bool single = table->numberOfGroups == 1 && table->groups[0].numberOfEntries == 1;
  return single && value.isEmpty() && ref.subfield() == "1" && ref.dataArea() == 1 &&
                 buildsNewMessage(partOperation(mp))
             ? 1
             : 0;
}

int checkAdditionalSubfield(const DQualifierTableSet& set, const KytAPIMessageProcessing& mp,
                            const HString& partName, const KytAPIFieldReference& ref,
                            const HString& value, int subfield, HString& errorText) {
  const DQualifierTable* table =
      getQualifierTable(set, mp, partName, ref.name(), ref.position(), ref);
  if (!table) return 1;
  const DAdditionalCodeWordTest* test =
      table->getAdditionalCodeWordTest(mp, partName, ref, subfield);
  // No test for this subfield, or one whose scheme condition is not met, means there is nothing to
  // violate, so the value passes whatever it is.
  if (!test || !appliesToScheme(*test, mp, partName, ref)) return 1;
  // errorText changes only when the value rule refuses; every path that returns 1 leaves the
  // caller's text as it was.
  return passesValueRule(*test, value, errorText) ? 1 : 0;
}

} // namespace qualifier_tables

int DQualifier::checkSubfield(const KytAPIMessageProcessing& mp, const HString& partName,
                              KytAPIFieldReference ref, const HString& value) {
  return qualifier_tables::checkSubfield(kytCompiledQualifierTables, mp, partName, ref, value);
}

int DQualifier::checkAdditionalSubfield(const KytAPIMessageProcessing& mp, const HString& partName,
                                        KytAPIFieldReference ref, const HString& value,
                                        int subfield, HString& errorText) {
  return qualifier_tables::checkAdditionalSubfield(kytCompiledQualifierTables, mp, partName, ref,
                                                   value, subfield, errorText);
}
