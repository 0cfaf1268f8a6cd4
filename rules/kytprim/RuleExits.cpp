#include <kytprim/Literals.h>
#include <kytprim/RuleExits.h>

namespace {

constexpr int noComparisonExit = 2154;   // kytmp
constexpr int unknownCrossFieldRule = 2155; // kytmp
constexpr int unknownSubfieldRule = 2156;   // kytmp
constexpr int unknownDefaultSetting = 2223; // kytmp
constexpr int noExitToCall = 2271;          // kytmp
constexpr int senderFromOrigin = 2;

} // namespace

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

int RuleExits::comparison(int exitNumber, const HString&, const HString&, const HString&, int&,
                          HString& errorText) const {
  errorText = getErrorMessage("kytmp", noComparisonExit, {HString(exitNumber)});
  return 0;
}

int RuleExits::expansion(int, const HString&, KytAPIMessageProcessing*, const HString&,
                         const HString&, const KytAPIFieldReference&, HSequence<HString>&,
                         HString&) const {
  return 1;
}

int RuleExits::prompt(int, const HString&, KytAPIMessageProcessing*, const HString&,
                      const KytAPIFieldReference&, ScreenPromptList&, HString&) const {
  return 1;
}

int RuleExits::determineImbeddedMessageId(int, const HString&, KytAPIMessageProcessing*,
                                          const HString&, const KytAPIFieldReference&, HString&,
                                          HString&, HString&, HString&, HString&) const {
  return 2;
}

int RuleExits::determineMessageId(int, const HString&, const HString&, HString&, HString&, HString&,
                                  HString&, HString&) const {
  return 2;
}

int RuleExits::crossFieldCheck(int ruleNumber, const HString&, KytAPIMessageProcessing*,
                               const HString&, int&, DeferredText& errorText,
                               KytAPIFieldReference&) const {
  errorText = getErrorMessage("kytmp", unknownCrossFieldRule, {HString(ruleNumber)});
  return 0;
}

int RuleExits::subfieldCheck(int ruleNumber, const HString&, KytAPIMessageProcessing*,
                             const HString&, const HString&, const KytAPIFieldReference&,
                             int& valid, HString& errorText) const {
  valid = 0;
  errorText = getErrorMessage("kytmp", unknownSubfieldRule, {HString(ruleNumber)});
  return 1;
}

void RuleExits::messageCheck(KytAPIMessageProcessing*, const HString&,
                             KytAPIMPMessageErrorList&) const {}

int RuleExits::networkEditFromNet(int, const HString&, KytAPIMessageProcessing*, const HString&,
                                  const HString&, const HString&, int&,
                                  const KytAPIFieldReference&, HString&) const {
  return -1;
}

int RuleExits::networkEditToNet(int, const HString&, KytAPIMessageProcessing*, const HString&,
                                const HString&, HString&, const KytAPIFieldReference&,
                                HString&) const {
  return -1;
}

int RuleExits::separation(int exitNumber, const HString&, KytAPIMessageProcessing*,
                          const HString&, const HString&, const HString&, int&, int&,
                          HString& errorText) const {
  errorText = getErrorMessage("kytmp", noExitToCall, {HString(exitNumber)});
  return 0;
}

int RuleExits::defaultSetting(int exitNumber, const HString&, KytAPIMessageProcessing*,
                              const HString&, const KytAPIFieldReference&, HString& errorText,
                              int&) const {
  if (exitNumber == senderFromOrigin) return 1;
  errorText = getErrorMessage("kytmp", unknownDefaultSetting, {HString(exitNumber)});
  return 0;
}

int RuleExits::edit(int, const HString&, KytAPIMessageProcessing*, const HString&, int, HString&,
                    const KytAPIFieldReference&, int, int, HString&, int&, int&) const {
  return 0;
}

int RuleExits::read(KytAPIMessageProcessing*, const HString&, int&, const KytAPIFieldReference&,
                    KytAPIMessageManipulationReport&, HString&) const {
  return 0;
}

int RuleExits::automaticFillForCreate(int, const HString&, KytAPIMessageProcessing*,
                                      const HString&, KytAPIFieldReference, int, int, HString&,
                                      const CMessage*, int, int) const {
  return 1;
}

int RuleExits::creationCompleted(KytAPIMessageProcessing*, const HString&, const HString&,
                                 const HString&, const HString&, const HString&,
                                 HString&) const {
  return 1;
}

int RuleExits::mappingFromNetCompleted(KytAPIMessageProcessing*, const HString&, const HString&,
                                       const HString&, const HString&, const HString&,
                                       const HString&, const HString&, HString&) const {
  return 1;
}

int RuleExits::mappingToNetCompleted(KytAPIMessageProcessing*, const HString&, const HString&,
                                     HString&, const HString&, const HString&, const HString&,
                                     const HString&, HString&) const {
  return 1;
}
