// The customer's view over a processing object: every operation checks the object again, so a
// view that outlives it raises instead of reaching freed memory.
#include <kytprim/KytAPICustomerMessageProcessing.h>
#include <kytprim/KytAPIFieldReference.h>
#include <kytprim/KytAPIMessageManipulationReport.h>
#include <kytproc/KytAPIActivityWindowRunner.h>
#include <kytproc/KytAPIMessagePartCode.h>
#include <kytproc/KytAPIProcessingAccess.h>
#include <kytproc/KytAPIUserExitRun.h>

#include <kytconn/KytAPIUserExit.h>

#include <halden/HException.h>

const char* const KytAPICustomerMessageProcessing::errorCodeGroup =
    "Customer Message Processing Interface Error";

namespace {

using View = KytAPICustomerMessageProcessing;

// The error group is set before the throw, so each failure raised here carries it along with its
// View::ErrorId and can be recognised by both.
[[noreturn]] void raise(const HString& text, View::ErrorId id) {
  HException failure(text.c_str(), id, HException::recoverable);
  failure.setErrorCodeGroup(View::errorCodeGroup);
  HALDEN_THROW(failure);
}

[[noreturn]] void raiseInvalidHandle() {
  raise("Invalid message processing handle.", View::invalidHandle);
}

KytAPIProcessingAccess& accessOf(KytAPIMessageProcessing* processing) {
  // The pointer serves as a lookup key and the work goes through the access interface found for
  // it; nothing in this file dereferences processing_ itself.
  KytAPIProcessingAccess* access = liveProcessingObjects().find(processing);
  if (!access) raiseInvalidHandle();
  return *access;
}

[[noreturn]] void raiseReasonCode(int reasonCode) {
  // The error id is the same for every reason; the code itself stands in the text, as in "Message
  // processing returned reason code 7."
  raise("Message processing returned reason code " + HString(reasonCode) + ".", View::reasonCode);
}

[[noreturn]] void raiseUserExitFailed(const HString& text) {
  raise("Execution of user exit on server returned: " + text + ".", View::userExitFailed);
}

// The first three texts of a failure, joined as the view reports them.
HString failureTexts(const HException& failure) {
  HString joined;
  // Three slots are always written, missing or null texts as empty ones: a single text A gives "A
  // |  | ".
  for (unsigned long index = 0; index < 3; ++index) {
    if (index > 0) joined += " | ";
    const char* text = index < failure.textCount() ? failure.text(index) : "";
    joined += text ? text : "";
  }
  return joined;
}

using Access = KytAPIProcessingAccess;
using Target = KytAPIFieldReference;
using Done = KytAPIMessageManipulationReport;

// One data operation on the field the customer names, its report in the customer's form; a
// refusal raises its reason code.
template <class Operation>
View::MessageReport manipulated(KytAPIMessageProcessing* processing,
                                const View::FieldReference& reference, Operation operation) {
  // The live check comes first, so a dead object raises before the reference is translated.
  Access& access = accessOf(processing);
  Target target;
  target.mapFieldReferenceFromCustomer(reference);
  Done done;
  int reasonCode = 0;
  // A result of 0 means refused. Raising here skips the report, so the caller's report keeps its
  // old value.
  if (!operation(access, reasonCode, target, done)) raiseReasonCode(reasonCode);
  return done.mapReportToCustomer();
}

} // namespace

KytAPICustomerMessageProcessing::KytAPICustomerMessageProcessing(
    KytAPIMessageProcessing* processing) {
  // Raising in the constructor means that no view is made over an object that is not live.
  if (!liveProcessingObjects().find(processing)) raiseInvalidHandle();
  processing_ = processing;
}

KytAPICustomerMessageProcessing::~KytAPICustomerMessageProcessing() = default;

HString KytAPICustomerMessageProcessing::messageTitle() const {
  return accessOf(processing_).messageTitle();
}

HString KytAPICustomerMessageProcessing::messageReference() const {
  return accessOf(processing_).messageReference();
}

void KytAPICustomerMessageProcessing::eraseMessageData(const MessagePart& part,
                                                       const FieldReference& reference,
                                                       MessageReport& report) {
  // The lambda picks the operation; manipulated supplies the live object, the translated reference
  // and the report, and the assignment happens after it returns.
  report = manipulated(
      processing_, reference, [&](Access& access, int& reasonCode, Target& target, Done& done) {
        return access.eraseMessageData(reasonCode, messagePartName(part), target, done);
      });
}

void KytAPICustomerMessageProcessing::queryMessageData(const MessagePart& part,
                                                       const FieldReference& reference,
                                                       MessageReport& report) {
  report = manipulated(
      processing_, reference, [&](Access& access, int& reasonCode, Target& target, Done& done) {
        return access.queryMessageData(reasonCode, messagePartName(part), target, done);
      });
}

void KytAPICustomerMessageProcessing::readMessageData(const MessagePart& part,
                                                      const FieldReference& reference,
                                                      HString& data, MessageReport& report) {
  // Read into a local text first: data and report are both set after the operation succeeds, and a
  // refusal changes neither.
  HString read;
  MessageReport result = manipulated(
      processing_, reference, [&](Access& access, int& reasonCode, Target& target, Done& done) {
        return access.readMessageData(reasonCode, messagePartName(part), target, done, read);
      });
  data = read;
  report = result;
}

void KytAPICustomerMessageProcessing::writeMessageData(const MessagePart& part,
                                                       const FieldReference& reference,
                                                       const HString& data, MessageReport& report) {
  // The customer's reference stays const, as the operation works on the translated target and what
  // it changes there is not handed back.
  report = manipulated(
      processing_, reference, [&](Access& access, int& reasonCode, Target& target, Done& done) {
        return access.writeMessageData(reasonCode, messagePartName(part), target, done, data);
      });
}

void KytAPICustomerMessageProcessing::executeUserExitOnServer(const HString& userLibrary,
                                                              const HString& userExitId,
                                                              const HString& inputData,
                                                              HString& outputData,
                                                              const HString& activityText) {
  KytAPIProcessingAccess& access = accessOf(processing_);
  // The exit is made for the server of the processing object, and its input has to be set before
  // runUserExit.
  KytAPIUserExit userExit(access.server(), userExitId, userLibrary);
  userExit.setInputData(inputData);

  HString failure;
  try {
    // A failure can come back as a text or as an exception; both end as userExitFailed with the
    // same leading words.
    failure = runUserExit(&access, access.owningWindow(), userExit, activityText);
  } catch (const HException& caught) {
    raiseUserExitFailed(failureTexts(caught));
  }
  // Raised outside the try block, since the handler would catch this HException too and wrap the
  // text a second time.
  if (!failure.isEmpty()) raiseUserExitFailed(failure);
  try {
    // Taken into a local first, so outputData keeps its value when reading the output throws.
    HString output = userExit.outputData();
    outputData = output;
  } catch (const HException& caught) {
    raiseUserExitFailed(failureTexts(caught));
  }
}
