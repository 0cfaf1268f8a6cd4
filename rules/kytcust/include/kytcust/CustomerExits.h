// The customer exits: the contract between the rule exits and a customer exit library. The rule
// exit entry point loads the library (kytcust.so in the plug-in directory) and finds each exit
// by its plain name, so these are C-linkage functions with exactly the names below; their
// arguments are the system's own C++ types, so a customer library is built with the same
// compiler and headers. The rule exits call them through pointers of the types below and never
// link against a library that defines them.
//
// A byte-returning exit answers a CustomerExitResult: 0 rejected (the rule exit fails with the
// error text the exit set), 1 handled (its outputs stand), 2 not handled (the built-in rule runs).
#pragma once

#include <kytprim/KytAPICustomerMessageProcessing.h>

#include <halden/HSequence.h>
#include <halden/HSortedCollection.h>
#include <halden/HString.h>
#include <kyt/Export.h>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

class HFrameWindow;
class KytAPIMessageProcessing;

using CustomerExitResult = std::uint8_t;

namespace customer_exit {
inline constexpr CustomerExitResult rejected = 0;
inline constexpr CustomerExitResult handled = 1;
inline constexpr CustomerExitResult notHandled = 2;
// The identification of the library this system ships, whose exits leave everything to the
// built-in rules and look at nothing they are given.
inline constexpr const char* shippedLibraryId =
    "CUSTOMER:default TYPE:client TABLE:VOVIVIDU VERSION:??.??";
// The ending of the mark an exit written through KYT_EXIT_LEFT_TO_THE_RULES exports beside it:
// the exit's own name and this. The rules leave out the calls that decide nothing of the exits
// marked so, and only of those; an exit written anew has no mark and gets every call.
inline constexpr const char* leftToTheRulesMark = "LeftToTheRules";
// The answer that leaves the decision to the built-in rules: "not handled", and false for the read
// exit, the one exit that answers a truth value.
template <class Exit>
struct LeftToTheRules;
template <class... Arguments>
struct LeftToTheRules<CustomerExitResult (*)(Arguments...)> {
  using Result = CustomerExitResult;
  static constexpr Result answer = notHandled;
};
template <class... Arguments>
struct LeftToTheRules<int (*)(Arguments...)> {
  using Result = int;
  static constexpr Result answer = 0;
};
} // namespace customer_exit

// An exit that looks at nothing it is given and leaves everything to the built-in rules, with the
// mark that says so: the mark answers the address of this very exit, so that it stands for the
// exit's code and for nothing written in its place.
#define KYT_EXIT_LEFT_TO_THE_RULES(exit, ...)                                                   \
  extern "C" KYT_EXPORT void* exit##LeftToTheRules() { return reinterpret_cast<void*>(&exit); } \
  customer_exit::LeftToTheRules<decltype(&exit)>::Result exit(__VA_ARGS__) {                    \
    return customer_exit::LeftToTheRules<decltype(&exit)>::answer;                              \
  }

using CustomerView = KytAPICustomerMessageProcessing;

// Only this system's C++ code calls them; C linkage gives them their plain names.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wreturn-type-c-linkage"
#endif

