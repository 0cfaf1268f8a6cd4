// What the network rules' readers share: the check list field, the exit report line and the
// one-digit fields.
#pragma once

#include <kytprim/Buffer.h>
#include <kytprim/ClientRules.h>

#include <halden/HString.h>

namespace kytnet {

// A shared check list field: its record is kept as text, run through the mapping services;
// null for a record that is no check list.
const CBuffer* extractCheckListRecord(HString& text, int& position, DClientRules& rules);
// Adds the exit report line (literal, exit number in five digits) unless it is there.
void reportExit(DClientRules& rules, int literal, int exitNumber);
// One character as a decimal digit (another character counts as 0); the position moves by one.
int getDigit(HString& text, int& position);
// The loading context's field name, with a blank and the option when there is one.
HString loadedFieldName(const DClientRules& rules);

} // namespace kytnet
