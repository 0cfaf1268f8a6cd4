// Failure texts of the parser and matcher, numbered as in "kytaexcp.dll".
#include "KytAPIParserTexts.h"

#include <kytcore/KytAPIMessageText.h>

namespace kytapi_language {

HString failureText(unsigned long id, const HString& insert1, const HString& insert2) {
  return KytAPIMessageText(id, "kytaexcp.dll", insert1, insert2).text();
}

} // namespace kytapi_language
