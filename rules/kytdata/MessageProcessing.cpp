// The header of a rules storage and the rules file it dumps.
#include <kytdata/MessageProcessing.h>

#include <kytprim/RuleText.h>

CMessageProcessing::CMessageProcessing() { setRules(new CRules); }

int CMessageProcessing::generateMessageProcessingStorage(
    HString& applicationTable, const HString& directory, const HString& applicationFileName,
    HString& error, HSequence<HString>* errorGroups,
    HSequence<HString>* errorGroupsCorrespondingFileName, DSortedDataList* exitReport,
    DSortedDataList* overrideErrorMessageReport, DSortedDataList* codewordUsageReport,
    DSortedDataList* fieldUnusedReport, DSortedDataList* codewordUnusedReport,
    DSortedDataList* defaultUnusedReport, DSortedDataList* characterSetUnusedReport) {
  CRules* root = rules();
  if (!root) return 0;
  return root->generateMessageProcessingStorage(
      applicationTable, directory, applicationFileName, error, errorGroups,
      errorGroupsCorrespondingFileName, exitReport, overrideErrorMessageReport, codewordUsageReport,
      fieldUnusedReport, codewordUnusedReport, defaultUnusedReport, characterSetUnusedReport);
}

void CMessageProcessing::dumpRules(HString& text) const {
  text = HString(dumpedRulesMarker) + dumpInteger(tableFormatLevel);
  const CRules* root = rules();
  if (!root) return;
  auto offset = reinterpret_cast<const char*>(root) - reinterpret_cast<const char*>(this);
  std::int64_t length = std::int64_t(arena_.usedSpace()) - offset;
  if (offset < 0 || length <= 0) return;
  text += HString(reinterpret_cast<const char*>(root), std::size_t(length));
}

HString CMessageProcessing::signature() const {
  const CRules* root = rules();
  return root ? root->signature() : HString();
}

void CMessageProcessing::buildTitleList(DMessageApplicationList& list, int onlyDataEntry) const {
  if (const CRules* root = rules()) root->buildTitleList(list, onlyDataEntry);
}
