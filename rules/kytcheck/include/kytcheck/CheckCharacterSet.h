// The character set check (record "123"): the value, a part of it, or its characters one by
// one, against a named character set, with the whole value's length fixed or bounded.
#pragma once

#include <kytcheck/Check.h>

class CCharacterSet;
class RuleExits;

class KYT_EXPORT CCheckCharacterSet : public CCheck {
public:
  static constexpr RecordCode recordCode{"123"};

  // 0 also when the set's key is not loaded (message 9303 or 9304).
  int extractData(HString& text, int& position, HString& errorText, DClientRules& rules);
  int check(const HString& data, const HString& networkText, int& position,
            DRelatedDataList& relatedData, int direction, const KytAPIFieldReference& reference,
            const CheckContext& context, HString& errorText, DResultList& results) const;
  // The set's own test: 1 with valid set, or 0 when the set's exit failed (text set).
  int checkString(HString value, int& valid, HString& text, const RuleExits& exits) const;

  const CCharacterSet* characterSet() const { return characterSet_.get(this); }
  void setCharacterSet(const CCharacterSet* set) { characterSet_.set(this, set); }
  int hasFixedLengths() const { return hasFixedLengths_.get(); }
  const CIntegerList* fixedLengths() const { return fixedLengths_.get(this); }
  void setFixedLengths(const CIntegerList* list) { fixedLengths_.set(this, list); }
  int minimumLength() const { return minimumLength_.get(); }
  int maximumLength() const { return maximumLength_.get(); }

private:
  // checkString without the copy of the value.
  int checkValue(const HString& value, int& valid, HString& text, const RuleExits& exits) const;
  int checkWhole(const HString& value, HString& text, DeferredText& failure,
                 const RuleExits& exits) const;
  int checkCharacters(const HString& value, HString& text, DeferredText& failure,
                      const RuleExits& exits) const;

public:
  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const {
    return std::tuple_cat(
        CCheck::arenaMembers(),
        std::tie(characterSet_, hasFixedLengths_, fixedLengths_, minimumLength_, maximumLength_));
  }

private:
  ArenaRef<const CCharacterSet> characterSet_;
  ArenaSigned hasFixedLengths_;
  ArenaRef<const CIntegerList> fixedLengths_;
  ArenaSigned minimumLength_;
  ArenaSigned maximumLength_;
};

static_assert(sizeof(CCheckCharacterSet) == sizeof(CCheck) + 20 &&
              alignof(CCheckCharacterSet) == 1);
