// The code-word test of a subfield: the field's letter option decides which tests match, and
// the qualifier is read only where the table holds more than one.
#include "GenericFieldData.h"

#include <kytrulex/DQualifierTable.h>

#include <kytprim/KytAPIFieldReference.h>

HString DAdditionalCodeWordTest::option() const { return HString(option_); }

HString DAdditionalCodeWordTest::testDSSEquals() const { return HString(testDSSEquals_); }

namespace {

// Without a letter option every option matches.
const DAdditionalCodeWordTest* firstMatching(const DAdditionalCodeWordTest* tests, int count,
                                             const HString& letter, int subfield) {
  for (int i = 0; i < count; ++i) {
    const DAdditionalCodeWordTest& test = tests[i];
    if (test.subfield() == subfield && (letter.isEmpty() || test.option() == letter)) return &test;
  }
  return nullptr;
}

} // namespace

const DAdditionalCodeWordTest* DQualifierTable::getAdditionalCodeWordTest(
    const KytAPIMessageProcessing& mp, const HString& partName, KytAPIFieldReference ref,
    int subfield) const {
  const HString letter = generic_field::readLetterOption(mp, partName, ref);
  const bool single = numberOfGroups == 1 && groups[0].numberOfEntries == 1;
  // Without a letter only a table of one qualifier that allows at most one option can tell.
  if (letter.isEmpty() && (!single || groups[0].entries[0].options.size() > 1)) return nullptr;

  if (const DAdditionalCodeWordTest* test =
          firstMatching(codeWordTests, numberOfCodeWordTests, letter, subfield))
    return test;

  HString qualifier;
  if (!letter.isEmpty() && !single) {
    qualifier = generic_field::readQualifier(mp, partName, ref);
    if (qualifier.isEmpty()) return nullptr;
  }
  for (int g = 0; g < numberOfGroups; ++g) {
    const DQualifierGroup& group = groups[g];
    for (int e = 0; e < group.numberOfEntries; ++e) {
      const DQualifierEntry& entry = group.entries[e];
      if (!qualifier.isEmpty() && entry.qualifier != qualifier.view()) continue;
      if (const DAdditionalCodeWordTest* test =
              firstMatching(entry.codeWordTests, entry.numberOfCodeWordTests, letter, subfield))
        return test;
    }
  }
  return nullptr;
}
