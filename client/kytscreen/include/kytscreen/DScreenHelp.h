// The help panels of the formatted editor's field controls, one per kind of control: F1 on a
// field shows the panel of its kind from the editor's help library.
#pragma once

namespace screenhelp {

enum FieldHelp : unsigned long {
  entryFieldHelp = 13764,
  optionLetterHelp = 13765,
  multiLineHelp = 13766,
  listBoxHelp = 13767,
  expansionHelp = 13768,
};

} // namespace screenhelp
