// The message types that the sample tables define, read from their sources.
#pragma once

#include <filesystem>
#include <set>
#include <string>

namespace testkit::corpus {

// The types of every message table among sourceDir/sample/tables/*.yaml ("103", "ACK", ...).
std::set<std::string> sampleTableTypes(const std::filesystem::path& sourceDir);

} // namespace testkit::corpus
