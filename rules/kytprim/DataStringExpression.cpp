// Reading and evaluating data string expressions.
#include <kytprim/Buffer.h>
#include <kytprim/ClientRules.h>
#include <kytprim/DataStringExpression.h>
#include <kytprim/DataStringExpressionSources.h>
#include <kytprim/ExpressionMessages.h>
#include <kytprim/Literals.h>
#include <kytprim/RuleText.h>

namespace {

// Builds a string by appending one expression after the other to result. Kind 0 contributes its
// own text; for other kinds the string is a key, and the text stored under it is appended. The key
// is looked up either in key string results, where a missing one is an error, or in related data,
// where it adds nothing.
const HString messageLibrary("kytmp");

} // namespace

int CDataStringExpression::extractData(HString& text, int& position, HString&,
                                       DClientRules& rules) {
  if (!skipRecordCode<CDataStringExpression>(text, position)) return 0;
  kind_.set(getInteger(text, position));
  setStringPointer(rules.extractString(text, position));
  return 1;
}

void CDataStringExpression::appendLiteral(HString& result) const {
  // A literal without escapes goes in straight from the image.
  const std::string_view literal = string_.view(this);
  if (literal.find("\\x") == std::string_view::npos)
    result += literal;
  else
    result += convertStringContainingHexadecimalCharacters(string());
}

// Returns 1 after appending, or 0 with error filled and nothing appended by this expression. The
// description serves only to tell the reader of the message where the reference stands.
int CDataStringExpression::evaluate(HString& result, HString& error, const HString& description,
                                    DKeyStringResultList& results) const {
  if (kind() == 0) {
    appendLiteral(result);
    return 1;
  }
  // The key is looked for first and its kind read after that, so elementWithKey is asked only for
  // a key that is there.
  HString s = string();
  // Only a text can be part of a string: a Scan result is a position.
  if (!results.containsElementWithKey(s) ||
      results.elementWithKey(s).kind() == DKeyStringResult::scanPosition) {
    error = getErrorMessage(messageLibrary, kytmp::dataStringReferenceInvalid, {description, s});
    return 0;
  }
  result += results.elementWithKey(s).text();
  return 1;
}

void CDataStringExpression::evaluate(HString& result, HString&,
                                     DRelatedDataList& relatedData) const {
  if (kind() == 0) {
    appendLiteral(result);
    return;
  }
  HString s = string();
  // A key without related data is passed over silently, so the error parameter stays unnamed.
  if (relatedData.containsElementWithKey(s)) result += relatedData.elementWithKey(s).value();
}

int CDataStringExpressionList::evaluate(HString& result, HString& error, const HString& description,
                                        DKeyStringResultList& results) const {
  // The first failure ends the list, but result keeps what was appended before: if the second of
  // three expressions fails, the text of the first is still in it.
  for (int i = 1; i <= count(); ++i)
    if (!elementAtPosition(i)->evaluate(result, error, description, results)) return 0;
  return 1;
}

void CDataStringExpressionList::evaluate(HString& result, HString& error,
                                         DRelatedDataList& relatedData) const {
  // No expression can fail here, so the whole list is evaluated.
  for (int i = 1; i <= count(); ++i) elementAtPosition(i)->evaluate(result, error, relatedData);
}
