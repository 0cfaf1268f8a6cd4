// The notifier-part pattern: silent until initialized, announce on change, the setters that always
// announce, identifier texts, and copy and assignment that carry values only.
#include "KytAPIValuePartTestSupport.h"

#include <kytcore/KytAPIAuditInfo.h>
#include <kytcore/KytAPIFunctionListEntry.h>
#include <kytcore/KytAPIKeySearch.h>
#include <kytcore/KytAPIKeyValue.h>
#include <kytcore/KytAPIMessageListEntry.h>
#include <kytcore/KytAPIMsgTypeCatEntry.h>
#include <kytcore/KytAPITemplateListEntry.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

TEST(KytAPIValuePart, SilentUntilInitializedThenReadyOnce) {
  KytAPIAuditInfo info("P", "D", "F", "C");
  // The observer is attached before the first change, so the silence that follows is due to the
  // part not being initialized.
  KytAPIValueRecorder recorder(info);
  info.setProcess("Q");
  EXPECT_TRUE(recorder.ids.empty());
  info.initializePart();
  // The ready event is the only one: the change of process made earlier is not announced
  // afterwards, though its value was kept.
  EXPECT_EQ(recorder.ids, Strings{"KytAPIAuditInfo::readyId"});
  EXPECT_EQ(recorder.notifiers.front(), &info);
  EXPECT_TRUE(recorder.allAttributeEventsWithoutData);
  EXPECT_TRUE(info.connections().isInitialized());
  EXPECT_EQ(info.process(), "Q");
}

// Announcing goes through the class library's notifier: an observer's registration data comes
// back with each event, and observers hear the events in the order they were added.
TEST(KytAPIValuePart, AnnouncesThroughTheStandardNotifier) {
  // Records the registration data of each event, which tells the two observers apart although both
  // watch the same part.
  struct DataObserver : HObserver {
    std::vector<long> data;
    HObserver& dispatchNotificationEvent(const HNotificationEvent& event) override {
      data.push_back(event.observerData().asLong());
      return *this;
    }
  } first, second;
  KytAPIKeyValue value("K", "V");
  value.addObserver(first, HEventData(1)).addObserver(second, HEventData(2));
  EXPECT_EQ(value.observerList(), (std::vector<HObserver*>{&first, &second}));
  value.initializePart();
  value.setValue("W");
  // Two events reach each observer, ready and the changed value, and each carries the number given
  // at that observer's registration.
  EXPECT_EQ(first.data, (std::vector<long>{1, 1}));
  EXPECT_EQ(second.data, (std::vector<long>{2, 2}));
  value.removeAllObservers();
  value.setValue("X");
  // Still two, since the change to "X" came after the observers were removed.
  EXPECT_EQ(first.data.size(), 2u);
}

TEST(KytAPIValuePart, EnableNotificationAloneAnnouncesWithoutReady) {
  KytAPITemplateListEntry entry("T", "I", "A", "C", "103");
  KytAPIValueRecorder recorder(entry);
  // Switches announcing on without the ready event, so the change of origin is the first and only
  // event recorded.
  entry.enableNotification();
  entry.setOrigin("U1");
  EXPECT_EQ(recorder.ids, Strings{"KytAPITemplateListEntry::origin"});
  entry.disableNotification();
  entry.setOrigin("U2");
  EXPECT_EQ(recorder.ids.size(), 1u);
}

// Each case sets one attribute to its present value, then to another.
struct SetterCase {
  const char* name;
  // With false the setter gets the value already present, with true a different one. The two
  // setters that announce each call ignore the flag.
  std::function<void(bool changed)> set;
  const char* id;
  bool announcesUnchanged;
};

