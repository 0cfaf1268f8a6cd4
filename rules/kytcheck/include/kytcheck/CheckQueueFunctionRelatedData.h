// The queue-data check kind (record "141"): holds when the message is being processed with the
// check's text among the queue related data of its processing object.
#pragma once

#include <kytcheck/Check.h>

class KYT_EXPORT CCheckQueueFunctionRelatedData : public CCheck {
public:
  static constexpr RecordCode recordCode{"141"};

  int extractData(HString& text, int& position, HString& errorText, DClientRules& rules);
  int check(const HString& data, const HString& networkText, int& position,
            DRelatedDataList& relatedData, int direction, const KytAPIFieldReference& reference,
            const CheckContext& context, HString& errorText, DResultList& results) const;

  HString queueFunctionRelatedData() const { return queueFunctionRelatedData_.text(this); }
  const CBuffer* queueFunctionRelatedDataPointer() const {
    return queueFunctionRelatedData_.get(this);
  }
  void setQueueFunctionRelatedDataPointer(const CBuffer* s) {
    queueFunctionRelatedData_.set(this, s);
  }

  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const {
    return std::tuple_cat(CCheck::arenaMembers(), std::tie(queueFunctionRelatedData_));
  }

private:
  ArenaText queueFunctionRelatedData_;
};

static_assert(sizeof(CCheckQueueFunctionRelatedData) == sizeof(CCheck) + 4 &&
              alignof(CCheckQueueFunctionRelatedData) == 1);