extern "C" {

KYT_EXPORT CustomerExitResult KytXUserCharacterSetCheck(int exitNumber, const HString& controlData,
                                                        const HString& text, int& valid,
                                                        HString& errorText);
KYT_EXPORT CustomerExitResult KytXUserComparison(int exitNumber, const HString& controlData,
                                                 const HString& value1, const HString& value2,
                                                 int& equal, HString& errorText);
KYT_EXPORT CustomerExitResult KytXUserCreationOfAPartCompleted(
    KytAPIMessageProcessing* processing, const CustomerView::MessagePart part,
    const HString& category, const HString& messageType, const HString& version,
    const HString& release, HString& errorText);
KYT_EXPORT CustomerExitResult KytXUserCrossFieldCheck(int exitNumber, const HString& controlData,
                                                      KytAPIMessageProcessing* processing,
                                                      const CustomerView::MessagePart part,
                                                      int& valid, HString& errorText,
                                                      CustomerView::FieldReference& reference);
KYT_EXPORT CustomerExitResult KytXUserDefaultSetting(int exitNumber, const HString& controlData,
                                                     KytAPIMessageProcessing* processing,
                                                     const CustomerView::MessagePart part,
                                                     CustomerView::FieldReference reference,
                                                     HString& errorText, int& set);
KYT_EXPORT CustomerExitResult KytXUserDetermineImbeddedMessageId(
    int exitNumber, const HString& controlData, KytAPIMessageProcessing* processing,
    const CustomerView::MessagePart part, CustomerView::FieldReference reference, HString& category,
    HString& messageType, HString& version, HString& release, HString& errorText);
KYT_EXPORT CustomerExitResult KytXUserDetermineMessageId(int exitNumber, const HString& controlData,
                                                         const HString& networkText,
                                                         HString& category, HString& messageType,
                                                         HString& version, HString& release);
KYT_EXPORT CustomerExitResult KytXUserEdit(int exitNumber, const HString& controlData,
                                           KytAPIMessageProcessing* processing,
                                           const CustomerView::MessagePart part, int direction,
                                           HString& value, CustomerView::FieldReference reference,
                                           int create, int print, HString& errorText, int& refill,
                                           int& changed);
KYT_EXPORT CustomerExitResult KytXUserExpansion(int exitNumber, const HString& controlData,
                                                KytAPIMessageProcessing* processing,
                                                const CustomerView::MessagePart part, HString value,
                                                CustomerView::FieldReference reference,
                                                HSequence<HString>& lines, HString& errorText);
KYT_EXPORT HString KytXUserGetLibraryId();
KYT_EXPORT CustomerExitResult KytXUserMappingOfAPartFromNetCompleted(
    KytAPIMessageProcessing* processing, const CustomerView::MessagePart part,
    const HString& networkName, const HString& networkText, const HString& category,
    const HString& messageType, const HString& version, const HString& release, HString& errorText);
KYT_EXPORT CustomerExitResult KytXUserMappingOfAPartToNetCompleted(
    KytAPIMessageProcessing* processing, const CustomerView::MessagePart part,
    const HString& networkName, HString& networkText, const HString& category,
    const HString& messageType, const HString& version, const HString& release, HString& errorText);
// Adds the customer's own errors of the part; its answer is only traced, after the built-in
// message rules have run.
KYT_EXPORT CustomerExitResult KytXUserMessageCheck(KytAPIMessageProcessing* processing,
                                                   const CustomerView::MessagePart part,
                                                   CustomerView::MessageErrorList& errors);
KYT_EXPORT CustomerExitResult KytXUserMessageProcessingCompleted(
    KytAPIMessageProcessing* processing, const CustomerView::UserActions action,
    const HSet<CustomerView::QueueAttributes>& kinds, HString& bodyText, HString& errorText);
KYT_EXPORT CustomerExitResult KytXUserNetworkEditWhenMappingFromNet(
    int exitNumber, const HString& controlData, KytAPIMessageProcessing* processing,
    const CustomerView::MessagePart part, const HString& networkValue, const HString& networkName,
    int& length, CustomerView::FieldReference reference, HString& errorText);
KYT_EXPORT CustomerExitResult KytXUserNetworkEditWhenMappingToNet(
    int exitNumber, const HString& controlData, KytAPIMessageProcessing* processing,
    const CustomerView::MessagePart part, const HString& value, HString& networkValue,
    CustomerView::FieldReference reference, HString& errorText);
KYT_EXPORT CustomerExitResult KytXUserPrompt(int exitNumber, const HString& controlData,
                                             KytAPIMessageProcessing* processing,
                                             const CustomerView::MessagePart part,
                                             CustomerView::FieldReference reference,
                                             CustomerView::PromptList& prompts, HString& errorText);
KYT_EXPORT CustomerExitResult KytXUserPromptUserWindow(int exitNumber, const HString& controlData,
                                                       KytAPIMessageProcessing* processing,
                                                       const CustomerView::MessagePart part,
                                                       HFrameWindow* owner,
                                                       CustomerView::FieldReference reference,
                                                       const HString& value, int& selected,
                                                       HString& selection, HString& errorText);
KYT_EXPORT int KytXUserRead(KytAPIMessageProcessing* processing,
                            const CustomerView::MessagePart part, int& returnCode,
                            const CustomerView::FieldReference& reference,
                            CustomerView::MessageReport& report, HString& value);
KYT_EXPORT CustomerExitResult KytXUserSeparation(int exitNumber, const HString& controlData,
                                                 KytAPIMessageProcessing* processing,
                                                 const CustomerView::MessagePart part, HString text,
                                                 const HString& separator, int& position,
                                                 int& length, HString& errorText);
KYT_EXPORT CustomerExitResult KytXUserSubfieldCheck(int exitNumber, const HString& controlData,
                                                    KytAPIMessageProcessing* processing,
                                                    const CustomerView::MessagePart part,
                                                    const HString& value,
                                                    CustomerView::FieldReference reference,
                                                    int& valid, HString& errorText);

} // extern "C"

