// The start of the editor for one message: the processing object and the editor environment
// of the signed-on server, and the request operations that name the request kind, take the
// display options from the profile, map the host message and open the first window.
#include <kytedit/KytMWMessageProcessingController.h>

#include "ControllerFailures.h"

#include <kytconn/KytAPIServer.h>
#include <kytconn/KytAPIUser.h>
#include <kytcore/KytAPIFunctionListEntry.h>
#include <kytproc/KytAPIMessageProcessing.h>

#include <haldenui/HResourceId.h>

using namespace kytedit;

namespace {

constexpr const char* completionFunctionText = "Message Completion";

using Profile = KytCProfile;
using Setting = long (Profile::*)() const;

} // namespace

// One request operation: its title, request-kind key, profile settings and the fixed options of
// the related data and envelopes (-1: left as they are).
struct KytMWMessageProcessingController::RequestOperation {
  int title;
  const char* key;
  Setting onlyFieldsWithData;
  Setting collapsed;
  int relatedDataOnlyFieldsWithData;
  int envelopesOnlyFieldsWithData;
  bool addEnvironment;
  bool create;
};

namespace {

using Operation = KytMWMessageProcessingController::RequestOperation;
using V = KytMWMessageProcessingVocabulary;

const Operation createOperation{14803, V::queueCreate, &Profile::isDisplayOnlyFieldsWithDataMsgCreate,
                                &Profile::isDisplayCollapsedMsgCreate, 0, 0, true, true};
const Operation displayOperation{14804, V::queueDisplay, &Profile::isDisplayOnlyFieldsWithDataMsgDisplay,
                                 &Profile::isDisplayCollapsedMsgDisplay, 1, 1, true, false};
const Operation editOperation{14805, V::queueEdit, &Profile::isDisplayOnlyFieldsWithDataMsgEdit,
                              &Profile::isDisplayCollapsedMsgEdit, 0, 0, true, false};
const Operation retypeOperation{14806, V::queueRetype, &Profile::isDisplayOnlyFieldsWithDataMsgRetype,
                                &Profile::isDisplayCollapsedMsgRetype, 0, 1, true, false};
const Operation authorizeOperation{14807, V::queueAuthorize, &Profile::isDisplayOnlyFieldsWithDataMsgAuthorize,
                                   &Profile::isDisplayCollapsedMsgAuthorize, 0, 1, false, false};
const Operation dispatchOperation{14867, V::queueDispatch, &Profile::isDisplayOnlyFieldsWithDataMsgDispatch,
                                  &Profile::isDisplayCollapsedMsgDispatch, 0, 0, true, false};
const Operation displayTemplateOperation{14837, V::queueDisplay, &Profile::isDisplayOnlyFieldsWithDataTmpDisplay,
                                         &Profile::isDisplayCollapsedTmpDisplay, -1, 1, true, false};
const Operation editTemplateOperation{14836, V::queueEdit, &Profile::isDisplayOnlyFieldsWithDataTmpEdit,
                                      &Profile::isDisplayCollapsedTmpEdit, -1, 0, true, false};

} // namespace

void KytMWMessageProcessingController::createMessageProcessingAPI(void* workingStorage, KytAPIServer* server,
                                                                  KytAPIUser* user,
                                                                  KytAPIMPUserExitAnchorList* anchors) {
  server_ = server;
  HString environment;
  switch (server ? server->type() : '\0') {
  case 'C':
  case 'I':
  case 'V':
    environment = "KytMsgQel";
    break;
  case 'A':
    environment = "KytMsgDask";
    break;
  case 'N':
    environment = "KytMsgUlve";
    break;
  case '2':
    environment = "KytMsgPomo";
    break;
  default:
    throwInternalError(HString(8));
  }
  setEnvironment(environment);
  auto* processing = new KytAPIMessageProcessing(workingStorage, server, user, anchors);
  processing->setWindowHandler(windowHandler_);
  adoptMessageProcessingAPI(processing, server);
}

void KytMWMessageProcessingController::startRequest(const RequestOperation& operation, KytMAPI::RequestType type) {
  if (formattedView_ || textView_)
    throwInternalError(HString(3));
  setTitleViewText(HResourceId(static_cast<unsigned long>(operation.title), "kytresus").string());
  if (queueRelatedData_) {
    queueRelatedData_->add(HString(operation.key));
    if (operation.addEnvironment && !environment_.isEmpty())
      queueRelatedData_->add(environment_);
  }
  setRequestType(type);
  enableMessageChanged(HString(), 0, 1);
  if (operation.create && processing_ && queueRelatedData_)
    processing_->setQueueRelatedData(queueRelatedData_);
  if (KytCProfile* settings = profile()) {
    enableBodyOnlyFieldsWithData((settings->*operation.onlyFieldsWithData)());
    enableBodyExpanded(!(settings->*operation.collapsed)());
  }
  if (operation.relatedDataOnlyFieldsWithData >= 0)
    enableZantoRelatedDataOnlyFieldsWithData(operation.relatedDataOnlyFieldsWithData);
  enableEnvelopesOnlyFieldsWithData(operation.envelopesOnlyFieldsWithData);
  if (operation.create) {
    enableOpenSelectMessageType(1);
    return;
  }
  if (processing_ && queueRelatedData_)
    processing_->setQueueRelatedData(queueRelatedData_);
  if (mapMessageFromNet(owningWindow_))
    enableOpenFormattedView(1);
  else
    enableOpenTextView(1);
}

void KytMWMessageProcessingController::createMessage() { startRequest(createOperation, KytMAPI::RequestCreate); }
void KytMWMessageProcessingController::displayMessage() { startRequest(displayOperation, KytMAPI::RequestDisplay); }
void KytMWMessageProcessingController::editMessage() { startRequest(editOperation, KytMAPI::RequestEdit); }
void KytMWMessageProcessingController::retypeMessage() { startRequest(retypeOperation, KytMAPI::RequestRetype); }
void KytMWMessageProcessingController::authorizeMessage() {
  startRequest(authorizeOperation, KytMAPI::RequestAuthorize);
}
void KytMWMessageProcessingController::dispatchMessage() {
  startRequest(dispatchOperation, KytMAPI::RequestDispatch);
}
void KytMWMessageProcessingController::displayTemplate() {
  startRequest(displayTemplateOperation, KytMAPI::RequestDisplay);
}
void KytMWMessageProcessingController::editTemplate() { startRequest(editTemplateOperation, KytMAPI::RequestEdit); }

void KytMWMessageProcessingController::editMessage(KytAPIUser* user) {
  bool completion = false;
  if (user)
    if (const KytAPIFunctionListEntry* entry = user->functions().locate(printFunctionId_))
      completion = entry->info1() == HString(completionFunctionText);
  startRequest(editOperation, completion ? KytMAPI::RequestComplete : KytMAPI::RequestEdit);
}
