// Explanation of the four error numbers of an EI_A as up to four lines of English text,
// from the explanation tables of all error classes.
#pragma once

#include <kyttran/areas.h>

#include <stddef.h>
#ifdef __cplusplus
#include <cstddef>
#include <string>
#include <string_view>
#endif
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The text for a code of an error class, or null for code 0; *next_class receives the
   class that explains the following number (0 when none). Formatted texts are valid until the
   next call on the same thread. */
KYT_EXTERN_C const char* kyttex(uint32_t error_class, uint32_t code, uint32_t* next_class);

/* Fills lines 1 to 4 of the area with the explanation chain, unless line 1 is already set. */
KYT_EXTERN_C void kyttxec(EI_A* eia);

#ifdef __cplusplus
}

namespace kyttran {

// One row of an explanation table.
struct ErrorText {
  uint32_t errorClass;
  uint32_t code;
  const char* text;
  uint32_t nextClass;
};

// All rows of the fixed tables, ordered by class and code.
KYT_EXPORT const ErrorText* errorTexts(std::size_t* count);

// Copies text into an 80-character line, NUL-terminated. A longer text is shortened in its
// middle, in its longest word (a path, mostly) where that keeps most of the word, so that the
// words around it, which say what is wrong, stand; this thread keeps the whole text for
// wholeErrorLine.
KYT_EXPORT void setErrorLine(EI_A& eia, unsigned line, const char* text);

// The whole text of a line that setErrorLine shortened on this thread (the last few), else the
// line as it stands.
KYT_EXPORT std::string wholeErrorLine(std::string_view line);

} // namespace kyttran
#endif
