/*
 * Reports amounts in a legacy currency whose paired date lies at or after that currency's cut-off
 * year. The message type selects which currency and date fields belong together and which
 * sequences to walk. Where a field repeats under qualifiers, a search first settles the right
 * occurrence and its text; the pair is then judged and an error added at the currency's reference.
 * Nothing is returned to say that a message passed: the outcome is in the caller's error list,
 * where failed reads land too. The reader keeps the status of its latest read, so that status must
 * be used before the next one.
 */
#include "MessageRules.h"

#include <kytprim/KytAPIMPMessageError.h>

#include <kytprim/Literals.h>

#include <functional>
#include <initializer_list>

namespace {

constexpr int legacyCurrency = 2645;
constexpr int readFailed = 2146;

// Each legacy currency and the year from which an amount in it is refused.
struct LegacyCurrency {
  const char* code;
  long cutOffYear;
};
constexpr LegacyCurrency legacyCurrencies[] = {
    {"ATS", 2002}, {"BEF", 2002}, {"CYP", 2008}, {"DEM", 2002}, {"ESP", 2002}, {"FIM", 2002},
    {"FRF", 2002}, {"GRD", 2002}, {"IEP", 2002}, {"ITL", 2002}, {"LUF", 2002}, {"MTL", 2008},
    {"NLG", 2002}, {"PTE", 2002}, {"SIT", 2007}, {"XEU", 2002},
};

// The result points into the constant table and stays valid. A null result means that no cut-off
// applies, which is also the answer for an empty code.
const LegacyCurrency* legacyCurrencyOf(const HString& code) {
  for (const LegacyCurrency& row : legacyCurrencies)
    if (code == row.code) return &row;
  return nullptr;
}

// A six-digit date gives a two-digit year: those from the cut-off to 59 are refused, 60 to 99
// stand for the last century. An eight-digit date gives the whole year, refused from the cut-off
// on; its last two digits alone would let 2060 to 2099 pass.
bool refused(const LegacyCurrency& currency, const HString& date, long yearPosition) {
  // Position 3 is where the two-digit year sits in an eight-digit date, and so marks that format:
  // "20020101" gives 2002, which is refused for ATS. In a six-digit date with position 1, "020101"
  // gives 2 and is refused for ATS (2002 % 100 = 2), while "011231" gives 1 and "990101" gives 99,
  // and both pass.
  if (yearPosition == 3) return leadingNumber(date.subString(1, 4)) >= currency.cutOffYear;
  const long year = leadingNumber(date.subString(std::size_t(yearPosition), 2));
  return year >= currency.cutOffYear % 100 && year <= 59;
}

// Field/position/subfield in data area 1, option 0.
KytAPIFieldReference at(const char* name, int position, const char* subfield) {
  KytAPIFieldReference reference;
  reference.setName(name);
  reference.setPosition(position);
  reference.setDataArea(1);
  reference.setSubfield(subfield);
  return reference;
}

// Names the field in the error text together with the conditions it was chosen by: SW32 under
// option D without a qualifier becomes "SW32 D".
HString described(const KytAPIFieldReference& reference, const HString& options,
                  const HString& qualifier) {
  HString text = reference.name();
  if (!options.isEmpty()) text += " " + options;
  if (!qualifier.isEmpty()) text += " " + qualifier;
  return text;
}

class E76 {
public:
  E76(const KytAPIMessageProcessing& mp, const HString& partName, KytAPIMPMessageErrorList& errors)
      : reader_(mp, partName), errors_(errors) {}

  // A read that failed is an error at the reference read.
  bool read(KytAPIFieldReference& reference, HString& value) {
    if (reader_.read(reference, value)) return true;
    failed(reference);
    return false;
  }
  bool readLetterOption(KytAPIFieldReference& reference, HString& letter) {
    if (reader_.readLetterOption(reference, letter)) return true;
    failed(reference);
    return false;
  }
  // Speaks of the reader's latest read, so ask before anything else is read.
  bool present() const { return reader_.report().subfieldPresent(); }

  // The field's letter option is one of letters (any when there are none); false, too, when its
  // read failed.
  bool underOption(KytAPIFieldReference& reference, const HString& letters) {
    // With no letters wanted, the option is not even read, so this case cannot add a read error.
    if (letters.isEmpty()) return true;
    HString letter;
    if (!readLetterOption(reference, letter)) return false;
    // Positions count from 1 and 0 means not found, so a field without a letter option must be
    // ruled out separately.
    return !letter.isEmpty() && letters.indexOf(letter.view()) != 0;
  }
  // Subfield 1 of the field is the qualifier (any when none is wanted).
  bool qualified(const KytAPIFieldReference& reference, const HString& qualifier) {
    if (qualifier.isEmpty()) return true;
    KytAPIFieldReference first(reference);
    first.setSubfield("1");
    HString value;
    return read(first, value) && value == qualifier;
  }

