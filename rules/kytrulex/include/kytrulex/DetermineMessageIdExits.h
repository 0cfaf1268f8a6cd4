// The rule exits that determine a message id (category, message type, version, release): of a
// whole network text, and of an imbedded message from the enclosing part. Each first offers the
// call to its customer exit and runs its built-in rule when the customer leaves it to the
// standard rule; any other customer answer is returned as it is. Results: 0 failed,
// 1 determined, 2 not determined by this rule.
#pragma once

#include <halden/HString.h>
#include <kyt/Export.h>

class KytAPIFieldReference;
class KytAPIMessageProcessing;

KYT_EXPORT unsigned char KytXDetermineMessageId(int exitNumber, const HString& exitControlData,
                                                const HString& networkText, HString& category,
                                                HString& messageType, HString& version,
                                                HString& release);
// The same, with the caller's error text for the one failure it can name: a customer exit
// library that could not be bound (its text 1006), which the form above drops.
KYT_EXPORT unsigned char determineMessageIdTelling(int exitNumber, const HString& exitControlData,
                                                   const HString& networkText, HString& category,
                                                   HString& messageType, HString& version,
                                                   HString& release, HString& errorText);

KYT_EXPORT unsigned char KytXDetermineImbeddedMessageId(
    int exitNumber, const HString& exitControlData, KytAPIMessageProcessing& processing,
    const HString& partName, const KytAPIFieldReference& fieldReference, HString& category,
    HString& messageType, HString& version, HString& release, HString& errorText);
