// A rule arena and a loading context for reading expression records, with the record builders
// of conditions, data string and position expressions.
#pragma once

#include <kytprim/ClientRules.h>
#include <kytprim/Environment.h>
#include <kytprim/SortedData.h>

#include <testkit/RuleRecordBuilder.h>

#include <gtest/gtest.h>

#include <vector>

class CRules;

class ExpressionTest : public ::testing::Test {
protected:
  explicit ExpressionTest(std::size_t arenaSize = 1 << 16) : block_(arenaSize) {
    SEnvironment(block_.data(), block_.size());
  }
  ~ExpressionTest() override { SEnvironment().clear(); }

  // Allocates the list and reads the record at once, as the loaders do; null when it fails.
  template <class List>
  List* read(const HString& record, int& position) {
    text_ = record;
    auto* list = new List;
    HString error;
    return list->extractData(text_, position, error, rules_) ? list : nullptr;
  }
  template <class List>
  List* read(const HString& record) {
    int position = 1;
    return read<List>(record, position);
  }

  std::vector<char> block_;
  HString text_;
  // The error groups and the root of the rules are only stored by the context.
  DSortedDataList exitReport_, overrideReport_, codewordUsageReport_, fieldUnusedReport_,
      codewordUnusedReport_, defaultUnusedReport_, characterSetUnusedReport_;
  DClientRules rules_{HString("/nonexistent"),
                      nullptr,
                      nullptr,
                      &exitReport_,
                      &overrideReport_,
                      &codewordUsageReport_,
                      &fieldUnusedReport_,
                      &codewordUnusedReport_,
                      &defaultUnusedReport_,
                      &characterSetUnusedReport_,
                      nullptr};
};

// The element of a condition written as the tests name it: "&", "|", "!" or a check id.
inline testkit::RuleRecordBuilder conditionElement(const HString& element) {
  if (element == "&") return testkit::RuleRecordBuilder("111");
  if (element == "!") return testkit::RuleRecordBuilder("113");
  if (element == "|") return testkit::RuleRecordBuilder("114");
  return testkit::RuleRecordBuilder("112").text(element);
}

inline testkit::RuleRecordBuilder condition(const std::vector<HString>& elements) {
  testkit::RuleRecordBuilder record("110");
  record.integer(static_cast<int>(elements.size()));
  for (const HString& e : elements) record.shared(conditionElement(e));
  return record;
}

struct KindAndString {
  int kind;
  HString string;
};

// A "595"/"594" or "597"/"596" expression of these elements.
inline testkit::RuleRecordBuilder expressionRecord(std::string_view listCode,
                                                   std::string_view elementCode,
                                                   const std::vector<KindAndString>& elements) {
  testkit::RuleRecordBuilder record(listCode);
  record.integer(static_cast<int>(elements.size()));
  for (const KindAndString& e : elements) record.code(elementCode).integer(e.kind).text(e.string);
  return record;
}
