// A rule arena and loading context for the network rules, test texts that show every insert,
// a fake message tree with one field, and mapping services over the tree and scripted exits.
#pragma once

#include <kytnet/NetMapping.h>

#include <kytprim/CharacterSetCategory.h>
#include <kytprim/ClientRules.h>
#include <kytprim/Environment.h>
#include <kytprim/SortedData.h>

#include <kytprim/KytAPIMessageManipulationReport.h>

#include <testkit/CheckRecords.h>
#include <testkit/FakeMessageTree.h>
#include <testkit/RuleRecordBuilder.h>
#include <testkit/ScriptedRuleExits.h>
#include <testkit/TempDir.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nettest {

using testkit::RuleRecordBuilder;

// The tree and the scripted exits as the mapping sees them. The identify and perform-only-when
// checks are real check records (testkit/CheckRecords.h) run over the network text.
class Services : public NetMappingServices {
public:
  // Keeps references, so the tree and the exits must outlive this object, and answers scripted
  // later are seen by it.
  Services(testkit::MessageTree& tree, testkit::ScriptedRuleExits& exits)
      : tree_(tree), exits_(exits) {}

  int read(int& status, const KytAPIFieldReference& reference,
           KytAPIMessageManipulationReport& report, HString& data) override {
    return tree_.read(status, reference, report, data, 0, 0);
  }
  int write(int& status, const KytAPIFieldReference& reference,
            KytAPIMessageManipulationReport& report, const HString& data) override {
    return tree_.write(status, reference, report, data, 0, 0, 0);
  }
  int query(int& status, const KytAPIFieldReference& reference,
            KytAPIMessageManipulationReport& report) override {
    return tree_.query(status, reference, report);
  }
  // The network edit exit "KytXNetworkEdit": from network text it moves the cursor by the
  // answer's number, to network text it appends the answer's output; result 2 is no such exit.
  int networkEditFromNet(int exitNumber, const HString& controlData, const HString& networkId,
                         const HString& text, int& cursor, KytAPIFieldReference,
                         HString& error) override {
    // The leading "1" marks the direction from network text and "0" the other one. The exit is
    // given the whole text and not the cursor, so a script sets a distance to move and not a
    // target.
    testkit::RuleExitAnswer a = exits_.answer(
        {"KytXNetworkEdit", exitNumber, controlData.std(), {"1", networkId.std(), text.std()}});
    // The entries take -1 as "no such exit" and report the exit number themselves, so no error
    // text is set here.
    if (a.result == 2) return -1;
    if (a.result == 0) error = HString(a.errorText);
    if (a.result == 1) cursor += a.number;
    return a.result;
  }
  int networkEditToNet(int exitNumber, const HString& controlData, const HString& networkId,
                       HString& text, KytAPIFieldReference, HString& error) override {
    testkit::RuleExitAnswer a = exits_.answer(
        {"KytXNetworkEdit", exitNumber, controlData.std(), {"0", networkId.std(), text.std()}});
    if (a.result == 2) return -1;
    if (a.result == 0) error = HString(a.errorText);
    if (a.result == 1) text += HString(a.output);
    return a.result;
  }
  // Unlike the network edits, this one replaces the value instead of appending to it, and hands
  // result 2 on unchanged.
  int edit(int exitNumber, const HString& controlData, int direction, HString& value,
           const KytAPIFieldReference&, HString& text) override {
    testkit::RuleExitAnswer a = exits_.answer(
        {"KytXEdit", exitNumber, controlData.std(), {std::to_string(direction), value.std()}});
    if (a.result == 0) text = HString(a.errorText);
    if (a.result == 1) value = HString(a.output);
    return a.result;
  }
  int separate(int exitNumber, const HString& controlData, const HString& remainingText,
               const HString& releaseCharacter, int& length, int& performed,
               HString& text) override {
    testkit::RuleExitAnswer a = exits_.answer({"KytXSeparation",
                                               exitNumber,
                                               controlData.std(),
                                               {remainingText.std(), releaseCharacter.std()}});
    // On failure length and performed keep the caller's values. Other results all come back as 1,
    // with the length taken from the answer's number and performed from its flag.
    if (a.result == 0) {
      text = HString(a.errorText);
      return 0;
    }
    length = a.number;
    performed = a.flag;
    return 1;
  }
  const RuleExits& ruleExits() const override { return exits_; }

private:
  testkit::MessageTree& tree_;
  testkit::ScriptedRuleExits& exits_;
};

