// Chains of title records, packed or aligned: the append of one record and the freeing of a
// chain, shared by the query functions and the message type list class.
#pragma once

#include <halden/HString.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace kytcatalog {

// The heap the records come from; std::free gives them back.
using Allocate = void* (*)(std::size_t);

inline constexpr int appendOk = 0;
inline constexpr int appendNoMemory = 8;

// Allocates a zero-filled record, links it behind tail (and as head when the chain is empty),
// copies at most 8 identifier characters and a copy of the title. 8 when the record could not be
// had (nothing linked) or its title could not (the record stays linked, its title null).
template <class Record>
int appendRecord(Record*& head, Record*& tail, const HString& id, const HString& title,
                 Allocate allocate) {
  auto* record = static_cast<Record*>(allocate(sizeof(Record)));
  if (record == nullptr) return appendNoMemory;
  std::memset(static_cast<void*>(record), 0, sizeof(Record));
  if (tail != nullptr) tail->next = record;
  tail = record;
  if (head == nullptr) head = record;
  std::memcpy(record->id, id.data(), id.length() < 8 ? id.length() : 8);
  auto* copy = static_cast<char*>(allocate(title.length() + 1));
  if (copy == nullptr) return appendNoMemory;
  std::memcpy(copy, title.c_str(), title.length() + 1);
  record->title = copy;
  return appendOk;
}

// Frees each record from list on, its title and what freeInner frees of it.
template <class Record, class FreeInner>
void freeChain(Record* list, FreeInner freeInner) {
  while (list != nullptr) {
    Record* next = list->next;
    freeInner(*list);
    std::free(list->title);
    std::free(list);
    list = next;
  }
}

template <class Record>
void freeChain(Record* list) {
  freeChain(list, [](Record&) {});
}

} // namespace kytcatalog
