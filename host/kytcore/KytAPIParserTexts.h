// The failure texts of the request/reply language from "kytaexcp.dll", in one place so that the
// parser and the matcher fetch them the same way.
#pragma once

#include <halden/HString.h>

namespace kytapi_language {

HString failureText(unsigned long id, const HString& insert1 = HString(),
                    const HString& insert2 = HString());

} // namespace kytapi_language
