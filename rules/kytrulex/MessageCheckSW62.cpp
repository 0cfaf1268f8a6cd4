#include "MessageRules.h"

#include <kytprim/KytAPIMPMessageError.h>

#include <kytcheck/KytMAmount.h>

#include <kytprim/Literals.h>

namespace {

constexpr int notBalanced = 2512;

bool isStatement(long messageType) {
  for (long type : {608, 940, 950, 970, 972})
    if (messageType == type) return true;
  return false;
}

// The mark and the amount of one balance or statement line: false when either is missing or
// the amount is not in the network's notation.
bool readSigned(MessageRuleReader& reader, KytAPIFieldReference& reference, const char* markAt,
                const char* amountAt, KytMAmount& amount, HString& mark) {
  reference.setSubfield(markAt);
  reader.read(reference, mark);
  // Presence must be tested before the second read, which replaces the report.
  if (!reader.report().subfieldPresent()) return false;
  HString text;
  reference.setSubfield(amountAt);
  reader.read(reference, text);
  return reader.report().subfieldPresent() && amount.setEuropean(text);
}

} // namespace

void KytXMessageCheckSW62(const KytAPIMessageProcessing& mp, const HString& partName,
                          KytAPIMPMessageErrorList& errors, const long messageType) {
  if (!isStatement(messageType)) return;
  MessageRuleReader reader(mp, partName);
  KytAPIFieldReference reference;
  reference.setPosition(1);
  reference.setDataArea(1);
  HString mark;

  KytMAmount balance;
  reference.setName("SW60");
  if (!readSigned(reader, reference, "1", "4", balance, mark)) return;
  balance.setNegative(mark == "D");

  const int lines = reader.occurrences(1);
  reference.setName("SW61");
  for (int i = 1; i <= lines; ++i) {
    // Without this the levels would pile up, and the second line would be addressed as 1, 2
    // instead of 2.
    reference.RSLevel().removeAll();
    reference.RSLevel().add(i);
    KytMAmount line;
    if (!readSigned(reader, reference, "3", "5", line, mark)) return;
    // Only D and RC subtract; any other mark, RD included, adds.
    line.setNegative(mark == "D" || mark == "RC");
    balance = balance + line;
  }

  // SW62 is addressed without levels, so the last line's level must go first.
  reference.RSLevel().removeAll();
  reference.setName("SW62");
  KytMAmount closing;
  if (!readSigned(reader, reference, "1", "4", closing, mark)) return;
  closing.setNegative(mark == "D");
  if (closing != balance)
    errors.addAsLast(KytAPIMPMessageError(reference, getErrorMessage("kytswift", notBalanced), 1));
}
