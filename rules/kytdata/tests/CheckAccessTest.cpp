// What the check rules ask of a real message: a processing object with a body built on the
// sample tables, its queue related data and signed-on user, and the rule exits it is handed to.
#include "SamplePartFixture.h"
#include "TreeExitScript.h"

#include <kytdata/DMessage.h>
#include <kytdata/Rules.h>
#include <kytprim/DRelatedData.h>

#include <kytcheck/Check.h>
#include <kytcheck/CheckContext.h>
#include <kytcheck/CheckList.h>
#include <kytcheck/CheckMessageAccess.h>

#include <kytdefs/MessageList.h>

#include <kytconn/KytAPIServer.h>
#include <kytconn/KytAPIUser.h>

#include <kytprim/KytAPIMessageManipulationReport.h>
#include <kytproc/KytAPIMPUserExitAnchorList.h>
#include <kytproc/KytAPIMessageProcessing.h>

#include <kytprim/ClientRules.h>
#include <kytprim/DResult.h>
#include <kytprim/Environment.h>
#include <kytprim/Literals.h>

#include <testkit/CheckRecords.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

using testkit::checks::checkListRecord;
using testkit::checks::Common;
using testkit::checks::kindRecord;

class CheckAccessTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(sample_.loadError().isEmpty()) << sample_.loadError();
    server_.setUserId("CLERK7");
    server_.setSignedOn(1);
    user_.putName("Clerk Seven");
    user_.putOrigin("ZURICH");
    processing_ =
        std::make_unique<KytAPIMessageProcessing>(sample_.storage(), &server_, &user_, &anchors_);
    HString error;
    ASSERT_EQ(processing_->createMessage("SWIFTC1", "103", "", "", error, "", nullptr), 1) << error;
    tree_ = processing_->messagePartData(KytAPIMessageProcessing::bodyPart)->messageData();
    ASSERT_NE(tree_, nullptr);
  }
  void TearDown() override {
    processing_.reset();
    server_.setSignedOn(0);
  }

  int write(const HString& field, const HString& value) {
    int status = 0;
    KytAPIMessageManipulationReport report;
    KytAPIFieldReference reference = sampleReference(field, 1, "1");
    return processing_->writeMessageData(status, KytAPIMessageProcessing::bodyPart, reference,
                                         report, value);
  }
  HString read(const HString& field) {
    int status = 0;
    KytAPIMessageManipulationReport report;
    KytAPIFieldReference reference = sampleReference(field, 1, "1");
    HString value;
    processing_->readMessageData(status, KytAPIMessageProcessing::bodyPart, reference, report,
                                 value);
    return value;
  }

  CheckMessageAccess& access() { return tree_->checkContext().access; }

  SamplePart sample_;
  KytAPIServer server_{"", ""};
  KytAPIUser user_{&server_};
  KytAPIMPUserExitAnchorList anchors_;
  std::unique_ptr<KytAPIMessageProcessing> processing_;
  DMessage* tree_ = nullptr;
};

TEST_F(CheckAccessTest, TheProcessingObjectOfThePartAnswersForIt) {
  EXPECT_EQ(access().processing(tree_), processing_.get());
  EXPECT_EQ(access().partName(tree_), HString("KytMPBody"));

  EXPECT_EQ(access().queueRelatedData(tree_), nullptr);
  HSet<HString> kinds;
  kinds.add("KytMQCreate");
  processing_->setQueueRelatedData(&kinds);
  EXPECT_EQ(access().queueRelatedData(tree_), &kinds);
  processing_->setQueueRelatedData(nullptr);

  const struct {
    int selector;
    bool answered;
    const char* value;
  } users[] = {{0, true, "CLERK7"},
               {1, true, "Clerk Seven"},
               {2, true, "ZURICH"},
               {3, false, "before"},
               {-1, false, "before"}};
  for (const auto& u : users) {
    HString value = "before";
    EXPECT_EQ(access().userAttribute(tree_, u.selector, value), u.answered) << u.selector;
    EXPECT_EQ(value, HString(u.value)) << u.selector;
  }
  // Before the sign-on the user has an id but no name yet.
  server_.setSignedOn(0);
  HString value = "before";
  EXPECT_TRUE(access().userAttribute(tree_, 0, value));
  EXPECT_EQ(value, HString("CLERK7"));
  value = "before";
  EXPECT_FALSE(access().userAttribute(tree_, 1, value));
  EXPECT_EQ(value, HString("before"));

  // The categories are those of the rules storage the part was built on.
  const CMessageCategoryList* categories = access().messageCategories(tree_);
  ASSERT_NE(categories, nullptr);
  EXPECT_EQ(categories, tree_->rules()->messageCategoryList());
  HString error;
  EXPECT_EQ(categories->getMessageDef("SWIFTC1", "103", "", "", error),
            tree_->messageRule(KytAPIFieldReference::MessageLevelList()))
      << error;
}

