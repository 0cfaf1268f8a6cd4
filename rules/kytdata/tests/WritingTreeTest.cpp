// The writer reads the part itself until it asks something that may reach the part through its
// processing object; from then on it reads a copy taken just before, so that what such an exit
// changes in the part never reaches the text, and the part is never written.
#include "../WritingTree.h"
#include "SamplePartFixture.h"
#include "SampleStatement.h"
#include "TreeExitScript.h"

#include <kytdata/DMessage.h>

#include <kytcheck/CheckContext.h>
#include <kytcheck/CheckMessageAccess.h>

#include <kytnet/NetMapping.h>

#include <kytprim/KytAPIMessageManipulationReport.h>
#include <kytprim/RuleExits.h>

#include <kytcore/KytAPITrace.h>

#include <kytdefs/Message.h>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

namespace {

const std::string mt103 =
    "{1:F01BANKBEBBAXXX0000000000}{2:I103BANKDEFFXXXXN}{4:\r\n:20:REF-0001"
    "\r\n:23B:CRED\r\n:32A:240115EUR1234,56\r\n:50A:BANKBEBB\r\n"
    ":59A:BANKDEFF\r\n:71A:SHA\r\n-}";

HString readThrough(NetMappingServices& services, const char* field) {
  int status = 0;
  KytAPIMessageManipulationReport report;
  HString value;
  services.read(status, sampleReference(field, 1, "1"), report, value);
  return value;
}

class WritingTreeTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(sample_.loadError().isEmpty()) << sample_.loadError();
    HString error;
    int position = 0;
    ASSERT_EQ(sample_.part().mapFromNet(HString(mt103), "", error, position), 1) << error;
  }
  const DMessage& part() { return *sample_.part().messageData(); }

  SamplePart sample_;
};

TEST_F(WritingTreeTest, WhatMayReachThePartTakesTheCopyFirst) {
  using Call = std::function<void(NetMappingServices&)>;
  struct Case {
    const char* name;
    Call call;
    bool copies;
  };
  const Case cases[] = {
      {"a read", [](NetMappingServices& s) { readThrough(s, "SW20"); }, false},
      {"a query",
       [](NetMappingServices& s) {
         int status = 0;
         KytAPIMessageManipulationReport report;
         s.query(status, sampleReference("SW20", 0, "0"), report);
       },
       false},
      {"the separation exit",
       [](NetMappingServices& s) {
         int length = 0, performed = 0;
         HString text;
         s.separate(1, "", "REF", "", length, performed, text);
       },
       true},
      {"a network edit exit",
       [](NetMappingServices& s) {
         HString text("REF"), error;
         s.networkEditToNet(1, "", "SWIFT", text, sampleReference("SW20", 1, "1"), error);
       },
       true},
      {"a write",
       [](NetMappingServices& s) {
         int status = 0;
         KytAPIMessageManipulationReport report;
         s.write(status, sampleReference("SW20", 1, "1"), report, "WRITTEN");
       },
       true},
  };
  for (const Case& c : cases) {
    WritingTree tree(part(), false);
    auto services = tree.services();
    c.call(*services);
    EXPECT_EQ(tree.copied(), c.copies) << c.name;
    EXPECT_EQ(sample_.read("SW20"), HString("REF-0001")) << c.name << ": the part is never written";
  }
  WritingTree eager(part(), true);
  EXPECT_TRUE(eager.copied()) << "exits not the rules storage's own get the copy at once";
}

// An exit that changed the part through its processing object: the walk goes on reading what the
// part held when the copy was taken.
TEST_F(WritingTreeTest, AChangeOfThePartAfterTheCopyStaysOutOfTheWalk) {
  WritingTree tree(part(), false);
  auto services = tree.services();
  EXPECT_EQ(readThrough(*services, "SW20"), HString("REF-0001"));
  HString text("REF"), error;
  services->networkEditToNet(1, "", "SWIFT", text, sampleReference("SW20", 1, "1"), error);
  ASSERT_TRUE(tree.copied());
  ASSERT_EQ(sample_.write("SW20", 1, "1", "CHANGED"), 1);
  EXPECT_EQ(readThrough(*services, "SW20"), HString("REF-0001"));
  EXPECT_EQ(sample_.read("SW20"), HString("CHANGED"));
}

