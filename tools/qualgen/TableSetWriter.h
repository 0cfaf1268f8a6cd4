// Writes the checked sources as one C++ source of constant arrays: the table set under the
// given name, which the lookups of kytrulex walk.
#pragma once

#include "QualifierSources.h"

#include <string>

namespace qualgen {

// The same sources give the same bytes. name must be a C++ identifier (std::invalid_argument).
std::string writeTableSet(const QualifierSources& sources, const std::string& name);

} // namespace qualgen
