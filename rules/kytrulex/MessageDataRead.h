// One read or query of a part's data through the processing object, for the lookups and checks
// that go by what the message holds: an empty value is data that is not there.
#pragma once

#include <halden/HString.h>

class KytAPIFieldReference;
class KytAPIMessageManipulationReport;
class KytAPIMessageProcessing;

// Nonzero when something was read; a processing object that is not live reads nothing.
int readPartData(const KytAPIMessageProcessing& mp, const HString& partName,
                 KytAPIFieldReference& reference, HString& value);
// Fills the fresh report for the addressed item; nonzero when the query was carried out. A
// processing object that is not live leaves the report cleared.
int queryPartData(const KytAPIMessageProcessing& mp, const HString& partName,
                  KytAPIFieldReference& reference, KytAPIMessageManipulationReport& report);
// The type of the message that the reference points into, read through a copy named "message"
// that keeps its levels; empty when it cannot be read.
HString readMessageType(const KytAPIMessageProcessing& mp, const HString& partName,
                        KytAPIFieldReference reference);
// The body's operation; -1 without a body, and for a processing object that is not live.
int partOperation(const KytAPIMessageProcessing& mp);
