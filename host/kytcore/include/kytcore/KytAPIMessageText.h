// One numbered text of a text library with its inserts "%1" to "%9" in place. Never fails: a
// text that cannot be had becomes a fallback naming the library path, the number and the inserts.
#pragma once

#include <halden/HString.h>
#include <kyt/Export.h>

class KYT_EXPORT KytAPIMessageText {
public:
  KytAPIMessageText(unsigned long id, const char* library, const HString& insert1 = HString(),
                    const HString& insert2 = HString(), const HString& insert3 = HString(),
                    const HString& insert4 = HString(), const HString& insert5 = HString(),
                    const HString& insert6 = HString(), const HString& insert7 = HString(),
                    const HString& insert8 = HString(), const HString& insert9 = HString());
  virtual ~KytAPIMessageText();

  HString& text() { return text_; }

private:
  HString text_;
};
