// The message list over a scripted host: the three requests as texts, the replies and their
// errors, the selection setters, the open and closed states, the forced release, the destructor's
// release, announcements in both notify modes, and the traces.
#include "ScriptedHost.h"

#include <kytconn/KytAPIMessageList.h>
#include <kytconn/KytAPIServer.h>

#include <kytcore/KytAPIException.h>
#include <kytcore/KytAPITrace.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace kytconn_test;

namespace {

// Return code 0, handle H17, a found number of 3, five column titles, then the first page. An
// entry holds the function, the message id, five info fields, the key values and the last user. M1
// has two keys; M2 has an empty key list and an empty quoted sender, so one reply covers the
// filled and the empty forms.
const char* const openReply =
    "0 H17 3 (Type Reference Amount Date Sender) "
    "((REPAIR M1 (MT103 REF1 100,00 20260101 BANKBEBB) ((1 REF1) (2 MT103)) USER1) "
    "(VERIFY M2 (MT202 REF2 5,00 20260102 \"\") () USER2))";
// A continuation carries neither handle nor titles: code 0, the new found number 4, then the
// entries to append.
const char* const pageReply = "0 4 ((REPAIR M3 (MT940 REF3 \"\" 20260103 X) ((1 REF3)) USER3))";

// Gives each case a host that can open a list and deliver one further page. A case scripts
// something else by overwriting single entries of replies_, which is keyed by verb.
class MessageListTest : public ScriptedHostTest {
protected:
  void SetUp() override {
    ScriptedHostTest::SetUp();
    replies_["GETMESSAGELIST"] = openReply;
    replies_["CONTINUEMESSAGELIST"] = pageReply;
  }
  // A list of the two functions, opened.
  void open(KytAPIMessageList& list) {
    // The functions come first because initiate() refuses an empty selection with InitSetErr.
    list.setFunctions(itemList({"REPAIR", "VERIFY"}));
    list.initiate();
    // initiated() is more than a getter: it takes the pending reply in, and that is where the
    // first page is stored or a host error is thrown. A failing ASSERT leaves only this helper;
    // the calling case runs on.
    ASSERT_EQ(list.initiated(), 1);
  }
};

// Keeps the order of iteration, so comparing the result checks the order of the entries as well as
// their ids.
std::vector<std::string> messageIds(const KytAPIListOfMessageEntries& entries) {
  std::vector<std::string> ids;
  for (const KytAPIMessageListEntry& e : entries) ids.push_back(e.messageId().std());
  return ids;
}

TEST_F(MessageListTest, ANewListIsClosedWithTheDefaultSelection) {
  KytAPIMessageList list(server_.get());
  EXPECT_EQ(list.initiated(), 0);
  EXPECT_EQ(list.retrieved(), 0);
  EXPECT_TRUE(list.messages().isEmpty());
  EXPECT_EQ(list.maxNumber(), 10u);
  EXPECT_EQ(list.sort(), 0u);
  EXPECT_EQ(list.mode(), FIRST);
  EXPECT_EQ(list.server(), server_.get());
  // The same name marks the list in the traces; list number 7, for example, is
  // KytAPIMessageList_7.
  EXPECT_EQ(list.asString().std(), "KytAPIMessageList_" + std::to_string(list.instanceNumber()));
  // Neither the constructor nor the getters above may contact the host.
  EXPECT_TRUE(requests().empty());
}

TEST_F(MessageListTest, OpeningSendsTheSelectionAndStoresTheFirstPage) {
  KytAPIMessageList list(server_.get());
  KytAPIListOfKeySearchItems keys;
  keys.add(KytAPIKeySearch("1", "REF*", "EQ", "?", "*"));
  // The functions are given as VERIFY, REPAIR and expected as (REPAIR VERIFY) below: the
  // collection sorts them, so the caller's order does not reach the host.
  list.setFunctions(itemList({"VERIFY", "REPAIR"}))
      .setMode(LAST)
      .setKeys(keys)
      .setMaxNumber(20)
      .setSort(3);
  list.initiate();
  EXPECT_EQ(list.initiated(), 1);
  EXPECT_EQ(lastSent(), "GETMESSAGELIST (REPAIR VERIFY) LAST ((1 REF* EQ ? *)) 20 3");
  // The found number is the one the host reports, not the count of stored entries: it is 3 while
  // only M1 and M2 have arrived.
  EXPECT_EQ(list.foundNumber(), 3u);
  EXPECT_EQ(list.header1().std(), "Type");
  EXPECT_EQ(list.header5().std(), "Sender");
  const KytAPIListOfMessageEntries& entries = list.messages();
  ASSERT_EQ(messageIds(entries), (std::vector<std::string>{"M1", "M2"}));
  const KytAPIMessageListEntry& first = *entries.begin();
  EXPECT_EQ(first.functionId().std(), "REPAIR");
  EXPECT_EQ(first.messageInfo1().std(), "MT103");
  EXPECT_EQ(first.messageInfo3().std(), "100,00");
  EXPECT_EQ(first.lastUser().std(), "USER1");
  ASSERT_EQ(first.keyValues().numberOfElements(), 2u);
  // The lookup goes by the key's own id, the text "2", not by a position.
  EXPECT_EQ(first.keyValues().locate("2")->value().std(), "MT103");
  EXPECT_TRUE(std::next(entries.begin())->keyValues().isEmpty());
  // The quoted pair in the reply stands for an empty word and must not arrive as two quote
  // characters.
  EXPECT_EQ(std::next(entries.begin())->messageInfo5().std(), "");
}

TEST_F(MessageListTest, RequestTextsOfTheSelection) {
  // Values out of range are replaced when the text is built: mode 2 goes out as FIRST and sort 9
  // as 5. Empty words are written as a quoted pair, so a key search keeps its five items whatever
  // is left out.
  struct Case {
    const char* what;
    KytAPISelectionModes mode;
    bool withKey;
    unsigned short sort;
    const char* expected;
  } cases[] = {
      {"mode outside the two is sent as FIRST", static_cast<KytAPISelectionModes>(2), false, 0,
       "GETMESSAGELIST (REPAIR) FIRST () 10 0"},
      {"a key without wildcards still has five items", FIRST, true, 9,
       "GETMESSAGELIST (REPAIR) FIRST ((7 \"\" GE \"\" \"\")) 10 5"},
      {"the last messages", LAST, false, 5, "GETMESSAGELIST (REPAIR) LAST () 10 5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KytAPIMessageList list(server_.get());
    KytAPIListOfKeySearchItems keys;
    if (c.withKey) keys.add(KytAPIKeySearch("7", "", "GE", "", ""));
    // Without a key an empty collection is set, which must still appear in the request as ().
    list.setFunctions(itemList({"REPAIR"})).setMode(c.mode).setKeys(keys).setSort(c.sort);
    list.initiate();
    // Takes the opening reply in, so that the list holds handle H17, which the release request has
    // to name.
    list.initiated();
    EXPECT_EQ(lastSent(), c.expected);
    list.release();
    EXPECT_EQ(list.initiated(), 0);
    EXPECT_EQ(lastSent(), "RELEASEMESSAGELIST H17");
  }
}

// Every refusal: its id, no host code, "no text available", the group, and nothing sent.
TEST_F(MessageListTest, RefusalsSendNothing) {
  KytAPIMessageList closed(server_.get());
  KytAPIMessageList noFunctions(server_.get());
  KytAPIMessageList opened(server_.get());
  open(opened);
  // Drops the requests made by open(), so that the emptiness check after the loop sees only what
  // the refused calls sent.
  sentSince();
  struct Case {
    const char* what;
    uint32_t id;
    // The calls capture the three lists by reference and run later in the loop, so the lists must
    // outlive the table.
    std::function<void()> call;
  } cases[] = {
      {"found number of a closed list", KytAPIMsgListError::GetInitErr,
       [&] { closed.foundNumber(); }},
      {"a title of a closed list", KytAPIMsgListError::GetInitErr, [&] { closed.header3(); }},
      {"opening without functions", KytAPIMsgListError::InitSetErr,
       [&] { noFunctions.initiate(); }},
      {"continuing a closed list", KytAPIMsgListError::RetrInitiatedErr,
       [&] { closed.retrieve(); }},
      {"releasing a closed list", KytAPIMsgListError::ReleInitiatedErr, [&] { closed.release(); }},
      {"a page size of 0", KytAPIMsgListError::SetNumberErr, [&] { closed.setMaxNumber(0); }},
      {"opening an open list", KytAPIMsgListError::InitInitiatedErr, [&] { opened.initiate(); }},
      {"functions of an open list", KytAPIMsgListError::SetInitErr,
       [&] { opened.setFunctions(itemList({"X"})); }},
      {"mode of an open list", KytAPIMsgListError::SetInitErr, [&] { opened.setMode(LAST); }},
      {"sort of an open list", KytAPIMsgListError::SetInitErr, [&] { opened.setSort(1); }},
      {"keys of an open list", KytAPIMsgListError::SetInitErr,
       [&] { opened.setKeys(KytAPIListOfKeySearchItems()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The refusal is thrown by the call itself, not by a later poll. With no reply involved, the
    // host code is 0 and the text is the default one.
    KytAPIMsgListError e = raised<KytAPIMsgListError>(c.call);
    EXPECT_EQ(e.errorId(), c.id);
    EXPECT_EQ(e.serverRC(), 0);
    EXPECT_EQ(e.serverText().std(), "no text available");
    EXPECT_STREQ(e.errorCodeGroup(), "KYTApiMessageListServices");
  }
  // One check after the loop covers all the refusals, since a single request from any of them
  // would show up here.
  EXPECT_TRUE(sentSince().empty());
  // The refused page size of 0 must not have replaced the default.
  EXPECT_EQ(closed.maxNumber(), 10u);
  EXPECT_NE(lastText(raised<KytAPIMsgListError>([&] { closed.setMaxNumber(0); })).find('0'),
            std::string::npos);
  // The page size may change while the list is open.
  opened.setMaxNumber(50);
  // The new size travels with the next page: the request names 50 where the opening had sent 10.
  opened.retrieve();
  opened.retrieved();
  EXPECT_EQ(lastSent(), "CONTINUEMESSAGELIST H17 50");
}

TEST_F(MessageListTest, PagesAddToTheEntriesUntilTheListIsReleased) {
  KytAPIMessageList list(server_.get());
  open(list);
  // The first page brings M3 and raises the found number from 3 to 4.
  list.retrieve();
  EXPECT_EQ(list.retrieved(), 1);
  // A page without entries is still a success: retrieved() answers 1, the found number goes to 9
  // and the stored entries stay as they are.
  replies_["CONTINUEMESSAGELIST"] = "0 9 ()";
  list.retrieve();
  EXPECT_EQ(list.retrieved(), 1);
  // M1 and M2 came with the opening and M3 with the first page, so pages are appended and not
  // exchanged.
  EXPECT_EQ(messageIds(list.messages()), (std::vector<std::string>{"M1", "M2", "M3"}));
  EXPECT_EQ(list.foundNumber(), 9u);
  EXPECT_EQ(sentSince(),
            (std::vector<std::string>{"GETMESSAGELIST (REPAIR VERIFY) FIRST () 10 0",
                                      "CONTINUEMESSAGELIST H17 10", "CONTINUEMESSAGELIST H17 10"}));

  list.release();
  // This poll takes the release reply in; the entries, the titles and the retrieved flag go with
  // it.
  EXPECT_EQ(list.initiated(), 0);
  EXPECT_EQ(list.retrieved(), 0);
  EXPECT_TRUE(list.messages().isEmpty());
  EXPECT_EQ(raised<KytAPIMsgListError>([&] { list.header1(); }).errorId(),
            KytAPIMsgListError::GetInitErr);
  // Opening again: the handle of the new list, not the old one, goes out.
  replies_["GETMESSAGELIST"] = "0 H18 0 (a b c d e) ()";
  // The functions are not set again, because releasing a list drops its results but keeps its
  // selection.
  list.initiate();
  EXPECT_EQ(list.initiated(), 1);
  EXPECT_TRUE(list.messages().isEmpty());
  list.retrieve();
  list.retrieved();
  EXPECT_EQ(lastSent(), "CONTINUEMESSAGELIST H18 10");
}

TEST_F(MessageListTest, HostRefusalsAndMalformedReplies) {
  // One row for each way a reply can fail. A good code with missing items, an empty reply or a
  // word in place of the code raises KytAPINoTreeMatch; a code other than 0 raises the error of
  // the verb. The code is read as a number, so 0002 gives 2, and a reply without a text gives the
  // default one.
  struct Case {
    const char* what;
    const char* verb;
    const char* reply;
    uint32_t id; // 0: KytAPINoTreeMatch
    long rc;
    const char* text;
    // A failed opening leaves the list closed, while a failed continuation or release leaves it
    // open with its handle.
    int openAfter;
  } cases[] = {
      {"open refused", "GETMESSAGELIST", "8 \"Queue locked\"", KytAPIMsgListError::InitRCErr, 8,
       "Queue locked", 0},
      {"open refused with a padded code", "GETMESSAGELIST", "0002", KytAPIMsgListError::InitRCErr,
       2, "no text available", 0},
      {"open reply too short", "GETMESSAGELIST", "0 H1 3 (a b c d)", 0, 0, "", 0},
      {"open reply empty", "GETMESSAGELIST", "", 0, 0, "", 0},
      {"open reply whose code is a word", "GETMESSAGELIST", "OK H1 3 (a b c d e) ()", 0, 0, "", 0},
      {"continue refused", "CONTINUEMESSAGELIST", "12 \"No more\"", KytAPIMsgListError::RetrRCErr,
       12, "No more", 1},
      {"continue reply without entries", "CONTINUEMESSAGELIST", "0", 0, 0, "", 1},
      {"release refused", "RELEASEMESSAGELIST", "20 \"Busy\"", KytAPIMsgListError::ReleRCErr, 20,
       "Busy", 1},
      {"release reply whose code is a word", "RELEASEMESSAGELIST", "done", 0, 0, "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KytAPIMessageList list(server_.get());
    list.setFunctions(itemList({"REPAIR"}));
    std::string verb = c.verb;
    replies_[verb] = c.reply;
    // Continuing and releasing need an open list, so these rows first open one with the good
    // reply.
    if (verb != "GETMESSAGELIST") {
      replies_["GETMESSAGELIST"] = openReply;
      list.initiate();
      ASSERT_EQ(list.initiated(), 1);
    }
    // Call and poll are kept apart because a host failure shows at the poll: the verb only sends,
    // and the reply is read by initiated() or, for a page, by retrieved(). A release is polled
    // with initiated() too.
    std::function<void()> verbCall = [&] { list.initiate(); };
    std::function<void()> poll = [&] { list.initiated(); };
    if (verb == "CONTINUEMESSAGELIST") {
      verbCall = [&] { list.retrieve(); };
      poll = [&] { list.retrieved(); };
    }
    if (verb == "RELEASEMESSAGELIST") verbCall = [&] { list.release(); };
    verbCall();
    if (c.id == 0) {
      EXPECT_THROW(poll(), KytAPINoTreeMatch);
    } else {
      KytAPIMsgListError e = raised<KytAPIMsgListError>(poll);
      EXPECT_EQ(e.errorId(), c.id);
      EXPECT_EQ(e.serverRC(), c.rc);
      EXPECT_EQ(e.serverText().std(), c.text);
    }
    // Consumed: the poll answers the state, which the failure left as it was.
    EXPECT_EQ(list.initiated(), c.openAfter);
    // A list that stays open still has the two entries of its first page; a failed reply adds and
    // removes none.
    EXPECT_EQ(list.messages().numberOfElements(), c.openAfter != 0 ? 2u : 0u);
    // replies_ is shared by all rows, so the good reply goes back. It also serves the end of this
    // pass, where the destructor of a list that is still open sends a release.
    replies_[verb] = verb == "GETMESSAGELIST"        ? openReply
                     : verb == "CONTINUEMESSAGELIST" ? pageReply
                                                     : "0";
  }
}

TEST_F(MessageListTest, ARepliesItemsBeyondTheGrammarAreIgnored) {
  // The additions follow the last item the list reads; they must not raise KytAPINoTreeMatch or
  // disturb the entries before them.
  replies_["GETMESSAGELIST"] = std::string(openReply) + " extra (items)";
  KytAPIMessageList list(server_.get());
  open(list);
  EXPECT_EQ(list.messages().numberOfElements(), 2u);
}

TEST_F(MessageListTest, ACommunicationFailureReachesTheCallerOnceAndLeavesTheState) {
  KytAPIMessageList list(server_.get());
  list.setFunctions(itemList({"REPAIR"}));
  // failing_ names the verb whose transfer breaks, so no reply is there to be read.
  failing_ = "GETMESSAGELIST";
  list.initiate();
  // The error keeps its own type, KytAPICommError, and is not turned into an error of the message
  // list.
  EXPECT_EQ(raisedId([&] { list.initiated(); }), KytAPICommError::RCErrLE);
  EXPECT_NO_THROW(EXPECT_EQ(list.initiated(), 0));
}

TEST_F(MessageListTest, AForcedReleaseClosesTheListWhateverTheHostAnswers) {
  struct Case {
    const char* what;
    const char* reply;
    bool transferFails;
  } cases[] = {{"refused", "20 \"Busy\"", false}, {"transfer failed", "0", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Attached anew for each row and before the list is built, since the list keeps working with
    // this server_ pointer.
    attachServer();
    KytAPIMessageList list(server_.get());
    open(list);
    replies_["RELEASEMESSAGELIST"] = c.reply;
    if (c.transferFails) failing_ = "RELEASEMESSAGELIST";
    // This setting makes the difference: without it a refused release leaves the list open, as the
    // "release refused" row of the malformed replies case shows.
    server_->setForceDetach(1);
    std::string traces;
    {
      TraceCapture trace({KytAPITrace::APIAction});
      list.release();
      EXPECT_NO_THROW(EXPECT_EQ(list.initiated(), 0));
      // Copied out here because the capture ends with this block, while the check and its failure
      // text come after it.
      traces = trace.joined();
    }
    EXPECT_NE(traces.find("forced"), std::string::npos) << traces;
    EXPECT_TRUE(list.messages().isEmpty());
    failing_.clear();
    server_->setForceDetach(0);
  }
}

TEST_F(MessageListTest, DestroyingAnOpenListReleasesItAndNeverThrows) {
  auto list = std::make_unique<KytAPIMessageList>(server_.get());
  open(*list);
  sentSince();
  // Destroys the list while it holds H17; the release has to come from the destructor, as nobody
  // called release().
  list.reset();
  EXPECT_EQ(sentSince(), (std::vector<std::string>{"RELEASEMESSAGELIST H17"}));

  list = std::make_unique<KytAPIMessageList>(server_.get());
  // A list that was never opened holds no handle, so there is nothing to give back.
  list.reset();
  EXPECT_TRUE(sentSince().empty());

  // A refused release and a refused pending page cannot reach anyone: they end in the log.
  list = std::make_unique<KytAPIMessageList>(server_.get());
  open(*list);
  replies_["CONTINUEMESSAGELIST"] = "8 refused";
  replies_["RELEASEMESSAGELIST"] = "8 refused";
  // The page is requested but not polled. The destructor therefore meets two refusals, that of the
  // pending page and then that of its own release.
  list->retrieve();
  // Has to exist before the list is destroyed, or the errors would go by unrecorded.
  ExceptionLog log;
  EXPECT_NO_THROW(list.reset());
  // back() is used because the requests of the opening and of the page come before the release.
  EXPECT_EQ(sentSince().back(), "RELEASEMESSAGELIST H17");
  EXPECT_NE(log.text().find("KYT0107E"), std::string::npos) << log.text();
  EXPECT_NE(log.text().find("KYT0108E"), std::string::npos) << log.text();
}

TEST_F(MessageListTest, SettersAnnounceOnlyAChange) {
  KytAPIMessageList list(server_.get());
  Recorder recorder;
  list.addObserver(recorder);
  list.initializePart();
  // initializePart() announces readyId, which is dropped here so that the record holds setter
  // announcements only.
  recorder.ids.clear();
  // 9 is cut to 5 and announced once. The following setSort(5) compares with the stored 5 and
  // stays silent, as do FIRST and 10, which are the defaults.
  list.setSort(9);
  EXPECT_EQ(list.sort(), 5u);
  list.setSort(5);
  list.setMode(FIRST);
  list.setMaxNumber(10);
  list.setMode(LAST);
  list.setMaxNumber(30);
  list.setFunctions(itemList({"A"}));
  // The functions are the exception: an equal collection is announced again, hence two entries at
  // the end of the expected record.
  list.setFunctions(itemList({"A"}));
  EXPECT_EQ(recorder.ids, (std::vector<std::string>{
                              "KytAPIMessageList::sort", "KytAPIMessageList::mode",
                              "KytAPIMessageList::maxNumber", "KytAPIMessageList::functions",
                              "KytAPIMessageList::functions"}));
}

TEST_F(MessageListTest, WithoutANotifyFunctionTheRepliesAnnounceTheirResults) {
  // In a process of its own: another case of this program may have installed a notify function.
  inFreshProcess([&] {
    ASSERT_TRUE(KytAPIExecuteNotifier::isDefault());
    KytAPIMessageList list(server_.get());
    Recorder recorder;
    list.addObserver(recorder);
    list.initializePart();
    open(list);
    list.retrieve();
    list.retrieved();
    list.release();
    list.initiated();
    const std::string p = "KytAPIMessageList::";
    std::vector<std::string> expected{p + "readyId", p + "functions"};
    // Three replies in a row: the opening announces eight identifiers up to "initiated", the page
    // three up to "retrieved", and the release four. The last "retrieved" reports the flag going
    // back to 0.
    for (const char* id : {"foundNumber", "header1", "header2", "header3", "header4", "header5",
                           "messages", "initiated", "foundNumber", "messages", "retrieved",
                           "foundNumber", "messages", "retrieved", "released"})
      expected.push_back(p + id);
    EXPECT_EQ(recorder.ids, expected);
  });
}

TEST_F(MessageListTest, WithANotifyFunctionTheRequestsIdentifiersArriveInTextOrder) {
  KytAPIExecuteNotifier::setNotifyFn(&Mailbox::post);
  // Messages left by an earlier case would otherwise be counted among the eight taken below.
  Mailbox::instance().drain();
  KytAPIMessageList list(server_.get());
  Recorder recorder;
  list.addObserver(recorder);
  list.initializePart();
  recorder.ids.clear();
  list.setFunctions(itemList({"REPAIR"}));
  list.initiate();
  std::vector<std::string> ids;
  // One identifier for each result of an opening. They arrive sorted by text, so "initiated" comes
  // before "messages", whereas the reply handler announces them the other way round when no notify
  // function is set.
  for (int i = 0; i < 8; ++i) ids.emplace_back(Mailbox::instance().take().identifier);
  const std::string p = "KytAPIMessageList::";
  EXPECT_EQ(ids, (std::vector<std::string>{p + "foundNumber", p + "header1", p + "header2",
                                           p + "header3", p + "header4", p + "header5",
                                           p + "initiated", p + "messages"}));
  // The handler assigns silently: only the setter announced.
  EXPECT_EQ(list.initiated(), 1);
  EXPECT_EQ(recorder.ids, (std::vector<std::string>{p + "functions"}));
  list.release();
  ids.clear();
  // A release delivers eight as well; sorted by text, "released" comes last.
  for (int i = 0; i < 8; ++i) ids.emplace_back(Mailbox::instance().take().identifier);
  EXPECT_EQ(ids.back(), p + "released");
  EXPECT_EQ(list.initiated(), 0);
  Mailbox::instance().drain();
}

TEST_F(MessageListTest, TracesOfTheVerbs) {
  KytAPIMessageList list(server_.get());
  std::string name = list.asString().std();
  std::string all;
  {
    TraceCapture trace({KytAPITrace::Develope, KytAPITrace::APIAction, KytAPITrace::APIObject});
    // Mode 7 is neither FIRST nor LAST, which brings a value without a word of its own into the
    // start trace.
    list.setFunctions(itemList({"REPAIR"})).setMode(static_cast<KytAPISelectionModes>(7));
    list.initiate();
    list.initiated();
    list.release();
    list.initiated();
    // The list is closed by now, so this call is refused. It leaves its "(?)" line but no "(.)"
    // line, which is what the last check relies on.
    EXPECT_THROW(list.retrieve(), KytAPIMsgListError);
    all = trace.joined();
  }
  for (const std::string& expected :
       {"(?) " + name + "::initiate()", "(.) " + name + "::initiate()",
        "(?) " + name + "::retrieve()", std::string("|Type|Reference|Amount|Date|Sender|"),
        std::string("regular"), std::string("?")})
    EXPECT_NE(all.find(expected), std::string::npos) << expected << " in\n" << all;
  EXPECT_EQ(all.find("(.) " + name + "::retrieve()"), std::string::npos) << all;
}

TEST_F(MessageListTest, AssignmentAndCopyKeepTheSelectionOnly) {
  KytAPIMessageList source(server_.get());
  source.setMaxNumber(40);
  open(source);
  KytAPIMessageList copy(source);
  EXPECT_NE(copy.instanceNumber(), source.instanceNumber());
  // The copy takes over the page size and the functions but not the open state, so it has no claim
  // on the list the source holds at the host.
  EXPECT_EQ(copy.initiated(), 0);
  EXPECT_EQ(copy.maxNumber(), 40u);
  EXPECT_EQ(words(copy.functions()), (std::vector<std::string>{"REPAIR", "VERIFY"}));
  EXPECT_TRUE(copy.messages().isEmpty());
  KytAPIMessageList target(server_.get());
  target = source;
  EXPECT_EQ(target.initiated(), 0);
  // The assigned list has nothing to release and is refused like any closed list.
  EXPECT_EQ(raised<KytAPIMsgListError>([&] { target.release(); }).errorId(),
            KytAPIMsgListError::ReleInitiatedErr);
  // Copying and assigning from an open list must not close it.
  EXPECT_EQ(source.initiated(), 1);
}

TEST_F(MessageListTest, InstanceNumbersWrapAndSkipNumbersInUse) {
  // The counter is shared by all lists, so it is set to 0 to make the next number predictable.
  KytAPIMessageList::iNumbers.iCount0 = 0;
  KytAPIMessageList first(server_.get());
  EXPECT_EQ(first.instanceNumber(), 1u);
  // The next number would overflow. The count starts over, and since 1 still belongs to the first
  // list, the new one gets 2.
  KytAPIMessageList::iNumbers.iCount0 = UINT32_MAX;
  KytAPIMessageList wrapped(server_.get());
  EXPECT_EQ(wrapped.instanceNumber(), 2u);
}

} // namespace
