// The message list, the queueing object, the template list and the template through whole
// connections to the real server program over the seeded sample store: over the local connection,
// over TCP/IP through the host peer program and as a batch connection. Each change a verb makes is
// looked up in the store's own database afterwards.
#include "ApiValues.h"
#include "KythostSession.h"

#include <kytconn/KytAPIMessageList.h>
#include <kytconn/KytAPIMessageQueueing.h>
#include <kytconn/KytAPIServer.h>
#include <kytconn/KytAPITemplate.h>
#include <kytconn/KytAPITemplateList.h>
#include <kytconn/KytAPIUser.h>

#include <kytcore/KytAPIException.h>

#include <gtest/gtest.h>

#include <testkit/StoreRows.h>

#include <algorithm>

#include <string>
#include <vector>

using namespace kytconn_test;

namespace {

// Only the completion text varies between callers. It is the value the checks later look for in
// the completion column of the audit table, so a different word for each verb shows which call
// wrote the newest row.
KytAPIAuditInfo audit(const char* completion) {
  return KytAPIAuditInfo("KYTMAIN", "SAMPDEFFXXX", "Edit", completion);
}

// Keeps the order of the entries, which matters because callers compare the result element by
// element with ordered queries and pick messages by position.
std::vector<std::string> messageIds(const KytAPIListOfMessageEntries& entries) {
  std::vector<std::string> ids;
  for (const KytAPIMessageListEntry& e : entries) ids.push_back(e.messageId().std());
  return ids;
}

// The helpers up to listed() read the store or the list and hand back plain strings. The void
// methods after them are scenarios that share one signed-on server and one store, so a message
// moved or deleted by one is gone for the next.
class MessagesKythost : public KythostTest {
protected:
  // The rows of a query of the store, each row's columns joined by "|".
  std::vector<std::string> store(const std::string& sql,
                                 std::initializer_list<std::string> parameters = {}) {
    // Opens the database file itself rather than asking through the connection, so a check sees
    // what was really written and not what a client object remembers.
    return testkit::storeRows(dir_.file("server/qorstore.db"), sql, parameters);
  }

  // How many locks the store holds on a message.
  std::string lockCount(const std::string& id) {
    // A token row refers to the message's internal row id, so the external msg_id has to be
    // resolved through the join. Only rows with locked = 1 count, and the number comes back as
    // text, "0" or "1" in the checks here.
    return one(
        "SELECT count(*) FROM tokens t JOIN messages m ON m.id = t.message WHERE m.msg_id = ? AND "
        "t.locked = 1",
        {id});
  }

  std::string one(const std::string& sql, std::initializer_list<std::string> parameters = {}) {
    std::vector<std::string> rows = store(sql, parameters);
    return rows.empty() ? std::string("<none>") : rows.front();
  }

  // The message ids of a function as a list object lists them, page by page.
  std::vector<std::string> listed(KytAPIServer& server, const char* function,
                                  unsigned long pageSize = 50) {
    // Uses EXPECT rather than ASSERT throughout, because the fatal macros need a function that
    // returns void.
    KytAPIMessageList list(&server);
    list.setFunctions(itemList({function})).setMaxNumber(pageSize);
    list.initiate();
    EXPECT_EQ(list.initiated(), 1);
    // messages() grows with each page while foundNumber() is the total. With the default page size
    // of 50 a short function is complete after initiate() and the loop body is not entered.
    while (list.messages().numberOfElements() < list.foundNumber()) {
      std::size_t before = list.messages().numberOfElements();
      list.retrieve();
      EXPECT_EQ(list.retrieved(), 1);
      // A page that brings nothing new ends the loop, which would otherwise spin forever when the
      // total is never reached. The callers' own checks then see the short list.
      if (list.messages().numberOfElements() == before) break;
    }
    std::vector<std::string> ids = messageIds(list.messages());
    list.release();
    EXPECT_EQ(list.initiated(), 0);
    return ids;
  }

  // A failed ASSERT leaves only the method it stands in, so run() carries on with the next step
  // after a failure here. The same holds for the scenario methods below.
  void signOn(KytAPIUser& user) {
    user.signOnId("SAMPLE", kSamplePassword, "");
    ASSERT_EQ(user.signedOn(), 1);
  }

