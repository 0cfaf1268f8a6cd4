// The cross-field check kind (record "139"): the cross-field rule exit evaluates a rule, given by
// its number and control data, over the whole message.
#pragma once

#include <kytcheck/Check.h>

class KYT_EXPORT CCheckCrossFieldUser : public CCheck {
public:
  static constexpr RecordCode recordCode{"139"};

  // Also notes the rule in the load's exit report, once.
  int extractData(HString& text, int& position, HString& errorText, DClientRules& rules);
  // No perform-only-when test and no reference of its own: the exit decides.
  int check(const HString& data, const HString& networkText, int& position,
            DRelatedDataList& relatedData, int direction, const KytAPIFieldReference& reference,
            const CheckContext& context, HString& errorText, DResultList& results) const;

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

static_assert(sizeof(CCheckCrossFieldUser) == sizeof(CCheck) + 8 &&
              alignof(CCheckCrossFieldUser) == 1);
