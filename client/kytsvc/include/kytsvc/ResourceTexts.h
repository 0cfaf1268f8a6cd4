// The numbered texts of the user resource library as the client's windows show them.
#pragma once

#include <halden/HString.h>
#include <kyt/Export.h>

namespace kytsvc {

// The text; "<stem>#<number>" when the catalogue lacks it.
KYT_EXPORT HString resourceText(unsigned long id);
// The text with its mnemonic marker made the platform's, as buttons and menu items show it.
KYT_EXPORT HString mnemonicText(unsigned long id);

} // namespace kytsvc
