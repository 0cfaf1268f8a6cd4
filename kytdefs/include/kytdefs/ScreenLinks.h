// The services that the screen layout entries call but that other layers build: the field
// controls' view and print of a field screen definition. Each is a replaceable function; the
// owner sets its own once it exists.
#pragma once

#include <halden/HString.h>
#include <kyt/Export.h>

class CBufferList;
class CField;
class CFieldScreenList;
class CMessageMessageField;
class CMessageScreenField;
class DMessage;
class DScreenList;
class KytAPIFieldReference;

struct ScreenLinks {
  // Builds the controls of a field screen definition into children; lowestLine and
  // rightmostColumn receive the largest Y plus height and X plus width of the controls. 1, or 0
  // with the error text.
  int (*buildFieldView)(const CFieldScreenList& screens, DMessage* tree, DScreenList* children,
                        KytAPIFieldReference& reference, int& lowestLine, int& rightmostColumn,
                        int& unused, const CBufferList* literals, const HString& optionLetters,
                        const HString& emptyOption, int maximumDataAreas, HString& error,
                        const CField* rule, const CMessageMessageField* field);
  // Appends the print lines of a field screen definition, each ended by "\r\n": 1, or 0 with the
  // error text.
  int (*printField)(const CFieldScreenList& screens, HString& out, DMessage* tree,
                    KytAPIFieldReference& reference, HString& error, const CBufferList* literals,
                    const HString& option);
};

inline constexpr int retypeRequest = 3;

namespace kytmp {
// A screen layout entry whose item the message index or layout does not hold.
inline constexpr int screenLayoutEntryMissing = 2254;
} // namespace kytmp

// The links in force. A field's view and print are built by its field screen definition.
KYT_EXPORT ScreenLinks& screenLinks();
KYT_EXPORT ScreenLinks defaultScreenLinks();
