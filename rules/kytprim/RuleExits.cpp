/*
 * Passes questions from rule processing to replaceable answers and keeps count of how often that
 * happens. A caller uses the public method, which raises a per-thread counter and forwards its
 * arguments unchanged to the answer method of the same name; the answer's result goes straight
 * back. The default answers further down either do nothing and return a fixed number or report
 * that the exit or rule number is unknown. Results and texts travel through reference parameters,
 * and several defaults leave these untouched, so callers must give them a starting value. The
 * meaning of the returned number differs from exit to exit.
 */
#include <kytprim/Literals.h>
#include <kytprim/RuleExits.h>

#include <cstdint>
#include <utility>

namespace {

// These are message numbers for getErrorMessage, each used by one default answer below with the
// exit or rule number as its single insert.
constexpr int noComparisonExit = 2154;      // kytmp
constexpr int unknownCrossFieldRule = 2155; // kytmp
constexpr int unknownSubfieldRule = 2156;   // kytmp
constexpr int unknownDefaultSetting = 2223; // kytmp
constexpr int noExitToCall = 2271;          // kytmp
// Not a message number like those above: it is compared with the exitNumber given to
// answerDefaultSetting.
constexpr int senderFromOrigin = 2;

// Every call of a rule exit in this thread, so that a walk can tell whether it asked any.
thread_local std::uint64_t exitCalls = 0;

} // namespace

RuleExits::~RuleExits() = default;

// Only the difference between two readings on the same thread tells anything, since the count is
// not reset between walks. If it reads 7 before a walk and 7 after it, the walk called no exit; 9
// means two calls. Calls made on other threads do not show.
std::uint64_t rulesStorageExitCalls() { return exitCalls; }

// Every call counted first, in the one place an implementation cannot leave out.
int RuleExits::characterSetCheck(int exitNumber, const HString& controlData, const HString& text,
                                 int& valid, HString& errorText) const {
  // Raised before the answer runs, so a call whose answer throws is counted too. The same order is
  // kept in the methods below, and a new exit must follow it or a walk that used it would look as
  // if it had asked nothing.
  ++exitCalls;
  return answerCharacterSetCheck(exitNumber, controlData, text, valid, errorText);
}

// There is no exit number or control data here, so one answer has to serve whatever codes are
// asked about. The findings come back in found and decimals, apart from the returned number.
int RuleExits::currency(const KytAPIMessageProcessing* processing, const HString& code,
                        HString& errorText, int& found, int& decimals) const {
  ++exitCalls;
  return answerCurrency(processing, code, errorText, found, decimals);
}

// The yes or no comes back in active, while the returned number is separate; the default shows the
// difference by returning 1 with active at 0.
int RuleExits::automaticFillForCreateActive(int exitNumber, const HString& controlData,
                                            KytAPIMessageProcessing* processing,
                                            const HString& partName,
                                            const KytAPIFieldReference& reference, int& active,
                                            HString& errorText) const {
  ++exitCalls;
  return answerAutomaticFillForCreateActive(exitNumber, controlData, processing, partName,
                                            reference, active, errorText);
}

int RuleExits::literalDisplayedInCreate(int exitNumber, const HString& controlData,
                                        KytAPIMessageProcessing* processing,
                                        const HString& partName,
                                        const KytAPIFieldReference& reference,
                                        const HString& optionLetters, HString& literal,
                                        HString& errorText) const {
  ++exitCalls;
  return answerLiteralDisplayedInCreate(exitNumber, controlData, processing, partName, reference,
                                        optionLetters, literal, errorText);
}

// The verdict belongs in equal and not in the returned number. The default returns 0 without
// writing equal, so a caller has to look at the result before it trusts the verdict.
int RuleExits::comparison(int exitNumber, const HString& controlData, const HString& first,
                          const HString& second, int& equal, HString& errorText) const {
  ++exitCalls;
  return answerComparison(exitNumber, controlData, first, second, equal, errorText);
}

int RuleExits::expansion(int exitNumber, const HString& controlData,
                         KytAPIMessageProcessing* processing, const HString& partName,
                         const HString& value, const KytAPIFieldReference& reference,
                         HSequence<HString>& lines, HString& errorText) const {
  ++exitCalls;
  return answerExpansion(exitNumber, controlData, processing, partName, value, reference, lines,
                         errorText);
}

int RuleExits::prompt(int exitNumber, const HString& controlData,
                      KytAPIMessageProcessing* processing, const HString& partName,
                      const KytAPIFieldReference& reference, ScreenPromptList& prompts,
                      HString& errorText) const {
  ++exitCalls;
  return answerPrompt(exitNumber, controlData, processing, partName, reference, prompts, errorText);
}

