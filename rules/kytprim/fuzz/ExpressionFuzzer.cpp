// Reads arbitrary text as a condition, a data string expression or a position expression and
// evaluates whatever was read: nothing may crash, read past the text or the arena, or overflow;
// the only ways out are the results and the class library's exceptions.
#include <kytprim/ClientRules.h>
#include <kytprim/DResult.h>
#include <kytprim/DataStringExpression.h>
#include <kytprim/DataStringExpressionSources.h>
#include <kytprim/Environment.h>
#include <kytprim/ExpressionList.h>
#include <kytprim/PositionExpression.h>

#include <halden/HException.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

DResultList checkResults() {
  DResultList results;
  results.add(DResult("A", 1, "TA", KytAPIFieldReference()));
  results.add(DResult("B", 0, "TB", KytAPIFieldReference()));
  results.add(DResult("C", 0, "", KytAPIFieldReference()));
  return results;
}

DKeyStringResultList determinationResults() {
  DKeyStringResultList results;
  results.add(DKeyStringResult("A", DKeyStringResult::dataText, "103"));
  results.add(DKeyStringResult("B", DKeyStringResult::scanPosition, "-2147483648"));
  results.add(DKeyStringResult("C", DKeyStringResult::dataText, "0"));
  results.add(DKeyStringResult("D", DKeyStringResult::dataText, "1x"));
  return results;
}

DRelatedDataList relatedData() {
  DRelatedDataList items;
  items.add(DRelatedData("A", KytAPIFieldReference(), "value"));
  return items;
}

void readAndEvaluate(int which, HString& text, DClientRules& rules) {
  int position = 1;
  HString error;
  switch (which) {
    case 0: {
      auto* list = new CExpressionList;
      if (!list->extractData(text, position, error, rules)) return;
      HString captured;
      int value = list->evaluate(checkResults(), captured);
      check(value == 0 || value == 1);
      return;
    }
    case 1: {
      auto* list = new CDataStringExpressionList;
      if (!list->extractData(text, position, error, rules)) return;
      DKeyStringResultList results = determinationResults();
      HString result;
      int ok = list->evaluate(result, error, "fuzz", results);
      check(ok == 1 || !error.isEmpty());
      DRelatedDataList items = relatedData();
      HString other;
      HString unused("unused");
      list->evaluate(other, unused, items);
      check(unused == "unused");
      return;
    }
    default: {
      auto* list = new CMessageDeterminationPositionExpressionList;
      if (!list->extractData(text, position, error, rules)) return;
      DKeyStringResultList results = determinationResults();
      int value = 0;
      if (!list->evaluate(value, error, "fuzz", results)) check(!error.isEmpty());
      return;
    }
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte chooses the reader; the rest is the rule text.
  int which = data[0] % 3;
  HString text(reinterpret_cast<const char*>(data + 1), size - 1);

  static std::vector<char> block(1 << 16);
  SEnvironment arena(block.data(), block.size());
  DClientRules rules(HString("/nonexistent"), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                     nullptr, nullptr, nullptr, nullptr);
  try {
    readAndEvaluate(which, text, rules);
  } catch (const HException&) {
    // a full arena, a missing result or a short stack
  }
  arena.clear();
  return 0;
}
