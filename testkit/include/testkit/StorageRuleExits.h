// Rule exits for tests that script only some exits: the character-set check, the currency lookup,
// the type determination of a network text, the check exits, the network mapping's exits and the
// default-setting exit stay the rules storage's own, and whatever a test does not override answers
// as the base.
#pragma once

#include <kytprim/RuleExits.h>

namespace testkit {

// Forwards each exit overridden here to the object that rulesStorageExits() returns, so a test
// class derived from it replaces just the exits it wants to script. The caller's arguments go
// through as they came, outputs by reference, and the storage's result comes back unchanged. The
// class has no fields of its own: the storage's exits are looked up anew at every call, and the
// work is done there. An override in a derived class can still call the method here to fall back
// on the storage's answer. The edit exit is forwarded too.
class StorageRuleExits : public RuleExits {
public:
  int answerCharacterSetCheck(int number, const HString& controlData, const HString& text,
                              int& valid, HString& error) const override {
    return rulesStorageExits().characterSetCheck(number, controlData, text, valid, error);
  }
  // Both found and decimals are int references, so swapping them would still compile; keep the
  // order when changing this call.
  int answerCurrency(const KytAPIMessageProcessing* processing, const HString& code, HString& error,
                     int& found, int& decimals) const override {
    return rulesStorageExits().currency(processing, code, error, found, decimals);
  }
  // Category, message type, version, release and error are all plain HString references. The
  // compiler cannot tell them apart, so their order alone puts each output in its place.
  int answerDetermineMessageId(int number, const HString& controlData, const HString& networkText,
                               HString& category, HString& messageType, HString& version,
                               HString& release, HString& error) const override {
    return rulesStorageExits().determineMessageId(number, controlData, networkText, category,
                                                  messageType, version, release, error);
  }
  // Two numbers come back: the function's own result and returnCode, which the exit can set
  // separately. The reference is not const, so the exit can also change which field it names.
  int answerCrossFieldCheck(int number, const HString& controlData,
                            KytAPIMessageProcessing* processing, const HString& partName,
                            int& returnCode, DeferredText& error,
                            KytAPIFieldReference& reference) const override {
    return rulesStorageExits().crossFieldCheck(number, controlData, processing, partName,
                                               returnCode, error, reference);
  }
  // Unlike in the cross-field check, value and reference are const here; the outputs are valid and
  // error.
  int answerSubfieldCheck(int number, const HString& controlData,
                          KytAPIMessageProcessing* processing, const HString& partName,
                          const HString& value, const KytAPIFieldReference& reference, int& valid,
                          HString& error) const override {
    return rulesStorageExits().subfieldCheck(number, controlData, processing, partName, value,
                                             reference, valid, error);
  }
  // There is no result to return, so what the check has to report can reach the caller through the
  // errors list.
  void answerMessageCheck(KytAPIMessageProcessing* processing, const HString& partName,
                          KytAPIMPMessageErrorList& errors) const override {
    rulesStorageExits().messageCheck(processing, partName, errors);
  }
  // The network text is const and position is a reference: the exit can move the position but
  // cannot alter the text.
  int answerNetworkEditFromNet(int number, const HString& controlData,
                               KytAPIMessageProcessing* processing, const HString& partName,
                               const HString& networkId, const HString& networkText, int& position,
                               const KytAPIFieldReference& reference,
                               HString& error) const override {
    return rulesStorageExits().networkEditFromNet(number, controlData, processing, partName,
                                                  networkId, networkText, position, reference,
                                                  error);
  }
  // In this direction the text itself is the output, a changeable reference, and there is no
  // position.
  int answerNetworkEditToNet(int number, const HString& controlData,
                             KytAPIMessageProcessing* processing, const HString& partName,
                             const HString& networkId, HString& networkText,
                             const KytAPIFieldReference& reference, HString& error) const override {
    return rulesStorageExits().networkEditToNet(number, controlData, processing, partName,
                                                networkId, networkText, reference, error);
  }
  // The outputs are length and applied, both int references again, so their order matters.
  int answerSeparation(int number, const HString& controlData, KytAPIMessageProcessing* processing,
                       const HString& partName, const HString& remainingText,
                       const HString& releaseCharacter, int& length, int& applied,
                       HString& error) const override {
    return rulesStorageExits().separation(number, controlData, processing, partName, remainingText,
                                          releaseCharacter, length, applied, error);
  }
  // Here error comes before returnCode, the reverse of the cross-field check.
  int answerDefaultSetting(int number, const HString& controlData,
                           KytAPIMessageProcessing* processing, const HString& partName,
                           const KytAPIFieldReference& reference, HString& error,
                           int& returnCode) const override {
    return rulesStorageExits().defaultSetting(number, controlData, processing, partName, reference,
                                              error, returnCode);
  }
  // The value is both input and output, changed in place; refill and rebuild carry further answers
  // back beside the result.
  int answerEdit(int number, const HString& controlData, KytAPIMessageProcessing* processing,
                 const HString& partName, int direction, HString& value,
                 const KytAPIFieldReference& reference, int height, int width, HString& error,
                 int& refill, int& rebuild) const override {
    return rulesStorageExits().edit(number, controlData, processing, partName, direction, value,
                                    reference, height, width, error, refill, rebuild);
  }
};

} // namespace testkit
