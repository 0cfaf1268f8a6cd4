// Walks of a message layout over a field reference, the message's data and its error list.
#include <kytdefs/ReferenceWalk.h>

#include <kytcheck/CheckContext.h>
#include <kytcheck/CheckMessageAccess.h>

#include <utility>

// Lets a layout walk run on one field reference, which it moves from place to place. A stretch is
// addressed first; the query function then reports what the data holds there, and errors and
// default settings are tied to the same reference. setMessage supplies the data for the check
// context, and nestedWalk passes the error list, the functions and the flags on to a walk with
// another reference.
ReferenceWalk::ReferenceWalk(KytAPIFieldReference& reference, KytAPIMPMessageErrorList& errors,
                             Query query, int mandatoryDataFlag, DefaultSetting defaultSetting)
    : reference_(reference),
      errors_(errors),
      query_(std::move(query)),
      mandatoryDataFlag_(mandatoryDataFlag),
      defaultSetting_(std::move(defaultSetting)) {}

// Keeps the address of the access object, not a copy, so that object has to outlive the walk.
void ReferenceWalk::setMessage(const CheckContext& context) {
  access_ = &context.access;
  message_ = context.message;
}

// Until setMessage has run there is no access object, and the base class supplies the context.
CheckContext ReferenceWalk::checkContext() const {
  return access_ ? CheckContext{*access_, message_} : MessageWalk::checkContext();
}

void ReferenceWalk::addressStretch(const HString& name, int number) {
  reference_.setName(name);
  reference_.setPosition(number);
  // Option, data area and subfield are reset too, so nothing from the stretch addressed before
  // narrows the next query.
  reference_.setOption(0);
  reference_.setDataArea(0);
  reference_.setSubfield("0");
}

// A refused query leaves a report that tells of no occurrence and no data.
MessageWalk::Presence ReferenceWalk::query() const {
  KytAPIMessageManipulationReport report;
  // The status is not looked at; the answer comes from the report alone.
  int status = 0;
  if (query_) query_(status, reference_, report);
  // A sequence is judged by its own flag, and its occurrence count is given as 0.
  if (reference_.name() == "sequence") return {0, report.sequencePresent() != 0};
  return {report.numberOfOccurrences(), report.occurrencePresent() != 0};
}

// The error is built from the reference as it stands now, so the place must be addressed before
// this call.
void ReferenceWalk::addError(const HString& text) {
  errors_.add(KytAPIMPMessageError(reference_, text, 1));
}

// Without a default setting function the result is 1 and the error text stays untouched.
int ReferenceWalk::applyDefaultSetting(const CBufferPairList& rules, HString& error) {
  return defaultSetting_ ? defaultSetting_(rules, reference_, error) : 1;
}

int ReferenceWalk::applyDefaultSettingAt(const CBufferPairList& rules,
                                         const KytAPIFieldReference& reference, HString& error) {
  return defaultSetting_ ? defaultSetting_(rules, reference, error) : 1;
}

std::unique_ptr<MessageWalk> ReferenceWalk::nestedWalk(KytAPIFieldReference& reference,
                                                       int mandatoryDataFlag) {
  auto walk = std::make_unique<ReferenceWalk>(reference, errors_, query_, mandatoryDataFlag,
                                              defaultSetting_);
  walk->setMessage(checkContext());
  walk->setCrossFieldFlag(crossFieldFlag_);
  walk->setRetypeList(retypeList_);
  return walk;
}
