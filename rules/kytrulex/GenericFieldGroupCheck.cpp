// The message check of generic fields: how the qualifiers of each field spread over its
// occurrences within each occurrence of its enclosing repeatable sequences.
#include "CompiledQualifierTables.h"
#include "GenericFieldData.h"
#include "MessageDataRead.h"

#include <kytrulex/DGroupFound.h>
#include <kytrulex/DQualifier.h>
#include <kytrulex/QualifierTableSet.h>

#include <kytprim/Literals.h>

#include <kytprim/KytAPIFieldReference.h>
#include <kytprim/KytAPIMPMessageError.h>
#include <kytprim/KytAPIMessageManipulationReport.h>

namespace {

// Message numbers of "kytswift".
constexpr int groupUsedTooOften = 2617;
constexpr int mandatoryGroupMissing = 2618;
constexpr int twoQualifiersOfOneGroup = 2661;

// Room for the groups of the largest table.
constexpr std::size_t groupRoom = 100;

// A table of one group that one occurrence may use is checked on the field as it stands; any
// other lies in a repeatable sequence of its own.
bool isRepeatable(const DQualifierTable& table) {
  return !(table.numberOfGroups == 1 && table.groups[0].maximumOccurrences == 1);
}

int occurrenceCount(const KytAPIMessageProcessing& mp, const HString& partName,
                    KytAPIFieldReference address) {
  KytAPIMessageManipulationReport report;
  queryPartData(mp, partName, address, report);
  return report.numberOfOccurrences();
}

// The occurrences of the repeatable sequence of that number within those that ref's levels
// choose.
int sequenceOccurrences(const KytAPIMessageProcessing& mp, const HString& partName,
                        const KytAPIFieldReference& ref, int rsNumber) {
  KytAPIFieldReference rs;
  rs.setName("rs");
  rs.setPosition(rsNumber);
  rs.setSubfield("0");
  rs.RSLevel() = ref.RSLevel();
  return occurrenceCount(mp, partName, rs);
}

// In the release and issue date field of the two statement types one occurrence of the
// sequence may carry both qualifiers of its group.
bool allowsTwoQualifiers(const KytAPIMessageProcessing& mp, const HString& partName,
                         const KytAPIFieldReference& ref) {
  if (ref.name() != "SW98" || ref.position() != 2) return false;
  KytAPIFieldReference message(ref);
  message.RSLevel().removeAll();
  const HString type = readMessageType(mp, partName, message);
  return type == "587" || type == "588";
}

void report(KytAPIMPMessageErrorList& errors, const KytAPIFieldReference& address,
            const HString& text) {
  errors.add(KytAPIMPMessageError(address, text, 1));
}

// The group and entry that the qualifier and letter option choose; false when none.
bool findEntry(const DQualifierTable& table, const HString& qualifier, const HString& letter,
               int& groupNumber) {
  for (int g = 0; g < table.numberOfGroups; ++g) {
    const DQualifierGroup& group = table.groups[g];
    for (int e = 0; e < group.numberOfEntries; ++e) {
      const DQualifierEntry& entry = group.entries[e];
      if (entry.qualifier == qualifier.view() &&
          generic_field::allowsLetterOption(entry.options, letter)) {
        groupNumber = g + 1;
        return true;
      }
    }
  }
  return false;
}

} // namespace

