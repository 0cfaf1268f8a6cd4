// The check and prompt lists, the fake tree and the loading context of the definitions tests.
#include "DefinitionsFixture.h"

#include <halden/HString.h>

#include <kytcheck/Check.h>

#include <testkit/CheckRecords.h>

#include <kytprim/KytAPIMessageManipulationReport.h>

#include <algorithm>
#include <string>

using testkit::RuleRecordBuilder;

namespace {

// Returns the text from from up to the next c and moves from one past that separator. Without a
// separator it returns the rest and leaves from at length + 1, so callers clamp it before using it
// as an offset. On entry from must not exceed the length, or the unsigned at - from wraps. For
// "A=B" the first call gives "A" and from 2.
HString upTo(const HString& s, char c, std::size_t& from) {
  std::string_view v = s.view();
  std::size_t at = v.find(c, from);
  if (at == std::string_view::npos) at = v.size();
  HString part(v.data() + from, at - from);
  from = at + 1;
  return part;
}

// What the fake tree holds for the reference's data area: the highest data area and subfield.
void fillReport(const KytAPIFieldReference& reference, KytAPIMessageManipulationReport& report) {
  // Callers may pass a report that was already used, and the maxima below must not start from old
  // numbers.
  report = KytAPIMessageManipulationReport();
  for (const auto& [key, value] : DefinitionsTest::treeValues) {
    if (value.isEmpty()) continue;
    report.setFieldPresent(1);
    // Keys need a number on both sides of the slash; std::stoi throws on anything else.
    int area = std::stoi(key.substr(0, key.find('/')));
    int sub = std::stoi(key.substr(key.find('/') + 1));
    // Counted before the area filter, so it spans the whole field, while the last subfield covers
    // the reference's area alone. With 1/1, 1/3 and 2/1 held, a reference to area 1 gets last data
    // area 2 and last subfield 3.
    report.setLastDataArea(std::max(report.lastDataArea(), area));
    if (area != reference.dataArea()) continue;
    report.setDataAreaPresent(1);
    report.setLastSubfield(std::max(report.lastSubfield(), sub));
  }
}

int testReadWithReport(const DMessage*, const KytAPIFieldReference& reference,
                       KytAPIMessageManipulationReport& report, HString& value) {
  fillReport(reference, report);
  // The lookup compares text, so a key "1/01" is not found for subfield "1", although fillReport
  // counts it as subfield 1.
  auto found = DefinitionsTest::treeValues.find(std::to_string(reference.dataArea()) + "/" +
                                                reference.subfield().std());
  value = found == DefinitionsTest::treeValues.end() ? HString() : found->second;
  // Absent data is still a successful read: the result stays 1 and the report tells that nothing
  // was there.
  report.setSubfieldPresent(value.isEmpty() ? 0 : 1);
  return 1;
}

int testQuery(const DMessage*, const KytAPIFieldReference& reference,
              KytAPIMessageManipulationReport& report) {
  fillReport(reference, report);
  return 1;
}

} // namespace

RuleRecordBuilder testChecks(const std::vector<HString>& checks) {
  std::vector<RuleRecordBuilder> records;
  for (const HString& check : checks) {
    const std::string_view text = check.view();
    // The colon is looked for first, so an error text such as "!a:b" would turn into a literal
    // check with id "!a".
    if (std::size_t colon = text.find(':'); colon != std::string_view::npos) {
      testkit::checks::Common common;
      common.id = std::string(text.substr(0, colon));
      common.part = 2; // the literal contained in the value
      records.push_back(testkit::checks::literalCheck(common, HString(text.substr(colon + 1))));
      continue;
    }
    testkit::checks::Common common;
    common.source = CCheck::crossFieldUserExit;
    std::size_t from = 0;
    // For "20=1" upTo returns id "20" and leaves from at 3, so the answer is "1". An entry without
    // '=', ':' or a leading '!' puts from past the end, and substr throws. Error entries keep
    // their '!' because testCheckExitAnswer recognises them by it.
    common.id = text.substr(0, 1) == "!" ? "E" : upTo(check, '=', from).std();
    HString answer = text.substr(0, 1) == "!" ? check : HString(text.substr(from));
    records.push_back(
        testkit::checks::kindRecord("139", common).integer(testCheckExit).lines({answer}));
  }
  return testkit::checks::checkListRecord(records);
}

