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

#include <kytcust/CustomerExits.h>

namespace {

// A customer exit is handed the processing object: without one, the built-in answer stands.
template <class BuiltIn, class Customer>
int customerOrBuiltIn(KytAPIMessageProcessing* processing, BuiltIn&& builtIn, Customer&& customer) {
  // Runs exactly one of the two callables, at once, and returns its result. The customer side
  // receives a reference, so the KytX functions called there need no test for null.
  return processing ? customer(*processing) : builtIn();
}

// Implements the RuleExits interface by forwarding to the KytX functions. Exits that are handed a
// processing object mostly go through customerOrBuiltIn; the character set check, the comparison
// and the message identification have none and are forwarded directly. The overrides are private
// here, so callers reach them through the base class. The class adds no data members and its
// methods are const, which lets a single instance serve its callers.
class CustomerRuleExits final : public RuleExits {
  // Asked only through the counted entries of the interface.
  int answerCharacterSetCheck(int exitNumber, const HString& controlData, const HString& text,
                              int& valid, HString& errorText) const override {
    // There is no choice to make here, as this exit has no processing object among its parameters.
    // The verdict comes back in valid, apart from the return value.
    return KytXCharacterSetCheck(exitNumber, controlData, text, valid, errorText);
  }
  // A check without a processing object has no server to ask.
  int answerCurrency(const KytAPIMessageProcessing* processing, const HString& code,
                     HString& errorText, int& found, int& decimals) const override {
    // Without a processing object the answer is 0, and errorText, found and decimals keep what the
    // caller put there. A caller must therefore not read them as an answer in that case.
    return processing ? KytXSWIFT_Currency(*processing, code, errorText, found, decimals) : 0;
  }
  int answerAutomaticFillForCreateActive(int exitNumber, const HString& controlData,
                                         KytAPIMessageProcessing* processing,
                                         const HString& partName,
                                         const KytAPIFieldReference& reference, int& active,
                                         HString& errorText) const override {
    // The pattern of the methods below: the first callable answers without a processing object,
    // the second with one. Both capture by reference, so output parameters such as active and
    // errorText are written straight into the caller's variables. That is sound because
    // customerOrBuiltIn calls them before it returns and does not store them.
    return customerOrBuiltIn(
        processing,
        [&] {
          // The qualified name calls the base version directly. Without "RuleExits::" the call
          // would be dispatched to this override again and, with processing still null, would
          // recurse without end.
          return RuleExits::answerAutomaticFillForCreateActive(
              exitNumber, controlData, processing, partName, reference, active, errorText);
        },
        [&](KytAPIMessageProcessing& p) {
          return KytXIsAutomaticFillForCreateFunctionActive(exitNumber, controlData, p, partName,
                                                            reference, active, errorText);
        });
  }
  int answerLiteralDisplayedInCreate(int exitNumber, const HString& controlData,
                                     KytAPIMessageProcessing* processing, const HString& partName,
                                     const KytAPIFieldReference& reference,
                                     const HString& optionLetters, HString& literal,
                                     HString& errorText) const override {
    // The option letters are input and the literal is output, yet both are strings next to each
    // other in the call. Both paths have to keep this order, since an exchange of two strings is
    // not always noticed by the compiler.
    return customerOrBuiltIn(
        processing,
        [&] {
          return RuleExits::answerLiteralDisplayedInCreate(exitNumber, controlData, processing,
                                                           partName, reference, optionLetters,
                                                           literal, errorText);
        },
        [&](KytAPIMessageProcessing& p) {
          return KytXLiteralDisplayedInCreateFunction(exitNumber, controlData, p, partName,
                                                      reference, optionLetters, literal, errorText);
        });
  }
  int answerComparison(int exitNumber, const HString& controlData, const HString& first,
                       const HString& second, int& equal, HString& errorText) const override {
    // Equality is reported in equal, while the return value tells how the exit itself went. The
    // two texts are passed in the order received, which matters to a comparison that treats its
    // sides differently.
    return KytXComparison(exitNumber, controlData, first, second, equal, errorText);
  }
  int answerExpansion(int exitNumber, const HString& controlData,
                      KytAPIMessageProcessing* processing, const HString& partName,
                      const HString& value, const KytAPIFieldReference& reference,
                      HSequence<HString>& lines, HString& errorText) const override {
    // The value is input and the expanded text goes into lines, the caller's own sequence. Neither
    // path clears it here, so lines it already holds are still there when the exit is called.
    return customerOrBuiltIn(
        processing,
        [&] {
          return RuleExits::answerExpansion(exitNumber, controlData, processing, partName, value,
                                            reference, lines, errorText);
        },
        [&](KytAPIMessageProcessing& p) {
          return KytXExpansion(exitNumber, controlData, p, partName, value, reference, lines,
                               errorText);
        });
  }
  // The customer's exit appends to the list in its own form: the entries already collected go
  // there first, in order, and all come back after it.
  int answerPrompt(int exitNumber, const HString& controlData, KytAPIMessageProcessing* processing,
                   const HString& partName, const KytAPIFieldReference& reference,
                   ScreenPromptList& prompts, HString& errorText) const override {
    return customerOrBuiltIn(
        processing,
        [&] {
          return RuleExits::answerPrompt(exitNumber, controlData, processing, partName, reference,
                                         prompts, errorText);
        },
        [&](KytAPIMessageProcessing& p) {
          // The exit works on a list of another type than the screen's, so a local list stands
          // between the two. It is built only on this path; the built-in answer uses the screen's
          // list directly.
          KytAPICustomerMessageProcessing::PromptList list;
          // The present entries are copied first so that the exit sees what was collected before
          // it and can add behind it. Their value and description are carried over.
          for (const ScreenPrompt& prompt : prompts) list.add({prompt.value, prompt.description});
          const int result =
              KytXPrompt(exitNumber, controlData, p, partName, reference, list, errorText);
          // The list already contains the earlier entries, so the caller's prompts are emptied
          // before the copy back. With two entries present and one added by the exit, the result
          // is three; without clear() it would be five.
          prompts.clear();
          for (const KytAPICustomerMessageProcessing::Prompt& prompt : list)
            prompts.push_back({prompt.value, prompt.description});
          // The result is returned after the copy back, so the prompts reach the caller even when
          // the exit reports a failure, including those added before it failed.
          return result;
        });
  }
  int answerDetermineImbeddedMessageId(int exitNumber, const HString& controlData,
                                       KytAPIMessageProcessing* processing, const HString& partName,
                                       const KytAPIFieldReference& reference, HString& category,
                                       HString& messageType, HString& version, HString& release,
                                       HString& errorText) const override {
    // Category, message type, version and release are four neighbouring output strings of the same
    // type. An exchange of two would compile and give a wrong identification, so the order has to
    // match on both paths.
    return customerOrBuiltIn(
        processing,
        [&] {
          return RuleExits::answerDetermineImbeddedMessageId(
              exitNumber, controlData, processing, partName, reference, category, messageType,
              version, release, errorText);
        },
        [&](KytAPIMessageProcessing& p) {
          return KytXDetermineImbeddedMessageId(exitNumber, controlData, p, partName, reference,
                                                category, messageType, version, release, errorText);
        });
  }
  int answerDetermineMessageId(int exitNumber, const HString& controlData,
                               const HString& networkText, HString& category, HString& messageType,
                               HString& version, HString& release,
                               HString& errorText) const override {
    // The message is identified from the network text alone, with no processing object involved,
    // so there is no built-in branch. The four parts of the identification are written into the
    // caller's strings.
    return determineMessageIdTelling(exitNumber, controlData, networkText, category, messageType,
                                     version, release, errorText);
  }
  int answerCrossFieldCheck(int ruleNumber, const HString& controlData,
                            KytAPIMessageProcessing* processing, const HString& partName,
                            int& returnCode, DeferredText& errorText,
                            KytAPIFieldReference& reference) const override {
    // The error text is a DeferredText here and not a plain string as in the other exits; it is
    // handed through unchanged so that it need not be put into words at this point. The reference
    // is not const, so a rule can also tell the caller which field it means.
    return customerOrBuiltIn(
        processing,
        [&] {
          return RuleExits::answerCrossFieldCheck(ruleNumber, controlData, processing, partName,
                                                  returnCode, errorText, reference);
        },
        [&](KytAPIMessageProcessing& p) {
          return KytXCrossFieldCheck(ruleNumber, controlData, p, partName, returnCode, errorText,
                                     reference);
        });
  }
  int answerSubfieldCheck(int ruleNumber, const HString& controlData,
                          KytAPIMessageProcessing* processing, const HString& partName,
                          const HString& value, const KytAPIFieldReference& reference, int& valid,
                          HString& errorText) const override {
    // The rule is given the value to check together with the reference, which is const here,
    // unlike that of the cross-field check. The verdict is in valid, and the return value is that
    // of the exit.
    return customerOrBuiltIn(
        processing,
        [&] {
          return RuleExits::answerSubfieldCheck(ruleNumber, controlData, processing, partName,
                                                value, reference, valid, errorText);
        },
        [&](KytAPIMessageProcessing& p) {
          return KytXSubfieldCheck(ruleNumber, controlData, p, partName, value, reference, valid,
                                   errorText);
        });
  }
  void answerMessageCheck(KytAPIMessageProcessing* processing, const HString& partName,
                          KytAPIMPMessageErrorList& errors) const override {
    // This exit returns nothing and has no call to the base class: without a processing object
    // errors stays as it is. An empty list from such a call therefore does not show that the
    // message was checked.
    if (processing) KytXMessageCheck(*processing, partName, errors);
  }
  int answerNetworkEditFromNet(int exitNumber, const HString& controlData,
                               KytAPIMessageProcessing* processing, const HString& partName,
                               const HString& networkId, const HString& networkText, int& position,
                               const KytAPIFieldReference& reference,
                               HString& errorText) const override {
    // When mapping from the network the text is const and position is the caller's variable. An
    // exit can thus report how far it has read, but cannot change the text itself.
    return customerOrBuiltIn(
        processing,
        [&] {
          return RuleExits::answerNetworkEditFromNet(exitNumber, controlData, processing, partName,
                                                     networkId, networkText, position, reference,
                                                     errorText);
        },
        [&](KytAPIMessageProcessing& p) {
          return KytXNetworkEditWhenMappingFromNet(exitNumber, controlData, p, partName, networkId,
                                                   networkText, position, reference, errorText);
        });
  }
  int answerNetworkEditToNet(int exitNumber, const HString& controlData,
                             KytAPIMessageProcessing* processing, const HString& partName,
                             const HString& networkId, HString& networkText,
                             const KytAPIFieldReference& reference,
                             HString& errorText) const override {
    // The other direction: networkText is passed by reference without const, so an exit can
    // rewrite the outgoing text in place. There is no position parameter, and the two exits cannot
    // share one call for that reason.
    return customerOrBuiltIn(
        processing,
        [&] {
          return RuleExits::answerNetworkEditToNet(exitNumber, controlData, processing, partName,
                                                   networkId, networkText, reference, errorText);
        },
        [&](KytAPIMessageProcessing& p) {
          return KytXNetworkEditWhenMappingToNet(exitNumber, controlData, p, partName, networkId,
                                                 networkText, reference, errorText);
        });
  }
  int answerSeparation(int exitNumber, const HString& controlData,
                       KytAPIMessageProcessing* processing, const HString& partName,
                       const HString& remainingText, const HString& releaseCharacter, int& length,
                       int& applied, HString& errorText) const override {
    // Length and applied are two int references side by side. Exchanged, they would still compile,
    // and the caller would take the flag for a length, so their order must follow the interface on
    // both paths.
    return customerOrBuiltIn(
        processing,
        [&] {
          return RuleExits::answerSeparation(exitNumber, controlData, processing, partName,
                                             remainingText, releaseCharacter, length, applied,
                                             errorText);
        },
        [&](KytAPIMessageProcessing& p) {
          return KytXSeparation(exitNumber, controlData, p, partName, remainingText,
                                releaseCharacter, length, applied, errorText);
        });
  }
  int answerDefaultSetting(int exitNumber, const HString& controlData,
                           KytAPIMessageProcessing* processing, const HString& partName,
                           const KytAPIFieldReference& reference, HString& errorText,
                           int& returnCode) const override {
    // In this exit errorText stands before returnCode, whereas the cross-field check has them the
    // other way round. The return code is an output of its own beside the method's result.
    return customerOrBuiltIn(
        processing,
        [&] {
          return RuleExits::answerDefaultSetting(exitNumber, controlData, processing, partName,
                                                 reference, errorText, returnCode);
        },
        [&](KytAPIMessageProcessing& p) {
          return KytXDefaultSetting(exitNumber, controlData, p, partName, reference, errorText,
                                    returnCode);
        });
  }
  int answerEdit(int exitNumber, const HString& controlData, KytAPIMessageProcessing* processing,
                 const HString& partName, int direction, HString& value,
                 const KytAPIFieldReference& reference, int height, int width, HString& errorText,
                 int& refill, int& rebuild) const override {
    // The value is edited in place, in the sense that direction gives. Refill and rebuild are
    // further outputs, passed on as the caller's own variables, so what they hold before the call
    // is seen by the exit.
    return customerOrBuiltIn(
        processing,
        [&] {
          return RuleExits::answerEdit(exitNumber, controlData, processing, partName, direction,
                                       value, reference, height, width, errorText, refill, rebuild);
        },
        [&](KytAPIMessageProcessing& p) {
          return KytXEdit(exitNumber, controlData, p, partName, direction, value, reference, height,
                          width, errorText, refill, rebuild);
        });
  }
  int answerRead(KytAPIMessageProcessing* processing, const HString& partName, int& returnCode,
                 const KytAPIFieldReference& reference, KytAPIMessageManipulationReport& report,
                 HString& value) const override {
    // There is no exit number or control data for a read. The result is spread over returnCode,
    // report and value, so the caller needs the three together; value alone does not tell whether
    // the read succeeded.
    return customerOrBuiltIn(
        processing,
        [&] {
          return RuleExits::answerRead(processing, partName, returnCode, reference, report, value);
        },
        [&](KytAPIMessageProcessing& p) {
          return KytXRead(p, partName, returnCode, reference, report, value);
        });
  }
  int answerAutomaticFillForCreate(int exitNumber, const HString& controlData,
                                   KytAPIMessageProcessing* processing, const HString& partName,
                                   KytAPIFieldReference reference, int operation, int kind,
                                   HString& errorText, const CMessage* definition, int before,
                                   int after) const override {
    // The reference comes by value here, unlike in the neighbouring methods, so this method works
    // on its own copy and the caller's reference is unaffected. Operation, kind, before and after
    // are plain integers, and their order is not checked by the compiler. The definition is a
    // pointer that is passed on without a test.
    return customerOrBuiltIn(
        processing,
        [&] {
          return RuleExits::answerAutomaticFillForCreate(exitNumber, controlData, processing,
                                                         partName, reference, operation, kind,
                                                         errorText, definition, before, after);
        },
        [&](KytAPIMessageProcessing& p) {
          return KytXAutomaticFillForCreateFunction(exitNumber, controlData, p, partName, reference,
                                                    operation, kind, errorText, definition, before,
                                                    after);
        });
  }
  int answerCreationCompleted(KytAPIMessageProcessing* processing, const HString& partName,
                              const HString& category, const HString& messageType,
                              const HString& version, const HString& release,
                              HString& errorText) const override {
    // The identification of the finished part is input here, given as const strings, in contrast
    // to the exits that determine it. Apart from the return value, errorText is the only parameter
    // of its own that this exit can use to report back.
    return customerOrBuiltIn(
        processing,
        [&] {
          return RuleExits::answerCreationCompleted(processing, partName, category, messageType,
                                                    version, release, errorText);
        },
        [&](KytAPIMessageProcessing& p) {
          return KytXCreationOfAPartCompleted(p, partName, category, messageType, version, release,
                                              errorText);
        });
  }
  int answerMappingFromNetCompleted(KytAPIMessageProcessing* processing, const HString& partName,
                                    const HString& network, const HString& text,
                                    const HString& category, const HString& messageType,
                                    const HString& version, const HString& release,
                                    HString& errorText) const override {
    // The text that came from the network is const, so the exit can look at it but not alter it.
    // With a processing object, the exit can still work on the part that was mapped.
    return customerOrBuiltIn(
        processing,
        [&] {
          return RuleExits::answerMappingFromNetCompleted(processing, partName, network, text,
                                                          category, messageType, version, release,
                                                          errorText);
        },
        [&](KytAPIMessageProcessing& p) {
          return KytXMappingOfAPartFromNetCompleted(p, partName, network, text, category,
                                                    messageType, version, release, errorText);
        });
  }
  int answerMappingToNetCompleted(KytAPIMessageProcessing* processing, const HString& partName,
                                  const HString& network, HString& text, const HString& category,
                                  const HString& messageType, const HString& version,
                                  const HString& release, HString& errorText) const override {
    // Here text is not const: it is the finished outgoing text, and an exit can still change it
    // before the caller goes on. Adding const to match the method above would take that
    // possibility away.
    return customerOrBuiltIn(
        processing,
        [&] {
          return RuleExits::answerMappingToNetCompleted(processing, partName, network, text,
                                                        category, messageType, version, release,
                                                        errorText);
        },
        [&](KytAPIMessageProcessing& p) {
          return KytXMappingOfAPartToNetCompleted(p, partName, network, text, category, messageType,
                                                  version, release, errorText);
        });
  }
};

} // namespace

// Gives the same answer that RememberedReads::now() asks for before it lets reads be reused, so a
// change of the condition affects both.
bool rulesStorageExitsAnswerFromTheirArguments() { return customerExitsLeftToTheRulesUntraced(); }

// Follows the branch in answerRead: a null processing object leads to the built-in answer, and
// otherwise the customer's read exit has to be left to the rules. If that branch changes, this
// function has to change with it. The null test comes first, so the exit's state is not asked for
// then.
bool rulesStorageReadReachesNoPart(const KytAPIMessageProcessing* processing) {
  return !processing || customerExitLeftToTheRules(customer_exit::indexOf(customer_exit::read));
}

const RuleExits& rulesStorageExits() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // for callers that hold on to it. The language guarantees a single construction even when
  // several threads call at once.
  static const CustomerRuleExits exits;
  return exits;
}
