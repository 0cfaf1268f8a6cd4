// The lookups into the qualifier tables: from a message type to its field tables, and from a
// field of a message part to its qualifier table. Every call reads the message type again
// through the processing object; the tables are immutable, so no lock is taken.
#pragma once

#include <kytrulex/DQualifierTable.h>

#include <kytprim/KytAPICustomerMessageProcessing.h>

#include <halden/HSequence.h>
#include <halden/HString.h>
#include <kyt/Export.h>

class KytAPIMPMessageErrorList;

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

  // Subfield check rule 10: 1 when value is a qualifier that the field's table allows with the
  // field's letter option, or the field has no table. An empty qualifier passes only in a table
  // of one qualifier while a new message is built (operation 0 or 5), at subfield "1" of data
  // area 1.
  static int checkSubfield(const KytAPIMessageProcessing& mp, const HString& partName,
                           KytAPIFieldReference ref, const HString& value);
  // Subfield check rule 23: 1 when the code-word test that applies to the subfield number
  // accepts value, or none applies; else 0 with errorText set.
  static int checkAdditionalSubfield(const KytAPIMessageProcessing& mp, const HString& partName,
                                     KytAPIFieldReference ref, const HString& value, int subfield,
                                     HString& errorText);
  // Appends an error for each generic field of the part's top-level message whose qualifiers
  // are spread over its occurrences against its table: two qualifiers of one group, a group used
  // more often than it may be, a mandatory group not used. The type is read again from the part;
  // messageType is not used.
  static void checkMessage(const KytAPIMessageProcessing& mp, const HString& partName,
                           KytAPIMPMessageErrorList& errors, const HString& messageType);
  // The occurrences of one field within the occurrences of its enclosing repeatable sequences
  // that ref's levels choose; numbers are the repeatable sequences on the way to the field,
  // outermost first. At most one error per innermost sequence occurrence.
  static void checkGenericFieldGroup(const KytAPIMessageProcessing& mp, const HString& partName,
                                     KytAPIMPMessageErrorList& errors, const HString& sequence,
                                     KytAPIFieldReference ref, const DQualifierTable& table,
                                     const HSequence<int>& numbers);

  // Appends the qualifiers that the field's table allows with its letter option (all of them
  // without one), in table order.
  static void fillPromptList(const KytAPIMessageProcessing& mp, const HString& partName,
                             KytAPIFieldReference ref,
                             KytAPICustomerMessageProcessing::PromptList& list);
  // Appends the code words of the test that applies to the subfield number; "UNS" alone for the
  // "UNS" or three-digit rule, nothing for the digit rules.
  static void fillAdditionalPromptList(const KytAPIMessageProcessing& mp, const HString& partName,
                                       KytAPIFieldReference ref, int subfield,
                                       KytAPICustomerMessageProcessing::PromptList& list);
  // 1 with qualifier set when the field's table is one group of one entry, whatever the
  // field's letter option; else 0 and qualifier unchanged.
  static int hasOnlyOneQualifier(const KytAPIMessageProcessing& mp, const HString& partName,
                                 KytAPIFieldReference ref, HString& qualifier);
};

// Puts "Sequence <name> " and, unless omitLast leaves none, "occurrence <n,n,...> " after the
// ninth character of a message-check error text (a shorter text is padded with blanks).
KYT_EXPORT void insertSequence(HString& text, const HString& sequence,
                               const HSequence<int>& occurrences, int omitLast);
