// Texts of the server libraries: numbered entries of their catalogues in the installation's
// share/kyt/texts/, found from the place of the library that asks.
#pragma once

#include <string>

namespace qor {

// The text of entry `number` of `<stem>.msg`; "<stem> <number>" when the catalogue or the entry
// is missing. `anchor` is any address inside the asking library.
std::string catalogueText(const char* stem, int number, const void* anchor);

} // namespace qor
