// Item lists built from texts and read back as texts, for the value tests.
#pragma once

#include <kytcore/KytAPIItemList.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace kytcore_test {

using Strings = std::vector<std::string>;

inline KytAPIItemList items(std::initializer_list<HString> texts) {
  KytAPIItemList list;
  for (const HString& text : texts) list.add(text);
  return list;
}

inline Strings texts(const KytAPIItemList& list) {
  Strings out;
  for (const HString& text : list) out.emplace_back(text.std());
  return out;
}

} // namespace kytcore_test