  // An empty text means "not known yet" and is read here through its reference; a text that is
  // already filled is taken as it is, and its option and qualifier conditions are not checked.
  // Both texts are references, so what is read here stays with the caller and can serve the next
  // call. An absent date or an unmet condition ends the check without an error.
  void pair(KytAPIFieldReference& currencyReference, KytAPIFieldReference& dateReference,
            long yearPosition, HString& currency, HString& date, const HString& currencyOptions,
            const HString& dateOptions, const HString& currencyQualifier,
            const HString& dateQualifier) {
    currencyReference.setOption(0);
    dateReference.setOption(0);
    if (date.isEmpty()) {
      if (!read(dateReference, date) || !present()) return;
      if (!underOption(dateReference, dateOptions) || !qualified(dateReference, dateQualifier))
        return;
    }
    if (currency.isEmpty()) {
      // Presence need not be tested as it is for the date: an empty currency matches no row of the
      // table and ends the check below.
      if (!read(currencyReference, currency)) return;
      if (!underOption(currencyReference, currencyOptions) ||
          !qualified(currencyReference, currencyQualifier))
        return;
    }
    const LegacyCurrency* legacy = legacyCurrencyOf(currency);
    if (!legacy || !refused(*legacy, date, yearPosition)) return;
    const HString text =
        getErrorMessage("kytswift", legacyCurrency,
                        {currency, described(currencyReference, currencyOptions, currencyQualifier),
                         date, described(dateReference, dateOptions, dateQualifier)});
    errors_.addAsLast(KytAPIMPMessageError(currencyReference, text, 0));
  }
  // A pair with both texts read through their references and no conditions.
  void pair(KytAPIFieldReference currencyReference, KytAPIFieldReference dateReference,
            long yearPosition, const HString& currencyOptions = HString()) {
    // Both texts start empty, which makes the other overload read them and apply the currency
    // options.
    HString currency, date;
    pair(currencyReference, dateReference, yearPosition, currency, date, currencyOptions, {}, {},
         {});
  }
  // A pair whose texts the rule has found already.
  void pairFound(KytAPIFieldReference& currencyReference, KytAPIFieldReference& dateReference,
                 HString& currency, HString& date) {
    // Position 3 means that dates found this way are judged as eight-digit dates. No conditions
    // are passed on, because the search has applied them.
    pair(currencyReference, dateReference, 3, currency, date, {}, {}, {}, {});
  }

  // Tries the occurrences 1, 2, 3 and so on as one more level at the end of the reference. On
  // success that level stays, so the reference names the occurrence found: levels 2, 1 with a
  // match in the second occurrence become 2, 1, 2. A search that runs out of occurrences removes
  // the level, but after a failed read it stays. The value may hold the text of a rejected
  // occurrence when 0 is returned, so use it only after 1.
  int search(KytAPIFieldReference& reference, HString& value, const HString& qualifier,
             const HString& optionLetters) {
    reference.setOption(0);
    for (int k = 1;; ++k) {
      reference.RSLevel().add(k);
      if (!read(reference, value)) return 0;
      // Taken now, because the reads of option and qualifier below go through the same reader and
      // its report.
      const int count = reader_.report().numberOfOccurrences();
      if (present()) {
        if (!optionLetters.isEmpty()) {
          HString letter;
          if (!readLetterOption(reference, letter)) return 0;
          if (letter.isEmpty() || optionLetters.indexOf(letter.view()) == 0) {
            reference.RSLevel().removeLast();
            // At least one read is made even if the count is 0; with a count of 3 the loop ends
            // after k = 3.
            if (k + 1 > count) return 0;
            continue;
          }
        }
        // The qualifier is read from subfield 1 of the same occurrence, while the value came from
        // the subfield the caller asked for.
        KytAPIFieldReference first(reference);
        first.setSubfield("1");
        HString found;
        if (!read(first, found)) return 0;
        if (found == qualifier) return 1;
      }
      reference.RSLevel().removeLast();
      if (k + 1 > count) return 0;
    }
  }

  // The body for each occurrence of the sequence within the enclosing occurrences.
  void forEach(int sequence, const HSequence<int>& enclosing,
               const std::function<void(int)>& body) {
    // Occurrences count from 1, and the count is taken once, before the first call of the body.
    // Without occurrences the body does not run.
    const int count = reader_.occurrences(sequence, enclosing);
    for (int i = 1; i <= count; ++i) body(i);
  }

