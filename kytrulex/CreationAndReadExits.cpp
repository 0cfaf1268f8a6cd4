/*
 * Asks the customer's exit first and turns its answer into 1 or 0 for the caller. When a part has
 * been created and the customer leaves the work to the built-in step, that step may mark the telex
 * envelope as mandatory in the related data queued at the live processing object. The read exit
 * has no built-in step.
 */
#include <kytrulex/CreationAndReadExits.h>
#include <kytrulex/CustomerExitFrame.h>

#include <kytprim/KytAPIFieldReference.h>
#include <kytprim/KytAPIMessageManipulationReport.h>
#include <kytproc/KytAPIMessagePartCode.h>
#include <kytproc/KytAPIProcessingAccess.h>

namespace {

void markTelexEnvelopeMandatory(KytAPIMessageProcessing& processing, const HString& category,
                                const HString& messageType) {
  // Only the first seven characters of the category count, so "GENERAL1" passes as well, while the
  // type must match in full.
  if (category.subString(1, 7) != "GENERAL" || messageType != "TELEXTSN") return;
  // A processing object that is not registered as live, or has no queued set, is passed over
  // silently; the exit still answers 1.
  KytAPIProcessingAccess* access = liveProcessingObjects().find(&processing);
  HSet<HString>* related = access ? access->queueRelatedData() : nullptr;
  if (related) related->add(HString(mandatoryEnvelopePrefix) + "envTelex");
}

} // namespace

int KytXCreationOfAPartCompleted(KytAPIMessageProcessing& processing, const HString& partName,
                                 const HString& category, const HString& messageType,
                                 const HString& version, const HString& release,
                                 HString& errorText) {
  KytAPICustomerMessageProcessing::MessagePart part = customerMessagePart(partName);
  CustomerExitResult answer = callCustomerExit<decltype(&KytXUserCreationOfAPartCompleted)>(
      customer_exit::creationOfAPartCompleted, errorText, &processing, part, category, messageType,
      version, release, errorText);
  // Only the fail outcome gives 0. An outcome other than fail or runBuiltIn counts as handled, and
  // the telex mark is then not set.
  switch (customerOutcome(CustomerConvention::D, answer)) {
    case CustomerOutcome::fail:
      return 0;
    case CustomerOutcome::runBuiltIn:
      markTelexEnvelopeMandatory(processing, category, messageType);
      return 1;
    default:
      return 1;
  }
}

int KytXRead(KytAPIMessageProcessing& processing, const HString& partName, int& returnCode,
             const KytAPIFieldReference& reference, KytAPIMessageManipulationReport& report,
             HString& value) {
  KytAPICustomerMessageProcessing::FieldReference customerReference =
      reference.mapFieldReferenceToCustomer();
  KytAPICustomerMessageProcessing::MessagePart part = customerMessagePart(partName);
  // The customer works on a copy of the report, which is dropped.
  KytAPICustomerMessageProcessing::MessageReport customerReport = report.mapReportToCustomer();
  // This exit has no error parameter, so a text left here by the call goes no further.
  HString dropped;
  int answer = callCustomerTruthExit<decltype(&KytXUserRead)>(
      customer_exit::read, dropped, &processing, part, returnCode, customerReference,
      customerReport, value);
  // Every outcome but done gives 0.
  return customerOutcome(CustomerConvention::F, answer) == CustomerOutcome::done ? 1 : 0;
}
