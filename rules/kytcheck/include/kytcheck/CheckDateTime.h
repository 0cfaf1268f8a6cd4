// The date and time check kind (record "125"), and the test of a date, time or calendar code in
// one of the 28 fixed formats that it offers without a check object to the subfield check rules.
#pragma once

#include <kytcheck/Check.h>

#include <halden/HString.h>
#include <kyt/Export.h>

class KYT_EXPORT CCheckDateTime : public CCheck {
public:
  static constexpr RecordCode recordCode{"125"};

  static constexpr int formatCount = 28;

  // 1 when the value is valid for the format code (0 to 27), else 0. A code outside that range
  // accepts every value.
  static int checkADateTime(HString value, int formatCode);

  // The format's name for messages ("hhmm"); empty for a code outside 0 to 27.
  static HString formatName(int formatCode);

  int extractData(HString& text, int& position, HString& errorText, DClientRules& rules);
  int check(const HString& data, const HString& networkText, int& position,
            DRelatedDataList& relatedData, int direction, const KytAPIFieldReference& reference,
            const CheckContext& context, HString& errorText, DResultList& results) const;

  int formatCode() const { return formatCode_.get(); }

  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const {
    return std::tuple_cat(CCheck::arenaMembers(), std::tie(formatCode_));
  }

private:
  ArenaSigned formatCode_;
};

static_assert(sizeof(CCheckDateTime) == sizeof(CCheck) + 4 && alignof(CCheckDateTime) == 1);
