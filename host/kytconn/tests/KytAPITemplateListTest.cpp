// The template list over a scripted host: the request, the entries of the reply in id order, the
// refusals and errors, the announcements in both notify modes and the destructor.
#include "ScriptedHost.h"

#include <kytconn/KytAPIServer.h>
#include <kytconn/KytAPITemplateList.h>

#include <kytcore/KytAPIException.h>
#include <kytcore/KytAPITrace.h>

#include <gtest/gtest.h>

#include <memory>

using namespace kytconn_test;

namespace {

// The six items of an entry are id, info, origin, application, category and type. T2 stands before
// T1 and T1 comes twice, so a list that kept the reply's order or took the later duplicate would
// show it.
const char* const listReply =
    "0 ((T2 \"Second one\" BANKA FIN CAT1 MT103) (T1 First BANKB FIN CAT2 MT202) (T1 Duplicate X Y "
    "Z W))";

class TemplateListTest : public ScriptedHostTest {
protected:
  void SetUp() override {
    ScriptedHostTest::SetUp();
    replies_["GETTEMPLATELIST"] = listReply;
  }
};

// Keeps the container's own iteration order, so a comparison checks the sorting as well as the
// content.
std::vector<std::string> ids(const KytAPIListOfTemplateEntries& list) {
  std::vector<std::string> out;
  for (const KytAPITemplateListEntry& e : list) out.push_back(e.id().std());
  return out;
}

TEST_F(TemplateListTest, RetrievalListsTheEntriesByIdWithTheFirstOfEachId) {
  KytAPITemplateList list(server_.get());
  EXPECT_EQ(list.retrieved(), 0);
  EXPECT_TRUE(list.templates().isEmpty());
  list.retrieve("REPAIR");
  // The call to retrieved() collects the outstanding reply and then returns the flag, which was 0
  // before the request.
  EXPECT_EQ(list.retrieved(), 1);
  EXPECT_EQ(lastSent(), "GETTEMPLATELIST REPAIR");
  const KytAPIListOfTemplateEntries& entries = list.templates();
  ASSERT_EQ(ids(entries), (std::vector<std::string>{"T1", "T2"}));
  // The reply has two entries for T1. The fields must come from the earlier one, so info is
  // "First" and origin BANKB, not "Duplicate" and X.
  const KytAPITemplateListEntry& t1 = *entries.locate("T1");
  EXPECT_EQ(t1.info().std(), "First");
  EXPECT_EQ(t1.origin().std(), "BANKB");
  EXPECT_EQ(t1.application().std(), "FIN");
  EXPECT_EQ(t1.category().std(), "CAT2");
  EXPECT_EQ(t1.type().std(), "MT202");
  EXPECT_EQ(entries.locate("T2")->info().std(), "Second one");

  // Without an argument the function set before is listed again.
  list.retrieve("");
  // Called only to complete the request; the flag itself was checked above.
  list.retrieved();
  EXPECT_EQ(lastSent(), "GETTEMPLATELIST REPAIR");
  EXPECT_EQ(list.functionId().std(), "REPAIR");
}

TEST_F(TemplateListTest, RetrievalWithoutFunctionIsRefused) {
  KytAPITemplateList list(server_.get());
  KytAPITmpListError e = raised<KytAPITmpListError>([&] { list.retrieve(""); });
  EXPECT_EQ(e.errorId(), KytAPITmpListError::RetrFunctionErr);
  EXPECT_EQ(e.serverRC(), 0);
  EXPECT_EQ(e.serverText().std(), "no text available");
  EXPECT_STREQ(e.errorCodeGroup(), "KYTApiTemplateListServices");
  EXPECT_TRUE(requests().empty());
  EXPECT_EQ(list.retrieved(), 0);
}

TEST_F(TemplateListTest, RefusalsAndMalformedRepliesKeepThePreviousEntries) {
  // A leading number other than 0 is the host's refusal, as 12 here. A reply that doesn't fit the
  // grammar raises KytAPINoTreeMatch instead: "abc" is no number, and the entry (T1 a b c d) has
  // five items where six are needed.
  struct Case {
    const char* reply;
    uint32_t id; // 0: KytAPINoTreeMatch
    long rc;
    const char* serverText;
  } cases[] = {
      {"12 \"No templates\"", KytAPITmpListError::RetrRCErr, 12, "No templates"},
      {"abc ()", 0, 0, ""},
      {"0 ((T1 a b c d))", 0, 0, ""},
      {"", 0, 0, ""},
  };
  KytAPITemplateList list(server_.get());
  list.retrieve("REPAIR");
  ASSERT_EQ(list.templates().numberOfElements(), 2u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    replies_["GETTEMPLATELIST"] = c.reply;
    // The empty argument repeats REPAIR. Naming the same function this way keeps the entries in
    // place while the reply is outstanding.
    list.retrieve("");
    if (c.id == 0) {
      // Reading the entries collects the reply too, so its error can surface here as well as from
      // retrieved().
      EXPECT_THROW(list.templates(), KytAPINoTreeMatch);
    } else {
      KytAPITmpListError e = raised<KytAPITmpListError>([&] { list.retrieved(); });
      EXPECT_EQ(e.errorId(), c.id);
      EXPECT_EQ(e.serverRC(), c.rc);
      EXPECT_EQ(e.serverText().std(), c.serverText);
    }
    // The error was used up by the call that raised it. This read returns the two entries of the
    // first retrieval, and the flag still counts them as retrieved.
    EXPECT_EQ(list.templates().numberOfElements(), 2u);
    EXPECT_EQ(list.retrieved(), 1);
  }
  // An empty list and items beyond the grammar.
  replies_["GETTEMPLATELIST"] = "0 () more";
  // The word after the list is ignored, and the valid empty list replaces the two entries kept so
  // far.
  list.retrieve("");
  EXPECT_TRUE(list.templates().isEmpty());
  EXPECT_EQ(list.retrieved(), 1);
  // A failed transfer reaches the caller once.
  failing_ = "GETTEMPLATELIST";
  // The request returns normally although the transfer fails; the error waits for the call that
  // collects the reply.
  list.retrieve("");
  EXPECT_EQ(raisedId([&] { list.retrieved(); }), KytAPICommError::RCErrLE);
  EXPECT_NO_THROW(list.retrieved());
}

TEST_F(TemplateListTest, WithoutANotifyFunctionANewFunctionEmptiesTheListBeforeTheRequest) {
  // In a process of its own: another case of this program may have installed a notify function.
  inFreshProcess([&] {
    ASSERT_TRUE(KytAPIExecuteNotifier::isDefault());
    KytAPITemplateList list(server_.get());
    Recorder recorder;
    list.addObserver(recorder);
    // Accounts for the readyId at the head of the expected announcements.
    list.initializePart();
    list.retrieve("B");
    list.retrieved();
    list.retrieve("A");
    // The second reply is collected through templates() and the first through retrieved(); both
    // must announce the same sequence.
    list.templates();
    const std::string p = "KytAPITemplateList::";
    std::vector<std::string> expected{p + "readyId"};
    // One round for B and one for A. The first three announcements belong to the new function,
    // which clears the flag and the entries; the last two belong to the reply, entries before
    // flag.
    for (int i = 0; i < 2; ++i)
      for (const char* id : {"functionId", "retrieved", "templates", "templates", "retrieved"})
        expected.push_back(p + id);
    EXPECT_EQ(recorder.ids, expected);
    EXPECT_EQ(lastSent(), "GETTEMPLATELIST A");
  });
}

// The request's identifiers form a set in text order, so the completion comes first; its
// observer collects the reply when it reads the templates.
TEST_F(TemplateListTest, WithANotifyFunctionTheIdentifiersArriveInTextOrder) {
  KytAPIExecuteNotifier::setNotifyFn(&Mailbox::post);
  // Drops what earlier work left in the mailbox, so that the two identifiers taken below belong to
  // this request.
  Mailbox::instance().drain();
  KytAPITemplateList list(server_.get());
  list.retrieve("REPAIR");
  std::vector<std::string> delivered;
  for (int i = 0; i < 2; ++i) delivered.emplace_back(Mailbox::instance().take().identifier);
  EXPECT_EQ(delivered, (std::vector<std::string>{"KytAPITemplateList::retrieved",
                                                 "KytAPITemplateList::templates"}));
  EXPECT_EQ(list.retrieved(), 1);
  EXPECT_EQ(list.templates().numberOfElements(), 2u);
}

TEST_F(TemplateListTest, DestructionCollectsTheReplyAndNeverThrows) {
  auto list = std::make_unique<KytAPITemplateList>(server_.get());
  replies_["GETTEMPLATELIST"] = "12 refused";
  // The reply is left uncollected on purpose: the refusal with code 12 must first be met by the
  // destructor, which logs it as KYT0122E instead of throwing.
  list->retrieve("REPAIR");
  ExceptionLog log;
  EXPECT_NO_THROW(list.reset());
  EXPECT_EQ(requests().size(), 1u);
  EXPECT_NE(log.text().find("KYT0122E"), std::string::npos) << log.text();
}

TEST_F(TemplateListTest, AssignmentCopyNamesAndTraces) {
  KytAPITemplateList source(server_.get());
  source.retrieve("REPAIR");
  source.retrieved();
  // A copy takes over the function id but not the result: its flag is 0 and its list is empty,
  // although the source has entries. The instance number in the name keeps the two apart in
  // traces.
  KytAPITemplateList copy(source);
  EXPECT_NE(copy.asString(), source.asString());
  EXPECT_EQ(copy.asString().std(), "KytAPITemplateList_" + std::to_string(copy.instanceNumber()));
  EXPECT_EQ(copy.functionId().std(), "REPAIR");
  EXPECT_EQ(copy.retrieved(), 0);
  EXPECT_TRUE(copy.templates().isEmpty());
  std::string all;
  {
    TraceCapture trace({KytAPITrace::Develope, KytAPITrace::APIAction, KytAPITrace::APIObject});
    KytAPITemplateList traced(server_.get());
    traced.retrieve("VERIFY");
    // Collects the reply while the capture is active; the ids T1 and T2 reach the trace only with
    // the reply.
    traced.templates();
    EXPECT_THROW(KytAPITemplateList(server_.get()).retrieve(""), KytAPITmpListError);
    all = trace.joined();
  }
  for (const char* expected : {"::retrieve()", "VERIFY", "T1", "T2"})
    EXPECT_NE(all.find(expected), std::string::npos) << expected << " in\n" << all;
}

} // namespace
