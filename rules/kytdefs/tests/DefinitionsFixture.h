// A rule arena, a loading context over a table directory of the test, and the neighbouring
// services as the tests set them: check lists whose exit answers as the test says, prompt lists
// of fixed prompts, message layouts by name, and recording exits.
#pragma once

#include <kytdata/DMessageCheckAccess.h>

#include <kytcheck/CheckContext.h>

#include <kytprim/CharacterSetCategory.h>
#include <kytprim/ClientRules.h>
#include <kytprim/DResult.h>
#include <kytprim/Environment.h>
#include <kytprim/KytAPIFieldReference.h>
#include <kytprim/RuleText.h>
#include <kytprim/ScreenPrompt.h>
#include <kytprim/SortedData.h>

#include <testkit/RuleRecordBuilder.h>
#include <testkit/TempDir.h>

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

// The check lists of the tests are real check records. "id=1" and "id=0" are cross-field checks
// whose exit (testCheckExit, answered by the fixture's access) holds or fails; "!text" is one whose
// exit ends in error with that text; each run of the exit is counted in DefinitionsTest::checkRuns.
// "id:literal" holds when the checked value contains the literal.
inline constexpr int testCheckExit = 9120;
testkit::RuleRecordBuilder testChecks(const std::vector<HString>& checks);
// What the exit answers for the control data of such a check: 0 with text for "!text", else 1
// with returnCode nonzero for "1".
int testCheckExitAnswer(const HString& controlData, int& returnCode, DeferredText& text);
// A related data list of the tests: "@id" collects the checked value as item id; "!text" ends in
// error naming text (it reads a related data item of that name, which is not there).
testkit::RuleRecordBuilder testRelated(const std::vector<HString>& items);

// A prompt list of the tests: one prompt by the exit testPromptExit whose control data lines are
// the pairs "value=description"; none for no pairs. The tests' prompt exit answers with
// promptsOfTheTests.
inline constexpr int testPromptExit = 9193;
testkit::RuleRecordBuilder testPrompts(const std::vector<std::pair<HString, HString>>& prompts);
// The pairs of the control data appended to prompts: 1; a first value "FAIL" refuses: 0, error
// set.
int promptsOfTheTests(const HString& controlData, ScreenPromptList& prompts, HString& error);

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

// A message access whose definition reads and queries are the fixture's, and which answers the
// cross-field exit of the tests' check lists; the rest is Base's. Tests that hand an access
// of their own derive it from this.
template <class Base> class FixtureTreeAccess : public Base {
public:
  int crossFieldCheck(int exitNumber, const HString& controlData,
                      KytAPIMessageProcessing* processing, const HString& partName, int& returnCode,
                      DeferredText& text, KytAPIFieldReference& reference) override {
    if (exitNumber != testCheckExit)
      return Base::crossFieldCheck(exitNumber, controlData, processing, partName, returnCode, text,
                                   reference);
    return testCheckExitAnswer(controlData, returnCode, text);
  }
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
  FixtureTreeAccess<DMessageCheckAccess> treeAccess_;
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
