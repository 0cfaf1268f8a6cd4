/*
 * Answers what a message check asks about a part by passing each question to the part's data tree.
 * Without a part, a method falls back to the base access, gives a neutral value such as 0 or null,
 * or leaves the output alone. DMessage::checkContext pairs a part with the access it carries,
 * which is how check code arrives here. Methods that take a processing object instead of a part
 * use the exits that ruleExits gives for null.
 */
#include <kytdata/DMessage.h>
#include <kytdata/DMessageCheckAccess.h>
#include <kytdata/KytMAPI.h>
#include <kytdata/Rules.h>
#include <kytprim/DRetype.h>

#include <kytcheck/CheckContext.h>

#include <kytconn/KytAPIUser.h>

#include <kytprim/KytAPIMessageManipulationReport.h>
#include <kytprim/RuleExits.h>
#include <kytproc/KytAPIMessageProcessing.h>

#include <halden/HException.h>

#include <typeinfo>

namespace {

// As a new report, without building one: the report keeps its room. The tree's read and query
// clear everything else as they begin; only the option list outlives a clear.
void renew(KytAPIMessageManipulationReport& report) { report.setOptionList(HString()); }

} // namespace

// One shared object, built at the first call. Its address also serves as an identity: DMessage
// compares its own access with it before it reuses an earlier mapping or writes straight from the
// part, so handing out a copy would turn those shortcuts off.
DMessageCheckAccess& DMessageCheckAccess::dataTree() {
  static DMessageCheckAccess access;
  return access;
}

// Gives code without a part a usable context: its access is then CheckMessageAccess::none(), so
// callers need no null test of their own before asking for one.
CheckContext checkContextOf(const DMessage* message) {
  return message ? message->checkContext() : CheckContext{CheckMessageAccess::none()};
}

// The check rules read a const part as the check does, through its own access.
CheckContext DMessage::checkContext() const { return {*access_, const_cast<DMessage*>(this)}; }

void DMessageCheckAccess::getRSNumbers(const DMessage* message,
                                       const KytAPIFieldReference& reference,
                                       HSequence<int>& numbers) {
  if (!message) return CheckMessageAccess::getRSNumbers(message, reference, numbers);
  message->getRSNumbers(reference, numbers);
}

int DMessageCheckAccess::occurrences(const DMessage* message, const KytAPIFieldReference& reference,
                                     int& returnCode, int& count) {
  if (!message) return CheckMessageAccess::occurrences(message, reference, returnCode, count);
  KytAPIMessageManipulationReport report;
  // A failed query leaves count as the caller passed it, so count means something only after a
  // return of 1.
  if (!message->query(returnCode, reference, report)) return 0;
  count = report.numberOfOccurrences();
  return 1;
}

int DMessageCheckAccess::read(const DMessage* message, const KytAPIFieldReference& reference,
                              int& returnCode, HString& data) {
  if (!message) return CheckMessageAccess::read(message, reference, returnCode, data);
  KytAPIMessageManipulationReport report;
  // The reference is copied only to read the value in place of the letter.
  if (reference.option() == 0) return message->read(returnCode, reference, report, data, 0, 0);
  // The reference belongs to the caller, so the option is cleared in a copy. A reference with
  // option 0 skips the copy and is read as it stands. readWithReport differs here: it passes the
  // option on unchanged.
  KytAPIFieldReference value = reference;
  value.setOption(0);
  return message->read(returnCode, value, report, data, 0, 0);
}

int DMessageCheckAccess::query(const DMessage* message, const KytAPIFieldReference& reference,
                               int& returnCode, KytAPIMessageManipulationReport& report) {
  if (!message) return CheckMessageAccess::query(message, reference, returnCode, report);
  // The report is the caller's and may have served an earlier call. Without this, that call's
  // option list would still stand beside the new answer.
  renew(report);
  return message->query(returnCode, reference, report);
}

int DMessageCheckAccess::readWithReport(const DMessage* message,
                                        const KytAPIFieldReference& reference,
                                        KytAPIMessageManipulationReport& report, HString& value) {
  if (!message) return CheckMessageAccess::readWithReport(message, reference, report, value);
  renew(report);
  // The signature has no place for the status, so it is dropped; the caller judges by the return
  // value and the report.
  int status = 0;
  return message->read(status, reference, report, value, 0, 0);
}

int DMessageCheckAccess::queryItem(const DMessage* message, const KytAPIFieldReference& reference,
                                   KytAPIMessageManipulationReport& report) {
  if (!message) return CheckMessageAccess::queryItem(message, reference, report);
  renew(report);
  int status = 0;
  return message->query(status, reference, report);
}

// Tries the tree's direct way first and otherwise leaves the work to the base method. The typeid
// test compares the exact class, so an object of a derived class fails it even though it is also a
// DMessageCheckAccess. When readSubfieldsStraight returns false, the base method gets the same
// report, value and visitor, so whatever a refused attempt had already done to them would still be
// there.
void DMessageCheckAccess::readSubfields(const DMessage* message, int count,
                                        KytAPIMessageManipulationReport& report, HString& value,
                                        SubfieldVisitor& visitor) {
  // Only the tree's own reads are answered at once: an access made from this one may read
  // otherwise.
  if (message && typeid(*this) == typeid(DMessageCheckAccess) &&
      message->readSubfieldsStraight(count, report, value, visitor))
    return;
  CheckMessageAccess::readSubfields(message, count, report, value, visitor);
}

