// The default checks of determination programs: a check list without checks, and no checks run.
#include <kytdefs/DeterminationChecks.h>

#include <kytprim/ClientRules.h>
#include <kytprim/RuleText.h>

namespace {

DeterminationChecks defaultChecks;
DeterminationChecks* installed = &defaultChecks;

} // namespace

DeterminationChecks::~DeterminationChecks() = default;

// Accepts only an empty check list, and returns it as null. position is moved only on success; a
// refused text leaves it where it was.
int DeterminationChecks::extractCheckList(const CCheckList*& list, HString& text, int& position, HString&,
                                          DClientRules&) {
  list = nullptr;
  int at = position;
  HString ruleText = takeSharedRuleText(text, at);
  int inner = 1;
  if (fieldCharacters(ruleText, inner, 3) != "120") return 0;
  inner += 3;
  // The count must be 0 and must end the text: for a text of 5 characters, inner has to stand at
  // 6.
  if (getInteger(ruleText, inner) != 0 || inner != static_cast<int>(ruleText.length()) + 1) return 0;
  position = at + static_cast<int>(ruleText.length());
  return 1;
}

int DeterminationChecks::check(const CCheckList*, const HString&, DMessage*, HString&, DResultList&) const {
  return 1;
}

// Only the pointer is kept, so the object must outlive its installation. Null brings the default
// back, and a null result means the default was in force, so the result can be passed in again to
// restore it.
DeterminationChecks* setDeterminationChecks(DeterminationChecks* checks) {
  DeterminationChecks* previous = installed == &defaultChecks ? nullptr : installed;
  installed = checks ? checks : &defaultChecks;
  return previous;
}

DeterminationChecks& determinationChecks() { return *installed; }
