#include <kytrulex/CreationAndReadExits.h>
#include <kytrulex/CustomerExitFrame.h>

#include <kytprim/CustomerForms.h>
#include <kytprim/KytAPIFieldReference.h>
#include <kytprim/KytAPIMessageManipulationReport.h>
#include <kytprim/ThreadTable.h>
#include <kytproc/KytAPIMessagePartCode.h>
#include <kytproc/KytAPIProcessingAccess.h>

namespace {

void markTelexEnvelopeMandatory(KytAPIMessageProcessing& processing, const HString& category,
                                const HString& messageType) {
  if (category.subString(1, 7) != "GENERAL" || messageType != "TELEXTSN") return;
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

namespace {

// The customer's forms of the read exit's reference and report, one pair per thread, so that a
// read, which runs at every read of the data tree, fills them in place rather than building them.
// A read that a customer's read exit makes in turn takes forms of its own.
struct ReadExitForms {
  KytAPICustomerMessageProcessing::FieldReference reference;
  KytAPICustomerMessageProcessing::MessageReport report;
  bool inUse = false;
};
thread_local ReadExitForms* readExitForms = nullptr;

class FormsInUse {
public:
  explicit FormsInUse(ReadExitForms& forms) : forms_(forms) { forms_.inUse = true; }
  FormsInUse(const FormsInUse&) = delete;
  FormsInUse& operator=(const FormsInUse&) = delete;
  ~FormsInUse() { forms_.inUse = false; }

private:
  ReadExitForms& forms_;
};

// The customer works on a copy of the report, which is dropped. The entry is the one looked up
// for this call; null when the library lacks the exit, which then answers false between the traces.
int callCustomerRead(void* found, KytAPIMessageProcessing& processing, const HString& partName,
                     int& returnCode, const KytAPICustomerMessageProcessing::FieldReference& reference,
                     KytAPICustomerMessageProcessing::MessageReport& report, HString& value) {
  auto entry = reinterpret_cast<decltype(&KytXUserRead)>(found);
  traceCustomerExitCall(customer_exit::read);
  int answer = 0;
  if (entry)
    answer = entry(&processing, customerMessagePart(partName), returnCode, reference, report, value);
  traceCustomerExitReturn(customer_exit::read, customerTruthText(answer));
  return customerOutcome(CustomerConvention::F, answer) == CustomerOutcome::done ? 1 : 0;
}

} // namespace

int KytXRead(KytAPIMessageProcessing& processing, const HString& partName, int& returnCode,
             const KytAPIFieldReference& reference, KytAPIMessageManipulationReport& report,
             HString& value) {
  // The default read exit answers false and looks at nothing: unless its calls are traced, it is
  // not called at all.
  static constexpr std::size_t exit = customer_exit::indexOf(customer_exit::read);
  if (customerExitLeftToTheRulesUntraced(exit)) return 0;
  HString dropped;
  void* entry = customerUserExitEntryPoint(customer_exit::read, dropped, 0);
  ReadExitForms& forms = kytprim::threadTable(readExitForms);
  // Neither the default exit nor a missing one looks at the forms: they get them as they stand.
  if ((!entry || customerExitLeftToTheRules(exit)) && !forms.inUse)
    return callCustomerRead(entry, processing, partName, returnCode, forms.reference, forms.report,
                            value);
  if (forms.inUse) {
    KytAPICustomerMessageProcessing::FieldReference customerReference =
        reference.mapFieldReferenceToCustomer();
    KytAPICustomerMessageProcessing::MessageReport customerReport = report.mapReportToCustomer();
    return callCustomerRead(entry, processing, partName, returnCode, customerReference,
                            customerReport, value);
  }
  FormsInUse held(forms);
  assignCustomerForm(reference, forms.reference);
  assignCustomerForm(report, forms.report);
  return callCustomerRead(entry, processing, partName, returnCode, forms.reference, forms.report,
                          value);
}
