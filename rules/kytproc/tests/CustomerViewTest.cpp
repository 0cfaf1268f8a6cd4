// The customer's view of a message over a stand-in processing object: the handle check on every
// call, data access with the part code and field reference converted, failures that leave the
// caller's values alone, and the host user exit with and without the activity window, whose
// message windows are enabled again however the run ends.
#include <testkit/CommFixture.h>

#include <kytprim/KytAPICustomerMessageProcessing.h>
#include <kytprim/KytAPIFieldReference.h>
#include <kytprim/KytAPIMessageManipulationReport.h>
#include <kytproc/KytAPIActivityWindowRunner.h>
#include <kytproc/KytAPIMessagePartCode.h>
#include <kytproc/KytAPIProcessingAccess.h>

#include <kytconn/KytAPIUserExit.h>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

using View = KytAPICustomerMessageProcessing;

// What a caught HException carried, copied out so that it can be compared after the exception is
// gone.
struct Raised {
  unsigned long id = 0;
  std::string text;
  std::string group;
};

// Runs the call and returns what it raised. Only HException is caught; any other exception passes
// through to the test. When nothing is raised, the failure is recorded without ending the test,
// and the caller goes on with an id of 0 and empty texts.
template <class F>
Raised raised(F&& f) {
  try {
    f();
  } catch (const HException& e) {
    return {e.errorId(), e.text(), e.errorCodeGroup()};
  }
  ADD_FAILURE() << "nothing raised";
  return {};
}

// An activity window without a display. A test sets open to choose between the windowed and the
// direct run, and replaces show to decide how the windowed run ends.
class FakeWindow : public KytAPIActivityWindowRunner {
public:
  bool activityWindowOpen() const override { return open; }
  HString showModally(KytAPIUserExit& userExit, const HString& activityText) override {
    // Noted before show runs, so a run that throws is recorded as well.
    shownWith.push_back(activityText.std());
    return show(userExit);
  }
  bool open = false;
  // The default plays the successful window: it runs the exit and returns an empty text, which
  // stands for no failure.
  std::function<HString(KytAPIUserExit&)> show = [](KytAPIUserExit& userExit) {
    userExit.execute();
    return HString();
  };
  std::vector<std::string> shownWith;
};

// A processing object that answers from its members and records what reached it.
class FakeProcessing : public KytAPIProcessingAccess {
public:
  // Enters the object under the key that processing() returns. The view is given that key alone
  // and reaches this object through the table of live objects.
  FakeProcessing() { liveProcessingObjects().enter(processing(), this); }
  ~FakeProcessing() override { gone(); }
  // Takes the key out of the table, after which a view still holding it must be refused. The
  // destructor comes through here, so no entry outlives the object it points to.
  void gone() { liveProcessingObjects().leave(processing()); }
  KytAPIMessageProcessing* processing() {
    // The address of a member serves as a key that is unique among the fakes alive at one time. No
    // KytAPIMessageProcessing lives there, so the pointer may be compared and looked up but must
    // not be dereferenced.
    return reinterpret_cast<KytAPIMessageProcessing*>(&tag_);
  }

  HString messageTitle() const override { return "MT103 to BANKBEBB"; }
  HString messageReference() const override { return "REF-0001"; }
  int readMessageData(int& reasonCode, const HString& part, KytAPIFieldReference& reference,
                      KytAPIMessageManipulationReport& report, HString& data) override {
    // The data is set only after a successful access, so a failed read hands nothing over.
    if (!record(reasonCode, part, reference, report)) return 0;
    data = "read value";
    return 1;
  }
  int writeMessageData(int& reasonCode, const HString& part, KytAPIFieldReference& reference,
                       KytAPIMessageManipulationReport& report, const HString& data) override {
    // Kept before the outcome is decided, so written also holds the value of a write that then
    // fails.
    written = data.std();
    return record(reasonCode, part, reference, report);
  }
  int eraseMessageData(int& reasonCode, const HString& part, KytAPIFieldReference& reference,
                       KytAPIMessageManipulationReport& report) override {
    return record(reasonCode, part, reference, report);
  }
  int queryMessageData(int& reasonCode, const HString& part, KytAPIFieldReference& reference,
                       KytAPIMessageManipulationReport& report) const override {
    // The interface makes the query const, but the recorder changes members. The cast is valid as
    // long as the fake itself is not declared const, which holds for the objects in these tests.
    return const_cast<FakeProcessing*>(this)->record(reasonCode, part, reference, report);
  }
  KytAPIServer* server() const override { return server_; }
  KytAPIActivityWindowRunner* owningWindow() const override { return window_; }
  // Keeps the order of the calls: a complete run leaves 0 (disabled) and then 1 (enabled).
  void enableMessageWindows(int enable) override { windows.push_back(enable); }
  HSet<HString>* queueRelatedData() override { return nullptr; }

