// The compact notations of the sources: key lists ("A 20 22; A1 13 20/2") and nested block
// lists ("GENL(LINK) ADDINFO"). A fault is std::invalid_argument with what is wrong.
#pragma once

#include "QualifierSources.h"

#include <string>
#include <vector>

namespace qualgen {

// Sequences separated by ";", each a name followed by its fields as numbers, "/n" for a
// position above 1.
std::vector<FieldKey> parseKeyList(const std::string& text);
// One key: a sequence name and one field ("B1 20/2").
FieldKey parseKey(const std::string& text);
// Every block name twice, at its start and at its end, around the blocks nested in it.
std::vector<std::string> expandBlockList(const std::string& text);

// "A1 20/2": the key as the sources write it, for messages.
std::string keyText(const FieldKey& key);

} // namespace qualgen
