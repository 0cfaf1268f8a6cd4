// The rule exits that the rules call: the character-set check of a set that names an exit, and
// the currency lookup of the amount and currency checks. The rule exit layer implements them over
// the customer exit library and binds them to the rules storage; every caller is handed the
// exits with its call, so tests hand scripted ones.
#pragma once

#include <halden/HString.h>
#include <kyt/Export.h>

class KytAPIMessageProcessing;

class KYT_EXPORT RuleExits {
public:
  virtual ~RuleExits();

  // 1: done, valid set (not 0: the text is acceptable); 0: not done, errorText holds why.
  virtual int characterSetCheck(int exitNumber, const HString& controlData, const HString& text,
                                int& valid, HString& errorText) const = 0;
  // 0: no server to ask (nothing set). 1: asked; found is 1 with the currency's number of
  // decimals in decimals when the host knows the code, else 0.
  virtual int currency(const KytAPIMessageProcessing* processing, const HString& code,
                       HString& errorText, int& found, int& decimals) const = 0;
};

// The exits of the rules storage, answered through the customer exit library. The rule exit
// layer defines them, so a build without that layer does not link.
KYT_EXPORT const RuleExits& rulesStorageExits();
