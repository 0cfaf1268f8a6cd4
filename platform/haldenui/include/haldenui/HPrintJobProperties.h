// Job properties are a text, never bytes: options "name=value" separated by blanks, such as
// "copies=1 orientation=portrait paper=A4", so they can be stored in a profile line unchanged.
// Options the reader does not know are kept as they stand.
#pragma once

#include <halden/HString.h>
#include <kyt/Export.h>

#include <vector>

class KYT_EXPORT HPrintJobProperties {
public:
  explicit HPrintJobProperties(const HString& text = HString());
  // Empty when the option is not there.
  HString value(const char* name) const;
  // A value's blanks and control characters become "_", so the text stays one line of options.
  HPrintJobProperties& setValue(const char* name, const HString& value);
  HString asString() const;

private:
  std::vector<HString> options_;
};
