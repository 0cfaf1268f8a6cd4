// Checking and printing a part over definitions with screen layouts, and the part facade around
// the print: the print request kind and what the facade's copies belong to.
#include "ScreenLayoutFixture.h"

#include <kytdata/DMessage.h>
#include <kytdata/KytMAPI.h>
#include <kytdata/MessageProcessing.h>

#include <kytdefs/ScreenId.h>
#include <kytprim/Literals.h>

#include <kytprim/KytAPIMPMessageError.h>
#include <kytproc/KytAPIMPUserExitAnchorList.h>
#include <kytproc/KytAPIMessageProcessing.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace screentest {
namespace {

class PartCheckPrintTest : public ScreenLayoutTest {
protected:
  void SetUp() override {
    loadMessages(1);
    // The outer message gets a screen layout of its own: its first field.
    int result = 0;
    auto* ids = read<CScreenIdList>(
        screenIdList(
            {{.layout = "SCREEN", .kind = '1', .screens = mr::layout({screenField("SW20", 1)})}})
            .str(),
        result);
    ASSERT_EQ(result, 1) << error_;
    const_cast<CMessage*>(outer_)->setScreenIdList(ids);
    // The fixture reads check lists as stand-ins that only the check rules' tests run; these
    // messages carry none of their own.
    for (const CMessage* m : {outer_, inner_}) {
      auto* message = const_cast<CMessage*>(m);
      message->setCrossFieldConditions(nullptr);
      message->setCrossFieldRelatedList(nullptr);
      message->setCrossFieldRules(nullptr);
      message->setCrossFieldRulesForAnRS(nullptr);
    }
    header_ = new CMessageProcessing;
    // The parts are made with the fixture's access, which prints its values; their checks read
    // the real data tree, not the fixture's scripted one.
    FixtureTreeReads::read = nullptr;
    FixtureTreeReads::query = nullptr;
  }

  // The inner message with its one mandatory field filled.
  static void fillInner(DMessage& tree) {
    int status = 0;
    KytAPIMessageManipulationReport report;
    KytAPIFieldReference reference;
    reference.setName("SW21");
    reference.setPosition(3);
    reference.setDataArea(1);
    reference.setSubfield("1");
    ASSERT_EQ(tree.write(status, reference, report, "X", 0, 0, 0), 1) << status;
  }

  // The errors the part's own check finds, as the print block shows them.
  HString errorBlock(const DMessage& tree) {
    KytAPIMPMessageErrorList errors;
    tree.checkMessage(errors);
    HString block;
    if (!errors.isEmpty()) errors.print(block);
    return block;
  }

