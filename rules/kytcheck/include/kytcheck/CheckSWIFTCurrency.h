// The currency check kind (record "131"): the host's currency list must know the three-character
// code taken from the checked data.
#pragma once

#include <kytcheck/Check.h>

class KytAPIMessageProcessing;
class RuleExits;

class KYT_EXPORT CCheckSWIFTCurrency : public CCheck {
public:
  static constexpr RecordCode recordCode{"131"};

  int extractData(HString& text, int& position, HString& errorText, DClientRules& rules);
  int check(const HString& data, const HString& networkText, int& position,
            DRelatedDataList& relatedData, int direction, const KytAPIFieldReference& reference,
            const CheckContext& context, HString& errorText, DResultList& results) const;
  // Asks the currency exit: 0 failed (errorText as the exit left it), else found is set.
  static int currency(const RuleExits& exits, const KytAPIMessageProcessing* processing,
                      const HString& code, int& found, HString& errorText);
};

static_assert(sizeof(CCheckSWIFTCurrency) == sizeof(CCheck) && alignof(CCheckSWIFTCurrency) == 1);