  int failWith = 0; // a reason code: the next access fails with it
  std::vector<std::string> parts;
  KytAPIFieldReference lastReference;
  std::string written;
  std::vector<int> windows;
  // Neither this pointer nor the next is owned; the test keeps both objects alive. A null window_
  // means that there is no owning window.
  KytAPIServer* server_ = nullptr;
  KytAPIActivityWindowRunner* window_ = nullptr;

private:
  // The common end of the four access operations. It notes the part and the reference first, so a
  // refused access can be examined too, and then fails or fills the report.
  int record(int& reasonCode, const HString& part, KytAPIFieldReference& reference,
             KytAPIMessageManipulationReport& report) {
    parts.push_back(part.std());
    lastReference = reference;
    // failWith stays set until a test changes it, so several accesses in a row fail with the same
    // code.
    if (failWith) {
      reasonCode = failWith;
      report.setFieldPresent(1); // what a failed access left behind must not reach the caller
      return 0;
    }
    report.setFieldPresent(1);
    report.setOption("A");
    report.setMaximumDataAreas(3);
    return 1;
  }
  char tag_ = 0;
};

TEST(CustomerViewTest, HandleIsCheckedAtConstructionAndOnEveryCall) {
  // Neither pointer was ever entered in the table of live objects: one is null, the other is the
  // address of a function, which is not null but no processing object either.
  for (KytAPIMessageProcessing* pointer :
       {static_cast<KytAPIMessageProcessing*>(nullptr),
        reinterpret_cast<KytAPIMessageProcessing*>(&raised<void (*)()>)}) {
    Raised r = raised([&] { View view(pointer); });
    EXPECT_EQ(r.id, View::invalidHandle);
    EXPECT_EQ(r.text, "Invalid message processing handle.");
    EXPECT_EQ(r.group, "Customer Message Processing Interface Error");
  }

  // Held by pointer so that the object can be destroyed while the view made from it is still in
  // use.
  auto fake = std::make_unique<FakeProcessing>();
  View view(fake->processing());
  EXPECT_EQ(view.messageTitle().std(), "MT103 to BANKBEBB");
  EXPECT_EQ(view.messageReference().std(), "REF-0001");

  fake.reset(); // the processing object goes; the view stays
  View::FieldReference reference;
  View::MessageReport report;
  HString data;
  // One call for each operation of the view used in these tests, so that each is shown to check
  // the handle itself and not to rely on the check at construction.
  const std::function<void()> calls[] = {
      [&] { view.messageTitle(); },
      [&] { view.messageReference(); },
      [&] { view.readMessageData(View::body, reference, data, report); },
      [&] { view.writeMessageData(View::body, reference, data, report); },
      [&] { view.eraseMessageData(View::body, reference, report); },
      [&] { view.queryMessageData(View::body, reference, report); },
      [&] { view.executeUserExitOnServer("lib", "exit", "in", data, "working"); },
  };
  for (const auto& call : calls) EXPECT_EQ(raised(call).id, View::invalidHandle);
}

