// Reading and evaluating data string expressions.
#include <kytprim/Buffer.h>
#include <kytprim/ClientRules.h>
#include <kytprim/DataStringExpression.h>
#include <kytprim/DataStringExpressionSources.h>
#include <kytprim/ExpressionMessages.h>
#include <kytprim/Literals.h>
#include <kytprim/RuleText.h>

#include <algorithm>

namespace {

// Builds a string from parts that are either literal text or a reference to a value by key.
// Reading stores a kind and a pooled string for each part; evaluation appends each part to the
// caller's result in list order. One form of evaluation takes key string results and stops with an
// error at a reference it cannot use, while the other takes related data and passes over missing
// keys. Neither clears the result first, so a caller can put text in front.
const HString messageLibrary("kytmp");

} // namespace

int CDataStringExpression::extractData(HString& text, int& position, HString&, DClientRules& rules) {
  if (fieldCharacters(text, position, 3).view() != "594") return 0;
  position += 3;
  // The kind decides how the string is used later: 0 makes it literal text, any other value makes
  // it a key.
  kind_.set(getInteger(text, position));
  setStringPointer(rules.extractString(text, position));
  return 1;
}

int CDataStringExpression::evaluate(HString& result, HString& error, const HString& description,
                                    DKeyStringResultList& results) const {
  HString s = string();
  if (kind() == 0) {
    // Literals are converted at each evaluation; the stored string keeps its hexadecimal notation.
    result += convertStringContainingHexadecimalCharacters(s);
    return 1;
  }
  // Only a text can be part of a string: a Scan result is a position.
  if (!results.containsElementWithKey(s) || results.elementWithKey(s).kind() == DKeyStringResult::scanPosition) {
    error = getErrorMessage(messageLibrary, kytmp::dataStringReferenceInvalid, {description, s});
    return 0;
  }
  result += results.elementWithKey(s).text();
  return 1;
}

void CDataStringExpression::evaluate(HString& result, HString&, DRelatedDataList& relatedData) const {
  HString s = string();
  if (kind() == 0) {
    result += convertStringContainingHexadecimalCharacters(s);
    return;
  }
  // A key without related data adds nothing and sets no error.
  if (relatedData.containsElementWithKey(s)) result += relatedData.elementWithKey(s).value();
}

const CBuffer* CDataStringExpression::stringPointer() const { return static_cast<const CBuffer*>(string_.get(this)); }

HString CDataStringExpression::string() const {
  const CBuffer* buffer = stringPointer();
  return buffer ? HString(*buffer) : HString();
}

int CDataStringExpressionList::extractData(HString& text, int& position, HString& error, DClientRules& rules) {
  if (fieldCharacters(text, position, 3).view() != "595") return 0;
  position += 3;
  // A negative count holds no elements.
  int n = std::max(getInteger(text, position), 0);
  allocateElements(n);
  // Each element starts where the one before it ended, so a failed read leaves no known place to
  // go on from.
  for (int i = 1; i <= n; ++i)
    if (!elementAtPosition(i)->extractData(text, position, error, rules)) return 0;
  return 1;
}

int CDataStringExpressionList::evaluate(HString& result, HString& error, const HString& description,
                                        DKeyStringResultList& results) const {
  // When a later element fails, the parts appended by earlier ones remain in the result.
  for (int i = 1; i <= count(); ++i)
    if (!elementAtPosition(i)->evaluate(result, error, description, results)) return 0;
  return 1;
}

void CDataStringExpressionList::evaluate(HString& result, HString& error, DRelatedDataList& relatedData) const {
  for (int i = 1; i <= count(); ++i) elementAtPosition(i)->evaluate(result, error, relatedData);
}
