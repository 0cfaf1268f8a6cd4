// For tests of the title record chains: the identifiers of a chain, and a heap that fails once
// at a chosen call, for code that is handed its allocator.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

namespace testkit {

template <class Record>
std::vector<std::string> chainIds(const Record* list) {
  std::vector<std::string> out;
  for (; list != nullptr; list = list->next) out.push_back(list->id);
  return out;
}

// The number of the call that fails, counted down by each call.
inline int& callsUntilAllocationFails() {
  static int calls = 0;
  return calls;
}

inline void* failingAllocate(std::size_t size) {
  if (--callsUntilAllocationFails() == 0) return nullptr;
  return std::malloc(size);
}

} // namespace testkit
