// A new message from the selection dialog's choice: made from a message type (the telex
// envelope for the general telex category, refusals and failures resetting the dialog), or
// taken from a template (in place of the desktop's message, the user's origin as sender); the
// road from createMessage through the dialog to the first window, a start whose mapping fails
// opening the text view, and the places the controller names when something escapes it.
#include "EditorWorkFixture.h"

#include <kytconn/KytAPIServer.h>
#include <kytconn/KytAPIUser.h>
#include <kytcore/KytAPIException.h>
#include <kytprim/KytAPIFieldReference.h>
#include <kytsvc/KytCMessageBox.h>

#include <loomkit/HObserver.h>

#include <stdexcept>

using namespace kytedit_test;

namespace {

using C = KytMWMessageProcessingController;

// A processing object that records what it is asked to create and write, makes every new
// message a 103 of the tables, and can fail on creation.
class CreatingProcessing : public KytAPIMessageProcessing {
public:
  using KytAPIMessageProcessing::KytAPIMessageProcessing;
  // The request is recorded first, so an attempt that then throws or is refused is on record too.
  // A throw takes precedence over a refusal.
  int createMessage(const HString& category, const HString& type, const HString& version, const HString& release,
                    HString& error, const HString& related, HFrameWindow* window) override {
    // An empty argument leaves two slashes side by side: category SWIFTC1, type 103, version V1
    // and no release give "SWIFTC1/103/V1//" followed by the related data.
    created.push_back(category.std() + "/" + type.std() + "/" + version.std() + "/" + release.std() + "/" +
                      related.std());
    if (throws)
      throw std::runtime_error("lost");
    // A refusal is a return of 0 with the reason in error; the controller shows that reason to the
    // user.
    if (!refusal.isEmpty()) {
      error = refusal;
      return 0;
    }
    // Whatever type was asked for, a 103 is made, so rows with other categories still get a body
    // that the tables can format. The related data are recorded but not passed on.
    return KytAPIMessageProcessing::createMessage("SWIFTC1", "103", "", "", error, "", window);
  }
  // The write is recorded as one line and then really carried out. An entry reads part, field,
  // position.dataArea.subfield, option and value, as in "KytMPBody SWBH 1.1.3 opt 0 = SAMPBEBB".
  int writeMessageData(int& status, const HString& part, KytAPIFieldReference& reference,
                       KytAPIMessageManipulationReport& report, const HString& value) override {
    written.push_back(part.std() + " " + reference.name().std() + " " + std::to_string(reference.position()) + "." +
                      std::to_string(reference.dataArea()) + "." + reference.subfield().std() + " opt " +
                      std::to_string(reference.option()) + " = " + value.std());
    return KytAPIMessageProcessing::writeMessageData(status, part, reference, report, value);
  }

