// The separation exit: a separation rule of kind user exit asks it how many characters of the
// remaining network text the subfield being read takes. The customer exit is offered the call
// first.
#pragma once

#include <halden/HString.h>
#include <kyt/Export.h>

class KytAPIMessageProcessing;

// value is the network text from the current position to its end. 1 with length (characters of
// the subfield, 0 for an empty one) and applied (1 this rule decided, 0 try the next rule) set;
// 0 with errorText set and both outputs untouched.
KYT_EXPORT int KytXSeparation(int exitNumber, const HString& controlData,
                              KytAPIMessageProcessing& processing, const HString& partName,
                              HString value, const HString& releaseCharacter, int& length,
                              int& applied, HString& errorText);
