// The currency lookup of the checks: whether the host knows a currency code and how many fraction
// digits its amounts have. The host's list is fetched once per exit anchor list and kept under
// the anchor "CurrencyAnchor".
#pragma once

#include <halden/HString.h>
#include <kyt/Export.h>

class KytAPIMessageProcessing;

// 0 when the processing object has no server (nothing set). Otherwise 1: found 1 and decimals
// the currency's fraction digits when the code is known, else found 0 (decimals kept); a failed
// fetch of the list gives found 0 with the reason in text.
KYT_EXPORT int KytXSWIFT_Currency(const KytAPIMessageProcessing& processing, const HString& code,
                                  HString& text, int& found, int& decimals);
