// The reply both language benchmarks read: a message list of many entries, its grammar, and a
// parse in stream or syntax mode.
#pragma once

#include <kytcore/KytAPIParser.h>
#include <kytcore/KytAPITree.h>

#include <cstdio>

namespace bench {

inline const char* const messageListGrammar =
    "%NUM %STR { ( %STR %STR %STR %STR %STR %STR %STR { ( %STR %STR ) } %STR ) }";

inline HString messageList(int entries) {
  HString text("0 OK (");
  char entry[256];
  for (int i = 0; i < entries; ++i) {
    std::snprintf(entry, sizeof entry,
                  "(FUNC%02d M%010d \"Payment order %d\" 20240131 EUR %d.00 SENT ((REF R%08d) "
                  "(AMT %d.00)) USER%02d) ",
                  i % 50, i, i, 100 + i % 9000, i, 100 + i % 9000, i % 20);
    text += entry;
  }
  text += ")";
  return text;
}

inline KytAPITree parsed(const HString& text, bool syntax) {
  KytAPIParser parser;
  parser.setStream(text);
  syntax ? parser.parseSyntax() : parser.parseStream();
  return parser.tree();
}

} // namespace bench