// An answer of a scripted exit.
inline testkit::RuleExitAnswer answer(int result, const std::string& text = "",
                                      const std::string& output = "", int flag = 1,
                                      int number = 0) {
  // The defaults describe an exit that did its work without moving the cursor or giving output.
  // For example, answer(1, "", "", 1, 4) moves the cursor by four, and answer(0, "exit text")
  // fails with that text.
  testkit::RuleExitAnswer a;
  a.result = result;
  a.errorText = text;
  a.output = output;
  a.flag = flag;
  a.number = number;
  return a;
}

// Field "20" of a message without options: three data areas of up to nine subfields.
inline std::shared_ptr<const testkit::MessageShape> oneField() {
  auto shape = std::make_shared<testkit::MessageShape>();
  testkit::MessageShape::Item item = testkit::MessageShape::field("20");
  item.maximumDataAreas[""] = 3;
  shape->items.push_back(item);
  return shape;
}

inline KytAPIFieldReference subfieldReference(int subfield, int dataArea = 1) {
  KytAPIFieldReference r;
  r.setName("20");
  r.setPosition(1);
  r.setDataArea(dataArea);
  // Subfields are named by text, so the number is converted: 3 becomes "3".
  r.setSubfield(HString(subfield));
  return r;
}

// Shared fields of the records: a check list of these checks, a condition over named results
// (postfix).
inline RuleRecordBuilder checkList(const std::vector<RuleRecordBuilder>& checks = {}) {
  // The outer builder has no type code of its own; it wraps the list as a shared field, ready to
  // be placed in a parent record with record(). Without checks it still yields a list record,
  // which keeps the parent's fields in place.
  return RuleRecordBuilder().shared(testkit::checks::checkListRecord(checks));
}
using testkit::checks::failingCheck;
using testkit::checks::notEqualTo;
using testkit::checks::textAtCursor;
// The operators follow their operands: {"A", "B", "&"} gives a count of 3, then the names A and B,
// then the record for "&". An element that is not one of the three signs is taken as the name of a
// check result, so a check cannot itself be called "&", "!" or "|".
inline RuleRecordBuilder condition(const std::vector<HString>& elements) {
  RuleRecordBuilder record("110");
  record.integer(static_cast<int>(elements.size()));
  for (const HString& e : elements) {
    if (e == "&")
      record.shared(RuleRecordBuilder("111"));
    else if (e == "!")
      record.shared(RuleRecordBuilder("113"));
    else if (e == "|")
      record.shared(RuleRecordBuilder("114"));
    else
      record.shared(RuleRecordBuilder("112").text(e));
  }
  return RuleRecordBuilder().shared(record);
}

// Sets up the message texts and the environment before the members of a derived fixture are built,
// which matters because those already create rule objects in their initialisers. The members here
// exist before the constructor body runs.
class NetTest : public ::testing::Test {
protected:
  NetTest() : block_(1 << 18) {
    // Copied into a string at once, since the pointer from getenv may not survive the setenv that
    // follows. The optional keeps "not set" apart from "set but empty" for the destructor.
    if (const char* old = std::getenv("DPATH")) savedPath_ = old;
    ::setenv("DPATH", texts_.path().c_str(), 1);
    writeTexts();
    SEnvironment(block_.data(), block_.size());
  }
  ~NetTest() override {
    // The environment works on the memory of block_, so it is cleared here, while that member
    // still exists.
    SEnvironment().clear();
    if (savedPath_)
      ::setenv("DPATH", savedPath_->c_str(), 1);
    else
      ::unsetenv("DPATH");
  }

