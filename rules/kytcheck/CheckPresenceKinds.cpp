// The presence, occurrence count and subfield comparison checks.
#include <kytcheck/CheckContext.h>
#include <kytcheck/CheckList.h>
#include <kytcheck/CheckMessageAccess.h>
#include <kytcheck/CheckMessages.h>
#include <kytcheck/CheckPresenceKinds.h>

#include <kytprim/ClientRules.h>
#include <kytprim/DResult.h>
#include <kytprim/DataStringExpression.h>
#include <kytprim/Literals.h>
#include <kytprim/RuleText.h>

#include <kytprim/DRelatedData.h>
#include <kytprim/KytAPIMessageManipulationReport.h>

#include <cctype>

namespace {

constexpr int equalToLiteral = 1037;

HString operatorText(int comparisonOperator) {
  if (comparisonOperator < CCheck::equal || comparisonOperator > CCheck::greater) return HString();
  return getLiteral(equalToLiteral + comparisonOperator);
}

bool relates(int left, int right, int comparisonOperator) {
  switch (comparisonOperator) {
    case CCheck::equal:
      return left == right;
    case CCheck::notEqual:
      return left != right;
    case CCheck::less:
      return left < right;
    case CCheck::lessOrEqual:
      return left <= right;
    case CCheck::greaterOrEqual:
      return left >= right;
    case CCheck::greater:
      return left > right;
    default:
      return false;
  }
}

int readOperatorDigit(const HString& text, int& position) {
  const int value = readDecimal(text, position, 1);
  position += 1;
  return value;
}

HString evaluated(const CDataStringExpressionList* expression, DRelatedDataList& relatedData) {
  HString value;
  HString unused;
  if (expression) expression->evaluate(value, unused, relatedData);
  return value;
}

// The leading digits of value, an optional sign before them; 0 without digits. Saturates rather
// than overflows.
int leadingNumber(const HString& value) {
  std::string_view s = value.view();
  std::size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
  long long n = 0;
  for (; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i)
    if (n < 1000000000LL) n = n * 10 + (s[i] - '0');
  if (n > 1000000000LL) n = 1000000000LL;
  return static_cast<int>(negative ? -n : n);
}

HString queryFailure(int returnCode, const KytAPIFieldReference& reference) {
  return getErrorMessage(
      "kytmp", kytmp::messageAccessFailed,
      {HString(returnCode), reference.name(), HString(reference.dataArea()), reference.subfield()});
}

// The reference that designates the imbedded message holding the data as an item of the message
// around it; with no message levels it designates the outermost message (position 0).
KytAPIFieldReference messageItemReference(const KytAPIFieldReference& reference) {
  KytAPIFieldReference item;
  item.setName("message");
  item.setSubfield("0");
  const KytAPIFieldReference::MessageLevelList& levels = reference.messageLevel();
  if (levels.isEmpty()) return item;
  for (std::size_t i = 1; i < levels.numberOfElements(); ++i)
    item.messageLevel().add(levels.elementAtPosition(i));
  const KytAPIFieldReference::MessageLevel& last = levels.lastElement();
  item.setPosition(last.position());
  item.RSLevel() = last.RSLevel();
  return item;
}

// The texts naming a sequence and a repeatable sequence, from the message's definition.
HString sequenceText(const CheckContext& context, const KytAPIFieldReference& reference) {
  bool overridden = false;
  return definitionStretchText(context, reference, "sequence", reference.position(), overridden);
}

HString repeatableSequenceText(const CheckContext& context, const KytAPIFieldReference& reference,
                               int number) {
  bool overridden = false;
  HString text = definitionStretchText(context, reference, "rs", number, overridden);
  return HString(overridden ? "Sequence " : "Repeatable Sequence ") + text;
}

} // namespace

// --- Present ---

int CCheckPresent::extractData(HString& text, int& position, HString& errorText,
                               DClientRules& rules) {
  if (!skipRecordCode<CCheckPresent>(text, position)) return 0;
  if (!CCheck::extractData(text, position, errorText, rules)) return 0;
  absence_.set(getBoolean(text, position));
  return 1;
}