  void listAndPage(KytAPIServer& server) {
    KytAPIMessageList list(&server);
    // A page size of 2 against 3 messages forces a second fetch: initiate() brings 2 entries with
    // foundNumber() already at 3, and retrieve() appends the last one.
    list.setFunctions(itemList({"REPAIR"})).setMaxNumber(2);
    list.initiate();
    ASSERT_EQ(list.initiated(), 1);
    EXPECT_EQ(list.foundNumber(), 3u);
    EXPECT_EQ(list.header1().std(), "Type");
    EXPECT_EQ(list.header5().std(), "Origin");
    ASSERT_EQ(list.messages().numberOfElements(), 2u);
    const KytAPIMessageListEntry& first = *list.messages().begin();
    EXPECT_EQ(first.functionId().std(), "REPAIR");
    EXPECT_EQ(first.lastUser().std(), "SAMPLE");
    list.retrieve();
    EXPECT_EQ(list.retrieved(), 1);
    std::vector<std::string> ids = messageIds(list.messages());
    EXPECT_EQ(ids.size(), 3u);
    // Ordered by row id and compared as a whole, so a page that repeated, dropped or reordered an
    // entry would fail even with the right count.
    std::vector<std::string> inStore =
        store("SELECT msg_id FROM messages WHERE function = 'REPAIR' ORDER BY id");
    EXPECT_EQ(ids, inStore);
    list.release();
    EXPECT_EQ(list.initiated(), 0);
  }

  // Get with a lock, replace (routed on), requeue and release: each change is in the store.
  void getReplaceRequeueRelease(KytAPIServer& server) {
    std::vector<std::string> ids = listed(server, "REPAIR");
    ASSERT_FALSE(ids.empty());
    const std::string id = ids.front();

    KytAPIMessageQueueing q(&server, "REPAIR", HString(id));
    q.setAuditInfo(audit("Open"));
    q.retrieve(LOCK);
    ASSERT_EQ(q.state(), KytAPIMessageQueueing::locked);
    // Taken as a copy, since q gets a new message further down while the related data and
    // envelopes of the one read are still needed.
    KytAPIMessage got = q.message();
    EXPECT_NE(got.body().std().find("{4:\r\n:20:REF0001\r\n"), std::string::npos)
        << got.body().std();
    EXPECT_EQ(lockCount(id), "1");

    std::string changed = got.body().std();
    // Both tags are 8 characters long, so the body keeps its length and only the charge code
    // changes. The tag must be present: with find() returning npos, replace() throws
    // std::out_of_range.
    changed.replace(changed.find(":71A:SHA"), 8, ":71A:OUR");
    q.setMessage(KytAPIMessage(HString(changed), got.relatedData(), got.envelopes(), "SWIFTFIN",
                               "SWIFTC1", "103"));
    q.setAuditInfo(audit("Accept"));
    // ROUTE sends the message on from REPAIR to VERIFY under the same message id, which is why the
    // query below can still look it up by id. The audit info must be set before the call, as
    // "Accept" is what the newest audit row has to show.
    q.replace(ROUTE);
    ASSERT_EQ(q.state(), KytAPIMessageQueueing::stored);
    EXPECT_EQ(words(q.targets()), (std::vector<std::string>{"VERIFY"}));
    EXPECT_EQ(one("SELECT function || '|' || body FROM messages WHERE msg_id = ?", {id}),
              "VERIFY|" + changed);
    EXPECT_EQ(lockCount(id), "0");
    EXPECT_EQ(one("SELECT completion FROM audit WHERE msg_id = ? ORDER BY id DESC LIMIT 1", {id}),
              "Accept");

    // Locked again and requeued with the message as read.
    KytAPIMessageQueueing again(&server, "VERIFY", HString(id));
    again.setAuditInfo(audit("Open"));
    again.retrieve(LOCK);
    ASSERT_EQ(again.state(), KytAPIMessageQueueing::locked);
    EXPECT_EQ(again.message().body().std(), changed);
    again.setAuditInfo(audit("Requeue"));
    again.requeue();
    ASSERT_EQ(again.state(), KytAPIMessageQueueing::stored);
    // The id is read back from the object because requeueing may leave the message under another
    // one. The audit query accepts either id for the same reason, while the later steps use only
    // the new one.
    std::string requeued = again.messageId().std();
    EXPECT_FALSE(requeued.empty());
    EXPECT_EQ(one("SELECT function FROM messages WHERE msg_id = ?", {requeued}), "VERIFY");
    EXPECT_EQ(one("SELECT completion FROM audit WHERE msg_id IN (?, ?) ORDER BY id DESC LIMIT 1",
                  {id, requeued}),
              "Requeue");

    // Locked and released unchanged: the lock is gone, the message kept.
    KytAPIMessageQueueing released(&server, "VERIFY", HString(requeued));
    released.retrieve(LOCK);
    ASSERT_EQ(released.state(), KytAPIMessageQueueing::locked);
    released.release();
    // Releasing gives up the lock but not the content: the object falls back from locked to
    // retrieved and still answers message().
    EXPECT_EQ(released.state(), KytAPIMessageQueueing::retrieved);
    EXPECT_EQ(released.message().body().std(), changed);
    EXPECT_EQ(lockCount(requeued), "0");

    // A lock that the object still holds when it goes is given back.
    {
      KytAPIMessageQueueing held(&server, "VERIFY", HString(requeued));
      held.retrieve(LOCK);
      ASSERT_EQ(held.state(), KytAPIMessageQueueing::locked);
    }
    // Read after the closing brace, when the destructor of held has run. The new lock taken next
    // proves that the message is usable again, not merely that the token row has gone.
    EXPECT_EQ(lockCount(requeued), "0");
    KytAPIMessageQueueing afterwards(&server, "VERIFY", HString(requeued));
    afterwards.retrieve(LOCK);
    EXPECT_EQ(afterwards.state(), KytAPIMessageQueueing::locked);
    afterwards.release();
    afterwards.done();
  }

