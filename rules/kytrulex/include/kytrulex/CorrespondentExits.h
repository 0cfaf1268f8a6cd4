// The rule exits that bring the host's correspondents into a message: the expansion of an
// address into the correspondent's name lines and the telex envelope and sender defaults. The
// customer exit is offered each call first; when it leaves it to the standard rule the built-in
// rule of the exit number runs.
#pragma once

#include <kytprim/KytAPIFieldReference.h>

#include <halden/HSequence.h>
#include <halden/HString.h>
#include <kyt/Export.h>

class HFrameWindow;
class KytAPIMessageProcessing;

// Exit 1: the name lines of the correspondent of a BIC or nickname, or the two not-found lines.
// 1 done, 0 failed with errorText set (unknown exit number, or the customer failed).
KYT_EXPORT int KytXExpansion(int exitNumber, const HString& controlData,
                             KytAPIMessageProcessing& processing, const HString& partName,
                             HString value, KytAPIFieldReference reference,
                             HSequence<HString>& lines, HString& errorText);

// Exit 1 fills the telex envelope from the SWIFT headers' correspondents; exit 2 puts the
// signed-on user's origin into the sender's logical terminal, and without such a user (batch,
// server) sets nothing and succeeds. 1 done, 0 failed with errorText set; returnCode is only the
// customer's.
KYT_EXPORT int KytXDefaultSetting(int exitNumber, const HString& controlData,
                                  KytAPIMessageProcessing& processing, const HString& partName,
                                  KytAPIFieldReference reference, HString& errorText,
                                  int& returnCode);

// Exit 1 lets the operator pick a correspondent in the selection window over owner; changed 1
// and newValue the picked BIC when one was accepted. 1 done, 0 failed with errorText set.
KYT_EXPORT int KytXPromptUserWindow(int exitNumber, const HString& controlData,
                                    KytAPIMessageProcessing& processing, const HString& partName,
                                    HFrameWindow* owner, KytAPIFieldReference reference,
                                    const HString& value, int& changed, HString& newValue,
                                    HString& errorText);

// A 12-character logical terminal without its ninth character (the terminal code); any other
// value unchanged.
KYT_EXPORT HString withoutTerminalCode(const HString& address);
