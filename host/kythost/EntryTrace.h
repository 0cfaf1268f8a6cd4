// The lines that the server program's entry writes into the transport's trace file.
#pragma once

#include <cstdio>

namespace kythost {

enum : unsigned { kNone = 0, kBefore = 1 };

// Written when traceLevel is at least minLevel: an optional line break, the time of day, a blank,
// the text, then `after` line breaks. A null stream writes nothing.
void traceLine(std::FILE* stream, int traceLevel, int minLevel, unsigned before, int after,
               const char* format, ...) __attribute__((format(printf, 6, 7)));

// The trace level of an SPPA's trace_level character ('0' to '3').
int traceLevelOf(char level);

} // namespace kythost
