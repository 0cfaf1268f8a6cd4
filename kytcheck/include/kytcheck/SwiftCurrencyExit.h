// The currency lookup that the amount check asks for the decimals of a currency. The rule exit
// layer installs the handler that passes the call to its KytXSWIFT_Currency; until then there is
// no host to ask, and the default answers as a processing object without a server does.
#pragma once

#include <halden/HString.h>
#include <kyt/Export.h>

class KytAPIMessageProcessing;

class KYT_EXPORT SwiftCurrencyExit {
public:
  virtual ~SwiftCurrencyExit();
  // 0: no server to ask (nothing set). 1: asked; found is 1 with the currency's number of
  // decimals in decimals when the host knows the code, else 0.
  virtual int currency(const KytAPIMessageProcessing* processing, const HString& code,
                       HString& text, int& found, int& decimals);
};

// Installs the handler (null restores the default); returns the one it replaces.
KYT_EXPORT SwiftCurrencyExit* setSwiftCurrencyExit(SwiftCurrencyExit* handler);
KYT_EXPORT SwiftCurrencyExit& swiftCurrencyExit();