  std::vector<std::string> created, written;
  // Empty means that creation is not refused.
  HString refusal;
  bool throws = false;
};

class OriginUser : public KytAPIUser {
public:
  OriginUser(KytAPIServer* server, const char* origin) : KytAPIUser(server), origin_(origin) {}
  const HString& origin() override { return origin_; }

private:
  // Kept as a member because origin() returns a reference, which has to stay valid after the call.
  HString origin_;
};

// A template whose reply is in: its message, or the failure that taking it in gives.
class ReadTemplate : public KytAPITemplate {
public:
  // The message is kept here besides being given to the base class, so message() returns it
  // without any reply having come in.
  explicit ReadTemplate(const KytAPIMessage& message) : KytAPITemplate(nullptr, message), message_(message) {}
  // Stands for taking in the reply. fails is read when the controller calls this, so a test can
  // set it after construction.
  int done() override {
    if (fails)
      throw KytAPITemplateError("The template is gone.", KytAPITemplateError::RetrRCErr, HException::recoverable, 8,
                                "gone");
    return 1;
  }
  const KytAPIMessage& message() override { return message_; }
  bool fails = false;

private:
  KytAPIMessage message_;
};

// Throws when the controller raises the event.
class ThrowingObserver : public HObserver {
public:
  explicit ThrowingObserver(HNotificationId id) : id_(id) {}
  HObserver& dispatchNotificationEvent(const HNotificationEvent& event) override {
    // Other events pass, so the controller gets as far as the one event that is meant to fail.
    if (event.notificationId() == id_)
      throw std::runtime_error("observer failed");
    return *this;
  }

private:
  HNotificationId id_;
};

// The closing bracket is part of the search, so place 2 is not found in "(place 21)".
bool hasPlace(const HException& failure, int place) {
  return std::string(failure.text(0)).find("(place " + std::to_string(place) + ")") != std::string::npos;
}

class ControllerCreateTest : public EditorWorkTest {
protected:
  // The controller of a create request with the selection dialog open over it.
  WorkingController& creating(const char* origin = "SAMPBEBBXXX") {
    // Held in a local until open() has returned. On a second call the previous processing object
    // still points to the old user, which must not be destroyed before the controller has been set
    // up anew.
    auto user = std::make_unique<OriginUser>(&server_, origin);
    // Only its address is used, as a server pointer that is not null. No server object lies behind
    // it, so nothing may be called through it.
    static int stands;
    processing_ = new CreatingProcessing(rulesStorage(), reinterpret_cast<KytAPIServer*>(&stands), user.get(),
                                         &anchors(), services);
    WorkingController& c = open(body103, related0, {}, nullptr, processing_);
    user_ = std::move(user);
    // The controller deletes its selection dialog.
    dialog_ = new RecordingSelectionDialog(log, 10300, HWindowSystem::desktopWindow(), nullptr);
    c.setSelectMessageTypeAvailable(dialog_);
    // Drops the dialog's own "create" entry and the events of opening, so the tests see only what
    // creation itself causes.
    log.clear();
    events.clear();
    return c;
  }
  // Compares whole entries, so "enableUserActionProcessing 0" does not match the same call with 1.
  bool logged(const std::string& entry) const { return std::find(log.begin(), log.end(), entry) != log.end(); }

  // Declared before user_, which keeps a pointer to it, and so destroyed after it.
  KytAPIServer server_{"", ""};
  std::unique_ptr<OriginUser> user_;
  // Both pointers belong to the latest creating() call, which replaces them; neither is deleted by
  // the fixture's own code.
  CreatingProcessing* processing_ = nullptr;
  RecordingSelectionDialog* dialog_ = nullptr;
};

// The four rows cross two applications with two categories. Only GENERAL together with TELEX gets
// the envelope; either one alone does not.
TEST_F(ControllerCreateTest, AChosenTypeBecomesTheNewMessageAndTheGeneralTelexGetsItsEnvelope) {
  const struct {
    const char* application;
    const char* category;
    bool telex;
  } cases[] = {{"SWIFTFIN", "SWIFTC1", false},
               {"GENERAL", "TELEX", true},
               {"GENERAL", "SWIFTC1", false},
               {"SWIFTFIN", "TELEX", false}};
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(k.application) + "/" + k.category);
    WorkingController& c = creating();
    c.onlyRecordEnvelopes = true;
    // Emptied first, so the body text found below must come from the creation and not from
    // body103.
    host.setBody("");
    EXPECT_EQ(c.createFromGivenMessageType(k.application, k.category, "103", "V1"), 1);
    // The fourth text goes on as it is; the related data of the request come along.
    EXPECT_EQ(processing_->created, std::vector<std::string>{std::string(k.category) + "/103/V1//" + related0});
    EXPECT_EQ(c.envelopesAdded, k.telex ? std::vector<std::string>{"envTelex"} : std::vector<std::string>{});
    EXPECT_TRUE(raised(C::messageTypeSelectedId));
    EXPECT_NE(host.body().std().find("SWIFTC1/103"), std::string::npos) << "the new body is mapped into the message";
    // An assertion that stops the test, because the next check goes through the pointer.
    ASSERT_NE(c.messagePartData(C::bodyPartName), nullptr);
    // The message holds the body's text: the creation is no change of the operator's.
    EXPECT_EQ(c.messagePartData(C::bodyPartName)->hasChanged(), 0);
    EXPECT_FALSE(logged("enableUserActionProcessing 0"));
  }
}

