// One read of a part's data through the processing object, for the lookups that go by what the
// message holds: an empty value is data that is not there.
#pragma once

#include <halden/HString.h>

class KytAPIFieldReference;
class KytAPIMessageProcessing;

// Nonzero when something was read; a processing object that is not live reads nothing.
int readPartData(const KytAPIMessageProcessing& mp, const HString& partName,
                 KytAPIFieldReference& reference, HString& value);
