// The rule exits bound to the rules storage: the rule exit entry points over the customer exit
// library.
#include <kytrulex/CharacterSetCheck.h>
#include <kytrulex/CreateFunctionExits.h>
#include <kytrulex/DetermineMessageIdExits.h>
#include <kytrulex/SwiftCurrency.h>

#include <kytprim/RuleExits.h>

namespace {

// Translates between two conventions: the interface passes the processing object as a pointer that
// may be null, while the exit functions take a reference. Each method that gets the pointer
// therefore tests it before dereferencing. The class holds no data, so one constant instance can
// serve every caller.
class CustomerRuleExits final : public RuleExits {
public:
  int characterSetCheck(int exitNumber, const HString& controlData, const HString& text, int& valid,
                        HString& errorText) const override {
    return KytXCharacterSetCheck(exitNumber, controlData, text, valid, errorText);
  }
  // A check without a processing object has no server to ask.
  int currency(const KytAPIMessageProcessing* processing, const HString& code, HString& errorText,
               int& found, int& decimals) const override {
    // Without a processing object the result is 0 and errorText, found and decimals keep what the
    // caller put in them.
    return processing ? KytXSWIFT_Currency(*processing, code, errorText, found, decimals) : 0;
  }
  int automaticFillForCreateActive(int exitNumber, const HString& controlData,
                                   KytAPIMessageProcessing* processing, const HString& partName,
                                   const KytAPIFieldReference& reference, int& active,
                                   HString& errorText) const override {
    // The qualified name calls the base class's own version directly. Without "RuleExits::" the
    // call would come back to this override with the same null pointer and recurse without end.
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
    // Same split on null as for the automatic fill; literal and errorText are filled, if at all,
    // by the branch taken.
    if (!processing)
      return RuleExits::literalDisplayedInCreate(exitNumber, controlData, processing, partName,
                                                 reference, optionLetters, literal, errorText);
    return KytXLiteralDisplayedInCreateFunction(exitNumber, controlData, *processing, partName,
                                                reference, optionLetters, literal, errorText);
  }
  int determineImbeddedMessageId(int exitNumber, const HString& controlData,
                                 KytAPIMessageProcessing* processing, const HString& partName,
                                 const KytAPIFieldReference& reference, HString& category,
                                 HString& messageType, HString& version, HString& release,
                                 HString& errorText) const override {
    // The base version gets the null pointer unchanged, and its result is returned as it is, just
    // like that of the exit.
    if (!processing)
      return RuleExits::determineImbeddedMessageId(exitNumber, controlData, processing, partName,
                                                   reference, category, messageType, version,
                                                   release, errorText);
    return KytXDetermineImbeddedMessageId(exitNumber, controlData, *processing, partName,
                                          reference, category, messageType, version, release,
                                          errorText);
  }
};

} // namespace

// The instance is built at the first call, which the language makes safe across threads, and lasts
// until the program ends, so the reference may be kept. Callers see only the base type because the
// class is local to this source.
const RuleExits& rulesStorageExits() {
  static const CustomerRuleExits exits;
  return exits;
}
