// The header of a rules storage: the arena state it was built in and its root.
#pragma once

#include <kytdata/Rules.h>

class KYT_EXPORT CMessageProcessing : public CArenaObject {
public:
  // Allocates an empty root right behind the header.
  CMessageProcessing();

  int generateMessageProcessingStorage(
      HString& applicationTable, const HString& directory, const HString& applicationFileName,
      HString& error, HSequence<HString>* errorGroups,
      HSequence<HString>* errorGroupsCorrespondingFileName, DSortedDataList* exitReport,
      DSortedDataList* overrideErrorMessageReport, DSortedDataList* codewordUsageReport,
      DSortedDataList* fieldUnusedReport, DSortedDataList* codewordUnusedReport,
      DSortedDataList* defaultUnusedReport, DSortedDataList* characterSetUnusedReport);
  // The rules file text: marker, format level, then the image from the root to the end of the
  // arena's used space as the arena record holds it.
  void dumpRules(HString& text) const;
  HString signature() const;
  void buildTitleList(DMessageApplicationList& list, int onlyDataEntry) const;

  CEnvironment& arenaRecord() { return arena_; }
  const CEnvironment& arenaRecord() const { return arena_; }
  const CRules* rules() const { return rules_.get(this); }
  CRules* rules() { return rules_.get(this); }
  void setRules(CRules* rules) { rules_.set(this, rules); }

private:
  CEnvironment arena_;
  ArenaRef<CRules> rules_;
};

static_assert(sizeof(CMessageProcessing) == 16 && alignof(CMessageProcessing) == 1);

inline constexpr const char* dumpedRulesMarker = "Zanto_DumpedRules";
inline constexpr int dumpedRulesHeaderLength = 22;
