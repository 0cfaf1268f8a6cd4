// What the screen objects ask of their control while the operator edits: typed characters,
// retyped data, prompts and expansion texts.
#include <kytdefs/FieldScreen.h>
#include <kytdefs/Prompt.h>

#include <kytcheck/CheckContext.h>
#include <kytcheck/CheckMessageAccess.h>

#include <kytprim/CharacterSet.h>
#include <kytprim/KytAPIFieldReference.h>
#include <kytprim/Literals.h>
#include <kytprim/RuleExits.h>

// Answers what comes up while a field is being edited: it checks typed characters, compares
// retyped data, lists prompt values and finds the expansion text of a value. The controls decide
// by their item, prompt or expansion kind and pass the work to a character set, a prompt list or a
// rule exit. Where no comparison exit or prompt list is set, they fall back to a plain comparison
// or to no prompts.
int CFieldScreenTextEdit::characterKeyPress(HString& characters, HString& error) const {
  // Changes the caller's characters in place and before the check, so a set made up of capitals
  // accepts a small letter typed into an upper-case field.
  if (upperCase() || itemKind() == itemOption) characters.upperCase();
  if (!characterSetCheck()) return 1;
  const CCharacterSet* set = characterSet();
  // A set that should be checked but is missing refuses rather than letting anything through.
  if (!set) {
    error = getErrorMessage("kytmp", kytmp::characterNotInSet, {HString()});
    return 0;
  }
  int valid = 0;
  // Two answers come back: the return value tells whether the check could run, valid whether the
  // characters belong to the set.
  if (!set->check(characters, valid, error, rulesStorageExits())) return 0;
  if (valid) return 1;
  error = getErrorMessage("kytmp", kytmp::characterNotInSet, {set->description()});
  return 0;
}

int CFieldScreenTextEdit::verifyRetypeData(const CheckContext& context, const HString& first,
                                           const HString& second, int& equal,
                                           HString& error) const {
  // With an exit, the exit decides what counts as equal; otherwise the texts must match exactly. A
  // return of 1 says only that the comparison was made, the outcome is in equal.
  if (verifyExit() != 0)
    return context.access.ruleExits(context.message)
        .comparison(verifyExit(), verifyExitControlData(), first, second, equal, error);
  equal = first == second ? 1 : 0;
  return 1;
}

int CFieldScreenTextEdit::fillPromptList(ScreenPromptList& prompts, const HString& value,
                                         const HString& optionLetters, const CheckContext& context,
                                         const KytAPIFieldReference& reference,
                                         HString& error) const {
  if (itemKind() == itemOption) {
    // The letters NC give two prompts, N and C, both without a description.
    for (char letter : optionLetters.view()) prompts.push_back({HString(&letter, 1), HString()});
    return 1;
  }
  const CPromptList* list = promptList();
  if (!list) return 1;
  return list->fillPromptList(prompts, value, context, reference, error);
}

int CFieldScreenTextEdit::hasAPrompt(const CheckContext& context,
                                     const KytAPIFieldReference& reference) const {
  // A prompt by exit is reported as present without asking the exit.
  if (itemKind() == itemOption || promptKind() == promptByExit) return 1;
  if (promptKind() == promptNone) return 0;
  const CPromptList* list = promptList();
  return list ? list->hasAPrompt(context, reference) : 0;
}

// The reference is taken by value, so addressing the item here leaves the caller's reference as it
// was.
int CFieldScreenExpansion::getExpansionData(KytAPIFieldReference reference,
                                            const CheckContext& context, HString& text,
                                            HString& error) const {
  reference.setOption(0);
  reference.setDataArea(dataArea());
  reference.setSubfield(HString(std::to_string(subfield())));
  // Nothing to read leaves the value empty.
  CheckMessageAccess& access = context.access;
  DMessage* tree = context.message;
  HString value;
  int returnCode = 0;
  access.read(tree, reference, returnCode, value);
  if (expansionKind() == 0) {
    HSequence<HString> lines;
    if (!access.ruleExits(tree).expansion(expansionExit(), expansionExitControlData(),
                                          access.processing(tree), access.partName(tree), value,
                                          reference, lines, error))
      return 0;
    std::size_t shown = lines.numberOfElements();
    // A negative height sets no limit. With height 3 and five lines from the exit, the first three
    // are kept.
    if (height() >= 0 && shown > std::size_t(height())) shown = std::size_t(height());
    for (std::size_t i = 1; i <= shown; ++i) {
      if (i == 1) {
        text = lines.elementAtPosition(i);
        continue;
      }
      text += HString("\r\n") + lines.elementAtPosition(i);
    }
    return 1;
  }
  const CPromptList* list = promptList();
  if (!list) return 1;
  ScreenPromptList prompts;
  if (!list->fillPromptList(prompts, value, context, reference, error)) return 0;
  for (const ScreenPrompt& prompt : prompts) {
    // Only an exact match supplies a text. A value that is not among the prompts is no failure:
    // the method returns 1 and leaves text as it was passed in.
    if (prompt.value != value) continue;
    text = prompt.description;
    return 1;
  }
  return 1;
}
