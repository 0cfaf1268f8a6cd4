// A part whose read exit answers nothing reads and queries a field of the top level, or of an
// occurrence of a repeatable sequence there, straight from the tree, and queries the sequences
// and repeatable sequences of the top level so too. Its answers must be the walk's:
// the same value, return code, status and report, over the same tree read by a part whose exits
// are its own and which therefore walks. A read exit of the part's own still gets every read.
#include "SamplePartFixture.h"
#include "SampleStatement.h"
#include "TreeExitScript.h"

#include <kytdata/DMessage.h>
#include <kytdata/DMessageCheckAccess.h>

#include <kytcheck/CheckContext.h>
#include <kytcheck/CheckMessageAccess.h>

#include <kytprim/KytAPIMessageManipulationReport.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace {

std::string shown(const KytAPIMessageManipulationReport& r) {
  std::string s;
  for (int v : {r.messagePresent(), r.sequencePresent(), r.occurrencePresent(), r.fieldPresent(),
                r.optionPresent(), r.dataPresent(), r.dataAreaPresent(), r.subfieldPresent(),
                r.dataAreaCreated(), r.dataAreaErased(), r.firstDataAreaCreated(),
                r.fieldCreated(), r.fieldErased(), r.occurrenceCreated(), r.occurrenceErased(),
                r.optionWritten(), r.optionErased(), r.subfieldCreated(), r.subfieldErased(),
                r.sequenceMandatory(), r.numberOfOccurrences(), r.minimumOccurrences(),
                r.maximumOccurrences(), r.lastDataArea(), r.lastSubfield(), r.maximumDataAreas()})
    s += std::to_string(v) + ",";
  s += "rs";
  for (int n : r.RSNumbers()) s += ":" + std::to_string(n);
  return s + " option=" + r.option().std() + " list=" + r.optionList().std();
}

struct Answer {
  int result = 0;
  int status = 0;
  std::string value;
  std::string report;
  bool operator==(const Answer&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Answer& a) {
  return out << "result " << a.result << " status " << a.status << " value '" << a.value << "' "
             << a.report;
}

Answer read(const DMessage& tree, const KytAPIFieldReference& reference) {
  Answer a;
  KytAPIMessageManipulationReport report;
  HString value("stale");
  a.result = tree.read(a.status, reference, report, value, 0, 0);
  a.value = value.std();
  a.report = shown(report);
  return a;
}

Answer query(const DMessage& tree, const KytAPIFieldReference& reference) {
  Answer a;
  KytAPIMessageManipulationReport report;
  a.result = tree.query(a.status, reference, report);
  a.report = shown(report);
  return a;
}

// What the checks read through the part's access: the value, and the read with its report.
Answer checkRead(const DMessage& tree, const KytAPIFieldReference& reference) {
  Answer a;
  HString value;
  CheckContext context = tree.checkContext();
  a.result = context.access.read(context.message, reference, a.status, value);
  a.value = value.std();
  KytAPIMessageManipulationReport report;
  HString withReport;
  a.status += 100 * context.access.readWithReport(context.message, reference, report, withReport);
  a.value += "|" + withReport.std();
  a.report = shown(report);
  return a;
}

KytAPIFieldReference at(const char* field, int dataArea, const char* subfield) {
  return sampleReference(field, dataArea, subfield);
}

// The same in an occurrence of the repeatable sequence that holds the field.
KytAPIFieldReference in(int occurrence, const char* field, int dataArea, const char* subfield) {
  KytAPIFieldReference r = at(field, dataArea, subfield);
  r.RSLevel().add(occurrence);
  return r;
}

// A sequence ("sequence") or repeatable sequence ("rs") of the top list by its number, with the
// occurrence numbers given.
KytAPIFieldReference construct(const char* name, int number, std::initializer_list<int> numbers) {
  KytAPIFieldReference r = at(name, 0, "0");
  r.setPosition(number);
  for (int n : numbers) r.RSLevel().add(n);
  return r;
}

KytAPIFieldReference letterOf(const char* field) {
  KytAPIFieldReference r = at(field, 0, "0");
  r.setOption(1);
  return r;
}

class StraightReadTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(straight_.loadError().isEmpty()) << straight_.loadError();
    for (SamplePart* part : {&straight_, &walked_}) {
      HString error;
      int position = 0;
      ASSERT_EQ(part->part().mapFromNet(HString(sampleStatementOfTwoLines), "", error, position), 1)
          << error;
    }
    exits_.onRead = [this](const KytAPIFieldReference&, HString&) {
      ++exitReads_;
      return 0;
    };
  }
  const DMessage& straight() { return *straight_.part().messageData(); }
  const DMessage& walked() { return *walked_.part().messageData(); }

  SamplePart straight_;
  TreeExitScript exits_;
  SamplePart walked_{exits_};
  int exitReads_ = 0;
};