  // A second lock on a locked message is the host's refusal, with its code.
  void doubleLockRefused(KytAPIServer& server) {
    std::vector<std::string> ids = listed(server, "REPAIR");
    ASSERT_GE(ids.size(), 2u);
    // Index 1 is used again by the next scenario, which has to lock the same message, so the first
    // lock must be released before this method ends.
    KytAPIMessageQueueing first(&server, "REPAIR", HString(ids[1]));
    first.retrieve(LOCK);
    ASSERT_EQ(first.state(), KytAPIMessageQueueing::locked);
    KytAPIMessageQueueing second(&server, "REPAIR", HString(ids[1]));
    second.retrieve(LOCK);
    // The refusal does not come out of retrieve() but is raised by done(), so the call that has to
    // be wrapped is done(). Without it the failed lock would show only as the idle state.
    KytAPIMessageError e = raised<KytAPIMessageError>([&] { second.done(); });
    EXPECT_EQ(e.errorId(), KytAPIMessageError::RetrRCErr);
    EXPECT_NE(e.serverRC(), 0);
    EXPECT_EQ(second.state(), KytAPIMessageQueueing::idle);
    first.release();
    first.done();
  }

  // Route on to the next function, delete there; print from a function, move and delete unlocked;
  // authenticate.
  void routeDeletePrintMoveAuthenticate(KytAPIServer& server) {
    // Needs the two messages still left in REPAIR: the first is routed and deleted, the second
    // printed, moved and deleted. Nothing of the three seeded ones remains there afterwards.
    std::vector<std::string> repair = listed(server, "REPAIR");
    ASSERT_GE(repair.size(), 2u);
    const std::string routedId = repair[0];
    KytAPIMessageQueueing routed(&server, "REPAIR", HString(routedId));
    routed.setAuditInfo(audit("Open"));
    routed.retrieve(LOCK);
    ASSERT_EQ(routed.state(), KytAPIMessageQueueing::locked);
    routed.setAuditInfo(audit("Route"));
    // No setMessage() comes before this, so the message goes on as it was read. The list of VERIFY
    // is then fetched to show that the host lists it there, besides the row in the store.
    routed.route();
    ASSERT_EQ(routed.state(), KytAPIMessageQueueing::stored);
    EXPECT_EQ(words(routed.targets()), (std::vector<std::string>{"VERIFY"}));
    EXPECT_EQ(one("SELECT function FROM messages WHERE msg_id = ?", {routedId}), "VERIFY");
    std::vector<std::string> verify = listed(server, "VERIFY");
    EXPECT_NE(std::find(verify.begin(), verify.end(), routedId), verify.end());

    KytAPIMessageQueueing deleted(&server, "VERIFY", HString(routedId));
    deleted.retrieve(LOCK);
    ASSERT_EQ(deleted.state(), KytAPIMessageQueueing::locked);
    deleted.purge();
    EXPECT_EQ(deleted.state(), KytAPIMessageQueueing::idle);
    // After a purge the object is idle and its message is emptied too, unlike after release().
    EXPECT_EQ(deleted.message().body().std(), "");
    EXPECT_EQ(one("SELECT count(*) FROM messages WHERE msg_id = ?", {routedId}), "0");
    verify = listed(server, "VERIFY");
    EXPECT_EQ(std::find(verify.begin(), verify.end(), routedId), verify.end());
    // Gone: getting it again is the host's refusal.
    KytAPIMessageQueueing gone(&server, "VERIFY", HString(routedId));
    gone.retrieve(LOCK);
    EXPECT_EQ(raised<KytAPIMessageError>([&] { gone.done(); }).errorId(),
              KytAPIMessageError::RetrRCErr);

    // Print a copy of a message of a function into a print queue.
    const std::string printedId = repair[1];
    KytAPIMessageQueueing printed(&server, "REPAIR", HString(printedId));
    printed.setAuditInfo(audit("Print"));
    // No lock is taken for a print from a function, so the object stays idle and done() reports
    // the outcome. The message itself remains in REPAIR, where the move below finds it.
    printed.print("PRINT1", QUEUE);
    EXPECT_EQ(printed.done(), 1);
    EXPECT_EQ(printed.state(), KytAPIMessageQueueing::idle);
    // Cuts 11 characters from the :20: tag on: 4 for the tag and 7 for the reference, giving
    // ":20:COV0001". The queue name and a slash go in front so that one comparison covers both.
    EXPECT_EQ(one("SELECT queue || '/' || substr(body, instr(body, ':20:'), 11) FROM print_jobs "
                  "WHERE msg_id = ?",
                  {printedId}),
              "PRINT1/:20:COV0001");

    // Move it to another function.
    KytAPIMessageQueueing moved(&server, "REPAIR", HString(printedId));
    moved.retrieve(LOCK);
    ASSERT_EQ(moved.state(), KytAPIMessageQueueing::locked);
    moved.move("VERIFY");
    EXPECT_EQ(moved.state(), KytAPIMessageQueueing::idle);
    EXPECT_EQ(one("SELECT function FROM messages WHERE msg_id = ?", {printedId}), "VERIFY");

    // Delete it there by its ids, without holding it.
    KytAPIMessageQueueing unlocked(&server, "VERIFY", HString(printedId));
    unlocked.setAuditInfo(audit("Delete"));
    // The function and message ids given to the constructor are all it has to go on, as nothing
    // was retrieved. Success is read from done(), because the state is idle before and after.
    unlocked.purgeUnlocked();
    EXPECT_EQ(unlocked.done(), 1);
    EXPECT_EQ(unlocked.state(), KytAPIMessageQueueing::idle);
    EXPECT_EQ(one("SELECT count(*) FROM messages WHERE msg_id = ?", {printedId}), "0");

    // Authenticate a message of the authorisation function.
    std::vector<std::string> author = listed(server, "AUTHOR");
    ASSERT_FALSE(author.empty());
    KytAPIMessageQueueing authenticated(&server, "AUTHOR", HString(author.front()));
    authenticated.retrieve(LOCK);
    ASSERT_EQ(authenticated.state(), KytAPIMessageQueueing::locked);
    authenticated.authenticate(AUTHENTICATE);
    EXPECT_EQ(authenticated.state(), KytAPIMessageQueueing::idle);
    // The state returns to idle and so says nothing about the check itself. The result is in
    // serverResult(), and the flag in the store must agree with it.
    EXPECT_EQ(authenticated.serverResult(), 1);
    EXPECT_EQ(one("SELECT authenticated FROM messages WHERE msg_id = ?", {author.front()}), "1");
  }

