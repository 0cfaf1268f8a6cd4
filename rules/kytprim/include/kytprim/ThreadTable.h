// A per-thread table reached without a guard. A thread-local with a constructor or destructor is
// guarded at every use, and in a loaded library each check asks the loader for the guard's
// address; a plain pointer is neither: the table is made at its thread's first use and freed
// when the thread ends, by one handler per thread registered then.
#pragma once

#include <kyt/Export.h>

#include <utility>

namespace kytprim {

// Frees *table with release when the calling thread ends and sets *table to null. A table made
// again after its thread's tables were freed lives until the process ends.
KYT_EXPORT void releaseAtThreadEnd(void** table, void (*release)(void*));

// The thread's table held in slot, which must be a thread-local `T* slot = nullptr`; made with
// new T(made...) at the first use.
template <class T, class... Made>
T& threadTable(T*& slot, Made&&... made) {
  if (slot) [[likely]]
    return *slot;
  slot = new T(std::forward<Made>(made)...);
  releaseAtThreadEnd(reinterpret_cast<void**>(&slot),
                     [](void* table) { delete static_cast<T*>(table); });
  return *slot;
}

} // namespace kytprim
