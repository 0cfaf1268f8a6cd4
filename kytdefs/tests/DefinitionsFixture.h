// A rule arena, a loading context over a table directory of the test, and the neighbouring
// services as the tests set them: check lists that give the results their record names, prompt
// lists of fixed prompts, message layouts by name, and recording exits.
#pragma once

#include <kytdefs/DefinitionLinks.h>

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

  std::vector<char> block_;
  DefinitionLinks savedLinks_;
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
