// The check kinds that test the size or the bounds of a value: the length check (record "126"),
// the range check (record "134"), the empty check (record "133") and the true check (record
// "140"), which tests nothing and records the reference it names.
#pragma once

#include <kytcheck/Check.h>

class KYT_EXPORT CCheckLength : public CCheck {
public:
  static constexpr RecordCode recordCode{"126"};

  int extractData(HString& text, int& position, HString& errorText, DClientRules& rules);
  int check(const HString& data, const HString& networkText, int& position,
            DRelatedDataList& relatedData, int direction, const KytAPIFieldReference& reference,
            const CheckContext& context, HString& errorText, DResultList& results) const;

  int hasFixedLengths() const { return hasFixedLengths_.get(); }
  const CIntegerList* fixedLengths() const { return fixedLengths_.get(this); }
  void setFixedLengths(const CIntegerList* list) { fixedLengths_.set(this, list); }
  int minimumLength() const { return minimumLength_.get(); }
  int maximumLength() const { return maximumLength_.get(); }

  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const {
    return std::tuple_cat(CCheck::arenaMembers(), std::tie(hasFixedLengths_, fixedLengths_,
                                                           minimumLength_, maximumLength_));
  }

private:
  // What the check needs of a value read from the network text.
  std::size_t neededForLength() const;
  ArenaSigned hasFixedLengths_;
  ArenaRef<const CIntegerList> fixedLengths_;
  ArenaSigned minimumLength_;
  ArenaSigned maximumLength_;
};

class KYT_EXPORT CCheckRange : public CCheck {
public:
  static constexpr RecordCode recordCode{"134"};

  enum RangeType : int { stringRange = 0, hexadecimalRange = 1, decimalRange = 2 };

  int extractData(HString& text, int& position, HString& errorText, DClientRules& rules);
  int check(const HString& data, const HString& networkText, int& position,
            DRelatedDataList& relatedData, int direction, const KytAPIFieldReference& reference,
            const CheckContext& context, HString& errorText, DResultList& results) const;
  // 1 when value lies between the bounds, both included, as the range type reads them.
  int isInRange(const HString& value) const;

  int rangeType() const { return rangeType_.get(); }
  HString minimum() const { return minimum_.text(this); }
  HString maximum() const { return maximum_.text(this); }
  const CBuffer* minimumPointer() const { return minimum_.get(this); }
  void setMinimumPointer(const CBuffer* s) { minimum_.set(this, s); }
  const CBuffer* maximumPointer() const { return maximum_.get(this); }
  void setMaximumPointer(const CBuffer* s) { maximum_.set(this, s); }

  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const {
    return std::tuple_cat(CCheck::arenaMembers(), std::tie(rangeType_, minimum_, maximum_));
  }

private:
  ArenaSigned rangeType_;
  ArenaText minimum_;
  ArenaText maximum_;
};

class KYT_EXPORT CCheckEmpty : public CCheck {
public:
  static constexpr RecordCode recordCode{"133"};

  int extractData(HString& text, int& position, HString& errorText, DClientRules& rules);
  // Comparison operator 0: the value must be empty; any other: it must not be.
  int check(const HString& data, const HString& networkText, int& position,
            DRelatedDataList& relatedData, int direction, const KytAPIFieldReference& reference,
            const CheckContext& context, HString& errorText, DResultList& results) const;
};

class KYT_EXPORT CCheckTrue : public CCheck {
public:
  static constexpr RecordCode recordCode{"140"};

  int extractData(HString& text, int& position, HString& errorText, DClientRules& rules);
  int check(const HString& data, const HString& networkText, int& position,
            DRelatedDataList& relatedData, int direction, const KytAPIFieldReference& reference,
            const CheckContext& context, HString& errorText, DResultList& results) const;
};

static_assert(sizeof(CCheckLength) == sizeof(CCheck) + 16 && alignof(CCheckLength) == 1);
static_assert(sizeof(CCheckRange) == sizeof(CCheck) + 12 && alignof(CCheckRange) == 1);
static_assert(sizeof(CCheckEmpty) == sizeof(CCheck) && alignof(CCheckEmpty) == 1);
static_assert(sizeof(CCheckTrue) == sizeof(CCheck) && alignof(CCheckTrue) == 1);
