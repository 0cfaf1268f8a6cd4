// Matches arbitrary replies against arbitrary grammars: the input is the grammar text, a NUL, and
// the reply text. An exact match must also be a match that allows extra items.
#include <kytcore/KytAPIException.h>
#include <kytcore/KytAPIMatchTrees.h>
#include <kytcore/KytAPIParser.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const char* text = reinterpret_cast<const char*>(data);
  const void* nul = std::memchr(text, '\0', size);
  std::size_t grammarLength = nul ? static_cast<const char*>(nul) - text : size;
  std::size_t replyStart = nul ? grammarLength + 1 : size;

  KytAPIParser grammar;
  KytAPIParser reply;
  try {
    grammar.setStream(HString(text, grammarLength)).parseSyntax();
    reply.setStream(HString(text + replyStart, size - replyStart)).parseStream();
  } catch (const KytAPIParseError&) {
    return 0;
  }
  KytAPIMatchTrees exact(1);
  KytAPIMatchTrees loose(0);
  int exactly = exact.match1(grammar.tree(), reply.tree());
  int loosely = loose.match1(grammar.tree(), reply.tree());
  if (exactly && !loosely) std::abort();
  try {
    loose.match(grammar.tree(), reply.tree());
  } catch (const KytAPINoTreeMatch&) {
    if (loosely) std::abort();
  }
  return 0;
}
