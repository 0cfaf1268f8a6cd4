#include <kytdefs/MessageWalk.h>

MessageWalk::~MessageWalk() = default;
