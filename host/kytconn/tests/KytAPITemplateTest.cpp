// The template over a scripted host: the state table of the verbs and setters, the requests as
// texts, the replies and their errors, the forced release, the release on destruction,
// announcements in both notify modes and the traces.
#include "ScriptedHost.h"

#include <kytconn/KytAPIServer.h>
#include <kytconn/KytAPITemplate.h>

#include <kytcore/KytAPIException.h>
#include <kytcore/KytAPITrace.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>

using namespace kytconn_test;

namespace {

using T = KytAPITemplate;
using State = KytAPITemplate::ProcessState;

// Differs from the scripted reply in body and envelopes, so a request text shows which message was
// sent: TBODY2 (E1) here, TBODY (E1 E2) for the fetched one.
KytAPIMessage content() {
  return KytAPIMessage("TBODY2", "", itemList({"E1"}), "FIN", "CAT1", "MT103");
}

class TemplateTest : public ScriptedHostTest {
protected:
  void SetUp() override {
    ScriptedHostTest::SetUp();
    // The envelopes are unsorted and hold a duplicate, which the template must turn into E1, E2.
    // The last item, TTK1, is the token by which replace, release and delete name the template
    // later, in place of its ids.
    replies_["GETTEMPLATE"] = "0 TBODY (E2 E1 E1) \"Template info\" FIN CAT1 MT103 TTK1";
  }
  std::unique_ptr<T> tmpl() { return std::make_unique<T>(server_.get(), "REPAIR", "T1"); }