TEST_F(StraightReadTest, ReadsAndQueriesAnswerAsTheWalkDoes) {
  struct Case {
    const char* name;
    KytAPIFieldReference reference;
  };
  const Case cases[] = {
      {"a subfield of the top level", at("SW20", 1, "1")},
      {"the second data area", at("SW25", 2, "2")},
      {"the letter", letterOf("SW25")},
      {"a field without letter read for its letter", letterOf("SW20")},
      {"the whole field", at("SW60", 0, "0")},
      {"a subfield of the first occurrence", in(1, "SW61", 1, "1")},
      {"a subfield of the second occurrence", in(2, "SW61", 1, "8")},
      {"an absent optional subfield", in(1, "SW61", 1, "9")},
      {"an absent field of an occurrence", in(1, "SW86", 1, "1")},
      {"an occurrence past the last", in(3, "SW61", 1, "1")},
      {"an absent field of the top level", at("SW64", 1, "1")},
      {"a data area out of range", at("SW25", 9, "1")},
      {"a subfield out of range", at("SW20", 1, "99")},
      {"a subfield named by an unknown alias", at("SW20", 1, "NOSUCH")},
      {"occurrence number 0", in(0, "SW61", 1, "1")},
      {"an occurrence number where none belongs", in(1, "SW20", 1, "1")},
      {"no occurrence number inside the sequence", at("SW61", 1, "1")},
      {"a field the message does not have", at("SW99", 1, "1")},
      {"the message type", at("message", 0, "0")},
      {"the repeatable sequence", construct("rs", 1, {})},
      {"an occurrence of the repeatable sequence", construct("rs", 1, {2})},
      {"an occurrence past its last", construct("rs", 1, {3})},
      {"its occurrence number 0", construct("rs", 1, {0})},
      {"two occurrence numbers for it", construct("rs", 1, {1, 1})},
      {"a repeatable sequence without data", construct("rs", 2, {})},
      {"a repeatable sequence the message does not have", construct("rs", 99, {})},
      {"a sequence", construct("sequence", 1, {})},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(read(straight(), c.reference), read(walked(), c.reference)) << c.name;
    EXPECT_EQ(query(straight(), c.reference), query(walked(), c.reference)) << c.name;
    EXPECT_EQ(checkRead(straight(), c.reference), checkRead(walked(), c.reference)) << c.name;
  }
  // The same field again, as the check reads its subfields one after the other.
  for (const char* subfield : {"1", "2", "3", "4", "8", "1"}) {
    const KytAPIFieldReference again = in(2, "SW61", 1, subfield);
    EXPECT_EQ(read(straight(), again), read(walked(), again)) << subfield;
  }
}

// A field found straight before is not found there again once the tree changed its shape.
TEST_F(StraightReadTest, AChangedTreeIsReadAsItIsNow) {
  const KytAPIFieldReference second = in(2, "SW61", 1, "8");
  ASSERT_EQ(read(straight(), second).value, "REF2");
  int status = 0;
  KytAPIFieldReference whole = in(2, "SW61", 0, "0");
  KytAPIMessageManipulationReport report;
  ASSERT_EQ(straight_.part().messageData()->erase(status, whole, report, 0, 0, 0), 1) << status;
  ASSERT_EQ(walked_.part().messageData()->erase(status, whole, report, 0, 0, 0), 1) << status;
  EXPECT_EQ(read(straight(), second), read(walked(), second));
  EXPECT_EQ(read(straight(), second).value, "");
  ASSERT_EQ(straight_.write("SW20", 1, "1", "CHANGED"), 1);
  EXPECT_EQ(read(straight(), at("SW20", 1, "1")).value, "CHANGED");
}

// A field found absent before is found once written, in the top list and in an occurrence: a field
// added at the end of a list leaves the tree's shape as it was.
TEST_F(StraightReadTest, AFieldAbsentBeforeIsFoundOnceWritten) {
  for (const KytAPIFieldReference& r :
       {at("SW64", 1, "1"), in(1, "SW86", 1, "1"), in(2, "SW86", 1, "1")}) {
    ASSERT_EQ(read(straight(), r).value, "");
    for (SamplePart* part : {&straight_, &walked_}) {
      int status = 0;
      KytAPIMessageManipulationReport report;
      ASSERT_EQ(part->part().messageData()->write(status, r, report, "ADDED", 0, 0, 0), 1)
          << status;
    }
    EXPECT_EQ(read(straight(), r), read(walked(), r));
    EXPECT_EQ(read(straight(), r).value, "ADDED");
  }
}

// A read exit of the part's own is asked for every read, and the value it supplies is the answer.
TEST_F(StraightReadTest, AReadExitOfThePartsOwnGetsEveryRead) {
  exitReads_ = 0;
  for (const KytAPIFieldReference& r : {at("SW20", 1, "1"), in(2, "SW61", 1, "1")}) read(walked(), r);
  EXPECT_EQ(exitReads_, 2);
  exits_.onRead = [](const KytAPIFieldReference&, HString& value) {
    value = "FROM-EXIT";
    return 1;
  };
  EXPECT_EQ(read(walked(), at("SW20", 1, "1")).value, "FROM-EXIT");
  CheckContext context = walked().checkContext();
  HString value;
  int status = 0;
  ASSERT_EQ(context.access.read(context.message, in(1, "SW61", 1, "1"), status, value), 1);
  EXPECT_EQ(value, "FROM-EXIT");
}

} // namespace