int testCheckExitAnswer(const HString& controlData, int& returnCode, DeferredText& text) {
  // Counted before the answer is looked at, so runs ending in error count too.
  ++DefinitionsTest::checkRuns;
  std::size_t from = 0;
  const HString answer = upTo(controlData, '\r', from);
  if (answer.view().substr(0, 1) == "!") {
    text = HString(answer.view().substr(1));
    return 0;
  }
  // Any answer other than "1" fails the check; in the error case above returnCode stays as the
  // caller set it.
  returnCode = answer == "1" ? 1 : 0;
  return 1;
}

// Only '!' is tested; any other first character is dropped unseen, so "@20" and "x20" both give id
// "20". An empty item makes substr throw.
RuleRecordBuilder testRelated(const std::vector<HString>& items) {
  std::vector<RuleRecordBuilder> records;
  for (const HString& item : items) {
    testkit::checks::Common common;
    if (item.view().substr(0, 1) == "!") {
      common.source = CCheck::relatedDataSource;
      common.relatedId = std::string(item.view().substr(1));
    } else {
      common.id = std::string(item.view().substr(1));
    }
    records.push_back(testkit::checks::commonRecord(common));
  }
  return testkit::checks::checkListRecord(records);
}

RuleRecordBuilder testPrompts(const std::vector<std::pair<HString, HString>>& prompts) {
  RuleRecordBuilder list("193");
  if (prompts.empty()) return list.integer(0);
  std::vector<HString> lines;
  // promptsOfTheTests splits at the first '=', so a description may contain one but a value may
  // not.
  for (const auto& [value, description] : prompts) lines.push_back(value + "=" + description);
  return list.integer(1).record(RuleRecordBuilder("192")
                                    .integer(1)
                                    .integer(testPromptExit)
                                    .lines(lines)
                                    .shared(testkit::checks::checkListRecord({}))
                                    .text("")
                                    .shared(testkit::checks::conditionRecord({})));
}

int promptsOfTheTests(const HString& controlData, ScreenPromptList& prompts, HString& error) {
  // Collected apart from prompts, so that a refusal leaves the caller's list untouched.
  ScreenPromptList own;
  std::size_t from = 0;
  while (from < controlData.length()) {
    HString line = upTo(controlData, '\r', from);
    // upTo stops at '\r' and steps over it alone; a '\n' left here would become the first
    // character of the next value.
    if (from < controlData.length() && controlData.view()[from] == '\n') ++from;
    std::size_t at = 0;
    HString value = upTo(line, '=', at);
    // A line without '=' leaves at one past its length; the clamp turns that into an empty
    // description instead of an exception.
    own.push_back({value, HString(line.view().substr(std::min(at, line.length())))});
  }
  if (!own.empty() && own.front().value == "FAIL") {
    error = "prompts refused";
    return 0;
  }
  prompts.insert(prompts.end(), own.begin(), own.end());
  return 1;
}

DefinitionsTest::DefinitionsTest(std::size_t arenaSize)
    : block_(arenaSize) {
  SEnvironment(block_.data(), block_.size());
  FixtureTreeReads::read = &testReadWithReport;
  FixtureTreeReads::query = &testQuery;
  // These members are static and outlive each fixture object, so whatever the previous test left
  // is reset here.
  treeValues.clear();
  exitCalls.clear();
  exitResult = 1;
  exitLinesGiven.clear();
  checkRuns = 0;
}

// Null hands reads and queries back to the access's Base. The environment is cleared while block_
// still exists, since members are destroyed after this body.
DefinitionsTest::~DefinitionsTest() {
  FixtureTreeReads::read = nullptr;
  FixtureTreeReads::query = nullptr;
  SEnvironment().clear();
}

void DefinitionsTest::useCharacterSets(const std::vector<testkit::RuleRecordBuilder>& sets) {
  // The record below carries just the name "SETS", so the table has to be on disk before
  // extractData runs.
  writeTable("SETS.CST", testkit::tableText(7, "STAMP0000001", sets));
  HString record = testkit::RuleRecordBuilder().integer(0).code("015").integer(1).text("SETS");
  int position = 1;
  HString error;
  auto* list = new CCharacterSetCategoryList;
  // A failed assertion leaves only this function: the test goes on, without the categories set.
  ASSERT_EQ(list->extractData(record, position, error, rules_), 1) << error;
  rules_.setCharacterSetCategories(list);
}

std::vector<std::string> DefinitionsTest::exitLines() const {
  std::vector<std::string> lines;
  for (const DSortedData& line : exitReport_)
    lines.push_back((line.key1() + HString(" ") + line.key2()).std());
  return lines;
}
