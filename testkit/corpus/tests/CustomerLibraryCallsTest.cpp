// Which customer exit library the rules leave calls out for: only the one the build installed. A
// copy of its source keeps the shipped identification but gets every call, traced or not; and the
// shortcuts taken for the shipped library change nothing a check or the writer gives, over the
// sample messages and the corpus.
#include "CorpusFiles.h"

#include <testkit/CorpusMessages.h>
#include <testkit/SampleMessageFiles.h>
#include <testkit/SampleMessageMapping.h>
#include <testkit/StandInCustomerLibrary.h>

#include <kytrulex/CustomerExitEntryPoint.h>

#include <kytcore/KytAPITrace.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace testkit::corpus;

namespace {

void releaseCustomerLibrary() {
  HString unused;
  customerUserExitEntryPoint("", unused, 1);
}

std::string shippedLibraryDirectory() {
  const char* build = std::getenv("KYT_TEST_BUILD_DIR");
  return std::string(build ? build : ".") + "/lib/kyt";
}

// How the customer exits are reached while it lives: from a library directory, traced or not.
class ExitSetting {
public:
  ExitSetting(const std::string& directory, bool traced)
      : directory_("KYT_PLUGIN_DIR", directory.c_str()), traced_(traced) {
    releaseCustomerLibrary();
    if (!traced_) return;
    KytAPITrace::setXVTTraceLogFunction([](char*) {});
    KytAPITrace::addTrace(KytAPITrace::MPAction);
  }
  ExitSetting(const ExitSetting&) = delete;
  ExitSetting& operator=(const ExitSetting&) = delete;
  ~ExitSetting() {
    if (traced_) {
      KytAPITrace::removeTrace(KytAPITrace::MPAction);
      KytAPITrace::setXVTTraceLogFunction(nullptr);
    }
    releaseCustomerLibrary();
  }

private:
  testkit::ScopedEnv directory_;
  bool traced_;
};

bool holds(const std::vector<std::string>& texts, const std::string& part) {
  return std::any_of(texts.begin(), texts.end(),
                     [&](const std::string& t) { return t.find(part) != std::string::npos; });
}

TEST(CustomerLibraryCalls, ACopyOfTheShippedSourceGetsEveryCallTracedOrNot) {
  const std::string mt103 = testkit::sampleMessageText("MT103.fin");
  ASSERT_FALSE(mt103.empty());
  for (bool traced : {false, true}) {
    SCOPED_TRACE(traced ? "traced" : "untraced");
    ExitSetting changed(testkit::standInCustomerDirectory("changed"), traced);
    SampleMessageMapping mapping;
    ASSERT_EQ(mapping.loadError(), "");
    const SampleMessageMapping::Processed p = mapping.determineCheckWriteAndBack(mt103);
    // The cross-field exit settles the rules as not holding: the rules of the message that hold
    // for the shipped library are refused with their own texts. The read exit answers the sender's
    // reference, which the check finds without its data area and the writer writes.
    EXPECT_TRUE(holds(p.checkTexts, ": D67: ")) << p.checkReport;
    EXPECT_TRUE(holds(p.checkTexts, "SW20: ")) << p.checkReport;
    EXPECT_NE(p.back.find(":20:HOUSE-READ\r\n"), std::string::npos) << p.back;
    EXPECT_FALSE(customerExitsLeftToTheRulesUntraced());
  }
  for (bool traced : {false, true}) {
    SCOPED_TRACE(traced ? "shipped, traced" : "shipped, untraced");
    ExitSetting shipped(shippedLibraryDirectory(), traced);
    SampleMessageMapping mapping;
    ASSERT_EQ(mapping.loadError(), "");
    const SampleMessageMapping::Processed p = mapping.determineCheckWriteAndBack(mt103);
    EXPECT_EQ(p.checkErrors, 0u) << p.checkReport;
    EXPECT_EQ(p.fault, "");
    EXPECT_TRUE(p.written);
    EXPECT_EQ(customerExitsLeftToTheRulesUntraced(), !traced);
  }
}

// A text read in while the shipped library is bound untraced maps again without a walk, its
// reads having asked no exit; once the exits are called, traced or through a library that gets
// every call, the way back walks as it does when they were called from the start. Each road runs
// in a thread of its own: what a thread mapped last is its own.
TEST(CustomerLibraryCalls, AMappingKeptUnderTheShortcutsIsWalkedOnceTheExitsAreCalled) {
  // Of the sample messages, the one whose walk from network text has reads that the shortcuts
  // leave without an exit.
  const std::string mt192 = testkit::sampleMessageText("MT192.fin");
  ASSERT_FALSE(mt192.empty());
  struct Setting {
    std::string directory;
    bool traced;
  };
  const Setting shipped{shippedLibraryDirectory(), false};
  // The exits asked on the way back, read in under one setting and written back under another.
  const auto callsBack = [&](const Setting& in, const Setting& back) {
    SampleMessageMapping::Processed p;
    std::thread([&] {
      ExitSetting reading(in.directory, in.traced);
      std::optional<ExitSetting> writing;
      SampleMessageMapping mapping;
      ASSERT_EQ(mapping.loadError(), "");
      p = mapping.writeAndBackAfter(mt192, [&] { writing.emplace(back.directory, back.traced); });
    }).join();
    EXPECT_EQ(p.fault, "");
    return p.exitCallsBack;
  };
  const Setting called[] = {{shippedLibraryDirectory(), true},
                            {testkit::standInCustomerDirectory("unmarked"), false}};
  for (const Setting& s : called) {
    SCOPED_TRACE(s.traced ? "the shipped library traced" : "a copy of the shipped source");
    const std::uint64_t fromTheStart = callsBack(s, s);
    EXPECT_GT(fromTheStart, callsBack(shipped, shipped)) << "the shortcuts leave nothing out here";
    EXPECT_EQ(callsBack(shipped, s), fromTheStart);
  }
}

// What one road gives for one text, with everything compared.
std::string outcome(const SampleMessageMapping::Processed& p) {
  std::string all = "fault: " + p.fault + "\nerrors: " + std::to_string(p.checkErrors) +
                    "\nwritten: " + (p.written ? "yes" : "no") + "\nreport:\n" + p.checkReport;
  for (const std::string& t : p.checkTexts) all += "text: " + t + "\n";
  return all + "back:\n" + p.back;
}

struct Message {
  std::string name;
  std::string text;
};

std::vector<Message> sampleMessages() {
  std::vector<Message> messages;
  std::ifstream index(std::string(std::getenv("KYT_TEST_SOURCE_DIR")) +
                      "/sample/messages/index.txt");
  for (std::string line; std::getline(index, line);) {
    if (line.empty() || line[0] == '#') continue;
    const std::string file = line.substr(0, line.find('\t'));
    messages.push_back({file, testkit::sampleMessageText(file)});
  }
  return messages;
}

std::vector<Message> sampleAndCorpusMessages() {
  std::vector<Message> messages = sampleMessages();
  const std::filesystem::path root = corpusRoot();
  // Without the corpus beside the sources the sample messages still run.
  if (!std::filesystem::is_directory(root)) return messages;
  const std::set<std::string> types = sampleTableTypes();
  for (const std::string& f : messageFiles(root)) {
    const CorpusFile file = loadCorpusText(readFile(root / f));
    for (std::size_t i = 0; i < file.messages.size(); ++i)
      if (classify(file.messages[i], types).covered())
        messages.push_back({f + " message " + std::to_string(i + 1), file.messages[i].text});
  }
  return messages;
}

// The outcomes of every message on both roads of a received message under one exit setting.
std::vector<std::string> outcomesUnder(const std::vector<Message>& messages,
                                       const std::string& directory, bool traced) {
  ExitSetting setting(directory, traced);
  SampleMessageMapping mapping;
  EXPECT_EQ(mapping.loadError(), "");
  std::vector<std::string> outcomes;
  for (const Message& m : messages) {
    outcomes.push_back(outcome(mapping.determineCheckAndBack(m.text)));
    outcomes.push_back(outcome(mapping.determineCheckWriteAndBack(m.text)));
  }
  return outcomes;
}

// The outcomes of a new message of each sample message's type, created and filled from the
// message field by field and as its template, under one exit setting.
std::vector<std::string> createdUnder(const std::vector<Message>& samples,
                                      const std::string& directory, bool traced) {
  ExitSetting setting(directory, traced);
  SampleMessageMapping mapping;
  EXPECT_EQ(mapping.loadError(), "");
  std::vector<std::string> outcomes;
  for (const Message& m : samples)
    for (bool fromTemplate : {false, true})
      outcomes.push_back(outcome(mapping.createFillAndBack(m.text, fromTemplate)));
  return outcomes;
}

// The shipped library with its shortcuts against the same exits called every time: the same
// source built without the mark, and the shipped library traced.
TEST(CustomerLibraryCalls, TheShortcutsChangeNoOutcomeTextOrByte) {
  const std::vector<Message> messages = sampleAndCorpusMessages();
  ASSERT_GE(messages.size(), 18u);
  std::cout << messages.size() << " messages, sample and corpus\n";
  const std::vector<std::string> shortcuts =
      outcomesUnder(messages, shippedLibraryDirectory(), false);
  struct Setting {
    const char* name;
    std::string directory;
    bool traced;
  } const without[] = {
      {"a copy of the shipped source", testkit::standInCustomerDirectory("unmarked"), false},
      {"the shipped library traced", shippedLibraryDirectory(), true}};
  // The create road over the sample messages.
  const std::vector<Message> samples = sampleMessages();
  const std::vector<std::string> created = createdUnder(samples, shippedLibraryDirectory(), false);
  for (const Setting& s : without) {
    const std::vector<std::string> called = outcomesUnder(messages, s.directory, s.traced);
    ASSERT_EQ(called.size(), shortcuts.size());
    for (std::size_t i = 0; i < called.size(); ++i)
      EXPECT_EQ(called[i], shortcuts[i])
          << s.name << ": " << messages[i / 2].name << (i % 2 ? " (written)" : " (checked)");
    const std::vector<std::string> createdCalled = createdUnder(samples, s.directory, s.traced);
    ASSERT_EQ(createdCalled.size(), created.size());
    for (std::size_t i = 0; i < created.size(); ++i)
      EXPECT_EQ(createdCalled[i], created[i])
          << s.name << ": " << samples[i / 2].name
          << (i % 2 ? " (created from the template)" : " (created field by field)");
  }
}

} // namespace
