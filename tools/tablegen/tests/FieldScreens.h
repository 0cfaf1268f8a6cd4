// Field screens the tests build their field definitions with.
#pragma once

#include "../FieldRecords.h"

namespace tablegen::testscreens {

// The screen of a field without option: its label and help.
inline FieldScreen labelled(const HString& label, const HString& help) {
  FieldScreen screen;
  screen.layoutId = "SCREEN";
  screen.label = label;
  screen.help = help;
  return screen;
}

} // namespace tablegen::testscreens