// The checks of the walk read the tree the writer reads; what they hand on to exits takes the
// copy first. The determination's watch notes every call.
TEST_F(WritingTreeTest, TheChecksReadTheTreeAndTheirExitsTakeTheCopy) {
  WritingTree tree(part(), false);
  bool asked = false;
  CheckContext context = tree.checkContext(&asked);
  EXPECT_EQ(context.message, &part());
  int code = 0;
  HString value;
  KytAPIFieldReference reference = sampleReference("SW20", 1, "1");
  ASSERT_EQ(context.access.read(context.message, reference, code, value), 1);
  EXPECT_EQ(value, HString("REF-0001"));
  EXPECT_TRUE(asked);
  EXPECT_FALSE(tree.copied());
  context.access.processing(context.message);
  EXPECT_TRUE(tree.copied());
  ASSERT_EQ(sample_.write("SW20", 1, "1", "CHANGED"), 1);
  ASSERT_EQ(context.access.read(context.message, reference, code, value), 1);
  EXPECT_EQ(value, HString("REF-0001")) << "the part handed before the copy reads the copy";
}

// Exits of the part's own (scripted here): the copy from the start, so that a read exit that
// changes the part on the way does not change the text, and the mapping back determines the
// type again, asking the determination exit twice per mapping to network.
TEST(WritingTreeMappingTest, TheCopyAndTheSecondDeterminationStayForTheirExits) {
  struct Counting : TreeExitScript {
    int answerDetermineMessageId(int exitNumber, const HString& controlData,
                                 const HString& networkText, HString& category,
                                 HString& messageType, HString& version, HString& release,
                                 HString& errorText) const override {
      ++determinations;
      return TreeExitScript::answerDetermineMessageId(
          exitNumber, controlData, networkText, category, messageType, version, release, errorText);
    }
    mutable int determinations = 0;
  } exits;
  SamplePart sample(exits);
  ASSERT_TRUE(sample.loadError().isEmpty()) << sample.loadError();
  HString error;
  int position = 0;
  ASSERT_EQ(sample.part().mapFromNet(HString(mt103), "", error, position), 1) << error;
  bool changed = false;
  exits.onRead = [&](const KytAPIFieldReference&, HString&) {
    if (!changed) {
      changed = true;
      sample.write("SW20", 1, "1", "CHANGED");
    }
    return 0;
  };
  exits.determinations = 0;
  HString out;
  ASSERT_EQ(sample.part().mapToNet(out, "", error), 1) << error;
  EXPECT_TRUE(changed);
  EXPECT_EQ(out.std(), mt103) << "written from the part as it was";
  EXPECT_EQ(exits.determinations, 2);
  exits.onRead = nullptr;
  EXPECT_EQ(sample.read("SW20"), HString("CHANGED"));
}

// The rules storage's own exits: the same text as before, and a part changed since is written
// with its change.
TEST_F(WritingTreeTest, ThePartsOwnExitsWriteTheSameText) {
  HString out, error;
  ASSERT_EQ(sample_.part().mapToNet(out, "", error), 1) << error;
  EXPECT_EQ(out.std(), mt103);
  ASSERT_EQ(sample_.write("SW20", 1, "1", "REF-0002"), 1);
  ASSERT_EQ(sample_.part().mapToNet(out, "", error), 1) << error;
  std::string changed = mt103;
  changed.replace(changed.find("REF-0001"), 8, "REF-0002");
  EXPECT_EQ(out.std(), changed);
  EXPECT_EQ(sample_.read("SW20"), HString("REF-0002"));
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  text.replace(text.find(from), from.size(), to);
  return text;
}

std::string where(const KytAPIFieldReference& r) {
  std::string at = r.name().std() + "/" + std::to_string(r.dataArea()) + "/" + r.subfield().std();
  for (int n : r.RSLevel()) at += "#" + std::to_string(n);
  return at;
}