  CMessageProcessing* header_ = nullptr;
};

TEST_F(PartCheckPrintTest, ACorrectPartPrintsItsDefaultLayoutWithoutAnErrorBlock) {
  DMessage tree(rulesStorageExits(), access_);
  tree.useDefinition("SW", inner_);
  fillInner(tree);
  KytAPIMPMessageErrorList errors;
  EXPECT_EQ(tree.checkMessage(errors), 1) << errorBlock(tree);
  HString out("before\r\n");
  HString error;
  ASSERT_EQ(tree.print(out, "", 0, error), 1) << error;
  EXPECT_EQ(out, "before\r\nSW21 3\r\nSW21 3\r\n");
  out = HString();
  ASSERT_EQ(tree.print(out, "SCREEN", 0, error), 1) << error;
  EXPECT_EQ(out, "SW21 3\r\n");
}

TEST_F(PartCheckPrintTest, AnUnknownLayoutIsRefusedNamingIt) {
  DMessage tree(rulesStorageExits(), access_);
  tree.useDefinition("SW", inner_);
  HString out;
  HString error;
  EXPECT_EQ(tree.getScreenList("NONE", error), nullptr);
  EXPECT_EQ(error, getErrorMessage("kytmp", 2124, {"NONE"}));
  error = HString();
  EXPECT_EQ(tree.print(out, "NONE", 0, error), 0);
  EXPECT_EQ(error, getErrorMessage("kytmp", 2124, {"NONE"}));
  EXPECT_EQ(out, "");
}

// The outer message's first repeatable sequence must occur once: the empty part has an error,
// which the print appends after the layout's lines.
TEST_F(PartCheckPrintTest, APartWithErrorsEndsItsPrintWithTheErrorBlock) {
  DMessage tree(rulesStorageExits(), access_);
  tree.useDefinition("SW", outer_);
  KytAPIMPMessageErrorList errors;
  ASSERT_EQ(tree.checkMessage(errors), 0);
  const HString block = errorBlock(tree);
  EXPECT_TRUE(block.startsWith("\r\nNumber of errors = ")) << block;
  HString out;
  HString error;
  ASSERT_EQ(tree.print(out, "", 0, error), 1) << error;
  EXPECT_EQ(out, HString("SW20 1\r\n") + block);
}

// The whole printout of the outer message as the file beside the tests holds it.
TEST_F(PartCheckPrintTest, ThePrintoutMatchesTheExpectedFile) {
  DMessage tree(rulesStorageExits(), access_);
  tree.useDefinition("SW", outer_);
  HString out;
  HString error;
  ASSERT_EQ(tree.print(out, "", 0, error), 1) << error;
  const char* source = std::getenv("KYT_TEST_SOURCE_DIR");
  const std::string path =
      std::string(source ? source : ".") + "/rules/kytdata/tests/definitions/outer-print.txt";
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << path;
  const std::string expected((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(out.std(), expected);
}

TEST_F(PartCheckPrintTest, ErrorsAlreadyInTheListMakeTheCheckFail) {
  DMessage tree(rulesStorageExits(), access_);
  tree.useDefinition("SW", inner_);
  fillInner(tree);
  KytAPIMPMessageErrorList errors;
  errors.add(KytAPIMPMessageError(KytAPIFieldReference(), "earlier", 0));
  EXPECT_EQ(tree.checkMessage(errors), 0);
  EXPECT_EQ(errors.numberOfElements(), 1u);
}

// Two parts of one message made with two accesses: each prints what its own access reads.
TEST_F(PartCheckPrintTest, EachPartPrintsThroughTheAccessItWasMadeWith) {
  class Marked : public ScreenAccess {
  public:
    explicit Marked(const char* mark) : mark_(mark) {}
    void readLines(const DMessage*, const KytAPIFieldReference&, int, int,
                   HString& value) override {
      value = mark_;
    }

  private:
    HString mark_;
  };
  Marked first("first");
  Marked second("second");
  DMessage one(rulesStorageExits(), first);
  DMessage two(rulesStorageExits(), second);
  for (DMessage* tree : {&one, &two}) {
    tree->useDefinition("SW", inner_);
    fillInner(*tree);
  }
  HString error;
  HString printed[2];
  ASSERT_EQ(one.print(printed[0], "SCREEN", 0, error), 1) << error;
  ASSERT_EQ(two.print(printed[1], "SCREEN", 0, error), 1) << error;
  EXPECT_EQ(printed[0], "first\r\n");
  EXPECT_EQ(printed[1], "second\r\n");
}

// What the print sees of the processing object's request kinds, and a print that throws.
struct PrintProbe {
  static inline KytAPIMessageProcessing* processing = nullptr;
  static inline int sawPrintRequest = -1;
  static inline bool throwing = false;
  static HString printedValue(const KytAPIFieldReference&) {
    HSet<HString>* kinds = processing->queueRelatedData();
    sawPrintRequest = kinds && kinds->contains("KytMQPrint") ? 1 : 0;
    if (throwing) throw std::runtime_error("layout failed");
    return "field";
  }
};

class PartFacadeTest : public PartCheckPrintTest {
protected:
  void SetUp() override {
    PartCheckPrintTest::SetUp();
    processing_ = std::make_unique<KytAPIMessageProcessing>(header_, fakeServer(), fakeUser(),
                                                            &anchors_);
    PrintProbe::processing = processing_.get();
    PrintProbe::sawPrintRequest = -1;
    PrintProbe::throwing = false;
    printedValue = &PrintProbe::printedValue;
    part_ = std::make_unique<KytMAPI>(header_, processing_.get(), "KytMPBody", rulesStorageExits(),
                                      access_);
    part_->messageData()->useDefinition("SW", inner_);
    fillInner(*part_->messageData());
  }
  // The probe holds this test's processing object: it leaves with the test.
  void TearDown() override {
    PrintProbe::processing = nullptr;
    part_.reset();
    processing_.reset();
  }
  static KytAPIServer* fakeServer() {
    static int stands;
    return reinterpret_cast<KytAPIServer*>(&stands);
  }
  static KytAPIUser* fakeUser() {
    static int stands;
    return reinterpret_cast<KytAPIUser*>(&stands);
  }
  int printPart() {
    out_ = HString();
    error_ = HString();
    return part_->print(out_, "SCREEN", 0, error_);
  }

  KytAPIMPUserExitAnchorList anchors_;
  std::unique_ptr<KytAPIMessageProcessing> processing_;
  std::unique_ptr<KytMAPI> part_;
};

TEST_F(PartFacadeTest, PrintSeesThePrintRequestAndLeavesNoRequestKindsBehind) {
  ASSERT_EQ(processing_->queueRelatedData(), nullptr);
  ASSERT_EQ(printPart(), 1) << error_;
  EXPECT_EQ(out_, "field\r\n");
  EXPECT_EQ(PrintProbe::sawPrintRequest, 1);
  EXPECT_EQ(processing_->queueRelatedData(), nullptr);
}

TEST_F(PartFacadeTest, PrintKeepsTheRequestKindsTheProcessingObjectHeld) {
  struct Case {
    const char* name;
    std::vector<HString> before;
  };
  const Case cases[] = {{"already printing", {"KytMQPrint", "KytMQSend"}},
                        {"other kinds", {"KytMQSend"}},
                        {"empty set", {}}};
  for (const Case& c : cases) {
    HSet<HString> kinds;
    for (const HString& k : c.before) kinds.add(k);
    processing_->setQueueRelatedData(&kinds);
    ASSERT_EQ(printPart(), 1) << c.name << ": " << error_;
    EXPECT_EQ(PrintProbe::sawPrintRequest, 1) << c.name;
    EXPECT_EQ(processing_->queueRelatedData(), &kinds) << c.name;
    HSet<HString> expected;
    for (const HString& k : c.before) expected.add(k);
    EXPECT_TRUE(kinds == expected) << c.name;
    processing_->setQueueRelatedData(nullptr);
  }
}

TEST_F(PartFacadeTest, AThrowingLayoutStillRestoresTheRequestKinds) {
  PrintProbe::throwing = true;
  EXPECT_THROW(printPart(), std::runtime_error);
  EXPECT_EQ(processing_->queueRelatedData(), nullptr);

  HSet<HString> kinds;
  kinds.add("KytMQSend");
  processing_->setQueueRelatedData(&kinds);
  EXPECT_THROW(printPart(), std::runtime_error);
  EXPECT_EQ(processing_->queueRelatedData(), &kinds);
  EXPECT_FALSE(kinds.contains("KytMQPrint"));
  EXPECT_TRUE(kinds.contains("KytMQSend"));
  processing_->setQueueRelatedData(nullptr);
}

TEST_F(PartFacadeTest, CopiesBelongWhereTheyShouldAndSelfAssignmentKeepsThePart) {
  KytMAPI copy(*part_);
  EXPECT_EQ(copy.messageProcessing(), processing_.get());
  EXPECT_EQ(copy.messageData()->owner(), &copy);
  EXPECT_NE(copy.messageData(), part_->messageData());
  EXPECT_EQ(copy.messageData()->message(), inner_);

  KytAPIMessageProcessing* other = reinterpret_cast<KytAPIMessageProcessing*>(this);
  KytMAPI moved(*part_, other);
  EXPECT_EQ(moved.messageProcessing(), other);
  EXPECT_EQ(moved.messageData()->owner(), &moved);
  EXPECT_EQ(moved.partName(), "KytMPBody");

  KytMAPI& self = *part_;
  DMessage* before = part_->messageData();
  *part_ = self;
  EXPECT_EQ(part_->messageData(), before);
  EXPECT_EQ(part_->messageData()->message(), inner_);
  EXPECT_EQ(part_->messageData()->owner(), part_.get());
}

} // namespace
} // namespace screentest
