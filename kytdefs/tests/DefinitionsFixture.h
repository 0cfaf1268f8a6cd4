// A rule arena, a loading context over a table directory of the test, and the neighbouring
// services as the tests set them: check lists that give the results their record names, prompt
// lists of fixed prompts, message layouts by name, and recording exits.
#pragma once

#include <kytdefs/DefinitionLinks.h>

#include <kytdata/DMessageCheckAccess.h>

#include <kytcheck/CheckContext.h>

#include <kytprim/CharacterSetCategory.h>
#include <kytprim/ClientRules.h>
#include <kytprim/DResult.h>
#include <kytprim/Environment.h>
#include <kytprim/KytAPIFieldReference.h>
#include <kytprim/RuleText.h>
#include <kytprim/SortedData.h>

#include <testkit/RuleRecordBuilder.h>
#include <testkit/TempDir.h>

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

// A check list of the tests: "120", a count, then texts "id=0", "id=1" (a result) or "!text" (a
// check that ends in error with that text).
class CTestCheckList : public CArenaObject {
public:
  int extractData(HString& text, int& position, HString&, DClientRules& rules) {
    if (fieldCharacters(text, position, 3) != "120") return 0;
    position += 3;
    int n = getInteger(text, position);
    checks_.set(this, rules.getString(HString()));
    HString all;
    for (int i = 0; i < n; ++i) all += getLLString(text, position) + HString(";");
    checks_.set(this, rules.getString(all));
    return 1;
  }
  HString checks() const { return checks_.text(this); }

private:
  ArenaText checks_;
};

// A prompt list of the tests: "193", a count, then pairs of value and description texts.
class CTestPromptList : public CArenaObject {
public:
  int extractData(HString& text, int& position, HString&, DClientRules& rules) {
    if (fieldCharacters(text, position, 3) != "193") return 0;
    position += 3;
    int n = getInteger(text, position);
    HString all;
    for (int i = 0; i < 2 * n; ++i) all += getLLString(text, position) + HString(";");
    prompts_.set(this, rules.getString(all));
    return 1;
  }
  ScreenPromptList prompts() const;

private:
  ArenaText prompts_;
};

inline testkit::RuleRecordBuilder testChecks(const std::vector<HString>& checks) {
  testkit::RuleRecordBuilder r("120");
  r.integer(static_cast<int>(checks.size()));
  for (const HString& c : checks) r.text(c);
  return r;
}

inline testkit::RuleRecordBuilder testPrompts(
    const std::vector<std::pair<HString, HString>>& prompts) {
  testkit::RuleRecordBuilder r("193");
  r.integer(static_cast<int>(prompts.size()));
  for (const auto& [value, description] : prompts) r.text(value).text(description);
  return r;
}

// An empty message layout whose release character text carries a name, so that a test sees
// which layout it was given.
inline testkit::RuleRecordBuilder testLayout(const HString& name) {
  return testkit::RuleRecordBuilder("510").raw(" ").boolean(false).text(name).integer(0);
}

struct ExitCall {
  int exit;
  HString controlData;
  HString value;
};

// What the definitions read and query with a report while a definitions test runs: by default
// the fixture's fake tree (DefinitionsTest::treeValues); a test puts its own answers here, or
// null to hand them to the access's own (the data tree's for a DMessageCheckAccess).
struct FixtureTreeReads {
  using Read = int (*)(const DMessage*, const KytAPIFieldReference&,
                       KytAPIMessageManipulationReport&, HString&);
  using Query = int (*)(const DMessage*, const KytAPIFieldReference&,
                        KytAPIMessageManipulationReport&);
  static inline Read read = nullptr;
  static inline Query query = nullptr;
};

// A message access whose definition reads and queries are the fixture's; the rest is Base's.
// Tests that install an access of their own derive it from this.
template <class Base> class FixtureTreeAccess : public Base {
public:
  int readWithReport(const DMessage* message, const KytAPIFieldReference& reference,
                     KytAPIMessageManipulationReport& report, HString& value) override {
    return FixtureTreeReads::read ? FixtureTreeReads::read(message, reference, report, value)
                                  : Base::readWithReport(message, reference, report, value);
  }
  int queryItem(const DMessage* message, const KytAPIFieldReference& reference,
                KytAPIMessageManipulationReport& report) override {
    return FixtureTreeReads::query ? FixtureTreeReads::query(message, reference, report)
                                   : Base::queryItem(message, reference, report);
  }
};

class DefinitionsTest : public ::testing::Test {
protected:
  explicit DefinitionsTest(std::size_t arenaSize = 1 << 17);
  ~DefinitionsTest() override;

  // Reads the record into a new T, the last allocation, as the loaders do.
  template <class T>
  T* read(const HString& record, int& result) {
    text_ = record;
    position_ = 1;
    error_ = HString();
    auto* object = new T;
    result = object->extractData(text_, position_, error_, rules_);
    return object;
  }
  void writeTable(const std::string& name, const HString& text) {
    std::ofstream(tables_.file(name), std::ios::binary) << text.std();
  }
  // Loads the character set categories the text edits look their sets up in.
  void useCharacterSets(const std::vector<testkit::RuleRecordBuilder>& sets);
  std::vector<std::string> exitLines() const;
  // What the definitions under test read: the fixture's fake tree through its access.
  CheckContext context() { return {treeAccess_}; }

  std::vector<char> block_;
  DefinitionLinks savedLinks_;
  FixtureTreeAccess<DMessageCheckAccess> treeAccess_;
  CheckMessageAccess* accessBefore_ = nullptr;
  testkit::TempDir tables_;
  HString text_;
  int position_ = 1;
  HString error_;
  DSortedDataList exitReport_, overrideReport_, codewordUsageReport_, fieldUnusedReport_,
      codewordUnusedReport_, defaultUnusedReport_, characterSetUnusedReport_;
  HSequence<HString> errorGroups_;
  HSequence<HString> errorGroupFiles_;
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
                      nullptr};
  KytAPIFieldReference reference_;

public:
  // What the test links saw and answer; one test runs at a time.
  static inline std::vector<ExitCall> exitCalls;
  static inline int exitResult = 1;
  static inline std::vector<HString> exitLinesGiven;
  static inline int checkRuns = 0;
  // The data of the fake tree by "data area/subfield".
  static inline std::map<std::string, HString> treeValues;
};