  // Brings a new template into a state through its public calls alone. It expects t to be empty;
  // for stored, setInfo() leads to changed and store() from there to stored.
  void reach(T& t, State state) {
    switch (state) {
      case T::empty:
        break;
      case T::fetched:
        t.retrieve(NOLOCK);
        break;
      case T::locked:
        t.retrieve(LOCK);
        break;
      case T::lockedChanged:
        t.retrieve(LOCK);
        // The retrieval's reply has not been collected explicitly at this point. The change must
        // still land on the fetched, locked template, not turn an empty one into changed.
        t.setInfo("changed");
        break;
      case T::changed:
        t.setInfo("new");
        break;
      case T::stored:
        t.setInfo("new");
        t.store();
        break;
    }
    // state() collects the outstanding reply, so the state compared is the one after the host's
    // answer. A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_EQ(t.state(), state);
    // Discards the requests of the preparation, so that a later sentSince() returns just what the
    // test itself caused.
    sentSince();
  }
};

// The tables below are run against this list. A further state needs an entry here and a branch in
// reach(), or the tests pass it by.
const State allStates[] = {T::empty,         T::fetched, T::locked,
                           T::lockedChanged, T::changed, T::stored};

TEST_F(TemplateTest, EachStateTakesItsVerbsAndEachReplyLeavesItsState) {
  // One row per verb, with the states that accept it and the state its reply leads to. The result
  // depends on the earlier state only for release: locked becomes fetched, lockedChanged becomes
  // empty because the changed content is dropped.
  struct Case {
    const char* verb;
    std::function<void(T&)> call;
    std::set<State> accepted;
    std::function<State(State)> after;
    uint32_t refusal;
  } cases[] = {
      {"GETTEMPLATE",
       [](T& t) { t.retrieve(LOCK); },
       {T::empty, T::fetched, T::changed, T::stored},
       [](State) { return T::locked; },
       KytAPITemplateError::RetrStateErr},
      {"GETTEMPLATE",
       [](T& t) { t.retrieve(NOLOCK); },
       {T::empty, T::fetched, T::changed, T::stored},
       [](State) { return T::fetched; },
       KytAPITemplateError::RetrStateErr},
      {"PUTTEMPLATE",
       [](T& t) { t.store(); },
       {T::changed},
       [](State) { return T::stored; },
       KytAPITemplateError::StorStateErr},
      {"REPLACETEMPLATE",
       [](T& t) { t.replace(); },
       {T::lockedChanged},
       [](State) { return T::stored; },
       KytAPITemplateError::ReplStateErr},
      {"RELEASETEMPLATE",
       [](T& t) { t.release(); },
       {T::locked, T::lockedChanged},
       [](State s) { return s == T::locked ? T::fetched : T::empty; },
       KytAPITemplateError::ReleStateErr},
      {"DELETETEMPLATE",
       [](T& t) { t.purge(); },
       {T::locked, T::lockedChanged},
       [](State) { return T::empty; },
       KytAPITemplateError::PurgStateErr},
  };
  for (const Case& c : cases) {
    // Six rows by six states give 36 combinations, of which 14 are accepted (4 + 4 + 1 + 1 + 2 +
    // 2) and 22 refused. A new template per combination keeps one verb's effect out of the next.
    for (State s : allStates) {
      SCOPED_TRACE(std::string(c.verb) + " in state " + std::to_string(s));
      std::unique_ptr<T> t = tmpl();
      reach(*t, s);
      if (c.accepted.count(s) == 0) {
        expectRefused<KytAPITemplateError>(*t, c.call, s, c.refusal, "KYTApiTemplateServices");
        continue;
      }
      // A fatal failure inside the helper would only return from the helper; the wrapper ends the
      // test as well.
      ASSERT_NO_FATAL_FAILURE(expectTaken(*t, c.call, c.after(s), c.verb));
    }
  }
}

TEST_F(TemplateTest, SettersChangeTheStateOrAreRefusedWhileLocked) {
  // The lock option and the two ids are fixed while a lock is held. Info and message may change at
  // any time, and it is they that move the state.
  struct Case {
    const char* what;
    std::function<void(T&)> call;
    bool refusedWhileLocked;
    bool changes;
  } cases[] = {
      {"lock option", [](T& t) { t.setLockOption(NOLOCK); }, true, false},
      {"function", [](T& t) { t.setFunctionId("VERIFY"); }, true, false},
      {"template id", [](T& t) { t.setTemplateId("T2"); }, true, false},
      {"info", [](T& t) { t.setInfo("other"); }, false, true},
      {"message", [](T& t) { t.setMessage(content()); }, false, true},
  };
  for (const Case& c : cases) {
    for (State s : allStates) {
      SCOPED_TRACE(std::string(c.what) + " in state " + std::to_string(s));
      std::unique_ptr<T> t = tmpl();
      reach(*t, s);
      bool locked = s == T::locked || s == T::lockedChanged;
      if (c.refusedWhileLocked && locked) {
        EXPECT_EQ(raised<KytAPITemplateError>([&] { c.call(*t); }).errorId(),
                  KytAPITemplateError::SetStateErr);
        EXPECT_EQ(t->state(), s);
        continue;
      }
      c.call(*t);
      State expected = s;
      // A change keeps the lock: locked and lockedChanged give lockedChanged, while the four
      // unlocked states, empty and stored included, give changed.
      if (c.changes) expected = locked ? T::lockedChanged : T::changed;
      EXPECT_EQ(t->state(), expected);
    }
  }
}

TEST_F(TemplateTest, RequestTexts) {
  // The rows also pin the details of the format. Text with a space is quoted ("New info") and a
  // single word is not (changed), the envelopes go out sorted and without duplicates, and an
  // option other than NOLOCK is sent as LOCK.
  struct Case {
    State state;
    std::function<void(T&)> call;
    const char* expected;
  } cases[] = {
      {T::empty, [](T& t) { t.retrieve(LOCK); }, "GETTEMPLATE REPAIR T1 LOCK"},
      {T::stored, [](T& t) { t.retrieve(NOLOCK); }, "GETTEMPLATE REPAIR T1 NOLOCK"},
      {T::empty, [](T& t) { t.retrieve(static_cast<KytAPILockOptions>(7)); },
       "GETTEMPLATE REPAIR T1 LOCK"},
      {T::empty,
       [](T& t) { t.setMessage(content()).setInfo("New info").setTemplateId("T9").store(); },
       "PUTTEMPLATE REPAIR T9 \"New info\" TBODY2 (E1) FIN CAT1 MT103"},
      {T::lockedChanged, [](T& t) { t.replace(); }, "REPLACETEMPLATE TTK1 changed TBODY (E1 E2)"},
      {T::locked, [](T& t) { t.release(); }, "RELEASETEMPLATE TTK1"},
      {T::lockedChanged, [](T& t) { t.purge(); }, "DELETETEMPLATE TTK1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    std::unique_ptr<T> t = tmpl();
    reach(*t, c.state);
    c.call(*t);
    // Completes the call before the text is read. The text must be read while t exists, since a
    // template still locked, as after the first row, sends a RELEASETEMPLATE of its own when
    // destroyed.
    t->done();
    EXPECT_EQ(lastSent(), c.expected);
  }
}

TEST_F(TemplateTest, TheFetchedTemplate) {
  std::unique_ptr<T> t = tmpl();
  t->retrieve(LOCK);
  // No done() is needed first: reading the message collects the reply.
  const KytAPIMessage& m = t->message();
  EXPECT_EQ(m.body().std(), "TBODY");
  EXPECT_EQ(m.relatedData().std(), "");
  // The reply listed E2 E1 E1; the envelopes form a sorted set.
  EXPECT_EQ(words(m.envelopes()), (std::vector<std::string>{"E1", "E2"}));
  EXPECT_EQ(m.application().std(), "FIN");
  EXPECT_EQ(m.category().std(), "CAT1");
  EXPECT_EQ(m.type().std(), "MT103");
  EXPECT_EQ(t->info().std(), "Template info");
  EXPECT_EQ(t->functionId().std(), "REPAIR");
  EXPECT_EQ(t->templateId().std(), "T1");
  // Released unchanged, the content stays; released after a change, it is gone.
  t->release();
  EXPECT_EQ(t->state(), T::fetched);
  EXPECT_EQ(t->info().std(), "Template info");
  // The state is fetched here, so a new retrieval is allowed; it takes the lock again for the
  // release after a change.
  t->retrieve(LOCK);
  t->setMessage(content());
  t->release();
  EXPECT_EQ(t->state(), T::empty);
  EXPECT_EQ(t->info().std(), "");
  EXPECT_EQ(t->message().body().std(), "");
  // Deleted: content gone, the ids stay.
  t->retrieve(LOCK);
  // Deletion needs the lock taken just before; from fetched or empty it would be refused.
  t->purge();
  EXPECT_EQ(t->state(), T::empty);
  EXPECT_EQ(t->message().body().std(), "");
  EXPECT_EQ(t->templateId().std(), "T1");
}

// The request asks for a lock for every option but NOLOCK, so the object counts itself locked
// and gives the lock back when it goes.
TEST_F(TemplateTest, ALockOptionOutsideTheTwoHoldsTheLockItAskedFor) {
  std::unique_ptr<T> t = tmpl();
  t->retrieve(static_cast<KytAPILockOptions>(7));
  EXPECT_EQ(t->state(), T::locked);
  // The value is kept as given and not mapped to LOCK, although the request and the state treat it
  // as such.
  EXPECT_EQ(t->lockOption(), 7);
  // Drops the GETTEMPLATE, so that the comparison below sees only what the destructor sends.
  sentSince();
  t.reset();
  EXPECT_EQ(sentSince(), (std::vector<std::string>{"RELEASETEMPLATE TTK1"}));
}

TEST_F(TemplateTest, ATemplateMadeFromAMessageIsStoredOnceItHasIds) {
  T t(server_.get(), content());
  // Content passed to the constructor does not count as a change; it takes a setter to make the
  // template storable.
  EXPECT_EQ(t.state(), T::empty);
  // The state is checked before the ids. Both are wrong here, and the error names the state; once
  // setInfo() has made the state changed, the missing ids are reported as StorSetErr.
  EXPECT_EQ(raised<KytAPITemplateError>([&] { t.store(); }).errorId(),
            KytAPITemplateError::StorStateErr);
  t.setInfo("From a message");
  EXPECT_EQ(t.state(), T::changed);
  EXPECT_EQ(raised<KytAPITemplateError>([&] { t.store(); }).errorId(),
            KytAPITemplateError::StorSetErr);
  t.setFunctionId("REPAIR");
  EXPECT_EQ(raised<KytAPITemplateError>([&] { t.store(); }).errorId(),
            KytAPITemplateError::StorSetErr);
  // The three refused stores were stopped in the object, before a request was made.
  EXPECT_TRUE(requests().empty());
  t.setTemplateId("T7").store();
  EXPECT_EQ(t.templateId().std(), "T7");
  EXPECT_EQ(t.state(), T::stored);
  EXPECT_EQ(lastSent(), "PUTTEMPLATE REPAIR T7 \"From a message\" TBODY2 (E1) FIN CAT1 MT103");
  // Stored, it holds no lock: a release is refused.
  EXPECT_EQ(raised<KytAPITemplateError>([&] { t.release(); }).errorId(),
            KytAPITemplateError::ReleStateErr);
  // Retrieval and deletion need both ids.
  T unnamed(server_.get(), "REPAIR", "");
  EXPECT_EQ(raised<KytAPITemplateError>([&] { unnamed.retrieve(LOCK); }).errorId(),
            KytAPITemplateError::RetrSetErr);
  // The option passed to the refused retrieval is what lockOption() returns afterwards.
  EXPECT_EQ(unnamed.lockOption(), LOCK);
}

TEST_F(TemplateTest, HostRefusalsAndMalformedRepliesLeaveTheTemplateAsItWas) {
  // A leading number other than 0 raises the verb's own error with that code; "0004" is read as 4.
  // A reply outside the grammar raises KytAPINoTreeMatch: "none", the empty text, or a fetched
  // template without the token after MT103.
  struct Case {
    const char* verb;
    const char* reply;
    State state;
    std::function<void(T&)> call;
    uint32_t id; // 0: KytAPINoTreeMatch
    long rc;
  } cases[] = {
      {"GETTEMPLATE", "8 \"Not found\"", T::empty, [](T& t) { t.retrieve(LOCK); },
       KytAPITemplateError::RetrRCErr, 8},
      {"GETTEMPLATE", "0 TBODY () info FIN CAT1 MT103", T::empty, [](T& t) { t.retrieve(LOCK); }, 0,
       0},
      {"PUTTEMPLATE", "9 \"Exists\"", T::changed, [](T& t) { t.store(); },
       KytAPITemplateError::StorRCErr, 9},
      {"REPLACETEMPLATE", "0004", T::lockedChanged, [](T& t) { t.replace(); },
       KytAPITemplateError::ReplRCErr, 4},
      {"RELEASETEMPLATE", "6 held", T::locked, [](T& t) { t.release(); },
       KytAPITemplateError::ReleRCErr, 6},
      {"RELEASETEMPLATE", "none", T::locked, [](T& t) { t.release(); }, 0, 0},
      {"DELETETEMPLATE", "5 busy", T::locked, [](T& t) { t.purge(); },
       KytAPITemplateError::PurgRCErr, 5},
      {"DELETETEMPLATE", "", T::locked, [](T& t) { t.purge(); }, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.verb) + " answered " + c.reply);
    std::unique_ptr<T> t = tmpl();
    reach(*t, c.state);
    // Taken by value before the failing call, to compare with what the template holds afterwards.
    HString info = t->info();
    // Set only after reach(), whose own retrieval needs the good GETTEMPLATE reply.
    replies_[c.verb] = c.reply;
    c.call(*t);
    if (c.id == 0) {
      EXPECT_THROW(t->done(), KytAPINoTreeMatch);
    } else {
      KytAPITemplateError e = raised<KytAPITemplateError>([&] { t->done(); });
      EXPECT_EQ(e.errorId(), c.id);
      EXPECT_EQ(e.serverRC(), c.rc);
    }
    // A template still locked sends RELEASETEMPLATE at the end of this pass, which must not meet
    // the scripted failure. The good GETTEMPLATE reply is put back for the next row's reach().
    replies_.erase(c.verb);
    replies_["GETTEMPLATE"] = "0 TBODY (E2 E1 E1) \"Template info\" FIN CAT1 MT103 TTK1";
    EXPECT_EQ(t->state(), c.state);
    EXPECT_EQ(t->info(), info);
  }
}

TEST_F(TemplateTest, AForcedReleaseCountsTheTemplateReleased) {
  // Whatever goes wrong, the forced release ends in the state that a granted one would give:
  // fetched from locked, empty from lockedChanged.
  struct Case {
    const char* what;
    State state;
    const char* reply;
    bool transferFails;
    State after;
  } cases[] = {
      {"refused", T::locked, "6 held", false, T::fetched},
      {"not understood", T::lockedChanged, "none", false, T::empty},
      {"transfer failed", T::locked, "0", true, T::fetched},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    attachServer();
    std::unique_ptr<T> t = tmpl();
    reach(*t, c.state);
    ExceptionLog log;
    std::string traces = forcedRelease(*t, "RELEASETEMPLATE", c.reply, c.transferFails);
    EXPECT_NE(traces.find("forced"), std::string::npos) << traces;
    EXPECT_EQ(t->state(), c.after);
    // The entry KYT0174E is expected for the refusal and the failed transfer; the row with the
    // reply that is not understood makes no claim about the log.
    if (std::string(c.reply) != "none") {
      EXPECT_NE(log.text().find("KYT0174E"), std::string::npos) << log.text();
    }
    // Takes back the failure, the scripted reply and the forcing, so that the next row starts from
    // normal conditions.
    failing_.clear();
    replies_.erase("RELEASETEMPLATE");
    server_->setForceDetach(0);
    // Released: destroying it sends nothing more.
    sentSince();
    t.reset();
    EXPECT_TRUE(sentSince().empty());
  }
  // Not forced, the failure reaches the caller and the lock stays.
  attachServer();
  std::unique_ptr<T> t = tmpl();
  reach(*t, T::locked);
  // Set after reach(), so that only the release fails and not the retrieval that took the lock.
  failing_ = "RELEASETEMPLATE";
  // The call returns normally; done() raises the failed transfer when it collects the result.
  t->release();
  EXPECT_EQ(raisedId([&] { t->done(); }), KytAPICommError::RCErrLE);
  // Consumed: the failure does not come back as the host's refusal of the reply it left.
  EXPECT_NO_THROW(EXPECT_EQ(t->done(), 1));
  EXPECT_EQ(t->state(), T::locked);
  // The template still holds its lock, so its destruction sends another release, which can now go
  // through.
  failing_.clear();
  t.reset();
}

TEST_F(TemplateTest, DestroyingALockedTemplateReleasesItAndNeverThrows) {
  // Only the two states that hold a lock cause a release. A changed or stored template goes
  // without a request, and an unsaved change is lost.
  struct Case {
    State state;
    bool releases;
  } cases[] = {{T::empty, false},        {T::fetched, false}, {T::locked, true},
               {T::lockedChanged, true}, {T::changed, false}, {T::stored, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    std::unique_ptr<T> t = tmpl();
    reach(*t, c.state);
    t.reset();
    std::vector<std::string> sent = sentSince();
    EXPECT_EQ(sent.size(), c.releases ? 1u : 0u);
    if (c.releases) {
      EXPECT_EQ(sent[0], "RELEASETEMPLATE TTK1");
    }
  }
  std::unique_ptr<T> t = tmpl();
  reach(*t, T::locked);
  // The destructor's own release is now refused with code 6. The refusal must end in the log as
  // KYT0174E, since it can't be thrown to a caller.
  replies_["RELEASETEMPLATE"] = "6 held";
  ExceptionLog log;
  EXPECT_NO_THROW(t.reset());
  EXPECT_NE(log.text().find("KYT0174E"), std::string::npos) << log.text();
}

TEST_F(TemplateTest, TheCompletionFlag) {
  std::unique_ptr<T> t = tmpl();
  // Before the first request there is nothing to collect and the flag is 0.
  EXPECT_EQ(t->done(), 0);
  t->retrieve(LOCK);
  EXPECT_EQ(t->done(), 1);
  t->release();
  // Collects the release's reply in place of done(). The call to done() below then finds nothing
  // outstanding, returns 1 and sends nothing, as the unchanged request count shows.
  t->state();
  std::size_t sent = requests().size();
  EXPECT_EQ(t->done(), 1);
  EXPECT_EQ(requests().size(), sent);
}

TEST_F(TemplateTest, WithoutANotifyFunctionEachReplyAnnouncesInItsOrder) {
  // In a process of its own: another case of this program may have installed a notify function.
  inFreshProcess([&] {
    ASSERT_TRUE(KytAPIExecuteNotifier::isDefault());
    // A retrieval announces its data before done; release and deletion announce done first and the
    // emptied content after it. A release of an unchanged template keeps its content and so
    // announces done alone.
    struct Case {
      const char* what;
      State state;
      std::function<void(T&)> call;
      std::vector<std::string> announced;
    } cases[] = {
        {"get",
         T::empty,
         [](T& t) { t.retrieve(LOCK); },
         {"lockOption", "info", "message", "done"}},
        {"put", T::changed, [](T& t) { t.store(); }, {"done"}},
        {"replace", T::lockedChanged, [](T& t) { t.replace(); }, {"done"}},
        {"release changed",
         T::lockedChanged,
         [](T& t) { t.release(); },
         {"done", "message", "info"}},
        {"release", T::locked, [](T& t) { t.release(); }, {"done"}},
        {"delete", T::locked, [](T& t) { t.purge(); }, {"done", "message", "info"}},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      std::unique_ptr<T> t = tmpl();
      // Runs before the announcements are recorded, so those of the preparation stay out of the
      // comparison.
      reach(*t, c.state);
      EXPECT_EQ(announcedDuring(*t, c.call), prefixed("KytAPITemplate::", c.announced));
    }
  });
}

TEST_F(TemplateTest, WithANotifyFunctionTheRequestsIdentifiersArriveInTextOrder) {
  KytAPIExecuteNotifier::setNotifyFn(&Mailbox::post);
  // In this mode the order is that of the texts: done, info, message. The release after a change
  // differs from the mode without a notify function, which gives done, message, info.
  struct Case {
    const char* what;
    State state;
    std::function<void(T&)> call;
    std::vector<std::string> delivered;
  } cases[] = {
      {"get", T::empty, [](T& t) { t.retrieve(NOLOCK); }, {"done", "info", "message"}},
      {"release changed", T::lockedChanged, [](T& t) { t.release(); }, {"done", "info", "message"}},
      {"release", T::locked, [](T& t) { t.release(); }, {"done"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<T> t = tmpl();
    reach(*t, c.state);
    // Must follow reach(), whose own requests post identifiers that would otherwise be taken for
    // those of the call under test.
    Mailbox::instance().drain();
    c.call(*t);
    EXPECT_EQ(delivered(c.delivered.size()), prefixed("KytAPITemplate::", c.delivered));
    // Collects the reply before the template is destroyed and the next row begins.
    t->done();
  }
  // Leaves no identifiers behind in the shared mailbox for the tests that follow.
  Mailbox::instance().drain();
}

TEST_F(TemplateTest, AssignmentKeepsTheIdsAndTheInfo) {
  std::unique_ptr<T> t = tmpl();
  reach(*t, T::locked);
  T target(server_.get(), "", "");
  // Puts the target into the changed state, so the empty state seen after the assignment is a
  // result of the assignment.
  target.setInfo("kept");
  // Takes the two ids only. The target keeps its own info, "kept" and not "Template info", and
  // gets neither the source's message nor its lock.
  target = *t;
  EXPECT_EQ(target.state(), T::empty);
  EXPECT_EQ(target.functionId().std(), "REPAIR");
  EXPECT_EQ(target.templateId().std(), "T1");
  EXPECT_EQ(target.info().std(), "kept");
  EXPECT_EQ(target.message().body().std(), "");
  EXPECT_EQ(target.done(), 0);
  // The copy of a locked template starts empty. The lock therefore stays with the source alone,
  // and destroying the copy doesn't release it.
  T copy(*t);
  EXPECT_NE(copy.instanceNumber(), t->instanceNumber());
  EXPECT_EQ(copy.state(), T::empty);
}

TEST_F(TemplateTest, Traces) {
  std::unique_ptr<T> t = tmpl();
  std::string name = t->asString().std();
  EXPECT_EQ(name, "KytAPITemplate_" + std::to_string(t->instanceNumber()));
  std::string all;
  {
    TraceCapture trace({KytAPITrace::Develope, KytAPITrace::APIAction, KytAPITrace::APIObject});
    t->retrieve(static_cast<KytAPILockOptions>(5));
    // Collects the reply inside the capture, so that the token TTK1 gets into the trace.
    t->done();
    // The template is locked but unchanged, so store() is refused by an exception.
    EXPECT_THROW(t->store(), KytAPITemplateError);
    t->release();
    t->done();
    all = trace.joined();
  }
  // A call traces "(?)" on entry and "(.)" on normal return. The retrieval shows both; the refused
  // store() shows the entry only, which the last check confirms.
  for (const std::string& expected :
       {"(?) " + name + "::retrieve()", "(.) " + name + "::retrieve()",
        "(?) " + name + "::setLockOption()", "(?) " + name + "::store()", std::string("TTK1"),
        std::string("regular"), std::string("?")})
    EXPECT_NE(all.find(expected), std::string::npos) << expected << " in\n" << all;
  EXPECT_EQ(all.find("(.) " + name + "::store()"), std::string::npos) << all;
}

} // namespace