// The four parts of the identification are filled through neighbouring parameters of one type.
// Swapping two of them here or in an answer still compiles, so keep the order category, message
// type, version, release.
int RuleExits::determineImbeddedMessageId(int exitNumber, const HString& controlData,
                                          KytAPIMessageProcessing* processing,
                                          const HString& partName,
                                          const KytAPIFieldReference& reference, HString& category,
                                          HString& messageType, HString& version, HString& release,
                                          HString& errorText) const {
  ++exitCalls;
  return answerDetermineImbeddedMessageId(exitNumber, controlData, processing, partName, reference,
                                          category, messageType, version, release, errorText);
}

// value is both input and output: an answer may replace the text in place. The two flags at the
// end are outputs as well, and the default sets neither of them.
int RuleExits::edit(int exitNumber, const HString& controlData, KytAPIMessageProcessing* processing,
                    const HString& partName, int direction, HString& value,
                    const KytAPIFieldReference& reference, int height, int width,
                    HString& errorText, int& refill, int& rebuild) const {
  ++exitCalls;
  return answerEdit(exitNumber, controlData, processing, partName, direction, value, reference,
                    height, width, errorText, refill, rebuild);
}

// Works from the network text alone: unlike determineImbeddedMessageId it gets no processing
// object, part name or field reference.
int RuleExits::determineMessageId(int exitNumber, const HString& controlData,
                                  const HString& networkText, HString& category,
                                  HString& messageType, HString& version, HString& release,
                                  HString& errorText) const {
  ++exitCalls;
  return answerDetermineMessageId(exitNumber, controlData, networkText, category, messageType,
                                  version, release, errorText);
}

// Two numbers come back, the method's own result and returnCode, and they must not be confused.
// The field reference is writable here, so an answer can change it for the caller; the error text
// is a DeferredText and not a plain HString.
int RuleExits::crossFieldCheck(int ruleNumber, const HString& controlData,
                               KytAPIMessageProcessing* processing, const HString& partName,
                               int& returnCode, DeferredText& errorText,
                               KytAPIFieldReference& reference) const {
  ++exitCalls;
  return answerCrossFieldCheck(ruleNumber, controlData, processing, partName, returnCode, errorText,
                               reference);
}

int RuleExits::subfieldCheck(int ruleNumber, const HString& controlData,
                             KytAPIMessageProcessing* processing, const HString& partName,
                             const HString& value, const KytAPIFieldReference& reference,
                             int& valid, HString& errorText) const {
  ++exitCalls;
  return answerSubfieldCheck(ruleNumber, controlData, processing, partName, value, reference, valid,
                             errorText);
}

// The one exit without a returned number. Whatever it finds can reach the caller only through the
// errors list.
void RuleExits::messageCheck(KytAPIMessageProcessing* processing, const HString& partName,
                             KytAPIMPMessageErrorList& errors) const {
  ++exitCalls;
  answerMessageCheck(processing, partName, errors);
}

// The network text is read-only and position is writable, so an answer reports how far it got by
// changing position and not by cutting the text.
int RuleExits::networkEditFromNet(int exitNumber, const HString& controlData,
                                  KytAPIMessageProcessing* processing, const HString& partName,
                                  const HString& networkId, const HString& networkText,
                                  int& position, const KytAPIFieldReference& reference,
                                  HString& errorText) const {
  ++exitCalls;
  return answerNetworkEditFromNet(exitNumber, controlData, processing, partName, networkId,
                                  networkText, position, reference, errorText);
}

// The reverse of networkEditFromNet: the network text is the writable parameter and there is no
// position.
int RuleExits::networkEditToNet(int exitNumber, const HString& controlData,
                                KytAPIMessageProcessing* processing, const HString& partName,
                                const HString& networkId, HString& networkText,
                                const KytAPIFieldReference& reference, HString& errorText) const {
  ++exitCalls;
  return answerNetworkEditToNet(exitNumber, controlData, processing, partName, networkId,
                                networkText, reference, errorText);
}

// length and applied are both int outputs side by side, so exchanging them would compile without a
// warning. Keep this order in each answer.
int RuleExits::separation(int exitNumber, const HString& controlData,
                          KytAPIMessageProcessing* processing, const HString& partName,
                          const HString& remainingText, const HString& releaseCharacter,
                          int& length, int& applied, HString& errorText) const {
  ++exitCalls;
  return answerSeparation(exitNumber, controlData, processing, partName, remainingText,
                          releaseCharacter, length, applied, errorText);
}

