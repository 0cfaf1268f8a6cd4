// Composition of numbered texts shared by message texts and trace records: finding and reading
// the text, the fallback that names what was tried, and the placing of inserts. Internal.
#pragma once

#include <halden/HString.h>

namespace kytcore {

// The sentence that opens every fallback text; its presence marks a text as a fallback.
extern const char* const fallbackSentence;

// The text numbered id of the library, found as the text search says from textDirectory;
// empty when the library or text cannot be had, and path then receives where it was looked for.
HString loadText(unsigned long id, const char* library, const HString& textDirectory,
                 HString& path);

// The fallback for a text that could not be had, listing placeholders "%1" to "%<inserts>".
HString fallbackText(const HString& path, unsigned long id, int inserts);

// Puts insert k in place of every "%k" of text, left to right, without rescanning what was put
// in; line feed, carriage return and NUL of the insert become "_". A failure leaves text as it was.
void placeInsert(HString& text, int k, const HString& insert);

// Drops the parameter lines that empty inserts left in a fallback text, and trailing white space.
void tidyFallback(HString& text);

} // namespace kytcore
