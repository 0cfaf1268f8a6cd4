// A rule arena and loading context for check records, the builders of the common record and of
// check lists, and a scripted message: the data the checks read, the repeatable sequences that
// enclose its items, the processing object's queue data and user, and the cross-field exit.
#pragma once

#include <kytcheck/CheckCharacterSet.h>
#include <kytcheck/CheckList.h>
#include <kytcheck/CheckContext.h>
#include <kytcheck/CheckMessageAccess.h>

#include <kytprim/CharacterSet.h>
#include <kytprim/ClientRules.h>
#include <kytprim/DataStringExpressionSources.h>
#include <kytprim/DResult.h>
#include <kytprim/Environment.h>
#include <kytprim/KytAPIFieldReference.h>
#include <kytprim/Literals.h>
#include <kytprim/RuleExits.h>
#include <kytprim/SortedData.h>

#include <testkit/CheckRecords.h>
#include <testkit/RuleRecordBuilder.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

using testkit::RuleRecordBuilder;

using testkit::checks::checkListRecord;
using testkit::checks::Common;
using testkit::checks::commonRecord;
using testkit::checks::conditionRecord;
using testkit::checks::integerList;
using testkit::checks::kindRecord;

// The currency exit: the codes the host knows, and whether it can be asked at all.
class ScriptedCurrency : public RuleExits {
public:
  std::set<HString> known;
  bool server = true;
  mutable std::vector<HString> asked;
  // No character set of these tests names an exit.
  int answerCharacterSetCheck(int, const HString&, const HString&, int&, HString&) const override {
    return 0;
  }
  int answerCurrency(const KytAPIMessageProcessing*, const HString& code, HString& text, int& found,
                     int&) const override {
    asked.push_back(code);
    if (!server) {
      text = "no server";
      return 0;
    }
    found = known.count(code) ? 1 : 0;
    return 1;
  }
};

// The message a check reads, keyed by the reference's name, position, data area, subfield and
// levels as text.
class ScriptedMessage : public CheckMessageAccess {
public:
  static std::string key(const KytAPIFieldReference& r, bool withLevels = true) {
    std::string k = r.name().std() + "#" + std::to_string(r.position());
    if (r.name() != "rs" && r.name() != "sequence")
      k += "/" + std::to_string(r.dataArea()) + "/" + r.subfield().std();
    if (!withLevels) return k;
    k += "@";
    for (int l : r.RSLevel()) k += std::to_string(l) + ".";
    k += "^" + std::to_string(r.messageLevel().numberOfElements());
    return k;
  }

  // The repeatable sequences enclosing items of a name and position ("F#1", "rs#2").
  std::map<std::string, std::vector<int>> enclosing;
  std::map<std::string, HString> values;
  std::map<std::string, int> counts;
  std::set<std::string> failing;
  std::vector<std::string> reads;
  HSet<HString>* queueData = nullptr;
  std::map<int, HString> user;
  // The cross-field exit: its answer, return code, text and the field it moves the reference to.
  int exitAnswer = 1;
  int exitReturnCode = 1;
  HString exitText;
  HString exitMovesTo;
  std::vector<std::pair<int, HString>> exitCalls;
  // The subfield check rule: its answer, verdict and text, and the calls as number, control
  // data, part, value and the reference's name.
  int ruleAnswer = 1;
  int ruleValid = 1;
  HString ruleText;
  std::vector<std::string> ruleCalls;
  // The rule exits the checks are handed; the rules storage's own when none.
  const RuleExits* exits = nullptr;

  const RuleExits& ruleExits(const DMessage* message) override {
    return exits ? *exits : CheckMessageAccess::ruleExits(message);
  }

  void getRSNumbers(const DMessage*, const KytAPIFieldReference& r,
                    HSequence<int>& numbers) override {
    std::string k = r.name().std() + "#" + std::to_string(r.position());
    auto it = enclosing.find(k);
    if (it == enclosing.end()) it = enclosing.find(r.name().std());
    if (it == enclosing.end()) return;
    for (int n : it->second) numbers.add(n);
  }
  int occurrences(const DMessage*, const KytAPIFieldReference& r, int& returnCode,
                  int& count) override {
    reads.push_back(key(r));
    if (failing.count(key(r, false))) {
      returnCode = 7;
      return 0;
    }
    auto it = counts.find(key(r));
    count = it == counts.end() ? 0 : it->second;
    return 1;
  }
  int read(const DMessage*, const KytAPIFieldReference& r, int& returnCode,
           HString& data) override {
    reads.push_back(key(r));
    if (failing.count(key(r, false))) {
      returnCode = 7;
      return 0;
    }
    auto it = values.find(key(r));
    data = it == values.end() ? HString() : it->second;
    return 1;
  }
  const HSet<HString>* queueRelatedData(const DMessage*) override { return queueData; }
  bool userAttribute(const DMessage*, int selector, HString& value) override {
    auto it = user.find(selector);
    if (it == user.end()) return false;
    value = it->second;
    return true;
  }
  HString partName(const DMessage*) override { return "KytMPBody"; }
  int subfieldCheck(int ruleNumber, const HString& controlData, KytAPIMessageProcessing*,
                    const HString& part, const HString& value, KytAPIFieldReference reference,
                    int& valid, HString& text) override {
    ruleCalls.push_back(std::to_string(ruleNumber) + "|" + controlData.std() + "|" + part.std() +
                        "|" + value.std() + "|" + reference.name().std());
    text = ruleText;
    valid = ruleValid;
    return ruleAnswer;
  }
  int crossFieldCheck(int exitNumber, const HString& controlData, KytAPIMessageProcessing*,
                      const HString& part, int& returnCode, DeferredText& text,
                      KytAPIFieldReference& reference) override {
    exitCalls.emplace_back(exitNumber, controlData + "|" + part);
    text = exitText;
    if (!exitMovesTo.isEmpty()) reference.setName(exitMovesTo);
    returnCode = exitReturnCode;
    return exitAnswer;
  }
};

