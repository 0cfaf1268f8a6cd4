// A position expression of message determination: an integer in postfix form over numbers,
// determination results and the operators "+", "-", "*" and division.
#pragma once

#include <kytprim/ArenaList.h>
#include <kytprim/Buffer.h>
#include <kytprim/RecordKind.h>

#include <halden/HStack.h>
#include <halden/HString.h>

class DClientRules;
class DKeyStringResultList;

// One element: kind 0 a number, 1 a reference to a determination result, 2 an operator; other
// kinds do nothing.
class KYT_EXPORT CMessageDeterminationPositionExpression : public CArenaObject {
public:
  enum Kind : int { number = 0, resultReference = 1, operation = 2 };

  static constexpr RecordCode recordCode{"596"};

  // 1 read, 0 not an element record (position unchanged).
  int extractData(HString& text, int& position, HString& error, DClientRules& rules);
  // 1 done, 0 failed with error set. An operator short of values raises HEmptyException.
  int evaluate(HStack<int>& stack, HString& error, const HString& description,
               DKeyStringResultList& results) const;

  int kind() const { return kind_.get(); }
  const CBuffer* stringPointer() const { return string_.get(this); }
  void setStringPointer(const CBuffer* string) { string_.set(this, string); }
  HString string() const { return string_.text(this); }

  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const { return std::tie(kind_, string_); }

private:
  ArenaSigned kind_;
  ArenaText string_;
};

// extractData: 1 read, 0 not an expression record (position unchanged) or an element failed.
// The list must be the last allocation before the call, so that its elements follow its count.
class KYT_EXPORT CMessageDeterminationPositionExpressionList
    : public CRecordList<CMessageDeterminationPositionExpressionList,
                         CMessageDeterminationPositionExpression> {
public:
  static constexpr RecordCode recordCode{"597"};

  CMessageDeterminationPositionExpressionList() { init(); }
  // 1 value set to the bottom value of the stack, 0 an element failed (error set, value
  // unchanged). An empty expression raises HEmptyException.
  int evaluate(int& value, HString& error, const HString& description,
               DKeyStringResultList& results) const;
  void init() {}
};

static_assert(sizeof(CMessageDeterminationPositionExpression) == 8);
static_assert(sizeof(CMessageDeterminationPositionExpressionList) == 4);

// The decimal value of a text as a 32-bit strtol with base 10 gives it: leading white space and
// a sign accepted, reading stops at the first non-digit, 0 without digits, clamped to 32 bits.
KYT_EXPORT int decimalValue(const HString& text);
