// The sum check (record "136"): the total the check reads relates as the comparison operator
// says to the signed sum of the summands a list of plain checks reads.
#pragma once

#include <kytcheck/Check.h>

class KYT_EXPORT CCheckSumOf : public CCheck {
public:
  static constexpr RecordCode recordCode{"136"};

  int extractData(HString& text, int& position, HString& errorText, DClientRules& rules);
  // A summand that is no number of the sum's type makes the check hold without comparing.
  int check(const HString& data, const HString& networkText, int& position,
            DRelatedDataList& relatedData, int direction, const KytAPIFieldReference& reference,
            const CheckContext& context, HString& errorText, DResultList& results) const;

  const CCheckList* subfieldList() const { return subfieldList_.get(this); }
  void setSubfieldList(const CCheckList* list) { subfieldList_.set(this, list); }
  int sumValueType() const { return sumValueType_.get(); }
  int totalSignFlag() const { return totalSignFlag_.get(); }
  HString signSubfield() const { return signSubfield_.text(this); }
  const CBuffer* signSubfieldPointer() const { return signSubfield_.get(this); }
  void setSignSubfieldPointer(const CBuffer* s) { signSubfield_.set(this, s); }
  HString signNegativeSign() const { return signNegativeSign_.text(this); }
  const CBuffer* signNegativeSignPointer() const { return signNegativeSign_.get(this); }
  void setSignNegativeSignPointer(const CBuffer* s) { signNegativeSign_.set(this, s); }

  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const {
    return std::tuple_cat(
        CCheck::arenaMembers(),
        std::tie(subfieldList_, sumValueType_, totalSignFlag_, signSubfield_, signNegativeSign_));
  }

private:
  ArenaRef<const CCheckList> subfieldList_;
  ArenaSigned sumValueType_;
  ArenaSigned totalSignFlag_;
  ArenaText signSubfield_;
  ArenaText signNegativeSign_;
};

static_assert(sizeof(CCheckSumOf) == sizeof(CCheck) + 20 && alignof(CCheckSumOf) == 1);