// A field reference with repeatable-sequence levels and a number of message levels.
inline KytAPIFieldReference fieldAt(const HString& name, int position,
                                    const std::vector<int>& rsLevels = {}, int messageLevels = 0) {
  KytAPIFieldReference r;
  r.setName(name);
  r.setPosition(position);
  for (int l : rsLevels) r.RSLevel().add(l);
  for (int i = 1; i <= messageLevels; ++i) {
    KytAPIFieldReference::MessageLevel level;
    level.setPosition(i);
    r.messageLevel().add(level);
  }
  return r;
}

// The character sets a test has loaded, by key, as the rules storage would find them.
inline std::map<std::string, const CCharacterSet*>& loadedCharacterSets() {
  static std::map<std::string, const CCharacterSet*> sets;
  return sets;
}

// A loading context that finds its character sets among those the test loaded.
class LoadingRules : public DClientRules {
public:
  using DClientRules::DClientRules;
  const CCharacterSet* characterSet(const HString& key) override {
    auto it = loadedCharacterSets().find(key.std());
    return it == loadedCharacterSets().end() ? nullptr : it->second;
  }
};

class CheckTest : public ::testing::Test {
protected:
  CheckTest() : block_(1 << 18) {
    SEnvironment(block_.data(), block_.size());
    message_.exits = &currency_;
  }
  ~CheckTest() override {
    loadedCharacterSets().clear();
    SEnvironment().clear();
  }

  // Reads a check list record as the loaders do; null when it fails. position is left after it.
  CCheckList* readList(const HString& record, int& position) {
    texts_.push_back(record);
    auto* list = new CCheckList;
    HString error;
    return list->extractData(texts_.back(), position, error, rules_) ? list : nullptr;
  }
  CCheckList* readList(const HString& record) {
    int position = 1;
    CCheckList* list = readList(record, position);
    if (list) {
      EXPECT_EQ(position, int(record.length()) + 1) << "the list record was not read whole";
    }
    return list;
  }
  // A list of one check, and that check's pointer.
  // A character set of these characters, found by its key while check records are read.
  const CCharacterSet* addCharacterSet(const HString& key, const HString& description,
                                       const HString& characters) {
    texts_.push_back(
        RuleRecordBuilder("016").text(key).integer(0).text(description).text(characters));
    auto* set = new CCharacterSet;
    int position = 1;
    HString error;
    if (!set->extractData(texts_.back(), position, error, rules_)) return nullptr;
    loadedCharacterSets()[key.std()] = set;
    return set;
  }

  const CCheckPointer* readCheck(const RuleRecordBuilder& check) {
    CCheckList* list = readList(checkListRecord({check}));
    return list && list->count() == 1 ? list->elementAtPosition(1) : nullptr;
  }

  // Runs a check as a check list does.
  int run(const CCheckPointer& check, const KytAPIFieldReference& reference,
          const HString& data = HString(), const HString& networkText = HString(),
          int position = 1) {
    error_ = HString();
    KytAPIFieldReference copy(reference);
    return check.check(data, networkText, position, related_, 0, copy, context(), error_, results_);
  }

  // What the checks of a test read: the scripted message unless the test answers otherwise.
  CheckContext context() const { return {*access_}; }

  const DResult* result(const HString& id) const {
    return results_.containsElementWithKey(id) ? &results_.elementWithKey(id) : nullptr;
  }

  static KytAPIFieldReference field(const HString& name, int position,
                                    const std::vector<int>& rsLevels = {}, int messageLevels = 0) {
    return fieldAt(name, position, rsLevels, messageLevels);
  }

  static HString message(int number, const std::vector<HString>& inserts = {}) {
    return getErrorMessage("kytmp", number, inserts);
  }

  std::vector<char> block_;
  std::vector<HString> texts_;
  ScriptedMessage message_;
  CheckMessageAccess* access_ = &message_;
  ScriptedCurrency currency_;
  DResultList results_;
  DRelatedDataList related_;
  HString error_;
  DSortedDataList exitReport_, overrideReport_, codewordUsageReport_, fieldUnusedReport_,
      codewordUnusedReport_, defaultUnusedReport_, characterSetUnusedReport_;
  LoadingRules rules_{HString("/nonexistent"),
                      nullptr,
                      nullptr,
                      &exitReport_,
                      &overrideReport_,
                      &codewordUsageReport_,
                      &fieldUnusedReport_,
                      &codewordUnusedReport_,
                      &defaultUnusedReport_,
                      &characterSetUnusedReport_,
                      nullptr};
};
