// Resource texts mark the mnemonic letter with "~" before it; the toolkit marks it with "&".
#pragma once

#include <halden/HString.h>
#include <kyt/Export.h>

class KYT_EXPORT HKzMnemonicString {
public:
  // "~" before a character becomes the toolkit's marker; a literal "&" stays a literal one
  // (doubled); "~~" and a "~" at the end stand for a literal "~".
  static HString translateMnemonic(const HString& text);
  // The text without any marker, as a plain label shows it.
  static HString withoutMnemonic(const HString& text);
};
