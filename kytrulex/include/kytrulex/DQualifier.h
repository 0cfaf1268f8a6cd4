// The lookups into the qualifier tables: from a message type to its field tables, and from a
// field of a message part to its qualifier table. Every call reads the message type again
// through the processing object; the tables are immutable, so no lock is taken.
#pragma once

#include <kytrulex/DQualifierTable.h>

#include <halden/HSequence.h>
#include <halden/HString.h>
#include <kyt/Export.h>

// The field tables of the message type, compared exactly ("574I" is its own type, "574 " none);
// null with count 0 for a type without tables.
KYT_EXPORT const DQualifierFieldTable* connectToMessageTable(const HString& messageType,
                                                             int& count);

// Stateless: every operation is static.
class KYT_EXPORT DQualifier {
public:
  // The field tables of the type of the message that ref points into, at ref's message levels.
  static const DQualifierFieldTable* getMessageTable(const KytAPIMessageProcessing& mp,
                                                     const HString& partName, int& count,
                                                     const KytAPIFieldReference& ref);
  // The qualifier table of the field with that name and position; null when it has none.
  static const DQualifierTable* getQualifierTable(const KytAPIMessageProcessing& mp,
                                                  const HString& partName, const HString& fieldName,
                                                  int position, const KytAPIFieldReference& ref);
};

// Puts "Sequence <name> " and, unless omitLast leaves none, "occurrence <n,n,...> " after the
// ninth character of a message-check error text (a shorter text is padded with blanks).
KYT_EXPORT void insertSequence(HString& text, const HString& sequence,
                               const HSequence<int>& occurrences, int omitLast);
