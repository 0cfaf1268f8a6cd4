// The rule exits that help while a message is created: the automatic fill of fields nobody
// should type (field-16 block markers, a leading field 15, the only qualifier of a generic
// field), whether that fill applies to a field, and the create literal a text edit shows. None
// of them consults the customer exit library.
#pragma once

#include <kytprim/KytAPIFieldReference.h>

#include <halden/HString.h>
#include <kyt/Export.h>

class CMessage;
class KytAPIMessageProcessing;

// Element kinds as the data tree passes them.
namespace create_fill {
inline constexpr int repeatableSequence = 0;
inline constexpr int sequence = 1;
inline constexpr int occurrence = 2;
inline constexpr int field = 3;
} // namespace create_fill

// 1 done (also when there was nothing to do), 0 an exit number without a rule (errorText set).
// written is 1 after a write, 0 after an erase; the counts are the element's data before and
// after the change.
KYT_EXPORT int KytXAutomaticFillForCreateFunction(
    int exitNumber, const HString& controlData, KytAPIMessageProcessing& processing,
    const HString& partName, KytAPIFieldReference reference, int written, int kind,
    HString& errorText, const CMessage* message, int countBefore, int countAfter);
// The block markers around a sequence or an occurrence.
KYT_EXPORT int KytXAutomaticFillForCreateFunctionExit1(
    const HString& controlData, KytAPIMessageProcessing& processing, const HString& partName,
    KytAPIFieldReference reference, int written, int kind, HString& errorText,
    const CMessage* message, int countBefore, int countAfter);
// The option letter of a leading field 15.
KYT_EXPORT int KytXAutomaticFillForCreateFunctionExit2(
    const HString& controlData, KytAPIMessageProcessing& processing, const HString& partName,
    KytAPIFieldReference reference, int written, int kind, HString& errorText,
    const CMessage* message, int countBefore, int countAfter);
// Nothing.
KYT_EXPORT int KytXAutomaticFillForCreateFunctionExit3(
    const HString& controlData, KytAPIMessageProcessing& processing, const HString& partName,
    KytAPIFieldReference reference, int written, int kind, HString& errorText,
    const CMessage* message, int countBefore, int countAfter);
// The only qualifier of a generic field, in subfield 1 of data area 1.
KYT_EXPORT int KytXAutomaticFillForCreateFunctionExit4(
    const HString& controlData, KytAPIMessageProcessing& processing, const HString& partName,
    KytAPIFieldReference reference, int written, int kind, HString& errorText,
    const CMessage* message, int countBefore, int countAfter);

// 1 with active set by exit 4 (1 when the field's table allows exactly one qualifier); 0 for any
// other exit number (errorText set, active kept).
KYT_EXPORT int KytXIsAutomaticFillForCreateFunctionActive(
    int exitNumber, const HString& controlData, KytAPIMessageProcessing& processing,
    const HString& partName, KytAPIFieldReference reference, int& active, HString& errorText);
KYT_EXPORT int KytXIsAutomaticFillForCreateFunctionActive4(const HString& controlData,
                                                           KytAPIMessageProcessing& processing,
                                                           const HString& partName,
                                                           KytAPIFieldReference reference,
                                                           int& active, HString& errorText);

// 1 with the literal of exit 1 (the block name at the field's position, empty when it offers
// alternatives) or exit 4 (the only qualifier; kept when there is not exactly one); 0 for any
// other exit number (errorText set, literal kept).
KYT_EXPORT int KytXLiteralDisplayedInCreateFunction(int exitNumber, const HString& controlData,
                                                    KytAPIMessageProcessing& processing,
                                                    const HString& partName,
                                                    KytAPIFieldReference reference,
                                                    const HString& optionLetters, HString& literal,
                                                    HString& errorText);
KYT_EXPORT int KytXLiteralDisplayedInCreateFunction1(const HString& controlData,
                                                     KytAPIMessageProcessing& processing,
                                                     const HString& partName,
                                                     KytAPIFieldReference reference,
                                                     const HString& optionLetters, HString& literal,
                                                     HString& errorText);
KYT_EXPORT int KytXLiteralDisplayedInCreateFunction4(const HString& controlData,
                                                     KytAPIMessageProcessing& processing,
                                                     const HString& partName,
                                                     KytAPIFieldReference reference,
                                                     const HString& optionLetters, HString& literal,
                                                     HString& errorText);

namespace kytmp {
inline constexpr int automaticFillExitUnknown = 2256;
inline constexpr int createLiteralExitUnknown = 2257;
inline constexpr int fillActiveExitUnknown = 2258;
} // namespace kytmp
