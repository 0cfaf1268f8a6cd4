// String pairs of the rule text (record "018") and their lists (record "019"), such as the code
// words of a code word table with their texts.
#pragma once

#include <kytprim/ArenaList.h>
#include <kytprim/Buffer.h>

#include <halden/HString.h>

class DClientRules;

class KYT_EXPORT CBufferPair : public CArenaObject {
public:
  CBufferPair();
  // 1 read, 0 not a pair record (position unchanged).
  int extractData(HString& text, int& position, HString& error, DClientRules& rules);

  HString string1() const;
  HString string2() const;
  const CBuffer* string1Pointer() const { return static_cast<const CBuffer*>(string1_.get(this)); }
  const CBuffer* string2Pointer() const { return static_cast<const CBuffer*>(string2_.get(this)); }
  void setString1Pointer(const CBuffer* buffer) { string1_.set(this, buffer); }
  void setString2Pointer(const CBuffer* buffer) { string2_.set(this, buffer); }

private:
  ArenaReference string1_;
  ArenaReference string2_;
};

class KYT_EXPORT CBufferPairList : public CArenaList<CBufferPair> {
public:
  // 1 read, 0 failed; stops at the first failing pair (position at its start), leaving the
  // later pairs empty.
  int extractData(HString& text, int& position, HString& error, DClientRules& rules);
};

static_assert(sizeof(CBufferPair) == 8 && alignof(CBufferPair) == 1);
static_assert(sizeof(CBufferPairList) == 4 && alignof(CBufferPairList) == 1);
