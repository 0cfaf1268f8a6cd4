// The one handler per thread that frees its tables when the thread ends.
#include <kytprim/ThreadTable.h>

#include <utility>
#include <vector>

namespace {

struct HeldTables {
  std::vector<std::pair<void**, void (*)(void*)>> held;
  ~HeldTables();
};

// Plain, so that it can still be read after the thread's handler has run.
thread_local bool tablesReleased = false;

HeldTables::~HeldTables() {
  tablesReleased = true;
  for (auto at = held.rbegin(); at != held.rend(); ++at) {
    void* table = *at->first;
    *at->first = nullptr;
    at->second(table);
  }
}

} // namespace

void kytprim::releaseAtThreadEnd(void** table, void (*release)(void*)) {
  if (tablesReleased) return;
  thread_local HeldTables tables;
  tables.held.emplace_back(table, release);
}
