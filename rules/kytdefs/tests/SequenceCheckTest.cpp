// The walks of repeatable sequences and sequences along a layout: occurrence levels, the walk's
// moves, the checking errors with their labels and levels texts, default setting per occurrence,
// the delete and the retype walks.
#include "MessageTableFixture.h"

#include <kytdefs/MessageWalk.h>
#include <kytdefs/MessageControl.h>
#include <kytdefs/MessageSequenceEntries.h>

#include <kytprim/BufferPair.h>
#include <kytprim/Helpers.h>

#include <map>
#include <set>

using namespace messagerecords;

namespace {

// Copies the levels into a standard vector, which can serve as part of a map key and be compared
// and printed by GoogleTest. The copy also freezes the levels while the walk goes on changing its
// own.
std::vector<int> toVector(const HSequence<int>& s) { return std::vector<int>(s.begin(), s.end()); }

// Message data as the occurrences of each repeatable sequence at its outer levels and the
// sequences present; it records every query and every error with the address it was made for.
class FakeMessage : public MessageWalk {
public:
  // The pair {3, 2} describes a count of 3 in which occurrences 1 and 3 are there and 2 is not.
  struct Occurrences {
    int count;
    int missing; // a number up to count that is not there, 0 for none
  };
  // The address as it was when the error was added: the name and number of the stretch, and a copy
  // of the levels at that moment.
  struct Error {
    HString text;
    HString name;
    int number;
    std::vector<int> levels;
  };

  // The outer levels leave out the occurrence of the sequence itself. The key {2, {1}} is
  // therefore sequence 2 inside occurrence 1 of the sequence around it.
  std::map<std::pair<int, std::vector<int>>, Occurrences> rs; // (number, outer levels)
  std::set<std::pair<int, std::vector<int>>> sequences;       // (number, levels)
  int flag = 0;
  std::vector<std::pair<HString, std::vector<int>>> queries; // "rs 2" or "sequence 1", levels
  std::vector<Error> errors;

  // Sets the address that later queries and errors refer to. The levels are not part of it, since
  // the walk changes them through rsLevels().
  void addressStretch(const HString& name, int number) override {
    name_ = name;
    number_ = number;
  }
  // Hands out the list itself, not a copy, because the walk adds and removes levels on it. Every
  // walk must leave it as it found it, which the tests check by expecting it empty at the end.
  HSequence<int>& rsLevels() override { return levels_; }
  // A sequence is looked up with all its levels. For a repeatable sequence the last level is the
  // occurrence asked for and the others are the outer levels: number 2 with levels {2, 1} looks
  // under {2, {2}} for occurrence 1.
  Presence query() const override {
    std::vector<int> levels = toVector(levels_);
    // The interface makes the query const, but the fake has to record it. The cast is allowed
    // because the tests create their FakeMessage objects as non-const.
    const_cast<FakeMessage*>(this)->queries.push_back({name_ + " " + HString(number_), levels});
    if (name_ == "sequence") return {0, sequences.count({number_, levels}) > 0};
    // Without a level there is no occurrence to ask for, and back() on an empty vector would be
    // undefined.
    if (levels.empty()) return {};
    int last = levels.back();
    levels.pop_back();
    auto found = rs.find({number_, levels});
    if (found == rs.end()) return {};
    const Occurrences& o = found->second;
    // The count is returned even when the occurrence asked for is not there. With {3, 2}, asking
    // for 2 or for 4 gives the count 3 and not present.
    return {o.count, last <= o.count && last != o.missing};
  }
  void addError(const HString& text) override {
    errors.push_back({text, name_, number_, toVector(levels_)});
  }
  int mandatoryDataFlag() const override { return flag; }
  // Records the group before it decides on failure, so a failing group is listed in defaults too.
  // It reads the first rule only, so the rules must hold at least one pair whose second text names
  // the group.
  int applyDefaultSetting(const CBufferPairList& rules, HString& error) override {
    defaults.push_back({rules.elementAtPosition(1)->string2(), toVector(levels_)});
    if (rules.elementAtPosition(1)->string2() != failingGroup) return 1;
    error = "group failed";
    return 0;
  }

