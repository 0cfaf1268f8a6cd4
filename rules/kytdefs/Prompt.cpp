// Prompts: read with the field screen definitions, they offer code words or the exit's values.
#include <kytdefs/ExitUsage.h>
#include <kytdefs/Prompt.h>

#include <kytcheck/CheckContext.h>
#include <kytcheck/CheckList.h>
#include <kytcheck/CheckMessageAccess.h>
#include <kytcheck/CodeWordTable.h>

#include <kytprim/DRelatedData.h>

#include <kytprim/ClientRules.h>
#include <kytprim/DResult.h>
#include <kytprim/ExpressionList.h>
#include <kytprim/KytAPIFieldReference.h>
#include <kytprim/Literals.h>
#include <kytprim/RuleExits.h>
#include <kytprim/RuleText.h>

namespace {

constexpr int promptExitLiteral = 394;

} // namespace

// The exit flag decides which fields follow it in the record: a code word category and table for
// 0, an exit number and control data otherwise. Both forms end with the same checks, reserved
// string and condition, so each branch must read exactly its own fields.
int CPrompt::extractData(HString& text, int& position, HString& errorText, DClientRules& rules) {
  if (!skipRecordCode<CPrompt>(text, position)) return 0;
  exitFlag_.set(getInteger(text, position));
  if (exitFlag() == 0) {
    const HString category = getLLString(text, position);
    const HString table = getLLString(text, position);
    rules.setCodeWordCategory(category);
    CCodeWordTableCategoryList* categories = rules.codeWordCategories();
    if (!categories) {
      errorText = getErrorMessage("kytmtg", kytmtg::codeWordCategoryUnknown, {category});
      return 0;
    }
    // The category has to be loaded before the table is looked up in it; failure of either step
    // ends the read with 0.
    if (!categories->loadTable(category, errorText, rules)) return 0;
    const CBufferPairList* words =
        categories->getCodeWordTableDef(errorText, rules, category, table);
    if (!words) return 0;
    codeWords_.set(this, words);
  } else {
    exitNumber_.set(getInteger(text, position));
    controlData_.set(this, rules.extractMultiLineString(text, position));
    recordExitUsage(rules, promptExitLiteral, exitNumber());
  }
  CCheckList* checks = nullptr;
  if (!extractSharedRule(checks, text, position, errorText, rules)) return 0;
  checks_.set(this, checks);
  // Reading it moves position on to the condition, which could not be extracted from the right
  // place otherwise.
  getLLString(text, position); // reserved
  CExpressionList* condition = nullptr;
  if (!extractSharedRule(condition, text, position, errorText, rules)) return 0;
  condition_.set(this, condition);
  return 1;
}

// Has three results: 1 when the prompt applies, 0 when its condition is not met, -1 when the
// checks themselves fail. The checks fill the results and the condition is evaluated over them.
// Without a condition the prompt applies at once and its checks are not run.
int CPrompt::applies(const HString& value, const CheckContext& context,
                     const KytAPIFieldReference& reference, HString& errorText) const {
  const CExpressionList* condition = performOnlyWhenExpressionList();
  if (!condition || condition->count() == 0) return 1;
  DResultList results;
  if (const CCheckList* checks = performOnlyWhenList()) {
    DRelatedDataList related;
    int position = 1;
    // The checks take a reference they may change, while the caller's is const, so they work on a
    // copy.
    KytAPIFieldReference copy(reference);
    if (!checks->check(value, HString(), position, related, 0, copy, context, errorText, results))
      return -1;
  }
  HString text;
  return condition->evaluate(results, text) ? 1 : 0;
}

// Tests with an empty value and drops the error text, so a failed check (-1) reads as no prompt.
// Where the checks depend on the value, fillPromptList can decide differently, as it passes the
// value it is given.
int CPrompt::hasAPrompt(const CheckContext& context, const KytAPIFieldReference& reference) const {
  HString dropped;
  return applies(HString(), context, reference, dropped) == 1 ? 1 : 0;
}

// Returns 0 only for a failure; a prompt that does not apply adds nothing and still returns 1, so
// that a list goes on to its next prompt.
int CPrompt::fillPromptList(ScreenPromptList& prompts, const HString& value,
                            const CheckContext& context, const KytAPIFieldReference& reference,
                            HString& errorText) const {
  const int applying = applies(value, context, reference, errorText);
  if (applying < 0) return 0;
  if (applying == 0) return 1;
  if (exitFlag() != 0) {
    CheckMessageAccess& access = context.access;
    DMessage* message = context.message;
    return access.ruleExits(message).prompt(exitNumber(), userExitControlData(),
                                            access.processing(message), access.partName(message),
                                            reference, prompts, errorText);
  }
  // Code words are appended behind what prompts already holds, and a prompt without a word list
  // adds nothing.
  if (const CBufferPairList* words = codeWordsList())
    for (const CBufferPair& pair : *words) prompts.push_back({pair.string1(), pair.string2()});
  return 1;
}

int CPromptList::hasAPrompt(const CheckContext& context,
                            const KytAPIFieldReference& reference) const {
  for (const CPrompt& prompt : *this)
    if (prompt.hasAPrompt(context, reference)) return 1;
  return 0;
}

// Collects the entries of all applying prompts in list order. The first failure stops the loop,
// and entries added by earlier prompts stay in the caller's list.
int CPromptList::fillPromptList(ScreenPromptList& prompts, const HString& value,
                                const CheckContext& context, const KytAPIFieldReference& reference,
                                HString& errorText) const {
  for (const CPrompt& prompt : *this)
    if (prompt.fillPromptList(prompts, value, context, reference, errorText) == 0) return 0;
  return 1;
}
