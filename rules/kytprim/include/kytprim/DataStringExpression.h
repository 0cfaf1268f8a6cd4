// A data string expression: a text built by concatenating literals (with hexadecimal escapes)
// and values named by reference, over determination results or over related data.
#pragma once

#include <kytprim/ArenaList.h>
#include <kytprim/Buffer.h>
#include <kytprim/RecordKind.h>

#include <halden/HString.h>

class DClientRules;
class DKeyStringResultList;
class DRelatedDataList;

// One element: kind 0 a literal, any other kind a reference by name.
class KYT_EXPORT CDataStringExpression : public CArenaObject {
public:
  static constexpr RecordCode recordCode{"594"};

  // 1 read, 0 not an element record (position unchanged).
  int extractData(HString& text, int& position, HString& error, DClientRules& rules);
  // 1 appended, 0 the reference names no result or a Scan result (error set).
  int evaluate(HString& result, HString& error, const HString& description,
               DKeyStringResultList& results) const;
  // Appends the literal or the named item's value; an absent name appends nothing.
  void evaluate(HString& result, HString& error, DRelatedDataList& relatedData) const;

  int kind() const { return kind_.get(); }
  const CBuffer* stringPointer() const { return string_.get(this); }
  void setStringPointer(const CBuffer* string) { string_.set(this, string); }
  // The literal or the name; empty when there is none.
  HString string() const { return string_.text(this); }

  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const { return std::tie(kind_, string_); }

private:
  // The literal, its "\\x" escapes decoded.
  void appendLiteral(HString& result) const;

  ArenaSigned kind_;
  ArenaText string_;
};

// extractData: 1 read, 0 not an expression record (position unchanged) or an element failed.
// The list must be the last allocation before the call, so that its elements follow its count.
class KYT_EXPORT CDataStringExpressionList
    : public CRecordList<CDataStringExpressionList, CDataStringExpression> {
public:
  static constexpr RecordCode recordCode{"595"};
  static constexpr SharedKindName sharedKind = SharedKindName::dataStringExpressionList;

  CDataStringExpressionList() { init(); }
  // Appends to result; 1 every element evaluated, 0 one failed (error set, result keeps what
  // the earlier elements appended).
  int evaluate(HString& result, HString& error, const HString& description,
               DKeyStringResultList& results) const;
  // Appends to result; error is not used.
  void evaluate(HString& result, HString& error, DRelatedDataList& relatedData) const;
  void init() {}
};

static_assert(sizeof(CDataStringExpression) == 8 && alignof(CDataStringExpression) == 1);
static_assert(sizeof(CDataStringExpressionList) == 4 && alignof(CDataStringExpressionList) == 1);
