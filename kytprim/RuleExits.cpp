#include <kytprim/RuleExits.h>

RuleExits::~RuleExits() = default;

int RuleExits::automaticFillForCreateActive(int, const HString&, KytAPIMessageProcessing*,
                                            const HString&, const KytAPIFieldReference&,
                                            int& active, HString&) const {
  active = 0;
  return 1;
}

int RuleExits::literalDisplayedInCreate(int, const HString&, KytAPIMessageProcessing*,
                                        const HString&, const KytAPIFieldReference&,
                                        const HString&, HString&, HString&) const {
  return 1;
}

int RuleExits::determineImbeddedMessageId(int, const HString&, KytAPIMessageProcessing*,
                                          const HString&, const KytAPIFieldReference&, HString&,
                                          HString&, HString&, HString&, HString&) const {
  return 2;
}
