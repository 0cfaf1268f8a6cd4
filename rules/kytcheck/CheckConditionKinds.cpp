// The literal, environment variable, platform, field position, mapping direction and user checks.
#include <kytcheck/CheckContext.h>
#include <kytcheck/CheckConditionKinds.h>
#include <kytcheck/CheckMessageAccess.h>
#include <kytcheck/CheckMessages.h>

#include <kytprim/ClientRules.h>
#include <kytprim/DataStringExpression.h>
#include <kytprim/DataStringExpressionSources.h>
#include <kytprim/DResult.h>
#include <kytprim/KytAPIFieldReference.h>
#include <kytprim/Literals.h>
#include <kytprim/RuleText.h>
#include <kytprim/SortedData.h>

#include <array>
#include <cstdio>
#include <cstdlib>

namespace {

// Holds the checks that test a condition around a message: a literal, an environment variable, the
// platform, a field position, the mapping direction and a user exit. Each extractData skips its
// record code, lets CCheck read the common part and then takes its own fields in record order, so
// a field that is not needed must still be read. The literal and user checks work on a value from
// the message and record it with its field reference. The others compare settings or call
// arguments and report through verdict, which adds a result without a field.
constexpr int equalToLiteral = 1037;
constexpr int subfieldCheckingLiteral = 384;

// Items of the message's levels that a literal check compares as empty when the level is not there.
bool readsEmptyWhenAbsent(const HString& name) {
  return name == "category" || name == "message" || name == "version" || name == "release";
}

// The literals are fixed: the names are looked up once, not at every failure.
const HString& operatorName(int comparisonOperator) {
  static const HString none;
  // Built at the first call and kept, so the references handed out stay valid. The index is the
  // operator less CCheck::equal, which needs the operators from equal to greater to be consecutive
  // numbers.
  static const std::array<HString, CCheck::greater - CCheck::equal + 1> names = [] {
    std::array<HString, CCheck::greater - CCheck::equal + 1> made;
    for (int i = CCheck::equal; i <= CCheck::greater; ++i)
      made[i - CCheck::equal] = getLiteral(equalToLiteral + i);
    return made;
  }();
  // An operator outside the range gives an empty name instead of reading past the array.
  if (comparisonOperator < CCheck::equal || comparisonOperator > CCheck::greater) return none;
  return names[comparisonOperator - CCheck::equal];
}

int verdict(const CCheck& check, DResultList& results, DeferredText text, int holds) {
  results.add(DResult(check.id(), holds ? 1 : 0, std::move(text), KytAPIFieldReference()));
  return holds ? checkHolds : checkFails;
}

} // namespace

int CCheckLiteral::extractData(HString& text, int& position, HString& errorText,
                               DClientRules& rules) {
  if (!skipRecordCode<CCheckLiteral>(text, position)) return 0;
  if (!CCheck::extractData(text, position, errorText, rules)) return 0;
  comparisonType_.set(getInteger(text, position));
  getLLString(text, position); // the literal's text, for the table's readers only
  CDataStringExpressionList* expression = nullptr;
  const int read = extractSharedRule(expression, text, position, errorText, rules);
  // The pointer is stored even when the read failed; check treats a null expression as an empty
  // literal.
  setLiteralExpression(expression);
  return read;
}

