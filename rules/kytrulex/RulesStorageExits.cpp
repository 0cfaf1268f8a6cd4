// The rule exits bound to the rules storage: the rule exit entry points over the customer exit
// library.
#include <kytrulex/CharacterSetCheck.h>
#include <kytrulex/Comparison.h>
#include <kytrulex/CorrespondentExits.h>
#include <kytrulex/CreateFunctionExits.h>
#include <kytrulex/CreationAndReadExits.h>
#include <kytrulex/CrossFieldCheckExit.h>
#include <kytrulex/CustomerExitEntryPoint.h>
#include <kytrulex/DetermineMessageIdExits.h>
#include <kytrulex/EditExit.h>
#include <kytrulex/MappingCompletedExits.h>
#include <kytrulex/MessageCheckExit.h>
#include <kytrulex/NetworkEditExits.h>
#include <kytrulex/PromptExit.h>
#include <kytrulex/SeparationExit.h>
#include <kytrulex/SubfieldCheckExit.h>
#include <kytrulex/SwiftCurrency.h>

#include <kytprim/RuleExits.h>

namespace {

// Every call of the rules storage's exits in this thread, so that a walk can tell whether it
// asked any.
thread_local std::uint64_t exitCalls = 0;

class CustomerRuleExits final : public RuleExits {
public:
  int characterSetCheck(int exitNumber, const HString& controlData, const HString& text, int& valid,
                        HString& errorText) const override {
    ++exitCalls;
    return KytXCharacterSetCheck(exitNumber, controlData, text, valid, errorText);
  }
  // A check without a processing object has no server to ask.
  int currency(const KytAPIMessageProcessing* processing, const HString& code, HString& errorText,
               int& found, int& decimals) const override {
    ++exitCalls;
    return processing ? KytXSWIFT_Currency(*processing, code, errorText, found, decimals) : 0;
  }
  int automaticFillForCreateActive(int exitNumber, const HString& controlData,
                                   KytAPIMessageProcessing* processing, const HString& partName,
                                   const KytAPIFieldReference& reference, int& active,
                                   HString& errorText) const override {
    ++exitCalls;
    if (!processing)
      return RuleExits::automaticFillForCreateActive(exitNumber, controlData, processing,
                                                     partName, reference, active, errorText);
    return KytXIsAutomaticFillForCreateFunctionActive(exitNumber, controlData, *processing,
                                                      partName, reference, active, errorText);
  }
  int literalDisplayedInCreate(int exitNumber, const HString& controlData,
                               KytAPIMessageProcessing* processing, const HString& partName,
                               const KytAPIFieldReference& reference, const HString& optionLetters,
                               HString& literal, HString& errorText) const override {
    ++exitCalls;
    if (!processing)
      return RuleExits::literalDisplayedInCreate(exitNumber, controlData, processing, partName,
                                                 reference, optionLetters, literal, errorText);
    return KytXLiteralDisplayedInCreateFunction(exitNumber, controlData, *processing, partName,
                                                reference, optionLetters, literal, errorText);
  }
  int comparison(int exitNumber, const HString& controlData, const HString& first,
                 const HString& second, int& equal, HString& errorText) const override {
    ++exitCalls;
    return KytXComparison(exitNumber, controlData, first, second, equal, errorText);
  }
  int expansion(int exitNumber, const HString& controlData, KytAPIMessageProcessing* processing,
                const HString& partName, const HString& value,
                const KytAPIFieldReference& reference, HSequence<HString>& lines,
                HString& errorText) const override {
    ++exitCalls;
    if (!processing)
      return RuleExits::expansion(exitNumber, controlData, processing, partName, value, reference,
                                  lines, errorText);
    return KytXExpansion(exitNumber, controlData, *processing, partName, value, reference, lines,
                         errorText);
  }
  // The customer's exit appends to the list in its own form: the entries already collected go
  // there first, in order, and all come back after it.
  int prompt(int exitNumber, const HString& controlData, KytAPIMessageProcessing* processing,
             const HString& partName, const KytAPIFieldReference& reference,
             ScreenPromptList& prompts, HString& errorText) const override {
    ++exitCalls;
    if (!processing)
      return RuleExits::prompt(exitNumber, controlData, processing, partName, reference, prompts,
                               errorText);
    KytAPICustomerMessageProcessing::PromptList list;
    for (const ScreenPrompt& prompt : prompts) list.add({prompt.value, prompt.description});
    const int result =
        KytXPrompt(exitNumber, controlData, *processing, partName, reference, list, errorText);
    prompts.clear();
    for (const KytAPICustomerMessageProcessing::Prompt& prompt : list)
      prompts.push_back({prompt.value, prompt.description});
    return result;
  }
  int determineImbeddedMessageId(int exitNumber, const HString& controlData,
                                 KytAPIMessageProcessing* processing, const HString& partName,
                                 const KytAPIFieldReference& reference, HString& category,
                                 HString& messageType, HString& version, HString& release,
                                 HString& errorText) const override {
    ++exitCalls;
    if (!processing)
      return RuleExits::determineImbeddedMessageId(exitNumber, controlData, processing, partName,
                                                   reference, category, messageType, version,
                                                   release, errorText);
    return KytXDetermineImbeddedMessageId(exitNumber, controlData, *processing, partName,
                                          reference, category, messageType, version, release,
                                          errorText);
  }
  int determineMessageId(int exitNumber, const HString& controlData, const HString& networkText,
                         HString& category, HString& messageType, HString& version,
                         HString& release, HString& errorText) const override {
    ++exitCalls;
    return determineMessageIdTelling(exitNumber, controlData, networkText, category, messageType,
                                     version, release, errorText);
  }
  int crossFieldCheck(int ruleNumber, const HString& controlData,
                      KytAPIMessageProcessing* processing, const HString& partName, int& returnCode,
                      DeferredText& errorText, KytAPIFieldReference& reference) const override {
    ++exitCalls;
    if (!processing)
      return RuleExits::crossFieldCheck(ruleNumber, controlData, processing, partName, returnCode,
                                        errorText, reference);
    return KytXCrossFieldCheck(ruleNumber, controlData, *processing, partName, returnCode,
                               errorText, reference);
  }
  int subfieldCheck(int ruleNumber, const HString& controlData, KytAPIMessageProcessing* processing,
                    const HString& partName, const HString& value,
                    const KytAPIFieldReference& reference, int& valid,
                    HString& errorText) const override {
    ++exitCalls;
    if (!processing)
      return RuleExits::subfieldCheck(ruleNumber, controlData, processing, partName, value,
                                      reference, valid, errorText);
    return KytXSubfieldCheck(ruleNumber, controlData, *processing, partName, value, reference,
                             valid, errorText);
  }
  void messageCheck(KytAPIMessageProcessing* processing, const HString& partName,
                    KytAPIMPMessageErrorList& errors) const override {
    ++exitCalls;
    if (processing) KytXMessageCheck(*processing, partName, errors);
  }
  int networkEditFromNet(int exitNumber, const HString& controlData,
                         KytAPIMessageProcessing* processing, const HString& partName,
                         const HString& networkId, const HString& networkText, int& position,
                         const KytAPIFieldReference& reference,
                         HString& errorText) const override {
    ++exitCalls;
    if (!processing)
      return RuleExits::networkEditFromNet(exitNumber, controlData, processing, partName,
                                           networkId, networkText, position, reference,
                                           errorText);
    return KytXNetworkEditWhenMappingFromNet(exitNumber, controlData, *processing, partName,
                                             networkId, networkText, position, reference,
                                             errorText);
  }
  int networkEditToNet(int exitNumber, const HString& controlData,
                       KytAPIMessageProcessing* processing, const HString& partName,
                       const HString& networkId, HString& networkText,
                       const KytAPIFieldReference& reference, HString& errorText) const override {
    ++exitCalls;
    if (!processing)
      return RuleExits::networkEditToNet(exitNumber, controlData, processing, partName, networkId,
                                         networkText, reference, errorText);
    return KytXNetworkEditWhenMappingToNet(exitNumber, controlData, *processing, partName,
                                           networkId, networkText, reference, errorText);
  }
  int separation(int exitNumber, const HString& controlData, KytAPIMessageProcessing* processing,
                 const HString& partName, const HString& remainingText,
                 const HString& releaseCharacter, int& length, int& applied,
                 HString& errorText) const override {
    ++exitCalls;
    if (!processing)
      return RuleExits::separation(exitNumber, controlData, processing, partName, remainingText,
                                   releaseCharacter, length, applied, errorText);
    return KytXSeparation(exitNumber, controlData, *processing, partName, remainingText,
                          releaseCharacter, length, applied, errorText);
  }
  int defaultSetting(int exitNumber, const HString& controlData,
                     KytAPIMessageProcessing* processing, const HString& partName,
                     const KytAPIFieldReference& reference, HString& errorText,
                     int& returnCode) const override {
    ++exitCalls;
    if (!processing)
      return RuleExits::defaultSetting(exitNumber, controlData, processing, partName, reference,
                                       errorText, returnCode);
    return KytXDefaultSetting(exitNumber, controlData, *processing, partName, reference,
                              errorText, returnCode);
  }
  int edit(int exitNumber, const HString& controlData, KytAPIMessageProcessing* processing,
           const HString& partName, int direction, HString& value,
           const KytAPIFieldReference& reference, int height, int width, HString& errorText,
           int& refill, int& rebuild) const override {
    ++exitCalls;
    if (!processing)
      return RuleExits::edit(exitNumber, controlData, processing, partName, direction, value,
                             reference, height, width, errorText, refill, rebuild);
    return KytXEdit(exitNumber, controlData, *processing, partName, direction, value, reference,
                    height, width, errorText, refill, rebuild);
  }
  int read(KytAPIMessageProcessing* processing, const HString& partName, int& returnCode,
           const KytAPIFieldReference& reference, KytAPIMessageManipulationReport& report,
           HString& value) const override {
    ++exitCalls;
    if (!processing)
      return RuleExits::read(processing, partName, returnCode, reference, report, value);
    return KytXRead(*processing, partName, returnCode, reference, report, value);
  }
  int automaticFillForCreate(int exitNumber, const HString& controlData,
                             KytAPIMessageProcessing* processing, const HString& partName,
                             KytAPIFieldReference reference, int operation, int kind,
                             HString& errorText, const CMessage* definition, int before,
                             int after) const override {
    ++exitCalls;
    if (!processing)
      return RuleExits::automaticFillForCreate(exitNumber, controlData, processing, partName,
                                               reference, operation, kind, errorText, definition,
                                               before, after);
    return KytXAutomaticFillForCreateFunction(exitNumber, controlData, *processing, partName,
                                              reference, operation, kind, errorText, definition,
                                              before, after);
  }
  int creationCompleted(KytAPIMessageProcessing* processing, const HString& partName,
                        const HString& category, const HString& messageType,
                        const HString& version, const HString& release,
                        HString& errorText) const override {
    ++exitCalls;
    if (!processing)
      return RuleExits::creationCompleted(processing, partName, category, messageType, version,
                                          release, errorText);
    return KytXCreationOfAPartCompleted(*processing, partName, category, messageType, version,
                                        release, errorText);
  }
  int mappingFromNetCompleted(KytAPIMessageProcessing* processing, const HString& partName,
                              const HString& network, const HString& text,
                              const HString& category, const HString& messageType,
                              const HString& version, const HString& release,
                              HString& errorText) const override {
    ++exitCalls;
    if (!processing)
      return RuleExits::mappingFromNetCompleted(processing, partName, network, text, category,
                                                messageType, version, release, errorText);
    return KytXMappingOfAPartFromNetCompleted(*processing, partName, network, text, category,
                                              messageType, version, release, errorText);
  }
  int mappingToNetCompleted(KytAPIMessageProcessing* processing, const HString& partName,
                            const HString& network, HString& text, const HString& category,
                            const HString& messageType, const HString& version,
                            const HString& release, HString& errorText) const override {
    ++exitCalls;
    if (!processing)
      return RuleExits::mappingToNetCompleted(processing, partName, network, text, category,
                                              messageType, version, release, errorText);
    return KytXMappingOfAPartToNetCompleted(*processing, partName, network, text, category,
                                            messageType, version, release, errorText);
  }
};

} // namespace

std::uint64_t rulesStorageExitCalls() { return exitCalls; }

bool rulesStorageExitsAnswerFromTheirArguments() { return shippedCustomerExitsUntraced(); }

bool rulesStorageReadReachesNoPart(const KytAPIMessageProcessing* processing) {
  return !processing || customerExitsAreTheShippedOnes();
}

const RuleExits& rulesStorageExits() {
  static const CustomerRuleExits exits;
  return exits;
}
