/*
 * Gives MessageWalk its destructor and its neutral answers: no nested walk, and success without
 * applying a default setting.
 */
#include <kytdefs/MessageWalk.h>

MessageWalk::~MessageWalk() = default;

// Null means that there is no nested walk, so callers must test the result.
std::unique_ptr<MessageWalk> MessageWalk::nestedWalk(KytAPIFieldReference&, int) { return nullptr; }

int MessageWalk::applyDefaultSettingAt(const CBufferPairList&, const KytAPIFieldReference&,
                                       HString&) {
  return 1;
}