int CCheckPresent::check(const HString& data, const HString& networkText, int& position,
                         DRelatedDataList& relatedData, int direction,
                         const KytAPIFieldReference& reference, const CheckContext& context,
                         HString& errorText, DResultList& results) const {
  KytAPIFieldReference toRead(reference);
  bool absent = false;
  const int prepared =
      prepareCheck({data, networkText, position, relatedData, direction, context, errorText},
                   toRead, results, absent);
  if (prepared != checkHolds) return prepared;
  if (absent) {
    KytAPIFieldReference outside;
    outside.setName("message");
    if (absenceFlag()) {
      record(results, 1, HString(), std::move(outside));
      return checkHolds;
    }
    record(results, 0, failure(kytmp::messageAbsent), std::move(outside));
    return checkFails;
  }
  KytAPIMessageManipulationReport report;
  int returnCode = 0;
  if (!context.access.query(context.message, toRead, returnCode, report)) {
    errorText = queryFailure(returnCode, toRead);
    return checkError;
  }
  bool exists = false;
  int mustBePresent = 0;
  int mustBeAbsent = 0;
  std::vector<HString> inserts;
  KytAPIFieldReference holdingReference = toRead;
  switch (conditionSource()) {
    case messagePresent: {
      exists = report.messagePresent() != 0;
      mustBePresent = kytmp::messageAbsent;
      mustBeAbsent = kytmp::messagePresentNotAllowed;
      holdingReference = messageItemReference(toRead);
      inserts = {toRead.messageLevel().isEmpty()
                     ? HString()
                     : definitionImbeddedMessageText(context, holdingReference)};
      break;
    }
    case sequencePresent:
      exists = report.sequencePresent() != 0;
      mustBePresent = kytmp::sequenceAbsent;
      mustBeAbsent = kytmp::sequencePresentNotAllowed;
      inserts = {sequenceText(context, toRead)};
      break;
    case fieldPresent:
      exists = report.fieldPresent() != 0;
      mustBePresent = kytmp::fieldAbsent;
      mustBeAbsent = kytmp::fieldPresentNotAllowed;
      inserts = {toRead.name()};
      break;
    case dataAreaPresent:
      exists = report.dataAreaPresent() != 0;
      mustBePresent = kytmp::dataAreaAbsent;
      mustBeAbsent = kytmp::dataAreaPresentNotAllowed;
      inserts = {toRead.name(), HString(toRead.dataArea())};
      break;
    default:
      exists = report.subfieldPresent() != 0;
      mustBePresent = kytmp::subfieldAbsent;
      mustBeAbsent = kytmp::subfieldPresentNotAllowed;
      inserts = {toRead.name(), HString(toRead.dataArea()), toRead.subfield()};
      break;
  }
  if (exists != (absenceFlag() != 0)) {
    record(results, 1, HString(), std::move(holdingReference));
    return checkHolds;
  }
  record(results, 0, failure(exists ? mustBeAbsent : mustBePresent, inserts), std::move(toRead));
  return checkFails;
}

// --- FieldPresentInNumberOfOccurrences ---

int CCheckFieldPresentInNumberOfOccurrences::extractData(HString& text, int& position,
                                                         HString& errorText, DClientRules& rules) {
  if (!skipRecordCode<CCheckFieldPresentInNumberOfOccurrences>(text, position)) return 0;
  if (!CCheck::extractData(text, position, errorText, rules)) return 0;
  operator_.set(readOperatorDigit(text, position));
  getLLString(text, position); // the expected number's text, for the table's readers only
  CDataStringExpressionList* expression = nullptr;
  const int read = extractSharedRule(expression, text, position, errorText, rules);
  setLiteralExpression(expression);
  return read;
}

