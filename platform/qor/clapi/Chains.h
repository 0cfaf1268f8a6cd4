// Chains of records: built with calloc so that the release calls can free chains of either side
// with free(); a builder that owns its chain frees it when a call fails half-way.
#pragma once

#include <qor/qorclapi.h>

#include <cstdlib>
#include <new>

namespace qor {

template <class T>
void freeChain(T* record) {
  while (record) {
    T* next = record->next;
    std::free(record);
    record = next;
  }
}

void freeMessageTypes(PSMTAPPLICATION list);
void freeQueueEntries(PSQUEUEENTRY list);
void freeMessageList(PSMSGLISTENTRY list);

template <class T>
struct ChainBuilder {
  using Release = void (*)(T*);
  explicit ChainBuilder(Release owner = nullptr) : release_(owner) {}
  ChainBuilder(ChainBuilder&& other) noexcept { *this = static_cast<ChainBuilder&&>(other); }
  ChainBuilder& operator=(ChainBuilder&& other) noexcept {
    first = other.first;
    last = other.last;
    release_ = other.release_;
    other.first = other.last = nullptr;
    return *this;
  }
  ChainBuilder(const ChainBuilder&) = delete;
  ~ChainBuilder() {
    if (release_ && first) release_(first);
  }
  T* add() {
    T* record = static_cast<T*>(std::calloc(1, sizeof(T)));
    if (!record) throw std::bad_alloc();
    if (last)
      last->next = record;
    else
      first = record;
    last = record;
    return record;
  }
  T* release() {
    T* chain = first;
    first = last = nullptr;
    return chain;
  }

  T* first = nullptr;
  T* last = nullptr;

private:
  Release release_ = nullptr;
};

} // namespace qor
