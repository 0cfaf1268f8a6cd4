// What the rule exit tests share: a processing object whose parts hold values by address and
// record every write, and a fixture that binds either the default customer exit library or the
// stand-in, answering as told.
#pragma once

#include <kytrulex/CustomerExitEntryPoint.h>

#include <kytprim/KytAPIFieldReference.h>
#include <kytprim/KytAPIMessageManipulationReport.h>
#include <kytproc/KytAPIProcessingAccess.h>

#include <testkit/ScopedEnv.h>
#include <testkit/StandInCustomerLibrary.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace rulex_test {

inline void releaseCustomerLibrary() {
  HString unused;
  customerUserExitEntryPoint("", unused, 1);
}

// " @2" for each imbedded-message level, outermost first, with "(1,3)" for the repeatable-
// sequence occurrences at that level; empty for the part's own message.
inline std::string levelsOf(const KytAPIFieldReference& r) {
  std::string levels;
  for (const KytAPIFieldReference::MessageLevel& level : r.messageLevel()) {
    levels += " @" + std::to_string(level.position());
    std::string occurrences;
    for (int n : level.RSLevel())
      occurrences += (occurrences.empty() ? "" : ",") + std::to_string(n);
    if (!occurrences.empty()) levels += "(" + occurrences + ")";
  }
  return levels;
}

// " [2,1]" for the occurrences of the repeatable sequences that the reference chooses, outermost
// first; empty for none.
inline std::string rsLevelsOf(const HSequence<int>& occurrences) {
  std::string levels;
  for (int n : occurrences) levels += (levels.empty() ? "" : ",") + std::to_string(n);
  return levels.empty() ? levels : " [" + levels + "]";
}

// "part name position option dataArea subfield" and the message levels: the address of an item
// in the tests.
inline std::string addressOf(const HString& part, const KytAPIFieldReference& r) {
  return part.std() + " " + r.name().std() + " " + std::to_string(r.position()) + " " +
         std::to_string(r.option()) + " " + std::to_string(r.dataArea()) + " " +
         r.subfield().std() + levelsOf(r);
}

// Once repeatable sequences are modelled (putRSNumbers), the addresses of items, letter options,
// reads, writes and queries carry the reference's occurrences as well (see rsLevelsOf).
class RecordingProcessing : public KytAPIProcessingAccess {
public:
  RecordingProcessing() { liveProcessingObjects().enter(&processing(), this); }
  ~RecordingProcessing() override { liveProcessingObjects().leave(&processing()); }
  KytAPIMessageProcessing& processing() {
    return *reinterpret_cast<KytAPIMessageProcessing*>(&tag_);
  }

  // Puts a value at an address ("KytMPBody SW22 2 0 1 1").
  void put(const std::string& address, const HString& value) { items[address] = value; }
  // The type that a read of "message" gives at the levels (" @2", see levelsOf), whatever the
  // reference's position, option, data area and subfield.
  void putMessageType(const HString& type, const std::string& levels = "",
                      const std::string& part = "KytMPBody") {
    messageTypes[part + levels] = type;
  }
  // The letter option that option 1 reads of a field ("SW22 2", and levels), whatever the
  // reference's data area and subfield.
  void putLetterOption(const std::string& field, const HString& letter,
                       const std::string& part = "KytMPBody") {
    letterOptions[part + " " + field] = letter;
  }
  // The repeatable sequences on the way to a field ("SW20 1"), outermost first, as a query of
  // the field reports them.
  void putRSNumbers(const std::string& field, std::vector<int> numbers) {
    rsNumbers[field] = std::move(numbers);
  }
  // The occurrences of repeatable sequence rs within the occurrences of the enclosing ones
  // ("2,1"; empty at the top), as a query of "rs" reports them.
  void putOccurrences(int rs, const std::string& levels, int count) {
    occurrences[std::to_string(rs) + (levels.empty() ? "" : " [" + levels + "]")] = count;
  }

  HString messageTitle() const override { return "title"; }
  HString messageReference() const override { return "reference"; }
  int readMessageData(int& reasonCode, const HString& part, KytAPIFieldReference& reference,
                      KytAPIMessageManipulationReport&, HString& data) override {
    std::string at = addressAt(part, reference);
    reads.push_back(at);
    const HString* found = find(part, reference, at);
    if (!found || failingReads.count(reference.name().std())) {
      reasonCode = 3;
      return 0;
    }
    data = *found;
    return 1;
  }
  int writeMessageData(int& reasonCode, const HString& part, KytAPIFieldReference& reference,
                       KytAPIMessageManipulationReport&, const HString& data) override {
    std::string at = addressAt(part, reference);
    if (failingWrites.count(at)) {
      reasonCode = 4;
      return 0;
    }
    writes.push_back(at + " = " + data.std());
    items[at] = data;
    return 1;
  }
  int eraseMessageData(int&, const HString& part, KytAPIFieldReference& reference,
                       KytAPIMessageManipulationReport&) override {
    items.erase(addressAt(part, reference));
    return 1;
  }
  // A field is present when its name is one of the present fields. A query of "rs" counts the
  // occurrences of that sequence within those its levels choose. A field's query reports the
  // sequences on its way and the occurrences of the one that its last level chooses in (0
  // without levels), and fails unless it chooses an occurrence of each.
  int queryMessageData(int& reasonCode, const HString& part, KytAPIFieldReference& reference,
                       KytAPIMessageManipulationReport& report) const override {
    queries.push_back(addressAt(part, reference));
    if (failingQueries.count(reference.name().std())) {
      reasonCode = 3;
      return 0;
    }
    report.setFieldPresent(present.count(reference.name().std()) ? 1 : 0);
    const HSequence<int>& levels = reference.RSLevel();
    if (reference.name() == "rs") {
      report.setNumberOfOccurrences(
          occurrencesOf(reference.position(), levels, levels.numberOfElements()));
      return 1;
    }
    auto numbers =
        rsNumbers.find(reference.name().std() + " " + std::to_string(reference.position()));
    if (numbers == rsNumbers.end()) return 1;
    HSequence<int> reported;
    for (int n : numbers->second) reported.add(n);
    report.setRSNumbers(reported);
    const std::size_t chosen = levels.numberOfElements();
    if (chosen >= 1 && chosen <= numbers->second.size())
      report.setNumberOfOccurrences(occurrencesOf(numbers->second[chosen - 1], levels, chosen - 1));
    if (chosen != numbers->second.size()) {
      reasonCode = 5;
      return 0;
    }
    return 1;
  }
  int operation() const override { return operationValue; }
  KytAPIServer* server() const override { return nullptr; }
  KytAPIActivityWindowRunner* owningWindow() const override { return nullptr; }
  void enableMessageWindows(int) override {}
  HSet<HString>* queueRelatedData() override { return nullptr; }
  std::unique_ptr<ImbeddedMessageProcessing> secondProcessing() override {
    return makeSecond ? makeSecond() : nullptr;
  }
  // What secondProcessing makes; none when unset.
  std::function<std::unique_ptr<ImbeddedMessageProcessing>()> makeSecond;