  // A new element of a function, filled and added.
  void getNewAndAdd(KytAPIServer& server) {
    KytAPIMessageQueueing created(&server, "", "");
    // Starts without ids: getNew() yields an empty element, the function is set afterwards, and
    // the message id exists only once addNew() has stored it.
    created.getNew();
    ASSERT_EQ(created.state(), KytAPIMessageQueueing::newElement);
    const KytAPIMessage& fresh = created.message();
    std::string body = ":20:NEWREF\n:23B:CRED\n:32A:261230EUR10,00\n:59:BENEFICIARY";
    created.setFunctionId("CREATE");
    created.setMessage(KytAPIMessage(HString(body), fresh.relatedData(), KytAPIItemList(),
                                     "SWIFTFIN", "SWIFTC1", "103"));
    created.setAuditInfo(audit("Store"));
    // NOROUTE keeps the message in CREATE. The stored body is compared exactly, so its bare line
    // feeds must survive unchanged.
    created.addNew(NOROUTE);
    ASSERT_EQ(created.state(), KytAPIMessageQueueing::stored);
    std::string id = created.messageId().std();
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(one("SELECT function || '|' || body FROM messages WHERE msg_id = ?", {id}),
              "CREATE|" + body);
    std::vector<std::string> ids = listed(server, "CREATE");
    EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end());

