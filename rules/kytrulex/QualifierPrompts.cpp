// What the qualifier tables offer for a generic field: its qualifiers, the code words of one
// subfield, and the qualifier of a table that admits only one.
#include "CompiledQualifierTables.h"
#include "GenericFieldData.h"

#include <kytrulex/DQualifier.h>
#include <kytrulex/QualifierTableSet.h>

#include <kytprim/KytAPIFieldReference.h>

namespace {

using PromptList = KytAPICustomerMessageProcessing::PromptList;

// Adds a prompt with its value alone; the description keeps its default.
void offer(PromptList& list, std::string_view value) {
  KytAPICustomerMessageProcessing::Prompt prompt;
  prompt.value = HString(value);
  list.add(prompt);
}

} // namespace

namespace qualifier_tables {

// Appends the qualifiers of the field's table in table order, group after group. A field without a
// table leaves the list as it was, and a qualifier that stands in two groups is offered twice,
// since nothing compares the entries.
void fillPromptList(const DQualifierTableSet& set, const KytAPIMessageProcessing& mp,
                    const HString& partName, const KytAPIFieldReference& ref, PromptList& list) {
  const DQualifierTable* table =
      getQualifierTable(set, mp, partName, ref.name(), ref.position(), ref);
  if (!table) return;
  // Without a letter option yet every qualifier is offered.
  const HString letter = generic_field::readLetterOption(mp, partName, ref);
  // The letter option filters entry by entry, not group by group: with letter "A" an entry whose
  // options do not allow "A" is passed over while its neighbours are still offered.
  for (int g = 0; g < table->numberOfGroups; ++g) {
    const DQualifierGroup& group = table->groups[g];
    for (int e = 0; e < group.numberOfEntries; ++e) {
      const DQualifierEntry& entry = group.entries[e];
      if (letter.isEmpty() || generic_field::allowsLetterOption(entry.options, letter))
        offer(list, entry.qualifier);
    }
  }
}

// Appends the code words that the table's test for this subfield lists. Without a table, or
// without a test for the subfield, the list is unchanged.
void fillAdditionalPromptList(const DQualifierTableSet& set, const KytAPIMessageProcessing& mp,
                              const HString& partName, const KytAPIFieldReference& ref,
                              int subfield, PromptList& list) {
  const DQualifierTable* table =
      getQualifierTable(set, mp, partName, ref.name(), ref.position(), ref);
  if (!table) return;
  // The scheme conditions are not looked at: the test's code words are offered whatever the
  // scheme.
  const DAdditionalCodeWordTest* test =
      table->getAdditionalCodeWordTest(mp, partName, ref, subfield);
  if (!test) return;
  // These tests accept numbers by their form, so there is no list of words to offer.
  if (test->isCodeWordMustBe3NumericNonZero() || test->isCodeWordMustBe4NumericNonZero()) return;
  // Here the word "UNS" is the only choice that can be listed; the numeric alternative is left for
  // the user to type. The return keeps the loop below from adding to it.
  if (test->isUNSor3NumericNonZero()) {
    offer(list, "UNS");
    return;
  }
  for (int i = 0; i < test->numberOfCodeWords(); ++i) offer(list, test->codeWords()[i]);
}

// Returns 1 and sets qualifier only if the table holds a single group with a single entry.
// Otherwise it returns 0 and leaves qualifier untouched, so the caller must look at the result
// first.
int hasOnlyOneQualifier(const DQualifierTableSet& set, const KytAPIMessageProcessing& mp,
                        const HString& partName, const KytAPIFieldReference& ref,
                        HString& qualifier) {
  const DQualifierTable* table =
      getQualifierTable(set, mp, partName, ref.name(), ref.position(), ref);
  // The order of the tests matters: the group count is checked before groups[0] is read. Two
  // groups of one entry each also give 0, even if both name the same qualifier.
  if (!table || table->numberOfGroups != 1 || table->groups[0].numberOfEntries != 1) return 0;
  qualifier = HString(table->groups[0].entries[0].qualifier);
  return 1;
}

} // namespace qualifier_tables

// The DQualifier members bind the compiled tables to the functions above, which take the table set
// as a parameter and so work with another set as well.
void DQualifier::fillPromptList(const KytAPIMessageProcessing& mp, const HString& partName,
                                KytAPIFieldReference ref, PromptList& list) {
  qualifier_tables::fillPromptList(kytCompiledQualifierTables, mp, partName, ref, list);
}

void DQualifier::fillAdditionalPromptList(const KytAPIMessageProcessing& mp,
                                          const HString& partName, KytAPIFieldReference ref,
                                          int subfield, PromptList& list) {
  qualifier_tables::fillAdditionalPromptList(kytCompiledQualifierTables, mp, partName, ref,
                                             subfield, list);
}

int DQualifier::hasOnlyOneQualifier(const KytAPIMessageProcessing& mp, const HString& partName,
                                    KytAPIFieldReference ref, HString& qualifier) {
  return qualifier_tables::hasOnlyOneQualifier(kytCompiledQualifierTables, mp, partName, ref,
                                               qualifier);
}