  void run(long messageType);

private:
  void failed(const KytAPIFieldReference& reference) {
    // Uses the return code of the reader's latest read, so it must be called straight after the
    // read that failed.
    const HString text = getErrorMessage("kytmp", readFailed,
                                         {HString(reader_.returnCode()), reference.name(),
                                          HString(reference.dataArea()), reference.subfield()});
    errors_.addAsLast(KytAPIMPMessageError(reference, text, 0));
  }

  void transactions();
  void settlement(long messageType);
  void settlementOf514();
  void settlementOf541(long messageType);
  void corporateActionOf564();
  void corporateActionOf566();
  void statementOf584();

  MessageRuleReader reader_;
  // The caller's list, which must outlive this object.
  KytAPIMPMessageErrorList& errors_;
};

bool isOneOf(long type, std::initializer_list<long> types) {
  for (long t : types)
    if (type == t) return true;
  return false;
}

HSequence<int> levels(std::initializer_list<int> numbers) {
  HSequence<int> list;
  for (int n : numbers) list.add(n);
  return list;
}

// Replaces all levels, unlike the walks that add and remove one level at a time, so it suits
// sequences that are not nested.
void withLevel(KytAPIFieldReference& reference, int occurrence) {
  reference.RSLevel().removeAll();
  reference.RSLevel().add(occurrence);
}

// The date of field 30 read once, then the currency of each transaction against it.
void E76::transactions() {
  KytAPIFieldReference dateReference = at("SW30", 1, "1");
  HString date;
  // Stopping here reports an unreadable date once instead of once for each transaction.
  if (!read(dateReference, date)) return;
  forEach(1, {}, [&](int i) {
    KytAPIFieldReference currencyReference = at("SW32", 1, "1");
    withLevel(currencyReference, i);
    // Must start empty for each transaction: a text kept from the one before would be taken as
    // already known, and the new currency would not be read.
    HString currency;
    pair(currencyReference, dateReference, 1, currency, date, {}, {}, {}, {});
  });
}

// The settlement amount of the order and of each of its settlement parties' sequences against
// the settlement date.
void E76::settlement(long messageType) {
  KytAPIFieldReference orderCurrency = at("SW19", 1, "3");
  HString currency;
  // The order's currency is read directly, without looking for a qualifier, and a failed read ends
  // the whole check.
  if (!read(orderCurrency, currency)) return;
  KytAPIFieldReference dateReference = at("SW98", isOneOf(messageType, {513, 515}) ? 3 : 2, "2");
  HString date;
  if (!search(dateReference, date, "SETT", "AC")) return;
  pairFound(orderCurrency, dateReference, currency, date);
  // Sequence 33 serves 513 and 515, 29 serves 529, and 30 is left for 518 and 528.
  const int sequence = isOneOf(messageType, {513, 515}) ? 33 : messageType == 529 ? 29 : 30;
  forEach(sequence, {}, [&](int i) {
    KytAPIFieldReference amount = at("SW19", 2, "3");
    withLevel(amount, i);
    if (search(amount, currency, "SETT", "A")) pairFound(amount, dateReference, currency, date);
  });
}

// Here the order amount, too, is searched for by qualifier and option. If it is not found, the
// sequences are still checked; without a settlement date nothing is.
void E76::settlementOf514() {
  KytAPIFieldReference dateReference = at("SW98", 2, "2");
  HString date, currency;
  if (!search(dateReference, date, "SETT", "AC")) return;
  KytAPIFieldReference orderCurrency = at("SW19", 1, "3");
  if (search(orderCurrency, currency, "SETT", "A"))
    pairFound(orderCurrency, dateReference, currency, date);
  forEach(32, {}, [&](int i) {
    KytAPIFieldReference amount = at("SW19", 2, "3");
    withLevel(amount, i);
    if (search(amount, currency, "SETT", "A")) pairFound(amount, dateReference, currency, date);
  });
}

void E76::settlementOf541(long messageType) {
  KytAPIFieldReference dateReference = at("SW98", 2, "2");
  HString date, currency;
  if (!search(dateReference, date, "SETT", "AC")) return;
  // 545 and 547 look for the amount under ESTT, 541 and 543 under SETT. There is no amount at
  // order level in this check.
  const HString qualifier = isOneOf(messageType, {545, 547}) ? "ESTT" : "SETT";
  forEach(33, {}, [&](int i) {
    KytAPIFieldReference amount = at("SW19", 3, "3");
    withLevel(amount, i);
    if (search(amount, currency, qualifier, "A")) pairFound(amount, dateReference, currency, date);
  });
}

// Within each cash movement of each option: the entitled amount against the payment date and
// against the value date.
void E76::corporateActionOf564() {
  // Both references are shared by all rounds of the loops. Each level added must be removed at the
  // end of its round, or the next option or cash movement would be read at the wrong place.
  KytAPIFieldReference currencyReference = at("SW19", 1, "2");
  KytAPIFieldReference dateReference = at("SW98", 8, "2");
  HString currency, date;
  forEach(24, {}, [&](int i) {
    currencyReference.RSLevel().add(i);
    dateReference.RSLevel().add(i);
    forEach(42, levels({i}), [&](int j) {
      currencyReference.RSLevel().add(j);
      dateReference.RSLevel().add(j);
      for (const char* dateQualifier : {"PAYD", "VALU"}) {
        // The search leaves its level on the reference when it succeeds, so it works on a copy.
        // The shared reference then still holds just option and movement for the next qualifier.
        KytAPIFieldReference dateCopy(dateReference);
        // A missing date skips only this qualifier. When both dates are found and refused, the
        // same amount gets two errors.
        if (!search(dateCopy, date, dateQualifier, {})) continue;
        KytAPIFieldReference currencyCopy(currencyReference);
        if (search(currencyCopy, currency, "ENTL", "B"))
          pairFound(currencyCopy, dateCopy, currency, date);
      }
      currencyReference.RSLevel().removeLast();
      dateReference.RSLevel().removeLast();
    });
    currencyReference.RSLevel().removeLast();
    dateReference.RSLevel().removeLast();
  });
}

// The same add, copy and remove pattern as for 564, with one level only and a single pair of
// qualifiers.
void E76::corporateActionOf566() {
  KytAPIFieldReference currencyReference = at("SW19", 1, "2");
  KytAPIFieldReference dateReference = at("SW98", 7, "2");
  HString currency, date;
  forEach(33, {}, [&](int i) {
    currencyReference.RSLevel().add(i);
    dateReference.RSLevel().add(i);
    KytAPIFieldReference dateCopy(dateReference);
    if (search(dateCopy, date, "POST", "AC")) {
      KytAPIFieldReference currencyCopy(currencyReference);
      if (search(currencyCopy, currency, "PSTA", "B"))
        pairFound(currencyCopy, dateCopy, currency, date);
    }
    currencyReference.RSLevel().removeLast();
    dateReference.RSLevel().removeLast();
  });
}

// Three nested sequences down to the settlement date, a fourth down to each amount; once for the
// transaction details, once for the settlement details.
void E76::statementOf584() {
  // One walk's data: the references to start from, the sequence numbers from the outermost to the
  // innermost, and the position of the amount field inside the fourth sequence.
  struct Pass {
    KytAPIFieldReference currency;
    KytAPIFieldReference date;
    int sequences[4];
    int copyPosition;
  } const passes[] = {
      {at("SW19", 1, "3"), at("SW98", 3, "2"), {3, 13, 15, 23}, 2},
      {at("SW19", 3, "3"), at("SW98", 7, "2"), {25, 26, 37, 45}, 4},
  };
  HString currency, date;
  for (const Pass& pass : passes) {
    KytAPIFieldReference c = pass.currency;
    KytAPIFieldReference d = pass.date;
    auto enter = [](KytAPIFieldReference& r, int n) { r.RSLevel().add(n); };
    auto leave = [](KytAPIFieldReference& r) { r.RSLevel().removeLast(); };
    forEach(pass.sequences[0], {}, [&](int a) {
      enter(c, a);
      enter(d, a);
      forEach(pass.sequences[1], levels({a}), [&](int b) {
        enter(c, b);
        enter(d, b);
        forEach(pass.sequences[2], levels({a, b}), [&](int cc) {
          enter(c, cc);
          enter(d, cc);
          // The copy keeps the level of the date found and serves all amounts below, while d keeps
          // just the three levels of the walk.
          KytAPIFieldReference found(d);
          if (search(found, date, "SETT", "AC")) {
            KytAPIFieldReference own(c);
            // Left empty so that pair reads the currency itself at the three outer levels, without
            // qualifier or option.
            HString read;
            pair(own, found, 3, read, date, {}, {}, {}, {});
            forEach(pass.sequences[3], levels({a, b, cc}), [&](int dd) {
              enter(c, dd);
              // Copied after the fourth level was added: for a = 1, b = 2, cc = 1, dd = 3 the
              // amount starts at 1, 2, 1, 3, and the search adds a fifth level.
              KytAPIFieldReference amount(c);
              amount.setPosition(pass.copyPosition);
              if (search(amount, currency, "SETT", "A")) pairFound(amount, found, currency, date);
              leave(c);
            });
          }
          leave(c);
          leave(d);
        });
        leave(c);
        leave(d);
      });
      leave(c);
      leave(d);
    });
  }
}

// Maps the message type to its pairs. The direct pairs and the transactions use position 1, a
// six-digit date; the settlement, corporate action and statement checks judge eight-digit dates. A
// type that is not listed adds no error.
void E76::run(long type) {
  if (isOneOf(type, {103, 200, 202, 205, 800, 802, 813, 900, 910}))
    return pair(at("SW32", 1, "2"), at("SW32", 1, "1"), 1);
  if (isOneOf(type, {101, 201, 203, 204, 207, 210})) return transactions();
  if (type == 102) return pair(at("SW32", 2, "2"), at("SW32", 2, "1"), 1);
  if (type == 104) {
    // This pair stands outside the transactions, which are then checked against the same field 30,
    // read anew.
    pair(at("SW32", 2, "1"), at("SW30", 1, "1"), 1);
    return transactions();
  }
  if (type == 107) return pair(at("SW32", 2, "1"), at("SW30", 1, "1"), 1);
  if (isOneOf(type, {400, 734, 752, 756})) return pair(at("SW33", 1, "2"), at("SW33", 1, "1"), 1);
  if (type == 405) {
    forEach(1, {}, [&](int i) {
      KytAPIFieldReference currency = at("SW32", 2, "2");
      KytAPIFieldReference date = at("SW32", 2, "1");
      withLevel(currency, i);
      withLevel(date, i);
      // The option letter decides whether the pair counts: under another option than C it is
      // passed over without an error. The pair after the loop wants D in the same way.
      pair(currency, date, 1, "C");
    });
    return pair(at("SW32", 3, "2"), at("SW32", 3, "1"), 1, "D");
  }
  if (type == 450 || type == 456) {
    const char* field = type == 450 ? "SW32" : "SW33";
    return forEach(1, {}, [&](int i) {
      KytAPIFieldReference currency = at(field, 1, "2");
      KytAPIFieldReference date = at(field, 1, "1");
      withLevel(currency, i);
      withLevel(date, i);
      pair(currency, date, 1);
    });
  }
  if (type == 455) {
    pair(at("SW32", 1, "2"), at("SW32", 1, "1"), 1);
    return pair(at("SW33", 1, "2"), at("SW33", 1, "1"), 1);
  }
  if (isOneOf(type, {513, 515, 518, 528, 529})) return settlement(type);
  if (type == 514) return settlementOf514();
  if (isOneOf(type, {541, 543, 545, 547})) return settlementOf541(type);
  if (type == 564) return corporateActionOf564();
  if (type == 566) return corporateActionOf566();
  if (type == 584) return statementOf584();
  if (isOneOf(type, {730, 768, 769})) return pair(at("SW32", 1, "2"), at("SW32", 1, "1"), 1, "D");
  if (isOneOf(type, {742, 754})) return pair(at("SW34", 1, "2"), at("SW34", 1, "1"), 1, "A");
}

} // namespace