  // Texts that show their number and every insert: "E2144 7 20 1 2 /".
  void writeTexts() {
    // Both files get the same lines, so a message is found whichever of the two it is looked up
    // in.
    for (const char* stem : {"kytmp", "kytmtg"}) {
      std::ofstream out(texts_.file(std::string(stem) + ".msg"), std::ios::binary);
      // Pairs of message number and number of inserts. {2141, 2} becomes the line "2141", a tab
      // and "E2141 %1 %2", which a test sees as "E2141 1 {4:". A test that expects a further
      // message needs its number here.
      for (auto [n, inserts] : std::vector<std::pair<int, int>>{
               {2131, 4}, {2133, 3}, {2139, 4}, {2144, 5}, {2145, 5}, {2146, 4}, {2243, 3},
               {2136, 2}, {2137, 1}, {2138, 3}, {2141, 2}, {2142, 3}, {2143, 4}, {2226, 4},
               {2227, 3}, {2236, 1}, {2237, 1}, {2244, 2}, {2245, 1}, {2268, 3}, {2250, 4},
               {2251, 2}, {2265, 2}, {2228, 3}, {2229, 3}, {2140, 1}, {2266, 1}, {2267, 2},
               {9226, 5}, {9227, 6}, {9317, 5}, {9318, 6}, {9304, 3}, {9411, 2}, {9412, 2},
               {9413, 1}, {9414, 1}, {2127, 1}, {2269, 1}, {2230, 3}, {2231, 3}, {2232, 3},
               {2233, 3}, {2234, 3}, {2235, 3}, {2249, 2}, {2252, 2}, {2253, 2}, {2147, 2},
               {2183, 2}, {2184, 4}, {2185, 1}, {2186, 1}}) {
        out << n << "\tE" << n;
        for (int i = 1; i <= inserts; ++i) out << " %" << i;
        out << "\n";
      }
    }
  }
  // A category "NUM" whose set "DIGITS" holds the digits and "BLANK" a blank and the digits.
  void loadCharacterSets() {
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the list is extracted below. It lies in tables_, the directory rules_ was given.
    std::ofstream(tables_.file("NUM.CST"), std::ios::binary)
        << testkit::tableText(
               7, "STAMP0000001",
               {RuleRecordBuilder("016").text("DIGITS").integer(0).text("digits").text(
                    "0123456789"),
                RuleRecordBuilder("016").text("BLANK").integer(0).text("blank").text(
                    " 0123456789")})
               .std();
    HString record = RuleRecordBuilder().integer(0).code("015").integer(1).text("NUM");
    int position = 1;
    HString error;
    auto* list = new CCharacterSetCategoryList;
    ASSERT_EQ(list->extractData(record, position, error, rules_), 1) << error.std();
    // Reached only after a successful extraction, because the assertion above leaves the function.
    // It does not leave the calling test.
    rules_.setCharacterSetCategories(list);
  }
  // Reads record with T: the object, or null with the error kept.
  template <class T>
  T* read(const HString& record, int expected = 1) {
    // Pass expected = 0 for a record that T should decline; the return value is then null. A wrong
    // result is recorded but does not stop the test, so callers check the pointer before using it.
    auto* object = new T;
    int position = 1;
    HString text = record;
    error_ = HString();
    int result = object->extractData(text, position, error_, rules_);
    EXPECT_EQ(result, expected) << error_.std();
    if (result) {
      // Positions count from 1, so after a record of 10 characters the position must be 11. A
      // smaller value means that fields were left unread.
      EXPECT_EQ(position, static_cast<int>(record.length()) + 1) << "the whole record is read";
    }
    return result ? object : nullptr;
  }

  std::vector<char> block_;
  testkit::TempDir texts_;
  testkit::TempDir tables_;
  std::optional<std::string> savedPath_;
  HSequence<HString> errorGroups_, errorGroupFiles_;
  DSortedDataList exitReport_, overrideReport_, codewordUsageReport_, fieldUnusedReport_,
      codewordUnusedReport_, defaultUnusedReport_, characterSetUnusedReport_;
  // Built from the path of tables_ and the addresses of the report lists, so it is declared after
  // them and destroyed before them. Entries read with rules_ leave their report lines in those
  // lists.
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
  testkit::FakeMessageTree tree_{oneField()};
  testkit::ScriptedRuleExits exits_;
  // Refers to tree_ and exits_ and therefore comes after both.
  Services services_{tree_, exits_};
  HString error_;
};

} // namespace nettest
