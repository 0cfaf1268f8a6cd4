/*
 * Gives the rule exits their fallback answers, for when no exit does the work. The methods call
 * neither each other nor the processing object they are handed, and they share no state. Nearly
 * all ignore their arguments and return a fixed code, which differs between methods (0, 1 or 2),
 * so a caller must read it by the method it called. Output arguments keep what the caller put in
 * them, except for the active flag and the error text of a comparison.
 */
#include <kytprim/Literals.h>
#include <kytprim/RuleExits.h>

namespace {

constexpr int noComparisonExit = 2154; // kytmp

} // namespace

RuleExits::~RuleExits() = default;

int RuleExits::automaticFillForCreateActive(int, const HString&, KytAPIMessageProcessing*,
                                            const HString&, const KytAPIFieldReference&,
                                            int& active, HString&) const {
  // Set even though nothing is filled, so that a caller who passed an uninitialized flag reads 0
  // and not a stray value. The error text is left alone.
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
  // The exit number goes into the message as its one insert, so exit 7 is reported through
  // HString(7). The int reference before errorText is not written, so with a return of 0 the
  // caller must not take it as a result.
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
  // The one method here that answers 2; a caller testing only for 0 and 1 would miss it. The five
  // strings stay as passed.
  return 2;
}

int RuleExits::edit(int, const HString&, KytAPIMessageProcessing*, const HString&, int, HString&,
                    const KytAPIFieldReference&, int, int, HString&, int&, int&) const {
  // Returns 0, as read does, where the fill and completion methods return 1. The text and the
  // numbers passed by reference are unchanged.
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
  // The fourth argument, unlike its counterpart in mappingFromNetCompleted, can be written by an
  // override; here it comes back exactly as it was passed.
  return 1;
}
