// The elements of a condition in the rule arena: operands that name check results and the three
// operators. Arena objects have no virtual functions, so a condition holds each element through
// a tagged pointer and every operation switches on the tag.
#pragma once

#include <kytprim/ArenaField.h>
#include <kytprim/Environment.h>

#include <halden/HStack.h>
#include <halden/HString.h>

class CBuffer;
class DClientRules;
class DResultList;

// The tags, fixed by the record codes "111" to "114".
enum CExpressionTag : int { expressionAndTag = 0, expressionIdTag = 1, expressionNotTag = 2, expressionOrTag = 3 };

// Pops two values, pushes their bitwise AND. Takes one byte of its own in the arena.
class KYT_EXPORT CExpressionAnd : public CArenaObject {
public:
  int extractData(HString& text, int& position, HString& error, DClientRules& rules);
  void evaluate(HStack<int>& stack, const DResultList& results, HString& text) const;
};

// Pops two values, pushes their bitwise OR.
class KYT_EXPORT CExpressionOr : public CArenaObject {
public:
  int extractData(HString& text, int& position, HString& error, DClientRules& rules);
  void evaluate(HStack<int>& stack, const DResultList& results, HString& text) const;
};

// Pops one value, pushes 1 for 0 and 0 for anything else.
class KYT_EXPORT CExpressionNot : public CArenaObject {
public:
  int extractData(HString& text, int& position, HString& error, DClientRules& rules);
  void evaluate(HStack<int>& stack, const DResultList& results, HString& text) const;
};

// Pushes the value of the check result it names; a false result lends its text to a text that is
// still empty.
class KYT_EXPORT CExpressionId : public CArenaObject {
public:
  CExpressionId() { id_.clear(); }
  int extractData(HString& text, int& position, HString& error, DClientRules& rules);
  // Raises HNotContainsKeyException when the results hold no result of this id.
  void evaluate(HStack<int>& stack, const DResultList& results, HString& text) const;

  HString id() const;
  const CBuffer* idPointer() const;
  void setIdPointer(const CBuffer* id) { id_.set(this, id); }

private:
  ArenaReference id_;
};

// One position of a condition: the element's tag and a reference to it.
class KYT_EXPORT CExpressionPointer : public CArenaObject {
public:
  CExpressionPointer() { expression_.clear(); } // the tag is set by extractData
  // 1 read or shared with an identical element read before, 0 for a code other than "111" to
  // "114" (position and tag unchanged).
  int extractData(HString& text, int& position, HString& error, DClientRules& rules);
  // Runs the element of the tag; a tag outside 0..3 or a missing element does nothing.
  void evaluate(HStack<int>& stack, const DResultList& results, HString& text) const;

  int tag() const { return tag_.get(); }
  CExpressionAnd* expressionAnd() const { return static_cast<CExpressionAnd*>(expression_.get(this)); }
  CExpressionId* expressionId() const { return static_cast<CExpressionId*>(expression_.get(this)); }
  CExpressionNot* expressionNot() const { return static_cast<CExpressionNot*>(expression_.get(this)); }
  CExpressionOr* expressionOr() const { return static_cast<CExpressionOr*>(expression_.get(this)); }
  void setExpression(void* expression) { expression_.set(this, expression); }

private:
  ArenaSigned tag_;
  ArenaReference expression_;
};

static_assert(sizeof(CExpressionAnd) == 1 && sizeof(CExpressionOr) == 1 && sizeof(CExpressionNot) == 1);
static_assert(sizeof(CExpressionId) == 4 && alignof(CExpressionId) == 1);
static_assert(sizeof(CExpressionPointer) == 8 && alignof(CExpressionPointer) == 1);