// The two message levels differ in position, and only the outer one has a repeating level, so a
// swapped or dropped level would show.
TEST(CustomerViewTest, DataAccessConvertsThePartAndTheReference) {
  FakeProcessing fake;
  View view(fake.processing());
  View::FieldReference reference;
  View::MessageLevel outer, inner;
  outer.position = 2;
  outer.RSLevel.add(3);
  inner.position = 1;
  reference.messageLevel.add(outer);
  reference.messageLevel.add(inner);
  reference.name = "SW32A";
  reference.position = 4;
  reference.dataArea = 2;
  reference.subfield = "1";

  View::MessageReport report;
  HString data;
  view.readMessageData(View::relatedData, reference, data, report);
  EXPECT_EQ(data.std(), "read value");
  EXPECT_EQ(report.fieldPresent, 1);
  EXPECT_EQ(report.option.std(), "A");
  EXPECT_EQ(report.maximumDataAreas, 3);
  // The two levels arrive in order, and convert back to the same.
  ASSERT_EQ(fake.lastReference.messageLevel().numberOfElements(), 2u);
  // Positions in these sequences count from 1, so position 1 is the outer level and 2 the inner.
  EXPECT_EQ(fake.lastReference.messageLevel().elementAtPosition(1).position(), 2);
  EXPECT_EQ(fake.lastReference.messageLevel().elementAtPosition(1).RSLevel().elementAtPosition(1),
            3);
  EXPECT_EQ(fake.lastReference.messageLevel().elementAtPosition(2).position(), 1);
  // Goes back through the opposite conversion, so a field lost in either direction shows up as a
  // difference from the reference set above.
  View::FieldReference back = fake.lastReference.mapFieldReferenceToCustomer();
  ASSERT_EQ(back.messageLevel.numberOfElements(), 2u);
  EXPECT_EQ(back.messageLevel.elementAtPosition(1).position, 2);
  EXPECT_EQ(back.messageLevel.elementAtPosition(2).position, 1);
  EXPECT_EQ(back.name.std(), "SW32A");
  EXPECT_EQ(back.position, 4);
  EXPECT_EQ(back.dataArea, 2);
  EXPECT_EQ(back.subfield.std(), "1");

  view.writeMessageData(View::envelope, reference, "new value", report);
  EXPECT_EQ(fake.written, "new value");
  view.eraseMessageData(View::body, reference, report);
  // 7 is not a named part. The view does not refuse it: the call still reaches the processing
  // object, with an empty part name.
  view.queryMessageData(static_cast<View::MessagePart>(7), reference, report);
  // Code 2 is the envelope part without an envelope id; an unknown code is no part at all.
  EXPECT_EQ(fake.parts, (std::vector<std::string>{"KytMPRelData", "KytMPEnv", "KytMPBody", ""}));
}

TEST(CustomerViewTest, FailedAccessRaisesTheReasonCodeAndLeavesTheCallersValues) {
  FakeProcessing fake;
  fake.failWith = 1044;
  View view(fake.processing());
  View::FieldReference reference;
  View::MessageReport report;
  // A value that the fake never sets. If it is still 9 afterwards, the caller's report was not
  // replaced by a fresh one.
  report.lastDataArea = 9;
  HString data = "kept";
  const std::function<void()> calls[] = {
      [&] { view.readMessageData(View::body, reference, data, report); },
      [&] { view.writeMessageData(View::body, reference, "x", report); },
      [&] { view.eraseMessageData(View::body, reference, report); },
      [&] { view.queryMessageData(View::body, reference, report); },
  };
  // The fake sets fieldPresent to 1 before it fails, yet the caller must still see 0: the report
  // may be handed over only after a success. The raised id is the view's own reasonCode; the 1044
  // appears only in the text.
  for (const auto& call : calls) {
    Raised r = raised(call);
    EXPECT_EQ(r.id, View::reasonCode);
    EXPECT_EQ(r.text, "Message processing returned reason code 1044.");
    EXPECT_EQ(data.std(), "kept");
    EXPECT_EQ(report.fieldPresent, 0);
    EXPECT_EQ(report.lastDataArea, 9);
  }
}

// The two directions fall back differently: a name that is not known becomes the body, while a
// code that is not known becomes an empty name.
TEST(CustomerViewTest, PartNamesAndCodesCorrespond) {
  struct Case {
    const char* name;
    View::MessagePart code;
  } const cases[] = {
      {"KytMPBody", View::body},
      {"KytMPRelData", View::relatedData},
      {"KytMPEnv", View::envelope},
      {"KytMPEnvenvTelex", View::body}, // an envelope with its id reaches customers as the body
      {"", View::body},
      {"kytmpbody", View::body},
  };
  for (const Case& c : cases) EXPECT_EQ(customerMessagePart(c.name), c.code) << c.name;
  EXPECT_EQ(messagePartName(View::envelope).std(), "KytMPEnv");
  EXPECT_EQ(messagePartName(static_cast<View::MessagePart>(3)).std(), "");
}

// Two fakes work together here: fake_ from the base class gives the host's reply, and fake is the
// processing object that the view asks for its server and owning window.
class UserExitOnServerTest : public kytconn_test::AttachedServerTest {
protected:
  void SetUp() override {
    // The base class has to be set up first, because the next line takes the server from it.
    AttachedServerTest::SetUp();
    fake.server_ = server_.get();
  }
  FakeProcessing fake;
  FakeWindow window;
};

