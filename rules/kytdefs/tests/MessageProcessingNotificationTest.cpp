// The editor notification part: what each pair and pulse setter announces, and the twelve flags
// afterwards, from a fresh part.
#include <kytdefs/KytMWMessageProcessingNotification.h>

#include <testkit/RecordingObserver.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Notification = KytMWMessageProcessingNotification;
using Setter = void (Notification::*)(int);

std::string flagsOf(const Notification& n) {
  std::string flags;
  for (int f : {n.isDisableCut(), n.isEnableCut(), n.isDisableCopy(), n.isEnableCopy(),
                n.isDisablePaste(), n.isEnablePaste(), n.isRetypeFailed(), n.isDisableDelete(),
                n.isEnableDelete(), n.isDisableInsert(), n.isEnableInsert(), n.isOpenPrompt()})
    flags += std::to_string(f);
  return flags;
}

struct Call {
  Setter setter;
  int value;
};

struct Case {
  const char* name;
  std::vector<Call> calls;
  std::vector<std::string> events; // attribute after "::"
  // disableCut enableCut disableCopy enableCopy disablePaste enablePaste retypeFailed
  // disableDelete enableDelete disableInsert enableInsert openPrompt
  const char* flags;
};

TEST(MessageProcessingNotificationTest, PairAndPulseSetters) {
  const Case cases[] = {
      {"a fresh part", {}, {}, "010101000000"},
      {"enabling cut that is enabled says nothing", {{&Notification::enableEnableCut, 1}}, {},
       "010101000000"},
      {"disabling cut twice says it once",
       {{&Notification::enableDisableCut, 1}, {&Notification::enableDisableCut, 1}},
       {"disableCut"},
       "100101000000"},
      {"enabling cut after disabling it",
       {{&Notification::enableDisableCut, 1}, {&Notification::enableEnableCut, 1}},
       {"disableCut", "enableCut"},
       "010101000000"},
      {"copy and paste pairs",
       {{&Notification::enableDisableCopy, 1}, {&Notification::enableDisablePaste, 1},
        {&Notification::enableEnablePaste, 1}},
       {"disableCopy", "disablePaste", "enablePaste"},
       "011001000000"},
      {"delete starts with both flags off",
       {{&Notification::enableEnableDelete, 1}},
       {"enableDelete"},
       "010101001000"},
      {"disabling delete after enabling it",
       {{&Notification::enableEnableDelete, 1}, {&Notification::enableDisableDelete, 1}},
       {"enableDelete", "disableDelete"},
       "010101010000"},
      {"insert pair",
       {{&Notification::enableDisableInsert, 1}, {&Notification::enableEnableInsert, 1}},
       {"disableInsert", "enableInsert"},
       "010101000010"},
      {"a zero to a pair flag that is 0 says nothing", {{&Notification::enableDisableInsert, 0}},
       {}, "010101000000"},
      {"each open prompt pulse is one event",
       {{&Notification::enableOpenPrompt, 1}, {&Notification::enableOpenPrompt, 1}},
       {"openPrompt", "openPrompt"},
       "010101000000"},
      {"a retype failed pulse", {{&Notification::enableRetypeFailed, 1}}, {"retypeFailed"},
       "010101000000"},
      {"a zero pulse says nothing",
       {{&Notification::enableRetypeFailed, 0}, {&Notification::enableOpenPrompt, 0}},
       {},
       "010101000000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Notification part;
    part.initializePart();
    testkit::RecordingObserver observer;
    part.addObserver(observer);
    for (const Call& call : c.calls) (part.*call.setter)(call.value);
    std::vector<std::string> expected;
    for (const std::string& e : c.events) expected.push_back("KytMWMessageProcessingNotification::" + e);
    EXPECT_EQ(observer.ids, expected);
    EXPECT_TRUE(observer.allAttributeEventsWithoutData);
    EXPECT_EQ(flagsOf(part), c.flags);
  }
}

// The part is silent until it is initialised, and then says that it is ready.
TEST(MessageProcessingNotificationTest, ReadyAfterInitialisation) {
  Notification part;
  testkit::RecordingObserver observer;
  part.addObserver(observer);
  part.enableDisableCut(1);
  EXPECT_TRUE(observer.ids.empty());
  EXPECT_EQ(part.isDisableCut(), 1);
  part.initializePart();
  EXPECT_EQ(observer.ids, std::vector<std::string>{"KytMWMessageProcessingNotification::readyId"});
}

} // namespace
