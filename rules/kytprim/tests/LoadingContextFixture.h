// A rule arena and a loading context over a table directory of the test, with the seven reports
// and text catalogues that the test may write.
#pragma once

#include "TextCatalogueFixture.h"

#include <kytprim/ClientRules.h>
#include <kytprim/Environment.h>
#include <kytprim/SortedData.h>

#include <testkit/TempDir.h>

#include <fstream>
#include <string>
#include <vector>

class CRules;

class LoadingContextTest : public TextCatalogueTest {
protected:
  explicit LoadingContextTest(std::size_t arenaSize = 1 << 16) : block_(arenaSize) {
    SEnvironment(block_.data(), block_.size());
  }
  ~LoadingContextTest() override { SEnvironment().clear(); }

  std::uint32_t used() const { return SEnvironment().usedSpace(); }
  // Writes a table file of the table directory as it stands.
  void writeTable(const std::string& name, const HString& text) {
    std::ofstream(tables_.file(name), std::ios::binary) << text.std();
  }
  HString tablePath(const std::string& name) const { return HString(tables_.file(name)); }

  std::vector<char> block_;
  testkit::TempDir tables_;
  HSequence<HString> errorGroups_;
  HSequence<HString> errorGroupFiles_;
  DSortedDataList exitReport_, overrideReport_, codewordUsageReport_, fieldUnusedReport_,
      codewordUnusedReport_, defaultUnusedReport_, characterSetUnusedReport_;
  int rulesStandIn_ = 0; // the root of the rules is only stored and handed back
  CRules* rootRules_ = reinterpret_cast<CRules*>(&rulesStandIn_);
  DClientRules rules_{HString(tables_.path().string()),
                      &errorGroups_,
                      &errorGroupFiles_,
                      &exitReport_,
                      &overrideReport_,
                      &codewordUsageReport_,
                      &fieldUnusedReport_,
                      &codewordUnusedReport_,
                      &defaultUnusedReport_,
                      &characterSetUnusedReport_,
                      rootRules_};
};
