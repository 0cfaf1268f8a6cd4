#include <kytdefs/MessageWalk.h>

MessageWalk::~MessageWalk() = default;

std::unique_ptr<MessageWalk> MessageWalk::nestedWalk(KytAPIFieldReference&, int) { return nullptr; }
