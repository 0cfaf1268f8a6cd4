// The part codes of the customer's view and the part names of the processing library.
#pragma once

#include <kytprim/KytAPICustomerMessageProcessing.h>

#include <halden/HString.h>
#include <kyt/Export.h>

// The whole name decides: "KytMPBody" body, "KytMPRelData" related data, "KytMPEnv" envelope;
// any other name, an envelope name that carries an envelope id included, is the body.
KYT_EXPORT KytAPICustomerMessageProcessing::MessagePart customerMessagePart(
    const HString& partName);
// "KytMPBody", "KytMPRelData", "KytMPEnv"; the empty name for any other code.
KYT_EXPORT HString messagePartName(KytAPICustomerMessageProcessing::MessagePart part);
