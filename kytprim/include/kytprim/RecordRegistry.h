// The record kinds that can be read by name: one fuzz target, or a tool, reads any of them. A
// library adds its kinds once, before they are looked up:
//   addRecordKinds({recordKindEntry<CThing>("CThing"), recordKindEntry<CThingList>("CThingList")});
#pragma once

#include <kytprim/RecordKind.h>

#include <halden/HString.h>
#include <kyt/Export.h>

#include <initializer_list>
#include <string_view>
#include <vector>

class DClientRules;

struct RecordKindEntry {
  std::string_view name;
  // The record code, empty for a kind chosen by the codes of its alternatives.
  std::string_view code;
  // Makes a new object of the kind in the arena and reads one record into it: 1 read, 0 not.
  int (*read)(HString& text, int& position, HString& error, DClientRules& rules);
};

template <class T>
int readNewRecord(HString& text, int& position, HString& error, DClientRules& rules) {
  T* object = new T;
  return object->extractData(text, position, error, rules);
}

template <class T>
constexpr RecordKindEntry recordKindEntry(std::string_view name) {
  std::string_view code;
  if constexpr (requires { T::recordCode; }) code = RecordKind<T>::code;
  return {name, code, &readNewRecord<T>};
}

// kytprim's kinds first, then those added, in the order added.
KYT_EXPORT std::vector<RecordKindEntry> recordKinds();
KYT_EXPORT void addRecordKinds(std::initializer_list<RecordKindEntry> kinds);
// The kind of this name, or null.
KYT_EXPORT const RecordKindEntry* findRecordKind(std::string_view name);
