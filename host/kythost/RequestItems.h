// What the request handlers share: reading arguments of a request tree, filling fixed text fields
// of the library's records, the reply's list items, and records from the heap.
#pragma once

#include <kythost/ServerLog.h>

#include <halden/HString.h>

#include <kytcore/KytAPIParser.h>
#include <kytcore/KytAPITree.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace kythost {

// The text of the request item at position (1 is the verb); empty when there is none or it is a
// list.
HString argumentText(const KytAPITree& request, std::size_t position);
// The request item at position, or null.
const KytAPITree* argument(const KytAPITree& request, std::size_t position);
// The texts of a list item in order; empty when the item is not a list.
std::vector<HString> listTexts(const KytAPITree* item);

// An optional sign and the digits at the start of the word; no digits give 0. The signed form stops
// at the limits of 64 bits.
long long decimal(const HString& word);
// Handles and tokens: unsigned 32-bit; a negative or longer number gives 0, which names nothing.
std::uint32_t unsignedDecimal(const HString& word);

// Copies at most max bytes of text into field; the rest of the field is left as it was.
void copyCut(char* field, std::size_t max, const HString& text);
template <std::size_t N>
void copyCut(char (&field)[N], const HString& text) {
  copyCut(field, N - 1, text);
}
template <std::size_t N>
HString fieldText(const char (&field)[N]) {
  return HString(field, strnlen(field, N));
}

KytAPITree emptyList();
KytAPITree textList(const std::vector<HString>& texts);
KytAPITree numberItem(unsigned long value);

// A zero-filled record of the heap; without storage the request ends with the executor's storage
// error.
void* zeroedStorage(std::size_t size);
[[noreturn]] void throwStorageError();
template <class Record>
struct HeapRecord {
  Record* record = static_cast<Record*>(zeroedStorage(sizeof(Record)));
  HeapRecord() = default;
  HeapRecord(const HeapRecord&) = delete;
  HeapRecord& operator=(const HeapRecord&) = delete;
  ~HeapRecord() { std::free(record); }
  Record* operator->() const { return record; }
  Record& operator*() const { return *record; }
};

// One call of the library between its two server-log records.
template <class Call>
long loggedCall(const char* method, int line, Call call) {
  logCallStart(method, "kytaexec", line);
  long rc = call();
  logCallEnd(method, "kytaexec", line, rc);
  return rc;
}

} // namespace kythost
