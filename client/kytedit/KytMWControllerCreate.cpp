// A new message from the choice in the message type selection dialog: made from a message type
// by the processing object, or read from the host as a template, which then becomes the
// message with the user's origin as its sender.
#include <kytedit/KytMWMessageProcessingController.h>

#include "ControllerFailures.h"

#include <kytconn/KytAPIExecuteNotifier.h>
#include <kytconn/KytAPIUser.h>
#include <kytcore/KytAPIException.h>
#include <kytcore/KytAPIMessage.h>
#include <kytprim/KytAPIFieldReference.h>
#include <kytprim/KytAPIMessageManipulationReport.h>
#include <kytproc/KytAPIMessageProcessing.h>
#include <kytsvc/KytCMessageBox.h>
#include <kytsvc/WaitPointer.h>

#include <haldenui/HFrameWindow.h>

#include <halden/HException.h>

using namespace kytedit;

namespace {

constexpr const char* telexApplication = "GENERAL";
constexpr const char* telexCategory = "TELEX";
constexpr const char* telexEnvelope = "envTelex";

// The sender's logical terminal: at most 12 characters; a bare bank and branch of 9 gets the
// terminal code "XXX".
HString senderOf(HString origin) {
  if (origin.length() > 12)
    return origin.subString(1, 12);
  if (origin.length() == 9)
    return origin + "XXX";
  return origin;
}

// Makes the new body's network text for the host message. Once that holds it, the body's change
// mark has done its work and goes, so that only what the operator changes afterwards counts: an
// untouched new message leaves without the question. A new message lacks what its type makes
// mandatory, so its text may not read back yet: that is no refusal of the creation; the text is
// made again, and a failure then shown, when the user's action maps the message, and the new
// body opens formatted. A body whose text was never made is mapped then whatever its mark says;
// one read from a text (a template's) keeps its mark when it does not map.
void mapNewBody(KytMWMessageProcessingController& controller, HFrameWindow* owner,
                bool readFromText) {
  using C = KytMWMessageProcessingController;
  KytMAPI* body = controller.messagePartData(C::bodyPartName);
  if (!body) return;
  body->setHasChanged(1);
  const bool mapped = controller.mapMessagePartToNet(C::bodyPartName, HString(), owner) != 0;
  if (!mapped) controller.setFormattingErrorMessage(HString());
  body->setHasChanged(!mapped && readFromText ? 1 : 0);
}

} // namespace

HFrameWindow* KytMWMessageProcessingController::selectionFrame() const {
  return selectionDialog_ ? &selectionDialog_->frame() : nullptr;
}

void KytMWMessageProcessingController::resetSelection() {
  if (selectionDialog_)
    selectionDialog_->enableUserActionProcessing(0);
}

void KytMWMessageProcessingController::dropTemplate() {
  KytAPITemplate* templateObject = template_.target();
  template_.setTarget(nullptr);
  delete templateObject;
}

int KytMWMessageProcessingController::createFromGivenMessageType(const HString& application, const HString& category,
                                                                 const HString& messageType, const HString& fourth) {
  HFrameWindow* dialog = selectionFrame();
  try {
    HString error;
    const HString related = message_ ? message_->relatedData() : HString();
    if (!processing_->createMessage(category, messageType, fourth, HString(), error, related, dialog)) {
      showException(HException(error.c_str(), 0), dialog);
      resetSelection();
      return 0;
    }
    initializeEnvelopePageList();
    if (application == telexApplication && category == telexCategory)
      addEnvelope(telexEnvelope);
    mapNewBody(*this, dialog, false);
    enableMessageTypeSelected(1);
    return 1;
  } catch (...) {
    resetSelection();
    throwInternalError(HString(21));
  }
}

void KytMWMessageProcessingController::createFromGivenTemplate(const HString& templateId, const HString& functionId,
                                                               const HString&, const HString&) {
  HFrameWindow* dialog = selectionFrame();
  setPointerToWait(dialog);
  try {
    dropTemplate();
    auto* templateObject = new KytAPITemplate(server_, HString(), HString());
    template_.setTarget(templateObject);
    templateObject->enableNotification();
    templateObject->setTemplateId(templateId);
    templateObject->setFunctionId(functionId);
    templateObject->retrieve(NOLOCK);
    // Without a window thread to hand completions to, the reply is taken in at once.
    if (KytAPIExecuteNotifier::isDefault())
      finishCreateFromGivenTemplate();
  } catch (...) {
    if (dialog) {
      dialog->setWaitPointer(false);
      resetSelection();
      dialog->enable();
    }
    dropTemplate();
    throw;
  }
}

void KytMWMessageProcessingController::finishCreateFromGivenTemplate() {
  KytAPITemplate* templateObject = template_.target();
  if (!templateObject)
    return;
  HFrameWindow* dialog = selectionFrame();
  auto giveUp = [&](auto& failure) {
    KytCMessageBox(dialog).show(failure, 0);
    // The template was not read: the dialog takes another choice, so the wait pointer goes too.
    resetPointer(dialog);
    resetSelection();
    dropTemplate();
  };
  try {
    // Taking the reply in raises doneId, whose connection comes back here: that call returns.
    if (takingTemplateIn_)
      return;
    takingTemplateIn_ = true;
    int done = 0;
    try {
      done = templateObject->done();
    } catch (...) {
      takingTemplateIn_ = false;
      throw;
    }
    takingTemplateIn_ = false;
    if (!done)
      return;
    // The template's message takes the place of the desktop's, in the same object, so that
    // the desktop's pointer stays good; the related data of the request stay.
    KytAPIMessage replaced = templateObject->message();
    if (message_)
      replaced.setRelatedData(message_->relatedData());
    if (!message_) {
      templateMessage_ = std::make_unique<KytAPIMessage>(replaced);
      message_ = templateMessage_.get();
    } else
      *message_ = replaced;
    setMessage(message_);
    resetPointer(dialog);
    if (!mapMessageFromNet(owningWindowOfSelectMessageTypeDialog_)) {
      showException(HException(formattingErrorMessage_.c_str(), 0), dialog);
      resetSelection();
      return;
    }
    if (messageCategory().subString(1, 5) == "SWIFT") {
      KytAPIUser* user = processing_->user();
      KytAPIFieldReference sender;
      sender.setName("SWBH");
      sender.setOption(0);
      sender.setPosition(1);
      sender.setDataArea(1);
      sender.setSubfield("3");
      int status = 0;
      KytAPIMessageManipulationReport report;
      processing_->writeMessageData(status, bodyPartName, sender, report, senderOf(user ? user->origin() : HString()));
    }
    mapNewBody(*this, dialog, true);
    if (selectionDialog_)
      selectionDialog_->clearBasePart();
    enableMessageTypeSelected(1);
  } catch (const KytAPICommError& failure) {
    giveUp(failure);
  } catch (const KytAPIException& failure) {
    giveUp(failure);
  } catch (const HException& failure) {
    giveUp(failure);
  }
}
