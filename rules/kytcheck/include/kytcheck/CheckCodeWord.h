// The code word check (record "124"): the value, a part of it, or some code word within it must
// (or must not) be a code word of one table. The table is found while the record is loaded.
#pragma once

#include <kytcheck/Check.h>

#include <kytprim/BufferPair.h>

#include <string_view>

class KYT_EXPORT CCheckCodeWord : public CCheck {
public:
  static constexpr RecordCode recordCode{"124"};

  // The common record, the code word category and table: 1, or 0 with errorText set when the
  // table cannot be loaded or is not in its category.
  int extractData(HString& text, int& position, HString& errorText, DClientRules& rules);
  int check(const HString& data, const HString& networkText, int& position,
            DRelatedDataList& relatedData, int direction, const KytAPIFieldReference& reference,
            const CheckContext& context, HString& errorText, DResultList& results) const;
  // 1 when text is exactly (case included) a code word of the table.
  int isCodeWordInList(std::string_view text) const;

  const CBufferPairList* codeWordsList() const { return codeWords_.get(this); }
  void setCodeWordsList(const CBufferPairList* list) { codeWords_.set(this, list); }

private:
  // The message of a failed test, empty when the test passes.
  DeferredText failure(const HString& value) const;

public:
  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const { return std::tuple_cat(CCheck::arenaMembers(), std::tie(codeWords_)); }

private:
  ArenaRef<const CBufferPairList> codeWords_;
};

static_assert(sizeof(CCheckCodeWord) == sizeof(CCheck) + 4 && alignof(CCheckCodeWord) == 1);
