// The check records' kinds in the registry of record kinds, so that tools and the record fuzz
// target reach them by name.
#include <kytcheck/CheckList.h>
#include <kytcheck/CheckPointer.h>
#include <kytcheck/CodeWordTable.h>
#include <kytcheck/CrossCheckRule.h>
#include <kytcheck/RSCrossCheck.h>

#include <kytprim/RecordRegistry.h>

namespace {

// The text is a whole code word table line; the category is the context's.
int readCodeWordTable(HString& text, int& position, HString& error, DClientRules& rules) {
  // The category has to be set before get runs, since get hands it to the header check and files
  // its report lines under it.
  rules.setCodeWordCategory("RECORDS");
  // get starts at position 1 of the line it is given, so it receives a copy that begins at the
  // current position. The caller's own position is not moved by this reader.
  HString line = text.subString(position);
  auto* tables = new CCodeWordTableList;
  // The answer is that of get: 1 when the header and all tables were read, 0 with an error text
  // otherwise.
  return tables->get(line, error, rules);
}

} // namespace

// Gives a view of one table shared by all callers. Most entries take their reader from the record
// type through recordKindEntry; the code word table has its entry written out because its reader
// must set a category and pass on a whole line.
std::span<const RecordKindEntry> checkRecordKinds() {
  // Being static, the array is built on the first call and lasts until the program ends, so the
  // returned span stays valid after the function returns.
  static const RecordKindEntry kinds[] = {
      recordKindEntry<CCheckList>("CCheckList"),
      recordKindEntry<CCheckPointer>("CCheckPointer"),
      recordKindEntry<CCheck>("CCheck"),
      recordKindEntry<CCheckAmount>("CCheckAmount"),
      recordKindEntry<CCheckDateTime>("CCheckDateTime"),
      recordKindEntry<CCheckSWIFTCurrency>("CCheckSWIFTCurrency"),
      recordKindEntry<CCheckCodeWord>("CCheckCodeWord"),
      // Named by its table code.
      RecordKindEntry{"CodeWordTable", "191", &readCodeWordTable},
      recordKindEntry<CCheckCrossFieldUser>("CCheckCrossFieldUser"),
      recordKindEntry<CCheckQueueFunctionRelatedData>("CCheckQueueFunctionRelatedData"),
      recordKindEntry<CCheckCharacterSet>("CCheckCharacterSet"),
      recordKindEntry<CCheckOption>("CCheckOption"),
      recordKindEntry<CCheckLength>("CCheckLength"),
      recordKindEntry<CCheckRange>("CCheckRange"),
      recordKindEntry<CCheckEmpty>("CCheckEmpty"),
      recordKindEntry<CCheckTrue>("CCheckTrue"),
      recordKindEntry<CCheckLiteral>("CCheckLiteral"),
      recordKindEntry<CCheckEnvironmentVariable>("CCheckEnvironmentVariable"),
      recordKindEntry<CCheckPlatform>("CCheckPlatform"),
      recordKindEntry<CCheckFieldPosition>("CCheckFieldPosition"),
      recordKindEntry<CCheckMappingDirection>("CCheckMappingDirection"),
      recordKindEntry<CCheckUser>("CCheckUser"),
      recordKindEntry<CCheckSumOf>("CCheckSumOf"),
      recordKindEntry<CCheckPresent>("CCheckPresent"),
      recordKindEntry<CCheckFieldPresentInNumberOfOccurrences>(
          "CCheckFieldPresentInNumberOfOccurrences"),
      recordKindEntry<CCheckNumberOfOccurrences>("CCheckNumberOfOccurrences"),
      recordKindEntry<CCheckSubfieldComparison>("CCheckSubfieldComparison"),
      recordKindEntry<CCrossCheckRule>("CCrossCheckRule"),
      recordKindEntry<CCrossCheckRuleList>("CCrossCheckRuleList"),
      recordKindEntry<CRSCrossCheck>("CRSCrossCheck"),
      recordKindEntry<CRSCrossCheckList>("CRSCrossCheckList"),
  };
  // The span takes its length from the array, so a new kind needs only its own line in the list.
  return kinds;
}