int CCheckFieldPresentInNumberOfOccurrences::check(const HString& data, const HString& networkText,
                                                   int& position, DRelatedDataList& relatedData,
                                                   int direction,
                                                   const KytAPIFieldReference& reference,
                                                   const CheckContext& context, HString& errorText,
                                                   DResultList& results) const {
  const int perform = performTest(
      {data, networkText, position, relatedData, direction, context, errorText}, reference);
  if (perform != checkHolds) {
    record(results, 0, HString(), reference);
    return perform;
  }
  const HString value = evaluated(literalExpression(), relatedData);
  if (value.isEmpty()) {
    record(results, 1, HString(), reference);
    return checkHolds;
  }
  const int expected = leadingNumber(value);
  KytAPIFieldReference toRead(reference);
  int absent = 0;
  if (!getReferenceToRead(context, relatedData, toRead, errorText, absent)) {
    if (!absent) return checkError;
    record(results, 1, HString(), std::move(toRead));
    return checkHolds;
  }
  HSequence<int> rsNumbers;
  context.access.getRSNumbers(context.message, toRead, rsNumbers);
  int count = 0;
  // With every enclosing occurrence fixed (or none to walk) the field's own presence is the count.
  if (toRead.RSLevel().numberOfElements() >= rsNumbers.numberOfElements()) {
    KytAPIMessageManipulationReport report;
    int returnCode = 0;
    if (!context.access.query(context.message, toRead, returnCode, report)) {
      errorText = queryFailure(returnCode, toRead);
      return checkError;
    }
    count = report.fieldPresent() ? 1 : 0;
  } else if (!checkNextLevel(context, errorText, toRead, rsNumbers, count)) {
    return checkError;
  }
  while (toRead.RSLevel().numberOfElements() < rsNumbers.numberOfElements())
    toRead.RSLevel().add(1);
  if (relates(count, expected, occurrenceOperator())) {
    record(results, 1, HString(), std::move(toRead));
    return checkHolds;
  }
  record(results, 0,
         failure(kytmp::fieldOccurrences,
                 {toRead.name(), operatorText(occurrenceOperator()), HString(expected)}),
         std::move(toRead));
  return checkFails;
}

int CCheckFieldPresentInNumberOfOccurrences::checkNextLevel(const CheckContext& context,
                                                            HString& errorText,
                                                            KytAPIFieldReference& reference,
                                                            const HSequence<int>& rsNumbers,
                                                            int& count) const {
  const std::size_t depth = reference.RSLevel().numberOfElements();
  KytAPIFieldReference sequence;
  sequence.setName("rs");
  sequence.setPosition(rsNumbers.elementAtPosition(depth + 1));
  sequence.RSLevel() = reference.RSLevel();
  sequence.messageLevel() = reference.messageLevel();
  sequence.setSubfield("0");
  KytAPIMessageManipulationReport report;
  int returnCode = 0;
  if (!context.access.query(context.message, sequence, returnCode, report)) {
    errorText =
        getErrorMessage("kytmp", kytmp::messageAccessFailed, {HString(returnCode), "rs", "0", "0"});
    return 0;
  }
  const int occurrences = report.numberOfOccurrences();
  for (int i = 1; i <= occurrences; ++i) {
    reference.RSLevel().add(i);
    int done = 1;
    if (reference.RSLevel().numberOfElements() == rsNumbers.numberOfElements()) {
      KytAPIMessageManipulationReport field;
      if (!context.access.query(context.message, reference, returnCode, field)) {
        errorText = queryFailure(returnCode, reference);
        done = 0;
      } else if (field.fieldPresent()) {
        ++count;
      }
    } else {
      done = checkNextLevel(context, errorText, reference, rsNumbers, count);
    }
    reference.RSLevel().removeLast();
    if (!done) return 0;
  }
  return 1;
}

// --- NumberOfOccurrences ---

int CCheckNumberOfOccurrences::extractData(HString& text, int& position, HString& errorText,
                                           DClientRules& rules) {
  if (!skipRecordCode<CCheckNumberOfOccurrences>(text, position)) return 0;
  if (!CCheck::extractData(text, position, errorText, rules)) return 0;
  operator_.set(readOperatorDigit(text, position));
  getLLString(text, position); // the expected number's text, for the table's readers only
  CDataStringExpressionList* expression = nullptr;
  const int read = extractSharedRule(expression, text, position, errorText, rules);
  setLiteralExpression(expression);
  return read;
}

