// Report lines of the exits met while the definitions load.
#include <kytdefs/ExitUsage.h>

#include <kytprim/ClientRules.h>
#include <kytprim/Literals.h>
#include <kytprim/SortedData.h>

#include <cstdio>

void recordExitUsage(DClientRules& rules, int kindLiteral, int exitNumber) {
  DSortedDataList* report = rules.exitReport();
  if (!report) return;
  char digits[16];
  std::snprintf(digits, sizeof digits, "%05d", exitNumber);
  DSortedData line(0);
  line.setKey1(getLiteral(kindLiteral));
  line.setKey2(HString(digits));
  report->add(line);
}