int CCheckLiteral::check(const HString& data, const HString& networkText, int& position,
                         DRelatedDataList& relatedData, int direction,
                         const KytAPIFieldReference& reference, const CheckContext& context,
                         HString& errorText, DResultList& results) const {
  const CheckCall call{data, networkText, position, relatedData, direction, context, errorText};
  KytAPIFieldReference toRead(reference);
  bool absent = false;
  const int prepared = prepareCheck(call, toRead, results, absent);
  // Anything but checkHolds from the preparation ends the check with that code.
  if (prepared != checkHolds) return prepared;
  HString room;
  // Its own value is compared as the caller holds it.
  const HString& value = !absent && checksOwnValue() ? data : room;
  if (absent) {
    // A missing item passes with a recorded result, except the message level names, which go on
    // with room still empty and are compared as an empty value.
    if (!readsEmptyWhenAbsent(toRead.name())) {
      record(results, 1, HString(), std::move(toRead));
      return checkHolds;
    }
  } else if (&value == &room && getDataAt(room, call, toRead, neededForPart()) == checkError) {
    return checkError;
  }
  HString literal;
  // The literal is worked out at check time because the expression can draw on the related data of
  // this message.
  if (const CDataStringExpressionList* expression = literalExpression()) {
    HString unused;
    expression->evaluate(literal, unused, relatedData);
  }
  // The operator's name and the part's bounds as texts only for a failure.
  DeferredText text;
  if (partSelection() == 0) {
    if (!compare(1, value, 1, literal, kindOption(), comparisonType()))
      text =
          failure(kytmp::literalDiffers, insertsOf(operatorName(kindOption()), std::move(literal)));
  } else if (partSelection() == 1) {
    int start = 0;
    int end = 0;
    // Turns the rule's start and end into positions for a value of this length. The message is
    // given both the rule's own bounds and the ones worked out.
    partBounds(static_cast<int>(value.length()), start, end);
    // A value that is not there holds, as it does compared whole: padded, it would be compared.
    if (!value.isEmpty() &&
        !compare(1, partOf(value, start, end), 1, literal, kindOption(), comparisonType()))
      text = failure(kytmp::literalPartDiffers,
                     insertsOf(boundText(this->start(), start), boundText(this->end(), end),
                               operatorName(kindOption()), std::move(literal)));
  } else if (partSelection() == 2) {
    // An empty literal is neither contained nor missing, so the check holds for either kind.
    if (!literal.isEmpty()) {
      const bool contained = value.includes(literal.view());
      if (contained && kindOption() == notEqual) text = failure(kytmp::literalContained, {literal});
      if (!contained && kindOption() == equal) text = failure(kytmp::literalMissing, {literal});
    }
  } else {
    return checkHolds;
  }
  // An untouched text means that no comparison failed. It must be read before the text is moved
  // into the result.
  const bool holds = text.isEmpty();
  record(results, holds ? 1 : 0, std::move(text), std::move(toRead));
  return holds ? checkHolds : checkFails;
}

int CCheckEnvironmentVariable::extractData(HString& text, int& position, HString& errorText,
                                           DClientRules& rules) {
  if (!skipRecordCode<CCheckEnvironmentVariable>(text, position)) return 0;
  if (!CCheck::extractData(text, position, errorText, rules)) return 0;
  setEnvironmentVariablePointer(rules.extractString(text, position));
  setEnvironmentDataPointer(rules.extractString(text, position));
  return 1;
}

int CCheckEnvironmentVariable::check(const HString& data, const HString& networkText, int& position,
                                     DRelatedDataList& relatedData, int direction,
                                     const KytAPIFieldReference& reference,
                                     const CheckContext& context, HString& errorText,
                                     DResultList& results) const {
  const int perform = performTest(
      {data, networkText, position, relatedData, direction, context, errorText}, reference);
  // The outcome of performTest is returned as it is, with a result marked as not passed that names
  // no field.
  if (perform != checkHolds) {
    record(results, 0, errorText, KytAPIFieldReference());
    return perform;
  }
  // Names are case-sensitive here: the table's spelling first, then the upper-cased name.
  const HString name = environmentVariable();
  const char* found = std::getenv(name.std().c_str());
  if (!found) found = std::getenv(name.upperCased().std().c_str());
  // The text is copied at once, since later changes to the environment may overwrite what getenv
  // points to. An unset variable counts as empty and so matches empty data. Both sides are
  // upper-cased: "Prod" matches "PROD".
  const HString value = found ? HString(found).upperCased() : HString();
  // The value is never shown: a table may name a variable that holds a secret.
  const bool holds = value == environmentData().upperCased();
  return verdict(*this, results,
                 holds ? DeferredText() : failure(kytmp::environmentDiffers, {name.upperCased()}),
                 holds);
}

