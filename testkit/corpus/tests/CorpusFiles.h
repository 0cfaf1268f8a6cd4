// The corpus on disk for the corpus tests: where it is, which of its files hold messages, and
// the message types the sample tables define.
#pragma once

#include <testkit/CorpusMessages.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace testkit::corpus {

// KYT_CORPUS_DIR, else shared/corpus beside the source tree.
std::filesystem::path corpusRoot();

// The message and statement files, relative to the root, sorted: everything but the index, the
// sources' notes and licences, and the .json expectations.
std::vector<std::string> messageFiles(const std::filesystem::path& root);

std::string readFile(const std::filesystem::path& path);

// The types of every message table among the sample table sources of KYT_TEST_SOURCE_DIR.
std::set<std::string> sampleTableTypes();

// "covered 2, characters outside the network's set 1": the count of each outcome, in a fixed order.
std::string outcomeOf(const CorpusFile& file, const std::set<std::string>& definedTypes);

} // namespace testkit::corpus
