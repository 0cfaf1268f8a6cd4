// The edit exits 11 to 29: exit 11 + 5 * internal + displayed converts between the notation in
// which the message data holds an amount and the one in which it is shown or typed.
#include "Edit.h"
#include "InternalForm.h"

// Turns the stored notation into the shown one in two steps, through the internal form. Equal
// notations take both steps too, so a value that the first step refuses fails the exit even where
// nothing would change.
int DXEdit::editNotation(int internal, int displayed) {
  // An empty value or a single character is accepted as it stands, without a look at what it is.
  if (value_.length() <= 1) return 1;
  DXInternalForm form(*this);
  if (!form.from(internal)) return 0;
  return form.to(displayed);
}

// The way back from the typed value to the stored notation. The parameters keep the order of
// editNotation, although the conversion runs from the second to the first.
int DXEdit::deEditNotation(int internal, int displayed) {
  if (value_.isEmpty()) return 1;
  DXInternalForm form(*this);
  int ok = 0;
  // When checkTM takes the value, ok alone tells whether it was valid, and the displayed notation
  // is not consulted.
  if (form.checkTM(ok)) {
    if (!ok) return 0;
    return form.to(internal);
  }
  // Stands after checkTM, so that a single character can still be taken there; otherwise it is
  // accepted unchanged.
  if (value_.length() == 1) return 1;
  if (!form.fromDisplayed(displayed)) return 0;
  return form.to(internal);
}

using N = DXInternalForm;

// Both methods of an exit number must name the same pair, or a value would not return to its
// stored notation.
int DXEdit::editExit11() { return editNotation(N::european, N::european); }
int DXEdit::deEditExit11() { return deEditNotation(N::european, N::european); }
int DXEdit::editExit12() { return editNotation(N::european, N::europeanWithSeparators); }
int DXEdit::deEditExit12() { return deEditNotation(N::european, N::europeanWithSeparators); }
int DXEdit::editExit13() { return editNotation(N::european, N::american); }
int DXEdit::deEditExit13() { return deEditNotation(N::european, N::american); }
// Worked through the numbering: stored european counts 0 and shown americanWithSeparators counts
// 3, so 11 + 5 * 0 + 3 = 14.
int DXEdit::editExit14() { return editNotation(N::european, N::americanWithSeparators); }
int DXEdit::deEditExit14() { return deEditNotation(N::european, N::americanWithSeparators); }
// The next stored notation starts at 16, not 15: four displayed notations share a step of five, so
// 15, 20 and 25 stay free.
int DXEdit::editExit16() { return editNotation(N::europeanWithSeparators, N::european); }
int DXEdit::deEditExit16() { return deEditNotation(N::europeanWithSeparators, N::european); }
int DXEdit::editExit17() {
  return editNotation(N::europeanWithSeparators, N::europeanWithSeparators);
}
int DXEdit::deEditExit17() {
  return deEditNotation(N::europeanWithSeparators, N::europeanWithSeparators);
}
int DXEdit::editExit18() { return editNotation(N::europeanWithSeparators, N::american); }
int DXEdit::deEditExit18() { return deEditNotation(N::europeanWithSeparators, N::american); }
int DXEdit::editExit19() {
  return editNotation(N::europeanWithSeparators, N::americanWithSeparators);
}
int DXEdit::deEditExit19() {
  return deEditNotation(N::europeanWithSeparators, N::americanWithSeparators);
}
int DXEdit::editExit21() { return editNotation(N::american, N::european); }
int DXEdit::deEditExit21() { return deEditNotation(N::american, N::european); }
int DXEdit::editExit22() { return editNotation(N::american, N::europeanWithSeparators); }
int DXEdit::deEditExit22() { return deEditNotation(N::american, N::europeanWithSeparators); }
int DXEdit::editExit23() { return editNotation(N::american, N::american); }
int DXEdit::deEditExit23() { return deEditNotation(N::american, N::american); }
int DXEdit::editExit24() { return editNotation(N::american, N::americanWithSeparators); }
int DXEdit::deEditExit24() { return deEditNotation(N::american, N::americanWithSeparators); }
int DXEdit::editExit26() { return editNotation(N::americanWithSeparators, N::european); }
int DXEdit::deEditExit26() { return deEditNotation(N::americanWithSeparators, N::european); }
int DXEdit::editExit27() {
  return editNotation(N::americanWithSeparators, N::europeanWithSeparators);
}
int DXEdit::deEditExit27() {
  return deEditNotation(N::americanWithSeparators, N::europeanWithSeparators);
}
int DXEdit::editExit28() { return editNotation(N::americanWithSeparators, N::american); }
int DXEdit::deEditExit28() { return deEditNotation(N::americanWithSeparators, N::american); }
// The last pair, with both notations counting 3: 11 + 5 * 3 + 3 = 29.
int DXEdit::editExit29() {
  return editNotation(N::americanWithSeparators, N::americanWithSeparators);
}
int DXEdit::deEditExit29() {
  return deEditNotation(N::americanWithSeparators, N::americanWithSeparators);
}