void KytXMessageCheckE76(const KytAPIMessageProcessing& mp, const HString& partName,
                         KytAPIMPMessageErrorList& errors, const long messageType) {
  E76(mp, partName, errors).run(messageType);
}

// Checks one pair chosen by the caller. Texts passed in filled are not read again, and texts read
// here are handed back through currency and date.
void KytXMessageCheckE76DependentSubfields(
    const KytAPIMessageProcessing& mp, const HString& partName, KytAPIMPMessageErrorList& errors,
    KytAPIFieldReference& currencyReference, KytAPIFieldReference& dateReference,
    const long yearPosition, HString& currency, HString& date, const HString& currencyOptions,
    const HString& dateOptions, const HString& currencyQualifier, const HString& dateQualifier) {
  E76(mp, partName, errors)
      .pair(currencyReference, dateReference, yearPosition, currency, date, currencyOptions,
            dateOptions, currencyQualifier, dateQualifier);
}

// Gives 1 with the reference left at the occurrence found. The result 0 covers both no match and a
// failed read; only the latter adds an error.
int KytXMessageCheckE76DetermineGenFieldValue(const KytAPIMessageProcessing& mp,
                                              const HString& partName,
                                              KytAPIMPMessageErrorList& errors,
                                              KytAPIFieldReference& reference, HString& value,
                                              const HString& qualifier,
                                              const HString& optionLetters) {
  return E76(mp, partName, errors).search(reference, value, qualifier, optionLetters);
}
