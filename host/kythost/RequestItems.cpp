// Arguments, fields and reply items of the request handlers.
#include "RequestItems.h"

#include <kytcore/KytAPIException.h>
#include <kytcore/KytAPIMessageText.h>

#include <limits>

namespace kythost {

const KytAPITree* argument(const KytAPITree& request, std::size_t position) {
  const KytAPINodeList& items = request.nodeListC();
  return position >= 1 && position <= items.size() ? &items.elementAtPosition(position) : nullptr;
}

HString argumentText(const KytAPITree& request, std::size_t position) {
  const KytAPITree* item = argument(request, position);
  return item && item->isWord() ? item->nodeC() : HString();
}

std::vector<HString> listTexts(const KytAPITree* item) {
  std::vector<HString> texts;
  if (!item || !item->isStructure()) return texts;
  for (const KytAPITree& child : item->nodeListC()) texts.push_back(child.nodeC());
  return texts;
}

long long decimal(const HString& word) {
  const std::string& s = word.std();
  std::size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  unsigned long long value = 0;
  const unsigned long long limit =
      static_cast<unsigned long long>(std::numeric_limits<long long>::max());
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
    value = value * 10 + static_cast<unsigned>(s[i] - '0');
    if (value > limit) {
      value = limit;
      break;
    }
  }
  long long v = static_cast<long long>(value);
  return negative ? -v : v;
}

std::uint32_t unsignedDecimal(const HString& word) {
  long long value = decimal(word);
  return value < 0 || value > 4294967295LL ? 0u : static_cast<std::uint32_t>(value);
}

void copyCut(char* field, std::size_t max, const HString& text) {
  if (!text.isEmpty()) std::memcpy(field, text.data(), text.length() < max ? text.length() : max);
}

KytAPITree emptyList() { return KytAPITree(KytAPIParser::ReservedList); }

KytAPITree textList(const std::vector<HString>& texts) {
  KytAPITree list = emptyList();
  for (const HString& t : texts) list.nodeList().add(KytAPITree(t));
  return list;
}

KytAPITree numberItem(unsigned long value) { return KytAPITree(HString(value)); }

void throwStorageError() {
  HString text = KytAPIMessageText(KytAPIExecError::MemoryErr, "kytaexcp.dll").text();
  KytAPIExecError error(text.c_str(), KytAPIExecError::MemoryErr, HException::unrecoverable);
  error.setErrorCodeGroup(KytAPIExecError::ExecErr);
  throw error;
}

void* zeroedStorage(std::size_t size) {
  void* p = std::calloc(1, size);
  if (!p) throwStorageError();
  return p;
}

} // namespace kythost