// Error text comes before returnCode here, the other way round from crossFieldCheck.
int RuleExits::defaultSetting(int exitNumber, const HString& controlData,
                              KytAPIMessageProcessing* processing, const HString& partName,
                              const KytAPIFieldReference& reference, HString& errorText,
                              int& returnCode) const {
  ++exitCalls;
  return answerDefaultSetting(exitNumber, controlData, processing, partName, reference, errorText,
                              returnCode);
}

int RuleExits::read(KytAPIMessageProcessing* processing, const HString& partName, int& returnCode,
                    const KytAPIFieldReference& reference, KytAPIMessageManipulationReport& report,
                    HString& value) const {
  ++exitCalls;
  return answerRead(processing, partName, returnCode, reference, report, value);
}

// The field reference is taken by value, so changes made by an answer stay in that copy and do not
// reach the caller. operation and kind, like before and after, are neighbouring ints that the
// compiler cannot tell apart when swapped.
int RuleExits::automaticFillForCreate(int exitNumber, const HString& controlData,
                                      KytAPIMessageProcessing* processing, const HString& partName,
                                      KytAPIFieldReference reference, int operation, int kind,
                                      HString& errorText, const CMessage* definition, int before,
                                      int after) const {
  ++exitCalls;
  // The copy is moved into the answer, which saves a second copy; reference must not be read in
  // this method after the call.
  return answerAutomaticFillForCreate(exitNumber, controlData, processing, partName,
                                      std::move(reference), operation, kind, errorText, definition,
                                      before, after);
}

int RuleExits::creationCompleted(KytAPIMessageProcessing* processing, const HString& partName,
                                 const HString& category, const HString& messageType,
                                 const HString& version, const HString& release,
                                 HString& errorText) const {
  ++exitCalls;
  return answerCreationCompleted(processing, partName, category, messageType, version, release,
                                 errorText);
}

// Six strings of the same type follow each other, so their order is the only thing that keeps
// network, text and the four identification parts apart.
int RuleExits::mappingFromNetCompleted(KytAPIMessageProcessing* processing, const HString& partName,
                                       const HString& network, const HString& text,
                                       const HString& category, const HString& messageType,
                                       const HString& version, const HString& release,
                                       HString& errorText) const {
  ++exitCalls;
  return answerMappingFromNetCompleted(processing, partName, network, text, category, messageType,
                                       version, release, errorText);
}

// Here text is writable, unlike in mappingFromNetCompleted, so an answer can still alter the
// mapped text before the caller gets it back.
int RuleExits::mappingToNetCompleted(KytAPIMessageProcessing* processing, const HString& partName,
                                     const HString& network, HString& text, const HString& category,
                                     const HString& messageType, const HString& version,
                                     const HString& release, HString& errorText) const {
  ++exitCalls;
  return answerMappingToNetCompleted(processing, partName, network, text, category, messageType,
                                     version, release, errorText);
}

// active is written even though the answer is no, so a caller that passed an unset variable still
// reads 0.
int RuleExits::answerAutomaticFillForCreateActive(int, const HString&, KytAPIMessageProcessing*,
                                                  const HString&, const KytAPIFieldReference&,
                                                  int& active, HString&) const {
  active = 0;
  return 1;
}

// literal is left as it came in, so with this default the caller's starting value is what remains.
int RuleExits::answerLiteralDisplayedInCreate(int, const HString&, KytAPIMessageProcessing*,
                                              const HString&, const KytAPIFieldReference&,
                                              const HString&, HString&, HString&) const {
  return 1;
}

// Exit number 7, for example, gives 0 and message 2154 with 7 as its insert. equal is not written.
int RuleExits::answerComparison(int exitNumber, const HString&, const HString&, const HString&,
                                int&, HString& errorText) const {
  errorText = getErrorMessage("kytmp", noComparisonExit, {HString(exitNumber)});
  return 0;
}

// Adds no lines and still returns 1, so a caller sees an unchanged list and no error text.
int RuleExits::answerExpansion(int, const HString&, KytAPIMessageProcessing*, const HString&,
                               const HString&, const KytAPIFieldReference&, HSequence<HString>&,
                               HString&) const {
  return 1;
}

int RuleExits::answerPrompt(int, const HString&, KytAPIMessageProcessing*, const HString&,
                            const KytAPIFieldReference&, ScreenPromptList&, HString&) const {
  return 1;
}

// Returns 2, a value the yes-or-no style defaults do not use, and writes none of the
// identification parts. answerDetermineMessageId does the same; a caller must test for 2 before
// using the parts.
int RuleExits::answerDetermineImbeddedMessageId(int, const HString&, KytAPIMessageProcessing*,
                                                const HString&, const KytAPIFieldReference&,
                                                HString&, HString&, HString&, HString&,
                                                HString&) const {
  return 2;
}

