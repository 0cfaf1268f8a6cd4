// The numbered texts of the user resource library, plain and with their mnemonics.
#include <kytsvc/ResourceTexts.h>

#include <haldenui/HResourceId.h>
#include <loomkit/HKzMnemonicString.h>

namespace kytsvc {

HString resourceText(unsigned long id) { return HResourceId(id).string(); }

HString mnemonicText(unsigned long id) {
  return HKzMnemonicString::translateMnemonic(resourceText(id));
}

} // namespace kytsvc