// The writer reads each field straight from the tree with the part's own exits: the same text as
// the public reads give, over several data areas, absent optional subfields and the occurrences
// of a repeatable sequence, and a value changed since is written with its change.
TEST(WritingTreeCursorTest, TheFieldsReadStraightWriteTheSameText) {
  struct Case {
    const char* name;
    const std::string& text;
    const char* field;
    int dataArea;
    const char* subfield;
    const char* was;
    const char* now;
    const char* textWas;
    const char* textNow;
  };
  const Case cases[] = {
      {"MT 103", mt103, "SW32", 1, "2", "EUR", "USD", ":32A:240115EUR", ":32A:240115USD"},
      {"MT 940", sampleStatementOfTwoLines, "SW25", 2, "2", "BE", "DE", "\nBANKBEBB", "\nBANKDEBB"},
  };
  for (const Case& c : cases) {
    SamplePart sample;
    ASSERT_TRUE(sample.loadError().isEmpty()) << sample.loadError();
    HString error, out;
    int position = 0;
    ASSERT_EQ(sample.part().mapFromNet(HString(c.text), "", error, position), 1) << c.name << error;
    ASSERT_EQ(sample.part().mapToNet(out, "", error), 1) << c.name << error;
    EXPECT_EQ(out.std(), c.text) << c.name;
    const HString subfield(c.subfield);
    ASSERT_EQ(sample.read(c.field, c.dataArea, subfield), HString(c.was)) << c.name;
    ASSERT_EQ(sample.write(c.field, c.dataArea, subfield, c.now), 1) << c.name;
    ASSERT_EQ(sample.part().mapToNet(out, "", error), 1) << c.name << error;
    EXPECT_EQ(out.std(), replaced(c.text, c.textWas, c.textNow)) << c.name;
  }
}

// A read exit of the part's own sees every read the writer makes, as it always did, and the value
// it supplies is the one written: the cursor steps aside for it.
TEST(WritingTreeCursorTest, AReadExitGetsEveryReadAndItsValueIsWritten) {
  TreeExitScript exits;
  SamplePart sample(exits);
  ASSERT_TRUE(sample.loadError().isEmpty()) << sample.loadError();
  HString error, out;
  int position = 0;
  ASSERT_EQ(sample.part().mapFromNet(HString(sampleStatementOfTwoLines), "", error, position), 1)
      << error;
  std::set<std::string> seen;
  exits.onRead = [&](const KytAPIFieldReference& reference, HString& value) {
    seen.insert(where(reference));
    if (reference.option() == 0 && reference.name() == "SW20" && reference.subfield() == "1") {
      value = "FROM-EXIT";
      return 1;
    }
    return 0;
  };
  ASSERT_EQ(sample.part().mapToNet(out, "", error), 1) << error;
  exits.onRead = nullptr;
  EXPECT_EQ(out.std(), replaced(sampleStatementOfTwoLines, "STMT-0001", "FROM-EXIT"));
  for (const char* read : {"SW25/1/1", "SW25/2/3", "SW61/1/1#1", "SW61/1/8#2", "SW62/1/4"})
    EXPECT_EQ(seen.count(read), 1u) << read;
  EXPECT_EQ(sample.read("SW20"), HString("STMT-0001"));
}

// The writer's reads of one field handed on, with the read exit's trace switched on once the
// cursor has answered the field's first subfield: what it reads of the field through the services
// from then on is counted.
class TraceOnWithinAField final : public NetMappingServices {
public:
  TraceOnWithinAField(NetMappingServices& services, const char* field)
      : services_(services), field_(field) {}
  ~TraceOnWithinAField() override {
    if (!switched) return;
    KytAPITrace::removeTrace(KytAPITrace::MPAction);
    KytAPITrace::setXVTTraceLogFunction(nullptr);
  }