// A part of no processing object: no queue related data, no user, no exits to call.
TEST_F(CheckAccessTest, APartWithoutAProcessingObjectAnswersAsNoMessage) {
  HString error;
  ASSERT_EQ(sample_.part().createMessage("SWIFTC1", "103", "", "", error), 1) << error;
  const DMessage* alone = sample_.part().messageData();
  EXPECT_EQ(access().processing(alone), nullptr);
  EXPECT_EQ(access().queueRelatedData(alone), nullptr);
  HString value = "before";
  EXPECT_FALSE(access().userAttribute(alone, 0, value));
  EXPECT_EQ(value, HString("before"));
  int returnCode = 0;
  DeferredText crossText;
  KytAPIFieldReference reference = sampleReference("SW20", 1, "1");
  EXPECT_EQ(access().crossFieldCheck(14, "1\r\n1", nullptr, "KytMPBody", returnCode, crossText,
                                     reference),
            0);
  EXPECT_EQ(crossText.text(), getErrorMessage("kytmp", 2155, {"14"}));
  HString text;
  int valid = 1;
  EXPECT_EQ(access().subfieldCheck(20, "", nullptr, "KytMPBody", "", reference, valid, text), 1);
  EXPECT_EQ(valid, 0);
  EXPECT_EQ(text, getErrorMessage("kytmp", 2156, {"20"}));
}

// The check rules reach the exits the part was handed, and a copy of the part keeps them; a part
// made without any calls its rules storage's.
TEST_F(CheckAccessTest, TheRuleExitsAreThoseThePartWasHanded) {
  EXPECT_EQ(&access().ruleExits(tree_), &rulesStorageExits());
  TreeExitScript exits;
  exits.onRead = [](const KytAPIFieldReference& reference, HString& value) {
    value = "BY EXIT " + reference.name();
    return 1;
  };
  SamplePart scripted(exits);
  ASSERT_TRUE(scripted.loadError().isEmpty()) << scripted.loadError();
  HString error;
  ASSERT_EQ(scripted.part().createMessage("SWIFTC1", "103", "", "", error), 1) << error;
  const DMessage copy = *scripted.part().messageData();
  for (const DMessage* part : {static_cast<const DMessage*>(scripted.part().messageData()), &copy}) {
    EXPECT_EQ(&access().ruleExits(part), &exits);
    int returnCode = 0;
    HString value;
    EXPECT_EQ(access().read(part, sampleReference("SW20", 1, "1"), returnCode, value), 1);
    EXPECT_EQ(value, HString("BY EXIT SW20")) << "the check rules read through the part's exit";
  }
}

// The definitions read with the reference's option (the option letter is read with option 1),
// where the check rules' read always asks for option 0; without a tree both the definitions' read
// and query answer 1 with nothing present, where the check rules' query refuses.
TEST_F(CheckAccessTest, TheDefinitionsReadKeepsTheOptionAndAnswersWithoutATree) {
  KytAPIFieldReference letter = sampleReference("SW50", 0, "0");
  letter.setOption(1);
  int status = 0;
  KytAPIMessageManipulationReport report;
  ASSERT_EQ(processing_->writeMessageData(status, KytAPIMessageProcessing::bodyPart, letter,
                                          report, "K"),
            1)
      << status;
  HString value;
  EXPECT_EQ(access().readWithReport(tree_, letter, report, value), 1);
  EXPECT_EQ(value, HString("K"));
  int returnCode = 0;
  HString asChecked;
  access().read(tree_, letter, returnCode, asChecked);
  EXPECT_NE(asChecked, HString("K")) << "the check rules' read asks for option 0";

  report.setFieldPresent(1);
  value = "before";
  EXPECT_EQ(access().readWithReport(nullptr, letter, report, value), 1);
  EXPECT_EQ(report.fieldPresent(), 0);
  EXPECT_EQ(value, HString("before"));
  report.setFieldPresent(1);
  EXPECT_EQ(access().queryItem(nullptr, letter, report), 1);
  EXPECT_EQ(report.fieldPresent(), 0);
  EXPECT_EQ(access().query(nullptr, letter, returnCode, report), 0);
  EXPECT_EQ(returnCode, CheckMessageAccess::noMessage);
}

