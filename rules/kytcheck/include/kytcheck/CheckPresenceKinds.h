// The check kinds that test whether data exists and how often, rather than what it holds:
// presence (record "130"), field present in a number of occurrences ("138"), the occurrence count
// ("135") and the comparison of a list of subfield values ("137").
#pragma once

#include <kytcheck/Check.h>

class CDataStringExpressionList;
class KytAPIMessageManipulationReport;

#define KYT_CHECK_KIND_CALLS                                                                     \
  int extractData(HString& text, int& position, HString& errorText, DClientRules& rules);        \
  int check(const HString& data, const HString& networkText, int& position,                      \
            DRelatedDataList& relatedData, int direction, const KytAPIFieldReference& reference, \
            const CheckContext& context, HString& errorText, DResultList& results) const

// Holds when the message, sequence, field, data area or subfield the condition source names
// exists, or with the absence flag when it does not.
class KYT_EXPORT CCheckPresent : public CCheck {
public:
  static constexpr RecordCode recordCode{"130"};
  KYT_CHECK_KIND_CALLS;

  int absenceFlag() const { return absence_.get(); }

  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const { return std::tuple_cat(CCheck::arenaMembers(), std::tie(absence_)); }

private:
  ArenaSigned absence_;
};

// Counts the innermost occurrences of the repeatable sequences around a field in which the field
// exists and compares the count with the number the literal expression gives.
class KYT_EXPORT CCheckFieldPresentInNumberOfOccurrences : public CCheck {
public:
  static constexpr RecordCode recordCode{"138"};
  KYT_CHECK_KIND_CALLS;
  // One level of the walk over the occurrences; reference's levels are its stack. 1, or 0 with
  // errorText set when the message cannot be queried.
  int checkNextLevel(const CheckContext& context, HString& errorText,
                     KytAPIFieldReference& reference, const HSequence<int>& rsNumbers,
                     int& count) const;

  int occurrenceOperator() const { return operator_.get(); }
  const CDataStringExpressionList* literalExpression() const {
    return literalExpression_.get(this);
  }
  void setLiteralExpression(const CDataStringExpressionList* list) {
    literalExpression_.set(this, list);
  }

  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const {
    return std::tuple_cat(CCheck::arenaMembers(), std::tie(operator_, literalExpression_));
  }

private:
  ArenaSigned operator_;
  ArenaRef<const CDataStringExpressionList> literalExpression_;
};

// Compares the number of occurrences of the item read (typically a repeatable sequence) with the
// number the literal expression gives.
class KYT_EXPORT CCheckNumberOfOccurrences : public CCheck {
public:
  static constexpr RecordCode recordCode{"135"};
  KYT_CHECK_KIND_CALLS;

  int comparisonOperator() const { return operator_.get(); }
  const CDataStringExpressionList* literalExpression() const {
    return literalExpression_.get(this);
  }
  void setLiteralExpression(const CDataStringExpressionList* list) {
    literalExpression_.set(this, list);
  }

  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const {
    return std::tuple_cat(CCheck::arenaMembers(), std::tie(operator_, literalExpression_));
  }

private:
  ArenaSigned operator_;
  ArenaRef<const CDataStringExpressionList> literalExpression_;
};

// Each value of the subfield list relates to the next by the operator; for "not equal" no two
// values are equal. It has no perform-only-when test.
class KYT_EXPORT CCheckSubfieldComparison : public CCheck {
public:
  static constexpr RecordCode recordCode{"137"};
  KYT_CHECK_KIND_CALLS;

  const CCheckList* subfieldList() const { return subfieldList_.get(this); }
  void setSubfieldList(const CCheckList* list) { subfieldList_.set(this, list); }
  int comparisonType() const { return comparisonType_.get(); }
  int comparisonOperator() const { return operator_.get(); }

  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const {
    return std::tuple_cat(CCheck::arenaMembers(),
                          std::tie(subfieldList_, comparisonType_, operator_));
  }

private:
  ArenaRef<const CCheckList> subfieldList_;
  ArenaSigned comparisonType_;
  ArenaSigned operator_;
};

#undef KYT_CHECK_KIND_CALLS

static_assert(sizeof(CCheckPresent) == sizeof(CCheck) + 4 && alignof(CCheckPresent) == 1);
static_assert(sizeof(CCheckFieldPresentInNumberOfOccurrences) == sizeof(CCheck) + 8 &&
              alignof(CCheckFieldPresentInNumberOfOccurrences) == 1);
static_assert(sizeof(CCheckNumberOfOccurrences) == sizeof(CCheck) + 8 &&
              alignof(CCheckNumberOfOccurrences) == 1);
static_assert(sizeof(CCheckSubfieldComparison) == sizeof(CCheck) + 12 &&
              alignof(CCheckSubfieldComparison) == 1);
