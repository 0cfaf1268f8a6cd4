// The values of the host API as the connection tests look at them: the error a call raises,
// the texts of a failure, the words of an item list and lists built from words.
#pragma once

#include <kytcore/KytAPIItemList.h>

#include <halden/HException.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace kytconn_test {

// The host API error that a call raises; a failure of the test when it raises none.
template <class E, class F>
E raised(F&& f) {
  try {
    f();
  } catch (const E& e) {
    return e;
  }
  ADD_FAILURE() << "nothing raised";
  return E("", 0, HException::recoverable, 0, "");
}

inline std::string lastText(const HException& e) { return e.text(e.textCount() - 1); }

inline std::vector<std::string> words(const KytAPIItemList& list) {
  std::vector<std::string> out;
  for (const HString& w : list) out.push_back(w.std());
  return out;
}

inline KytAPIItemList itemList(std::initializer_list<const char*> texts) {
  KytAPIItemList list;
  for (const char* t : texts) list.add(HString(t));
  return list;
}

} // namespace kytconn_test
