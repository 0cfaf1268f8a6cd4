// The start of the editor: the environment of the server's type, and the request operations
// with their titles, keys, request kinds, display options and first window.
#include "EditorWorkFixture.h"

#include <kytconn/KytAPIServer.h>
#include <kytconn/KytAPIUser.h>
#include <kytcore/KytAPIFunctionListEntry.h>
#include <kytcore/KytAPIKeyField.h>
#include <haldenui/HResourceId.h>

using namespace kytedit_test;

namespace {

using C = KytMWMessageProcessingController;

class TypedServer : public KytAPIServer {
public:
  explicit TypedServer(char type) : KytAPIServer("", ""), type_(type) {}
  char type() override { return type_; }

private:
  char type_;
};

// A user whose function list is at hand without a host request.
class ListedUser : public KytAPIUser {
public:
  ListedUser(KytAPIServer* server, const KytAPIListOfFunctionEntries& functions)
      : KytAPIUser(server), functions_(functions) {}
  const KytAPIListOfFunctionEntries& functions() override { return functions_; }

private:
  KytAPIListOfFunctionEntries functions_;
};

class ControllerStartTest : public EditorWorkTest {};

TEST_F(ControllerStartTest, TheServerTypeChoosesTheEnvironment) {
  const struct {
    char type;
    const char* environment; // null: refused
  } cases[] = {{'C', "KytMsgQel"}, {'I', "KytMsgQel"}, {'V', "KytMsgQel"}, {'A', "KytMsgDask"},
               {'N', "KytMsgUlve"}, {'2', "KytMsgPomo"}, {'X', nullptr}};
  KytAPIMPUserExitAnchorList anchors;
  for (const auto& k : cases) {
    SCOPED_TRACE(k.type);
    C c;
    TypedServer server(k.type);
    KytAPIUser user(&server);
    if (k.environment) {
      c.createMessageProcessingAPI(rulesStorage(), &server, &user, &anchors);
      EXPECT_EQ(c.environment().std(), k.environment);
      EXPECT_NE(c.messageProcessingAPI(), nullptr);
    } else {
      try {
        c.createMessageProcessingAPI(rulesStorage(), &server, &user, &anchors);
        ADD_FAILURE() << "an unknown server type is refused";
      } catch (const HException& failure) {
        EXPECT_NE(std::string(failure.text(0)).find("(place 8)"), std::string::npos) << failure.text(0);
      }
      EXPECT_EQ(c.messageProcessingAPI(), nullptr);
    }
  }
}

// The processing object the editor makes locks and unlocks its real part windows.
TEST_F(ControllerStartTest, ItsProcessingObjectDisablesThePartWindowsWhileLocked) {
  KytAPIMPUserExitAnchorList anchors;
  TypedServer server('C');
  KytAPIUser user(&server);
  C c;
  c.createMessageProcessingAPI(rulesStorage(), &server, &user, &anchors);
  KytAPIMessageProcessing* processing = c.messageProcessingAPI();
  ASSERT_NE(processing, nullptr);
  HFrameWindow frame(100, HWindowSystem::desktopWindow(), nullptr, HRectangle(HPoint(0, 0), HSize(200, 100)));
  frame.setDestroyOnClose(false);
  processing->setMessagePartWindow("KytMPBody", &frame);
  processing->lockMessageWindows(1);
  EXPECT_FALSE(frame.isEnabled());
  processing->enableMessageWindows(1);
  EXPECT_FALSE(frame.isEnabled());
  processing->lockMessageWindows(0);
  EXPECT_TRUE(frame.isEnabled());
  processing->setMessagePartWindow("KytMPBody", nullptr);
}

TEST_F(ControllerStartTest, EachRequestOperationNamesItsKindAndOpensTheBody) {
  const struct {
    const char* name;
    void (C::*operation)();
    unsigned long title;
    const char* key;
    KytMAPI::RequestType type;
    bool environment;
    bool envelopesOnlyWithData;
  } cases[] = {
      {"display", &C::displayMessage, 14804, "KytMQDisplay", KytMAPI::RequestDisplay, true, true},
      {"edit", &C::editMessage, 14805, "KytMQEdit", KytMAPI::RequestEdit, true, false},
      {"retype", &C::retypeMessage, 14806, "KytMQRetype", KytMAPI::RequestRetype, true, true},
      {"authorize", &C::authorizeMessage, 14807, "KytMQAuthorize", KytMAPI::RequestAuthorize, false, true},
      {"dispatch", &C::dispatchMessage, 14867, "KytMQDispatch", KytMAPI::RequestDispatch, true, false},
      {"display template", &C::displayTemplate, 14837, "KytMQDisplay", KytMAPI::RequestDisplay, true, true},
      {"edit template", &C::editTemplate, 14836, "KytMQEdit", KytMAPI::RequestEdit, true, false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    queue = HSet<HString>();
    profile.enableDisplayCollapsedMsgEdit(1);
    C& c = open(body103);
    c.setEnvironment("KytMsgUlve");
    events.clear();
    (c.*k.operation)();
    EXPECT_EQ(c.titleViewText(), HResourceId(k.title, "kytresus").string());
    EXPECT_TRUE(queue.contains(k.key));
    EXPECT_EQ(queue.contains("KytMsgUlve"), k.environment);
    EXPECT_EQ(c.requestType(), k.type);
    EXPECT_EQ(c.isEnvelopesOnlyFieldsWithData(), k.envelopesOnlyWithData);
    EXPECT_EQ(c.isBodyExpanded(), k.operation != static_cast<void (C::*)()>(&C::editMessage));
    EXPECT_TRUE(raised(C::openFormattedViewId));
    ASSERT_NE(c.formattedViewAvailable(), nullptr);

    // A second request while the body window is open changes nothing.
    const HString title = c.titleViewText();
    try {
      c.createMessage();
      ADD_FAILURE() << "a second request is refused";
    } catch (const HException& failure) {
      EXPECT_NE(std::string(failure.text(0)).find("(place 3)"), std::string::npos) << failure.text(0);
    }
    EXPECT_EQ(c.titleViewText(), title);
    EXPECT_FALSE(queue.contains("KytMQCreate"));
  }
}

TEST_F(ControllerStartTest, OnlyTheCompletionEntryOfThePrintFunctionMakesEditAComplete) {
  const struct {
    const char* id;
    const char* info1;
    KytMAPI::RequestType type;
  } cases[] = {{"COMPLETE", "Message Completion", KytMAPI::RequestComplete},
               {"COMPLETE", "Message Creation", KytMAPI::RequestEdit},
               {"OTHER", "Message Completion", KytMAPI::RequestEdit}};
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(k.id) + " " + k.info1);
    C& c = open(body103);
    c.setPrintInformation("COMPLETE", "", 0);
    KytAPIServer server("", "");
    KytAPIListOfFunctionEntries functions;
    functions.addOrReplace(KytAPIFunctionListEntry(k.id, 0, k.info1, "", KytAPIItemList(), KytAPIListOfKeyFields(),
                                                   KytAPIItemList()));
    ListedUser user(&server, functions);
    c.editMessage(&user);
    EXPECT_EQ(c.requestType(), k.type);
  }
}

} // namespace