  int read(int& status, const KytAPIFieldReference& reference,
           KytAPIMessageManipulationReport& report, HString& data) override {
    if (switched && reference.name() == field_) ++readsAfter;
    return services_.read(status, reference, report, data);
  }
  int write(int& status, const KytAPIFieldReference& reference,
            KytAPIMessageManipulationReport& report, const HString& data) override {
    return services_.write(status, reference, report, data);
  }
  int query(int& status, const KytAPIFieldReference& reference,
            KytAPIMessageManipulationReport& report) override {
    return services_.query(status, reference, report);
  }
  int networkEditFromNet(int exitNumber, const HString& controlData, const HString& networkId,
                         const HString& text, int& cursor, KytAPIFieldReference reference,
                         HString& error) override {
    return services_.networkEditFromNet(exitNumber, controlData, networkId, text, cursor,
                                        std::move(reference), error);
  }
  int networkEditToNet(int exitNumber, const HString& controlData, const HString& networkId,
                       HString& text, KytAPIFieldReference reference, HString& error) override {
    return services_.networkEditToNet(exitNumber, controlData, networkId, text,
                                      std::move(reference), error);
  }
  int edit(int exitNumber, const HString& controlData, int direction, HString& value,
           const KytAPIFieldReference& reference, HString& text) override {
    return services_.edit(exitNumber, controlData, direction, value, reference, text);
  }
  int separate(int exitNumber, const HString& controlData, const HString& remainingText,
               const HString& releaseCharacter, int& length, int& performed,
               HString& text) override {
    return services_.separate(exitNumber, controlData, remainingText, releaseCharacter, length,
                              performed, text);
  }
  const CMessage* determinedMessage(const CMessageMessageImbeddedMessage* entry,
                                    const KytAPIFieldReference& reference, int& determined,
                                    HString& error) override {
    return services_.determinedMessage(entry, reference, determined, error);
  }
  const RuleExits& ruleExits() const override { return services_.ruleExits(); }
  CheckContext checkContext() override { return services_.checkContext(); }
  const CMessage* messageRule(const KytAPIFieldReference::MessageLevelList& levels) override {
    return services_.messageRule(levels);
  }
  NetFieldCursor* fieldCursor(const KytAPIFieldReference& reference,
                              const CMessageMessageField& entry) override {
    NetFieldCursor* cursor = services_.fieldCursor(reference, entry);
    if (!cursor || reference.name() != field_) return cursor;
    cursor_.over = cursor;
    cursor_.services = this;
    return &cursor_;
  }

  bool switched = false;
  int readsAfter = 0;

private:
  struct Cursor final : NetFieldCursor {
    bool option(HString& option, bool& present) override { return over->option(option, present); }
    bool writtenUnder(const KytAPIFieldReference& reference, const CField& field) override {
      return over->writtenUnder(reference, field);
    }
    bool lastDataArea(int& last) override { return over->lastDataArea(last); }
    bool dataArea(int number, bool& present, int& lastSubfield) override {
      return over->dataArea(number, present, lastSubfield);
    }
    bool subfield(int dataArea, int number, const HString*& value) override {
      const bool answered = over->subfield(dataArea, number, value);
      if (answered && !services->switched) {
        services->switched = true;
        KytAPITrace::setXVTTraceLogFunction([](char*) {});
        KytAPITrace::addTrace(KytAPITrace::MPAction);
      }
      return answered;
    }
    NetFieldCursor* over = nullptr;
    TraceOnWithinAField* services = nullptr;
  };

  NetMappingServices& services_;
  HString field_;
  Cursor cursor_;
};

// A part of a processing object under the shipped library untraced reads each field straight;
// a trace switched on within a field sends the rest of that field's reads through the read exit,
// which the trace is there to see. The text stays the same.
TEST_F(WritingTreeTest, ATraceSwitchedOnWithinAFieldSendsTheRestOfItThroughTheReadExit) {
  ASSERT_TRUE(rulesStorageExitsAnswerFromTheirArguments()) << "the shipped library untraced";
  // Never looked at: the shipped read exit is handed it and answers without it.
  int processing = 0;
  KytMAPI owned(sample_.part(), reinterpret_cast<KytAPIMessageProcessing*>(&processing));
  const DMessage& part = *owned.messageData();
  WritingTree tree(part, false);
  ASSERT_TRUE(tree.readsStraight());
  auto services = tree.services();
  TraceOnWithinAField traced(*services, "SW32");
  HString out, error;
  KytAPIFieldReference reference;
  ASSERT_TRUE(part.message()->mapToNet("SWIFT", out, traced, reference, error)) << error;
  ASSERT_TRUE(traced.switched);
  EXPECT_GT(traced.readsAfter, 0) << "the rest of field 32A read straight";
  EXPECT_NE(out.std().find(":32A:240115EUR1234,56\r\n"), std::string::npos) << out;
}

} // namespace
