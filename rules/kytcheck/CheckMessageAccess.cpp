// The access to the message data as without a message to read.
#include <kytcheck/CheckMessageAccess.h>
#include <kytcheck/CheckMessages.h>

#include <kytprim/Literals.h>
#include <kytprim/RuleExits.h>

#include <kytprim/KytAPIMessageManipulationReport.h>

namespace {

CheckMessageAccess defaultAccess;

} // namespace

CheckMessageAccess::~CheckMessageAccess() = default;

CheckMessageAccess& CheckMessageAccess::none() { return defaultAccess; }

void CheckMessageAccess::getRSNumbers(const DMessage*, const KytAPIFieldReference&,
                                      HSequence<int>&) {}

int CheckMessageAccess::occurrences(const DMessage*, const KytAPIFieldReference&, int& returnCode,
                                    int&) {
  returnCode = noMessage;
  return 0;
}

int CheckMessageAccess::read(const DMessage*, const KytAPIFieldReference&, int& returnCode,
                             HString&) {
  returnCode = noMessage;
  return 0;
}

int CheckMessageAccess::query(const DMessage*, const KytAPIFieldReference&, int& returnCode,
                              KytAPIMessageManipulationReport& report) {
  report = KytAPIMessageManipulationReport();
  returnCode = noMessage;
  return 0;
}

int CheckMessageAccess::readWithReport(const DMessage* message,
                                       const KytAPIFieldReference& reference,
                                       KytAPIMessageManipulationReport& report, HString& value) {
  report = KytAPIMessageManipulationReport();
  int returnCode = 0;
  read(message, reference, returnCode, value);
  return 1;
}

int CheckMessageAccess::queryItem(const DMessage*, const KytAPIFieldReference&,
                                  KytAPIMessageManipulationReport& report) {
  report = KytAPIMessageManipulationReport();
  return 1;
}

void CheckMessageAccess::readSubfields(const DMessage* message, int count,
                                       KytAPIMessageManipulationReport& report, HString& value,
                                       SubfieldVisitor& visitor) {
  for (int n = 1; n <= count; ++n) {
    const KytAPIFieldReference& reference = visitor.subfield(n);
    value.std().clear();
    readWithReport(message, reference, report, value);
    if (!visitor.take(n, report, value)) return;
  }
}

int CheckMessageAccess::erase(DMessage*, const KytAPIFieldReference&, int& returnCode) {
  returnCode = noMessage;
  return 0;
}

const CMessage* CheckMessageAccess::messageRule(const DMessage*,
                                                const KytAPIFieldReference::MessageLevelList&) {
  return nullptr;
}

const CMessageCategoryList* CheckMessageAccess::messageCategories(const DMessage*) {
  return nullptr;
}

int CheckMessageAccess::requestType(const DMessage*) { return 0; }

int CheckMessageAccess::onlyFieldsWithData(const DMessage*) { return 0; }

void CheckMessageAccess::readLines(const DMessage*, const KytAPIFieldReference&, int, int,
                                   HString&) {}

int CheckMessageAccess::retypePosition(const DMessage*, const KytAPIFieldReference&) { return 0; }

KytAPIMessageProcessing* CheckMessageAccess::processing(const DMessage*) { return nullptr; }

HString CheckMessageAccess::partName(const DMessage*) { return HString(); }

const HSet<HString>* CheckMessageAccess::queueRelatedData(const DMessage*) { return nullptr; }

const RuleExits& CheckMessageAccess::ruleExits(const DMessage*) { return rulesStorageExits(); }

bool CheckMessageAccess::userAttribute(const DMessage*, int, HString&) { return false; }

int CheckMessageAccess::crossFieldCheck(int exitNumber, const HString&, KytAPIMessageProcessing*,
                                        const HString&, int&, DeferredText& text,
                                        KytAPIFieldReference&) {
  text = getErrorMessage("kytmp", kytmp::unknownCrossFieldRule, {HString(exitNumber)});
  return 0;
}

// Without the rule exits every rule number is unknown: the rule ran and rejects the value.
int CheckMessageAccess::subfieldCheck(int ruleNumber, const HString&, KytAPIMessageProcessing*,
                                      const HString&, const HString&, KytAPIFieldReference,
                                      int& valid, HString& text) {
  valid = 0;
  text = getErrorMessage("kytmp", kytmp::unknownSubfieldRule, {HString(ruleNumber)});
  return 1;
}

void CheckMessageAccess::messageCheck(KytAPIMessageProcessing*, const HString&,
                                      KytAPIMPMessageErrorList&) {}
