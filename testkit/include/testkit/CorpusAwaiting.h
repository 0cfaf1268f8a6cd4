// The corpus files whose covered messages the round trip cannot take yet, and why: the corpus
// tests and the corpus bench leave out exactly these. An entry goes when every covered message
// of its file comes back byte for byte.
#pragma once

#include <span>
#include <string_view>

namespace testkit::corpus {

struct AwaitingMapping {
  const char* path; // below the corpus's root, with "/"
  const char* reason;
};

std::span<const AwaitingMapping> awaitingMapping();

// The reason a file waits, or null when every covered message of it must come back.
const char* awaitingReason(std::string_view path);

} // namespace testkit::corpus