// A refusal returns 0 instead of throwing: the reason is shown, the dialog is reset, and without
// messageTypeSelectedId nothing moves on to a view.
TEST_F(ControllerCreateTest, ARefusedTypeIsShownAndTheDialogTakesTheNextChoice) {
  WorkingController& c = creating();
  processing_->refusal = "No such message type.";
  QString text;
  testkit::answerMessageBox(HMessageBox::ok, &text);
  EXPECT_EQ(c.createFromGivenMessageType("SWIFTFIN", "SWIFTC1", "999", ""), 0);
  EXPECT_EQ(text.toStdString(), "No such message type.");
  EXPECT_TRUE(logged("enableUserActionProcessing 0"));
  EXPECT_FALSE(raised(C::messageTypeSelectedId));
}

TEST_F(ControllerCreateTest, ANewBodyWhoseTextDoesNotReadBackYetStillOpensFormatted) {
  WorkingController& c = creating();
  // Makes the mapping of the new body back to text fail. For a message just created this must
  // count neither as a formatting error nor as a reason to reset the dialog.
  services.failToNet.insert(C::bodyPartName);
  const unsigned long boxes = KytCMessageBox::classCounter();
  EXPECT_EQ(c.createFromGivenMessageType("SWIFTFIN", "SWIFTC1", "103", ""), 1);
  EXPECT_EQ(KytCMessageBox::classCounter(), boxes) << "nothing to show yet";
  EXPECT_TRUE(c.formattingErrorMessage().isEmpty());
  EXPECT_TRUE(raised(C::messageTypeSelectedId));
  EXPECT_FALSE(logged("enableUserActionProcessing 0"));
  // Plays the dialog's closing. The type was marked as selected by the creation, and since no
  // formatting error was stored, returnToCaller opens the formatted view.
  c.enableSelectMessageTypeClosed(1);
  events.clear();
  c.returnToCaller();
  EXPECT_TRUE(raised(C::openFormattedViewId));
  EXPECT_FALSE(raised(C::openTextViewId));
}

TEST_F(ControllerCreateTest, AFailureOnTheWayResetsTheDialogAndNamesItsPlace) {
  WorkingController& c = creating();
  // The processing object throws a std::runtime_error, but what arrives is an HException that
  // names place 21: the controller converts it on the way out.
  processing_->throws = true;
  try {
    c.createFromGivenMessageType("SWIFTFIN", "SWIFTC1", "103", "");
    ADD_FAILURE() << "the failure reaches the dialog";
  } catch (const HException& failure) {
    EXPECT_TRUE(hasPlace(failure, 21)) << failure.text(0);
  }
  // The reset has already happened when the exception reaches the caller, so the dialog can take
  // another choice.
  EXPECT_TRUE(logged("enableUserActionProcessing 0"));
}

// For SWIFTC1 the nine characters of SAMPBEBBX are filled with X to twelve, eight stay eight, and
// thirteen are cut to the first twelve. For SWIFTC5 the eleven characters are written unchanged,
// and TELEX gets no sender.
TEST_F(ControllerCreateTest, AReadTemplateTakesThePlaceOfTheMessageWithTheOriginAsSender) {
  const struct {
    const char* origin;
    const char* category; // as the message is taken to have
    const char* sender;   // null: nothing written
  } cases[] = {{"SAMPBEBBX", "SWIFTC1", "SAMPBEBBXXXX"},
               {"SAMPBEBB", "SWIFTC1", "SAMPBEBB"},
               {"SAMPBEBBAXXXZ", "SWIFTC1", "SAMPBEBBAXXX"},
               {"SAMPBEBBXXX", "SWIFTC5", "SAMPBEBBXXX"},
               {"SAMPBEBB", "TELEX", nullptr}};
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(k.origin) + " " + k.category);
    WorkingController& c = creating(k.origin);
    // Changes only what the controller takes the category to be. The template itself stays a
    // SWIFTC1 103 in each row, so its body can be formatted even in the TELEX row.
    c.category = k.category;
    // Remembered to show that the template's content is moved into the same object instead of the
    // controller being pointed at another one.
    KytAPIMessage* desktops = &host;
    const std::string templateBody = testkit::netText({"SWIFTC1/103", "SW20=FROMTEMPLATE"});
    auto* read = new ReadTemplate(KytAPIMessage(HString(templateBody), "", KytAPIItemList(), "SWIFTFIN", "SWIFTC1", "103"));
    // The template is handed over here and not deleted by the test.
    c.templateVariable().setTarget(read);
    // The state of a dialog that waits for the template; finishCreateFromGivenTemplate has to undo
    // both settings.
    dialog_->setWaitPointer(true);
    dialog_->disable();
    c.finishCreateFromGivenTemplate();
    EXPECT_EQ(c.message(), desktops) << "the desktop's message object is kept";
    EXPECT_EQ(host.body().std(), templateBody);
    EXPECT_EQ(host.relatedData().std(), related0) << "the request's related data stay";
    // The whole vector is compared, so a second write would fail as well. The list starts empty,
    // since creating() makes a new processing object for each row.
    if (k.sender)
      EXPECT_EQ(processing_->written, std::vector<std::string>{"KytMPBody SWBH 1.1.3 opt 0 = " + std::string(k.sender)});
    else
      EXPECT_TRUE(processing_->written.empty());
    // The body is mapped into the message's text at once: no change is left to the operator.
    EXPECT_EQ(c.messagePartData(C::bodyPartName)->hasChanged(), 0);
    EXPECT_TRUE(raised(C::messageTypeSelectedId));
    EXPECT_TRUE(logged("clearBasePart"));
    EXPECT_TRUE(dialog_->isEnabled());
    EXPECT_FALSE(dialog_->isWaitPointer());
  }
}

