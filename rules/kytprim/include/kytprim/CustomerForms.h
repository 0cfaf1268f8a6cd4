// The customer forms of a field reference and a report, written over forms already there, so
// that a caller keeping one form per thread reuses its room instead of building a new one per call.
// Every member is written: nothing of the form's earlier content is left.
#pragma once

#include <kytprim/KytAPICustomerMessageProcessing.h>

#include <kyt/Export.h>

class KytAPIFieldReference;
class KytAPIMessageManipulationReport;

KYT_EXPORT void assignCustomerForm(const KytAPIFieldReference& reference,
                                   KytAPICustomerMessageProcessing::FieldReference& customer);
KYT_EXPORT void assignCustomerForm(const KytAPIMessageManipulationReport& report,
                                   KytAPICustomerMessageProcessing::MessageReport& customer);
