// The rule text codec: readers and writers of the field encodings of definition tables, the
// hexadecimal escapes inside texts, and the field functions on file streams.
#pragma once

#include <halden/HString.h>
#include <kyt/Export.h>

#include <iosfwd>
#include <string>
#include <string_view>

// Readers: each reads at the 1-based position and advances it past what it consumed. They never
// fail: characters past the end read as blanks, a malformed number reads as far as it goes.
KYT_EXPORT int getInteger(HString& text, int& position);
KYT_EXPORT int getBoolean(HString& text, int& position);
KYT_EXPORT HString getLLString(HString& text, int& position);
KYT_EXPORT HString getMultiLineString(HString& text, int& position);
// Reads count characters at position as a decimal number (blanks skipped, optional sign,
// digits up to the first other character, 0 without digits); does not advance.
KYT_EXPORT int readDecimal(const HString& text, int position, int count);
// The count characters at 1-based position, blank-filled where they lie outside the text.
KYT_EXPORT HString fieldCharacters(const HString& text, int position, int count);

KYT_EXPORT HString convertStringContainingHexadecimalCharacters(const HString& s);
// The same as a view: v itself when it holds no escape, else decoded into scratch.
KYT_EXPORT std::string_view convertStringContainingHexadecimalCharacters(std::string_view v,
                                                                         std::string& scratch);
KYT_EXPORT int validateStringContainingHexadecimalCharacters(HString& s);

// Writers, the inverse of the readers.
KYT_EXPORT HString dumpBoolean(int value);
KYT_EXPORT HString dumpInteger(int value);
KYT_EXPORT HString dumpLLString(HString value);
KYT_EXPORT HString dumpMultiLineString(HString value);

// Field functions on file streams.
KYT_EXPORT HString FGetString(std::istream& in, int n);
KYT_EXPORT int FGetInteger(std::istream& in);
KYT_EXPORT HString FGetLLString(std::istream& in);
KYT_EXPORT void FPutString(std::ostream& out, const HString& s);
KYT_EXPORT void FPutInteger(std::ostream& out, int value);
KYT_EXPORT void FPutLLString(std::ostream& out, const HString& s);
