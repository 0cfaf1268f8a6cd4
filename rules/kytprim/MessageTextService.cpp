// Numbered texts through the message text service of the foundation layer, which finds the
// text catalogues and gives the fixed fallback text when a library or number is missing.
#include "MessageTextService.h"

#include <kytcore/KytAPIMessageText.h>

HString lookupMessageText(unsigned long number, const HString& libraryFile,
                          const MessageInserts& inserts) {
  KytAPIMessageText text(number, libraryFile.c_str(), inserts[0], inserts[1], inserts[2],
                         inserts[3], inserts[4], inserts[5], inserts[6], inserts[7], inserts[8]);
  return text.text();
}
