// The option check (record "129"): the value, as a rule a field's option letter, must occur in
// the record's option list.
#pragma once

#include <kytcheck/Check.h>

class KYT_EXPORT CCheckOption : public CCheck {
public:
  static constexpr RecordCode recordCode{"129"};

  int extractData(HString& text, int& position, HString& errorText, DClientRules& rules);
  int check(const HString& data, const HString& networkText, int& position,
            DRelatedDataList& relatedData, int direction, const KytAPIFieldReference& reference,
            const CheckContext& context, HString& errorText, DResultList& results) const;

  HString optionList() const { return optionList_.text(this); }
  const CBuffer* optionListPointer() const { return optionList_.get(this); }
  void setOptionListPointer(const CBuffer* s) { optionList_.set(this, s); }

  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const {
    return std::tuple_cat(CCheck::arenaMembers(), std::tie(optionList_));
  }

private:
  ArenaText optionList_;
};

static_assert(sizeof(CCheckOption) == sizeof(CCheck) + 4 && alignof(CCheckOption) == 1);