  std::vector<std::pair<HString, std::vector<int>>> defaults; // group, levels
  // No rule in these tests names the group "none", so default setting succeeds until a test puts a
  // real group here.
  HString failingGroup = "none";

private:
  HString name_;
  int number_ = 0;
  HSequence<int> levels_;
};

// The levels text lists the occurrences from the outermost inwards, separated by a comma and a
// blank, as in "2, 1".
HString occurrenceError(const HString& label, const HString& levels) {
  return getErrorMessage("kytmp", 2111, {label, levels});
}

class SequenceCheckTest : public MessageTableTest {
protected:
  // Reads a layout from record text starting at position 1. The check is an EXPECT because an
  // ASSERT returns without a value and cannot be used in a function that returns a pointer.
  const CMessageControlList* readLayout(const RuleRecordBuilder& record) {
    text_ = record.str();
    int position = 1;
    auto* list = new CMessageControlList;
    EXPECT_EQ(list->extractData(text_, position, error_, rules_), 1);
    return list;
  }
  // RS 1 (minimum as given) holding sequence 7 as its probe: each query of the probe shows one
  // visit of the stretch with its levels.
  const CMessageControlList* rsLayout(int minimum, const HString& override = "") {
    // Entries count from 1: the repeatable sequence runs from 1 to 4, sequence 7 from 2 to 3, and
    // sequence 8 from 5 to 6. Sequence 8 lies outside the stretch, so a query for it proves that
    // the walk got past the end entry.
    return readLayout(layout({beginRS({1, 4, minimum, 9, override}), beginSequence({7, 3}),
                              endSequence(7), endRS(1, 1), beginSequence({8, 6}), endSequence(8)}));
  }
  // Collects the levels of each query for sequence 7 in the order of the walk. The probe need not
  // be in the data, because the fake records a query whatever its answer is.
  static std::vector<std::vector<int>> probeVisits(const FakeMessage& m) {
    std::vector<std::vector<int>> visits;
    for (const auto& [what, levels] : m.queries)
      if (what == "sequence 7") visits.push_back(levels);
    return visits;
  }
  HString text_;
};

} // namespace

