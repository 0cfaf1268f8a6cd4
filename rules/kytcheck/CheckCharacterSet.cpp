// The character set check: the set's test on the value with its length, on a part, or on each
// character, telling a value wrong only by its trailing white space apart.
#include <kytcheck/CheckContext.h>
#include <kytcheck/CheckCharacterSet.h>
#include <kytcheck/CheckMessageAccess.h>
#include <kytcheck/CheckMessages.h>

#include <kytprim/CharacterSet.h>
#include <kytprim/ClientRules.h>
#include <kytprim/DResult.h>
#include <kytprim/IntegerList.h>
#include <kytprim/KytAPIFieldReference.h>
#include <kytprim/Literals.h>
#include <kytprim/RuleText.h>

#include <algorithm>

namespace {

// Tests a value against a character set in one of the ways that the part selection names: the
// whole value with its length, a part of it, or character by character. extractData resolves the
// set while the rules load, so an unknown set stops the load and not a later check. The tests go
// through checkValue, which keeps apart whether the set's test could run and whether the value
// passed. check picks the test, turns its outcome into a result and reports a failed exit as an
// error.
constexpr std::string_view whiteSpace = " \t\n\v\f\r";

HString stripped(const HString& value) {
  HString copy(value);
  copy.stripTrailingCharacters(whiteSpace);
  return copy;
}

bool lengthListed(const CIntegerList* lengths, std::size_t length) {
  if (!lengths) return false;
  for (int i = 1; i <= lengths->count(); ++i) {
    const int allowed = lengths->elementAtPosition(i).get();
    // Negative entries are passed over before the cast, which would turn them into huge lengths.
    // The list counts its positions from 1.
    if (allowed >= 0 && static_cast<std::size_t>(allowed) == length) return true;
  }
  return false;
}

// The outcome of the set tests of one run: a set exit that failed ends the check in error.
constexpr int exitFailed = -1;

} // namespace

int CCheckCharacterSet::extractData(HString& text, int& position, HString& errorText,
                                    DClientRules& rules) {
  if (!skipRecordCode<CCheckCharacterSet>(text, position)) return 0;
  if (!CCheck::extractData(text, position, errorText, rules)) return 0;
  const HString key = getLLString(text, position);
  const CCharacterSet* set = rules.characterSet(key);
  if (!set) {
    // Without a field category the set belongs to a message rule, so the error names the message;
    // otherwise it names the field, with its option if there is one.
    if (rules.fieldCategory().isEmpty()) {
      errorText = getErrorMessage("kytmtg", kytmtg::characterSetUnknownForMessage,
                                  {rules.messageCategory(), rules.messageType(), key});
    } else {
      HString field = rules.fieldName();
      if (!rules.option().isEmpty()) field += HString(" ") + rules.option();
      errorText = getErrorMessage("kytmtg", kytmtg::characterSetUnknownForField,
                                  {rules.fieldCategory(), field, key});
    }
    return 0;
  }
  setCharacterSet(set);
  hasFixedLengths_.set(getBoolean(text, position));
  // The flag decides what follows in the record: a shared list of lengths, or the minimum and the
  // maximum. Reading the wrong form would put the position out of step.
  if (hasFixedLengths()) {
    CIntegerList* lengths = nullptr;
    const int read = extractSharedRule(lengths, text, position, errorText, rules);
    setFixedLengths(lengths);
    return read;
  }
  minimumLength_.set(getInteger(text, position));
  maximumLength_.set(getInteger(text, position));
  return 1;
}

int CCheckCharacterSet::checkString(HString value, int& valid, HString& text,
                                    const RuleExits& exits) const {
  return checkValue(value, valid, text, exits);
}

int CCheckCharacterSet::checkValue(const HString& value, int& valid, HString& text,
                                   const RuleExits& exits) const {
  const CCharacterSet* set = characterSet();
  // Without a set any value is valid. The return value says that the test ran; the verdict is in
  // valid, and callers must look at both.
  if (!set) {
    valid = 1;
    return 1;
  }
  return set->check(value, valid, text, exits);
}

