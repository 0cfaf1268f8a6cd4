// The code word check: the table is looked up (and so marked used) while the rules load; the
// test itself only compares texts.
#include <kytcheck/CheckContext.h>
#include <kytcheck/CheckCodeWord.h>
#include <kytcheck/CheckMessages.h>
#include <kytcheck/CodeWordTable.h>

#include <kytprim/DResult.h>
#include <kytprim/KytAPIFieldReference.h>
#include <kytprim/Literals.h>
#include <kytprim/RuleText.h>

#include <string_view>
#include <vector>

namespace {

// Compares a value, a part of it or its content with the words of a code word table. extractData
// loads the category and fetches the table's word list once, so that check needs no lookup.
// failure holds the whole decision: it returns an empty text when the check holds and the fitting
// message otherwise. check reads the value, calls failure and records the outcome.
constexpr const char* messageLibrary = "kytmp";

bool isWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

} // namespace

int CCheckCodeWord::extractData(HString& text, int& position, HString& errorText,
                                DClientRules& rules) {
  if (!skipRecordCode<CCheckCodeWord>(text, position)) return 0;
  if (!CCheck::extractData(text, position, errorText, rules)) return 0;
  const HString category = getLLString(text, position);
  const HString table = getLLString(text, position);
  rules.setCodeWordCategory(category);
  CCodeWordTableCategoryList* categories = rules.codeWordCategories();
  if (!categories) {
    errorText = getErrorMessage("kytmtg", kytmtg::codeWordCategoryUnknown, {category});
    return 0;
  }
  // The category is set and loaded before the table is asked for. Any step that fails ends the
  // load of the rule.
  if (!categories->loadTable(category, errorText, rules)) return 0;
  const CBufferPairList* words = categories->getCodeWordTableDef(errorText, rules, category, table);
  codeWords_.set(this, words);
  return words ? 1 : 0;
}

int CCheckCodeWord::isCodeWordInList(std::string_view text) const {
  const CBufferPairList* words = codeWordsList();
  if (!words) return 0;
  for (const CBufferPair& pair : *words)
    if (pair.string1Pointer() && pair.string1Pointer()->view() == text) return 1;
  // A pair without a text stands for the empty word, so it can match just an empty value.
  if (text.empty())
    for (const CBufferPair& pair : *words)
      if (!pair.string1Pointer()) return 1;
  return 0;
}

DeferredText CCheckCodeWord::failure(const HString& value) const {
  // Option 0 wants a listed word and option 1 forbids one; with another option the listing does
  // not cause a failure.
  const int option = kindOption();
  if (partSelection() == 0) {
    // The word is looked up without its trailing white space, and the white space is reported only
    // when the word itself is in order. For a listed "ABC " with option 0, kept is 3 and the size
    // 4: the word is found, and the trailing blank is the fault.
    std::string_view v = value.view();
    std::size_t kept = v.size();
    while (kept > 0 && isWhiteSpace(v[kept - 1])) --kept;
    const int found = isCodeWordInList(v.substr(0, kept));
    if (found && option == 1) return DeferredText(messageLibrary, kytmp::codeWordForbidden);
    if (!found && option == 0) return DeferredText(messageLibrary, kytmp::codeWordUnknown);
    if (kept != v.size()) return DeferredText(messageLibrary, kytmp::trailingWhiteSpace);
    return DeferredText();
  }
  if (partSelection() == 1) {
    int start = 0;
    int end = 0;
    HSequence<HString> inserts;
    const bool inside = setStartEnd(value, start, end, inserts);
    const std::vector<HString> positions{inserts.elementAtPosition(1),
                                         inserts.elementAtPosition(2)};
    // A part outside the value cannot be a listed word, so this fails when one is wanted and holds
    // when one is forbidden.
    if (!inside)
      return option == 0 ? DeferredText(messageLibrary, kytmp::codeWordPartUnknown, positions)
                         : DeferredText();
    const int found = isCodeWordInList(partOf(value, start, end).view());
    if (found && option == 1)
      return DeferredText(messageLibrary, kytmp::codeWordPartForbidden, positions);
    if (!found && option == 0)
      return DeferredText(messageLibrary, kytmp::codeWordPartUnknown, positions);
    return DeferredText();
  }
  int hit = 0;
  // Here a word may stand anywhere in the value: "ABC" hits in "XXABCYY". An entry without a text
  // is searched as the empty text, which find reports in any value.
  if (const CBufferPairList* words = codeWordsList())
    for (const CBufferPair& pair : *words)
      if (value.view().find(pair.string1Pointer() ? pair.string1Pointer()->view()
                                                  : std::string_view()) != std::string_view::npos) {
        hit = 1;
        break;
      }
  if (hit && option == 1) return DeferredText(messageLibrary, kytmp::codeWordContained);
  if (!hit && option == 0) return DeferredText(messageLibrary, kytmp::codeWordNotContained);
  return DeferredText();
}

int CCheckCodeWord::check(const HString& data, const HString& networkText, int& position,
                          DRelatedDataList& relatedData, int direction,
                          const KytAPIFieldReference& reference, const CheckContext& context,
                          HString& errorText, DResultList& results) const {
  // Other selections hold without reading the value or recording a result. failure relies on this,
  // as it takes whatever is not 0 or 1 for the search inside the value.
  if (partSelection() < 0 || partSelection() > 2) return checkHolds;
  KytAPIFieldReference toRead(reference);
  // Its own value is tested where the caller holds it, without a copy.
  HString room;
  const HString* checked = nullptr;
  bool done = false;
  const int read =
      readCheckedValue({data, networkText, position, relatedData, direction, context, errorText},
                       toRead, results, room, checked, done);
  if (done) return read;
  const HString& value = *checked;
  DeferredText text = failure(value);
  // Read before the text is moved into the result; an empty text is the sign that the check holds.
  const bool holds = text.isEmpty();
  record(results, holds ? 1 : 0, std::move(text), std::move(toRead));
  return holds ? checkHolds : checkFails;
}