TEST(KytAPIValuePart, AnnounceOnChangeVersusAlwaysAnnounce) {
  KytAPIAuditInfo info("P", "", "F", "");
  KytAPIFunctionListEntry function("F1", 3, "I1", "I2", {}, {}, {});
  KytAPIMessageListEntry line("F1", "M1");
  KytAPIKeySearch search("R", "V", "O", "%", "*");
  KytAPIMsgTypeCatEntry category;
  KytAPIItemList types;
  types.add(HString("T1"));
  KytAPIListOfKeyFields sameIds;
  sameIds.add(KytAPIKeyField("REF", "one", {}));
  KytAPIListOfKeyFields sameIdsOtherText;
  sameIdsOtherText.add(KytAPIKeyField("REF", "other text", types));
  // Both lists contain just the id REF and therefore count as equal, so the second call leaves the
  // first list in place. The key fields case below relies on this for its unchanged value.
  function.setKeys(sameIds);
  function.setKeys(sameIdsOtherText);
  EXPECT_EQ(function.keys().locate("REF")->info(), "one") << "equal ids keep the present list";
  KytAPIListOfKeyValues values;
  values.add(KytAPIKeyValue("K", "V"));
  line.setKeyValues(values);
  category.setTypes(types);

  // Every part is observed in every case, so an event from a part that was not meant to change
  // would show up too.
  std::vector<KytAPIValuePart*> parts{&info, &function, &line, &search, &category};
  const SetterCase cases[] = {
      {"text", [&](bool c) { info.setFunction(c ? "G" : "F"); }, "KytAPIAuditInfo::function",
       false},
      {"count", [&](bool c) { function.setMsgCount(c ? 4 : 3); },
       "KytAPIFunctionListEntry::msgCount", false},
      {"key fields compare by id",
       [&](bool c) {
         if (c) {
           KytAPIListOfKeyFields other;
           other.add(KytAPIKeyField("AMT", "", {}));
           function.setKeys(other);
         } else {
           function.setKeys(sameIdsOtherText);
         }
       },
       "KytAPIFunctionListEntry::keys", false},
      {"last user", [&](bool c) { line.setLastUser(c ? "U" : ""); },
       "KytAPIMessageListEntry::lastUser", false},
      {"key values always", [&](bool) { line.setKeyValues(values); },
       "KytAPIMessageListEntry::keyValues", true},
      {"wildcard", [&](bool c) { search.setMultipleCharWC(c ? "+" : "*"); },
       "KytAPIKeySearch::multipleCharWC", false},
      {"category name", [&](bool c) { category.setCategory(c ? "X" : ""); },
       "KytAPIMsgTypeCatEntry::category", false},
      {"types always", [&](bool) { category.setTypes(types); }, "KytAPIMsgTypeCatEntry::types",
       true},
  };
  // Enabled only after the setup above, and without initializePart, so no ready event mixes with
  // the expected ids.
  for (KytAPIValuePart* part : parts) part->enableNotification();
  for (const SetterCase& c : cases) {
    testkit::RecordingObserver observer;
    for (KytAPIValuePart* part : parts) part->addObserver(observer);
    // The unchanged call must come first: set(true) alters the part, and the value passed by
    // set(false) would then no longer be the present one.
    c.set(false);
    EXPECT_EQ(observer.ids, c.announcesUnchanged ? Strings{c.id} : Strings{})
        << c.name << ": present value";
    observer.clear();
    c.set(true);
    EXPECT_EQ(observer.ids, Strings{c.id}) << c.name << ": another value";
    EXPECT_TRUE(observer.allAttributeEventsWithoutData) << c.name;
    // The observer ends with this pass of the loop, and the parts outlive it; without the removal
    // they would keep a pointer to a destroyed object.
    for (KytAPIValuePart* part : parts) part->removeObserver(observer);
  }
}

// The text is the class name and the attribute name without the Id ending, as in messageInfo3Id
// and "messageInfo3". The ready identifier is the exception and keeps its ending.
TEST(KytAPIValuePart, IdentifierTexts) {
  const std::pair<KytAPIValuePart::Id, const char*> cases[] = {
      {KytAPIMessageListEntry::messageInfo3Id, "KytAPIMessageListEntry::messageInfo3"},
      {KytAPIMessageListEntry::readyId, "KytAPIMessageListEntry::readyId"},
      {KytAPIKeySearch::singleCharWCId, "KytAPIKeySearch::singleCharWC"},
      {KytAPIFunctionListEntry::printQueuesId, "KytAPIFunctionListEntry::printQueues"},
      {KytAPITemplateListEntry::originId, "KytAPITemplateListEntry::origin"},
      {KytAPIMsgTypeCatEntry::typesId, "KytAPIMsgTypeCatEntry::types"},
      {KytAPIAuditInfo::completionId, "KytAPIAuditInfo::completion"},
  };
  for (const auto& [id, text] : cases) EXPECT_STREQ(id, text);
}

TEST(KytAPIValuePart, CopyAndAssignmentCarryValuesOnly) {
  KytAPIAuditInfo source("P", "D", "F", "C");
  source.initializePart();
  // Attached before the copy is made, so that an observer list carried over by the copy would be
  // noticed.
  KytAPIValueRecorder sourceRecorder(source);

  KytAPIAuditInfo copy(source);
  KytAPIValueRecorder copyRecorder(copy);
  EXPECT_FALSE(copy.isEnabledForNotification());
  // Only the copy's own recorder is listed, and the enabled state of the initialized source was
  // not taken over either.
  EXPECT_EQ(copy.observerList(), (std::vector<HObserver*>{&copyRecorder}));
  EXPECT_FALSE(copy.connections().isInitialized()) << "a copy has a connection list of its own";
  copy.setProcess("other");
  EXPECT_TRUE(copyRecorder.ids.empty()) << "a copy announces nothing until initialized";
  EXPECT_EQ(copy.print(), "other/D/F/C");

  KytAPIAuditInfo target("", "", "", "");
  // Initialized before its recorder is attached, so the ready event is not recorded and the list
  // of ids starts empty.
  target.initializePart();
  KytAPIValueRecorder targetRecorder(target);
  // All four texts change here without an event on either side; assignment does not announce as
  // the setters do.
  target = source;
  EXPECT_EQ(target.print(), "P/D/F/C");
  EXPECT_TRUE(targetRecorder.ids.empty());
  EXPECT_TRUE(sourceRecorder.ids.empty());
  // The target is still enabled and observed after the assignment, so the next setter announces as
  // usual.
  target.setCompletion("X");
  EXPECT_EQ(targetRecorder.ids, Strings{"KytAPIAuditInfo::completion"})
      << "the target keeps its observers";
}

} // namespace