// Part selection 0: 1 passed, 0 failed (failure set), exitFailed.
int CCheckCharacterSet::checkWhole(const HString& value, HString& text, DeferredText& failure,
                                   const RuleExits& exits) const {
  auto description = [&] { return characterSet() ? characterSet()->description() : HString(); };
  int valid = 0;
  if (hasFixedLengths()) {
    if (!checkValue(value, valid, text, exits)) return exitFailed;
    if (valid && lengthListed(fixedLengths(), value.length())) return 1;
    // The second try finds out whether trailing white space alone is at fault. With 3 as the
    // listed length, "ABC  " has length 5 and fails; stripped it is "ABC", which fits if the set
    // takes it, and the white space is reported.
    const HString shorter = stripped(value);
    if (!checkValue(shorter, valid, text, exits)) return exitFailed;
    if (valid && lengthListed(fixedLengths(), shorter.length()))
      failure = CCheck::failure(kytmp::trailingWhiteSpace);
    else
      failure = CCheck::failure(kytmp::characterSetFixedLength,
                                {fixedLengths() ? fixedLengths()->asString() : HString(),
                                 description()});
    return 0;
  }
  auto bounds = [&] {
    return CCheck::failure(kytmp::characterSetLength,
                           {HString(minimumLength()), HString(maximumLength()), description()});
  };
  // A negative maximum counts as 0. The head is then empty and the value fails with the bounds
  // message.
  const std::size_t maximum = static_cast<std::size_t>(std::max(maximumLength(), 0));
  const std::string_view whole = value.view();
  const std::string_view head = whole.substr(0, std::min(maximum, whole.size()));
  // The size is compared first because substr throws when its start lies beyond the end.
  const std::string_view tail = whole.size() > maximum ? whole.substr(maximum) : std::string_view();
  // With a maximum of 5, "ABC" and four blanks split into a head of "ABC" with two blanks and a
  // tail of two blanks; headKept is 2. A head without any visible character fails, and so does a
  // tail that holds more than white space. The minimum is compared with the full length, blanks
  // included.
  const std::size_t headKept = head.find_last_not_of(whiteSpace);
  if (headKept == std::string_view::npos ||
      static_cast<std::int64_t>(minimumLength()) > static_cast<std::int64_t>(value.length()) ||
      tail.find_first_not_of(whiteSpace) != std::string_view::npos) {
    failure = bounds();
    return 0;
  }
  if (!checkValue(value, valid, text, exits)) return exitFailed;
  if ((valid && kindOption() == equal) || (!valid && kindOption() == notEqual)) {
    // The set's verdict suits the kind, but a tail means that white space runs past the maximum,
    // and that is still a failure.
    if (tail.empty()) return 1;
    failure = CCheck::failure(kytmp::trailingWhiteSpace);
    return 0;
  }
  // Tested again up to the last visible character of the head, so that a value refused for its
  // trailing blanks gets the white space message and not the bounds.
  if (!checkValue(HString(head.substr(0, headKept + 1)), valid, text, exits)) return exitFailed;
  failure = valid ? CCheck::failure(kytmp::trailingWhiteSpace) : bounds();
  return 0;
}

// Part selection 2: whether the value holds a character of the set.
int CCheckCharacterSet::checkCharacters(const HString& value, HString& text, DeferredText& failure,
                                        const RuleExits& exits) const {
  auto description = [&] { return characterSet() ? characterSet()->description() : HString(); };
  // An empty value passes for either kind, before any exit is called.
  if (value.isEmpty()) return 1;
  for (std::size_t i = 1; i <= value.length(); ++i) {
    int valid = 0;
    if (!checkValue(value.subString(i, 1), valid, text, exits)) return exitFailed;
    // The first character of the set settles the outcome: a pass for equal, a failure for
    // notEqual. The end of the loop is reached when no character belongs to the set.
    if (!valid) continue;
    if (kindOption() == equal) return 1;
    failure = CCheck::failure(kytmp::characterSetContained, {description()});
    return 0;
  }
  if (kindOption() == notEqual) return 1;
  failure = CCheck::failure(kytmp::characterSetMissing, {description()});
  return 0;
}

int CCheckCharacterSet::check(const HString& data, const HString& networkText, int& position,
                              DRelatedDataList& relatedData, int direction,
                              const KytAPIFieldReference& reference, const CheckContext& context,
                              HString& errorText, DResultList& results) const {
  KytAPIFieldReference toRead(reference);
  HString room;
  const HString* checked = nullptr;
  bool done = false;
  const int read =
      readCheckedValue({data, networkText, position, relatedData, direction, context, errorText},
                       toRead, results, room, checked, done);
  if (done) return read;
  const HString& value = *checked;
  const RuleExits& exits = context.access.ruleExits(context.message);
  HString text;
  DeferredText failed;
  int passed = 0;
  if (partSelection() == 0) {
    passed = checkWhole(value, text, failed, exits);
  } else if (partSelection() == 1) {
    int start = 0;
    int end = 0;
    HSequence<HString> inserts;
    const bool inside = setStartEnd(value, start, end, inserts);
    int valid = 0;
    // The part is cut out only when it lies inside the value. A part outside fails like one that
    // the set refuses, with the bounds that setStartEnd left in inserts.
    if (inside && !checkValue(partOf(value, start, end), valid, text, exits)) {
      passed = exitFailed;
    } else {
      passed = inside && valid;
      if (!passed)
        failed = failure(kytmp::characterSetPart,
                         {inserts.elementAtPosition(1), inserts.elementAtPosition(2),
                          characterSet() ? characterSet()->description() : HString()});
    }
  } else if (partSelection() == 2) {
    passed = checkCharacters(value, text, failed, exits);
  } else {
    return checkFails;
  }
  // Must come before the test for a pass, because exitFailed is -1 and would count as true. No
  // result is recorded for it; the exit's text goes to the caller.
  if (passed == exitFailed) {
    errorText = text;
    return checkError;
  }
  if (passed) {
    record(results, 1, text, std::move(toRead));
    return checkHolds;
  }
  record(results, 0, std::move(failed), std::move(toRead));
  return checkFails;
}