// The two failures come at different steps: "unreadable" throws in done(), before the message is
// looked at, while "unmappable" is taken in and fails when its body is formatted.
TEST_F(ControllerCreateTest, ATemplateThatCannotBeReadOrMappedLeavesTheDialogOpenForAnotherChoice) {
  for (const char* failure : {"unreadable", "unmappable"}) {
    SCOPED_TRACE(failure);
    WorkingController& c = creating();
    const bool unreadable = std::string(failure) == "unreadable";
    auto* read = new ReadTemplate(KytAPIMessage(HString(testkit::netText({"SWIFTC1/103", "FAIL"})), "",
                                                KytAPIItemList(), "SWIFTFIN", "SWIFTC1", "103"));
    read->fails = unreadable;
    c.templateVariable().setTarget(read);
    dialog_->disable();
    dialog_->setWaitPointer(true);
    QString text;
    testkit::answerMessageBox(HMessageBox::ok, &text);
    c.finishCreateFromGivenTemplate();
    // A failed read shows the template's own error and drops the object. A failed mapping shows
    // the stored formatting error, the text that would otherwise go with the text view.
    if (unreadable) {
      EXPECT_NE(text.toStdString().find("gone"), std::string::npos) << text.toStdString();
      EXPECT_EQ(c.templateVariable().target(), nullptr) << "the template object is dropped";
    } else {
      EXPECT_EQ(text.toStdString(), c.formattingErrorMessage().std());
      EXPECT_FALSE(text.isEmpty());
    }
    // Common to both: the dialog is usable again and reset, and the missing event keeps it open.
    EXPECT_TRUE(dialog_->isEnabled());
    EXPECT_FALSE(dialog_->isWaitPointer());
    EXPECT_TRUE(logged("enableUserActionProcessing 0"));
    EXPECT_FALSE(raised(C::messageTypeSelectedId));
  }
}

