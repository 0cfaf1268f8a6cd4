// The amount check kind (record "122"), and the test of a money amount in one of the four
// notations that it offers without a check object to the amount value and the rule exits.
#pragma once

#include <kytcheck/Check.h>

#include <halden/HString.h>
#include <kyt/Export.h>

class CBuffer;
class DRelatedDataList;
class KytAPIMessageProcessing;
class RuleExits;

class KYT_EXPORT CCheckAmount : public CCheck {
public:
  static constexpr RecordCode recordCode{"122"};

  enum Notation : int {
    european = 0,
    american = 1,
    europeanWithDelimiters = 2,
    americanWithDelimiters = 3,
  };

  // Results of checkData.
  enum : int { valid = 0, invalid = 1, currencyLookupFailed = 2 };

  // 1 when the amount is valid for the notation and the maximums, else 0 with the message in
  // errorText.
  static int checkAmount(const HString& amount, int notation, int maximumLength,
                         int maximumDecimals, HString& errorText);

  // What an amount is tested against: the notation and the maximums; without decimalsGiven the
  // decimals of the currency whose code the related data item named currencyItem holds limit the
  // decimals.
  struct AmountRule {
    int notation;
    int maximumLength;
    int decimalsGiven;
    int maximumDecimals;
    const CBuffer& currencyItem;
  };

  // valid, invalid (errorText holds the message) or currencyLookupFailed (errorText as the
  // currency lookup left it).
  static int checkData(const RuleExits& exits, const KytAPIMessageProcessing* processing,
                       const AmountRule& rule, const HString& amount, DRelatedDataList& relatedData,
                       HString& errorText);

  // The separators of a notation; 0 for a notation that has none.
  static char decimalSeparator(int notation);
  static char thousandsDelimiter(int notation);

  int extractData(HString& text, int& position, HString& errorText, DClientRules& rules);
  // The amount test of the value read; a failure records value 0 with its message, a failed
  // currency look-up value 0 with the exit's text and checkError; errorText is left alone.
  int check(const HString& data, const HString& networkText, int& position,
            DRelatedDataList& relatedData, int direction, const KytAPIFieldReference& reference,
            const CheckContext& context, HString& errorText, DResultList& results) const;

  int notation() const { return notation_.get(); }
  int maximumLength() const { return maximumLength_.get(); }
  int decimalsGiven() const { return decimalsGiven_.get(); }
  int maximumDecimals() const { return maximumDecimals_.get(); }
  HString currencyInRelatedDataId() const { return currencyInRelatedDataId_.text(this); }
  const CBuffer* currencyInRelatedDataIdPointer() const {
    return currencyInRelatedDataId_.get(this);
  }
  void setCurrencyInRelatedDataIdPointer(const CBuffer* s) {
    currencyInRelatedDataId_.set(this, s);
  }

  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const {
    return std::tuple_cat(CCheck::arenaMembers(),
                          std::tie(notation_, maximumLength_, decimalsGiven_, maximumDecimals_,
                                   currencyInRelatedDataId_));
  }

private:
  ArenaSigned notation_;
  ArenaSigned maximumLength_;
  ArenaSigned decimalsGiven_;
  ArenaSigned maximumDecimals_;
  ArenaText currencyInRelatedDataId_;
};

static_assert(sizeof(CCheckAmount) == sizeof(CCheck) + 20 && alignof(CCheckAmount) == 1);
