// The test links and the loading context of the definitions tests.
#include "DefinitionsFixture.h"

#include <halden/HString.h>

#include <kytprim/ExpressionList.h>

namespace {

HString upTo(const HString& s, char c, std::size_t& from) {
  std::string_view v = s.view();
  std::size_t at = v.find(c, from);
  if (at == std::string_view::npos) at = v.size();
  HString part(v.data() + from, at - from);
  from = at + 1;
  return part;
}

int extractTestChecks(CCheckList*& list, HString& text, int& position, HString& error, DClientRules& rules) {
  CTestCheckList* checks = nullptr;
  int read = extractSharedRule<CTestCheckList, SharedKindName::checkList>(checks, text, position, error, rules);
  list = reinterpret_cast<CCheckList*>(checks);
  return read;
}

int extractTestPrompts(CPromptList*& list, HString& text, int& position, HString& error, DClientRules& rules) {
  CTestPromptList* prompts = nullptr;
  int read = extractSharedRule<CTestPromptList, SharedKindName::promptList>(prompts, text, position, error, rules);
  list = reinterpret_cast<CPromptList*>(prompts);
  return read;
}

int runTestChecks(const CCheckList& list, const KytAPIFieldReference& reference, DMessage*, HString& error,
                  DResultList& results) {
  ++DefinitionsTest::checkRuns;
  HString all = reinterpret_cast<const CTestCheckList&>(list).checks();
  std::size_t from = 0;
  while (from < all.length()) {
    HString check = upTo(all, ';', from);
    if (check.view().substr(0, 1) == "!") {
      error = HString(check.view().substr(1));
      return 0;
    }
    std::size_t at = 0;
    HString id = upTo(check, '=', at);
    results.add(DResult(id, check.view().substr(at) == "1" ? 1 : 0, HString(), reference));
  }
  return 1;
}

int fillTestPrompts(const CPromptList& list, ScreenPromptList& prompts, const HString&, DMessage*,
                    const KytAPIFieldReference&, HString& error) {
  ScreenPromptList own = reinterpret_cast<const CTestPromptList&>(list).prompts();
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

int extractTestLayout(CMessageControlList*& layout, HString& text, int& position, HString&, DClientRules& rules) {
  if (fieldCharacters(text, position, 3) != "510") return 0;
  position += 3;
  auto* own = new CTestLayout;
  own->setName(rules.extractString(text, position));
  layout = reinterpret_cast<CMessageControlList*>(own);
  return 1;
}

const CCharacterSetCategoryList* testCharacterSets(DClientRules&) { return DefinitionsTest::characterSets; }

int testComparison(int exit, const HString& controlData, const HString& first, const HString& second, int& equal,
                   HString& error) {
  DefinitionsTest::exitCalls.push_back({exit, controlData, first + HString("|") + second});
  if (!DefinitionsTest::exitResult) {
    error = "comparison refused";
    return 0;
  }
  equal = first.upperCased() == second.upperCased() ? 1 : 0;
  return 1;
}

int testExpansion(int exit, const HString& controlData, DMessage*, const HString& value, const KytAPIFieldReference&,
                  HSequence<HString>& lines, HString& error) {
  DefinitionsTest::exitCalls.push_back({exit, controlData, value});
  for (const HString& line : DefinitionsTest::exitLinesGiven) lines.add(line);
  if (!DefinitionsTest::exitResult) error = "expansion refused";
  return DefinitionsTest::exitResult;
}

void testRead(DMessage*, const KytAPIFieldReference&, int dataArea, int subfield, HString& value) {
  DefinitionsTest::exitCalls.push_back({0, HString("read"), HString(std::to_string(dataArea) + "/" +
                                                                    std::to_string(subfield))});
  value = DefinitionsTest::readValue;
}

} // namespace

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

DefinitionsTest::DefinitionsTest(std::size_t arenaSize) : block_(arenaSize), savedLinks_(definitionLinks()) {
  SEnvironment(block_.data(), block_.size());
  DefinitionLinks& links = definitionLinks();
  links.extractCheckList = &extractTestChecks;
  links.extractPromptList = &extractTestPrompts;
  links.runCheckList = &runTestChecks;
  links.fillPromptList = &fillTestPrompts;
  links.hasAPrompt = &hasTestPrompt;
  links.extractMessageScreenLayout = &extractTestLayout;
  links.characterSetCategories = &testCharacterSets;
  links.comparisonExit = &testComparison;
  links.expansionExit = &testExpansion;
  links.readSubfield = &testRead;
  characterSets = nullptr;
  exitCalls.clear();
  exitResult = 1;
  exitLinesGiven.clear();
  readValue = HString();
  checkRuns = 0;
}

DefinitionsTest::~DefinitionsTest() {
  definitionLinks() = savedLinks_;
  SEnvironment().clear();
}

void DefinitionsTest::useCharacterSets(const std::vector<testkit::RuleRecordBuilder>& sets) {
  writeTable("SETS.CST", testkit::tableText(7, "STAMP0000001", sets));
  HString record = testkit::RuleRecordBuilder().integer(0).code("015").integer(1).text("SETS");
  int position = 1;
  HString error;
  auto* list = new CCharacterSetCategoryList;
  ASSERT_EQ(list->extractData(record, position, error, rules_), 1) << error;
  characterSets = list;
}

std::vector<std::string> DefinitionsTest::exitLines() const {
  std::vector<std::string> lines;
  for (const DSortedData& line : exitReport_) lines.push_back((line.key1() + HString(" ") + line.key2()).std());
  return lines;
}
