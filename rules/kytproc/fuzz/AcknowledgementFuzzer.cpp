// Explains arbitrary acknowledgement texts and wraps arbitrary free text: nothing may fail, a
// wrapped line never exceeds its width, and the wrapping loses and adds no character but line
// ends.
#include <kytproc/KytAPIMessageProcessing.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

std::string withoutBlanksAndLineEnds(const std::string& text) {
  std::string kept;
  for (char c : text)
    if (c != ' ' && c != '\n') kept += c;
  return kept;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const unsigned long width = data[0] % 80;
  const HString text(reinterpret_cast<const char*>(data + 2), size - 2);
  HString explained = KytAPIMessageProcessing::explainNAKCodes(text, data[1] & 1, data[1] & 2);
  if (!(data[1] & 3)) check(explained.isEmpty());

  const std::string wrapped = KytAPIMessageProcessing::makeUpFreeText(text, width).std();
  check(withoutBlanksAndLineEnds(wrapped) == withoutBlanksAndLineEnds(text.std()));
  if (width == 0) {
    check(wrapped.find('\n') == std::string::npos);
    return 0;
  }
  std::size_t start = 0;
  while (start <= wrapped.size()) {
    std::size_t end = wrapped.find('\n', start);
    if (end == std::string::npos) end = wrapped.size();
    check(end - start <= width);
    start = end + 1;
  }
  return 0;
}
