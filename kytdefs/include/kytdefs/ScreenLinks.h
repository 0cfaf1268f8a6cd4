// The services that the screen layout entries call but that other layers build: the field
// controls' view and print of a field screen definition, the imbedded message's type, the
// definition of a message type. Each is a replaceable
// function; the owner sets its own once it exists.
#pragma once

#include <halden/HString.h>
#include <kyt/Export.h>

class CBufferList;
class CField;
class CFieldScreenList;
class CMessage;
class CMessageControlPointer;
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
  // The type of the imbedded message that the message layout element holds, from the data the
  // reference reaches: 1, or 0 with the error text.
  int (*determineImbeddedMessageType)(const CMessageControlPointer& element,
                                      KytAPIFieldReference& reference, DMessage* tree,
                                      HString& category, HString& messageType, HString& version,
                                      HString& release, HString& error);
  // The definition of a message type among the data tree's rules; null when there is none.
  const CMessage* (*messageDefinition)(DMessage* tree, const HString& category,
                                       const HString& messageType, const HString& version,
                                       const HString& release);
};

inline constexpr int retypeRequest = 3;

namespace kytmp {
// A screen layout entry whose item the message index or layout does not hold.
inline constexpr int screenLayoutEntryMissing = 2254;
} // namespace kytmp

// The links in force. A field's view and print are built by its field screen definition; the
// imbedded type comes from the message layout's imbedded message entry, definitions from the
// data tree's rules.
KYT_EXPORT ScreenLinks& screenLinks();
KYT_EXPORT ScreenLinks defaultScreenLinks();
