// The print lines of one field: numbered lines, kept in ascending line order whatever the order
// of the controls that fill them.
#pragma once

#include <halden/HSortedCollection.h>
#include <halden/HString.h>
#include <kyt/Export.h>

class KYT_EXPORT DPrintOutput {
public:
  DPrintOutput(int lineNumber, const HString& text) : lineNumber_(lineNumber), text_(text) {}

  int lineNumber() const { return lineNumber_; }
  const HString& text() const { return text_; }
  HString& text() { return text_; }

private:
  int lineNumber_;
  HString text_;
};

inline int key(const DPrintOutput& line) { return line.lineNumber(); }

using PrintLines = HKeySortedSet<DPrintOutput, int>;
