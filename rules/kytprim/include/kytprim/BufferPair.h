// String pairs of the rule text (record "018") and their lists (record "019"), such as the code
// words of a code word table with their texts.
#pragma once

#include <kytprim/ArenaList.h>
#include <kytprim/Buffer.h>
#include <kytprim/RecordKind.h>

#include <halden/HString.h>

class DClientRules;

class KYT_EXPORT CBufferPair : public CArenaObject {
public:
  static constexpr RecordCode recordCode{"018"};

  // 1 read, 0 not a pair record (position unchanged).
  int extractData(HString& text, int& position, HString& error, DClientRules& rules);

  HString string1() const { return string1_.text(this); }
  HString string2() const { return string2_.text(this); }
  const CBuffer* string1Pointer() const { return string1_.get(this); }
  const CBuffer* string2Pointer() const { return string2_.get(this); }
  void setString1Pointer(const CBuffer* buffer) { string1_.set(this, buffer); }
  void setString2Pointer(const CBuffer* buffer) { string2_.set(this, buffer); }

  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const { return std::tie(string1_, string2_); }

private:
  ArenaText string1_;
  ArenaText string2_;
};

// 1 read, 0 failed; stops at the first failing pair (position at its start), leaving the later
// pairs empty.
class KYT_EXPORT CBufferPairList : public CRecordList<CBufferPairList, CBufferPair> {
public:
  static constexpr RecordCode recordCode{"019"};
  static constexpr SharedKindName sharedKind = SharedKindName::bufferPairList;
};

static_assert(sizeof(CBufferPair) == 8 && alignof(CBufferPair) == 1);
static_assert(sizeof(CBufferPairList) == 4 && alignof(CBufferPairList) == 1);