// Every member of a report, in order, so that two reports compare as a whole.
std::vector<HString> reportMembers(const KytAPIMessageManipulationReport& r) {
  std::vector<HString> members;
  const int values[] = {r.messagePresent(),
                        r.sequencePresent(),
                        r.occurrencePresent(),
                        r.fieldPresent(),
                        r.optionPresent(),
                        r.dataPresent(),
                        r.dataAreaPresent(),
                        r.subfieldPresent(),
                        r.dataAreaCreated(),
                        r.dataAreaErased(),
                        r.firstDataAreaCreated(),
                        r.fieldCreated(),
                        r.fieldErased(),
                        r.lastOccurrenceCreated(),
                        r.lastOccurrenceErased(),
                        r.occurrenceCreated(),
                        r.occurrenceErased(),
                        r.optionWritten(),
                        r.optionErased(),
                        r.subfieldCreated(),
                        r.subfieldErased(),
                        r.sequenceMandatory(),
                        r.numberOfOccurrences(),
                        r.minimumOccurrences(),
                        r.maximumOccurrences(),
                        r.lastDataArea(),
                        r.lastSubfield(),
                        r.maximumDataAreas(),
                        r.defaultSettingPerformed(),
                        r.defaultSettingFailed(),
                        r.defaultSettingRebuild()};
  for (int value : values) members.push_back(HString(value));
  for (int number : r.RSNumbers()) members.push_back("rs " + HString(number));
  members.push_back("option " + r.option());
  members.push_back("list " + r.optionList());
  members.push_back("error " + r.defaultSettingErrorText());
  return members;
}

// The check rules hand the tree a report that an earlier read or query left filled: what comes
// back is what a new report gets, for a present, an absent and an unknown field, read and queried
// alike.
TEST_F(CheckAccessTest, AReportUsedBeforeComesBackAsANewOneWould) {
  ASSERT_EQ(write("SW20", "REF1"), 1);
  for (const char* field : {"SW20", "SW13", "SW99"}) {
    SCOPED_TRACE(field);
    const KytAPIFieldReference reference = sampleReference(field, 1, "1");
    KytAPIMessageManipulationReport used;
    HSequence<int> numbers;
    numbers.add(7);
    used.setRSNumbers(numbers);
    used.setFieldCreated(1);
    used.setLastSubfield(5);
    used.setMaximumDataAreas(99);
    used.setOption("Q");
    used.setOptionList("XYZ");
    used.setDefaultSettingFailed(1);
    used.setDefaultSettingErrorText("failed before");
    const KytAPIMessageManipulationReport before = used;

    KytAPIMessageManipulationReport fresh;
    HString value;
    HString again;
    EXPECT_EQ(access().readWithReport(tree_, reference, used, again),
              access().readWithReport(tree_, reference, fresh, value));
    EXPECT_EQ(reportMembers(used), reportMembers(fresh));
    EXPECT_EQ(again, value);

    used = before;
    fresh = KytAPIMessageManipulationReport();
    EXPECT_EQ(access().queryItem(tree_, reference, used),
              access().queryItem(tree_, reference, fresh));
    EXPECT_EQ(reportMembers(used), reportMembers(fresh));

    used = before;
    fresh = KytAPIMessageManipulationReport();
    int returnCode = 0;
    EXPECT_EQ(access().query(tree_, reference, returnCode, used),
              access().query(tree_, reference, returnCode, fresh));
    EXPECT_EQ(reportMembers(used), reportMembers(fresh));
  }
}

TEST_F(CheckAccessTest, EraseRemovesTheDataAtTheReference) {
  ASSERT_EQ(write("SW20", "REF1"), 1);
  ASSERT_EQ(read("SW20"), HString("REF1"));
  int returnCode = -1;
  EXPECT_EQ(access().erase(tree_, sampleReference("SW20", 1, "1"), returnCode), 1) << returnCode;
  EXPECT_EQ(read("SW20"), HString());
  KytAPIMessageManipulationReport report;
  ASSERT_EQ(access().query(tree_, sampleReference("SW20", 1, "1"), returnCode, report), 1);
  EXPECT_EQ(report.fieldPresent(), 0);
  // A name the message does not have is refused with a return code.
  returnCode = 0;
  EXPECT_EQ(access().erase(tree_, sampleReference("SW99", 1, "1"), returnCode), 0);
  EXPECT_NE(returnCode, 0);
}

