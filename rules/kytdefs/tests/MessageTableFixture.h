// A rule arena, a loading context over a table directory of the test, and the records of message
// tables built with the rule record builder.
#pragma once

#include <kytdefs/MessageList.h>

#include <kytprim/ClientRules.h>
#include <kytprim/Environment.h>
#include <kytprim/Literals.h>
#include <kytprim/SortedData.h>

#include <testkit/RuleRecordBuilder.h>
#include <testkit/TempDir.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace messagerecords {

using testkit::RuleRecordBuilder;

inline RuleRecordBuilder key(const HString& type, const HString& version = "",
                             const HString& release = "", std::string_view flag = "0") {
  RuleRecordBuilder r("501");
  r.raw(flag).boolean(false).text(type).text(version).text(release);
  return r;
}

inline RuleRecordBuilder pairRecords(const std::vector<std::pair<HString, HString>>& pairs = {}) {
  RuleRecordBuilder r("019");
  r.integer(static_cast<int>(pairs.size()));
  for (const auto& [a, b] : pairs) r.code("018").text(a).text(b);
  return r;
}

inline RuleRecordBuilder emptyList(std::string_view code) {
  return RuleRecordBuilder(code).integer(0);
}

struct Sequence {
  int position = 1;
  int endPosition = 2;
  int minimum = 0;
  int maximum = 9;
  HString override = {};
  int exitNumber = 0;
  bool optional = true;
  std::vector<std::pair<HString, HString>> rules = {}; // default setting category, group
  bool defaultSettingInSequence = false;
};

inline RuleRecordBuilder beginRS(const Sequence& s) {
  RuleRecordBuilder r("512");
  r.integer(s.position)
      .integer(s.endPosition)
      .integer(s.minimum)
      .integer(s.maximum)
      .text(s.override);
  r.boolean(s.defaultSettingInSequence)
      .shared(pairRecords(s.rules))
      .integer(s.exitNumber)
      .lines({});
  r.integer(0).text("");
  for (int i = 0; i < 6; ++i) r.boolean(false);
  return r;
}

inline RuleRecordBuilder endRS(int position, int beginPosition) {
  return RuleRecordBuilder("513").integer(position).integer(beginPosition);
}

inline RuleRecordBuilder beginSequence(const Sequence& s) {
  RuleRecordBuilder r("514");
  r.integer(s.position).integer(s.endPosition).boolean(s.optional).text(s.override);
  r.boolean(s.defaultSettingInSequence)
      .shared(pairRecords(s.rules))
      .integer(s.exitNumber)
      .lines({});
  r.integer(0).text("");
  for (int i = 0; i < 7; ++i) r.boolean(false);
  return r;
}

inline RuleRecordBuilder endSequence(int position) {
  return RuleRecordBuilder("515").integer(position).integer(0);
}

// A field entry of a message layout (record "511").
struct FieldEntry {
  HString name;
  int position = 1;
  HString options = {};
  HString emptyOption = {};
  std::vector<std::pair<HString, HString>> rules = {}; // default setting category, group
  int exitNumber = 0;
  std::vector<HString> controlData = {};
  HString category = "SWIFTF";
  // The field may stand without a letter of its options.
  bool withoutOption = false;
};

inline RuleRecordBuilder fieldEntry(const FieldEntry& f) {
  RuleRecordBuilder record("511");
  record.text(f.category)
      .text(f.name)
      .integer(f.position)
      .boolean(f.withoutOption || f.options.isEmpty())
      .text(f.options)
      .text(f.emptyOption)
      .text("");
  record.boolean(false)
      .boolean(false)
      .shared(pairRecords(f.rules))
      .integer(f.exitNumber)
      .lines(f.controlData)
      .integer(0)
      .boolean(false);
  return record;
}

inline RuleRecordBuilder layout(const std::vector<RuleRecordBuilder>& entries,
                                const HString& releaseCharacter = "") {
  RuleRecordBuilder r("510");
  r.raw(" ").boolean(false).text(releaseCharacter).integer(static_cast<int>(entries.size()));
  for (const RuleRecordBuilder& e : entries) r.shared(e);
  return r;
}

struct IndexEntry {
  int number;
  HString name;
  int position;
  std::vector<std::pair<bool, int>> enclosing = {}; // (repeatable, number), outermost first
};

inline RuleRecordBuilder index(const std::vector<IndexEntry>& entries) {
  RuleRecordBuilder r("504");
  r.integer(static_cast<int>(entries.size()));
  for (const IndexEntry& e : entries) {
    r.code("503").code("014").integer(e.number).text(e.name);
    r.code("507").integer(static_cast<int>(e.enclosing.size()));
    for (const auto& [repeatable, number] : e.enclosing)
      r.code("506").boolean(repeatable).integer(number);
    r.integer(e.position);
  }
  return r;
}

