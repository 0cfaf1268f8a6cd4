/*
 * Gives a walk its neutral answers: a check context without message access, no nested walk, and a
 * default setting that reports success while changing nothing.
 */
#include <kytdefs/MessageWalk.h>

#include <kytcheck/CheckContext.h>
#include <kytcheck/CheckMessageAccess.h>

MessageWalk::~MessageWalk() = default;

CheckContext MessageWalk::checkContext() const { return {CheckMessageAccess::none()}; }

std::unique_ptr<MessageWalk> MessageWalk::nestedWalk(KytAPIFieldReference&, int) { return nullptr; }

int MessageWalk::applyDefaultSettingAt(const CBufferPairList&, const KytAPIFieldReference&,
                                       HString&) {
  return 1;
}