// The exits run over the part through its processing object: the subfield rule on the value
// given, the cross-field rule reading the field of the reference from the part.
TEST_F(CheckAccessTest, TheRuleExitsRunThroughTheProcessingObject) {
  KytAPIFieldReference reference = sampleReference("SW20", 1, "1");
  int valid = 1;
  HString text;
  EXPECT_EQ(access().subfieldCheck(20, "3", processing_.get(), "KytMPBody", "AB  ", reference,
                                   valid, text),
            1)
      << text;
  EXPECT_EQ(valid, 1);
  EXPECT_EQ(access().subfieldCheck(20, "2", processing_.get(), "KytMPBody", "AB  ", reference,
                                   valid, text),
            1);
  EXPECT_EQ(valid, 0);

  // Rule 14: the last data area present in SW20 within 1 to 1; an empty field has none.
  int returnCode = 7;
  DeferredText crossText;
  EXPECT_EQ(access().crossFieldCheck(14, "1\r\n1", processing_.get(), "KytMPBody", returnCode,
                                     crossText, reference),
            1)
      << crossText.text();
  EXPECT_EQ(returnCode, 0);
  ASSERT_EQ(write("SW20", "REF1"), 1);
  EXPECT_EQ(access().crossFieldCheck(14, "1\r\n1", processing_.get(), "KytMPBody", returnCode,
                                     crossText, reference),
            1)
      << crossText.text();
  EXPECT_EQ(returnCode, 1);
  // SW20 has no data area 2 to read.
  EXPECT_EQ(access().crossFieldCheck(14, "2\r\n3", processing_.get(), "KytMPBody", returnCode,
                                     crossText, reference),
            0);
  EXPECT_EQ(crossText.text(), getErrorMessage("kytmp", 2146));
  // A field the part does not have fails the read.
  KytAPIFieldReference missing = sampleReference("SW99", 1, "1");
  EXPECT_EQ(access().crossFieldCheck(14, "1\r\n1", processing_.get(), "KytMPBody", returnCode,
                                     crossText, missing),
            0);
  EXPECT_EQ(crossText.text(), getErrorMessage("kytmp", 2146));
}

// The user check and the cross-field user check of a check list, run on the body as the part's
// check runs them: each reaches its rule exit through the part's processing object.
TEST_F(CheckAccessTest, UserChecksOfACheckListRunTheirRulesOnThePart) {
  // The check records go into an arena of their own, beside the loaded rules.
  std::vector<char> block(1 << 16);
  SEnvironment(block.data(), block.size());
  Common user;
  user.id = "USR";
  user.source = testkit::checks::subfieldSource;
  Common cross;
  cross.id = "XF";
  cross.source = testkit::checks::subfieldSource;
  HString record = checkListRecord({kindRecord("132", user).integer(20).lines({"3"}),
                                    kindRecord("139", cross).integer(14).lines({"1", "1"})});
  DClientRules rules(HString("/nonexistent"), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                     nullptr, nullptr, nullptr, nullptr);
  auto* list = new CCheckList;
  int position = 1;
  HString error;
  ASSERT_EQ(list->extractData(record, position, error, rules), 1) << error;
  ASSERT_EQ(list->count(), 2);

  DResultList results;
  DRelatedDataList related;
  for (const char* value : {"AB  ", "ABCD"}) {
    results = DResultList();
    KytAPIFieldReference reference = sampleReference("SW20", 1, "1");
    int at = 1;
    list->elementAtPosition(1)->check(value, "", at, related, 0, reference, tree_->checkContext(),
                                      error, results);
    ASSERT_TRUE(results.containsElementWithKey("USR")) << value << " " << error;
    EXPECT_EQ(results.elementWithKey("USR").value(), HString(value) == "AB  " ? 1 : 0) << value;
  }
  // The cross-field rule reads SW20 from the part: it holds once the field has its data area.
  for (const char* value : {"", "REF1"}) {
    if (*value) {
      ASSERT_EQ(write("SW20", value), 1);
    }
    results = DResultList();
    KytAPIFieldReference reference = sampleReference("SW20", 1, "1");
    int at = 1;
    list->elementAtPosition(2)->check("", "", at, related, 0, reference, tree_->checkContext(),
                                      error, results);
    ASSERT_TRUE(results.containsElementWithKey("XF")) << value << " " << error;
    EXPECT_EQ(results.elementWithKey("XF").value(), *value ? 1 : 0) << value;
    EXPECT_EQ(results.elementWithKey("XF").fieldReference().name(), HString("SW20"));
  }
}

} // namespace

// What a reading of a data area's subfields hands over, subfield by subfield; optionally it
// writes a value into the part as it takes a subfield, or stops after one.
class SubfieldRecorder final : public SubfieldVisitor {
public:
  explicit SubfieldRecorder(KytAPIFieldReference area) : reference_(std::move(area)) {}

