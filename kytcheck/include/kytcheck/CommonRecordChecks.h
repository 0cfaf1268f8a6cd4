// The check kinds whose own fields and tests are built by their own classes later: each reads its
// record code and the common record, and the check pointer steps over the rest of its record, so
// that lists holding them load and run. At check time they record nothing, as a plain check.
#pragma once

#include <kytcheck/Check.h>

template <class Kind>
class CCheckOfCommonRecord : public CCheck {
public:
  static constexpr bool readsCommonRecordOnly = true;

  int extractData(HString& text, int& position, HString& errorText, DClientRules& rules) {
    if (!skipRecordCode<Kind>(text, position)) return 0;
    return CCheck::extractData(text, position, errorText, rules);
  }
};

#define KYT_COMMON_RECORD_CHECK(Name, code)                   \
  class KYT_EXPORT Name : public CCheckOfCommonRecord<Name> { \
  public:                                                     \
    static constexpr RecordCode recordCode{code};             \
  };                                                          \
  static_assert(sizeof(Name) == sizeof(CCheck) && alignof(Name) == 1)

KYT_COMMON_RECORD_CHECK(CCheckPresent, "130");
KYT_COMMON_RECORD_CHECK(CCheckNumberOfOccurrences, "135");
KYT_COMMON_RECORD_CHECK(CCheckSubfieldComparison, "137");
KYT_COMMON_RECORD_CHECK(CCheckFieldPresentInNumberOfOccurrences, "138");

#undef KYT_COMMON_RECORD_CHECK