    // Saved where it is: the new body is in the store, the message in its function.
    KytAPIMessageQueueing saved(&server, "CREATE", HString(id));
    saved.retrieve(LOCK);
    ASSERT_EQ(saved.state(), KytAPIMessageQueueing::locked);
    std::string edited = body + "\n:70:SAVED";
    saved.setMessage(KytAPIMessage(HString(edited), saved.message().relatedData(), KytAPIItemList(),
                                   "SWIFTFIN", "SWIFTC1", "103"));
    saved.replace(NOROUTE);
    ASSERT_EQ(saved.state(), KytAPIMessageQueueing::stored);
    // With NOROUTE the target is the message's own function, where the routed replace earlier
    // reported VERIFY.
    EXPECT_EQ(words(saved.targets()), (std::vector<std::string>{"CREATE"}));
    EXPECT_EQ(one("SELECT function || '|' || body FROM messages WHERE msg_id = ?", {id}),
              "CREATE|" + edited);
    EXPECT_EQ(lockCount(id), "0") << "the client forgot the token with the reply";
  }

  // The store keeps no lock where the client holds none: after a read without the lock and
  // after the report of a print; and every lock a user took is back when they stop.
  void noLockWithoutAToken(KytAPIServer& server) {
    std::vector<std::string> ids = listed(server, "AUTHOR");
    ASSERT_FALSE(ids.empty());
    const std::string id = ids.front();
    {
      KytAPIMessageQueueing read(&server, "AUTHOR", HString(id));
      read.retrieve(NOLOCK);
      EXPECT_EQ(read.state(), KytAPIMessageQueueing::retrieved);
      EXPECT_NE(read.message().body().std().find("{4:\r\n:20:"), std::string::npos);
    }
    // Counts every token row, locked or not, for the whole store. It therefore also depends on the
    // earlier scenarios having given back all their locks.
    EXPECT_EQ(one("SELECT count(*) FROM tokens"), "0");

    KytAPIMessageQueueing printed(&server, "AUTHOR", HString(id));
    printed.setAuditInfo(audit("Printed"));
    printed.retrieve(LOCK);
    ASSERT_EQ(printed.state(), KytAPIMessageQueueing::locked);
    printed.reportPrint();
    ASSERT_EQ(printed.state(), KytAPIMessageQueueing::retrieved);
    EXPECT_EQ(lockCount(id), "0");
    // Taken while printed still exists, so it is the report of the print, not the destructor, that
    // must have freed the message.
    KytAPIMessageQueueing next(&server, "AUTHOR", HString(id));
    next.retrieve(LOCK);
    EXPECT_EQ(next.state(), KytAPIMessageQueueing::locked);
    next.release();
    next.done();
    EXPECT_EQ(one("SELECT count(*) FROM tokens"), "0");
  }