// Each case names the occurrences whose stretch must be visited and those that must be reported.
// With one occurrence and minimum 3, the walk visits 1 and reports 2 and 3 without entering their
// stretch.
TEST_F(SequenceCheckTest, RepeatableSequenceOccurrences) {
  struct Case {
    const char* what;
    int minimum;
    FakeMessage::Occurrences occurrences; // count 0: none
    int flag;
    std::vector<std::vector<int>> visits;
    std::vector<HString> errorLevels;
  };
  // The flag excuses occurrences short of the minimum and a missing first one, but not a gap
  // behind an existing occurrence. That is why "second missing" reports occurrence 2 with either
  // flag value, while "first missing" reports occurrence 1 only without the flag.
  const Case cases[] = {
      {"none, minimum 2", 2, {0, 0}, 0, {}, {"1", "2"}},
      {"none, minimum 2, absence allowed", 2, {0, 0}, 1, {}, {}},
      {"none, minimum 0", 0, {0, 0}, 0, {}, {}},
      {"three", 0, {3, 0}, 0, {{1}, {2}, {3}}, {}},
      {"one of minimum 3", 3, {1, 0}, 0, {{1}}, {"2", "3"}},
      {"one of minimum 3, absence allowed", 3, {1, 0}, 1, {{1}}, {}},
      {"second missing", 0, {3, 2}, 0, {{1}, {3}}, {"2"}},
      {"second missing, absence allowed", 0, {3, 2}, 1, {{1}, {3}}, {"2"}},
      {"first missing", 0, {2, 1}, 0, {{2}}, {"1"}},
      {"first missing, absence allowed", 0, {2, 1}, 1, {{2}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CMessageControlList* list = rsLayout(c.minimum);
    FakeMessage m;
    m.flag = c.flag;
    // A count of 0 leaves the map without an entry, and the fake then answers with an empty
    // Presence.
    if (c.occurrences.count) m.rs[{1, {}}] = c.occurrences;
    list->checkMessage(m);
    EXPECT_EQ(probeVisits(m), c.visits);
    ASSERT_EQ(m.errors.size(), c.errorLevels.size());
    for (std::size_t i = 0; i < m.errors.size(); ++i) {
      EXPECT_EQ(m.errors[i].text, occurrenceError("Repeatable Sequence 1", c.errorLevels[i]));
      EXPECT_EQ(m.errors[i].name, "rs");
      EXPECT_EQ(m.errors[i].number, 1);
    }
    EXPECT_TRUE(m.rsLevels().isEmpty());             // as before the begin entry
    EXPECT_EQ(m.queries.back().first, "sequence 8"); // the walk went on behind the stretch
  }
}

TEST_F(SequenceCheckTest, NestedRepeatableSequenceNamesItsOuterOccurrence) {
  // RS 1 holds RS 2 (minimum 1); occurrence 2 of RS 1 holds no RS 2.
  const CMessageControlList* list = readLayout(
      layout({beginRS({1, 4, 0, 9}), beginRS({2, 3, 1, 9, "B"}), endRS(2, 2), endRS(1, 1)}));
  FakeMessage m;
  m.rs[{1, {}}] = {2, 0};
  // There is an entry for the outer occurrence 1 and none for {2, {2}}, so the minimum of 1 is
  // broken in the second outer occurrence.
  m.rs[{2, {1}}] = {1, 0};
  list->checkMessage(m);
  ASSERT_EQ(m.errors.size(), 1u);
  // The override replaces the number in the label, giving "Sequence B" where the test above has
  // "Repeatable Sequence 1". In the levels, 2 is the outer occurrence and 1 the missing inner one.
  EXPECT_EQ(m.errors[0].text, occurrenceError("Sequence B", "2, 1"));
  EXPECT_EQ(m.errors[0].levels, (std::vector<int>{2, 1}));
  EXPECT_TRUE(m.rsLevels().isEmpty());
}

// An absent sequence is an error only when it is mandatory and the flag does not allow absence.
// The message shows the override if there is one, and otherwise the number.
TEST_F(SequenceCheckTest, SequencePresence) {
  struct Case {
    const char* what;
    bool optional;
    HString override;
    bool present;
    int flag;
    HString error; // empty: none
  };
  const Case cases[] = {
      {"present", false, "", true, 0, ""},
      {"absent, optional", true, "", false, 0, ""},
      {"absent, mandatory", false, "", false, 0, getErrorMessage("kytmp", 2193, {"3"})},
      {"absent, mandatory, named", false, "B", false, 0, getErrorMessage("kytmp", 2193, {"B"})},
      {"absent, mandatory, absence allowed", false, "", false, 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Sequence s{3, 3, 0, 0, c.override, 0, c.optional};
    // Sequence 3 lies inside sequence 1, so its check depends on the walk entering the outer
    // stretch.
    const CMessageControlList* list = readLayout(
        layout({beginSequence({1, 4}), beginSequence(s), endSequence(3), endSequence(1)}));
    FakeMessage m;
    m.flag = c.flag;
    // The outer sequence is present in all cases, so any error found belongs to sequence 3.
    m.sequences.insert({1, {}});
    if (c.present) m.sequences.insert({3, {}});
    list->checkMessage(m);
    if (c.error.isEmpty()) {
      EXPECT_TRUE(m.errors.empty());
    } else {
      ASSERT_EQ(m.errors.size(), 1u);
      EXPECT_EQ(m.errors[0].text, c.error);
      EXPECT_EQ(m.errors[0].name, "sequence");
      EXPECT_EQ(m.errors[0].number, 3);
    }
  }
}

namespace {

using Levels = std::vector<std::vector<int>>;

// Gives the levels at which one group was applied, in the order of the walk. An empty result means
// that it was not applied.
Levels defaultsOf(const FakeMessage& m, const HString& group) {
  Levels levels;
  for (const auto& [g, l] : m.defaults)
    if (g == group) levels.push_back(l);
  return levels;
}

} // namespace

// In mode 0 the defaults start at the created occurrence, or at 1 for a new message, and run up to
// the minimum. With occurrence 4 created and minimum 6 that is 4, 5 and 6, and the occurrences
// before it are left alone. Mode 1 applies no group here but still walks the three stored
// occurrences.
TEST_F(SequenceCheckTest, RepeatableSequenceDefaultsPerOccurrence) {
  // RS 1 with group RS holds the mandatory sequence 7 with group IN; sequence 8 follows.
  struct Case {
    const char* what;
    int minimum;
    FakeMessage::Occurrences occurrences;
    int created;
    int mode;
    bool inSequence;
    Levels rsDefaults, innerDefaults, innerQueries;
    bool innerOptional = false; // in mode 1 only an optional sequence asks whether it is there
  };
  const Case cases[] = {
      {"new message, minimum 2", 2, {0, 0}, 0, 0, true, {{1}, {2}}, {{1}, {2}}, {{1}, {2}}},
      {"new message, minimum 0", 0, {0, 0}, 0, 0, true, {}, {}, {}},
      {"stretch without defaults", 2, {0, 0}, 0, 0, false, {{1}, {2}}, {}, {}},
      {"occurrence 4 created of 3, minimum 6",
       6,
       {3, 0},
       4,
       0,
       true,
       {{4}, {5}, {6}},
       {{4}, {5}, {6}},
       {{4}, {5}, {6}}},
      {"mode 1 walks every occurrence", 2, {3, 0}, 0, 1, true, {}, {}, {{1}, {2}, {3}}, true},
      {"mode 1 without stretch defaults", 2, {3, 0}, 0, 1, false, {}, {}, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Sequence rs{1, 4, c.minimum, 9};
    rs.rules = {{"DS", "RS"}};
    // Decides whether the walk enters the stretch. When it is false, the group of the repeatable
    // sequence itself is still applied for each occurrence, but sequence 7 is neither queried nor
    // defaulted.
    rs.defaultSettingInSequence = c.inSequence;
    Sequence inner{7, 3, 0, 0, "", 0, c.innerOptional};
    inner.rules = {{"DS", "IN"}};
    inner.defaultSettingInSequence = true;
    const CMessageControlList* list = readLayout(
        layout({beginRS(rs), beginSequence(inner), endSequence(7), endRS(1, 1), endSequence(8)}));
    FakeMessage m;
    if (c.occurrences.count) m.rs[{1, {}}] = c.occurrences;
    // The begin entry is called directly, because the walk of the list used further down takes no
    // number of a created occurrence.
    auto* begin = list->elementAtPosition(1)->messageBeginRS();
    // Goes in as the position of the begin entry and comes back as that of its end entry, so the
    // calling walk can continue from there.
    int position = 1;
    EXPECT_EQ(begin->defaultSetting(c.created, c.mode, m, error_, list, position), 1) << error_;
    EXPECT_EQ(position, 4); // the outer walk goes on behind the end entry
    EXPECT_EQ(defaultsOf(m, "RS"), c.rsDefaults);
    EXPECT_EQ(defaultsOf(m, "IN"), c.innerDefaults);
    EXPECT_EQ(probeVisits(m), c.innerQueries);
    EXPECT_TRUE(m.rsLevels().isEmpty());
  }
}

// The group is applied when a mandatory sequence is absent or when the sequence has just been
// created. A mandatory one that is already there keeps its data, and mode 1 applies nothing in
// these cases.
TEST_F(SequenceCheckTest, SequenceDefaultsOnce) {
  struct Case {
    const char* what;
    bool optional, present;
    int created, mode;
    bool defaulted;
  };
  const Case cases[] = {
      {"mandatory, absent", false, false, 0, 0, true},
      {"mandatory, present", false, true, 0, 0, false},
      {"optional, absent", true, false, 0, 0, false},
      {"optional, created", true, true, 1, 0, true},
      {"mode 1", false, false, 0, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Sequence s{3, 2, 0, 0, "", 0, c.optional};
    s.rules = {{"DS", "SQ"}};
    const CMessageControlList* list = readLayout(layout({beginSequence(s), endSequence(3)}));
    FakeMessage m;
    if (c.present) m.sequences.insert({3, {}});
    int position = 1;
    EXPECT_EQ(list->elementAtPosition(1)->messageBeginSequence()->defaultSetting(
                  c.created, c.mode, m, error_, list, position),
              1);
    // The end entry is at 2. The position moves there even when no default was set.
    EXPECT_EQ(position, 2);
    EXPECT_EQ(defaultsOf(m, "SQ").size(), c.defaulted ? 1u : 0u);
  }
}

TEST_F(SequenceCheckTest, DefaultSettingWalkStopsAtTheFirstFailure) {
  Sequence first{1, 2, 0, 0, "", 0, false};
  first.rules = {{"DS", "BAD"}};
  Sequence second{2, 4, 0, 0, "", 0, false};
  second.rules = {{"DS", "OK"}};
  const CMessageControlList* list = readLayout(
      layout({beginSequence(first), endSequence(1), beginSequence(second), endSequence(2)}));
  FakeMessage m;
  m.failingGroup = "BAD";
  // The first sequence fails, so the walk returns 0 with the group's own error text and does not
  // reach the second.
  EXPECT_EQ(list->defaultSetting(1, list->count(), 0, m, error_), 0);
  EXPECT_EQ(error_, "group failed");
  EXPECT_TRUE(defaultsOf(m, "OK").empty());
  // The same data is walked again. The group OK was not recorded in the first run, so the single
  // entry counted below must come from the second.
  error_ = HString();
  m.failingGroup = "none";
  EXPECT_EQ(list->defaultSetting(1, list->count(), 0, m, error_), 1);
  EXPECT_EQ(defaultsOf(m, "OK").size(), 1u);
}

TEST_F(SequenceCheckTest, DeleteAndRetypeWalksFollowTheOccurrences) {
  const CMessageControlList* list = rsLayout(0);
  struct Case {
    int occurrences;
    Levels deleteVisits, retypeVisits;
  };
  // The retype walk of an absent repeatable sequence visits its stretch once, for occurrence 1.
  for (const Case& c : {Case{0, {}, {{1}}}, Case{3, {{1}, {2}, {3}}, {{1}, {2}, {3}}}}) {
    SCOPED_TRACE(c.occurrences);
    FakeMessage m;
    // Sequence 7 exists in each of the three occurrences, so the delete walk finds it wherever it
    // goes.
    m.sequences.insert({7, {1}});
    m.sequences.insert({7, {2}});
    m.sequences.insert({7, {3}});
    if (c.occurrences) m.rs[{1, {}}] = {c.occurrences, 0};
    EXPECT_EQ(
        list->deleteNonEmptyImbeddedMessagesWhoseMessageTypeHasChanged(1, list->count(), 0, m), 1);
    EXPECT_EQ(probeVisits(m), c.deleteVisits);
    EXPECT_TRUE(m.rsLevels().isEmpty());

    // A second message keeps the queries of the retype walk apart from those of the delete walk.
    FakeMessage r;
    if (c.occurrences) r.rs[{1, {}}] = {c.occurrences, 0};
    list->buildRetypeDataList(r);
    Levels visits;
    // Each query for the repeatable sequence leaves one entry, cut by its last level. The cut
    // needs at least one level in the query, and the check below compares just the number of
    // entries.
    for (const auto& [what, levels] : r.queries)
      if (what == "rs 1") visits.push_back(std::vector<int>(levels.begin(), levels.end() - 1));
    EXPECT_EQ(visits.size(), c.retypeVisits.size()); // the end entry's query once per occurrence
    EXPECT_TRUE(r.rsLevels().isEmpty());
  }
}

// In mode 0 the rules of the category come first, then those of the message, then those found
// along its layout. The layout part depends on defaultSettingInLayout, and mode 1 applies none of
// the three.
TEST_F(SequenceCheckTest, MessageDefaultsItsCategoryItselfAndItsLayout) {
  Sequence s{3, 2, 0, 0, "", 0, false};
  s.rules = {{"DS", "SQ"}};
  struct Case {
    int mode;
    bool inLayout;
    std::vector<HString> groups;
  };
  const Case cases[] = {
      {0, true, {"CAT", "MSG", "SQ"}},
      {0, false, {"CAT", "MSG"}},
      {1, true, {}},
      {1, false, {}},
  };
  for (const Case& c : cases) {
    // The value gives each case a distinct label: 1, 0, 11 and 10 in the order of the table.
    SCOPED_TRACE(c.mode * 10 + c.inLayout);
    OwnDefinition d;
    d.index = index({{3, "sequence", 1}});
    d.layout = layout({beginSequence(s), endSequence(3)});
    d.defaultSettingRules = pairRecords({{"DS", "MSG"}});
    d.defaultSettingInLayout = c.inLayout;
    // The same number makes the category name unique, from C0 to C11, so each case writes and
    // loads a table of its own.
    HString category = HString("C") + HString(c.mode * 10 + c.inLayout);
    writeTable(category.std(), messageTable({key("103")}, {dataEntry(key("103"), ownData(d))}, "",
                                            11, "T2024010101A", pairRecords({{"DS", "CAT"}})));
    ASSERT_EQ(load(category), 1) << error_;
    const CMessage* m = find(category, "103");
    ASSERT_NE(m, nullptr);
    // The data is empty, so the mandatory sequence 3 is absent and its group SQ is due as soon as
    // the layout is walked.
    FakeMessage data;
    EXPECT_EQ(m->defaultSetting(c.mode, categories_->elementWithKey(category)->messageList(), data,
                                error_),
              1);
    std::vector<HString> groups;
    for (const auto& [group, levels] : data.defaults) groups.push_back(group);
    EXPECT_EQ(groups, c.groups);
  }
}

// Checking a message must start with empty levels, whatever the data object still holds. If the 4
// stayed, the missing sequence would be looked up and reported inside an occurrence 4 that this
// layout does not have.
TEST_F(SequenceCheckTest, MessageChecksFromItsStart) {
  OwnDefinition d;
  d.index = index({{3, "sequence", 1}});
  d.layout = layout({beginSequence({3, 2, 0, 0, "", 0, false}), endSequence(3)});
  writeTable("SW", messageTable({key("103")}, {dataEntry(key("103"), ownData(d))}));
  ASSERT_EQ(load("SW"), 1) << error_;
  FakeMessage data;
  data.rsLevels().add(4); // left over from an earlier walk
  find("SW", "103")->checkMessage(data);
  ASSERT_EQ(data.errors.size(), 1u);
  EXPECT_EQ(data.errors[0].text, getErrorMessage("kytmp", 2193, {"3"}));
  EXPECT_TRUE(data.errors[0].levels.empty());
}