int RuleExits::answerDetermineMessageId(int, const HString&, const HString&, HString&, HString&,
                                        HString&, HString&, HString&) const {
  return 2;
}

// Rule number 12 gives 0 and message 2155 with 12 as its insert. returnCode and the field
// reference keep the caller's values.
int RuleExits::answerCrossFieldCheck(int ruleNumber, const HString&, KytAPIMessageProcessing*,
                                     const HString&, int&, DeferredText& errorText,
                                     KytAPIFieldReference&) const {
  errorText = getErrorMessage("kytmp", unknownCrossFieldRule, {HString(ruleNumber)});
  return 0;
}

// Reports an unknown rule differently from the cross-field default: the result is 1 and the
// refusal is in valid, set to 0 along with message 2156. A caller that looked only at the result
// would miss it.
int RuleExits::answerSubfieldCheck(int ruleNumber, const HString&, KytAPIMessageProcessing*,
                                   const HString&, const HString&, const KytAPIFieldReference&,
                                   int& valid, HString& errorText) const {
  valid = 0;
  errorText = getErrorMessage("kytmp", unknownSubfieldRule, {HString(ruleNumber)});
  return 1;
}

// Leaves the list as it is, so entries already in it stay and none are added.
void RuleExits::answerMessageCheck(KytAPIMessageProcessing*, const HString&,
                                   KytAPIMPMessageErrorList&) const {}

// Returns -1 and leaves position where it was, so the caller can tell that no text was consumed
// here. answerNetworkEditToNet gives the same -1 with the network text unchanged.
int RuleExits::answerNetworkEditFromNet(int, const HString&, KytAPIMessageProcessing*,
                                        const HString&, const HString&, const HString&, int&,
                                        const KytAPIFieldReference&, HString&) const {
  return -1;
}

int RuleExits::answerNetworkEditToNet(int, const HString&, KytAPIMessageProcessing*, const HString&,
                                      const HString&, HString&, const KytAPIFieldReference&,
                                      HString&) const {
  return -1;
}

// length and applied stay unwritten, so after a 0 only the error text, message 2271, may be used.
int RuleExits::answerSeparation(int exitNumber, const HString&, KytAPIMessageProcessing*,
                                const HString&, const HString&, const HString&, int&, int&,
                                HString& errorText) const {
  errorText = getErrorMessage("kytmp", noExitToCall, {HString(exitNumber)});
  return 0;
}

int RuleExits::answerDefaultSetting(int exitNumber, const HString&, KytAPIMessageProcessing*,
                                    const HString&, const KytAPIFieldReference&, HString& errorText,
                                    int&) const {
  // Exit number 2 is accepted with 1 and no error text; 5, for example, goes on to message 2223
  // and 0. returnCode is written on neither path.
  if (exitNumber == senderFromOrigin) return 1;
  errorText = getErrorMessage("kytmp", unknownDefaultSetting, {HString(exitNumber)});
  return 0;
}

// Returns 0 with value, refill and rebuild untouched, so the caller must clear both flags before
// the call.
int RuleExits::answerEdit(int, const HString&, KytAPIMessageProcessing*, const HString&, int,
                          HString&, const KytAPIFieldReference&, int, int, HString&, int&,
                          int&) const {
  return 0;
}

// Returns 0 and writes neither value nor report, so a caller must not take the old content of
// value for something read.
int RuleExits::answerRead(KytAPIMessageProcessing*, const HString&, int&,
                          const KytAPIFieldReference&, KytAPIMessageManipulationReport&,
                          HString&) const {
  return 0;
}

// Returns 1 with no error text, as the three completion defaults below do, so an implementation
// without these exits does not stop the processing with a message.
int RuleExits::answerAutomaticFillForCreate(int, const HString&, KytAPIMessageProcessing*,
                                            const HString&, KytAPIFieldReference, int, int,
                                            HString&, const CMessage*, int, int) const {
  return 1;
}

int RuleExits::answerCreationCompleted(KytAPIMessageProcessing*, const HString&, const HString&,
                                       const HString&, const HString&, const HString&,
                                       HString&) const {
  return 1;
}

int RuleExits::answerMappingFromNetCompleted(KytAPIMessageProcessing*, const HString&,
                                             const HString&, const HString&, const HString&,
                                             const HString&, const HString&, const HString&,
                                             HString&) const {
  return 1;
}

// The text stays exactly as the mapping produced it.
int RuleExits::answerMappingToNetCompleted(KytAPIMessageProcessing*, const HString&, const HString&,
                                           HString&, const HString&, const HString&, const HString&,
                                           const HString&, HString&) const {
  return 1;
}
