// The controller's attributes: initial values and event rules as one table, the window setters,
// the checking-error lists, the change marks, init and term.
#include "ControllerFixture.h"

#include <kytcore/KytAPITrace.h>
#include <kytdata/DMessageView.h>
#include <kytscreen/DScreenMessageRoot.h>
#include <kytprim/KytAPIMPMessageError.h>

#include <testkit/GroupTraceRecorder.h>
#include <testkit/RecordingObserver.h>

#include <algorithm>

using kytedit_test::ControllerTest;
using kytedit_test::Log;
using kytedit_test::RecordingController;
using C = KytMWMessageProcessingController;

namespace {

// Ids are compared by their text: the id is turned into a string before the search, so two
// pointers with the same characters match. The cast turns the signed count of std::count into the
// int that the tables use.
int count(const testkit::RecordingObserver& observer, HNotificationId id) {
  return static_cast<int>(std::count(observer.ids.begin(), observer.ids.end(), std::string(id)));
}

// The events of a flag for the steps 1, 1, 0, 0, 1.
struct FlagCase {
  // Names the row in the failure trace and also supplies the attribute part of the id text that
  // the test expects.
  const char* name;
  bool (C::*is)() const;
  C& (C::*enable)(int);
  HNotificationId id;
  bool initial;
  // One number per step. The loop indexes this vector without a bounds check, so a row must give
  // exactly as many values as there are steps.
  std::vector<int> raised;
};

// The attribute name is given twice because token pasting cannot change the case of a letter. For
// textViewClosed and TextViewClosed the row takes isTextViewClosed, enableTextViewClosed and
// textViewClosedId. The numbers after the initial value become the raised vector.
#define FLAG(name, Name, initial, ...) \
  FlagCase{#name, &C::is##Name, &C::enable##Name, C::name##Id, initial, {__VA_ARGS__}}

TEST(ControllerAttributesTest, FlagsStartAtTheirValuesAndRaiseByTheirRule) {
  // Three rules show in the rows. With 1, 0, 1, 0, 1 a flag raises on each change; the rows that
  // start true have 0 at the first step because setting 1 changes nothing there. With 1, 0, 0, 0,
  // 1 it raises when it goes from off to on, not when it goes off. With 1, 1, 0, 0, 1, as for
  // messageViewedSuccessfully, setting 1 raises even when the flag is already on, and setting 0
  // raises nothing.
  const FlagCase cases[] = {
      FLAG(bodyOnlyFieldsWithData, BodyOnlyFieldsWithData, false, 1, 0, 1, 0, 1),
      FLAG(zantoRelatedDataOnlyFieldsWithData, ZantoRelatedDataOnlyFieldsWithData, false, 1, 0, 1, 0, 1),
      FLAG(envelopesOnlyFieldsWithData, EnvelopesOnlyFieldsWithData, false, 1, 0, 1, 0, 1),
      FLAG(bodyExpanded, BodyExpanded, true, 0, 0, 1, 0, 1),
      FLAG(zantoRelatedDataExpanded, ZantoRelatedDataExpanded, true, 0, 0, 1, 0, 1),
      FLAG(envelopesExpanded, EnvelopesExpanded, true, 0, 0, 1, 0, 1),
      FLAG(messagePrinted, MessagePrinted, false, 1, 0, 0, 0, 1),
      FLAG(messageToPrint, MessageToPrint, false, 1, 0, 0, 0, 1),
      FLAG(checkingErrorsBody, CheckingErrorsBody, false, 1, 0, 0, 0, 1),
      FLAG(checkingErrorsEnvelopes, CheckingErrorsEnvelopes, false, 1, 0, 0, 0, 1),
      FLAG(selectMessageTypeClosed, SelectMessageTypeClosed, false, 1, 0, 0, 0, 1),
      FLAG(formattedViewClosed, FormattedViewClosed, false, 1, 0, 0, 0, 1),
      FLAG(textViewClosed, TextViewClosed, false, 1, 0, 0, 0, 1),
      FLAG(zantoDataViewClosed, ZantoDataViewClosed, false, 1, 0, 0, 0, 1),
      FLAG(envelopeViewClosed, EnvelopeViewClosed, false, 1, 0, 0, 0, 1),
      FLAG(openSelectMessageType, OpenSelectMessageType, false, 1, 0, 0, 0, 1),
      FLAG(openFormattedView, OpenFormattedView, false, 1, 0, 0, 0, 1),
      FLAG(openTextView, OpenTextView, false, 1, 0, 0, 0, 1),
      FLAG(openZantoDataView, OpenZantoDataView, false, 1, 0, 0, 0, 1),
      FLAG(openEnvelopeView, OpenEnvelopeView, false, 1, 0, 0, 0, 1),
      FLAG(messageBodyViewClosing, MessageBodyViewClosing, false, 1, 0, 1, 0, 1),
      FLAG(automaticPopupOfCommentAfterReject, AutomaticPopupOfCommentAfterReject, false, 1, 0, 1, 0, 1),
      FLAG(envelopeActionsEnabled, EnvelopeActionsEnabled, true, 0, 0, 1, 0, 1),
      FLAG(messageTypeSelected, MessageTypeSelected, false, 1, 0, 0, 0, 1),
      FLAG(messageViewedSuccessfully, MessageViewedSuccessfully, false, 1, 1, 0, 0, 1),
  };
  // The order repeats both values and passes through both changes, which tells the three rules
  // apart: step 1 is an equal set to 1, step 2 a fall, step 3 an equal set to 0 and step 4 a new
  // rise.
  const int steps[] = {1, 1, 0, 0, 1};
  for (const FlagCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new controller per row keeps the flags and events of one row out of the next and lets the
    // initial value be read before the first step.
    C controller;
    controller.enableNotification();
    testkit::RecordingObserver observer;
    controller.addObserver(observer);
    EXPECT_EQ((controller.*c.is)(), c.initial);
    for (std::size_t i = 0; i < std::size(steps); ++i) {
      // Cleared before each step, so the counts below belong to this step and not to the sum so
      // far.
      observer.clear();
      (controller.*c.enable)(steps[i]);
      EXPECT_EQ((controller.*c.is)(), steps[i] != 0);
      EXPECT_EQ(count(observer, c.id), c.raised[i]) << "step " << i;
      // The total must equal the count of the flag's own id, so a setter that also raised some
      // other event would fail here.
      EXPECT_EQ(observer.ids.size(), static_cast<std::size_t>(c.raised[i]));
    }
    // The id text is the class name, two colons and the attribute name. Renaming a flag without
    // its id text breaks this line.
    EXPECT_STREQ(c.id, ("KytMWMessageProcessingController::" + std::string(c.name)).c_str());
  }
}

TEST(ControllerAttributesTest, ValuesStartEmptyAndRaiseOnChangeOrAlways) {
  C controller;
  controller.enableNotification();
  testkit::RecordingObserver observer;
  controller.addObserver(observer);
  EXPECT_EQ(controller.titleObjectText(), HString());
  EXPECT_EQ(controller.owningWindow(), nullptr);
  EXPECT_EQ(controller.queueRelatedData(), nullptr);
  EXPECT_EQ(controller.message(), nullptr);
  EXPECT_EQ(controller.requestType(), KytMAPI::RequestDisplay);
  EXPECT_EQ(controller.messageProcessed(), C::NoAction);
  EXPECT_EQ(controller.userAction(), C::NoAction);
  EXPECT_EQ(controller.currentView(), C::NoView);
  EXPECT_EQ(controller.messageProcessingFont(), HFont());
  // The address attribute is the controller itself, so it is set from the start and needs no
  // setter call.
  EXPECT_EQ(controller.mpcAddress(), &controller);
  EXPECT_EQ(controller.printFunctionId(), HString("Default"));
  EXPECT_EQ(controller.printText(), HString("Default timestamp"));
  EXPECT_EQ(controller.printNumber(), 0u);
  EXPECT_EQ(controller.checkingErrorBodyMessageList(), nullptr);
  EXPECT_TRUE(controller.envelopeMenuList().isEmpty());

  // The closures capture the one controller of this test by reference, so a value set by one row
  // is still there when the later rows run.
  const struct {
    const char* name;
    std::function<void()> set;
    HNotificationId id;
    // A 1 means the second, equal set stays silent; a 2 means both sets raise. A row with 1 must
    // set a value unlike the current one: RequestEdit differs from the initial RequestDisplay, so
    // the first set raises. The message row sets nullptr over nullptr and still expects 2, which
    // shows that its setter does not compare.
    int raisedTwice; // events of two equal sets
  } cases[] = {
      {"titleObjectText", [&] { controller.setTitleObjectText("103"); }, C::titleObjectTextId, 1},
      {"titleViewText", [&] { controller.setTitleViewText("Body"); }, C::titleViewTextId, 1},
      {"environment", [&] { controller.setEnvironment("PROD"); }, C::environmentId, 1},
      {"templateInfo", [&] { controller.setTemplateInfo("T1"); }, C::templateInfoId, 1},
      {"formattingErrorMessage", [&] { controller.setFormattingErrorMessage("bad"); }, C::formattingErrorMessageId, 1},
      {"requestType", [&] { controller.setRequestType(KytMAPI::RequestEdit); }, C::requestTypeId, 1},
      {"messageProcessingFont", [&] { controller.setMessageProcessingFont(HFont()); }, C::messageProcessingFontId, 2},
      {"message", [&] { controller.setMessage(nullptr); }, C::messageId, 2},
      {"messageProcessed", [&] { controller.setMessageProcessed(C::Save); }, C::messageProcessedId, 2},
      {"currentView", [&] { controller.setCurrentView(C::TextView); }, C::currentViewId, 1},
      {"checkingErrorBodyMessageList", [&] { controller.setCheckingErrorBodyMessageList(nullptr); },
       C::checkingErrorBodyMessageListId, 2},
      {"envelopeMenuList", [&] { controller.setEnvelopeMenuList(KytMWEnvelopeMenuList()); }, C::envelopeMenuListId, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    observer.clear();
    c.set();
    c.set();
    // Unlike the flag test, this counts the row's own id and leaves other events of the same
    // setter unchecked.
    EXPECT_EQ(count(observer, c.id), c.raisedTwice);
  }
}

TEST(ControllerAttributesTest, TheViewsAreMadeByTheFormattedScreenMaker) {
  C controller;
  EXPECT_EQ(controller.screenMessageMaker().setFont, &setScreenFont);
  EXPECT_EQ(controller.screenMessageMaker().make, rootScreenMaker().make);
  // Without this line the comparison above would also pass if both function pointers were null.
  EXPECT_NE(controller.screenMessageMaker().make, nullptr);
}

TEST(ControllerAttributesTest, PrintInformationIsStoredWithoutAnEvent) {
  C controller;
  controller.enableNotification();
  testkit::RecordingObserver observer;
  controller.addObserver(observer);
  // One call stores the three print values together. The observer is already attached at this
  // point, so the empty id list below shows that the call raises nothing.
  controller.setPrintInformation("FUNC1", "2026-12-27", 7);
  EXPECT_EQ(controller.printFunctionId(), HString("FUNC1"));
  EXPECT_EQ(controller.printText(), HString("2026-12-27"));
  EXPECT_EQ(controller.printNumber(), 7u);
  EXPECT_TRUE(observer.ids.empty());
}

TEST_F(ControllerTest, TheBodyWindowSettersRegisterTheBodyPartUnlessTheOtherViewHoldsIt) {
  auto controller = started();
  testkit::RecordingObserver observer;
  controller->addObserver(observer);
  // The first constructor argument is the number that later appears in the register entries of the
  // log, which is how the test tells the windows apart.
  KytMWFormattedViewWindow body(10600, HWindowSystem::desktopWindow(), nullptr);
  kytedit_test::RecordingTextView text(log, 11200, HWindowSystem::desktopWindow(), nullptr);
  // Drops whatever the start and the window constructors logged, so that the comparison below sees
  // the setters alone.
  log.clear();

  controller->setFormattedViewAvailable(&body);
  // Setting the same window again must neither register nor raise. The log therefore holds one
  // entry for 10600, and the event count below is 1.
  controller->setFormattedViewAvailable(&body);
  controller->setTextViewAvailable(&text);
  EXPECT_EQ(log, (Log{"register KytMPBody 10600", "register KytMPBody 11200"}));
  EXPECT_EQ(count(observer, C::formattedViewAvailableId), 1);

  log.clear();
  observer.clear();
  // The text view was registered last and now holds the body part. Registering 0 here would take
  // the part away from a window that is still open, so the setter just forgets its pointer,
  // without an event.
  controller->setFormattedViewAvailable(nullptr);
  EXPECT_EQ(controller->formattedViewAvailable(), nullptr);
  EXPECT_TRUE(log.empty()) << "the text view keeps the body part";
  EXPECT_TRUE(observer.ids.empty());

  // No view is left for the body part now, so it is registered with 0, and this time the event is
  // raised.
  controller->setTextViewAvailable(nullptr);
  EXPECT_EQ(log, (Log{"register KytMPBody 0"}));
  EXPECT_EQ(count(observer, C::textViewAvailableId), 1);

  // The related data and the envelopes register on every change.
  KytMWZantoDataViewWindow data(11500, HWindowSystem::desktopWindow(), nullptr);
  KytMWEnvelopeViewWindow envelopes(11800, HWindowSystem::desktopWindow(), nullptr);
  log.clear();
  controller->setZantoDataViewAvailable(&data);
  controller->setEnvelopeViewAvailable(&envelopes);
  // An equal set is no change, so the log below has one entry for 11800 and not two.
  controller->setEnvelopeViewAvailable(&envelopes);
  EXPECT_EQ(log, (Log{"register KytMPRelData 11500", "register KytMPEnv 11800"}));
  // A new view gives the host-data and envelope windows the owning window again.
  controller->setCurrentView(C::FormattedView);
  EXPECT_EQ(data.owner(), &owner);
  EXPECT_EQ(envelopes.owner(), &owner);
  // The controller is declared before these windows and so is destroyed after them. Its term
  // deletes the windows it still holds, and these are stack objects, so they must be withdrawn
  // before the test ends. The body and text windows were withdrawn above.
  controller->setZantoDataViewAvailable(nullptr);
  controller->setEnvelopeViewAvailable(nullptr);
}

TEST(ControllerAttributesTest, ReplacedCheckingErrorListsAreFreed) {
  // The sanitizer build sees a list that is not freed, or freed twice.
  C controller;
  // The setter takes ownership of the list. The second call must free the first list, and the
  // second list is left for the controller to free when it is destroyed.
  controller.setCheckingErrorEnvelopesMessageList(new KytAPIMPMessageErrorList());
  controller.setCheckingErrorEnvelopesMessageList(new KytAPIMPMessageErrorList());
  // The two lists are kept apart: replacing the envelope list leaves the body list unset.
  EXPECT_EQ(controller.checkingErrorBodyMessageList(), nullptr);
  auto* body = new KytAPIMPMessageErrorList();
  controller.setCheckingErrorBodyMessageList(body);
  // Setting the list that is already held must not free it, or the controller would keep a pointer
  // to freed memory.
  controller.setCheckingErrorBodyMessageList(body);
  EXPECT_EQ(controller.checkingErrorBodyMessageList(), body);
  // This frees the list that body points to, so body must not be used after this line.
  controller.setCheckingErrorBodyMessageList(new KytAPIMPMessageErrorList());
}

TEST(ControllerAttributesTest, ChangeMarks) {
  // A step holds the arguments of one enableMessageChanged call.
  struct Step {
    const char* part;
    // A changed value of 1 sets the mark and other values clear it, as the row with 2 shows. The
    // extra value sets or clears a further mark that keeps the message changed by itself.
    int changed, extra;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    // The four results expected after the last step; the states in between are not checked.
    int body, relatedData, envelopes, message;
  };
  // Clearing a part drops the message mark only if no other part and no extra mark remains. After
  // body 1 with extra 1, clearing the body with extra 0 leaves body 0 and message 1, while
  // clearing it with extra 1 leaves both 0. An empty part name addresses the three parts at once,
  // and the extra mark again goes only when extra is 1.
  const Case cases[] = {
      {"body marked", {{"KytMPBody", 1, 0}}, 1, 0, 0, 1},
      {"related data marked", {{"KytMPRelData", 1, 0}}, 0, 1, 0, 1},
      {"envelopes marked", {{"KytMPEnv", 1, 0}}, 0, 0, 1, 1},
      {"other part marks only the message", {{"KytMPOther", 1, 0}}, 0, 0, 0, 1},
      {"body cleared, envelopes still marked",
       {{"KytMPBody", 1, 0}, {"KytMPEnv", 1, 0}, {"KytMPBody", 0, 0}}, 0, 0, 1, 1},
      {"last part cleared clears the message", {{"KytMPBody", 1, 0}, {"KytMPBody", 0, 0}}, 0, 0, 0, 0},
      {"extra mark keeps the message changed", {{"KytMPBody", 1, 1}, {"KytMPBody", 0, 0}}, 0, 0, 0, 1},
      {"extra mark cleared with extra", {{"KytMPBody", 1, 1}, {"KytMPBody", 0, 1}}, 0, 0, 0, 0},
      {"empty part clears all",
       {{"KytMPBody", 1, 1}, {"KytMPRelData", 1, 0}, {"KytMPEnv", 1, 0}, {"", 0, 1}}, 0, 0, 0, 0},
      {"empty part without extra keeps the extra mark", {{"KytMPEnv", 1, 1}, {"", 0, 0}}, 0, 0, 0, 1},
      {"changed other than 1 clears", {{"KytMPBody", 1, 0}, {"KytMPBody", 2, 0}}, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    C controller;
    controller.enableNotification();
    testkit::RecordingObserver observer;
    controller.addObserver(observer);
    for (const Step& s : c.steps) controller.enableMessageChanged(s.part, s.changed, s.extra);
    EXPECT_EQ(controller.isMessageBodyChanged(), c.body);
    EXPECT_EQ(controller.isZantoRelatedDataChanged(), c.relatedData);
    EXPECT_EQ(controller.isEnvelopesChanged(), c.envelopes);
    EXPECT_EQ(controller.isMessageChanged(), c.message);
    // The marks change silently, so an observer has to ask for them.
    EXPECT_TRUE(observer.ids.empty());
  }
}

TEST(ControllerAttributesTest, InitAndTermAreTracedWithTheInstanceNumber) {
  // The recorder must exist before the first controller, or the created traces would be missed.
  testkit::GroupTraceRecorder traces(KytAPITrace::MPObject);
  unsigned long first = 0, second = 0;
  {
    // The inner block ends the life of both controllers before the traces are read. Locals are
    // destroyed in reverse order, so the trace of the second one comes first.
    C one;
    C two;
    first = one.instanceNumber();
    second = two.instanceNumber();
  }
  EXPECT_EQ(second, first + 1);
  // Both controllers are gone here and the counter still equals the last number given, so
  // destruction does not lower it.
  EXPECT_EQ(C::classCounter(), second);
  const auto& texts = traces.texts();
  // An assertion that stops the test, because the lines below index the four texts.
  ASSERT_EQ(texts.size(), 4u);
  // The number is read from the controller and not written as a literal, since it depends on how
  // many controllers were made earlier in the same process.
  const std::string one = "KytMWMessageProcessingController #" + std::to_string(first);
  const std::string two = "KytMWMessageProcessingController #" + std::to_string(second);
  EXPECT_NE(texts[0].find("created: " + one), std::string::npos) << texts[0];
  EXPECT_NE(texts[1].find("created: " + two), std::string::npos) << texts[1];
  EXPECT_NE(texts[2].find("destroyed: " + two), std::string::npos) << texts[2];
  EXPECT_NE(texts[3].find("destroyed: " + one), std::string::npos) << texts[3];
}

TEST_F(ControllerTest, TermDeletesTheWindowsListsAndItemsThatArePresent) {
  auto controller = started();
  controller->enableOpenFormattedView(1);
  controller->enableOpenTextView(1);
  controller->enableOpenZantoDataView(1);
  controller->enableOpenEnvelopeView(1);
  // The addresses are taken before term, because term sets the attributes to null. Afterwards they
  // are passed to isValid and not dereferenced. The text view is not a window of this type itself,
  // so its frame stands in the array.
  const HWindow* windows[] = {controller->formattedViewAvailable(), &controller->textViewAvailable()->frame(),
                              controller->zantoDataViewAvailable(), controller->envelopeViewAvailable()};
  for (const HWindow* window : windows) EXPECT_TRUE(HWindow::isValid(window));
  controller->setCheckingErrorBodyMessageList(new KytAPIMPMessageErrorList());
  controller->setCheckingErrorEnvelopesMessageList(new KytAPIMPMessageErrorList());
  KytMWEnvelopeMenuList menu;
  // The items are made with new and not deleted in this test; term has to delete them, along with
  // the page item below.
  menu.add(new KytMWEnvelopeMenuItem("E1"));
  menu.add(new KytMWEnvelopeMenuItem("E2"));
  controller->setEnvelopeMenuList(menu);
  KytMWEnvelopePageList pages;
  pages.add(new KytMWEnvelopePageItem("E1"));
  controller->setEnvelopePageList(pages);
  log.clear();
  controller->term();
  for (const HWindow* window : windows) EXPECT_FALSE(HWindow::isValid(window));
  // Of the four windows the text view is the one that logs its deletion, so one entry is expected;
  // the validity checks above cover the others.
  EXPECT_EQ(log, (Log{"delete 11200"}));
  EXPECT_EQ(controller->formattedViewAvailable(), nullptr);
  EXPECT_EQ(controller->textViewAvailable(), nullptr);
  EXPECT_EQ(controller->checkingErrorBodyMessageList(), nullptr);
  EXPECT_TRUE(controller->envelopeMenuList().isEmpty());
  EXPECT_TRUE(controller->envelopePageList().isEmpty());
  // The destructor's term finds nothing left to delete.
}

} // namespace
