// Reading and evaluating the elements of a condition. Identical elements of one load are
// shared: each is registered under its shared rule key before its own record is read.
#include <kytprim/Buffer.h>
#include <kytprim/ClientRules.h>
#include <kytprim/DResult.h>
#include <kytprim/ExpressionElement.h>
#include <kytprim/RuleText.h>

#include <array>
#include <string_view>

namespace {

// Reads condition elements and evaluates them on a stack of integers. Each pointer record holds a
// length and then a rule text whose first three characters choose the element type; the pointer
// keeps that choice as a tag and links to a shared or new element. Evaluation follows the tag: an
// id pushes the value of its result, and an operator replaces its operands with one value.
// Operands must therefore come before their operator.
const HString sharedKind("IdExpression");

// Record codes by tag.
constexpr std::array<std::string_view, 4> elementCodes = {"111", "112", "113", "114"};

int tagOfCode(const HString& code) {
  // The tag is the index in elementCodes, so the order of that array must match the values of
  // CExpressionTag: "113" gives 2.
  for (std::size_t tag = 0; tag < elementCodes.size(); ++tag)
    if (code.view() == elementCodes[tag]) return static_cast<int>(tag);
  return -1;
}

// An operator's record is its code alone.
int skipCode(const HString& text, int& position, CExpressionTag tag) {
  // On a mismatch the position stays unchanged.
  if (fieldCharacters(text, position, 3).view() != elementCodes[tag]) return 0;
  position += 3;
  return 1;
}

// A new element is registered before it reads its record, so that a later identical element of
// this load links to it.
template <class Element>
int readNewElement(CExpressionPointer& pointer, const HString& ruleText, HString& text, int& position,
                   HString& error, DClientRules& rules) {
  auto* element = new Element;
  rules.setAddress(sharedKind, ruleText, element, HString());
  // The pointer is linked before the record is read, so it refers to the element even when the
  // read returns 0.
  pointer.setExpression(element);
  return element->extractData(text, position, error, rules);
}

} // namespace

int CExpressionAnd::extractData(HString& text, int& position, HString&, DClientRules&) {
  return skipCode(text, position, expressionAndTag);
}

int CExpressionOr::extractData(HString& text, int& position, HString&, DClientRules&) {
  return skipCode(text, position, expressionOrTag);
}

int CExpressionNot::extractData(HString& text, int& position, HString&, DClientRules&) {
  return skipCode(text, position, expressionNotTag);
}

int CExpressionId::extractData(HString& text, int& position, HString&, DClientRules& rules) {
  if (!skipCode(text, position, expressionIdTag)) return 0;
  setIdPointer(rules.extractString(text, position));
  return 1;
}

// Takes two values and leaves one, so both operands must already be on the stack. The elements A,
// B, And with A = 1 and B = 0 leave 0.
void CExpressionAnd::evaluate(HStack<int>& stack, const DResultList&, HString&) const {
  int a = stack.pop();
  int b = stack.pop();
  stack.push(b & a);
}

void CExpressionOr::evaluate(HStack<int>& stack, const DResultList&, HString&) const {
  int a = stack.pop();
  int b = stack.pop();
  stack.push(b | a);
}

void CExpressionNot::evaluate(HStack<int>& stack, const DResultList&, HString&) const {
  // Any value other than 0 counts as true, so the result is 0 or 1 whatever was pushed.
  stack.push(stack.pop() == 0 ? 1 : 0);
}

void CExpressionId::evaluate(HStack<int>& stack, const DResultList& results, HString& text) const {
  // An id without a result raises the list's missing-key error instead of counting as false.
  const DResult& result = results.elementWithKey(id());
  stack.push(result.value());
  // The first id with value 0 and a text supplies the message; later ones do not replace it. This
  // looks at the id alone, so the text is also set when a Not turns that 0 into 1.
  if (result.value() == 0 && text.length() == 0) text = result.text();
}

HString CExpressionId::id() const {
  const CBuffer* buffer = idPointer();
  return buffer ? HString(*buffer) : HString();
}

const CBuffer* CExpressionId::idPointer() const { return static_cast<const CBuffer*>(id_.get(this)); }

int CExpressionPointer::extractData(HString& text, int& position, HString& error, DClientRules& rules) {
  // The code is looked at ahead of the five length digits without moving: in "00003111" it is
  // "111", which gives tag 0.
  int tag = tagOfCode(fieldCharacters(text, position + 5, 3));
  if (tag < 0) return 0;
  // The tag is set before the lookup because a shared element needs it too: evaluation picks the
  // type by this tag.
  tag_.set(tag);
  if (void* shared = rules.address(sharedKind, text, position, HString())) {
    setExpression(shared);
    return 1;
  }
  // The position now stands at the element's code, which its own extractData() checks and steps
  // over.
  HString ruleText = takeSharedRuleText(text, position);
  switch (tag) {
  case expressionAndTag:
    return readNewElement<CExpressionAnd>(*this, ruleText, text, position, error, rules);
  case expressionIdTag:
    return readNewElement<CExpressionId>(*this, ruleText, text, position, error, rules);
  case expressionNotTag:
    return readNewElement<CExpressionNot>(*this, ruleText, text, position, error, rules);
  // Unknown codes were turned away above, so only the Or tag arrives here.
  default:
    return readNewElement<CExpressionOr>(*this, ruleText, text, position, error, rules);
  }
}

void CExpressionPointer::evaluate(HStack<int>& stack, const DResultList& results, HString& text) const {
  switch (tag()) {
  case expressionAndTag:
    if (const CExpressionAnd* e = expressionAnd()) e->evaluate(stack, results, text);
    return;
  case expressionIdTag:
    if (const CExpressionId* e = expressionId()) e->evaluate(stack, results, text);
    return;
  case expressionNotTag:
    if (const CExpressionNot* e = expressionNot()) e->evaluate(stack, results, text);
    return;
  case expressionOrTag:
    if (const CExpressionOr* e = expressionOr()) e->evaluate(stack, results, text);
    return;
  // With an unknown tag, as with a missing element, nothing is pushed.
  default:
    return;
  }
}
