// A rule arena and a loading context for reading determination records.
#pragma once

#include <kytprim/ClientRules.h>
#include <kytprim/DataStringExpressionSources.h>
#include <kytprim/Environment.h>
#include <kytprim/SortedData.h>

#include <testkit/DeterminationRecords.h>
#include <testkit/RuleRecordBuilder.h>

#include <gtest/gtest.h>

#include <vector>

namespace det {

using namespace testkit::determination;
using testkit::RuleRecordBuilder;

class ArenaTest : public ::testing::Test {
protected:
  ArenaTest() : block_(1 << 18) { SEnvironment(block_.data(), block_.size()); }
  ~ArenaTest() override { SEnvironment().clear(); }

  // Allocates the object and reads the record at once, as the loaders do; null when it fails.
  template <class T>
  T* read(const HString& record) {
    text_ = record;
    auto* object = new T;
    int position = 1;
    error_ = HString();
    return object->extractData(text_, position, error_, rules_) ? object : nullptr;
  }

  std::vector<char> block_;
  HString text_;
  HString error_;
  DSortedDataList exitReport_, unused_;
  DClientRules rules_{HString("/nonexistent"),
                      nullptr,
                      nullptr,
                      &exitReport_,
                      &unused_,
                      &unused_,
                      &unused_,
                      &unused_,
                      &unused_,
                      &unused_,
                      nullptr};
};

} // namespace det
