// The settlement amounts of the settlement instructions and confirmations: field 19 with the
// type's qualifier stands in every occurrence of the settlement sequence or in none, never in a
// sequence of one occurrence, in one currency, and its signed sum is each such field 19 of the
// amounts sequence (which the instructions must have then).
#include "CrossFieldCheck.h"

#include <kytrulex/DQualifier.h>
#include <kytrulex/SwiftCurrency.h>

#include <kytcheck/KytMAmount.h>

#include <kytprim/Literals.h>

namespace {

constexpr int currenciesDiffer = 2520;
constexpr int amountInSingleOccurrence = 2650;
constexpr int amountNotInEveryOccurrence = 2651;
constexpr int totalMissing = 2652;
constexpr int totalDiffers = 2653;

// The settlement sequence, then the amounts sequence whose occurrences each hold a nested one.
constexpr int settlementSequence = 16;
constexpr int estimatedSettlementSequence = 15;
constexpr int amountsSequence = 33;
constexpr int amountsPosition = 3;

// Compares the type as text with each number in turn, so a type that is not a number simply
// matches none.
bool typeBetween(const HString& type, int lowest, int highest) {
  for (int t = lowest; t <= highest; ++t)
    if (type == HString(t)) return true;
  return false;
}

} // namespace

// Works in two passes. The first walks the settlement sequence and gathers the signed total, the
// common currency and the number of occurrences with an amount; the second compares each matching
// field of the amounts sequence with that total. A missing currency or amount, or an amount that
// cannot be parsed, ends the rule with 1.
int DXCrossFieldCheck::checkE88E89() {
  KytAPIFieldReference reading, mismatch, missing;
  reading.setName("message");
  reading.setOption(0);
  HString type;
  reader_.read(reading, type);
  const bool settled = typeBetween(type, 540, 543);
  if (!settled && !typeBetween(type, 544, 547)) notThisMessageType();
  const HString qualifier = settled ? "SETT" : "ESTT";
  const HString named = "SW19 " + qualifier;
  // Types 544 to 547 hold field 19 one level deeper, so their first pass adds a second level j
  // below i.
  const bool nestedFirst = !settled;

  // Every read points the result at the reading reference when it fails.
  auto readHere = [&](const char* subfield, HString& value) {
    reading.setSubfield(subfield);
    if (reader_.read(reading, value)) return;
    // result_ is moved only on failure; after a successful read it still points where the rule
    // last set it.
    result_ = reading;
    failedAccess(reader_.returnCode(), reading);
  };
  // Speaks of the latest read only, so it has to be asked before the next one replaces the report.
  auto present = [&] { return reader_.report().subfieldPresent() != 0; };
  // Leaves reading aimed at the sequence itself, so field19At must follow before a field is read.
  // The levels are not touched.
  auto occurrencesOf = [&](int sequence) {
    reading.setName("rs");
    reading.setPosition(sequence);
    reading.setDataArea(0);
    reading.setSubfield("0");
    if (!reader_.query(reading)) {
      result_ = reading;
      failedAccess(reader_.returnCode(), reading);
    }
    return reader_.report().numberOfOccurrences();
  };
  auto field19At = [&](int position) {
    reading.setName("SW19");
    reading.setPosition(position);
    reading.setDataArea(1);
  };
  // Returns 0 so that a caller can return it directly; result_ must be set beforehand.
  auto currencyFault = [&]() {
    HString text = getErrorMessage("kytswift", currenciesDiffer, {named});
    insertSequence(text, "C, E3", HSequence<int>(), 0);
    errorText_ = std::move(text);
    return 0;
  };

  KytMAmount total;
  total.setEuropean("0,");
  total.setNegative(0);
  HString currency;
  bool mismatched = false;
  // Occurrences with an amount, not amounts: the nested occurrences of the confirmations may
  // hold several in one occurrence.
  int withAmounts = 0;

  const int n = occurrencesOf(settled ? settlementSequence : estimatedSettlementSequence);
  if (n == 0) return 1;
  for (int i = 1; i <= n; ++i) {
    reading.RSLevel().add(i);
    field19At(1);
    bool withAmount = false;
    // m starts at 1, so the first nested occurrence is always read, and its report then supplies
    // the real limit: a count of 3 lets j run from 1 to 3. For 540 to 543 m stays 1 and the body
    // runs once.
    for (int j = 1, m = 1; j <= m; ++j) {
      if (nestedFirst) reading.RSLevel().add(j);
      HString found;
      readHere("1", found);
      // Saved now because the reads of subfields 2 to 4 replace the report.
      const int nested = reader_.report().numberOfOccurrences();
      if (present() && found == qualifier) {
        if (n == 1) {
          result_ = reading;
          errorText_ = DeferredText("kytswift", amountInSingleOccurrence,
                                    {named, HString("C"), HString("1")});
          return 0;
        }
        withAmount = true;
        HString sign, code, value;
        readHere("2", sign);
        readHere("3", code);
        if (!present()) return 1;
        if (!mismatched) {
          if (currency.isEmpty()) {
            currency = code;
          } else if (code != currency) {
            // Only the first differing currency is remembered, with reading at its subfield 3. It
            // is not reported yet, because an occurrence without an amount takes precedence after
            // the loop.
            mismatched = true;
            mismatch = reading;
          }
        }
        readHere("4", value);
        KytMAmount amount;
        if (!present() || !amount.setEuropean(value)) return 1;
        amount.setNegative(sign == "N");
        // Negative amounts reduce the total: 100 followed by 30 with sign N gives 70.
        total = total + amount;
      }
      if (nestedFirst) {
        if (j == 1) m = nested;
        reading.RSLevel().removeLast();
      }
    }
    if (withAmount) {
      ++withAmounts;
    } else {
      // Overwritten each time, so the last occurrence without an amount is the one reported. With
      // n = 3 and an amount only in occurrence 1, it ends at level 3, followed by nested level 1
      // for types 544 to 547.
      missing = reading;
      missing.setSubfield("1");
      if (nestedFirst) missing.RSLevel().add(1);
    }
    reading.RSLevel().removeLast();
  }
  if (withAmounts == 0) return 1;
  if (withAmounts != n) {
    result_ = missing;
    errorText_ = DeferredText("kytswift", amountNotInEveryOccurrence, {named, HString("C")});
    return 0;
  }
  if (mismatched) {
    result_ = mismatch;
    return currencyFault();
  }

  bool inAmounts = false;
  reading.RSLevel().removeAll();
  const int e3 = occurrencesOf(amountsSequence);
  for (int i = 1; i <= e3; ++i) {
    reading.RSLevel().add(i);
    field19At(amountsPosition);
    for (int j = 1, m = 1; j <= m; ++j) {
      reading.RSLevel().add(j);
      reading.setSubfield("1");
      // Set before the reads so that a differing total points at subfield 1 of this very
      // occurrence.
      result_ = reading;
      HString found;
      readHere("1", found);
      const int nested = reader_.report().numberOfOccurrences();
      if (present() && found == qualifier) {
        inAmounts = true;
        HString sign, code, value;
        readHere("2", sign);
        readHere("3", code);
        if (!present()) return 1;
        readHere("4", value);
        if (!present()) return 1;
        if (code != currency) {
          reading.setSubfield("3");
          result_ = reading;
          return currencyFault();
        }
        HString text;
        int known = 0;
        int decimals = 0;
        // A currency that cannot be looked up or is not known ends the rule with 1, before any
        // total is compared.
        if (!KytXSWIFT_Currency(processing_, code, text, known, decimals) || !known) return 1;
        KytMAmount amount;
        if (!amount.setEuropean(value)) return 1;
        amount.setNegative(sign == "N");
        // Each matching field is compared with the whole total, not added up: for a total of 70, a
        // field of 70 passes and one of 30 fails.
        if (amount != total) {
          errorText_ =
              DeferredText("kytswift", totalDiffers, {HString("E3"), named, named, HString("C")});
          return 0;
        }
      }
      if (j == 1) m = nested;
      reading.RSLevel().removeLast();
    }
    reading.RSLevel().removeLast();
  }
  // The odd-numbered types pass without such a field. For the others the result is built afresh at
  // levels 1 and 1, since reading has no levels left here and the sequence may have no occurrence.
  if (!inAmounts && (type == "540" || type == "542" || type == "544" || type == "546")) {
    KytAPIFieldReference first;
    first.setName("SW19");
    first.setPosition(amountsPosition);
    first.setDataArea(1);
    first.setSubfield("1");
    first.RSLevel().add(1);
    first.RSLevel().add(1);
    result_ = first;
    errorText_ =
        DeferredText("kytswift", totalMissing, {HString("E3"), named, named, HString("C")});
    return 0;
  }
  return 1;
}
