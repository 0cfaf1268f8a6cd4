// The user-exit check of a character set. The rule exit layer installs the handler that passes
// the call to its KytXCharacterSetCheck; until then no exit is there, and a check by exit is
// reported as not done, with valid and the error text unchanged.
#pragma once

#include <halden/HString.h>
#include <kyt/Export.h>

class KYT_EXPORT CharacterSetCheckExit {
public:
  virtual ~CharacterSetCheckExit();
  // 1: done, valid set (not 0: the text is acceptable); 0: not done, errorText holds why.
  virtual int check(int exitNumber, const HString& exitControlData, const HString& text, int& valid,
                    HString& errorText);
};

// Installs the handler (null restores the default); returns the one it replaces.
KYT_EXPORT CharacterSetCheckExit* setCharacterSetCheckExit(CharacterSetCheckExit* handler);
KYT_EXPORT CharacterSetCheckExit& characterSetCheckExit();