int CCheckNumberOfOccurrences::check(const HString& data, const HString& networkText, int& position,
                                     DRelatedDataList& relatedData, int direction,
                                     const KytAPIFieldReference& reference,
                                     const CheckContext& context, HString& errorText,
                                     DResultList& results) const {
  KytAPIFieldReference toRead(reference);
  bool absent = false;
  const int prepared =
      prepareCheck({data, networkText, position, relatedData, direction, context, errorText},
                   toRead, results, absent);
  if (prepared != checkHolds) return prepared;
  if (absent) {
    record(results, 1, HString(), std::move(toRead));
    return checkHolds;
  }
  const bool namesSequence = toRead.name() == "rs";
  HSequence<int> rsNumbers;
  context.access.getRSNumbers(context.message, toRead, rsNumbers);
  // A count is of the occurrences inside one occurrence of every enclosing sequence; the
  // reference names those, never one of the counted sequence itself.
  if (namesSequence && toRead.RSLevel().numberOfElements() < rsNumbers.numberOfElements()) {
    errorText = getErrorMessage("kytmp", kytmp::sequenceWithoutLevels, {toRead.name()});
    return checkError;
  }
  KytAPIMessageManipulationReport report;
  int returnCode = 0;
  if (!context.access.query(context.message, toRead, returnCode, report)) {
    errorText = queryFailure(returnCode, toRead);
    return checkError;
  }
  const HString value = evaluated(literalExpression(), relatedData);
  if (value.isEmpty() || !value.isDigits()) {
    record(results, 1, HString(), std::move(toRead));
    return checkHolds;
  }
  const int expected = leadingNumber(value);
  if (relates(report.numberOfOccurrences(), expected, comparisonOperator())) {
    record(results, 1, HString(), std::move(toRead));
    return checkHolds;
  }
  int number = 0;
  if (namesSequence)
    number = toRead.position();
  else if (!rsNumbers.isEmpty())
    number = rsNumbers.lastElement();
  // An item in no repeatable sequence has none to name.
  const HString sequence = number > 0 ? repeatableSequenceText(context, toRead, number) : HString();
  KytAPIFieldReference at = toRead;
  if (namesSequence) {
    while (at.RSLevel().numberOfElements() > rsNumbers.numberOfElements())
      at.RSLevel().removeLast();
    at.RSLevel().add(1);
  }
  record(results, 0,
         failure(kytmp::occurrenceCount,
                 {sequence, operatorText(comparisonOperator()), HString(expected)}),
         std::move(at));
  return checkFails;
}

// --- SubfieldComparison ---

int CCheckSubfieldComparison::extractData(HString& text, int& position, HString& errorText,
                                          DClientRules& rules) {
  if (!skipRecordCode<CCheckSubfieldComparison>(text, position)) return 0;
  if (!CCheck::extractData(text, position, errorText, rules)) return 0;
  CCheckList* list = nullptr;
  const int read = extractSharedRule(list, text, position, errorText, rules);
  setSubfieldList(list);
  if (!read) return 0;
  comparisonType_.set(getInteger(text, position));
  operator_.set(getInteger(text, position));
  return 1;
}

int CCheckSubfieldComparison::check(const HString&, const HString&, int&, DRelatedDataList&, int,
                                    const KytAPIFieldReference& reference,
                                    const CheckContext& context, HString& errorText,
                                    DResultList& results) const {
  HSequence<HString> values;
  KytAPIFieldReferenceList references;
  if (const CCheckList* list = subfieldList())
    if (!list->getSubfieldListData(values, references, reference, context, errorText))
      return checkError;
  const std::size_t m = values.numberOfElements();
  auto holds = [&](std::size_t i, std::size_t j) {
    return compare(1, values.elementAtPosition(i), 1, values.elementAtPosition(j),
                   comparisonOperator(), comparisonType()) != 0;
  };
  auto fail = [&](std::size_t j) {
    record(results, 0, failure(kytmp::subfieldsCompare),
           std::move(references.elementAtPosition(j)));
    return checkFails;
  };
  if (comparisonOperator() == notEqual) {
    for (std::size_t i = 1; i < m; ++i)
      for (std::size_t j = i + 1; j <= m; ++j)
        if (!holds(i, j)) return fail(j);
  } else {
    for (std::size_t k = 1; k < m; ++k)
      if (!holds(k, k + 1)) return fail(k + 1);
  }
  if (m == 0) {
    record(results, 1, HString(), reference);
    return checkHolds;
  }
  record(results, 1, HString(), std::move(references.elementAtPosition(1)));
  return checkHolds;
}
