// One complete set of qualifier tables and field-16 block lists, as the generator writes it:
// the lookups run over the set compiled into the library, and tests hand a set of their own
// (made by the same generator from a small source) to the overloads below.
#pragma once

#include <kytrulex/DF16MessageTable.h>
#include <kytrulex/DQualifierTable.h>

#include <kytprim/KytAPICustomerMessageProcessing.h>

#include <halden/HString.h>
#include <kyt/Export.h>

#include <string_view>

class KytAPIMPMessageErrorList;

// A message type's field tables; a type without any has null and 0.
struct DQualifierMessageTable {
  std::string_view messageType;
  const DQualifierFieldTable* fieldTables;
  int numberOfFieldTables;
};

// Both arrays hold the same message types in the same order, the order of the type lookup.
struct DQualifierTableSet {
  const DQualifierMessageTable* messageTables;
  const DF16MessageTable* blockTables;
  int numberOfMessageTypes;
};

namespace qualifier_tables {

// The set compiled into the library.
KYT_EXPORT const DQualifierTableSet& compiled();

KYT_EXPORT const DQualifierFieldTable* connectToMessageTable(const DQualifierTableSet& set,
                                                             const HString& messageType,
                                                             int& count);
KYT_EXPORT const DQualifierFieldTable* getMessageTable(const DQualifierTableSet& set,
                                                       const KytAPIMessageProcessing& mp,
                                                       const HString& partName, int& count,
                                                       const KytAPIFieldReference& ref);
KYT_EXPORT const DQualifierTable* getQualifierTable(const DQualifierTableSet& set,
                                                    const KytAPIMessageProcessing& mp,
                                                    const HString& partName,
                                                    const HString& fieldName, int position,
                                                    const KytAPIFieldReference& ref);
// The checks and prompts of DQualifier over the set.
KYT_EXPORT int checkSubfield(const DQualifierTableSet& set, const KytAPIMessageProcessing& mp,
                             const HString& partName, const KytAPIFieldReference& ref,
                             const HString& value);
KYT_EXPORT int checkAdditionalSubfield(const DQualifierTableSet& set,
                                       const KytAPIMessageProcessing& mp, const HString& partName,
                                       const KytAPIFieldReference& ref, const HString& value,
                                       int subfield, HString& errorText);
KYT_EXPORT void checkMessage(const DQualifierTableSet& set, const KytAPIMessageProcessing& mp,
                             const HString& partName, KytAPIMPMessageErrorList& errors);
KYT_EXPORT void fillPromptList(const DQualifierTableSet& set, const KytAPIMessageProcessing& mp,
                               const HString& partName, const KytAPIFieldReference& ref,
                               KytAPICustomerMessageProcessing::PromptList& list);
KYT_EXPORT void fillAdditionalPromptList(const DQualifierTableSet& set,
                                         const KytAPIMessageProcessing& mp, const HString& partName,
                                         const KytAPIFieldReference& ref, int subfield,
                                         KytAPICustomerMessageProcessing::PromptList& list);
KYT_EXPORT int hasOnlyOneQualifier(const DQualifierTableSet& set, const KytAPIMessageProcessing& mp,
                                   const HString& partName, const KytAPIFieldReference& ref,
                                   HString& qualifier);
KYT_EXPORT HString getSWIFTfield16CodeWord(const DQualifierTableSet& set,
                                           const KytAPIMessageProcessing& mp,
                                           const HString& partName,
                                           const KytAPIFieldReference& ref);

} // namespace qualifier_tables
