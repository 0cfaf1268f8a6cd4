// The test links and the loading context of the definitions tests.
#include "DefinitionsFixture.h"

#include <halden/HString.h>

#include <kytprim/DataStringExpressionSources.h>
#include <kytprim/ExpressionList.h>

#include <kytproc/KytAPIMessageManipulationReport.h>

#include <algorithm>
#include <string>

namespace {

// Returns the text from from up to the next c and moves from past that separator. In "A=1;B=0"
// with ';' and from 0 it gives "A=1" and leaves from at 4. Without a further separator it takes
// the rest and sets from to the length plus 1, which ends the callers' loops. from must not exceed
// the length on entry, because at - from is unsigned.
HString upTo(const HString& s, char c, std::size_t& from) {
  std::string_view v = s.view();
  std::size_t at = v.find(c, from);
  if (at == std::string_view::npos) at = v.size();
  HString part(v.data() + from, at - from);
  from = at + 1;
  return part;
}

// The CCheckList pointer handed out really points to a CTestCheckList, so only the test links,
// which cast it back, may use it.
int extractTestChecks(CCheckList*& list, HString& text, int& position, HString& error,
                      DClientRules& rules) {
  CTestCheckList* checks = nullptr;
  int read = extractSharedRule<CTestCheckList, SharedKindName::checkList>(checks, text, position,
                                                                          error, rules);
  list = reinterpret_cast<CCheckList*>(checks);
  return read;
}

int extractTestPrompts(CPromptList*& list, HString& text, int& position, HString& error,
                       DClientRules& rules) {
  CTestPromptList* prompts = nullptr;
  int read = extractSharedRule<CTestPromptList, SharedKindName::promptList>(prompts, text, position,
                                                                            error, rules);
  list = reinterpret_cast<CPromptList*>(prompts);
  return read;
}

// "id=1" and "id=0" give results; "!text" ends in error; "@id=value" collects related data.
int runTestChecks(const CCheckList& list, const HString&, DRelatedDataList&,
                  const KytAPIFieldReference& reference, const CheckContext&, HString& error,
                  DResultList& results) {
  // Counted before any check is looked at, so a run that ends in error counts too.
  ++DefinitionsTest::checkRuns;
  HString all = reinterpret_cast<const CTestCheckList&>(list).checks();
  std::size_t from = 0;
  while (from < all.length()) {
    HString check = upTo(all, ';', from);
    // Related data entries give no result here; collectTestRelated reads them from the same text.
    if (check.view().substr(0, 1) == "@") continue;
    if (check.view().substr(0, 1) == "!") {
      error = HString(check.view().substr(1));
      // Results added before the error stay: "A=1;!bad;B=0" leaves the result for A, sets error to
      // "bad" and never reaches B.
      return 0;
    }
    std::size_t at = 0;
    HString id = upTo(check, '=', at);
    results.add(DResult(id, check.view().substr(at) == "1" ? 1 : 0, HString(), reference));
  }
  return 1;
}

int collectTestRelated(const CCheckList& list, const HString&, DRelatedDataList& related,
                       const KytAPIFieldReference& reference, const CheckContext&, HString& error) {
  HString all = reinterpret_cast<const CTestCheckList&>(list).checks();
  std::size_t from = 0;
  while (from < all.length()) {
    HString check = upTo(all, ';', from);
    // An error entry fails the collection as well as the run, and the related data collected
    // before it stays in related.
    if (check.view().substr(0, 1) == "!") {
      error = HString(check.view().substr(1));
      return 0;
    }
    if (check.view().substr(0, 1) != "@") continue;
    // Starts behind the "@": for "@ID=5" the id is "ID", at becomes 4 and the value is "5".
    std::size_t at = 1;
    HString id = upTo(check, '=', at);
    related.add(DRelatedData(id, reference, HString(check.view().substr(at))));
  }
  return 1;
}

int fillTestPrompts(const CPromptList& list, ScreenPromptList& prompts, const HString&, DMessage*,
                    const KytAPIFieldReference&, HString& error) {
  ScreenPromptList own = reinterpret_cast<const CTestPromptList&>(list).prompts();
  // A first prompt with the value "FAIL" makes the link refuse, before prompts is touched.
  if (!own.empty() && own.front().value == "FAIL") {
    error = "prompts refused";
    return 0;
  }
  prompts.insert(prompts.end(), own.begin(), own.end());
  return 1;
}

int hasTestPrompt(const CPromptList& list, DMessage*, const KytAPIFieldReference&) {
  return reinterpret_cast<const CTestPromptList&>(list).prompts().empty() ? 0 : 1;
}

// What the fake tree holds for the reference's data area: the highest data area and subfield.
void fillReport(const KytAPIFieldReference& reference, KytAPIMessageManipulationReport& report) {
  report = KytAPIMessageManipulationReport();
  for (const auto& [key, value] : DefinitionsTest::treeValues) {
    // An empty value counts as absent, so a test can keep a key without its data being reported.
    if (value.isEmpty()) continue;
    report.setFieldPresent(1);
    // Both sides of the slash must begin with a number, since stoi throws otherwise.
    int area = std::stoi(key.substr(0, key.find('/')));
    int sub = std::stoi(key.substr(key.find('/') + 1));
    report.setLastDataArea(std::max(report.lastDataArea(), area));
    // The highest data area counts every area, the highest subfield just the referenced one. With
    // data at "1/1" and "2/3" and a reference to area 1, the report says last data area 2 and last
    // subfield 1.
    if (area != reference.dataArea()) continue;
    report.setDataAreaPresent(1);
    report.setLastSubfield(std::max(report.lastSubfield(), sub));
  }
}

int testReadWithReport(const DMessage*, const KytAPIFieldReference& reference,
                       KytAPIMessageManipulationReport& report, HString& value) {
  fillReport(reference, report);
  // The lookup compares the subfield as text, while fillReport compares numbers: a key "1/01" is
  // reported as subfield 1 but is found only by the subfield "01".
  auto found = DefinitionsTest::treeValues.find(std::to_string(reference.dataArea()) + "/" +
                                                reference.subfield().std());
  value = found == DefinitionsTest::treeValues.end() ? HString() : found->second;
  report.setSubfieldPresent(value.isEmpty() ? 0 : 1);
  // Absent data is still a successful read; the empty value and the report tell the difference.
  return 1;
}

int testQuery(const DMessage*, const KytAPIFieldReference& reference,
              KytAPIMessageManipulationReport& report) {
  fillReport(reference, report);
  return 1;
}

} // namespace