  // The template list of a function; a template locked, replaced and released; a new one
  // stored and deleted.
  void templates(KytAPIServer& server) {
    KytAPITemplateList list(&server);
    list.retrieve("CREATE");
    ASSERT_EQ(list.retrieved(), 1);
    std::vector<std::string> ids;
    for (const KytAPITemplateListEntry& e : list.templates()) ids.push_back(e.id().std());
    // The expected ids come from the store, not from a fixed list, and in the order of
    // template_id, so the list has to arrive sorted in the same way.
    EXPECT_EQ(
        ids,
        store("SELECT template_id FROM templates WHERE function = 'CREATE' ORDER BY template_id"));
    EXPECT_GE(ids.size(), 2u);
    const KytAPITemplateListEntry* payeur = list.templates().locate("PAYEUR");
    // locate() gives a null pointer for an unknown id, hence the fatal check before the entry is
    // read.
    ASSERT_NE(payeur, nullptr);
    EXPECT_EQ(payeur->info().std(), "Customer transfer in EUR");
    EXPECT_EQ(payeur->type().std(), "103");

    KytAPITemplate t(&server, "CREATE", "PAYEUR");
    t.retrieve(LOCK);
    ASSERT_EQ(t.state(), KytAPITemplate::locked);
    EXPECT_EQ(t.info().std(), "Customer transfer in EUR");
    EXPECT_NE(t.message().body().std().find("{4:\r\n:20:PAYEUR\r\n"), std::string::npos);
    EXPECT_EQ(t.message().type().std(), "103");
    EXPECT_EQ(one("SELECT count(*) FROM template_tokens tt JOIN templates t ON t.id = tt.template "
                  "WHERE t.function = 'CREATE' AND t.template_id = 'PAYEUR'"),
              "1");
    t.setInfo("Customer transfer in EUR, changed");
    t.replace();
    ASSERT_EQ(t.state(), KytAPITemplate::stored);
    // Looks at the whole token table, not just PAYEUR, so no template lock of any kind may be left
    // at this point.
    EXPECT_EQ(one("SELECT count(*) FROM template_tokens"), "0")
        << "the client forgot the token with the reply";
    EXPECT_EQ(
        one("SELECT info FROM templates WHERE function = 'CREATE' AND template_id = 'PAYEUR'"),
        "Customer transfer in EUR, changed");

    KytAPITemplate locked(&server, "CREATE", "COVER");
    locked.retrieve(LOCK);
    ASSERT_EQ(locked.state(), KytAPITemplate::locked);
    locked.release();
    EXPECT_EQ(locked.state(), KytAPITemplate::fetched);
    EXPECT_EQ(locked.info().std(), "Bank transfer cover");
    EXPECT_EQ(one("SELECT count(*) FROM template_tokens tt JOIN templates t ON t.id = tt.template "
                  "WHERE t.template_id = 'COVER'"),
              "0");

    // Built from a message instead of ids, so nothing is retrieved first. Function and template id
    // must be set before store(), which needs them to place the template.
    KytAPITemplate added(&server, KytAPIMessage(":20:\n:21:\n:32A:", "", KytAPIItemList(),
                                                "SWIFTFIN", "SWIFTC2", "202"));
    added.setInfo("Another cover").setFunctionId("CREATE").setTemplateId("COVER2");
    added.store();
    ASSERT_EQ(added.state(), KytAPITemplate::stored);
    EXPECT_EQ(one("SELECT info || '|' || type FROM templates WHERE template_id = 'COVER2'"),
              "Another cover|202");
    // Fetched again because the object still holds the entries of its previous retrieve(), from
    // before COVER2 was stored. The same is done after the purge.
    list.retrieve("");
    EXPECT_NE(list.templates().locate("COVER2"), nullptr);

    KytAPITemplate doomed(&server, "CREATE", "COVER2");
    doomed.retrieve(LOCK);
    ASSERT_EQ(doomed.state(), KytAPITemplate::locked);
    doomed.purge();
    EXPECT_EQ(doomed.state(), KytAPITemplate::empty);
    EXPECT_EQ(one("SELECT count(*) FROM templates WHERE template_id = 'COVER2'"), "0");
    list.retrieve("");
    EXPECT_EQ(list.templates().locate("COVER2"), nullptr);
  }

  // The order is fixed. The paging check expects three messages in REPAIR, and the later steps use
  // them up: one goes to VERIFY and the other two are deleted. A second run over the same store
  // would fail at that count, so each test needs a freshly seeded one. Sign-off comes before
  // detach, while the connection is still there.
  void run(KytAPIServer& server) {
    ASSERT_EQ(server.attached(), 1);
    KytAPIUser user(&server);
    signOn(user);
    listAndPage(server);
    getReplaceRequeueRelease(server);
    doubleLockRefused(server);
    routeDeletePrintMoveAuthenticate(server);
    getNewAndAdd(server);
    noLockWithoutAToken(server);
    templates(server);
    user.signOff();
    EXPECT_EQ(user.signedOn(), 0);
    server.detach();
    EXPECT_EQ(server.attached(), 0);
  }
};

TEST_F(MessagesKythost, OverTheLocalConnection) {
  KytAPIServer server("NodeName", "KYTHOST");
  server.attach();
  run(server);
}

TEST_F(MessagesKythost, OverTCPIPThroughTheHostPeer) {
  startPeer();
  // A skip or a fatal failure inside startPeer() returns only from that helper, so the test has to
  // stop itself before it tries to attach without a peer.
  if (IsSkipped() || HasFatalFailure()) return;
  KytAPIServer server("NodeName", "KYTHTCP");
  server.attach();
  run(server);
}

TEST_F(MessagesKythost, AsABatchConnection) {
  // There is no attach() here: run() begins by asserting an attached server, so the helper must
  // pass one in that state, and run() detaches it at the end.
  overABatchConnection([&](KytAPIServer& server) { run(server); });
}

} // namespace
