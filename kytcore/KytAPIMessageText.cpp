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
  for (int k = 1; k <= 9; ++k) kytcore::placeInsert(text_, k, *inserts[k - 1]);
  kytcore::tidyFallback(text_);
  dropDoubledNumber(text_);
}

KytAPIMessageText::~KytAPIMessageText() = default;