TEST_F(ControllerCreateTest, CreateRunsTheDialogAndTheChosenTypeOpensTheBodyWindow) {
  WorkingController& c = creating();
  // The recording dialog of the fixture's maker, as the user chooses in it.
  KytMWControllerWindowMaker previous = std::exchange(
      selectionMaker, [this, &c](unsigned long id, HWindow* parent, HWindow* owner) -> KytMWControllerWindow* {
        auto* dialog = new RecordingSelectionDialog(log, id, parent, owner);
        // Runs inside createMessage(), while the dialog is modal, and plays the user: choose a
        // type, then close. When the modal run ends, the controller finds a selected type and a
        // closed dialog and goes on to the first window.
        dialog->onModal = [&c] {
          EXPECT_EQ(c.createFromGivenMessageType("SWIFTFIN", "SWIFTC1", "103", ""), 1);
          c.enableSelectMessageTypeClosed(1);
        };
        return dialog;
      });
  // Taken from the controller before it is deleted, so no stale pointer remains and
  // createMessage() has to make a dialog of its own.
  c.setSelectMessageTypeAvailable(nullptr);
  delete std::exchange(dialog_, nullptr);
  c.setEnvironment("KytMsgUlve");
  c.createMessage();
  selectionMaker = previous;
  // createMessage() itself puts the create entry and the environment's name into the queue's
  // related data.
  EXPECT_TRUE(queue.contains("KytMQCreate"));
  EXPECT_TRUE(queue.contains("KytMsgUlve"));
  EXPECT_EQ(c.requestType(), KytMAPI::RequestCreate);
  EXPECT_EQ(processing().queueRelatedData(), &queue);
  EXPECT_TRUE(raised(C::openSelectMessageTypeId));
  EXPECT_TRUE(logged("runModally"));
  EXPECT_TRUE(logged("delete 10300")) << "the dialog goes after its modal run";
  EXPECT_TRUE(raised(C::openFormattedViewId));
  EXPECT_NE(c.formattedViewAvailable(), nullptr);
  EXPECT_EQ(c.selectMessageTypeAvailable(), nullptr);
  // The message is only being edited now, so nothing has been reported to the desktop yet.
  EXPECT_EQ(c.messageProcessed(), C::NoAction);
}

TEST_F(ControllerCreateTest, AHostMessageThatCannotBeFormattedOpensTheTextView) {
  C& c = open(body103);
  // Replaced after opening, so displayMessage() has to format a body that the controller has not
  // seen before.
  host.setBody(HString(testkit::netText({"SWIFTC1/103", "FAIL"})));
  log.clear();
  c.displayMessage();
  EXPECT_FALSE(c.formattingErrorMessage().isEmpty());
  EXPECT_TRUE(raised(C::openTextViewId));
  EXPECT_FALSE(raised(C::openFormattedViewId));
  EXPECT_TRUE(logged("create 11200"));
  // The text view is told to look at the stored error, so the user learns why the formatted view
  // did not open.
  EXPECT_TRUE(logged("checkErrorMessage"));
  EXPECT_EQ(c.currentView(), C::TextView);
}

TEST_F(ControllerCreateTest, WhatEscapesTheControllerNamesItsPlace) {
  // The report to the desktop.
  {
    C& c = open(body103);
    // Fails inside the event that carries the report, so the exception passes through
    // setMessageProcessed and gets its place there.
    ThrowingObserver failing(C::messageProcessedId);
    c.addObserver(failing);
    try {
      c.setMessageProcessed(C::Accept);
      ADD_FAILURE() << "the failure is passed on";
    } catch (const HException& failure) {
      EXPECT_TRUE(hasPlace(failure, 23)) << failure.text(0);
    }
    // A selection closed without a type reports the cancel through returnToCaller, which shows
    // what escapes it.
    c.enableSelectMessageTypeClosed(1);
    QString text;
    testkit::answerMessageBox(HMessageBox::ok, &text);
    // Unlike setMessageProcessed, this call does not throw: it shows the failure in a box, with
    // its own place 28.
    c.returnToCaller();
    EXPECT_NE(text.toStdString().find("(place 28)"), std::string::npos) << text.toStdString();
    // The observer is a local and goes at the end of the block, while the controller lives on, so
    // it has to be removed first.
    c.removeObserver(failing);
  }
  // The desktop's answer.
  {
    // Without the confirmation no box waits for an answer before the event is raised.
    profile.enableConfirmOnOKLeave(0);
    C& c = open(body103);
    c.setMessageProcessed(C::Accept);
    // Added after the report, so that the report goes through and only the answer fails.
    ThrowingObserver failing(C::messageViewedSuccessfullyId);
    c.addObserver(failing);
    try {
      c.completeProcessingOfMessage("", "", C::ResponseOkLeave, "");
      ADD_FAILURE() << "the failure is passed on";
    } catch (const HException& failure) {
      EXPECT_TRUE(hasPlace(failure, 10)) << failure.text(0);
    }
    c.removeObserver(failing);
  }
}

} // namespace
