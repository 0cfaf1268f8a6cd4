/*
 * Carries out the reads and queries that the message rules share, looking up the live processing
 * object anew each time. Report and return code always belong to the latest call, so a rule must
 * look at them before it reads on.
 */
#include "MessageRules.h"

#include <kytproc/KytAPIProcessingAccess.h>

int MessageRuleReader::read(KytAPIFieldReference& reference, HString& value) {
  // Cleared before the lookup, so that a failed lookup cannot leave the previous read's report or
  // value standing.
  report_ = KytAPIMessageManipulationReport();
  value = HString();
  returnCode_ = 0;
  KytAPIProcessingAccess* access = liveProcessingObjects().find(&mp_);
  return access ? access->readMessageData(returnCode_, partName_, reference, report_, value) : 0;
}

int MessageRuleReader::readLetterOption(KytAPIFieldReference& reference, HString& letter) {
  reference.setOption(1);
  const int done = read(reference, letter);
  reference.setOption(0);
  return done;
}

int MessageRuleReader::query(KytAPIFieldReference& reference) {
  report_ = KytAPIMessageManipulationReport();
  returnCode_ = 0;
  KytAPIProcessingAccess* access = liveProcessingObjects().find(&mp_);
  return access ? access->queryMessageData(returnCode_, partName_, reference, report_) : 0;
}

// The added 1 addresses the first occurrence at the innermost level: enclosing level 2 gives the
// levels 2, 1.
int MessageRuleReader::occurrences(int sequence, const HSequence<int>& enclosing) {
  KytAPIFieldReference rs;
  rs.setName("rs");
  rs.setPosition(sequence);
  rs.setDataArea(1);
  rs.RSLevel() = enclosing;
  rs.RSLevel().add(1);
  return query(rs) ? report_.numberOfOccurrences() : 0;
}

long leadingNumber(const HString& text) {
  const std::string& s = text.std();
  std::size_t at = s.find_first_not_of(' ');
  if (at == std::string::npos) return 0;
  bool negative = false;
  if (s[at] == '+' || s[at] == '-') negative = s[at++] == '-';
  long number = 0;
  for (; at < s.size() && s[at] >= '0' && s[at] <= '9'; ++at) {
    // Tested before the multiplication, so the number stays within 999999999 and fits a 32-bit
    // long; "1234567890" gives 123456789.
    if (number > 99999999) break; // far beyond any type or year
    number = number * 10 + (s[at] - '0');
  }
  return negative ? -number : number;
}