TEST_F(UserExitOnServerTest, DirectRunWithoutAnOwningWindow) {
  // The reply is a return code and a text; the quotes hold a text with a blank together and do not
  // reach the output. In the request the exit's name comes before the library, the reverse of the
  // order in the call.
  fake_.reply = "0 \"BANKBEBB Brussels\"";
  View view(fake.processing());
  HString output = "before";
  view.executeUserExitOnServer("kytcust", "ExpandBicCodes", "BANKBEBB", output, "Looking up");
  EXPECT_EQ(output.std(), "BANKBEBB Brussels");
  EXPECT_EQ(requests(),
            std::vector<std::string>{"EXECUTEUSEREXIT ExpandBicCodes kytcust BANKBEBB"});
  EXPECT_EQ(fake.windows, (std::vector<int>{0, 1}));

  // The host refuses: the output stays, the windows are enabled again.
  fake.windows.clear();
  // Any return code but 0 would do for a refusal here; what matters is that output still holds the
  // first run's text, so a value wrongly taken from the refusal would be noticed.
  fake_.reply = "4 \"Exit not found\"";
  Raised r = raised(
      [&] { view.executeUserExitOnServer("kytcust", "Missing", "x", output, "Looking up"); });
  EXPECT_EQ(r.id, View::userExitFailed);
  // Only the frame is checked: the fixed opening, a " | " between the parts of the server's error,
  // and the closing full stop.
  EXPECT_EQ(r.text.rfind("Execution of user exit on server returned: ", 0), 0u) << r.text;
  EXPECT_NE(r.text.find(" | "), std::string::npos) << r.text;
  EXPECT_EQ(r.text.back(), '.');
  EXPECT_EQ(output.std(), "BANKBEBB Brussels");
  EXPECT_EQ(fake.windows, (std::vector<int>{0, 1}));
}

TEST_F(UserExitOnServerTest, WindowedRunUnderTheActivityWindow) {
  fake_.reply = "0 EUR";
  // With an owning window set and open still false, the run has to go through showModally. The
  // default show executes the exit, so the host's reply arrives as in a direct run.
  fake.window_ = &window;
  View view(fake.processing());
  HString output;
  view.executeUserExitOnServer("kytcust", "AccessCurrencyCodes", "", output, "Fetching currencies");
  EXPECT_EQ(output.std(), "EUR");
  EXPECT_EQ(window.shownWith, std::vector<std::string>{"Fetching currencies"});
  EXPECT_EQ(fake.windows, (std::vector<int>{0, 1}));

  // The window reports the failure of the request.
  fake.windows.clear();
  // This window returns a failure text without executing the exit. The output must therefore keep
  // "EUR" from the run before, and the text must appear in the raised message.
  window.show = [](KytAPIUserExit&) { return HString("the host did not answer"); };
  Raised r = raised(
      [&] { view.executeUserExitOnServer("kytcust", "AccessCurrencyCodes", "", output, "again"); });
  EXPECT_EQ(r.id, View::userExitFailed);
  EXPECT_EQ(r.text, "Execution of user exit on server returned: the host did not answer.");
  EXPECT_EQ(output.std(), "EUR");
  EXPECT_EQ(fake.windows, (std::vector<int>{0, 1}));

  // The window itself fails: that failure passes unchanged, and the windows are enabled again.
  fake.windows.clear();
  // The return type has to be written out: a body that only throws would be deduced as void, which
  // does not fit the function type of show.
  window.show = [](KytAPIUserExit&) -> HString { throw std::runtime_error("no display"); };
  // The helper raised() catches HException only, so this standard exception is checked directly.
  EXPECT_THROW(view.executeUserExitOnServer("kytcust", "AccessCurrencyCodes", "", output, "again"),
               std::runtime_error);
  EXPECT_EQ(fake.windows, (std::vector<int>{0, 1}));
}

TEST_F(UserExitOnServerTest, OpenActivityWindowMeansTheDirectRun) {
  fake_.reply = "0 done";
  fake.window_ = &window;
  // The same owning window as in the windowed run, but with an activity window already open. No
  // second one may be shown, so shownWith stays empty while the reply still arrives and the
  // message windows are still disabled and enabled.
  window.open = true;
  View view(fake.processing());
  HString output;
  view.executeUserExitOnServer("kytcust", "CheckAuthenticationInfo", "A B", output, "Checking");
  EXPECT_EQ(output.std(), "done");
  EXPECT_TRUE(window.shownWith.empty());
  EXPECT_EQ(fake.windows, (std::vector<int>{0, 1}));
}

} // namespace
