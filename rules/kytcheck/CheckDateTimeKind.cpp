// The date and time check kind: its record "125" and its check of the whole value or a part.
#include <kytcheck/CheckContext.h>
#include <kytcheck/CheckDateTime.h>
#include <kytcheck/CheckMessages.h>

#include <kytprim/ClientRules.h>
#include <kytprim/DResult.h>
#include <kytprim/KytAPIFieldReference.h>
#include <kytprim/Literals.h>
#include <kytprim/RuleText.h>

namespace {

constexpr const char* messageLibrary = "kytmp";

// Works on a copy, because check compares the stripped length with the original one.
HString withoutTrailingWhiteSpace(const HString& value) {
  HString copy(value);
  copy.stripTrailingCharacters(" \t\n\v\f\r");
  return copy;
}

} // namespace

// The format code follows the base part, so it can be read only after the base has moved position
// past its own fields.
int CCheckDateTime::extractData(HString& text, int& position, HString& errorText,
                                DClientRules& rules) {
  if (!skipRecordCode<CCheckDateTime>(text, position)) return 0;
  if (!CCheck::extractData(text, position, errorText, rules)) return 0;
  formatCode_.set(getInteger(text, position));
  return 1;
}

int CCheckDateTime::check(const HString& data, const HString& networkText, int& position,
                          DRelatedDataList& relatedData, int direction,
                          const KytAPIFieldReference& reference, const CheckContext& context,
                          HString& errorText, DResultList& results) const {
  // A copy, since reading may resolve it to another place. The result is recorded with this
  // reference.
  KytAPIFieldReference toRead(reference);
  // Its own value is tested where the caller holds it, without a copy.
  HString room;
  // The value is used through this pointer, so room has to live as long as value does.
  const HString* checked = nullptr;
  bool done = false;
  const int read =
      readCheckedValue({data, networkText, position, relatedData, direction, context, errorText},
                       toRead, results, room, checked, done);
  // Has to come before the pointer is followed, as it starts out null and a finished read need not
  // have set it.
  if (done) return read;
  const HString& value = *checked;

  HString failure;
  if (partSelection() == 0) {
    // The format is tested without the trailing white space, so "1230 " as hhmm is reported for
    // its blank only, while "2560 " is reported as invalid.
    const HString stripped = withoutTrailingWhiteSpace(value);
    if (!checkADateTime(stripped, formatCode()))
      failure = getErrorMessage(messageLibrary, kytmp::dateTimeInvalid, {formatName(formatCode())});
    else if (stripped.length() < value.length())
      failure = getErrorMessage(messageLibrary, kytmp::trailingWhiteSpace);
  } else if (partSelection() == 1) {
    int start = 0;
    int end = 0;
    HSequence<HString> inserts;
    // A part is not stripped: a blank inside it makes a digit format fail.
    const bool inside = setStartEnd(value, start, end, inserts);
    if (!inside || !checkADateTime(partOf(value, start, end), formatCode()))
      failure = getErrorMessage(
          messageLibrary, kytmp::dateTimePartInvalid,
          {inserts.elementAtPosition(1), inserts.elementAtPosition(2), formatName(formatCode())});
  } else {
    // Any other part selection holds without recording a result.
    return checkHolds;
  }
  // Decided before failure is moved into the result, as its content cannot be relied on
  // afterwards.
  const bool holds = failure.isEmpty();
  record(results, holds ? 1 : 0, std::move(failure), std::move(toRead));
  return holds ? checkHolds : checkFails;
}
