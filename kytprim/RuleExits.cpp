#include <kytprim/RuleExits.h>

RuleExits::~RuleExits() = default;
