// Feeds arbitrary text to the stream and syntax parsers; what parses must write back to text that
// parses to the same tree.
#include <kytcore/KytAPIException.h>
#include <kytcore/KytAPIParser.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void roundTrip(const HString& text, bool syntax) {
  KytAPIParser parser;
  parser.setStream(text);
  try {
    syntax ? parser.parseSyntax() : parser.parseStream();
  } catch (const KytAPIParseError&) {
    return;
  }
  KytAPITree first = parser.tree();
  (void)first.print();
  parser.build();
  KytAPIParser again;
  again.setStream(parser.stream());
  syntax ? again.parseSyntax() : again.parseStream();
  if (!(again.tree() == first)) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  HString text(reinterpret_cast<const char*>(data), size);
  roundTrip(text, false);
  roundTrip(text, true);
  return 0;
}
