// Numbered message texts: lookup, fallback, inserts, and the doubled message number.
#include <kytcore/KytAPIMessageText.h>

#include "KytAPITextCompose.h"

#include <kytcore/KytAPILog.h>

namespace {

// A text stored as "KYT1234 KYT1234E ..." keeps only the part from the second number on.
void dropDoubledNumber(HString& text) {
  HString head = text.subString(1, 7);
  HString::Position again = text.indexOf(head.view(), 8);
  if (again >= 8 && again <= 12) text.remove(1, again - 1);
}

// Which of "%1".."%9" the text holds, as bits 1 to 9: one pass in place of a search per insert.
unsigned placeholdersIn(const HString& text) {
  const std::string& s = text.std();
  unsigned found = 0;
  for (std::size_t p = s.find('%'); p != std::string::npos && p + 1 < s.size();
       p = s.find('%', p + 1))
    if (s[p + 1] >= '1' && s[p + 1] <= '9') found |= 1u << (s[p + 1] - '0');
  return found;
}

} // namespace

KytAPIMessageText::KytAPIMessageText(unsigned long id, const char* library, const HString& insert1,
                                     const HString& insert2, const HString& insert3,
                                     const HString& insert4, const HString& insert5,
                                     const HString& insert6, const HString& insert7,
                                     const HString& insert8, const HString& insert9) {
  HString path;
  text_ = kytcore::loadText(id, library, KytAPILog::nlsDir(), path);
  if (text_.isEmpty()) text_ = kytcore::fallbackText(path, id, 9);
  const HString* inserts[] = {&insert1, &insert2, &insert3, &insert4, &insert5,
                              &insert6, &insert7, &insert8, &insert9};
  // An insert may bring placeholders of its own, which the later inserts fill.
  for (unsigned k = 1, held = placeholdersIn(text_); k <= 9; ++k)
    if (held & (1u << k)) {
      kytcore::placeInsert(text_, static_cast<int>(k), *inserts[k - 1]);
      held = placeholdersIn(text_);
    }
  kytcore::tidyFallback(text_);
  dropDoubledNumber(text_);
}

KytAPIMessageText::~KytAPIMessageText() = default;
