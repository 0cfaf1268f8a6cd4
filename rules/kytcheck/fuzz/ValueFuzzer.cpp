// Runs the amount test, the amount readers and arithmetic, the date and time formats and the
// value comparison over arbitrary text: none may fail, each answers within its range, a read
// amount keeps its invariants and reads back from what it writes, and sums undo differences.
#include <kytcheck/Check.h>
#include <kytcheck/CheckAmount.h>
#include <kytcheck/CheckDateTime.h>
#include <kytcheck/KytMAmount.h>

#include <kytprim/Buffer.h>
#include <kytprim/DataStringExpressionSources.h>
#include <kytprim/RuleExits.h>

#include <cstdint>
#include <cstdlib>

namespace {

// Aborts in every build, unlike assert, so that the fuzzer notices a broken rule and keeps the
// input.
void check(bool condition) {
  if (!condition) std::abort();
}

bool digitsOnly(const HString& s) {
  for (char c : s.view())
    if (c < '0' || c > '9') return false;
  return true;
}

int read(KytMAmount& a, int notation, const HString& text) {
  switch (notation) {
    case 0:
      return a.setEuropean(text);
    case 1:
      return a.setAmerican(text);
    case 2:
      return a.setEuropeanWithDelimiters(text);
    default:
      return a.setAmericanWithDelimiters(text);
  }
}

// The numbers must select the same notations as in read, or the round trip in checkAmountText
// would compare different forms.
HString written(const KytMAmount& a, int notation) {
  switch (notation) {
    case 0:
      return a.european();
    case 1:
      return a.american();
    case 2:
      return a.europeanWithDelimiters();
    default:
      return a.americanWithDelimiters();
  }
}

void checkAmountText(const HString& text, int notation, int maximumLength, int maximumDecimals) {
  HString error;
  int ok = CCheckAmount::checkAmount(text, notation, maximumLength, maximumDecimals, error);
  check(ok == 0 || ok == 1);
  // The answer and the text must agree: 1 comes with an empty error, 0 with a message.
  check(ok == error.isEmpty());
  DRelatedDataList related;
  error = HString();
  int result =
      CCheckAmount::checkData(rulesStorageExits(), nullptr,
                              {notation, maximumLength, 0, 0, CBuffer()}, text, related, error);
  check(result == CCheckAmount::valid || result == CCheckAmount::invalid);

  // Every reader gets the text, whichever notation the input chose for the test above.
  for (int n = 0; n < 4; ++n) {
    KytMAmount a;
    a.setNegative(1);
    if (!read(a, n, text)) {
      // A refused text must leave the amount at its initial zero, with no half of the text taken
      // over.
      check(a.integerPart() == "0" && a.decimalPart().isEmpty());
      continue;
    }
    check(!a.integerPart().isEmpty() && digitsOnly(a.integerPart()) && digitsOnly(a.decimalPart()));
    // charAt counts from 1, so this looks at the first digit: a leading zero is allowed only as
    // the whole integer part.
    check(a.integerPart() == "0" || a.integerPart().charAt(1) != '0');
    check(a.decimalPart().isEmpty() || !a.decimalPart().endsWith("0"));
    KytMAmount back;
    // The written form may differ from the text read: "12,50" is held as 12 and 5 and written as
    // "12,5".
    check(read(back, n, written(a, n)) == 1);
    // The written forms carry no sign, so it is set again before comparing. For zero it makes no
    // difference, as isNegative answers 0 there.
    back.setNegative(1);
    check(back == a);
  }
}

// Texts that are not both European amounts are passed over, so the comparison at the end cannot
// give its 1 for an unreadable operand.
void checkArithmetic(const HString& a, const HString& b, int signs) {
  KytMAmount x;
  KytMAmount y;
  if (!x.setEuropean(a) || !y.setEuropean(b)) return;
  x.setNegative(signs & 1);
  y.setNegative(signs & 2);
  check((x < y) + (x == y) + (x > y) == 1);
  // Holds exactly, since digit strings are never rounded: 1,5 plus -2 is -0,5, and taking away -2
  // gives 1,5 again.
  check((x + y) - y == x);
  check((x - y) + y == x);
  check((x + y) == (y + x));
  // The sign arguments run the other way here: compare takes 0 as negative, while a set bit makes
  // x or y negative.
  check(CCheck::compare(!(signs & 1), a, !(signs & 2), b, CCheck::greater,
                        CCheck::europeanAmount) == (x > y));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  // The first byte chooses notation, format code and signs; the second the maximums.
  const int notation = data[0] % 5;
  // Gives -1 to 28, so codes below the valid ones occur too. The values share bits of the byte:
  // 134 gives notation 4, format code 2 and signs 2.
  const int formatCode = (data[0] >> 2) % 30 - 1;
  const int signs = data[0] >> 6;
  const int maximumLength = data[1];
  // Gives -1 to 6, so a negative maximum is tried as well.
  const int maximumDecimals = data[1] % 8 - 1;
  const HString text(reinterpret_cast<const char*>(data + 2), size - 2);

  checkAmountText(text, notation, maximumLength, maximumDecimals);

  const int valid = CCheckDateTime::checkADateTime(text, formatCode);
  check(valid == 0 || valid == 1);
  // The code from the input may lie outside the table, so every valid one is tried on the same
  // text besides.
  for (int code = 0; code < CCheckDateTime::formatCount; ++code) {
    const int v = CCheckDateTime::checkADateTime(text, code);
    check(v == 0 || v == 1);
  }

  // Two operands, split at the first "|".
  const std::size_t bar = text.view().find('|');
  if (bar == std::string_view::npos) return 0;
  const HString a(text.view().substr(0, bar));
  // Only the first bar splits; further ones stay in the second operand.
  const HString b(text.view().substr(bar + 1));
  checkArithmetic(a, b, signs);
  // Both ranges reach one beyond the defined values at each end, as an unknown operator or type
  // must also answer 0 or 1.
  for (int type = -1; type <= 9; ++type)
    for (int op = -1; op <= 6; ++op) {
      const int r = CCheck::compare(signs & 1, a, signs & 2, b, op, type);
      check(r == 0 || r == 1);
    }
  // Swapping the operands together with their signs must turn less into greater and leave equal as
  // it is.
  for (int type = 0; type <= 8; ++type) {
    check(CCheck::compare(signs & 1, a, signs & 2, b, CCheck::less, type) ==
          CCheck::compare(signs & 2, b, signs & 1, a, CCheck::greater, type));
    check(CCheck::compare(signs & 1, a, signs & 2, b, CCheck::equal, type) ==
          CCheck::compare(signs & 2, b, signs & 1, a, CCheck::equal, type));
  }
  return 0;
}
