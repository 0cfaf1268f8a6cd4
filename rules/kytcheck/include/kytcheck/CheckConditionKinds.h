// The check kinds that compare with a literal, read the environment or the run's circumstances,
// or hand the value to a subfield check rule: literal (record "127"), environment variable
// ("142"), platform ("143"), field position ("144"), mapping direction ("128") and user ("132").
#pragma once

#include <kytcheck/Check.h>

class CDataStringExpressionList;

#define KYT_CHECK_KIND_CALLS                                                                     \
  int extractData(HString& text, int& position, HString& errorText, DClientRules& rules);        \
  int check(const HString& data, const HString& networkText, int& position,                      \
            DRelatedDataList& relatedData, int direction, const KytAPIFieldReference& reference, \
            const CheckContext& context, HString& errorText, DResultList& results) const

class KYT_EXPORT CCheckLiteral : public CCheck {
public:
  static constexpr RecordCode recordCode{"127"};
  KYT_CHECK_KIND_CALLS;

  int comparisonType() const { return comparisonType_.get(); }
  const CDataStringExpressionList* literalExpression() const {
    return literalExpression_.get(this);
  }
  void setLiteralExpression(const CDataStringExpressionList* list) {
    literalExpression_.set(this, list);
  }

  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const {
    return std::tuple_cat(CCheck::arenaMembers(), std::tie(comparisonType_, literalExpression_));
  }

private:
  ArenaSigned comparisonType_;
  ArenaRef<const CDataStringExpressionList> literalExpression_;
};

// The variable is read anew on every call. Its name is looked up as the table spells it and,
// when that is not set, upper-cased; name and values are compared upper-cased.
class KYT_EXPORT CCheckEnvironmentVariable : public CCheck {
public:
  static constexpr RecordCode recordCode{"142"};
  KYT_CHECK_KIND_CALLS;

  HString environmentVariable() const { return environmentVariable_.text(this); }
  HString environmentData() const { return environmentData_.text(this); }
  const CBuffer* environmentVariablePointer() const { return environmentVariable_.get(this); }
  void setEnvironmentVariablePointer(const CBuffer* s) { environmentVariable_.set(this, s); }
  const CBuffer* environmentDataPointer() const { return environmentData_.get(this); }
  void setEnvironmentDataPointer(const CBuffer* s) { environmentData_.set(this, s); }

  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const {
    return std::tuple_cat(CCheck::arenaMembers(), std::tie(environmentVariable_, environmentData_));
  }

private:
  ArenaText environmentVariable_;
  ArenaText environmentData_;
};

class KYT_EXPORT CCheckPlatform : public CCheck {
public:
  static constexpr RecordCode recordCode{"143"};
  KYT_CHECK_KIND_CALLS;

  int thisPlatform() const { return thisPlatform_.get(); }

  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const {
    return std::tuple_cat(CCheck::arenaMembers(), std::tie(thisPlatform_));
  }

private:
  ArenaSigned thisPlatform_;
};

// Holds when the caller's reference has the position of the record.
class KYT_EXPORT CCheckFieldPosition : public CCheck {
public:
  static constexpr RecordCode recordCode{"144"};
  KYT_CHECK_KIND_CALLS;

  int fieldPosition() const { return fieldPosition_.get(); }

  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const {
    return std::tuple_cat(CCheck::arenaMembers(), std::tie(fieldPosition_));
  }

private:
  ArenaSigned fieldPosition_;
};

// toNetwork 1 holds outside the mapping from network text, 0 only inside it.
class KYT_EXPORT CCheckMappingDirection : public CCheck {
public:
  static constexpr RecordCode recordCode{"128"};
  KYT_CHECK_KIND_CALLS;

  int toNetwork() const { return toNetwork_.get(); }

  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const { return std::tuple_cat(CCheck::arenaMembers(), std::tie(toNetwork_)); }

private:
  ArenaSigned toNetwork_;
};

// Also notes its rule in the load's exit report, once.
class KYT_EXPORT CCheckUser : public CCheck {
public:
  static constexpr RecordCode recordCode{"132"};
  KYT_CHECK_KIND_CALLS;

  int exitNumber() const { return exitNumber_.get(); }
  HString exitControlData() const { return exitControlData_.text(this); }
  const CBuffer* exitControlDataPointer() const { return exitControlData_.get(this); }
  void setExitControlDataPointer(const CBuffer* s) { exitControlData_.set(this, s); }

  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const {
    return std::tuple_cat(CCheck::arenaMembers(), std::tie(exitNumber_, exitControlData_));
  }

private:
  ArenaSigned exitNumber_;
  ArenaText exitControlData_;
};

#undef KYT_CHECK_KIND_CALLS

static_assert(sizeof(CCheckLiteral) == sizeof(CCheck) + 8 && alignof(CCheckLiteral) == 1);
static_assert(sizeof(CCheckEnvironmentVariable) == sizeof(CCheck) + 8 &&
              alignof(CCheckEnvironmentVariable) == 1);
static_assert(sizeof(CCheckPlatform) == sizeof(CCheck) + 4 && alignof(CCheckPlatform) == 1);
static_assert(sizeof(CCheckFieldPosition) == sizeof(CCheck) + 4 &&
              alignof(CCheckFieldPosition) == 1);
static_assert(sizeof(CCheckMappingDirection) == sizeof(CCheck) + 4 &&
              alignof(CCheckMappingDirection) == 1);
static_assert(sizeof(CCheckUser) == sizeof(CCheck) + 8 && alignof(CCheckUser) == 1);