// Takes the stored texts in pairs. extractData ends each text with ";", so an empty description
// keeps its place: "A;First;B;;" gives A with "First" and B with an empty description. A ";"
// inside a text would shift the pairs after it.
ScreenPromptList CTestPromptList::prompts() const {
  ScreenPromptList list;
  HString all = prompts_.text(this);
  std::size_t from = 0;
  while (from < all.length()) {
    HString value = upTo(all, ';', from);
    HString description = upTo(all, ';', from);
    list.push_back({value, description});
  }
  return list;
}

// savedLinks_ copies the links in the initializer list, before the body overwrites them, so that
// the destructor can put them back.
DefinitionsTest::DefinitionsTest(std::size_t arenaSize)
    : block_(arenaSize), savedLinks_(definitionLinks()) {
  SEnvironment(block_.data(), block_.size());
  DefinitionLinks& links = definitionLinks();
  links.extractCheckList = &extractTestChecks;
  links.extractPromptList = &extractTestPrompts;
  links.runCheckList = &runTestChecks;
  links.collectRelatedData = &collectTestRelated;
  links.fillPromptList = &fillTestPrompts;
  links.hasAPrompt = &hasTestPrompt;
  FixtureTreeReads::read = &testReadWithReport;
  FixtureTreeReads::query = &testQuery;
  accessBefore_ = setCheckMessageAccess(&treeAccess_);
  // These members are static and outlive each test, so they are reset here to keep one test's data
  // out of the next.
  treeValues.clear();
  exitCalls.clear();
  exitResult = 1;
  exitLinesGiven.clear();
  checkRuns = 0;
}

DefinitionsTest::~DefinitionsTest() {
  definitionLinks() = savedLinks_;
  setCheckMessageAccess(accessBefore_);
  FixtureTreeReads::read = nullptr;
  FixtureTreeReads::query = nullptr;
  // Runs in the destructor body, while block_, whose memory the environment was given, still
  // exists.
  SEnvironment().clear();
}

void DefinitionsTest::useCharacterSets(const std::vector<testkit::RuleRecordBuilder>& sets) {
  // The record below only names SETS, so the table has to be on disk before extractData runs.
  writeTable("SETS.CST", testkit::tableText(7, "STAMP0000001", sets));
  HString record = testkit::RuleRecordBuilder().integer(0).code("015").integer(1).text("SETS");
  int position = 1;
  HString error;
  auto* list = new CCharacterSetCategoryList;
  // A failed assertion leaves only this function: the calling test goes on, with the categories
  // not set.
  ASSERT_EQ(list->extractData(record, position, error, rules_), 1) << error;
  rules_.setCharacterSetCategories(list);
}

// Gives each exit report entry as its two keys joined by a space, in the report's order, so that
// tests can compare plain strings.
std::vector<std::string> DefinitionsTest::exitLines() const {
  std::vector<std::string> lines;
  for (const DSortedData& line : exitReport_)
    lines.push_back((line.key1() + HString(" ") + line.key2()).std());
  return lines;
}
