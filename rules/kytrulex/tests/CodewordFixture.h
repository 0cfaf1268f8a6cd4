// What the code-word tests share: a fixture message whose processing object gives the sample
// character sets of a compiled rules storage, and whose reads give what the test put at an
// address (empty where nothing was put; a read of a field in failingReads fails).
#pragma once

#include "RuleExitFixture.h"

#include <kytrulex/SubfieldCheckExit.h>

#include <testkit/CompiledRules.h>
#include <testkit/SampleMessageFiles.h>

#include <kytprim/Literals.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace rulex_test {

class CodewordMessage : public RecordingProcessing {
public:
  explicit CodewordMessage(const void* storage) : storage_(storage) {}
  const void* workingStorage() const override { return storage_; }
  int readMessageData(int& reasonCode, const HString& part, KytAPIFieldReference& reference,
                      KytAPIMessageManipulationReport& report, HString& data) override {
    if (!RecordingProcessing::readMessageData(reasonCode, part, reference, report, data)) {
      if (failingReads.count(reference.name().std())) return 0;
      data = HString();
    }
    return 1;
  }

private:
  const void* storage_;
};

struct RuleOutcome {
  int result;
  int verdict;
  HString text;
  bool operator==(const RuleOutcome&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const RuleOutcome& o) {
  return out << "result " << o.result << ", verdict " << o.verdict << ", \"" << o.text.std()
             << "\"";
}

inline HString swiftText(int number, std::vector<HString> inserts = {}) {
  return getErrorMessage("kytswift", number, inserts);
}

class CodewordTest : public RuleExitTest {
protected:
  static void SetUpTestSuite() {
    rules_ = new testkit::CompiledRules({"charsets.yaml", "determination.yaml", "swiftc5.yaml"},
                                        testkit::securitiesApplication);
  }
  static void TearDownTestSuite() {
    delete rules_;
    rules_ = nullptr;
  }
  void SetUp() override {
    RuleExitTest::SetUp();
    ASSERT_EQ(rules_->error(), "");
  }

  // Rule number on the value at the reference, with control data.
  RuleOutcome rule(int number, const HString& value, const KytAPIFieldReference& reference,
                   const HString& control = HString()) {
    RuleOutcome o{0, 1, HString()};
    o.result = KytXSubfieldCheck(number, control, message_.processing(), "KytMPBody", value,
                                 reference, o.verdict, o.text);
    return o;
  }

  static testkit::CompiledRules* rules_;
  CodewordMessage message_{rules_ ? rules_->storage() : nullptr};
};

inline testkit::CompiledRules* CodewordTest::rules_ = nullptr;

} // namespace rulex_test