int DMessageCheckAccess::erase(DMessage* message, const KytAPIFieldReference& reference,
                               int& returnCode) {
  if (!message) return CheckMessageAccess::erase(message, reference, returnCode);
  KytAPIMessageManipulationReport report;
  return message->erase(returnCode, reference, report, 0, 0, 0);
}

const CMessage* DMessageCheckAccess::messageRule(
    const DMessage* message, const KytAPIFieldReference::MessageLevelList& levels) {
  if (!message) return CheckMessageAccess::messageRule(message, levels);
  return message->messageRule(levels);
}

int DMessageCheckAccess::requestType(const DMessage* message) {
  return message ? message->operation() : 0;
}

int DMessageCheckAccess::onlyFieldsWithData(const DMessage* message) {
  return message ? message->onlyFieldsWithData() : 0;
}

// What a read could not reach is shown empty.
void DMessageCheckAccess::readLines(const DMessage* message, const KytAPIFieldReference& reference,
                                    int mode, int modeValue, HString& value) {
  // Without a part the value is not emptied; it keeps the text the caller passed in.
  if (!message) return;
  int status = 0;
  KytAPIMessageManipulationReport report;
  message->read(status, reference, report, value, mode, modeValue);
}

int DMessageCheckAccess::retypePosition(const DMessage* message,
                                        const KytAPIFieldReference& reference) {
  // A part need not have a retype list: mapFromNetText deletes it, for one. No part and no list
  // both give 0.
  const DRetypeList* retypes = message ? message->retypeList() : nullptr;
  return retypes ? retypes->positionOf(reference) : 0;
}

// Null means that no processing object owns the part. queueRelatedData, userAttribute and
// DMessage::checkMessage rely on this to tell a bare data tree from an owned one.
KytAPIMessageProcessing* DMessageCheckAccess::processing(const DMessage* message) {
  return message ? message->processing() : nullptr;
}

HString DMessageCheckAccess::partName(const DMessage* message) {
  return message ? message->partName() : HString();
}

const RuleExits& DMessageCheckAccess::ruleExits(const DMessage* message) {
  return message ? message->ruleExits() : CheckMessageAccess::ruleExits(message);
}

const CMessageCategoryList* DMessageCheckAccess::messageCategories(const DMessage* message) {
  // A part can exist before it has rules, so both are tested before the list is asked for.
  if (!message || !message->rules()) return CheckMessageAccess::messageCategories(message);
  return message->rules()->messageCategoryList();
}

const HSet<HString>* DMessageCheckAccess::queueRelatedData(const DMessage* message) {
  KytAPIMessageProcessing* owner = processing(message);
  return owner ? owner->queueRelatedData() : nullptr;
}

// A user who is not signed on has no name or origin yet: the value stays as it was.
bool DMessageCheckAccess::userAttribute(const DMessage* message, int selector, HString& value) {
  KytAPIMessageProcessing* owner = processing(message);
  KytAPIUser* user = owner ? owner->user() : nullptr;
  // Part, owner and user are followed in turn, and a gap at any step ends here. For example, a
  // part without an owner gives a null owner, hence a null user, and the base access answers.
  if (!user) return CheckMessageAccess::userAttribute(message, selector, value);
  try {
    switch (selector) {
      case 0:
        value = user->id();
        return true;
      case 1:
        value = user->name();
        return true;
      case 2:
        value = user->origin();
        return true;
      default:
        // An unknown selector, say 3, reports failure and leaves value untouched.
        return false;
    }
  } catch (const HException&) {
    // When the user object throws, the assignment has not begun, so value is still the old one.
    // The exception ends here and the check sees a plain false.
    return false;
  }
}

// The exits of the rules storage: these calls are handed the part's owner, not the part.
int DMessageCheckAccess::crossFieldCheck(int exitNumber, const HString& controlData,
                                         KytAPIMessageProcessing* processing,
                                         const HString& partName, int& returnCode,
                                         DeferredText& text, KytAPIFieldReference& reference) {
  // No part is at hand, so null selects the base access's exits, even if the part under check
  // carries exits of its own.
  return ruleExits(nullptr).crossFieldCheck(exitNumber, controlData, processing, partName,
                                            returnCode, text, reference);
}

// The reference is taken by value, so a change to it never gets back to the caller, unlike in
// crossFieldCheck. Results come back through valid, text and the return value.
int DMessageCheckAccess::subfieldCheck(int ruleNumber, const HString& controlData,
                                       KytAPIMessageProcessing* processing, const HString& partName,
                                       const HString& value, KytAPIFieldReference reference,
                                       int& valid, HString& text) {
  return ruleExits(nullptr).subfieldCheck(ruleNumber, controlData, processing, partName, value,
                                          reference, valid, text);
}

// A bare data tree belongs to no processing object: no message check runs on it.
void DMessageCheckAccess::messageCheck(KytAPIMessageProcessing* processing, const HString& partName,
                                       KytAPIMPMessageErrorList& errors) {
  // The processing object is passed on untested; DMessage::checkMessage tests it for null before
  // it calls.
  ruleExits(nullptr).messageCheck(processing, partName, errors);
}