  const KytAPIFieldReference& subfield(int n) override {
    reference_.setSubfield(HString(n));
    return reference_;
  }
  bool take(int n, const KytAPIMessageManipulationReport& report, const HString& value) override {
    std::vector<HString> seen = reportMembers(report);
    seen.push_back(HString(n) + " " + reference_.subfield() + " " + value);
    taken.push_back(seen);
    if (n == writeAfter) {
      int status = 0;
      KytAPIMessageManipulationReport scratch;
      writeTo->write(status, written, scratch, writtenValue, 0, 0, 0);
    }
    return n != stopAfter;
  }

  std::vector<std::vector<HString>> taken;
  int stopAfter = 0;
  int writeAfter = 0;
  DMessage* writeTo = nullptr;
  KytAPIFieldReference written;
  HString writtenValue;

private:
  KytAPIFieldReference reference_;
};

// Read at once, the subfields come as reads of each one after the other give them: present and
// absent subfields, an absent data area, an absent field, a subfield the rules do not know.
TEST_F(CheckAccessTest, TheSubfieldsOfADataAreaComeAsEachReadGivesThem) {
  KytAPIFieldReference letter = sampleReference("SW32", 0, "0");
  letter.setOption(1);
  int status = 0;
  KytAPIMessageManipulationReport report;
  ASSERT_EQ(tree_->write(status, letter, report, "A", 0, 0, 0), 1) << status;
  ASSERT_EQ(tree_->write(status, sampleReference("SW32", 1, "1"), report, "260101", 0, 0, 0), 1);
  ASSERT_EQ(tree_->write(status, sampleReference("SW32", 1, "3"), report, "1,5", 0, 0, 0), 1);
  ASSERT_EQ(write("SW20", "REF1"), 1);
  const struct {
    const char* field;
    int dataArea;
    int count;
  } areas[] = {{"SW32", 1, 3}, {"SW32", 2, 3}, {"SW13", 1, 1}, {"SW20", 1, 2}};
  for (const auto& area : areas) {
    SCOPED_TRACE(area.field + std::to_string(area.dataArea));
    const KytAPIFieldReference reference = sampleReference(area.field, area.dataArea, "1");
    SubfieldRecorder atOnce(reference);
    SubfieldRecorder oneByOne(reference);
    HString value;
    ASSERT_TRUE(tree_->readSubfieldsStraight(area.count, report, value, atOnce));
    access().CheckMessageAccess::readSubfields(tree_, area.count, report, value, oneByOne);
    EXPECT_EQ(atOnce.taken, oneByOne.taken);
    ASSERT_EQ(atOnce.taken.size(), static_cast<std::size_t>(area.count));
  }
  SubfieldRecorder amount(sampleReference("SW32", 1, "1"));
  HString value;
  access().readSubfields(tree_, 3, report, value, amount);
  ASSERT_EQ(amount.taken.size(), 3u);
  EXPECT_EQ(amount.taken[0].back(), HString("1 1 260101"));
  EXPECT_EQ(amount.taken[1].back(), HString("2 2 "));
  EXPECT_EQ(amount.taken[2].back(), HString("3 3 1,5"));
}

// What the visitor does between two subfields counts: a value it writes is the one read next,
// and reading ends where it says so.
TEST_F(CheckAccessTest, TheSubfieldsOfADataAreaAreReadAfterWhatTheVisitorDid) {
  KytAPIFieldReference letter = sampleReference("SW32", 0, "0");
  letter.setOption(1);
  int status = 0;
  KytAPIMessageManipulationReport report;
  ASSERT_EQ(tree_->write(status, letter, report, "A", 0, 0, 0), 1) << status;
  ASSERT_EQ(tree_->write(status, sampleReference("SW32", 1, "1"), report, "260101", 0, 0, 0), 1);
  SubfieldRecorder writing(sampleReference("SW32", 1, "1"));
  writing.writeAfter = 1;
  writing.writeTo = tree_;
  writing.written = sampleReference("SW32", 1, "2");
  writing.writtenValue = "EUR";
  HString value;
  access().readSubfields(tree_, 3, report, value, writing);
  ASSERT_EQ(writing.taken.size(), 3u);
  EXPECT_EQ(writing.taken[1].back(), HString("2 2 EUR"));
  EXPECT_EQ(writing.taken[2].back(), HString("3 3 "));

  SubfieldRecorder stopping(sampleReference("SW32", 1, "1"));
  stopping.stopAfter = 2;
  access().readSubfields(tree_, 3, report, value, stopping);
  EXPECT_EQ(stopping.taken.size(), 2u);
}