int CCheckPlatform::extractData(HString& text, int& position, HString& errorText,
                                DClientRules& rules) {
  if (!skipRecordCode<CCheckPlatform>(text, position)) return 0;
  if (!CCheck::extractData(text, position, errorText, rules)) return 0;
  thisPlatform_.set(getBoolean(text, position));
  // Read to move the position past the field; the value is not kept.
  getBoolean(text, position); // the flag of the other platform
  return 1;
}

int CCheckPlatform::check(const HString&, const HString&, int&, DRelatedDataList&, int,
                          const KytAPIFieldReference&, const CheckContext&, HString&,
                          DResultList& results) const {
  // The answer was settled when the rules were loaded; nothing of the message is looked at.
  return verdict(*this, results, HString(), thisPlatform() != 0);
}

int CCheckFieldPosition::extractData(HString& text, int& position, HString& errorText,
                                     DClientRules& rules) {
  if (!skipRecordCode<CCheckFieldPosition>(text, position)) return 0;
  if (!CCheck::extractData(text, position, errorText, rules)) return 0;
  fieldPosition_.set(getInteger(text, position));
  return 1;
}

int CCheckFieldPosition::check(const HString&, const HString&, int&, DRelatedDataList&, int,
                               const KytAPIFieldReference& reference, const CheckContext&, HString&,
                               DResultList& results) const {
  // Compares the position in the caller's reference with the one in the rule, without reading the
  // field.
  return verdict(*this, results, HString(), fieldPosition() == reference.position());
}

int CCheckMappingDirection::extractData(HString& text, int& position, HString& errorText,
                                        DClientRules& rules) {
  if (!skipRecordCode<CCheckMappingDirection>(text, position)) return 0;
  if (!CCheck::extractData(text, position, errorText, rules)) return 0;
  toNetwork_.set(getBoolean(text, position));
  return 1;
}

int CCheckMappingDirection::check(const HString&, const HString&, int&, DRelatedDataList&,
                                  int direction, const KytAPIFieldReference&, const CheckContext&,
                                  HString&, DResultList& results) const {
  // Direction 0 is the one to the network. With toNetwork set, 0 holds and 1 fails; without it, 0
  // fails and any other direction holds.
  return verdict(*this, results, HString(), toNetwork() ? direction == 0 : direction != 0);
}

int CCheckUser::extractData(HString& text, int& position, HString& errorText, DClientRules& rules) {
  if (!skipRecordCode<CCheckUser>(text, position)) return 0;
  if (!CCheck::extractData(text, position, errorText, rules)) return 0;
  exitNumber_.set(getInteger(text, position));
  setExitControlDataPointer(rules.extractMultiLineString(text, position));
  // A line is added when the rules carry an exit report; a null report means that none is kept.
  if (DSortedDataList* report = rules.exitReport()) {
    char number[16];
    // Padded to five digits so that the keys sort as numbers do: 42 becomes "00042" and comes
    // before "00123". Sixteen characters are enough for any 32-bit number with its sign.
    std::snprintf(number, sizeof number, "%05d", exitNumber());
    DSortedData line(0);
    line.setKey1(getLiteral(subfieldCheckingLiteral));
    line.setKey2(number);
    report->add(line);
  }
  return 1;
}

int CCheckUser::check(const HString& data, const HString& networkText, int& position,
                      DRelatedDataList& relatedData, int direction,
                      const KytAPIFieldReference& reference, const CheckContext& context,
                      HString& errorText, DResultList& results) const {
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
  CheckMessageAccess& access = context.access;
  // Starts as valid, so an exit that runs and leaves it alone passes the value.
  int valid = 1;
  HString text;
  // The return value says whether the exit could run, and valid says what it decided. A failed run
  // gives its text to the caller and records no result.
  if (!access.subfieldCheck(exitNumber(), exitControlData(), access.processing(context.message),
                            access.partName(context.message), value, toRead, valid, text)) {
    errorText = text;
    return checkError;
  }
  // The exit's text is recorded for a pass as well as for a failure.
  record(results, valid ? 1 : 0, text, std::move(toRead));
  return valid ? checkHolds : checkFails;
}
