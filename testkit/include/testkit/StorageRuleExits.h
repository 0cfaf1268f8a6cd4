// Rule exits for tests that script only some exits: the character-set check and the currency
// lookup stay the rules storage's own, and whatever a test does not override answers as the base.
#pragma once

#include <kytprim/RuleExits.h>

namespace testkit {

class StorageRuleExits : public RuleExits {
public:
  int characterSetCheck(int number, const HString& controlData, const HString& text, int& valid,
                        HString& error) const override {
    return rulesStorageExits().characterSetCheck(number, controlData, text, valid, error);
  }
  int currency(const KytAPIMessageProcessing* processing, const HString& code, HString& error,
               int& found, int& decimals) const override {
    return rulesStorageExits().currency(processing, code, error, found, decimals);
  }
};

} // namespace testkit