  std::map<std::string, HString> items;
  std::map<std::string, HString> messageTypes;
  std::map<std::string, HString> letterOptions;
  std::map<std::string, std::vector<int>> rsNumbers;
  std::map<std::string, int> occurrences;
  std::set<std::string> present;
  // What operation() answers: 0 while a new message is built.
  int operationValue = 0;
  std::set<std::string> failingReads;
  // Addresses whose writes are refused with reason code 4.
  std::set<std::string> failingWrites;
  std::set<std::string> failingQueries;
  std::vector<std::string> reads;
  std::vector<std::string> writes;
  mutable std::vector<std::string> queries;

private:
  std::string addressAt(const HString& part, const KytAPIFieldReference& reference) const {
    return addressOf(part, reference) + (rsNumbers.empty() ? "" : rsLevelsOf(reference.RSLevel()));
  }
  // Of the sequence rs within the first enclosing levels.
  int occurrencesOf(int rs, const HSequence<int>& levels, std::size_t enclosing) const {
    HSequence<int> outer;
    for (std::size_t i = 1; i <= enclosing; ++i) outer.add(levels.elementAtPosition(i));
    auto found = occurrences.find(std::to_string(rs) + rsLevelsOf(outer));
    return found == occurrences.end() ? 0 : found->second;
  }
  const HString* find(const HString& part, const KytAPIFieldReference& reference,
                      const std::string& at) const {
    const std::map<std::string, HString>* map = &items;
    std::string key = at;
    if (reference.name() == "message" && !messageTypes.empty()) {
      map = &messageTypes;
      key = part.std() + levelsOf(reference);
    } else if (reference.option() == 1 && !letterOptions.empty()) {
      map = &letterOptions;
      key = part.std() + " " + reference.name().std() + " " + std::to_string(reference.position()) +
            levelsOf(reference) + (rsNumbers.empty() ? "" : rsLevelsOf(reference.RSLevel()));
    }
    auto found = map->find(key);
    return found == map->end() ? nullptr : &found->second;
  }

  char tag_ = 0;
};

inline KytAPIFieldReference fieldReference(const char* name, int position = 1,
                                           const char* subfield = "1", int dataArea = 1) {
  KytAPIFieldReference r;
  r.setName(name);
  r.setPosition(position);
  r.setDataArea(dataArea);
  r.setSubfield(subfield);
  return r;
}

// Starts with the stand-in answering 2, so that the built-in rules run.
class RuleExitTest : public ::testing::Test {
protected:
  RuleExitTest() { answer(2); }
  void SetUp() override { releaseCustomerLibrary(); }
  void TearDown() override { releaseCustomerLibrary(); }

  void answer(int value) {
    answer_.reset();
    answer_ = std::make_unique<testkit::ScopedEnv>(testkit::kStandInAnswerVariable,
                                                   std::to_string(value).c_str());
  }
  // The default customer exit library of the build.
  void useDefaultLibrary() {
    releaseCustomerLibrary();
    // The old scope must go first, or it would put its own old value back over the new one.
    pluginDir_.reset();
    const char* build = std::getenv("KYT_TEST_BUILD_DIR");
    pluginDir_ = std::make_unique<testkit::ScopedEnv>(
        "KYT_PLUGIN_DIR", (std::string(build ? build : ".") + "/lib/kyt").c_str());
  }
  void useNoLibrary() {
    releaseCustomerLibrary();
    pluginDir_.reset();
    pluginDir_ = std::make_unique<testkit::ScopedEnv>("KYT_PLUGIN_DIR", "/nonexistent");
  }

  std::unique_ptr<testkit::ScopedEnv> pluginDir_ = std::make_unique<testkit::ScopedEnv>(
      "KYT_PLUGIN_DIR", testkit::standInCustomerDirectory("full").c_str());
  std::unique_ptr<testkit::ScopedEnv> answer_;
  RecordingProcessing fake_;
};

} // namespace rulex_test