struct OwnDefinition {
  HString title = "A message";
  bool dataEntry = true;
  RuleRecordBuilder index = messagerecords::index({});
  RuleRecordBuilder layout = messagerecords::layout({});
  RuleRecordBuilder defaultSettingRules = pairRecords();
  bool defaultSettingInLayout = false;
  // The screen identifiers; none by default.
  RuleRecordBuilder screens = messagerecords::emptyList("201").integer(0);
};

inline void skippedStrings(RuleRecordBuilder& r) {
  for (int i = 0; i < 5; ++i) r.text("");
}

inline RuleRecordBuilder ownData(const OwnDefinition& d) {
  RuleRecordBuilder r;
  r.text(d.title).boolean(false).boolean(d.dataEntry);
  skippedStrings(r);
  r.record(d.index).record(d.layout);
  r.record(d.screens).text("SCREEN").integer(0);
  r.record(emptyList("531").integer(0)).text("NET");
  r.shared(emptyList("120"))
      .shared(emptyList("120"))
      .shared(emptyList("571"))
      .shared(emptyList("573"));
  r.shared(d.defaultSettingRules).boolean(false).boolean(d.defaultSettingInLayout);
  return r;
}

inline RuleRecordBuilder baseData(const HString& title, bool dataEntry, const HString& baseCategory,
                                  const RuleRecordBuilder& baseKey) {
  RuleRecordBuilder r;
  r.text(title).boolean(true).boolean(dataEntry);
  skippedStrings(r);
  r.text(baseCategory).record(baseKey);
  return r;
}

inline RuleRecordBuilder aliasEntry(const RuleRecordBuilder& aliasKey, const HString& title,
                                    bool dataEntry) {
  RuleRecordBuilder body;
  body.record(aliasKey).text(title).boolean(dataEntry);
  skippedStrings(body);
  RuleRecordBuilder r;
  r.integer(static_cast<int>(body.length())).record(body);
  return r;
}

inline RuleRecordBuilder dataEntry(const RuleRecordBuilder& messageKey,
                                   const RuleRecordBuilder& data,
                                   const std::vector<RuleRecordBuilder>& aliases = {},
                                   bool load = true) {
  RuleRecordBuilder body;
  body.raw("---").record(messageKey).record(data).integer(static_cast<int>(aliases.size()));
  for (const RuleRecordBuilder& a : aliases) body.record(a);
  RuleRecordBuilder r;
  r.boolean(load).integer(static_cast<int>(body.length())).record(body);
  return r;
}

inline HString messageTable(const std::vector<RuleRecordBuilder>& keys,
                            const std::vector<RuleRecordBuilder>& entries,
                            const HString& title = "Category title", int formatLevel = 11,
                            std::string_view stamp = "T2024010101A",
                            const RuleRecordBuilder& categoryRules = pairRecords()) {
  RuleRecordBuilder r;
  r.raw(testkit::tableText(2, stamp, keys, formatLevel).view())
      .integer(static_cast<int>(entries.size()));
  for (const RuleRecordBuilder& e : entries) r.record(e);
  r.text(title).shared(categoryRules);
  return r.str();
}

} // namespace messagerecords

class MessageTableTest : public ::testing::Test {
protected:
  MessageTableTest() : block_(1 << 18) {
    SEnvironment(block_.data(), block_.size());
    rules_.setApplication("APP");
    categories_ = new CMessageCategoryList;
  }
  ~MessageTableTest() override { SEnvironment().clear(); }

  void writeTable(const std::string& category, const HString& text) {
    std::ofstream(tables_.file(category + ".MDT"), std::ios::binary) << text.std() << "\n";
  }
  void removeTable(const std::string& category) {
    std::remove(tables_.file(category + ".MDT").c_str());
  }
  int load(const HString& category) {
    error_ = HString();
    return categories_->loadTable(category, error_, rules_);
  }
  const CMessage* find(const HString& category, const HString& type, const HString& version = "",
                       const HString& release = "") {
    error_ = HString();
    return categories_->getMessageDef(category, type, version, release, error_);
  }

  std::vector<char> block_;
  testkit::TempDir tables_;
  DSortedDataList exitReport_, overrideReport_, usageReport_, fieldUnusedReport_,
      codewordUnusedReport_, defaultUnusedReport_, characterSetUnusedReport_;
  DClientRules rules_{HString(tables_.path().string()),
                      nullptr,
                      nullptr,
                      &exitReport_,
                      &overrideReport_,
                      &usageReport_,
                      &fieldUnusedReport_,
                      &codewordUnusedReport_,
                      &defaultUnusedReport_,
                      &characterSetUnusedReport_,
                      nullptr};
  CMessageCategoryList* categories_ = nullptr;
  HString error_;
};