#if defined(__clang__)
#pragma clang diagnostic pop
#endif

// The plain names under which a customer exit library exports its exits, and the short names by
// which the traces name them: one and the same.
namespace customer_exit {
inline constexpr const char* characterSetCheck = "KytXUserCharacterSetCheck";
inline constexpr const char* comparison = "KytXUserComparison";
inline constexpr const char* creationOfAPartCompleted = "KytXUserCreationOfAPartCompleted";
inline constexpr const char* crossFieldCheck = "KytXUserCrossFieldCheck";
inline constexpr const char* defaultSetting = "KytXUserDefaultSetting";
inline constexpr const char* determineImbeddedMessageId = "KytXUserDetermineImbeddedMessageId";
inline constexpr const char* determineMessageId = "KytXUserDetermineMessageId";
inline constexpr const char* edit = "KytXUserEdit";
inline constexpr const char* expansion = "KytXUserExpansion";
inline constexpr const char* getLibraryId = "KytXUserGetLibraryId";
inline constexpr const char* mappingOfAPartFromNetCompleted =
    "KytXUserMappingOfAPartFromNetCompleted";
inline constexpr const char* mappingOfAPartToNetCompleted = "KytXUserMappingOfAPartToNetCompleted";
inline constexpr const char* messageCheck = "KytXUserMessageCheck";
inline constexpr const char* messageProcessingCompleted = "KytXUserMessageProcessingCompleted";
inline constexpr const char* networkEditWhenMappingFromNet =
    "KytXUserNetworkEditWhenMappingFromNet";
inline constexpr const char* networkEditWhenMappingToNet = "KytXUserNetworkEditWhenMappingToNet";
inline constexpr const char* prompt = "KytXUserPrompt";
inline constexpr const char* promptUserWindow = "KytXUserPromptUserWindow";
inline constexpr const char* read = "KytXUserRead";
inline constexpr const char* separation = "KytXUserSeparation";
inline constexpr const char* subfieldCheck = "KytXUserSubfieldCheck";
// All twenty-one, in the order above.
inline constexpr const char* all[] = {
    characterSetCheck,
    comparison,
    creationOfAPartCompleted,
    crossFieldCheck,
    defaultSetting,
    determineImbeddedMessageId,
    determineMessageId,
    edit,
    expansion,
    getLibraryId,
    mappingOfAPartFromNetCompleted,
    mappingOfAPartToNetCompleted,
    messageCheck,
    messageProcessingCompleted,
    networkEditWhenMappingFromNet,
    networkEditWhenMappingToNet,
    prompt,
    promptUserWindow,
    read,
    separation,
    subfieldCheck,
};
// The place of an exit in that list, for the rules to keep what they know of it by.
constexpr std::size_t indexOf(std::string_view name) {
  std::size_t i = 0;
  while (i < std::size(all) && name != all[i]) ++i;
  return i;
}
} // namespace customer_exit
