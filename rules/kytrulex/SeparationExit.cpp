// The built-in separation rules: exit 1 a one-character subfield before a short run of letters,
// exit 2 a one- or two-character subfield by its marks.
#include <kytrulex/CustomerExitFrame.h>
#include <kytrulex/SeparationExit.h>

#include <kytproc/KytAPIMessagePartCode.h>

#include <kytprim/Literals.h>

#include <cctype>

namespace {

constexpr int noSeparationExit = 2159;

// Beyond the end counts as a blank, which is no letter.
bool isLetterAt(const HString& value, std::size_t index) {
  // The range test comes first so that charAt is not called beyond the end, and the cast keeps
  // characters with the high bit set within what isalpha accepts.
  return index <= value.length() &&
         std::isalpha(static_cast<unsigned char>(value.charAt(index))) != 0;
}

// Gives 1 when the stretch of letters and blanks that starts with a letter at position 1 is one or
// four characters long, else 0. "A1" (run 1) and "ABCD1" (run 4) give 1; "AB1" stops at run 2 and
// gives 0.
int oneCharacterBeforeRun(const HString& value) {
  if (!isLetterAt(value, 1)) return 0;
  std::size_t run = 1;
  while (run < value.length()) {
    const char next = value.charAt(run + 1);
    if (next != ' ' && !isLetterAt(value, run + 1)) break;
    ++run;
  }
  return run == 1 || run == 4 ? 1 : 0;
}

// A letter in third place decides before the marks do: "CDX" gives 2 by that letter, "RC1" gives 2
// by its marks, "CD1" gives 1.
int markedLength(const HString& value) {
  if (isLetterAt(value, 3)) return 2;
  const HString marks = value.subString(1, 2);
  if (marks == "RC" || marks == "RD" || marks == "EC" || marks == "ED") return 2;
  return 1;
}

} // namespace

int KytXSeparation(int exitNumber, const HString& controlData, KytAPIMessageProcessing& processing,
                   const HString& partName, HString value, const HString& releaseCharacter,
                   int& length, int& applied, HString& errorText) {
  CustomerExitResult answer = callCustomerExit<decltype(&KytXUserSeparation)>(
      customer_exit::separation, errorText, exitNumber, controlData, &processing,
      customerMessagePart(partName), value, releaseCharacter, length, applied, errorText);
  // A settled customer answer returns here, before the built-in rules can overwrite length and
  // applied.
  if (int result = 0; settledByCustomer(answer, result)) return result;
  switch (exitNumber) {
    case 1:
      length = oneCharacterBeforeRun(value);
      applied = 1;
      return 1;
    case 2:
      length = markedLength(value);
      applied = 1;
      return 1;
    default:
      errorText = getErrorMessage("kytmp", noSeparationExit, {HString(exitNumber)});
      return 0;
  }
}