void DQualifier::checkGenericFieldGroup(const KytAPIMessageProcessing& mp, const HString& partName,
                                        KytAPIMPMessageErrorList& errors, const HString& sequence,
                                        KytAPIFieldReference ref, const DQualifierTable& table,
                                        const HSequence<int>& numbers) {
  const std::size_t chosen = ref.RSLevel().numberOfElements();
  // Where the report names no repeatable sequence at this depth the field is counted at the
  // levels chosen so far, as a table that is not repeatable is: nothing is read past the
  // numbers reported.
  const bool ownSequence = isRepeatable(table) && numbers.numberOfElements() > chosen;
  const int count =
      ownSequence ? sequenceOccurrences(mp, partName, ref, numbers.elementAtPosition(chosen + 1))
                  : occurrenceCount(mp, partName, ref);
  if (ownSequence && numbers.numberOfElements() != chosen + 1) {
    // The field lies deeper: each occurrence of this sequence is checked on its own.
    for (int o = 1; o <= count; ++o) {
      ref.RSLevel().add(o);
      checkGenericFieldGroup(mp, partName, errors, sequence, ref, table, numbers);
      ref.RSLevel().removeLast();
    }
    return;
  }
  if (count <= 0) return;
  // Without a sequence of its own every read addresses the same occurrence: reading it again
  // would only count it twice.
  const int occurrences = ownSequence ? count : 1;

  DGroupFoundSet found(groupRoom);
  for (int o = 1; o <= occurrences; ++o) {
    KytAPIFieldReference occurrence(ref);
    if (ownSequence) occurrence.RSLevel().add(o);
    const HString qualifier = generic_field::readQualifier(mp, partName, occurrence);
    const HString letter = generic_field::readLetterOption(mp, partName, occurrence);
    int g = 0;
    // A qualifier the table does not know ends the check of the field; the subfield check
    // reports it.
    if (!findEntry(table, qualifier, letter, g)) return;
    if (!found.containsElementWithKey(g)) {
      found.add(DGroupFound(g, qualifier));
      continue;
    }
    DGroupFound& group = found.elementWithKey(g);
    ++group.count;
    if (group.count > 1 && group.qualifiers.firstElement() != qualifier &&
        !allowsTwoQualifiers(mp, partName, ref)) {
      report(errors, generic_field::qualifierAddress(occurrence),
             getErrorMessage("kytswift", twoQualifiersOfOneGroup));
      return;
    }
    const int maximum = table.groups[g - 1].maximumOccurrences;
    if (group.count > maximum) {
      report(errors, generic_field::qualifierAddress(occurrence),
             getErrorMessage("kytswift", groupUsedTooOften, {qualifier, HString(maximum)}));
      return;
    }
    group.addQualifier(qualifier);
  }

  for (int g = 1; g <= table.numberOfGroups; ++g) {
    if (found.containsElementWithKey(g) || table.groups[g - 1].minimumOccurrences == 0) continue;
    KytAPIFieldReference first(ref);
    if (ownSequence) first.RSLevel().add(1);
    HString text = getErrorMessage("kytswift", mandatoryGroupMissing, {HString(g)});
    // The text names the enclosing sequences' occurrences, not the field's own.
    insertSequence(text, sequence, first.RSLevel(), ownSequence ? 1 : 0);
    report(errors, generic_field::wholeFieldAddress(first), text);
    return;
  }
}

namespace qualifier_tables {

void checkMessage(const DQualifierTableSet& set, const KytAPIMessageProcessing& mp,
                  const HString& partName, KytAPIMPMessageErrorList& errors) {
  // An empty reference reads the type of the part's own message: imbedded messages are not
  // checked.
  int count = 0;
  const DQualifierFieldTable* fields =
      getMessageTable(set, mp, partName, count, KytAPIFieldReference());
  for (int i = 0; i < count; ++i) {
    // Within one type no two field tables share name and position, so the field table's own
    // qualifier table is the one a lookup by them would find.
    const DQualifierFieldTable& field = fields[i];
    const DQualifierTable& table = *field.qualifierTable;
    if (table.checkInMessage == 0) continue;
    KytAPIFieldReference ref;
    ref.setName(HString(field.fieldName));
    ref.setPosition(field.position);
    ref.setSubfield("0");
    KytAPIMessageManipulationReport fieldReport;
    KytAPIFieldReference query(ref);
    queryPartData(mp, partName, query, fieldReport);
    DQualifier::checkGenericFieldGroup(mp, partName, errors, HString(field.sequence), ref, table,
                                       fieldReport.RSNumbers());
  }
}

} // namespace qualifier_tables

void DQualifier::checkMessage(const KytAPIMessageProcessing& mp, const HString& partName,
                              KytAPIMPMessageErrorList& errors, const HString&) {
  qualifier_tables::checkMessage(kytCompiledQualifierTables, mp, partName, errors);
}
