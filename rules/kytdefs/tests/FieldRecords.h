// Builders of the field definition records and tables, as the tests name their fields.
#pragma once

#include "ScreenRecords.h"

#include <kytprim/TableFile.h>

#include <string>
#include <vector>

// Every member has a default, so a test names just what matters to it, as in {.name = "SW20",
// .variant = 2}.
struct KeySpec {
  HString name;
  HString option{};
  HString category{};
  HString type{};
  HString version{};
  HString release{};
  int variant = 0;
  char firstFlag = '1';
};

// Records are read by position, so the order of these calls is the format; moving one shifts every
// value after it.
inline RuleRecordBuilder fieldKey(const KeySpec& k) {
  return RuleRecordBuilder("007")
      .raw(std::string(1, k.firstFlag))
      .boolean(false)
      .text(k.name)
      .text(k.option)
      .text(k.category)
      .text(k.type)
      .text(k.version)
      .text(k.release)
      .integer(k.variant);
}

// The count comes first and must match the texts that follow; an empty list is still written, as
// count 0.
inline RuleRecordBuilder stringList(const std::vector<HString>& texts) {
  RuleRecordBuilder r("015");
  r.integer(static_cast<int>(texts.size()));
  for (const HString& t : texts) r.text(t);
  return r;
}

// The strings in checks and related use the notations of testChecks and testRelated, for example
// "20=1" and "@20".
struct SubfieldSpec {
  std::vector<HString> aliases{};
  char status = '0';
  bool imbedded = false;
  bool retype = false;
  std::vector<HString> checks{};
  std::vector<HString> condition{};
  HString errorGroup{};
  int errorNumber = 0;
  std::vector<HString> inserts{};
  int retypeExit = 0;
  std::vector<HString> related{};
};

// The "unused" texts, the skipped block and the fixed boolean hold places that no SubfieldSpec
// member controls. They must stay, or the values after them would be read from the wrong position.
inline RuleRecordBuilder subfield(const SubfieldSpec& s) {
  return RuleRecordBuilder("009")
      .shared(stringList(s.aliases))
      .text("unused")
      .raw(std::string(1, s.status))
      .boolean(s.imbedded)
      .boolean(true)
      .boolean(s.retype)
      .shared(RuleRecordBuilder("531").integer(0).integer(0))
      .shared(testChecks(s.checks))
      .text("unused")
      .shared(idCondition(s.condition))
      .text(s.errorGroup)
      .integer(s.errorNumber)
      .shared(stringList(s.inserts))
      .text("unused")
      .shared(RuleRecordBuilder().raw("skipped block"))
      .shared(testRelated(s.related))
      .integer(s.retypeExit)
      .lines({});
}

inline RuleRecordBuilder subfieldList(const std::vector<SubfieldSpec>& subfields) {
  RuleRecordBuilder r("010");
  r.integer(static_cast<int>(subfields.size()));
  for (const SubfieldSpec& s : subfields) r.shared(subfield(s));
  return r;
}

// The double braces give one default subfield, not an empty list; a data area without subfields
// needs an explicit empty vector. Nothing here checks that first is not above last.
struct DataAreaSpec {
  int first = 1;
  int last = 1;
  char status = '0';
  std::vector<SubfieldSpec> subfields{{}};
};

inline RuleRecordBuilder dataArea(const DataAreaSpec& d) {
  return RuleRecordBuilder("001")
      .integer(d.first)
      .integer(d.last)
      .raw(std::string(1, d.status))
      .shared(RuleRecordBuilder("531").integer(0).integer(0))
      .shared(subfieldList(d.subfields));
}

inline RuleRecordBuilder dataAreaList(const std::vector<DataAreaSpec>& areas) {
  RuleRecordBuilder r("002");
  r.integer(static_cast<int>(areas.size()));
  for (const DataAreaSpec& d : areas) r.shared(dataArea(d));
  return r;
}

// The field data of a definition: data areas, screen identifiers, data required.
inline RuleRecordBuilder fieldData(
    const std::vector<DataAreaSpec>& areas, bool required = false,
    const RuleRecordBuilder& screens = screenIdList({{.layout = "SCREEN"}})) {
  return RuleRecordBuilder()
      .boolean(false)
      .shared(dataAreaList(areas))
      .record(screens)
      .boolean(required);
}

// Starts with true where fieldData starts with false; that flag tells the two forms of field data
// apart. Here a category and the key of another field stand in place of the data areas.
inline RuleRecordBuilder baseFieldData(const HString& category, const KeySpec& key) {
  return RuleRecordBuilder().boolean(true).text(category).record(fieldKey(key));
}

// The length covers key and text but not itself, so the body has to be complete before it is
// measured.
inline RuleRecordBuilder aliasEntry(const KeySpec& key) {
  RuleRecordBuilder body = fieldKey(key).text("alias text");
  return RuleRecordBuilder().integer(int(body.length())).record(body);
}

// The load flag and the length stand in front of the measured body, which runs from the dashes
// through the last alias. Each alias adds its own length inside that, so a change to an alias
// alters both numbers.
inline RuleRecordBuilder definitionEntry(const KeySpec& key, const RuleRecordBuilder& data,
                                         const std::vector<KeySpec>& aliases = {},
                                         bool load = true) {
  RuleRecordBuilder body;
  body.raw("---").record(fieldKey(key)).record(data).integer(static_cast<int>(aliases.size()));
  for (const KeySpec& a : aliases) body.record(aliasEntry(a));
  return RuleRecordBuilder().boolean(load).integer(int(body.length())).record(body);
}

// A whole ".FDT" table: the keys in the order given, then the definition entries.
inline HString fieldTable(const std::vector<KeySpec>& keys,
                          const std::vector<RuleRecordBuilder>& entries,
                          const char* stamp = "STAMP0000001", int level = 11) {
  // The keys go into the table text and the entries follow behind their own count. Nothing matches
  // the two lists, so a caller wanting a consistent table must pass the same keys, in the same
  // order, to both.
  std::vector<RuleRecordBuilder> keyRecords;
  for (const KeySpec& k : keys) keyRecords.push_back(fieldKey(k));
  RuleRecordBuilder table;
  table.raw(testkit::tableText(3, stamp, keyRecords, level).view())
      .integer(static_cast<int>(entries.size()));
  for (const RuleRecordBuilder& e : entries) table.record(e);
  return table;
}
