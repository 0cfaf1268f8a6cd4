// The message type and field lookups: linear walks in array order over one table set, the
// compiled one unless a test hands its own.
#include "CompiledQualifierTables.h"
#include "MessageDataRead.h"

#include <kytrulex/DQualifier.h>
#include <kytrulex/QualifierTableSet.h>

#include <kytprim/KytAPIFieldReference.h>

namespace qualifier_tables {

// The first entry with the type wins. The returned array belongs to the set and count gives its
// length, so the two must be used together.
const DQualifierFieldTable* connectToMessageTable(const DQualifierTableSet& set,
                                                  const HString& messageType, int& count) {
  for (int i = 0; i < set.numberOfMessageTypes; ++i) {
    const DQualifierMessageTable& type = set.messageTables[i];
    if (type.messageType != messageType.view()) continue;
    count = type.numberOfFieldTables;
    return type.fieldTables;
  }
  // The 0 goes with the null, so that the loop in getQualifierTable ends before it touches the
  // array.
  count = 0;
  return nullptr;
}

// Takes the message type from the message data through ref, not from the caller; a type the set
// does not list gives null and a count of 0.
const DQualifierFieldTable* getMessageTable(const DQualifierTableSet& set,
                                            const KytAPIMessageProcessing& mp,
                                            const HString& partName, int& count,
                                            const KytAPIFieldReference& ref) {
  // The copy keeps the levels, so that a field of an imbedded message finds that message's type.
  return connectToMessageTable(set, readMessageType(mp, partName, ref), count);
}

// Name and position must both match. If a field has rows for positions 1 and 2, asking for 2
// passes over the first row and returns the table of the second.
const DQualifierTable* getQualifierTable(const DQualifierTableSet& set,
                                         const KytAPIMessageProcessing& mp, const HString& partName,
                                         const HString& fieldName, int position,
                                         const KytAPIFieldReference& ref) {
  int count = 0;
  const DQualifierFieldTable* fields = getMessageTable(set, mp, partName, count, ref);
  for (int i = 0; i < count; ++i) {
    if (fields[i].fieldName == fieldName.view() && fields[i].position == position)
      return fields[i].qualifierTable;
  }
  // Null means either that the set does not know the message type or that the type has no row for
  // this field and position; the caller cannot tell which.
  return nullptr;
}

const DQualifierTableSet& compiled() { return kytCompiledQualifierTables; }

} // namespace qualifier_tables

// Takes the type as given and reads no message, unlike DQualifier::getMessageTable.
const DQualifierFieldTable* connectToMessageTable(const HString& messageType, int& count) {
  return qualifier_tables::connectToMessageTable(kytCompiledQualifierTables, messageType, count);
}

const DQualifierFieldTable* DQualifier::getMessageTable(const KytAPIMessageProcessing& mp,
                                                        const HString& partName, int& count,
                                                        const KytAPIFieldReference& ref) {
  return qualifier_tables::getMessageTable(kytCompiledQualifierTables, mp, partName, count, ref);
}

// Nothing found is kept here, so each call asks for the message type and walks the tables again.
const DQualifierTable* DQualifier::getQualifierTable(const KytAPIMessageProcessing& mp,
                                                     const HString& partName,
                                                     const HString& fieldName, int position,
                                                     const KytAPIFieldReference& ref) {
  return qualifier_tables::getQualifierTable(kytCompiledQualifierTables, mp, partName, fieldName,
                                             position, ref);
}
