// The record kinds that can be read by name: one fuzz target, or a tool, reads any of them. Each
// rules library lists its own kinds in a fixed table:
//   static const RecordKindEntry kinds[] = {recordKindEntry<CThing>("CThing"), ...};
#pragma once

#include <kytprim/RecordKind.h>

#include <halden/HString.h>
#include <kyt/Export.h>

#include <span>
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

// The kinds of the definitions, of the checks and of the network rules. Declared here, each
// defined by the library that owns its kinds, so that leaving one out fails the link instead of
// leaving its kinds unknown.
KYT_EXPORT std::span<const RecordKindEntry> definitionRecordKinds();
KYT_EXPORT std::span<const RecordKindEntry> checkRecordKinds();
KYT_EXPORT std::span<const RecordKindEntry> networkRecordKinds();

// kytprim's kinds first, then the definitions', the checks' and the network rules'.
KYT_EXPORT std::vector<RecordKindEntry> recordKinds();
// The kind of this name, or null.
KYT_EXPORT const RecordKindEntry* findRecordKind(std::string_view name);
